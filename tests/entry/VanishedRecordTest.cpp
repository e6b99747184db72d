// A teacher changed or deleted in the dialog whose row another program (or another window) has
// deleted since the dialog read it: the save says so, writes nothing of the clerk's changes, and
// the dialog keeps them.
#include "CascadeCourse.h"

#include "entry/CTeacherInfoDlg.h"

#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class VanishedTeacher : public ::testing::Test {
protected:
    void SetUp() override { g_pConnection = std::make_unique<platform::db::Connection>(); }
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    static void Click(CTeacherInfoDlg& dlg, int id) { QTest::mouseClick(dlg.Item<QPushButton>(id), Qt::LeftButton); }
    static void ClickName(CTeacherInfoDlg& dlg, const QString& name) {
        for (int i = 0; i < dlg.m_List->GetItemCount(); ++i)
            if (dlg.m_List->GetItemText(i, 1) == name)
                return test_support::ClickRow(dlg.m_List, i);
        ADD_FAILURE() << "no row " << name.toStdString();
    }
};

}  // namespace

TEST_F(VanishedTeacher, ASaveThatFindsTheTeacherGoneSaysSoAndWritesNothing) {
    const struct {
        const char* what;
        QString teacher, id;
        bool deleted;  // deleted in the dialog, or renamed
        const char* said;
    } cases[] = {
        {"a renamed teacher", "李", "001", false, "无法修改记录"},
        {"a deleted teacher", "张", "000", true, "无法删除记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        entry_test::CascadeCourse fresh;
        g_pConnection->Open(fresh.Path());
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        // A new teacher besides, which must not be written either.
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), "孙");
        test_support::TypeInto(dlg.Item<QLineEdit>(1002), "孙");
        Click(dlg, 1009);
        ClickName(dlg, c.teacher);
        if (c.deleted) {
            Click(dlg, 1011);
        } else {
            test_support::TypeInto(dlg.Item<QLineEdit>(1001), c.teacher + "四");
            Click(dlg, 1010);
        }
        // Another program deletes the teacher's row, and nothing else, behind the dialog.
        fresh.Db().Execute("DELETE FROM TeacherInfo WHERE ID=?", {c.id});
        const auto before = entry_test::RowsOf(fresh);

        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);  // the warning before deletions
        Click(dlg, 1012);
        ASSERT_FALSE(boxes.Texts().empty());
        const QString shown = boxes.Texts().back();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.said))) << shown.toStdString();
        EXPECT_TRUE(shown.contains("表 TeacherInfo,ID=" + c.id)) << shown.toStdString();
        EXPECT_EQ(entry_test::RowsOf(fresh), before) << "neither the new teacher nor any cascade is written";
        EXPECT_TRUE(dlg.HasPendingChanges()) << "the clerk's changes stay in the dialog";
        EXPECT_TRUE(dlg.GetDlgItem(1012)->isEnabled());
    }
}
