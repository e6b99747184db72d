// Course files come from other machines and other programs: damaged values, stored code, files
// that cannot be written and files that are no course at all, each opened the way a user opens
// a course (文件 → 打开课程).
#include "MainFrameFixture.h"

#include "shell/CourseFile.h"
#include "shell/ShowComError.h"

#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"
#include "support/MessageBoxRecorder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace platform::ui;
using platform::db::Connection;

namespace {

class HostileCourse : public shell_test::MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        OpenCourse();
        frame->setWindowTitle("Tolvari--当前");
        // A lock held by another program is reported at once instead of after a wait.
        Connection::SetBusyTimeoutForTesting(0);
    }
    void TearDown() override {
        Connection::SetBusyTimeoutForTesting(5000);
        platform::db::SetRenameForTesting(nullptr);
        MainFrameTest::TearDown();
    }

    // A course file of the program, changed by the given statements.
    QString Damaged(const QString& name, const QString& script) {
        const QString path = NewCourse(name);
        Connection db;
        db.Open(path);
        db.ExecuteScript(script);
        return path;
    }

    // Opens the file as a user does and returns the boxes shown.
    std::vector<platform::ui::MessageBoxRequest> OpenAsUser(const QString& path) {
        Choose(path);
        test_support::MessageBoxRecorder boxes;
        frame->OnOpenCourse();
        return boxes.Boxes();
    }

    static int Rows(Connection& db, const QString& table) {
        platform::db::Recordset rs(db, "SELECT count(*) AS n FROM " + table);
        return int(rs.GetCollect("n").intBits());
    }

    void ExpectStillOnTheOldCourse() {
        EXPECT_TRUE(g_pConnection->IsOpen());
        EXPECT_EQ(g_strCourseName, "当前");
        EXPECT_EQ(frame->windowTitle(), "Tolvari--当前");
    }
};

}  // namespace

TEST_F(HostileCourse, ValuesOutOfRangeAreRefusedNamingTableColumnAndValue) {
    struct Case {
        const char* damage;
        const char* table;
        const char* column;
        const char* value;
    } cases[] = {
        {"UPDATE SchoolInfo SET Mornum = 1000000000", "SchoolInfo", "Mornum", "1000000000"},
        {"UPDATE SchoolInfo SET Mornum = 200000", "SchoolInfo", "Mornum", "200000"},
        {"UPDATE SchoolInfo SET Mornum = 12", "SchoolInfo", "Mornum", "12"},  // codes would collide
        {"UPDATE SchoolInfo SET zaonum = -1", "SchoolInfo", "zaonum", "-1"},
        {"UPDATE SchoolInfo SET Evenum = 1e300", "SchoolInfo", "Evenum", "1e+300"},
        {"UPDATE SchoolInfo SET Aftnum = 4.0e9", "SchoolInfo", "Aftnum", "4000000000"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (8)", "SchoolXingqi", "Xingqi", "8"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (0)", "SchoolXingqi", "Xingqi", "0"},
        {"INSERT INTO SchoolXingqi (Xingqi) VALUES (NULL)", "SchoolXingqi", "Xingqi", "空"},
        {"INSERT INTO GradeInfo (ID, Banjishu) VALUES ('001', 101)", "GradeInfo", "Banjishu", "101"},
        {"INSERT INTO TeacherSubject (TeacherID, Num) VALUES ('001', 1000000000)", "TeacherSubject", "Num",
         "1000000000"},
        {"INSERT INTO GradeSubject (GradeID, Num) VALUES ('001', -3)", "GradeSubject", "Num", "-3"},
        {"INSERT INTO HebankeTS (ID, Jieshu) VALUES ('01', 9e18)", "HebankeTS", "Jieshu", "9000000000000000000"},
        {"INSERT INTO CourseAll (ID, Timeslice) VALUES ('00001', 190)", "CourseAll", "Timeslice", "190"},
        {"INSERT INTO CourseAll (ID, Timeslice) VALUES ('00001', 110)", "CourseAll", "Timeslice", "110"},
        {"INSERT INTO TeacherResTimeslice (TeacherID, Timeslice) VALUES ('001', 99999999999)", "TeacherResTimeslice",
         "Timeslice", "99999999999"},
        {"INSERT INTO TeacherWubieMost (TeacherID, Wubie) VALUES ('001', 7)", "TeacherWubieMost", "Wubie", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const QString path = Damaged("坏.db", QString::fromUtf8(c.damage));
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        const QString text = boxes[0].text;
        EXPECT_TRUE(text.startsWith("课程文件中有不合理的数据,不能打开:")) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("表 %1 中 %2 的值是 %3,").arg(c.table, c.column, c.value)))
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
                                 "INSERT INTO TeacherSubject (TeacherID, Num) VALUES ('001', 252);"
                                 "INSERT INTO GradeSubject (GradeID, Num) VALUES ('001', 4.4);"
                                 "INSERT INTO CourseAll (ID, Timeslice) VALUES ('00001', 739), ('00002', 101);"
                                 "INSERT INTO TeacherResMost (TeacherID, Xingqi) VALUES ('001', 0);");
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCourseName, "满");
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

TEST_F(HostileCourse, AFileThatIsNoCourseIsToldInChineseWithTheDetailSecond) {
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
        const char* detail;
    } cases[] = {
        {text, "文件不是课程数据库", "file is not a database"},
        {foreign, "不是课程文件", "file is not a database"},
    };
    for (const Case& c : cases) {
        const auto boxes = OpenAsUser(c.path);
        ASSERT_EQ(boxes.size(), 1u);
        const QString shown = boxes[0].text;
        const qsizetype chinese = shown.indexOf(QString::fromUtf8(c.chinese));
        const qsizetype detail = shown.indexOf(QString::fromUtf8(c.detail));
        EXPECT_GE(chinese, 0) << shown.toStdString();
        EXPECT_GT(detail, chinese) << shown.toStdString();
        // The sentence comes first, naming the file; the library speaks only in the detail.
        EXPECT_TRUE(shown.startsWith("“" + c.path + "”")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("ADO访问出错")) << shown.toStdString();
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
            EXPECT_TRUE(shown.contains("readonly")) << shown.toStdString();
        }
    }
}

TEST_F(HostileCourse, ACourseLockedByAnotherProgramIsToldWhenItOpens) {
    const QString path = NewCourse("锁.db");
    Connection other;
    other.Open(path);
    other.ExecuteScript("BEGIN IMMEDIATE");  // another program in the middle of a save
    {
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "警告");
        EXPECT_TRUE(boxes[0].text.startsWith(path + "\r\n\r\n这个课程文件正被其他程序使用(已锁定)"))
            << boxes[0].text.toStdString();
        EXPECT_EQ(g_strCourseName, "锁");
    }
    other.ExecuteScript("ROLLBACK");

    // A lock that keeps out even readers: the course is not opened, and the box says why.
    g_pConnection->Close();
    OpenCourse();
    other.ExecuteScript("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    const auto boxes = OpenAsUser(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith("ADO访问出错:")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("已锁定")) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("database is locked")) << boxes[0].text.toStdString();
    EXPECT_EQ(g_strCourseName, "当前");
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
    EXPECT_TRUE(boxes.Texts()[2].startsWith("ADO访问出错:")) << boxes.Texts()[2].toStdString();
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
