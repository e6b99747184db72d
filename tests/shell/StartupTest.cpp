/*
 * Runs CCourseApp::InitInstance against a temporary program folder and checks what start-up shows,
 * opens and writes back in each situation, along with the single-instance guard beneath it.
 * Startup resets ShellTest's state with user type 0. MakeApp gives each app a unique instance
 * name, the program folder and a hidden main window. Stored settings pick the last course, and
 * recorded boxes answer questions in order. ModalScript drives the school-name and login dialogs.
 * The tests then read the globals, the settings and the main frame's caption.
 */
#include "ShellFixture.h"

#include "shell/CCourseApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandRegistry.h"

#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "platform/sys/SingleInstance.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::ui;

namespace {

class Startup : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Starting from type 0 lets tests see InitInstance set it to 1 from the empty user table.
        g_nLoginUserType = 0;
    }
    std::unique_ptr<CCourseApp> MakeApp() {
        auto app = std::make_unique<CCourseApp>();
        // The process id plus a counter keeps names unique, so one app meets another only when
        // handed its name on purpose.
        app->m_instanceName = QStringLiteral("tolvari-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_serial);
        app->m_programFolder = m_appDir;
        // Keeps the main window hidden; the second-start test relies on this to see it shown on
        // request.
        app->m_showMainWindow = false;
        return app;
    }
    // Writes the last course's name and path where start-up reads them.
    static void Store(const QString& name, const QString& path) {
        platform::sys::WriteCourseSetting("CourseFileName", name);
        platform::sys::WriteCourseSetting("CourseFilePath", path);
    }
    static QString Setting(const char* name) { return platform::sys::ReadCourseSetting(QString::fromLatin1(name)); }

    int m_serial = 0;
};

}  // namespace

TEST_F(Startup, Situations) {
    struct Case {
        const char* what;
        std::function<void(Startup&)> prepare;
        std::vector<int> answers;
        bool started;
        QString caption;     // when started
        QStringList boxes;   // prefixes of the texts shown, in order
        bool courseOpen;
    };
    // The question begins with CR LF; only its start is compared.
    const QString question = "\r\n选择'是'打开已有的课程.";
    const std::vector<Case> cases = {
        {"nothing stored, No", [](Startup&) {}, {IDNO}, true, "Tolvari--", {question}, false},
        {"nothing stored, Yes and a course",
         [](Startup& t) { t.Choose(t.NewCourse("甲.db")); }, {IDYES}, true, "Tolvari--甲", {question}, true},
        {"nothing stored, Yes and cancel", [](Startup& t) { t.Choose(std::nullopt); }, {IDYES}, false, {}, {question}, false},
        {"nothing stored, Yes and a missing file",
         [](Startup& t) { t.Choose(t.Path("缺.db")); }, {IDYES}, false, {}, {question, "缺.db 不存在!"}, false},
        {"stored course present",
         [](Startup& t) { Store("乙", t.NewCourse("乙.db")); }, {}, true, "Tolvari--乙", {}, true},
        {"stored course deleted",
         [](Startup& t) { Store("丙", t.Path("丙.db")); }, {}, true, "Tolvari--", {"ADO访问出错:"}, false},
        {"stored file is not a course",
         [](Startup& t) {
             QFile f(t.Path("丁.db"));
             f.open(QIODevice::WriteOnly);
             // 2048 bytes of 'z' make a file that exists but is no course database.
             f.write(QByteArray(2048, 'z'));
             f.close();
             Store("丁", t.Path("丁.db"));
         },
         {}, true, "Tolvari--", {"丁.db”: 文件不是课程数据库(可能是别的文件,或已损坏)。请打开本程序的课程文件。"},
         false},
        {"no user database", [](Startup& t) { QFile::remove(t.m_appDir + "/Source/User.db"); }, {}, false, {},
         {"打开用户信息文件失败!"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp reset the globals and chooser between cases. SetUp's counter gives
        // each case a fresh settings folder.
        TearDown();
        SetUp();
        c.prepare(*this);
        test_support::MessageBoxRecorder boxes;
        for (int a : c.answers)
            boxes.Answer(a);
        auto app = MakeApp();
        EXPECT_EQ(app->InitInstance(), c.started);
        const auto texts = boxes.Texts();
        ASSERT_EQ(texts.size(), size_t(c.boxes.size()));
        for (size_t i = 0; i < texts.size(); ++i) {
            const QString expected = c.boxes[qsizetype(i)];
            // Texts starting with ADO, CR or 打开 are compared by prefix, and all others by suffix,
            // since those begin with a path.
            EXPECT_TRUE(expected.startsWith("ADO") || expected.startsWith("\r") || expected.startsWith("打开")
                            ? texts[i].startsWith(expected)
                            : texts[i].endsWith(expected))
                << texts[i].toStdString();
        }
        EXPECT_EQ(g_pConnection->IsOpen(), c.courseOpen);
        if (c.started) {
            ASSERT_NE(app->MainFrame(), nullptr);
            EXPECT_EQ(app->MainFrame()->windowTitle(), c.caption);
            EXPECT_EQ(g_nLoginUserType, 1);  // the empty user table
            // The course is written back, also when there is none.
            EXPECT_EQ(Setting("CourseFilePath"), g_strCoursePath);
            EXPECT_EQ(Setting("CourseFileName"), g_strCourseName);
            // Without a course both globals stay empty, and those empty values are what the
            // settings hold.
            if (!c.courseOpen) {
                EXPECT_TRUE(g_strCoursePath.isEmpty());
                EXPECT_TRUE(g_strCourseName.isEmpty());
            }
        } else {
            EXPECT_EQ(app->MainFrame(), nullptr);
        }
    }
}

TEST_F(Startup, TheMissingFileBoxAndTheQuestionLookAsTheyShould) {
    // Queues a path that does not exist as the dialog's answer; yes to the question leads to the
    // dialog.
    Choose(Path("缺.db"));
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    auto app = MakeApp();
    EXPECT_FALSE(app->InitInstance());
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, unsigned(MB_YESNO));
    EXPECT_EQ(shown[0].caption, "") << "the question has an empty caption";
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_EQ(shown[1].text, Path("缺.db") + " 不存在!");
    EXPECT_EQ(shown[1].caption, "错误");
    EXPECT_EQ(shown[1].type, unsigned(MB_OKCANCEL));
    // At start-up the dialog's caption is 打开, not the menu's 打开课程.
    EXPECT_EQ(m_fileDialogs, std::vector<QString>{"打开|打开|查找位置  "});
}

TEST_F(Startup, TheSchoolNameComesFromTheInstallationSettings) {
    g_strSchoolName.clear();
    // The stored school name fills the cleared global during InitInstance.
    platform::sys::WriteCourseSetting("SchoolName", "北山中学");
    Store("乙", NewCourse("乙.db"));
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(g_strSchoolName, "北山中学");
}

TEST_F(Startup, ASecondStartBringsTheFirstForwardAndEnds) {
    Store("乙", NewCourse("乙.db"));
    auto first = MakeApp();
    ASSERT_TRUE(first->InitInstance());
    // The first main window exists but is hidden, because MakeApp turned off showing it.
    EXPECT_FALSE(first->MainFrame()->isVisible());
    auto second = std::make_unique<CCourseApp>();
    // Made by hand, not by MakeApp, so it can share the first app's instance name.
    second->m_instanceName = first->m_instanceName;
    second->m_programFolder = m_appDir;
    test_support::MessageBoxRecorder boxes;
    EXPECT_FALSE(second->InitInstance());
    EXPECT_EQ(second->MainFrame(), nullptr);
    EXPECT_TRUE(boxes.Texts().empty()) << "the second start says nothing";
    // The second start asks the first instance to show its window; the wait bounds how long a lost
    // request can hang.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->MainFrame()->isVisible(); }, test_support::kHangBoundMs));
}

TEST_F(Startup, ASecondStartDuringTheLoginBringsTheLoginForward) {
    {
        platform::db::Connection users;
        users.Open(m_appDir + "/Source/User.db");
        // A user row makes start-up show the login dialog, which the script below takes over.
        users.Execute("INSERT INTO UserInfo (name, mima, type) VALUES (?, ?, ?)", {QString("甲"), QString(), 1});
    }
    auto first = MakeApp();
    bool cameForward = false;
    shell_test::ModalScript script([&](Dialog& login) {
        // The login waits for its user while another window has the focus.
        login.setWindowModality(Qt::ApplicationModal);
        login.show();
        QWidget other;
        other.show();
        other.activateWindow();
        QApplication::setActiveWindow(&other);
        auto second = std::make_unique<CCourseApp>();
        second->m_instanceName = first->m_instanceName;
        second->m_programFolder = m_appDir;
        test_support::MessageBoxRecorder boxes;
        EXPECT_FALSE(second->InitInstance());
        // Passes only if the login becomes the active window within the bound.
        cameForward = QTest::qWaitFor([&] { return QApplication::activeWindow() == &login; },
                                      test_support::kHangBoundMs);
        return int(IDCANCEL);
    });
    // Cancelling the login ends the first start.
    EXPECT_FALSE(first->InitInstance());
    EXPECT_TRUE(cameForward);
}

TEST(SingleInstance, AStaleNameIsTakenOver) {
    const QString name = QStringLiteral("tolvari-stale-%1").arg(QCoreApplication::applicationPid());
    {
        // Destroyed after listening, which leaves its name with no listener.
        platform::sys::SingleInstance first(name);
        ASSERT_TRUE(first.Listen());
    }
    platform::sys::SingleInstance again(name);
    // Nothing answers on the stale name, so notifying fails and Listen takes the name over.
    EXPECT_FALSE(again.NotifyRunningInstance());
    EXPECT_TRUE(again.Listen());
    platform::sys::SingleInstance later(name);
    QSignalSpy spy(&again, &platform::sys::SingleInstance::activationRequested);
    // A later instance reaches the one that took over, which emits activationRequested.
    EXPECT_TRUE(later.NotifyRunningInstance());
    EXPECT_TRUE(test_support::WaitForSignals(spy));
}

// The socket is made where only this user can reach: another user cannot take its name first.
TEST(SingleInstance, TheSocketLivesInTheUsersPrivateRuntimeFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString runtime = root.filePath("run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Owner-only permissions make the folder private; XDG_RUNTIME_DIR points PrivateRuntimeFolder
    // at it and is restored afterwards.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(platform::sys::SingleInstance::PrivateRuntimeFolder(), runtime);
    {
        platform::sys::SingleInstance instance(g_strInstanceProp);
        // The server name is the runtime folder plus a fixed socket name.
        EXPECT_EQ(instance.ServerName(), runtime + "/Tolvari-Brenmoor");
        ASSERT_TRUE(instance.Listen());
        EXPECT_TRUE(QFileInfo::exists(instance.ServerName()));
        // Listening must not open the folder to group or others.
        EXPECT_EQ(QFileInfo(runtime).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
    }
    if (previous.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", previous);

    // A folder others may enter is no place for it: the check is not made at all.
    const QString shared = root.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::Permissions(0x7777)));
    // For such a folder the instance gets no server name, neither notifies nor listens, and leaves
    // the folder empty.
    EXPECT_FALSE(platform::sys::SingleInstance::IsPrivateFolder(shared));
    platform::sys::SingleInstance exposed(g_strInstanceProp, shared);
    EXPECT_EQ(exposed.ServerName(), QString());
    EXPECT_FALSE(exposed.NotifyRunningInstance());
    EXPECT_FALSE(exposed.Listen());
    EXPECT_TRUE(QDir(shared).isEmpty());
}

TEST_F(Startup, WithoutAPrivateFolderForTheCheckTheProgramStartsAnyway) {
    const QString shared = Path("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::Permissions(0x7777)));
    Store("乙", NewCourse("乙.db"));
    auto app = MakeApp();
    // The instance check is skipped, yet start-up succeeds and builds the main frame.
    app->m_instanceFolder = shared;
    EXPECT_TRUE(app->InitInstance());
    EXPECT_NE(app->MainFrame(), nullptr);
}

TEST_F(Startup, AFreshInstallationAsksForTheSchoolNameOnceBeforeTheQuestion) {
    g_strSchoolName.clear();
    std::vector<QString> dialogs;
    {
        // Clicks OK with the field empty, which is refused with a box. Then it commits text the
        // way an input method does and clicks OK again.
        shell_test::ModalScript script([&](Dialog& dlg) {
            dialogs.push_back(dlg.windowTitle());
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            auto* ok = dlg.Item<QPushButton>(IDOK);
            QTest::mouseClick(ok, Qt::LeftButton);  // nothing typed yet: refused
            QWidget* edit = dlg.GetDlgItem(1000);
            edit->setFocus();
            QInputMethodEvent typed;  // what an input method delivers
            // Spaces around the name are typed; the stored name has them trimmed.
            typed.setCommitString(QStringLiteral("  北山中学 "));
            EXPECT_EQ(QApplication::focusWidget(), edit);
            QApplication::sendEvent(edit, &typed);
            QTest::mouseClick(ok, Qt::LeftButton);
            return dlg.Result();
        });
        test_support::MessageBoxRecorder boxes;
        // The first box answers the empty-name refusal; the second declines opening a course.
        boxes.Answer(IDOK);
        boxes.Answer(IDNO);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance());
        EXPECT_EQ(dialogs, std::vector<QString>{"学校名称"});
        EXPECT_EQ(boxes.Texts(), (std::vector<QString>{"学校全称不能为空!", "\r\n选择'是'打开已有的课程."}));
    }
    EXPECT_EQ(g_strSchoolName, "北山中学");
    EXPECT_EQ(Setting("SchoolName"), "北山中学");

    // The next start finds it and asks nothing.
    g_strSchoolName.clear();
    // ModalGuard notes any modal dialog, and none may appear once the setting holds a name.
    shell_test::ModalGuard guard;
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    auto again = MakeApp();
    ASSERT_TRUE(again->InitInstance());
    EXPECT_FALSE(guard.shown);
    EXPECT_EQ(g_strSchoolName, "北山中学");
}

// The school's name takes no more than a course may hold: a new course named after it opens.
TEST_F(Startup, TheSchoolNameTakesNoMoreThanACourseHolds) {
    g_strSchoolName.clear();
    {
        shell_test::ModalScript script([&](Dialog& dlg) {
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            // Types 50 characters past kMaxNameLength; the stored name is cut to exactly
            // kMaxNameLength.
            test_support::TypeInto(dlg.Item<QLineEdit>(1000), QString(kMaxNameLength + 50, u'校'));
            QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
            return dlg.Result();
        });
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance());
    }
    EXPECT_EQ(g_strSchoolName, QString(kMaxNameLength, u'校'));
    platform::db::Connection course;
    course.Open(NewCourse("新.db", g_strSchoolName));
    // A new course made with that name passes the course value check.
    EXPECT_NO_THROW(CheckCourseValues(course));
}

// A school name set by hand longer than a course holds is asked again at start-up, offered as
// far as a course holds it; cancelled, it is never written into a new course.
TEST_F(Startup, AnOverLongSchoolNameSettingIsAskedAgainAndNeverWrittenIntoANewCourse) {
    // One character over the limit, written straight into the settings.
    const QString tooLong(kMaxNameLength + 1, u'校');
    platform::sys::WriteCourseSetting("SchoolName", tooLong);
    g_strSchoolName.clear();
    // Starts the app and answers the school-name dialog: cancel when typed is empty, otherwise
    // type and confirm. In both cases the prompt must name the limit, and the field must offer the
    // setting cut to kMaxNameLength.
    const auto start = [&](const QString& typed) {
        QStringList prompts;
        QString offered;
        shell_test::ModalScript script([&](Dialog& dlg) {
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            for (const QLabel* label : dlg.findChildren<QLabel*>())
                prompts << label->text();
            offered = dlg.GetDlgItemText(1000);
            if (typed.isEmpty()) {
                QTest::mouseClick(dlg.Item<QPushButton>(IDCANCEL), Qt::LeftButton);
            } else {
                test_support::TypeInto(dlg.Item<QLineEdit>(1000), typed);
                QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
            }
            return dlg.Result();
        });
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        auto app = MakeApp();
        EXPECT_TRUE(app->InitInstance());
        EXPECT_EQ(prompts.filter("本机设置的学校名称超过 80 个字,课程存不下。请重新输入学校的全称:").size(), 1) << prompts.join("|").toStdString();
        EXPECT_EQ(offered, QString(kMaxNameLength, u'校'));
        return app;
    };
    {
        auto app = start({});
        // After cancel the global stays empty, and the over-long setting is kept as it was.
        EXPECT_TRUE(g_strSchoolName.isEmpty());
        EXPECT_EQ(Setting("SchoolName"), tooLong);
        Choose(Path("新.db"));
        test_support::MessageBoxRecorder boxes;
        ASSERT_NE(app->MainFrame(), nullptr);
        // A course made from the menu then gets an empty school name, not the over-long setting.
        app->MainFrame()->OnNewCourse();
        ASSERT_TRUE(QFileInfo::exists(Path("新.db")));
        platform::db::Connection own;
        // The new course may already be the program's open one, so it is read through that
        // connection when it is.
        platform::db::Connection& course = shell_test::ReadingConnection(Path("新.db"), own);
        EXPECT_NO_THROW(CheckCourseValues(course));
        platform::db::Recordset rs(course, "SELECT Quancheng FROM SchoolInfo");
        EXPECT_EQ(rs.GetCollect("Quancheng").text(), "");
    }
    g_strSchoolName.clear();
    auto app = start("南山中学");
    EXPECT_EQ(g_strSchoolName, "南山中学");
    EXPECT_EQ(Setting("SchoolName"), "南山中学");
}

TEST_F(Startup, CancellingTheSchoolNameStartsWithoutOneAndAsksAgainNextTime) {
    g_strSchoolName.clear();
    // Two starts in a row, each showing the dialog, because cancelling stores an empty name.
    for (int start = 0; start < 2; ++start) {
        shell_test::ModalGuard guard;  // cancels the dialog
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance());
        EXPECT_TRUE(guard.shown) << start;
        EXPECT_TRUE(g_strSchoolName.isEmpty());
        EXPECT_EQ(Setting("SchoolName"), "");
    }
}

TEST_F(Startup, TheLastCourseReadOnlyOrDamagedIsToldAtStartUp) {
    const QString readOnly = NewCourse("只读.db");
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write(QByteArray(1, '\x03'));  // a header only a newer writer may change
    }
    Store("只读", readOnly);
    {
        test_support::MessageBoxRecorder boxes;
        auto app = MakeApp();
        // The read-only course still opens, with one 警告 box that begins with its path.
        ASSERT_TRUE(app->InitInstance());
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_TRUE(boxes.Texts()[0].startsWith(readOnly + "\r\n\r\n这个课程文件是只读的"));
        EXPECT_TRUE(g_pConnection->IsOpen());
    }
    TearDown();
    SetUp();
    const QString damaged = NewCourse("坏.db");
    {
        platform::db::Connection db;
        db.Open(damaged);
        // This value makes the course fail its value check at start-up.
        db.Execute("UPDATE SchoolInfo SET Mornum = ?", {1000000000});
    }
    Store("坏", damaged);
    test_support::MessageBoxRecorder boxes;
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].contains("“学校信息”中 Mornum 的值是 1000000000")) << boxes.Texts()[0].toStdString();
    // The damaged course is not kept open, and the caption carries no course name.
    EXPECT_FALSE(g_pConnection->IsOpen());
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Tolvari--");
}

// The last course, saved by an earlier version with a combined class of a deleted teacher, is
// offered the removal at start-up as from the menu: 否 starts without a course and leaves the
// file as it was, 是 removes the group with its lessons and opens the course.
TEST_F(Startup, TheLastCourseWithLeftoversOfADeletedTeacherIsAskedAboutAtStartUp) {
    const QString path = NewCourse("旧.db");
    {
        platform::db::Connection db;
        db.Open(path);
        // Combined class 004 uses teacher 001, whom TeacherInfo lacks. Lessons 00001 and 00002
        // belong to it; 00003 does not.
        db.ExecuteScript("UPDATE SchoolInfo SET Mornum = 4; INSERT INTO SchoolXingqi (Xingqi) VALUES (1);"
                         "INSERT INTO GradeInfo (ID, Quancheng, Banjishu) VALUES ('001', '高一', 2);"
                         "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES ('00101', '高一(1)班', ''), "
                         "('00102', '高一(2)班', '');"
                         "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES ('001', '物理', '', 1);"
                         "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num) VALUES ('002', '王芳', '', 0);"
                         "INSERT INTO HebankeTS (ID, TeacherID, SubjectID, Jieshu) VALUES ('004', '001', '001', 1);"
                         "INSERT INTO HebankeB (ID, BanjiID) VALUES ('004', '00101'), ('004', '00102');"
                         "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, DanshuangID, Timeslice, "
                         "DS, Type) VALUES ('00001', '00101', '001', '001', '004', '', 111, 0, 2), "
                         "('00002', '00102', '001', '001', '004', '', 111, 0, 2), "
                         "('00003', '00102', '001', '002', '', '', 112, 0, 1);");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes before start-up, used to show that 否 leaves it untouched.
    const QByteArray before = file.readAll();
    file.close();
    Store("旧", path);
    {
        test_support::MessageBoxRecorder boxes;
        // With 否 no course opens, and the stored course path is cleared.
        boxes.Answer(IDNO);
        auto app = MakeApp();
        ASSERT_TRUE(app->InitInstance());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(boxes.Texts()[0].contains("合班课 004:高一(1)班、高一(2)班 物理(所用的教师已删除)"))
            << boxes.Texts()[0].toStdString();
        EXPECT_FALSE(g_pConnection->IsOpen());
        EXPECT_EQ(app->MainFrame()->windowTitle(), "Tolvari--");
        EXPECT_EQ(Setting("CourseFilePath"), "");
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    TearDown();
    SetUp();
    Store("旧", path);
    test_support::MessageBoxRecorder boxes;
    // With 是 the group and its lessons are removed and the course opens.
    boxes.Answer(IDYES);
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    ASSERT_TRUE(g_pConnection->IsOpen());
    EXPECT_EQ(app->MainFrame()->windowTitle(), "Tolvari--旧");
    platform::db::Recordset rest(*g_pConnection,
                                 "SELECT (SELECT count(*) FROM HebankeTS) || '/' || (SELECT count(*) FROM HebankeB) || "
                                 "'/' || (SELECT group_concat(ID) FROM CourseAll) AS rest");
    // Expects zero HebankeTS rows, zero HebankeB rows and only lesson 00003 left.
    EXPECT_EQ(rest.GetCollect("rest").text(), "0/0/00003");
}

// The last course opened at start-up is looked at like one opened from the menu: a pair that
// no scheduling phase places is named.
TEST_F(Startup, TheLastCourseWithAPairNeverPlacedIsToldAtStartUp) {
    const QString path = NewCourse("单双.db");
    {
        platform::db::Connection db;
        db.Open(path);
        // Pair 003 gives one class two teachers, one for each week parity.
        db.ExecuteScript("INSERT INTO GradeInfo (ID, Quancheng, Banjishu) VALUES ('001', '高一', 1);"
                         "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES ('00101', '高一(1)班', '1班');"
                         "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num) VALUES "
                         "('001', '高敏', '', 0), ('002', '王芳', '', 0);"
                         "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES "
                         "('005', '晚自习', '晚', 4), ('006', '自习', '自', 5);"
                         "INSERT INTO DanshuangkeB (ID, BanjiID, Jieshu) VALUES ('003', '00101', 2);"
                         "INSERT INTO DanshuangkeTS (ID, TeacherID, SubjectID, DS) VALUES "
                         "('003', '001', '005', 1), ('003', '002', '006', 2);");
    }
    Store("单双", path);
    test_support::MessageBoxRecorder boxes;
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_TRUE(boxes.Texts()[0].contains("高一(1)班 单双课003:单周 晚自习,双周 自习")) << boxes.Texts()[0].toStdString();
    // The pair is only warned about, so the course stays open.
    EXPECT_TRUE(g_pConnection->IsOpen());
}

TEST_F(Startup, TheMainWindowTakesThreeQuartersOfTheScreenCentred) {
    Store("乙", NewCourse("乙.db"));
    auto app = MakeApp();
    ASSERT_TRUE(app->InitInstance());
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = app->MainFrame()->geometry();
    // Three quarters of the available area, centred, with one pixel allowed for rounding.
    EXPECT_NEAR(placed.width(), free.width() * 3 / 4, 1);
    EXPECT_NEAR(placed.height(), free.height() * 3 / 4, 1);
    EXPECT_NEAR(placed.center().x(), free.center().x(), 1);
    EXPECT_NEAR(placed.center().y(), free.center().y(), 1);
}
