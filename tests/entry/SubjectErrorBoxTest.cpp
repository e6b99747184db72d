// The subject dialog's save error box: the save box of every entry dialog ("ADO访问出错:",
// exclamation icon), the description and the system's text on two lines joined by a line feed
// alone; and a save into a course another program holds.
#include "CascadeCourse.h"

#include "entry/CSubjectInfoDlg.h"

#include "platform/ui/LockWaitCursor.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(SubjectErrorBox, ASaveErrorJoinsTheDescriptionAndTheSystemTextWithALineFeed) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    entry_test::CascadeCourse course;
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    course.Db().Execute("CREATE TRIGGER f BEFORE DELETE ON SubjectInfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        CSubjectInfoDlg dlg;
        dlg.Create();
        dlg.show();
        test_support::ClickRow(dlg.m_List, 0);
        QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);  // 删除
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);  // the warning before deletions
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        const QString text = boxes.Boxes()[1].text;
        EXPECT_EQ(boxes.Boxes()[1].caption, "错误提示");
        EXPECT_EQ(boxes.Boxes()[1].type & 0xF0, unsigned(MB_ICONEXCLAMATION));
        EXPECT_TRUE(QRegularExpression("^ADO访问出错:SQLite [^\r\n]+\n[^\r\n]+$").match(text).hasMatch())
            << text.toStdString();
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

TEST(SubjectErrorBox, ASaveIntoACourseAnotherProgramHoldsWaitsUnderTheBusyCursorAndShowsTheSaveBox) {
    using platform::db::Connection;
    struct Case {
        const char* lock;
        // Held for writing only, the course can still be read: the warning comes first.
        std::vector<QString> captions;
    };
    const Case cases[] = {
        {"BEGIN EXCLUSIVE", {"错误提示"}},
        {"BEGIN IMMEDIATE", {"警告", "错误提示"}},
    };
    Connection::SetBusyTimeoutForTesting(40);
    platform::ui::ShowBusyCursorWhileWaitingForLocks();
    for (const Case& c : cases) {
        entry_test::CascadeCourse course;
        g_pConnection = std::make_unique<Connection>();
        g_pConnection->Open(course.Path());
        const auto before = course.Rows();
        CSubjectInfoDlg dlg;
        dlg.Create();
        dlg.show();
        test_support::ClickRow(dlg.m_List, 0);
        QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);  // 删除

        Connection other;  // another program
        other.Open(course.Path());
        other.ExecuteScript(QString::fromUtf8(c.lock));
        struct Shown {
            MessageBoxRequest box;
            Qt::CursorShape cursor;
        };
        std::vector<Shown> shown;
        const auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& box) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            shown.push_back({box, cursor ? cursor->shape() : Qt::ArrowCursor});
            return DefaultAnswer(box.type);
        });
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
        SetMessageBoxHandler(previous);
        std::vector<QString> captions;
        for (const Shown& s : shown)
            captions.push_back(s.box.caption);
        EXPECT_EQ(captions, c.captions) << c.lock;
        if (!shown.empty()) {
            const Shown& error = shown.back();
            // A lock is told in Chinese throughout, the library's report included.
            EXPECT_TRUE(error.box.text.startsWith("ADO访问出错:数据库 ")) << error.box.text.toStdString();
            EXPECT_FALSE(error.box.text.mid(QString("ADO访问出错:").size()).contains(QRegularExpression("[A-Za-z]")))
                << error.box.text.toStdString();
            EXPECT_EQ(error.box.type & 0xF0, unsigned(MB_ICONEXCLAMATION));
            EXPECT_EQ(error.box.owner, nullptr);
            // The wait ran under the busy cursor; it goes once the window handles its events.
            EXPECT_EQ(error.cursor, Qt::WaitCursor) << c.lock;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(dlg.Item<QPushButton>(1012)->isEnabled());  // the deletion is still pending
        other.ExecuteScript("ROLLBACK");
        EXPECT_EQ(course.Rows(), before);

        // Once the other program lets go, the same save goes through.
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_NE(course.Rows(), before);
        EXPECT_FALSE(dlg.Item<QPushButton>(1012)->isEnabled());
    }
    Connection::SetLockWaitObserver(nullptr);
    Connection::SetBusyTimeoutForTesting(5000);
    g_pConnection = std::make_unique<Connection>();
}
