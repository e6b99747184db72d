#include "platform/ui/ListCtrl.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <vector>

// Deleting the selected row, at the top, in the middle or at the end: the row that takes its
// place is not selected, and a click on it selects it with a notice, as on any other row.
TEST(ListCtrl, ADeletedSelectedRowPassesItsSelectionToNoOtherRow) {
    using platform::ui::ListCtrl;
    for (const int deleted : {0, 1, 2}) {
        SCOPED_TRACE(deleted);
        ListCtrl list;
        list.SetSingleSelection(true);
        list.InsertColumn(0, QStringLiteral("名称"), platform::ui::LVCFMT_LEFT, 150);
        for (const char* name : {"丙", "乙", "甲"})
            list.InsertItem(0, QString::fromUtf8(name));
        list.resize(200, 150);
        list.show();
        test_support::ClickRow(&list, deleted);
        ASSERT_EQ(list.GetSelectedItems(), std::vector<int>{deleted});

        ASSERT_TRUE(list.DeleteItem(deleted));
        EXPECT_TRUE(list.GetSelectedItems().empty());

        std::vector<int> chosen;
        QObject::connect(&list, &ListCtrl::itemStateChanged, [&](int item, unsigned, unsigned newState) {
            if (newState != 0)
                chosen.push_back(item);
        });
        const int next = deleted < list.GetItemCount() ? deleted : deleted - 1;
        test_support::ClickRow(&list, next);
        EXPECT_EQ(chosen, std::vector<int>{next});
        EXPECT_EQ(list.GetSelectedItems(), std::vector<int>{next});
    }
}
