#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "platform/ui/ListCtrl.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "support/MessageBoxRecorder.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::ui::ListCtrl;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

// A course with no grades, subjects or teachers: every dialog opens empty and its buttons do
// nothing, without a message.
TEST(SelectionBadInput, AnEmptyCourseOpensEveryDialogAndEveryButtonDoesNothing) {
    CourseFixture course;
    {
        CGradeSubjectDlg dlg(&course.Db());
        dlg.Create();
        for (int id : {1009, 1036, 1051, 1052})
            dlg.SendCommand(id);
        EXPECT_FALSE(dlg.HasPending());
        EXPECT_EQ(dlg.Item<QComboBox>(1030)->count(), 0);
    }
    {
        CTeacherSubjectDlg dlg(&course.Db());
        dlg.Create();
        EXPECT_EQ(ComboTexts(dlg.Item<QComboBox>(1091)), QStringList({S("全校")}));
        Choose(dlg.Item<QComboBox>(1091), S("全校"));
        for (int id : {1009, 1037, 1039, 1164, 1038, 1048})
            dlg.SendCommand(id);
        EXPECT_FALSE(dlg.HasPending());
    }
    {
        CHebankeDlg dlg(&course.Db());
        dlg.Create();
        for (int id : {1009, 1037, 1038, 1048})
            dlg.SendCommand(id);
        EXPECT_FALSE(dlg.HasPending());
    }
    {
        CDanshuangkeDlg dlg(&course.Db());
        dlg.Create();
        for (int id : {1015, 1063, 1064, 1009, 1037, 1038, 1048})
            dlg.SendCommand(id);
        EXPECT_FALSE(dlg.HasPending());
    }
}

// Rows that name grades, subjects, teachers or classes the course does not have show empty
// names and count as they are; nothing breaks.
TEST(SelectionBadInput, RowsNamingMissingRecordsShowEmptyNames) {
    CourseFixture course;
    SmallSchool(course);
    course.GradeSubject(S("001"), S("099"), 3).Assign(S("099"), S("001"), S("00101"), 2)
        .Heban(S("000"), S("099"), S("098"), 1, {S("00101"), S("09901")})
        .Danshuang(S("000"), S("09901"), 1, S("099"), S("098"), S("001"), S("001"));
    {
        CGradeSubjectDlg dlg(&course.Db());
        dlg.Create();
        Choose(dlg.Item<QComboBox>(1030), S("高一"));
        auto* list = dlg.Item<ListCtrl>(1028);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), QString());
        EXPECT_EQ(list->GetItemText(0, 1), QString());
        EXPECT_EQ(dlg.GetDlgItemText(1093), S("高一已选课总节数:3 节"));
    }
    {
        CTeacherSubjectDlg dlg(&course.Db());
        dlg.Create();
        Choose(dlg.Item<QComboBox>(1045), S("高一(1)班"));
        EXPECT_EQ(dlg.Item<ListCtrl>(1046)->GetItemCount(), 1);
        EXPECT_EQ(dlg.Item<ListCtrl>(1046)->GetItemText(0, 1), QString());
    }
    {
        CHebankeDlg dlg(&course.Db());
        dlg.Create();
        EXPECT_EQ(dlg.Item<ListCtrl>(1047)->GetItemText(0, 3), S(" 1班 "));  // descending class ID
    }
    {
        CDanshuangkeDlg dlg(&course.Db());
        dlg.Create();
        EXPECT_EQ(dlg.Item<ListCtrl>(1065)->GetItemText(0, 1), QString());
        EXPECT_EQ(dlg.Item<ListCtrl>(1065)->GetItemText(0, 2), S("  "));
    }
}

// A course file whose table cannot be read: the common error box, and the dialog stays usable
// with what it read before.
TEST(SelectionBadInput, ATableThatCannotBeReadShowsTheErrorBox) {
    CourseFixture course;
    SmallSchool(course);
    course.Db().ExecuteScript(S("DROP TABLE TeacherSubject;"));
    MessageBoxRecorder boxes;
    CTeacherSubjectDlg dlg(&course.Db());
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("ADO访问出错:")));
    EXPECT_EQ(dlg.m_bLoaded, 0);
    EXPECT_EQ(dlg.Item<QListWidget>(1057)->count(), 3);
    // The periods edit is no longer kept in range while the load is incomplete.
    dlg.Item<QLineEdit>(1027)->setText(S("77"));
    EXPECT_EQ(dlg.GetDlgItemText(1027), S("77"));
}
