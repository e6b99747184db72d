// The subject dialog's own error box: the description and the system's text on two lines,
// joined by a line feed alone.
#include "CascadeCourse.h"

#include "entry/CSubjectInfoDlg.h"

#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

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
        EXPECT_TRUE(QRegularExpression("^访问出错:SQLite [^\r\n]+\n[^\r\n]+$").match(text).hasMatch())
            << text.toStdString();
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}
