/*
 * Builds a course fixture, creates the four selection dialogs over its database, and looks up
 * eight list controls by item ID. For each list it checks whether the list carries a colour
 * provider. Where it does, it also checks the pair the provider returns for a selected row, that
 * an unselected row gets an invalid text colour, and that the list draws grid lines.
 */
#include "SelectionFixture.h"

#include "platform/ui/ListCtrl.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"

#include <gtest/gtest.h>

using namespace selection_test;
using platform::ui::ListCtrl;
using test_support::CourseFixture;

// Selected rows keep a strong colour with or without the focus: white on blue in most lists,
// light grey on dark blue in the teacher's assignments; the other lists draw the standard way.
TEST(SelectionColours, SelectedRowsOfEachList) {
    CourseFixture course;
    CGradeSubjectDlg grade(&course.Db());
    CTeacherSubjectDlg teacher(&course.Db());
    CHebankeDlg heban(&course.Db());
    CDanshuangkeDlg danshuang(&course.Db());
    for (platform::ui::Dialog* dlg : std::initializer_list<platform::ui::Dialog*>{&grade, &teacher, &heban, &danshuang})
        dlg->Create();
    // The blue has 225, not 255, in its last channel, and four of the eight cases expect exactly
    // this white-on-blue pair.
    const QColor white(255, 255, 255), blue(0, 0, 225);
    struct Case {
        const char* name;
        ListCtrl* list;
        bool custom;
        QColor text, back;
    };
    // Each case names a list by its dialog and item ID. When custom is false, the list must have
    // no colour provider, and its two colours are left empty and never compared.
    const std::vector<Case> cases = {
        {"grade 1028", grade.Item<ListCtrl>(1028), true, white, blue},
        {"teacher 1044", teacher.Item<ListCtrl>(1044), true, QColor(200, 200, 200), QColor(0, 50, 150)},
        {"teacher 1046", teacher.Item<ListCtrl>(1046), false, {}, {}},
        {"heban 1046", heban.Item<ListCtrl>(1046), true, white, blue},
        {"heban 1047", heban.Item<ListCtrl>(1047), false, {}, {}},
        {"danshuang 1028", danshuang.Item<ListCtrl>(1028), true, white, blue},
        {"danshuang 1062", danshuang.Item<ListCtrl>(1062), true, white, blue},
        {"danshuang 1065", danshuang.Item<ListCtrl>(1065), false, {}, {}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.list, nullptr) << c.name;
        const auto& provider = c.list->GetColorProvider();
        EXPECT_EQ(bool(provider), c.custom) << c.name;
        // Lists without a provider leave the loop here, so the colour and grid-line checks below
        // apply only to lists that colour their selection.
        if (!provider)
            continue;
        // Only the third argument changes between these two calls. With true, the provider must
        // return exactly the expected text and background pair; with false, its text colour must
        // be invalid.
        EXPECT_EQ(provider(0, 1, true), std::make_pair(c.text, c.back)) << c.name;
        EXPECT_FALSE(provider(0, 1, false).first.isValid()) << c.name;
        EXPECT_TRUE(c.list->GetExtendedStyle() & platform::ui::LVS_EX_GRIDLINES) << c.name;
    }
}
