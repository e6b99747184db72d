/*
 * Checks when ListBox emits selChange: once for each user click or key move that leaves an entry
 * selected, including a click on the entry already selected, and not for changes made in code or
 * by focus alone. Box stores the selection seen at each notice, so the tests compare both how many
 * notices came and what they held.
 */
#include "platform/ui/ListBox.h"
#include "support/UserInput.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::ui::ListBox;

namespace {

struct Box {
    ListBox list;
    std::vector<std::vector<int>> seen;  // the selection each notice found

    explicit Box(QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection) {
        list.setSelectionMode(mode);
        for (const char* text : {"全校", "张三", "李四", "王五"})
            list.addItem(QString::fromUtf8(text));
        list.resize(200, 200);
        list.show();
        // The list is the context object, so the connection ends with it; each notice stores what
        // GetSelItems returns at that moment.
        QObject::connect(&list, &ListBox::selChange, &list, [this] { seen.push_back(list.GetSelItems()); });
    }
};

}  // namespace

TEST(ListBox, AClickIsReportedOnceTheSelectionHoldsTheEntryAlsoOnTheSelectedEntry) {
    Box b;
    test_support::ClickListRow(&b.list, 2);
    ASSERT_EQ(b.seen.size(), 1u);
    EXPECT_EQ(b.seen[0], std::vector<int>{2});
    EXPECT_EQ(b.list.GetCurSel(), 2);

    test_support::ClickListRow(&b.list, 2);
    ASSERT_EQ(b.seen.size(), 2u);
    EXPECT_EQ(b.seen[1], std::vector<int>{2});

    // A click below the last entry chooses nothing and says nothing.
    QTest::mouseClick(b.list.viewport(), Qt::LeftButton, {}, QPoint(5, 190));
    EXPECT_EQ(b.seen.size(), 2u);
}

TEST(ListBox, CodeIsSilentAndFocusChoosesNothing) {
    Box b;
    b.list.SetCurSel(1);
    // Qt's own setCurrentRow is expected to stay silent too.
    b.list.setCurrentRow(3);
    b.list.SetCurSel(-1);
    EXPECT_TRUE(b.seen.empty());
    EXPECT_EQ(b.list.GetCurSel(), -1);

    Box fresh;
    test_support::FocusWidget(&fresh.list);
    EXPECT_EQ(fresh.list.GetCurSel(), -1);  // the keyboard cursor may sit on an entry, unchosen
    EXPECT_TRUE(fresh.seen.empty());
    QTest::keyClick(&fresh.list, Qt::Key_Down);
    ASSERT_EQ(fresh.seen.size(), 1u);
    // Where Down lands depends on where focus left the cursor, so only the agreement between the
    // notice and GetCurSel is checked.
    EXPECT_EQ(fresh.seen[0], std::vector<int>{fresh.list.GetCurSel()});
    EXPECT_GE(fresh.list.GetCurSel(), 0);
    QTest::keyClick(&fresh.list, Qt::Key_End);
    ASSERT_EQ(fresh.seen.size(), 2u);
    EXPECT_EQ(fresh.seen[1], std::vector<int>{3});
    QTest::keyClick(&fresh.list, Qt::Key_End);  // nothing moves: no notice
    EXPECT_EQ(fresh.seen.size(), 2u);
}

TEST(ListBox, AnExtendedSelectionReportsEachClickOnce) {
    Box b(QAbstractItemView::ExtendedSelection);
    test_support::ClickListRow(&b.list, 1);
    test_support::ClickListRow(&b.list, 3, Qt::ControlModifier);
    ASSERT_EQ(b.seen.size(), 2u);
    // The Ctrl click adds row 3 to row 1, so the second notice holds both.
    EXPECT_EQ(b.seen[1], (std::vector<int>{1, 3}));
    test_support::ClickListRow(&b.list, 3);  // back to the one entry
    ASSERT_EQ(b.seen.size(), 3u);
    EXPECT_EQ(b.seen[2], std::vector<int>{3});
}
