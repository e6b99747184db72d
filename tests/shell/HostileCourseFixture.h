#pragma once

// A main frame on a course of the program, opened the way a user opens a course file
// (文件 → 打开课程), for tests that open hostile and damaged course files.
#include "MainFrameFixture.h"

#include "data/Schema.h"

#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>

#include <map>

namespace shell_test {

class HostileCourse : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");
        // A lock held by another program is reported at once instead of after a wait.
        platform::db::Connection::SetBusyTimeoutForTesting(0);
    }
    void TearDown() override {
        platform::db::Connection::SetBusyTimeoutForTesting(5000);
        platform::db::SetRenameForTesting(nullptr);
        MainFrameTest::TearDown();
    }

    // A course file of the program, changed by the given statements.
    QString Damaged(const QString& name, const QString& script) {
        const QString path = NewCourse(name);
        platform::db::Connection db;
        db.Open(path);
        db.ExecuteScript(script);
        return path;
    }

    // Opens the file as a user does and returns the boxes shown.
    std::vector<platform::ui::MessageBoxRequest> OpenAsUser(const QString& path, int answer = platform::ui::IDNO) {
        Choose(path);
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(answer);
        frame->OnOpenCourse();
        return boxes.Boxes();
    }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The rows of every course table.
    static std::map<QString, int> RowsOfEveryTable(const QString& path) {
        platform::db::Connection own;
        platform::db::Connection& db = ReadingConnection(path, own);
        std::map<QString, int> rows;
        for (const schema::Table& table : schema::CourseTables())
            rows[QString::fromLatin1(table.name)] = Rows(db, QString::fromLatin1(table.name));
        return rows;
    }

    static int Rows(platform::db::Connection& db, const QString& table) {
        platform::db::Recordset rs(db, "SELECT count(*) AS n FROM " + table);
        return int(rs.GetCollect("n").intBits());
    }

    void ExpectStillOnTheOldCourse() {
        EXPECT_TRUE(g_pConnection->IsOpen());
        EXPECT_EQ(g_strCourseName, "当前");
        EXPECT_EQ(frame->windowTitle(), "Tolvari--当前");
    }

    // The course at path is refused with one box holding the expected words, whatever the answer;
    // the file stays byte for byte and the course that was open stays.
    void ExpectRefusedUnchanged(const QString& path, const QString& expected, int answer = platform::ui::IDNO) {
        const QByteArray before = Bytes(path);
        const auto boxes = OpenAsUser(path, answer);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "错误");
        EXPECT_TRUE(boxes[0].text.contains(expected)) << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        EXPECT_EQ(Bytes(path), before);
    }

    // A sound course changed by the damage is refused with one box holding the expected words,
    // and the course that was open stays.
    void ExpectRefused(const char* damage, const QString& expected) {
        SCOPED_TRACE(damage);
        const QString path = Damaged("坏.db", QString::fromUtf8(kSoundCourse) + QString::fromUtf8(damage));
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(expected)) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].caption, "错误");
        ExpectStillOnTheOldCourse();
        QFile::remove(path);
    }

    // A course as the program's windows leave it: two classes, a combined class, an odd/even-week
    // pair, a morning-reading link, lessons of every type (self-study without a teacher), a
    // teacher without assignments whose group and grade were deleted, empty short names, slot
    // states, limits, a substitution with and without a date, and a timetable of the day.
    static constexpr const char* kSoundCourse =
        "UPDATE SchoolInfo SET zaonum = 1, Mornum = 4, Aftnum = 3, Evenum = 1, Tianshu = 5;"
        "INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (2), (3), (4), (5);"
        "INSERT INTO GradeInfo (ID, Quancheng, Jiancheng, Banjishu, Tianshu) VALUES ('001', '高一', '', 2, 5);"
        "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES ('00101', '高一(1)班', '(1)'), "
        "('00102', '高一(2)班', '');"
        "INSERT INTO JiaoyanzuInfo (ID, Quancheng, Jiancheng) VALUES ('00', '语文组', '');"
        "INSERT INTO QingjiaXingzhi (ID, Quancheng, Jiancheng) VALUES ('00', '病假', '');"
        "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES ('000', '语文', '', 1), "
        "('001', '语文早读', '', 3), ('002', '数学', '', 1), ('003', '自习', '', 5);"
        "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) VALUES "
        "('000', '张', '', 13, '00', '001'), ('001', '李', '', 8, '', ''), ('002', '王', '', 0, '07', '009');"
        "INSERT INTO GradeSubject (GradeID, SubjectID, Num) VALUES ('001', '000', 6), ('001', '001', 1), "
        "('001', '002', 4), ('001', '003', 2);"
        "INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('000', '000', '00101', 6), "
        "('000', '000', '00102', 6), ('000', '001', '00101', 1), ('001', '002', '00101', 4), "
        "('001', '002', '00102', 4);"
        "INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) VALUES ('000', '000', '000', 1);"
        "INSERT INTO HebankeB (ID, BanjiID) VALUES ('000', '00101'), ('000', '00102');"
        "INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES ('000', '00101', 1);"
        "INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES ('000', '000', '000', 1), "
        "('000', '001', '002', 2);"
        "INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) VALUES ('000', '001');"
        "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, DanshuangID, Timeslice, DS, Type) VALUES "
        "('00001', '00101', '000', '000', '', '', 111, 0, 1), ('00002', '00101', '000', '000', '000', '', 112, 0, 2), "
        "('00003', '00102', '000', '000', '000', '', 112, 0, 2), ('00004', '00101', '000', '000', '', '000', 113, 1, 3), "
        "('00005', '00101', '002', '001', '', '000', 113, 2, 3), ('00006', '00101', '003', '', '', '', 121, 0, 4), "
        "('0007', '00102', '002', '001', '', '', 211, 0, 1);"
        "INSERT INTO SubjectResTimeslice (GradeID, SubjectID, Timeslice, Tag) VALUES ('001', '000', 111, 4);"
        "INSERT INTO SubjectResMost (GradeID, SubjectID, Xingqi, MorMostNum) VALUES ('001', '000', 0, 2);"
        "INSERT INTO TeacherResTimeslice (TeacherID, Timeslice, Tag) VALUES ('000', 111, 2);"
        "INSERT INTO TeacherWubieMost (TeacherID, Wubie, MostNum) VALUES ('001', 1, 3);"
        "INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, Xingzhi, Timeslice, Zhouci, Riqi) "
        "VALUES ('张', '李', '语文', '(1)', '', '', '病假', 111, 3, NULL), "
        "('李', '张', '数学', '', '开会', '下午第一节', '', 211, 4, 46020.0);"
        "INSERT INTO ZuoxiShijian (wubie, name, xuhao, Tstart, Tend) VALUES ('上午', '第一节', 0, 28800, 31500);";
};

}  // namespace shell_test
