#include "MainFrameFixture.h"

#include "shell/CourseFile.h"

#include "platform/db/Recordset.h"
#include "support/LocklessFolder.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace platform::ui;

namespace {

class CourseFiles : public shell_test::MainFrameTest {
protected:
    static int Rows(const QString& path, const QString& table) {
        platform::db::Connection own;
        platform::db::Recordset rs(shell_test::ReadingConnection(path, own), "SELECT count(*) AS n FROM " + table);
        return int(rs.GetCollect("n").intBits());
    }
    static QString Setting(const char* name) { return platform::sys::ReadCourseSetting(QString::fromLatin1(name)); }
    // Changes a course file as another program would; the course open here is held by the
    // program, so it takes the change through the program's connection.
    static void Script(const QString& path, const char* sql) {
        platform::db::Connection own;
        shell_test::ReadingConnection(path, own).ExecuteScript(sql);
    }
};

}  // namespace

TEST_F(CourseFiles, NewCourseMakesTheSchemaAndOneSchoolRowAndSwitchesToIt) {
    OpenCourse();
    frame->setWindowTitle("Tolvari--当前");
    const QString path = Path("高一下学期.db");
    Choose(path);
    frame->OnNewCourse();
    EXPECT_EQ(m_fileDialogs, std::vector<QString>{"新建课程--请给新课程选择一个位置及名字|新建|新建位置   "});
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(g_strCoursePath, path);
    EXPECT_EQ(g_strCourseName, "高一下学期");
    EXPECT_EQ(g_pConnection->Path(), path);
    EXPECT_EQ(frame->windowTitle(), "Tolvari--高一下学期");
    EXPECT_EQ(Setting("CourseFileName"), "高一下学期");
    EXPECT_EQ(Setting("CourseFilePath"), path);
    platform::db::Recordset school(*g_pConnection, "SELECT * FROM SchoolInfo");
    ASSERT_FALSE(school.IsEOF());
    EXPECT_EQ(school.GetCollect("Quancheng").text(), "测试中学");
    EXPECT_EQ(school.GetCollect("Jiancheng").text(), "");
    for (const char* count : {"zaonum", "mornum", "aftnum", "evenum", "Tianshu"})
        EXPECT_EQ(school.GetCollect(count).intBits(), 0) << count;
    for (const auto& table : schema::CourseTables())
        EXPECT_EQ(Rows(path, table.name), QString(table.name) == "SchoolInfo" ? 1 : 0) << table.name;
}

TEST_F(CourseFiles, NewCourseOverAnExistingFileReplacesItAfterTheQuestion) {
    const QString path = NewCourse("旧.db");
    {
        platform::db::Connection db;
        db.Open(path);
        db.Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});
    }
    frame->setWindowTitle("Tolvari");  // a caption the framework reset
    Choose(path);
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    frame->OnNewCourse();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"旧.db 已存在。\r\n要替换它吗?"});
    EXPECT_EQ(Rows(path, "GradeInfo"), 0);
    EXPECT_EQ(frame->windowTitle(), "Tolvari--旧");
}

// A new course never takes the place of the course that is open: the file is refused at once,
// saying why, before any question about replacing it, and the dialog comes back for another name.
TEST_F(CourseFiles, ANewCourseOntoTheOpenCourseIsRefusedAndTheOpenCourseKept) {
    OpenCourse();
    g_pConnection->Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});
    const QString open = g_strCoursePath;
    const QString other = Path("新课程.db");
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    Choose(open);
    Choose(other);
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);  // 文件 → 新建课程
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{
                                 open + "\r\n是当前打开的课程文件,新课程不能替换它。\r\n请给新课程另选一个文件名或位置。"});
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    EXPECT_EQ(m_fileDialogs.size(), 2u);
    EXPECT_EQ(Rows(open, "GradeInfo"), 1);
    EXPECT_EQ(g_pConnection->Path(), other);
    EXPECT_EQ(Rows(other, "GradeInfo"), 0);
}

TEST_F(CourseFiles, AFailedNewCourseKeepsTheOpenCourseAndLeavesNoFile) {
    OpenCourse();
    const QString before = g_strCoursePath;
    const QString path = Path("no-such-folder/新.db");
    Choose(path);
    test_support::MessageBoxRecorder boxes;
    frame->OnNewCourse();
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{path + "\r\n新建课程失败!\r\n文件夹不存在。(系统信息:No such file or "
                                                         "directory)\r\n"});
    EXPECT_EQ(boxes.Boxes()[0].caption, "失败");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(g_strCoursePath, before);
    EXPECT_EQ(g_strCourseName, "当前");
    EXPECT_TRUE(g_pConnection->IsOpen());
}

TEST_F(CourseFiles, OpenCourseSwitchesAndReopeningTheSameCourseWorks) {
    OpenCourse();
    const QString other = NewCourse("其他.db");
    Choose(other);
    frame->setWindowTitle("Tolvari--当前");
    frame->OnOpenCourse();
    EXPECT_EQ(m_fileDialogs, std::vector<QString>{"打开课程|打开|查找位置  "});
    EXPECT_EQ(g_pConnection->Path(), other);
    EXPECT_EQ(g_strCourseName, "其他");
    EXPECT_EQ(frame->windowTitle(), "Tolvari--其他");
    Choose(other);
    frame->OnOpenCourse();
    EXPECT_EQ(g_pConnection->Path(), other);
    EXPECT_EQ(Setting("CourseFilePath"), other);
}

// A school week of five days with every part of the day, so that only the pairs themselves can
// keep them from their phases.
const char* const kWeek = "UPDATE SchoolInfo SET zaonum=1, Mornum=4, Aftnum=3, Evenum=2, Tianshu=5;"
                          "DELETE FROM SchoolXingqi;"
                          "INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (2), (3), (4), (5);";

// A course holding pairs that no scheduling phase places opens, and the clerk is told which
// pairs they are; a course whose pairs are all placeable opens without a word.
TEST_F(CourseFiles, OpeningACourseNamesThePairsThatCanNeverBePlaced) {
    OpenCourse();
    const QString path = NewCourse("单双.db");
    Script(path, kWeek);
    Script(path, "INSERT INTO GradeInfo (ID, Quancheng, Banjishu) VALUES ('001', '高一', 1);"
                 "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES ('00101', '高一(1)班', '1班');"
                 "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num) VALUES "
                 "('001', '高敏', '', 0), ('002', '王芳', '', 0);"
                 "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES "
                 "('001', '语文', '语', 1), ('002', '数学', '数', 1), ('004', '语文早读', '早', 3), "
                 "('006', '自习', '自', 5);"
                 "INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES ('000', '00101', 1), ('001', '00101', 1);"
                 "INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES "
                 "('000', '001', '001', 1), ('000', '002', '002', 2), "
                 "('001', '001', '004', 1), ('001', '002', '006', 2);");
    Choose(path);
    test_support::MessageBoxRecorder boxes;
    frame->OnOpenCourse();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_TRUE(boxes.Texts()[0].contains(
        "\r\n高一(1)班 单双课001:单周 语文早读,双周 自习(早读只能与早读、晚自习只能与晚自习配成单双课)\r\n"))
        << boxes.Texts()[0].toStdString();
    EXPECT_FALSE(boxes.Texts()[0].contains("单双课000"));
    EXPECT_EQ(g_pConnection->Path(), path);
    // Once the pair is set anew, opening says nothing.
    Script(path, "UPDATE DanshuangkeTS SET SubjectID = '006' WHERE ID = '001' AND DS = 1;");
    boxes.Clear();
    Choose(path);
    frame->OnOpenCourse();
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Two morning readings are placed only before their main pair, so a course whose readings lack
// a linked main subject or the main pair of their class is named on opening, with what is
// missing; also when the link went after the readings were paired.
TEST_F(CourseFiles, OpeningACourseNamesMorningReadingPairsWithoutLinksOrMainPair) {
    OpenCourse();
    const QString path = NewCourse("早读.db");
    Script(path, kWeek);
    Script(path, "INSERT INTO GradeInfo (ID, Quancheng, Banjishu) VALUES ('001', '高一', 2);"
                 "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES "
                 "('00101', '高一(1)班', '1班'), ('00102', '高一(2)班', '2班');"
                 "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num) VALUES "
                 "('001', '高敏', '', 0), ('002', '王芳', '', 0), ('003', '李强', '', 0);"
                 "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES "
                 "('001', '语文', '语', 1), ('002', '数学', '数', 1), ('004', '语文早读', '语早', 3), "
                 "('007', '数学早读', '数早', 3);"
                 "INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) VALUES ('001', '004'), ('002', '007');"
                 "INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES "
                 "('000', '00101', 1), ('001', '00101', 1), ('002', '00101', 1), ('003', '00102', 1);"
                 "INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES "
                 "('000', '001', '001', 1), ('000', '002', '002', 2), "   // the main pair
                 "('001', '001', '004', 1), ('001', '002', '007', 2), "   // its readings
                 "('002', '003', '004', 1), ('002', '002', '007', 2), "   // 李强 gives no 语文 there
                 "('003', '001', '004', 1), ('003', '002', '007', 2);");  // 高一(2)班 has no main pair
    Choose(path);
    test_support::MessageBoxRecorder boxes;
    frame->OnOpenCourse();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    QString text = boxes.Texts()[0];
    EXPECT_FALSE(text.contains("单双课000")) << text.toStdString();
    EXPECT_FALSE(text.contains("单双课001")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n高一(1)班 单双课002:单周 语文早读,双周 数学早读"
                              "(本班没有单周为“语文 李强”、双周为“数学 王芳”的单双课)\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\r\n高一(2)班 单双课003:单周 语文早读,双周 数学早读"
                              "(本班没有单周为“语文 高敏”、双周为“数学 王芳”的单双课)\r\n"))
        << text.toStdString();
    EXPECT_EQ(g_pConnection->Path(), path);
    // The link of 数学早读 is deleted afterwards: the readings of 000 are never placed either.
    Script(path, "DELETE FROM Zhuke_Zaodu WHERE ZaoduID = '007';"
                 "DELETE FROM DanshuangkeB WHERE ID IN ('002', '003');"
                 "DELETE FROM DanshuangkeTS WHERE ID IN ('002', '003');");
    boxes.Clear();
    Choose(path);
    frame->OnOpenCourse();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    text = boxes.Texts()[0];
    EXPECT_TRUE(text.contains("\r\n高一(1)班 单双课001:单周 语文早读,双周 数学早读(双周科目“数学早读”没有关联主科)\r\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("单双课000")) << text.toStdString();
}

TEST_F(CourseFiles, BadFilesToOpenLeaveTheOpenCourseAsItWas) {
    OpenCourse();
    frame->setWindowTitle("Tolvari--当前");
    const QString notDb = Path("文本.db");
    {
        QFile f(notDb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是数据库, just text that is long enough to be read as a header of sixteen bytes");
    }
    const QString emptyDb = Path("空.db");
    {
        platform::db::Connection db;
        db.Open(emptyDb, platform::db::Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE Other (x)");
    }
    const QString missing = Path("不在.db");
    struct Case {
        QString path, message;
    } cases[] = {
        {missing, missing + " 不存在!"},
        {notDb, "“" + notDb + "”: 文件不是课程数据库"},
        {emptyDb, "“" + emptyDb + "”不是课程文件"},
    };
    const QString settingBefore = Setting("CourseFilePath");
    for (const Case& c : cases) {
        Choose(c.path);
        test_support::MessageBoxRecorder boxes;
        frame->OnOpenCourse();
        ASSERT_EQ(boxes.Texts().size(), 1u) << c.path.toStdString();
        EXPECT_TRUE(boxes.Texts()[0].startsWith(c.message)) << boxes.Texts()[0].toStdString();
        EXPECT_TRUE(g_pConnection->IsOpen());
        EXPECT_EQ(g_strCourseName, "当前");
        EXPECT_EQ(frame->windowTitle(), "Tolvari--当前");
        EXPECT_EQ(Setting("CourseFilePath"), settingBefore);
    }
    EXPECT_FALSE(QFile::exists(missing)) << "opening never creates a file";
}

TEST_F(CourseFiles, BackupIsAConsistentCopyOfTheOpenCourse) {
    OpenCourse();
    g_pConnection->Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});
    const QString target = Path("备份.db");
    Choose(target);
    frame->OnBackupCourse();
    EXPECT_EQ(m_fileDialogs, std::vector<QString>{"备份课程|备份|备份位置  "});
    EXPECT_EQ(Rows(target, "GradeInfo"), 1);
    EXPECT_EQ(g_pConnection->Path(), g_strCoursePath) << "the open course stays open";

    // Onto an existing file: the dialog's question, then the command's own.
    g_pConnection->Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("002"), QString("高二")});
    {
        Choose(target);
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDNO);
        frame->OnBackupCourse();
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"备份.db 已存在。\r\n要替换它吗?", target + " 已经存在!\r\n\t是否覆盖?"}));
        EXPECT_EQ(boxes.Boxes()[1].caption, "提示");
        EXPECT_EQ(Rows(target, "GradeInfo"), 1);
    }
    {
        Choose(target);
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDYES);
        frame->OnBackupCourse();
        EXPECT_EQ(Rows(target, "GradeInfo"), 2);
    }
}

TEST_F(CourseFiles, ABackupOntoTheOpenCourseIsRefusedOnceAndSaysWhy) {
    OpenCourse();
    g_pConnection->Execute("INSERT INTO GradeInfo (ID, Quancheng) VALUES (?, ?)", {QString("001"), QString("高一")});
    const QString open = g_strCoursePath;
    const QString link = Path("链接.db");
    ASSERT_TRUE(QFile::link(open, link));
    const QString other = Path("另一个备份.db");
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    for (const QString& chosen : {open, Dir() + "/./当前.db", link}) {
        SCOPED_TRACE(chosen.toStdString());
        QFile::remove(other);
        m_fileDialogs.clear();
        Choose(chosen);
        Choose(other);  // the dialog comes back for another name
        test_support::MessageBoxRecorder boxes;
        QTest::keyClick(frame.get(), Qt::Key_B, Qt::ControlModifier);  // 文件 → 备份当前课程
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{
                                     chosen + "\r\n是当前打开的课程文件,课程不能备份到它自己。\r\n请给备份另选一个文件名或位置。"});
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(m_fileDialogs.size(), 2u);
        EXPECT_EQ(Rows(other, "GradeInfo"), 1) << "the other name takes the backup without a question";
        EXPECT_EQ(Rows(open, "GradeInfo"), 1);
        EXPECT_TRUE(g_pConnection->IsOpen());
    }
}

TEST_F(CourseFiles, BackupWithoutACourseDoesNothingAndAFailedOneSaysSo) {
    const QString target = Path("无.db");
    Choose(target);
    {
        test_support::MessageBoxRecorder boxes;
        frame->OnBackupCourse();
        EXPECT_TRUE(boxes.Texts().empty());
        EXPECT_FALSE(QFile::exists(target));
    }
    OpenCourse();
    const QString unwritable = Path("no-such-folder/备份.db");
    Choose(unwritable);
    test_support::MessageBoxRecorder boxes;
    frame->OnBackupCourse();
    // Why, in a sentence; the system's own words only after it.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{unwritable + "\r\n备份课程失败!\r\n文件夹不存在。(系统信息:No such file or "
                                                               "directory)\r\n"});
}

// A new course or a backup into a place that cannot take a file says, right under the file and
// what failed, why in a sentence (the system's words after it), in the same box for both; it
// names no help menu the program does not have. The open course stays open and nothing is left.
TEST_F(CourseFiles, ANewCourseOrBackupThatCannotBeWrittenSaysWhyFirst) {
    OpenCourse();
    const QString open = g_strCoursePath;
    QFile plain(Path("不是文件夹"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    const struct {
        Qt::Key key;
        const char* failed;
    } commands[] = {{Qt::Key_N, "新建课程失败!"}, {Qt::Key_B, "备份课程失败!"}};
    for (const auto& command : commands)
        for (const QString& path : {Path("没有的文件夹/课程.db"), Path("不是文件夹/课程.db")}) {
            SCOPED_TRACE(path.toStdString() + " " + command.failed);
            Choose(path);
            test_support::MessageBoxRecorder boxes;
            QTest::keyClick(frame.get(), command.key, Qt::ControlModifier);  // 文件 → 新建课程 / 备份当前课程
            ASSERT_EQ(boxes.Texts().size(), 1u);
            const QString said = boxes.Texts()[0];
            EXPECT_TRUE(said.startsWith(path + "\r\n" + command.failed + "\r\n文件夹不存在。(系统信息:")) << said.toStdString();
            EXPECT_FALSE(said.contains("帮助")) << said.toStdString();
            EXPECT_FALSE(said.contains("ADO")) << said.toStdString();
            EXPECT_EQ(boxes.Boxes()[0].caption, "失败");
            EXPECT_EQ(g_pConnection->Path(), open);
            EXPECT_FALSE(QFile::exists(path));
        }
}

// A folder that takes no locks (a network folder without a lock service): a new course or a
// backup there says so at once, naming the clerk's file, and leaves nothing there.
TEST_F(CourseFiles, ANewCourseOrBackupInAFolderWithoutLocksSaysSoAtOnce) {
    OpenCourse();
    const QString open = g_strCoursePath;
    const QString folder = Path("网络文件夹");
    ASSERT_TRUE(QDir().mkpath(folder));
    const test_support::LocklessFolder lockless(folder);
    // A wait for a lock, which ends as if another program had the file, is told.
    static bool waited = false;
    platform::db::Connection::SetLockWaitObserver([] { waited = true; });
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    const struct {
        Qt::Key key;
        const char* failed;
    } commands[] = {{Qt::Key_N, "新建课程失败!"}, {Qt::Key_B, "备份课程失败!"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.failed);
        const QString path = folder + "/课程.db";
        Choose(path);
        test_support::MessageBoxRecorder boxes;
        QTest::keyClick(frame.get(), command.key, Qt::ControlModifier);  // 文件 → 新建课程 / 备份当前课程
        ASSERT_EQ(boxes.Texts().size(), 1u);
        const QString said = boxes.Texts()[0];
        EXPECT_TRUE(said.startsWith(path + "\r\n" + command.failed + "\r\n“" + path + "”所在的文件夹不支持文件锁定"))
            << said.toStdString();
        EXPECT_FALSE(said.contains(".tolvari-new")) << said.toStdString();
        EXPECT_FALSE(said.contains("另一个程序正")) << said.toStdString();
        EXPECT_FALSE(QString(said).remove(path).contains(QRegularExpression("[A-Za-z]"))) << said.toStdString();
        EXPECT_FALSE(waited);
        EXPECT_EQ(g_pConnection->Path(), open);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    // A course copied there is not opened, at once, saying why.
    const QString copied = folder + "/副本.db";
    ASSERT_TRUE(QFile::copy(NewCourse("副本.db"), copied));
    Choose(copied);
    test_support::MessageBoxRecorder boxes;
    frame->OnOpenCourse();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].contains("所在的位置不支持文件锁定")) << boxes.Texts()[0].toStdString();
    EXPECT_FALSE(waited);
    EXPECT_EQ(g_pConnection->Path(), open);
    platform::db::Connection::SetLockWaitObserver(nullptr);
}

TEST(CourseFile, RetitlingAndTheFolderOfAPath) {
    EXPECT_EQ(RetitledCaption("Tolvari--旧课程", "新"), "Tolvari--新");
    EXPECT_EQ(RetitledCaption("Tolvari", "新"), "Tolvari--新");
    EXPECT_EQ(RetitledCaption("Tolvari - 调课", "新"), "Tolvari --新");
    EXPECT_EQ(CourseFolderOf("/home/a/课程.db"), "/home/a/");
    EXPECT_EQ(CourseFolderOf("/课程.db"), "/");
    EXPECT_EQ(CourseFolderOf("课程.db"), "");
    EXPECT_EQ(CourseFolderOf(""), "");
}
