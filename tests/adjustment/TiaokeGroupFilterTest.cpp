#include "TiaokeWindow.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

// The teacher-research group filter while a teacher's timetable is shown: the grid always shows
// the timetable as it stands, so that a move can never be made on a stale grid.

using namespace tiaoke_test;

namespace {

// Opens the drop-down with a click, walks to the group's entry with the arrow keys and takes it
// with Enter.
void chooseGroup(QComboBox* combo, const char* name) {
    const int row = combo->findText(S(name));
    ASSERT_GE(row, 0) << name;
    test_support::ChooseComboRow(combo, row);
}

int rowsWithId(const CCourseAllIndex& lessons, const QString& id) {
    int n = 0;
    for (int i = 0; i < lessons.GetCount(); ++i)
        n += lessons.GetAt(i).ID == id ? 1 : 0;
    return n;
}

}  // namespace

TEST(TiaokeGroupFilter, AGroupWithoutTheShownTeacherClearsTheGridAndEndsTheSelection) {
    Window w;
    w.ShowTeacher("张三");
    ASSERT_EQ(w.view->m_nAdjustMode, 2);
    w.Click(w.Cell(111));
    ASSERT_EQ(w.view->m_nSelState, 1);
    ASSERT_EQ(w.Cell(113)->m_nMark, 1);

    chooseGroup(w.view->m_GroupCombo, "数学组");
    EXPECT_EQ(texts(w.view->m_TeacherList), QStringList({S("李四")}));
    EXPECT_EQ(w.view->m_nAdjustMode, 0);
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.view->m_pSelButton, nullptr);
    for (CCourseButton* cell : w.view->m_Grid->m_Cells) {
        EXPECT_EQ(cell->m_nKind, 0);
        EXPECT_EQ(cell->m_nMark, 0);
        EXPECT_EQ(cell->m_bSelected, 0);
        EXPECT_TRUE(cell->GetCourse().ID.isEmpty());
    }
    EXPECT_EQ(w.view->m_Strip->GetCount(), 0);

    // The cell that was allowed before moves nothing now.
    w.Click(w.Cell(113));
    w.Click(w.Cell(111));
    EXPECT_FALSE(w.view->HasPendingChanges());
    EXPECT_EQ(w.view->m_CourseAll.GetAt(w.view->m_CourseAll.FindByID(S("10001"))).Timeslice.Code(), 111);
}

TEST(TiaokeGroupFilter, AGroupThatHoldsTheShownTeacherShowsThemAfreshAndMovesStayTrue) {
    Window w;
    w.ShowTeacher("张三");
    w.Click(w.Cell(111));
    ASSERT_EQ(w.view->m_nSelState, 1);

    chooseGroup(w.view->m_GroupCombo, "语文组");
    EXPECT_EQ(texts(w.view->m_TeacherList), QStringList({S("张三"), S("王五")}));
    ASSERT_NE(w.view->m_TeacherList->currentItem(), nullptr);
    EXPECT_EQ(w.view->m_TeacherList->currentItem()->text(), S("张三"));
    EXPECT_TRUE(w.view->m_TeacherList->currentItem()->isSelected());
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.view->m_nSelState, 0);
    for (CCourseButton* cell : w.view->m_Grid->m_Cells)
        EXPECT_EQ(cell->m_nMark, 0);
    EXPECT_EQ(w.Cell(111)->GetCourse().ID, S("10001"));

    // Moving the lesson to 113 and back: the grid follows each move, the lesson stands once.
    w.Click(w.Cell(111));
    ASSERT_EQ(w.Cell(113)->m_nMark, 1);
    w.Click(w.Cell(113));
    EXPECT_EQ(w.Cell(113)->GetCourse().ID, S("10001"));
    EXPECT_EQ(w.Cell(111)->m_nKind, 0);
    w.Click(w.Cell(113));
    ASSERT_EQ(w.Cell(111)->m_nMark, 1);
    w.Click(w.Cell(111));
    EXPECT_EQ(w.Cell(111)->GetCourse().ID, S("10001"));
    EXPECT_EQ(w.Cell(113)->m_nKind, 0);
    EXPECT_EQ(rowsWithId(w.view->m_CourseAll, S("10001")), 1);
    EXPECT_EQ(w.view->m_CourseAll.GetCount(), 8);

    w.Click(w.view->m_SaveButton);
    const auto rows = w.Slots();
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows.at(S("10001")), 111);
}
