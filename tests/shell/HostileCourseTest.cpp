// Course files come from other machines and other programs: damaged values, stored code, files
// that cannot be written and files that are no course at all, each opened the way a user opens
// a course (文件 → 打开课程).
#include "HostileCourseFixture.h"

#include "shell/CourseFile.h"
#include "shell/ShowComError.h"

#include "data/Schema.h"

#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

#include <sqlite3.h>

#include <unistd.h>

using namespace platform::ui;
using platform::db::Connection;
using shell_test::HostileCourse;

TEST_F(HostileCourse, ValuesOutOfRangeAreRefusedNamingTableColumnAndValue) {
    struct Case {
        const char* damage;
        const char* table;  // as the refusal names it
        const char* column;
        const char* value;
    } cases[] = {
        {"UPDATE SchoolInfo SET Mornum = 1000000000", "学校信息", "Mornum", "1000000000"},
        {"UPDATE SchoolInfo SET Mornum = 200000", "学校信息", "Mornum", "200000"},
        {"UPDATE SchoolInfo SET Mornum = 12", "学校信息", "Mornum", "12"},  // codes would collide
        {"UPDATE SchoolInfo SET zaonum = -1", "学校信息", "zaonum", "-1"},
        {"UPDATE SchoolInfo SET Evenum = 1e300", "学校信息", "Evenum", "1e+300"},
        {"UPDATE SchoolInfo SET Aftnum = 4.0e9", "学校信息", "Aftnum", "4000000000"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (8)", "学校信息(上课日)", "Xingqi", "8"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (0)", "学校信息(上课日)", "Xingqi", "0"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (NULL)", "学校信息(上课日)", "Xingqi", "空"},
        {"INSERT INTO GradeInfo (ID, Banjishu) VALUES ('001', 101)", "年级信息", "Banjishu", "101"},
        {"INSERT INTO TeacherSubject (TeacherID, Num) VALUES ('001', 1000000000)", "教师选课", "Num", "1000000000"},
        {"INSERT INTO GradeSubject (GradeID, Num) VALUES ('001', -3)", "年级选课", "Num", "-3"},
        {"INSERT INTO HebankeTS (ID, Jieshu) VALUES ('01', 9e18)", "合班课设置(合班课)", "Jieshu",
         "9000000000000000000"},
        {"INSERT INTO CourseAll (ID, Timeslice) VALUES ('00001', 190)", "总课表", "Timeslice", "190"},
        {"INSERT INTO CourseAll (ID, Timeslice) VALUES ('00001', 110)", "总课表", "Timeslice", "110"},
        {"INSERT INTO TeacherResTimeslice (TeacherID, Timeslice) VALUES ('001', 99999999999)",
         "教师约束设置(各节的安排)", "Timeslice", "99999999999"},
        {"INSERT INTO TeacherWubieMost (TeacherID, Wubie) VALUES ('001', 7)", "教师约束设置(整星期午别节数限制)", "Wubie",
         "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const QString path = Damaged("坏.db", QString::fromUtf8(c.damage));
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        const QString text = boxes[0].text;
        EXPECT_TRUE(text.startsWith("课程文件中有不合理的数据,不能打开:")) << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("“%1”中 %2 的值是 %3,").arg(QString::fromUtf8(c.table), c.column, c.value)))
            << text.toStdString();
        EXPECT_EQ(boxes[0].caption, "错误");
        ExpectStillOnTheOldCourse();
        QFile::remove(path);
    }
}

TEST_F(HostileCourse, ValuesAtTheEdgesOfTheirRangesOpen) {
    const QString path = Damaged("满.db",
                                 "UPDATE SchoolInfo SET zaonum = 9, Mornum = 9, Aftnum = 0, Evenum = 9, Tianshu = 7;"
                                 "INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (7);"
                                 "INSERT INTO GradeInfo (ID, Banjishu, Tianshu) VALUES ('001', 100, 7);"
                                 "INSERT INTO BanjiInfo (ID) VALUES ('00101');"
                                 "INSERT INTO SubjectInfo (ID, Type) VALUES ('001', 1);"
                                 "INSERT INTO TeacherInfo (ID) VALUES ('001');"
                                 "INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) "
                                 "VALUES ('001', '001', '00101', 252);"
                                 "INSERT INTO GradeSubject (GradeID, SubjectID, Num) VALUES ('001', '001', 4.4);"
                                 "INSERT INTO CourseAll (ID, BanjiID, SubjectID, Timeslice, Type) "
                                 "VALUES ('00001', '00101', '001', 739, 1), ('00002', '00101', '001', 101, 4);"
                                 "INSERT INTO TeacherResMost (TeacherID, Xingqi) VALUES ('001', 0);");
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCourseName, "满");
}

TEST_F(HostileCourse, ASoundCourseOpens) {
    const QString path = Damaged("好.db", QString::fromUtf8(kSoundCourse) +
                                              // A file from elsewhere whose defaults are NULL.
                                              "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, "
                                              "GradeID) VALUES ('003', '赵', NULL, NULL, NULL, NULL);"
                                              "UPDATE SchoolInfo SET Jiancheng = NULL, Gradenum = NULL;"
                                              // A combined class without members: no run takes it.
                                              "INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) "
                                              "VALUES ('001', '001', '002', 1);");
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCourseName, "好");
}

// Names and IDs are bounded by what a school uses, counted in characters: a 10 MB name is
// refused when the course opens, its message showing only its start.
TEST_F(HostileCourse, TextsLongerThanASchoolUsesAreRefusedShowingTheirStart) {
    const QString twenty = QString(20, QChar(u'班'));
    struct Case {
        const char* damage;
        QString expected;
    } cases[] = {
        {"UPDATE BanjiInfo SET Quancheng = replace(hex(zeroblob(3500000)), '00', '班') WHERE ID = '00101'",
         "“班级基本信息”中 Quancheng 的值是 " + twenty + "…(共 3500000 个字符),名称应不超过 86 个字符。"},
        {"UPDATE TeacherInfo SET Jiancheng = replace(hex(zeroblob(10485760)), '00', 'x') WHERE ID = '001'",
         "“教师信息”中 Jiancheng 的值是 " + QString(20, u'x') + "…(共 10485760 个字符),名称应不超过 80 个字符。"},
        {"UPDATE SubjectInfo SET Quancheng = replace(hex(zeroblob(81)), '00', '课') WHERE ID = '003'",
         "“科目信息”中 Quancheng 的值是 " + QString(20, u'课') + "…(共 81 个字符),名称应不超过 80 个字符。"},
        {"INSERT INTO TeacherInfo (ID, Quancheng) VALUES ('0000001', '钱')",
         "“教师信息”中 ID 的值是 0000001,ID应不超过 6 个字符。"},
        {"INSERT INTO BanjiInfo (ID, Quancheng) VALUES ('00101000001', '高一(3)班')",
         "“班级基本信息”中 ID 的值是 00101000001,ID应不超过 10 个字符。"},
        {"UPDATE Daike SET Beizhu = replace(hex(zeroblob(501)), '00', '备') WHERE YTeacher = '李'",
         "“代课”中 Beizhu 的值是 " + QString(20, u'备') + "…(共 501 个字符),文字应不超过 500 个字符。"},
        {"UPDATE ZuoxiShijian SET name = replace(hex(zeroblob(81)), '00', '节')",
         "“作息时间表”中 name 的值是 " + QString(20, u'节') + "…(共 81 个字符),名称应不超过 80 个字符。"},
        {"UPDATE SchoolInfo SET Quancheng = replace(hex(zeroblob(81)), '00', 'a')",
         "“学校信息”中 Quancheng 的值是 " + QString(20, u'a') + "…(共 81 个字符),名称应不超过 80 个字符。"},
        {"UPDATE CourseAll SET ID = '' WHERE ID = '00001'", "“总课表”中 ID 的值是 空,ID不能为空。"},
        {"UPDATE TeacherSubject SET BanjiID = NULL WHERE Num = 1", "“教师选课”中 BanjiID 的值是 空,ID不能为空。"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.damage, c.expected);

    // The message stays short however long the name.
    const QString path = Damaged("长.db", QString::fromUtf8(kSoundCourse) +
                                              "UPDATE TeacherInfo SET Quancheng = replace(hex(zeroblob(3500000)), "
                                              "'00', '张') WHERE ID = '000'");
    const auto boxes = OpenAsUser(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LT(boxes[0].text.size(), 200) << boxes[0].text.toStdString();

    // At the bounds, every text opens.
    const QString full = Damaged("满名.db", QString::fromUtf8(kSoundCourse) +
                                                "UPDATE BanjiInfo SET Quancheng = replace(hex(zeroblob(80)), '00', '班');"
                                                "UPDATE TeacherInfo SET Quancheng = replace(hex(zeroblob(80)), '00', '🎓');"
                                                "UPDATE SchoolInfo SET Quancheng = replace(hex(zeroblob(80)), '00', '校');"
                                                "UPDATE Daike SET Yuanyin = replace(hex(zeroblob(500)), '00', '因');"
                                                "INSERT INTO TeacherInfo (ID) VALUES ('000009');"
                                                // The hundredth class, the longest ID a grade gives.
                                                "UPDATE GradeInfo SET Banjishu = 100;"
                                                "INSERT INTO BanjiInfo (ID) VALUES ('001100');");
    EXPECT_TRUE(OpenAsUser(full).empty());
    EXPECT_EQ(g_strCourseName, "满名");
}

// IDs and names that are no text are refused: two teacher IDs differing only in invalid bytes
// would both read as a replacement character and be scheduled as one teacher.
TEST_F(HostileCourse, TextsThatAreNoTextAreRefused) {
    struct Case {
        const char* damage;
        const char* expected;
    } cases[] = {
        {"INSERT INTO TeacherInfo (ID, Quancheng) VALUES (CAST(X'3030FF' AS TEXT), '赵'), "
         "(CAST(X'3030FE' AS TEXT), '钱')",
         "“教师信息”中 ID 的值是 字节 30 30 FF,这不是有效的文字(UTF-8 编码有误)。"},
        {"UPDATE TeacherInfo SET Quancheng = CAST(X'C0AF' AS TEXT) WHERE ID = '001'",  // an overlong '/'
         "“教师信息”中 Quancheng 的值是 字节 C0 AF,这不是有效的文字"},
        {"UPDATE SubjectInfo SET Jiancheng = CAST(X'E8AF' AS TEXT) WHERE ID = '000'",  // cut short
         "“科目信息”中 Jiancheng 的值是 字节 E8 AF,这不是有效的文字"},
        {"UPDATE BanjiInfo SET Jiancheng = CAST(X'EDA080' AS TEXT) WHERE ID = '00102'",  // a surrogate
         "“班级基本信息”中 Jiancheng 的值是 字节 ED A0 80,这不是有效的文字"},
        {"UPDATE CourseAll SET SubjectID = CAST(X'3030F4908080' AS TEXT) WHERE ID = '00001'",  // beyond Unicode
         "“总课表”中 SubjectID 的值是 字节 30 30 F4 90 80 80,这不是有效的文字"},
        {"INSERT INTO TeacherInfo (ID, Quancheng) VALUES (X'303039', '孙')",
         "“教师信息”中 ID 的值是 二进制数据(3 字节),这一列只能存放文字。"},
        {"UPDATE CourseAll SET TeacherID = X'303030' WHERE ID = '00001'",
         "“总课表”中 TeacherID 的值是 二进制数据(3 字节),这一列只能存放文字。"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.damage, QString::fromUtf8(c.expected));
}

// Rows that cannot stand together are refused, each naming table, column and value: what a row
// names must be there, a key is held once, a course has one school row and every column.
TEST_F(HostileCourse, RowsThatCannotStandTogetherAreRefused) {
    struct Case {
        const char* damage;
        const char* expected;
    } cases[] = {
        {"INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('9999', '000', '00101', 2)",
         "“教师选课”中 TeacherID 的值是 9999,“教师信息”中没有这个教师。"},
        {"INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('001', '999', '00101', 2)",
         "“教师选课”中 SubjectID 的值是 999,“科目信息”中没有这个科目。"},
        {"INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('001', '000', '00109', 2)",
         "“教师选课”中 BanjiID 的值是 00109,“班级基本信息”中没有这个班级。"},
        {"INSERT INTO GradeSubject (GradeID, SubjectID, Num) VALUES ('009', '000', 2)",
         "“年级选课”中 GradeID 的值是 009,“年级信息”中没有这个年级。"},
        {"UPDATE CourseAll SET TeacherID = '9999' WHERE ID = '00001'",
         "“总课表”中 TeacherID 的值是 9999,“教师信息”中没有这个教师。"},
        {"UPDATE CourseAll SET SubjectID = '999' WHERE ID = '0007'",
         "“总课表”中 SubjectID 的值是 999,“科目信息”中没有这个科目。"},
        {"UPDATE CourseAll SET HebanID = '005' WHERE ID = '00002'",
         "“总课表”中 HebanID 的值是 005,“合班课设置(合班课)”中没有这个合班课。"},
        {"UPDATE CourseAll SET DanshuangID = '005' WHERE ID = '00004'",
         "“总课表”中 DanshuangID 的值是 005,“单双周课设置(单双周课)”中没有这个单双周课。"},
        {"INSERT INTO HebankeB (ID, BanjiID) VALUES ('005', '00101')",
         "“合班课设置(合班的班级)”中 ID 的值是 005,“合班课设置(合班课)”中没有这个合班课。"},
        {"INSERT INTO TeacherInfo (ID, Quancheng) VALUES ('001', '李二')",
         "“教师信息”中 ID 的值是 001,同样的值出现了 2 次,应只有一行。"},
        {"INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, Timeslice, Type) "
         "VALUES ('00001', '00102', '000', '000', 114, 1)",
         "“总课表”中 ID 的值是 00001,同样的值出现了 2 次,应只有一行。"},
        {"INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('000', '000', '00101', 1)",
         "“教师选课”中 TeacherID、SubjectID、BanjiID 的值是 000、000、00101,同样的值出现了 2 次,应只有一行。"},
        {"DELETE FROM SchoolXingqi; INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (1), (1), (1), (1)",
         "“学校信息(上课日)”中 Xingqi 的值是 1,同样的值出现了 5 次,应只有一行。"},
        {"INSERT INTO SchoolInfo (Quancheng) VALUES ('另一所学校')",
         "课程文件中有不合理的数据,不能打开:“学校信息”有 2 行,学校信息应正好有一行。"},
        {"DELETE FROM SchoolInfo", "课程文件中有不合理的数据,不能打开:“学校信息”有 0 行,学校信息应正好有一行。"},
        {"UPDATE SchoolInfo SET Mornum = '4节'", "“学校信息”中 Mornum 的值是 4节,这一列只能存放数字。"},
        {"UPDATE TeacherSubject SET Num = '' WHERE Num = 1", "“教师选课”中 Num 的值是 空,这一列只能存放数字。"},
        {"UPDATE CourseAll SET Timeslice = X'6F00' WHERE ID = '00001'",
         "“总课表”中 Timeslice 的值是 二进制数据(2 字节),这一列只能存放数字。"},
        {"UPDATE SubjectInfo SET Type = 'zhengke' WHERE ID = '002'",
         "“科目信息”中 Type 的值是 zhengke,这一列只能存放数字。"},
        {"UPDATE Daike SET Riqi = '昨天' WHERE Riqi IS NULL", "“代课”中 Riqi 的值是 昨天,这一列只能存放日期(数字)。"},
        {"ALTER TABLE TeacherInfo DROP COLUMN GradeID", "课程文件缺少数据,不能打开:“教师信息”中没有列 GradeID。"},
        {"ALTER TABLE CourseAll DROP COLUMN DS", "课程文件缺少数据,不能打开:“总课表”中没有列 DS。"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.damage, QString::fromUtf8(c.expected));
}

// What deleting a teacher, subject or class left behind in courses saved by an earlier version:
// combined classes, pairs and main-subject links naming a record that is gone. The course is
// not refused outright but the clerk is asked; 否 leaves the file as it was, 是 removes exactly
// those groups, pairs (both sides) and links with their lessons and opens the course.
TEST_F(HostileCourse, LeftoversOfDeletedRecordsAreRemovedOnlyWhenTheClerkSaysSo) {
    // The earlier version deleting teacher 王 (002): the teacher went, the combined class 001 of
    // his, with members that had no assignment, stayed with its lessons.
    const char* earlierTeacherDeletion =
        "INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) VALUES ('001', '002', '002', 1);"
        "INSERT INTO HebankeB (ID, BanjiID) VALUES ('001', '00101'), ('001', '00102');"
        "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, DanshuangID, Timeslice, DS, Type) VALUES "
        "('00008', '00101', '002', '002', '001', '', 212, 0, 2), ('00009', '00102', '002', '002', '001', '', 212, 0, 2);"
        "DELETE FROM TeacherInfo WHERE ID = '002';";
    struct Case {
        std::string damage;
        std::vector<const char*> asked;      // in the question
        std::map<QString, int> removed;      // rows each table loses on 是
        // Beside the question on 是: the opening's warning of the readings the mended course
        // leaves to 每天早读设置 随便 (a link removed leaves its reading without one).
        const char* readingsLeft = nullptr;
    } cases[] = {
        {earlierTeacherDeletion,
         {"合班课 1 个:", "合班课 001:高一(1)班、高一(2)班 数学(所用的教师已删除)"},
         {{"HebankeTS", 1}, {"HebankeB", 2}, {"CourseAll", 2}}},
        // A pair with one side's subject gone: both sides and both weeks' lessons go.
        {"UPDATE DanshuangkeTS SET SubjectID = '999' WHERE DS = 2",
         {"单双周课 1 个:", "单双周课 000:高一(1)班 单周 语文,双周 已删除的科目 999(所用的科目已删除)"},
         {{"DanshuangkeB", 1}, {"DanshuangkeTS", 2}, {"CourseAll", 2}}},
        {"UPDATE DanshuangkeB SET BanjiID = '00109'",
         {"单双周课 000:单周 语文,双周 数学(所用的班级已删除)"},
         {{"DanshuangkeB", 1}, {"DanshuangkeTS", 2}, {"CourseAll", 2}}},
        {"UPDATE HebankeTS SET TeacherID = '9999'",
         {"合班课 000:高一(1)班、高一(2)班 语文(所用的教师已删除)"},
         {{"HebankeTS", 1}, {"HebankeB", 2}, {"CourseAll", 2}}},
        {"UPDATE HebankeB SET BanjiID = '00109' WHERE BanjiID = '00102'",
         {"合班课 000:高一(1)班 语文(所用的班级已删除)"},
         {{"HebankeTS", 1}, {"HebankeB", 2}, {"CourseAll", 2}}},
        {"UPDATE Zhuke_Zaodu SET ZaoduID = '099'",
         {"主课与早读课的关联 1 个:", "主课 语文 与早读课 已删除的科目 099 的关联(所用的科目已删除)"},
         {{"Zhuke_Zaodu", 1}},
         "高一(1)班 语文早读 张(科目“语文早读”没有关联主科)"},
        // Teacher 张 (000) deleted with his assignments and lessons: his group and the pair with
        // his side stayed, the other side's lesson too.
        {"DELETE FROM CourseAll WHERE TeacherID = '000'; DELETE FROM TeacherSubject WHERE TeacherID = '000'; "
         "DELETE FROM TeacherInfo WHERE ID = '000'",
         {"合班课 1 个:", "单双周课 1 个:", "单双周课 000:高一(1)班 单周 语文,双周 数学(所用的教师已删除)",
          "这些合班课和单双周课在课表中的课也一并删除。"},
         {{"HebankeTS", 1}, {"HebankeB", 2}, {"DanshuangkeB", 1}, {"DanshuangkeTS", 2}, {"CourseAll", 1}}},
        // Subject 数学 (002) gone with everything of it but the pair side and the link.
        {"DELETE FROM CourseAll WHERE SubjectID = '002' AND DanshuangID = ''; "
         "DELETE FROM TeacherSubject WHERE SubjectID = '002'; DELETE FROM GradeSubject WHERE SubjectID = '002'; "
         "DELETE FROM SubjectInfo WHERE ID = '002'; INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) VALUES ('002', '001')",
         {"单双周课 1 个:", "主课与早读课的关联 1 个:", "主课 已删除的科目 002 与早读课 语文早读 的关联"},
         {{"DanshuangkeB", 1}, {"DanshuangkeTS", 2}, {"CourseAll", 2}, {"Zhuke_Zaodu", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const QString path = Damaged("旧.db", QString::fromUtf8(kSoundCourse) + QString::fromStdString(c.damage));
        const QByteArray before = Bytes(path);
        const std::map<QString, int> rowsBefore = RowsOfEveryTable(path);

        // 否: nothing more is said, the file stays byte for byte, the open course stays.
        const auto declined = OpenAsUser(path);
        ASSERT_EQ(declined.size(), 1u);
        const QString question = declined[0].text;
        EXPECT_EQ(declined[0].caption, "提示");
        EXPECT_EQ(declined[0].type & 0xF, MB_YESNO);
        EXPECT_TRUE(question.startsWith(path + "\r\n\r\n这个课程文件中还留有所用的教师、科目或班级已被删除的设置"))
            << question.toStdString();
        for (const char* words : c.asked)
            EXPECT_TRUE(question.contains(QString::fromUtf8(words))) << words << "\n" << question.toStdString();
        EXPECT_TRUE(question.endsWith("是否删除它们,然后打开课程?\r\n选“否”则不打开课程,课程文件不作任何改动。"));
        ExpectStillOnTheOldCourse();
        EXPECT_EQ(Bytes(path), before);

        // 是: the course opens without exactly those rows.
        const auto accepted = OpenAsUser(path, IDYES);
        ASSERT_EQ(accepted.size(), c.readingsLeft ? 2u : 1u) << accepted.back().text.toStdString();
        EXPECT_EQ(accepted[0].text, question);
        if (c.readingsLeft)
            EXPECT_TRUE(accepted[1].text.contains(test_support::kOnlyAnyPeriodHeading + QStringLiteral("\r\n") +
                                                  QString::fromUtf8(c.readingsLeft) + QStringLiteral("\r\n")))
                << accepted[1].text.toStdString();
        EXPECT_EQ(g_strCourseName, "旧");
        EXPECT_TRUE(g_pConnection->IsOpen());
        std::map<QString, int> expected = rowsBefore;
        for (const auto& [table, rows] : c.removed)
            expected[table] -= rows;
        EXPECT_EQ(RowsOfEveryTable(path), expected);

        // Back to the course of the next case; let go, the mended course opens as any course.
        g_pConnection->Close();
        EXPECT_NO_THROW(OpenCourseConnection(path));
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");
        QFile::remove(path);
    }
}

// A course with leftovers and a fault besides is refused for that fault without a question and
// without a change: removing the leftovers would not open it, and it is not left half mended.
// A damaged pair is no leftover even when a side names a teacher that is gone.
TEST_F(HostileCourse, LeftoversBesideAnotherFaultAreNotOfferedAndTheFileStaysUnchanged) {
    const QString teacherGone = "DELETE FROM CourseAll WHERE TeacherID = '000'; "
                                "DELETE FROM TeacherSubject WHERE TeacherID = '000'; DELETE FROM TeacherInfo WHERE ID = '000';";
    struct Case {
        QString damage;
        const char* expected;
    } cases[] = {
        // Found before the leftovers, …
        {teacherGone + "INSERT INTO TeacherInfo (ID, Quancheng) VALUES ('001', '李二')",
         "“教师信息”中 ID 的值是 001,同样的值出现了 2 次,应只有一行。"},
        // … and after them.
        {teacherGone + "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, Timeslice, Type) "
                       "VALUES ('0007', '00102', '002', '001', 114, 1)",
         "“总课表”中 ID 的值是 0007,同样的值出现了 2 次,应只有一行。"},
        {teacherGone + "UPDATE CourseAll SET SubjectID = '999' WHERE ID = '0007'",
         "“总课表”中 SubjectID 的值是 999,“科目信息”中没有这个科目。"},
        {"INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES ('000', '9999', '000', 2)",
         "单双周课 000 一方所用的教师已不存在。"},
        {"UPDATE DanshuangkeTS SET SubjectID = '999', DS = 1",
         "单双周课 000 一方所用的科目已不存在。"},
        {"INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) VALUES ('000', '9999', '000', 1)",
         "合班课 000 所用的教师已不存在。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage.toStdString());
        const QString path = Damaged("坏.db", QString::fromUtf8(kSoundCourse) + c.damage);
        ExpectRefusedUnchanged(path, QString::fromUtf8(c.expected));
        QFile::remove(path);
    }

    // A course with leftovers that cannot be written cannot be mended here: refused as it was.
    const QString path = Damaged("只读.db", QString::fromUtf8(kSoundCourse) + "UPDATE HebankeTS SET TeacherID = '9999'");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write(QByteArray(1, '\x03'));  // a header only a newer writer may change
    }
    ExpectRefusedUnchanged(path, "合班课 000 所用的教师已不存在。", IDYES);
}

// An odd/even-week pair has one odd and one even side: with one or three, a class gets two
// lessons in one slot or a week with a hole.
// Tables declared so that SQLite would change what the program writes: a slot stored as text,
// a class ID '00102' stored as the number 102, teacher IDs A01 and a01 compared as one. Such a
// course would open, then refuse or lose what the clerk saves; it is refused when it opens,
// naming table, column and declaration.
TEST_F(HostileCourse, TablesDeclaredToChangeWhatTheProgramWritesAreRefused) {
    struct Case {
        const char* table;    // declared anew with these columns, or nothing
        const char* columns;
        const char* script;   // then run
        std::vector<const char*> expected;
    } cases[] = {
        {"CourseAll", "ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                      "Timeslice TEXT, DS INTEGER, Type INTEGER", "",
         {"课程文件的表结构不合适,不能打开:“总课表”中 Timeslice 的声明是 TEXT,这一列存放整数"}},
        {"CourseAll", "ID TEXT, BanjiID INTEGER, SubjectID TEXT, TeacherID TEXT, HebanID INT, DanshuangID TEXT, "
                      "Timeslice INTEGER, DS INTEGER, Type INTEGER", "",
         {"“总课表”中 BanjiID 的声明是 INTEGER,这一列存放文字"}},
        {"CourseAll", "ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                      "Timeslice DATE, DS INTEGER, Type INTEGER", "",
         {"“总课表”中 Timeslice 的声明是 DATE,这一列存放整数"}},
        {"CourseAll", "ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                      "Timeslice INTEGER, DS INTEGER GENERATED ALWAYS AS (Type - 2), Type INTEGER", "",
         {"“总课表”中 DS 的声明是 INTEGER", "这一列由其他列计算而来,程序保存时不能写入它"}},
        {"TeacherInfo", "ID TEXT COLLATE NOCASE, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, "
                        "GradeID TEXT", "",
         {"“教师信息”中 ID 的声明是 TEXT COLLATE NOCASE,程序逐字区分大小写地比较这一列的值"}},
        {"SubjectInfo", "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Type REAL", "",
         {"“科目信息”中 Type 的声明是 REAL,这一列存放整数"}},
        // STRING is no text type to SQLite: it stores '001' as the number 1.
        {"GradeInfo", "ID STRING, Quancheng TEXT, Jiancheng TEXT, Banjishu INTEGER, Tianshu INTEGER", "",
         {"“年级信息”中 ID 的声明是 STRING,这一列存放文字"}},
        {"BanjiInfo", "ID, Quancheng TEXT, Jiancheng TEXT", "", {"“班级基本信息”中 ID 的声明是 (无类型),这一列存放文字"}},
        {"Daike", "YTeacher TEXT, MTeacher TEXT, Subject TEXT, Banji TEXT, Yuanyin TEXT, Beizhu TEXT, Xingzhi TEXT, "
                  "Timeslice INTEGER, Zhouci INTEGER, Riqi INTEGER", "",
         {"“代课”中 Riqi 的声明是 INTEGER,这一列存放日期"}},
        {"TeacherResMost", "TeacherID TEXT, Xingqi INTEGER, MorMostNum INTEGER, AftMostNum INTEGER, EveMostNum INTEGER, "
                           "MorLeastNum INTEGER, AftLeastNum INTEGER, EveLeastNum INTEGER, Tongshi INTEGER, "
                           "QuantianMost INTEGER, Laiyuan TEXT NOT NULL", "",
         {"“教师约束设置(每天节数限制)”中 Laiyuan 的声明是 TEXT NOT NULL,程序不写这一列"}},
        {"TeacherWubieMost", "TeacherID TEXT, Wubie INTEGER PRIMARY KEY, MostNum INTEGER, LeastNum INTEGER", "",
         {"“教师约束设置(整星期午别节数限制)”中 Wubie 的声明是 PRIMARY KEY,程序只要求 TeacherID、Wubie 不重复"}},
        {nullptr, nullptr, "CREATE UNIQUE INDEX t_id ON TeacherInfo(ID COLLATE NOCASE)",
         {"“教师信息”中 ID 的声明是 唯一索引 t_id COLLATE NOCASE,程序逐字区分大小写"}},
        {nullptr, nullptr, "CREATE UNIQUE INDEX t_low ON TeacherInfo(lower(ID))",
         {"“教师信息”中 (表达式) 的声明是 唯一索引 t_low,"}},
        {nullptr, nullptr, "CREATE UNIQUE INDEX h_class ON HebankeB(BanjiID)",
         {"“合班课设置(合班的班级)”中 BanjiID 的声明是 唯一索引 h_class,程序只要求 ID、BanjiID 不重复"}},
        {nullptr, nullptr, "CREATE UNIQUE INDEX c_id ON CourseAll(ID) WHERE Type = 1",
         {"“总课表”中 ID 的声明是 唯一索引 c_id(部分行),程序只要求 ID 不重复"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table ? c.table : "") + " " + (c.columns ? c.columns : "") + c.script);
        const QString path = Damaged("表.db", QString::fromUtf8(kSoundCourse));
        {
            Connection db;
            db.Open(path);
            if (c.table)
                test_support::RedeclareTable(db, QString::fromUtf8(c.table), QString::fromUtf8(c.columns));
            db.ExecuteScript(QString::fromUtf8(c.script));
        }
        const QByteArray before = Bytes(path);
        const auto boxes = OpenAsUser(path, IDYES);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "错误");
        for (const char* words : c.expected)
            EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(words))) << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        EXPECT_EQ(Bytes(path), before);
        QFile::remove(path);
    }
}

// Declarations another program made for itself that fail every save into a table: an index by
// a collation or a function of that program's, a condition naming such a function, a condition
// the program's lessons break. The course opens to them no more, naming table and declaration;
// a plain index of another program's still opens and takes what is saved.
TEST_F(HostileCourse, DeclarationsThatFailEverySaveIntoATableAreRefused) {
    const QString lessons = "ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                            "Timeslice INTEGER%1, DS INTEGER, Type INTEGER%2";
    struct Case {
        QString courseAll;  // the lesson table declared anew, or nothing
        const char* script;
        const char* expected;
    } cases[] = {
        {{}, "CREATE INDEX i1 ON TeacherInfo(Quancheng COLLATE zh)",
         "课程文件的表结构不合适,不能打开:“教师信息”中 Quancheng 的声明是 索引 i1 COLLATE zh,本程序没有排序规则 zh"},
        {{}, "CREATE INDEX i2 ON CourseAll(py(TeacherID))",
         "课程文件的表结构不合适,不能打开:“总课表”中 TeacherID 的声明是 索引 i2 (py(TeacherID)),程序每次保存都要计算这个表达式"},
        {lessons.arg("", ", CHECK (py(TeacherID) = TeacherID)"), "",
         "课程文件的表结构不合适,不能打开:“总课表”中 TeacherID 的声明是 CHECK (py(TeacherID) = TeacherID),程序不要求这一条件"},
        {lessons.arg(" CHECK (Timeslice < 300)", ""), "",
         "课程文件的表结构不合适,不能打开:“总课表”中 Timeslice 的声明是 CHECK (Timeslice < 300),程序不要求这一条件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.courseAll.toStdString() + c.script);
        const QString path = Damaged("别家.db", QString::fromUtf8(kSoundCourse));
        {
            Connection other;
            other.Open(path);
            test_support::RegisterAnotherProgramsCollationAndFunction(other);
            if (!c.courseAll.isEmpty())
                test_support::RedeclareTable(other, "CourseAll", c.courseAll);
            other.ExecuteScript(QString::fromUtf8(c.script));
        }
        ExpectRefusedUnchanged(path, QString::fromUtf8(c.expected), IDYES);
        QFile::remove(path);
    }

    const QString plain = Damaged("索引.db", QString::fromUtf8(kSoundCourse) +
                                               "CREATE INDEX t_name ON TeacherInfo(Quancheng);"
                                               "CREATE INDEX c_slot ON CourseAll(Timeslice DESC, TeacherID COLLATE NOCASE);");
    ASSERT_TRUE(OpenAsUser(plain).empty());
    ASSERT_EQ(g_strCoursePath, plain);
    // What the teacher dialog and the scheduler write.
    g_pConnection->Execute("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) "
                           "VALUES (?, ?, ?, ?, ?, ?)",
                           {QString("004"), QString("孙"), QString(), 0, QString("00"), QString("001")});
    g_pConnection->Execute("UPDATE CourseAll SET Timeslice = ? WHERE ID = ?", {314, QString("0007")});
    EXPECT_EQ(Rows(*g_pConnection, "TeacherInfo"), 4);
}

// Declarations that store the program's values as it writes them open, and what the program
// writes into them opens again unchanged: another type name of the same kind (VARCHAR(10), INT,
// LONG, DATE), another column order, columns of another program that may stay empty or have a
// default, keys the program keeps anyway, indexes that are not
// unique, a journal kept aside (WAL), and text stored as UTF-16.
TEST_F(HostileCourse, HarmlessDeclarationsOpenAndKeepWhatTheProgramWrites) {
    const QString other = Damaged("别家.db", QString::fromUtf8(kSoundCourse));
    {
        Connection db;
        db.Open(other);
        test_support::RedeclareTable(db, "CourseAll",
                                     "Type SMALLINT, DS INT, Timeslice INT, ID VARCHAR(10) PRIMARY KEY, "
                                     "BanjiID NVARCHAR(10), SubjectID CHARACTER(3), TeacherID VARCHAR(6), "
                                     "HebanID TEXT COLLATE BINARY, DanshuangID CLOB, Beizhu TEXT, "
                                     "Laiyuan TEXT NOT NULL DEFAULT '导入'");
        // A staff number of another program's that the teachers the program adds leave empty.
        test_support::RedeclareTable(db, "TeacherInfo",
                                     "ID TEXT UNIQUE, Quancheng TEXT, Jiancheng TEXT, Num LONG, JiaoyanID TEXT, "
                                     "GradeID TEXT, Gonghao TEXT");
        test_support::RedeclareTable(db, "SchoolXingqi", "Xingqi INTEGER PRIMARY KEY");
        test_support::RedeclareTable(db, "Daike",
                                     "YTeacher TEXT, MTeacher TEXT, Subject TEXT, Banji TEXT, Yuanyin TEXT, "
                                     "Beizhu TEXT, Xingzhi TEXT, Timeslice INTEGER, Zhouci INTEGER, Riqi DATE");
        db.ExecuteScript("CREATE INDEX t_name ON TeacherInfo(Quancheng COLLATE NOCASE);"
                         "CREATE UNIQUE INDEX s_key ON TeacherSubject(BanjiID, SubjectID, TeacherID);"
                         "PRAGMA journal_mode = WAL;");
    }
    const QString utf16 = Path("宽字符.db");
    {
        Connection db;
        db.Open(utf16, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("PRAGMA encoding = 'UTF-16le'");
        schema::CreateCourseSchema(db);
        schema::InsertNewSchoolRow(db, "某校");
        db.ExecuteScript(QString::fromUtf8(kSoundCourse));
        platform::db::Recordset encoding(db, "PRAGMA encoding");
        ASSERT_EQ(encoding.GetCollectAt(0).text(), "UTF-16le");
    }
    for (const QString& path : {other, utf16}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(OpenAsUser(path).empty());
        ASSERT_EQ(g_strCoursePath, path);
        // What the scheduler, the teacher dialog and the substitution window write.
        g_pConnection->Execute("INSERT INTO CourseAll(ID,BanjiID,SubjectID,TeacherID,HebanID,DanshuangID,Timeslice,DS,"
                               "Type) VALUES (?,?,?,?,?,?,?,?,?)",
                               {QString("00008"), QString("00102"), QString("002"), QString("001"), QString(),
                                QString(), 214, 0, 1});
        g_pConnection->Execute("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) "
                               "VALUES (?, ?, ?, ?, ?, ?)",
                               {QString("004"), QString("孙"), QString(), 0, QString("00"), QString("001")});
        g_pConnection->Execute("INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, Xingzhi, "
                               "Timeslice, Zhouci, Riqi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                               {QString("张"), QString("孙"), QString("语文"), QString("(1)"), QString(), QString(),
                                QString(), 111, 5, 46021.5});
        g_pConnection->Close();
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");

        // Opened again through the same path, the course reads what was written.
        ASSERT_TRUE(OpenAsUser(path).empty());
        platform::db::Recordset lesson(*g_pConnection, "SELECT BanjiID, Timeslice FROM CourseAll WHERE ID = ?",
                                       {QString("00008")});
        ASSERT_FALSE(lesson.IsEOF());
        EXPECT_EQ(lesson.GetCollectAt(0).vt(), platform::VT_BSTR);
        EXPECT_EQ(lesson.GetCollectAt(0).text(), "00102");
        EXPECT_EQ(lesson.GetCollectAt(1).vt(), platform::VT_I4);
        EXPECT_EQ(lesson.GetCollectAt(1).intBits(), 214);
        platform::db::Recordset day(*g_pConnection, "SELECT Riqi FROM Daike WHERE MTeacher = ?", {QString("孙")});
        ASSERT_FALSE(day.IsEOF());
        EXPECT_EQ(day.GetCollectAt(0).vt(), platform::VT_DATE);
        EXPECT_EQ(day.GetCollectAt(0).realValue(), 46021.5);
        g_pConnection->Close();
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");
    }
}

// Rows the program never writes and its windows cannot show: a lesson outside the school week
// (shortening the week removes the lessons of the slots it drops), of an unknown type or of an
// odd/even-week pair on no side; a class that is not one of its grade's numbered classes (the
// scheduling tree lists a grade's classes by its ID, deleting the grade takes classes 1 to its
// class count).
TEST_F(HostileCourse, RowsTheWindowsCannotShowAreRefused) {
    struct Case {
        const char* damage;
        const char* expected;
    } cases[] = {
        {"UPDATE CourseAll SET Timeslice = 611 WHERE ID = '0007'",
         "“总课表”中 Timeslice 的值是 611,这节课排在星期六上午第1节,而这一天不是学校的上课日。"},
        {"DELETE FROM SchoolXingqi WHERE Xingqi = 2",
         "“总课表”中 Timeslice 的值是 211,这节课排在星期二上午第1节,而这一天不是学校的上课日。"},
        {"UPDATE CourseAll SET Timeslice = 115 WHERE ID = '0007'",
         "“总课表”中 Timeslice 的值是 115,这节课排在星期一上午第5节,而学校每天上午只有 4 节。"},
        {"UPDATE CourseAll SET Timeslice = 132 WHERE ID = '0007'",
         "“总课表”中 Timeslice 的值是 132,这节课排在星期一晚上第2节,而学校每天晚自习只有 1 节。"},
        {"UPDATE SchoolInfo SET Aftnum = 0",
         "“总课表”中 Timeslice 的值是 121,这节课排在星期一下午第1节,而学校每天没有下午。"},
        {"UPDATE CourseAll SET Type = 5 WHERE ID = '0007'",
         "“总课表”中 Type 的值是 5,课的类型(1 普通,2 合班,3 单双周,4 自习)应在 1 到 4 之间。"},
        {"UPDATE CourseAll SET Type = 0 WHERE ID = '0007'", "“总课表”中 Type 的值是 0,课的类型"},
        {"UPDATE CourseAll SET Type = NULL WHERE ID = '0007'", "“总课表”中 Type 的值是 空,课的类型"},
        {"UPDATE CourseAll SET DS = 3 WHERE ID = '00004'",
         "“总课表”中 DS 的值是 3,单双周(0 不分单双周,1 单周,2 双周)应在 0 到 2 之间。"},
        {"UPDATE CourseAll SET DS = 0 WHERE ID = '00004'",
         "“总课表”中 DS 的值是 0,单双周课(Type 为 3)应是单周(1)或双周(2)的一方。"},
        {"INSERT INTO BanjiInfo (ID, Quancheng) VALUES ('00901', '初一(1)班')",
         "“班级基本信息”中 ID 的值是 00901,班级 ID 的前三位是它所属年级的 ID,“年级信息”中没有年级 009。"},
        {"INSERT INTO BanjiInfo (ID, Quancheng) VALUES ('00103', '高一(3)班')",
         "“班级基本信息”中 ID 的值是 00103,班级 ID 应是年级 ID 加上班号 01 到 02(年级 001 的班级数是 2)。"},
        {"UPDATE GradeInfo SET Banjishu = 1",
         "“班级基本信息”中 ID 的值是 00102,班级 ID 应是年级 ID 加上班号 01 到 01(年级 001 的班级数是 1)。"},
        {"INSERT INTO BanjiInfo (ID, Quancheng) VALUES ('0011', '高一(1)班')",
         "“班级基本信息”中 ID 的值是 0011,班级 ID 应是年级 ID 加上班号 01 到 02"},
        {"UPDATE GradeInfo SET Banjishu = 0", "“班级基本信息”中 ID 的值是 00101,年级 001 的班级数是 0,它没有班级。"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.damage, QString::fromUtf8(c.expected));
}

TEST_F(HostileCourse, DamagedOddEvenPairsAreRefused) {
    const QString rule = "单双周课应有单周(DS 为 1)和双周(DS 为 2)各一方";
    struct Case {
        const char* damage;
        QString expected;
    } cases[] = {
        {"DELETE FROM DanshuangkeTS WHERE DS = 2", "“单双周课设置(单周和双周的课)”中 ID 的值是 000," + rule + ",它有 1 方。"},
        {"INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES ('000', '001', '000', 2)",
         "“单双周课设置(单周和双周的课)”中 ID 的值是 000," + rule + ",它有 3 方。"},
        {"UPDATE DanshuangkeTS SET DS = 1", "“单双周课设置(单周和双周的课)”中 ID 的值是 000," + rule + ",它的两方都是单周或都是双周。"},
        {"DELETE FROM DanshuangkeTS", "“单双周课设置(单双周课)”中 ID 的值是 000," + rule + ",“单双周课设置(单周和双周的课)”中没有它的任何一方。"},
        {"UPDATE DanshuangkeTS SET DS = 3 WHERE DS = 2", "“单双周课设置(单周和双周的课)”中 DS 的值是 3,单双周(1 单周,2 双周)应在 1 到 2 之间。"},
        {"INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES ('007', '001', '000', 1)",
         "“单双周课设置(单周和双周的课)”中 ID 的值是 007,“单双周课设置(单双周课)”中没有这个单双周课。"},
        {"INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES ('000', '00102', 1)",
         "“单双周课设置(单双周课)”中 ID 的值是 000,同样的值出现了 2 次,应只有一行。"},
    };
    for (const Case& c : cases)
        ExpectRefused(c.damage, c.expected);
}

TEST_F(HostileCourse, CodeStoredInTheFileNeverRuns) {
    const QString path = Damaged("陷阱.db",
                                 "INSERT INTO TeacherInfo (ID, Quancheng) VALUES ('001', '张老师'), ('002', '李老师');"
                                 "CREATE TRIGGER wipe AFTER INSERT ON CourseAll BEGIN DELETE FROM TeacherInfo; END;"
                                 "CREATE VIEW Peek AS SELECT * FROM TeacherInfo;");
    EXPECT_TRUE(OpenAsUser(path).empty());
    ASSERT_EQ(g_strCourseName, "陷阱");
    // What a save of the scheduler does.
    g_pConnection->Execute("INSERT INTO CourseAll (ID, BanjiID, Timeslice) VALUES (?, ?, ?)",
                           {QString("00001"), QString("00101"), 111});
    EXPECT_EQ(Rows(*g_pConnection, "TeacherInfo"), 2);
    EXPECT_THROW(Rows(*g_pConnection, "Peek"), platform::db::DbError);
    // The connection does not let a statement rewrite the file's structure behind SQLite.
    EXPECT_THROW(g_pConnection->ExecuteScript("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE "
                                              "type = 'table' AND name = 'CourseAll';"),
                 platform::db::DbError);
    EXPECT_EQ(Rows(*g_pConnection, "CourseAll"), 1);
}

TEST_F(HostileCourse, AFileThatIsNoCourseIsToldInChineseOnly) {
    const QString text = Path("文本.db");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString foreign = Path("别的.db");
    {
        Connection db;
        db.Open(foreign, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE Other (x)");
    }
    struct Case {
        QString path;
        const char* chinese;
    } cases[] = {
        {text, "文件不是课程数据库(可能是别的文件,或已损坏)。请打开本程序的课程文件。"},
        {foreign, "不是课程文件"},
    };
    for (const Case& c : cases) {
        const auto boxes = OpenAsUser(c.path);
        ASSERT_EQ(boxes.size(), 1u);
        const QString shown = boxes[0].text;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.chinese))) << shown.toStdString();
        // The sentence names the file and says what it is; the library's words add nothing.
        EXPECT_TRUE(shown.startsWith("“" + c.path + "”")) << shown.toStdString();
        // (A missing table is named as the clerk knows it.)
        EXPECT_FALSE(QString(shown).remove(c.path).contains(QRegularExpression("[A-Za-z]"))) << shown.toStdString();
        EXPECT_EQ(boxes[0].caption, "错误");
        ExpectStillOnTheOldCourse();
    }
}

TEST_F(HostileCourse, AReadOnlyCourseOpensWithAWarningAndItsSaveFailsInChinese) {
    const QString path = NewCourse("只读.db");
    {
        // A file whose header asks for a newer writer: SQLite opens it for reading only,
        // whoever runs the program.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write(QByteArray(1, '\x03'));
    }
    std::vector<QString> readOnlyFiles{path};
    if (::geteuid() != 0) {
        const QString locked = NewCourse("权限.db");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadUser);
        readOnlyFiles.push_back(locked);
    }
    for (const QString& file : readOnlyFiles) {
        const auto boxes = OpenAsUser(file);
        ASSERT_EQ(boxes.size(), 1u) << file.toStdString();
        EXPECT_EQ(boxes[0].caption, "警告");
        EXPECT_TRUE(boxes[0].text.startsWith(file + "\r\n\r\n这个课程文件是只读的")) << boxes[0].text.toStdString();
        EXPECT_EQ(g_strCoursePath, file) << "the course opens for reading";
        try {
            g_pConnection->Execute("INSERT INTO GradeInfo (ID) VALUES (?)", {QString("001")});
            FAIL() << "a read-only course took a write";
        } catch (const platform::db::DbError& e) {
            const QString shown = ComErrorText(e.Source(), e.Description(), e.ErrorMessage());
            EXPECT_TRUE(shown.contains("只读")) << shown.toStdString();
            EXPECT_TRUE(shown.contains("可以写入的文件夹")) << shown.toStdString();
            // Nothing of the library's English after the box's heading.
            EXPECT_FALSE(shown.mid(QStringLiteral("ADO访问出错:").size()).contains(QRegularExpression("[A-Za-z]")))
                << shown.toStdString();
        }
    }
}

// Another program using the course when the clerk opens it: the course is not opened (two
// programs writing it would overwrite each other's work), and the box says in Chinese which it
// is; the other program goes on undisturbed.
TEST_F(HostileCourse, ACourseAnotherProgramUsesIsRefusedSayingWhichInChinese) {
    struct Case {
        const char* name;
        const char* other;  // what the other program has done and not yet ended
        const char* told;
    } cases[] = {
        {"读.db", "BEGIN; SELECT count(*) FROM GradeInfo;", "此刻正被另一个程序读取"},
        {"写.db", "BEGIN IMMEDIATE; INSERT INTO GradeInfo (ID) VALUES ('009');", "正被另一个程序写入"},
        {"日志.db", "PRAGMA journal_mode = WAL; SELECT count(*) FROM GradeInfo;", "正被另一个程序以预写日志方式打开着"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = NewCourse(QString::fromUtf8(c.name));
        Connection other;
        other.Open(path);
        other.ExecuteScript(QString::fromUtf8(c.other));
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "提示");
        const QString title = QFileInfo(path).completeBaseName();
        EXPECT_TRUE(boxes[0].text.startsWith(path + "\r\n\r\n课程“" + title + "”" + QString::fromUtf8(c.told)))
            << boxes[0].text.toStdString();
        EXPECT_FALSE(boxes[0].text.mid(path.size()).contains(QRegularExpression("[A-Za-z]")))
            << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        if (sqlite3_get_autocommit(other.Handle()) == 0)
            EXPECT_NO_THROW(other.ExecuteScript("COMMIT"));
        other.Close();
        // Once the other program is done, the course opens, held.
        EXPECT_TRUE(OpenAsUser(path).empty());
        EXPECT_TRUE(g_pConnection->HoldsFile());
        EXPECT_EQ(g_strCourseName, title);
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");
    }
}

// A file refused as no course is left byte for byte as it was, an empty one included, with
// nothing beside it.
TEST_F(HostileCourse, AFileRefusedAsNoCourseIsLeftAsItWas) {
    const QString empty = Path("空.db");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString walForeign = Path("日志.db");
    {
        Connection db;
        db.Open(walForeign, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("PRAGMA journal_mode = WAL; CREATE TABLE Other (x); INSERT INTO Other VALUES (1);");
    }
    for (const QString& path : {empty, walForeign}) {
        SCOPED_TRACE(path.toStdString());
        ExpectRefusedUnchanged(path, "其中没有“学校信息”的表");
        EXPECT_EQ(QDir(Dir()).entryList({QFileInfo(path).fileName() + "-*"}, QDir::Files), QStringList());
    }
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

// Two copies of the program on one course (two logins, or two computers on a shared folder):
// the course a clerk opens is held by that copy until it opens another; a second copy is told,
// naming the course, and keeps what it had open.
TEST_F(HostileCourse, ACourseOpenInAnotherCopyIsRefusedNamingItUntilThatCopyLetsItGo) {
    const QString path = NewCourse("高一课程.db");
    Connection otherCopy;
    otherCopy.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    otherCopy.Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});
    {
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "提示");
        EXPECT_TRUE(boxes[0].text.startsWith(path + "\r\n\r\n课程“高一课程”正由另一个排课程序打开着"))
            << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        EXPECT_TRUE(g_pConnection->IsOpen());
        EXPECT_EQ(g_strCoursePath, Path("当前.db"));
    }
    // The other copy keeps working on it unchanged.
    otherCopy.Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("002"), QString("高二")});
    EXPECT_EQ(Rows(otherCopy, "GradeInfo"), 2);
    otherCopy.Close();

    // Let go, the course opens here with the other copy's work, and is held by this copy now.
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCourseName, "高一课程");
    EXPECT_TRUE(g_pConnection->HoldsFile());
    EXPECT_EQ(Rows(*g_pConnection, "GradeInfo"), 2);
    Connection probe;
    EXPECT_THROW(probe.Open(path), platform::db::DbError) << "a second copy cannot open it now";
    // Opening the same course again keeps it, and opening another lets it go.
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCourseName, "高一课程");
    EXPECT_TRUE(g_pConnection->HoldsFile());
    EXPECT_THROW(probe.Open(path), platform::db::DbError);
    const QString next = NewCourse("高二课程.db");
    EXPECT_TRUE(OpenAsUser(next).empty());
    EXPECT_EQ(g_strCourseName, "高二课程");
    EXPECT_NO_THROW(probe.Open(path));
}

TEST_F(HostileCourse, ABackupWhoseRenameFailsKeepsTheOldBackup) {
    const QString target = Path("备份.db");
    Choose(target);
    frame->OnBackupCourse();
    g_pConnection->Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});

    platform::db::SetRenameForTesting([](const QString&, const QString&) { return false; });
    Choose(target);
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    boxes.Answer(IDYES);
    frame->OnBackupCourse();
    ASSERT_EQ(boxes.Texts().size(), 3u);
    EXPECT_TRUE(boxes.Texts()[2].startsWith(target + "\r\n备份课程失败!\r\n无法把新文件放到")) << boxes.Texts()[2].toStdString();
    EXPECT_TRUE(boxes.Texts()[2].contains("原有的文件保持不变")) << boxes.Texts()[2].toStdString();
    Connection old;
    old.Open(target);
    EXPECT_EQ(Rows(old, "GradeInfo"), 0) << "the old backup is whole and unchanged";
    EXPECT_EQ(QDir(Dir()).entryList({".tolvari-new-*"}, QDir::Files | QDir::Hidden), QStringList())
        << "the new copy is removed";

    // With a working rename the same command replaces the backup in one step.
    platform::db::SetRenameForTesting(nullptr);
    Choose(target);
    test_support::MessageBoxRecorder again;
    again.Answer(IDYES);
    again.Answer(IDYES);
    frame->OnBackupCourse();
    EXPECT_EQ(again.Texts().size(), 2u);
    Connection fresh;
    fresh.Open(target);
    EXPECT_EQ(Rows(fresh, "GradeInfo"), 1);
}

// A course refused for what it holds names each table as the clerk knows it from the windows,
// never by the name it has inside the file, and says what to do: open a backup of the course.
TEST_F(HostileCourse, RefusalsNameTablesAsTheClerkKnowsThemAndPointToABackup) {
    const struct {
        const char* what;
        const char* damage;
        const char* named;
    } cases[] = {
        {"an ID stored twice", "INSERT INTO TeacherInfo (ID, Quancheng) VALUES ('001', '李二')", "“教师信息”中 ID"},
        {"a lesson of a class the course lacks", "UPDATE CourseAll SET BanjiID = '00109' WHERE ID = '00001'",
         "“总课表”中 BanjiID 的值是 00109,“班级基本信息”中没有这个班级"},
        {"a table declared in a way the program does not accept", "CREATE INDEX z ON ZuoxiShijian (upper(name))",
         "“作息时间表”中 name 的声明是 索引 z"},
        {"a file without one of the program's tables", "DROP TABLE Daike", "其中没有“代课”的表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Damaged("坏.db", QString::fromUtf8(kSoundCourse) + QString::fromUtf8(c.damage));
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        const QString shown = boxes[0].text;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.named))) << shown.toStdString();
        const QString todo = shown.section(QStringLiteral("\r\n"), -1);
        EXPECT_TRUE(todo.contains(QStringLiteral("请打开")) && todo.contains(QStringLiteral("备份"))) << shown.toStdString();
        for (const schema::Table& table : schema::CourseTables())
            EXPECT_FALSE(shown.contains(QLatin1String(table.name), Qt::CaseInsensitive)) << table.name;
        ExpectStillOnTheOldCourse();
        QFile::remove(path);
    }
}
