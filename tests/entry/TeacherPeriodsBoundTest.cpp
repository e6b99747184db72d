// A teacher's weekly periods typed into 教师基本信息录入 take no more than a week holds: a
// number beyond is refused with a message on adding and modifying, nothing changes, and the
// saved course opens again. Numbers above the arrows' range up to that are taken as typed.
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using test_support::MessageBoxRecorder;

// Each case gets its own course holding 张三 with 12 periods and its own connection, types 李四 and a
// periods count by real key clicks, then presses 增加 (1009), or 修改 (1010) after clicking 张三's row
// so that 李四 replaces him. 252 is the largest count taken; 253 and 9999 bring one 提示 box and leave
// nothing pending.
TEST(TeacherPeriodsBound, PeriodsBeyondAWeekAreRefusedOnAddingAndModifying) {
    struct Case {
        int button;  // 增加 or 修改
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {1009, "9999", false}, {1009, "253", false}, {1009, "252", true}, {1009, "120", true},
        {1010, "9999", false}, {1010, "253", false}, {1010, "252", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button == 1009 ? "增加 " : "修改 ") + c.typed);
        test_support::CourseFixture course;
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0).Teacher("001", "张三", "", "", 12);
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        {
            CTeacherInfoDlg dlg;
            dlg.Create();
            dlg.show();
            if (c.button == 1010)
                test_support::ClickRow(dlg.m_List, 0);
            test_support::TypeInto(dlg.Item<QLineEdit>(1001), "李四");
            auto* periods = dlg.Item<QLineEdit>(1007);
            // Focus and select-all make the typed keys replace what the edit already shows (0, or
            // 12 after clicking 张三) instead of adding to it.
            periods->setFocus();
            periods->selectAll();
            QTest::keyClicks(periods, c.typed);
            MessageBoxRecorder boxes;
            QTest::mouseClick(dlg.Item<QPushButton>(c.button), Qt::LeftButton);
            if (c.taken) {
                EXPECT_TRUE(boxes.Texts().empty());
            } else {
                ASSERT_EQ(boxes.Texts(), std::vector<QString>{"任课节数应在0到252之间。"});
                EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
            }
            EXPECT_EQ(dlg.HasPendingChanges(), c.taken);
            // Only a taken count is saved; the dialog is destroyed at the end of the block, before
            // the shared connection is replaced.
            if (dlg.HasPendingChanges())
                QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
        }
        // The stored rows are read from the course through its own handle once the shared
        // connection has let go of it.
        g_pConnection = std::make_unique<platform::db::Connection>();
        QStringList stored;
        for (platform::db::Recordset rs(course.Db(), "SELECT Quancheng, Num FROM TeacherInfo"); !rs.IsEOF();
             rs.MoveNext())
            stored << VariantToString(rs.GetCollect("Quancheng")) + "=" + VariantToString(rs.GetCollect("Num"));
        stored.sort();  // by name: 张 before 李
        const QString typed = QString::fromLatin1(c.typed);
        // Refused: 张三 alone, unchanged. Added: both teachers. Modified: 李四 alone, because 修改
        // renamed 张三's row.
        const QStringList expected = !c.taken         ? QStringList{"张三=12"}
                                     : c.button == 1009 ? QStringList{"张三=12", "李四=" + typed}
                                                        : QStringList{"李四=" + typed};
        EXPECT_EQ(stored, expected);
        // The saved course must open again, whatever count was taken.
        EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
    }
}
