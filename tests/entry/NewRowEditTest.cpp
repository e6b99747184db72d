#include "CascadeCourse.h"

#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using test_support::MessageBoxRecorder;

namespace {

// The clerk types a record's names, clicks 增加, clicks the new row and finds its names in the
// edits; a changed full name and 修改 rename it with no refusal. `before` sets the fields a
// dialog needs besides the names.
template <class Dlg>
void ExpectNewRowEditable(const char* dialog, const std::function<void(Dlg&)>& before = {}) {
    SCOPED_TRACE(dialog);
    entry_test::CascadeCourse course;
    course.Jiaoyanzu("01", "语文组");
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    {
        MessageBoxRecorder boxes;
        Dlg dlg;
        dlg.Create();
        dlg.show();
        const auto edit = [&](int id) { return dlg.template Item<QLineEdit>(id); };
        const auto click = [&](int id) { QTest::mouseClick(dlg.template Item<QPushButton>(id), Qt::LeftButton); };
        if (before)
            before(dlg);
        test_support::TypeInto(edit(1001), QStringLiteral("新加一项"));
        test_support::TypeInto(edit(1002), QStringLiteral("新加"));
        click(1009);
        const int row = dlg.m_List->GetItemCount() - 1;
        ASSERT_EQ(dlg.m_List->GetItemText(row, 1), QStringLiteral("新加一项"));

        test_support::ClickRow(dlg.m_List, row);
        EXPECT_EQ(edit(1001)->text(), QStringLiteral("新加一项"));
        EXPECT_EQ(edit(1002)->text(), QStringLiteral("新加"));

        test_support::TypeInto(edit(1001), QStringLiteral("改过一项"));
        click(1010);
        const std::vector<QString> said = boxes.Texts();
        EXPECT_EQ(QStringList(said.begin(), said.end()), QStringList());
        EXPECT_EQ(dlg.m_List->GetItemText(row, 1), QStringLiteral("改过一项"));
        EXPECT_EQ(dlg.m_List->GetItemText(row, 2), QStringLiteral("新加"));
        EXPECT_EQ(dlg.m_All.GetByID(dlg.m_List->GetItemText(row, 0)).Quancheng, QStringLiteral("改过一项"));
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

}  // namespace

// A row that 增加 leaves selected (its edits emptied for the next record), or appended without a
// selection, can be edited at once: a click on it puts its names in the edits.
TEST(NewRow, AClickOnTheAddedRowFillsTheEditsSoModifyWorksAtOnce) {
    ExpectNewRowEditable<CJiaoyanzuDlg>("教研组");
    ExpectNewRowEditable<CQingjiaXingzhiDlg>("请假性质");
    ExpectNewRowEditable<CGradeInfoDlg>("年级信息");
    ExpectNewRowEditable<CTeacherInfoDlg>("教师信息");
    ExpectNewRowEditable<CSubjectInfoDlg>("科目信息", [](CSubjectInfoDlg& dlg) {
        test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(QStringLiteral("正课")));
    });
}

// A click on the current row puts back its names over what was typed, with its further fields.
TEST(NewRow, AClickOnTheCurrentRowShowsItsRecordAgain) {
    entry_test::CascadeCourse course;
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    {
        CSubjectInfoDlg dlg;
        dlg.Create();
        dlg.show();
        int row = 0;
        while (row < dlg.m_List->GetItemCount() && dlg.m_List->GetItemText(row, 1) != QStringLiteral("早读"))
            ++row;
        ASSERT_LT(row, dlg.m_List->GetItemCount());
        test_support::ClickRow(dlg.m_List, row);
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), QStringLiteral("别的"));
        test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(QStringLiteral("正课")));
        test_support::ClickRow(dlg.m_List, row);
        EXPECT_EQ(dlg.GetDlgItemText(1001), QStringLiteral("早读"));
        EXPECT_EQ(dlg.m_ComboType->currentText(), QStringLiteral("早读"));
        EXPECT_FALSE(dlg.HasPendingChanges());
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}
