/*
 * Tests for the weekly course grid. A five-day week is built at 580 by 600 and checked for its
 * cell count, header and label texts, the ID each child carries and the order of its cells.
 * Further tests check slot lookups and how lessons and texts are stored in cells, and that a
 * cell's mouse notifications pass through the grid unchanged. The rest cover relayout on resize,
 * rebuilding without leftover children, empty or tiny grids, and sample pixels of the drawn grid.
 */
#include "ControlsTestSupport.h"
#include "controls/CCourseCtrl.h"
#include "controls/ControlCodes.h"
#include "controls/WindowClasses.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// Counts the direct children that would be visible if the widget were shown; isVisibleTo looks
// only at the chain up to w, so the parent's own state does not matter.
int VisibleChildren(const QWidget& w) {
    int n = 0;
    for (const QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        n += c->isVisibleTo(&w) ? 1 : 0;
    return n;
}

}  // namespace

TEST(CourseCtrl, BuildsTheExampleWeek) {
    CCourseCtrl grid;
    EXPECT_TRUE(controls::IsWindowClassRegistered(QStringLiteral("CourseCtrl")));
    grid.resize(580, 600);
    // Each day gets 1 + 4 + 4 + 2 = 11 slots, so five days give the 55 cells checked next.
    grid.BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    ASSERT_EQ(grid.m_Cells.size(), 55u);
    ASSERT_EQ(grid.m_DayHeaders.size(), 5u);
    EXPECT_EQ(grid.m_DayHeaders[4]->GetWindowText(), "星期五");
    EXPECT_EQ(grid.m_MorningLabels[0]->GetWindowText(), "早  读");
    EXPECT_EQ(grid.m_EveningLabels[1]->GetWindowText(), "第2节");
    EXPECT_EQ(grid.m_pMorningBlock->GetWindowText(), "上午");
    EXPECT_EQ(grid.m_pMorningBlock->m_bHorizontal, 0);
    EXPECT_EQ(grid.m_pEveningBlock->GetWindowText(), "晚自习");
    EXPECT_EQ(grid.m_MorningLabels[0]->m_bHorizontal, 1);
    EXPECT_NE(grid.m_pMorningSeparator, nullptr);
    EXPECT_NE(grid.m_pAfternoonSeparator, nullptr);
    EXPECT_EQ(grid.GetGridHeight(), 600);
    EXPECT_EQ(grid.GetGridWidth(100), 580);
    // A child's object name holds its control ID as decimal text. The cells below carry 100.
    EXPECT_EQ(grid.m_pCorner->objectName(), "65535");
    // Cells in slot order, empty, ID 100, under their header.
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    for (size_t i = 0; i < grid.m_Cells.size(); ++i) {
        const CCourseButton* cell = grid.m_Cells[i];
        // Cells are stored in the order of the week's TimesliceList, so index i in both refers to
        // the same slot.
        EXPECT_EQ(cell->m_Timeslice.Code(), week.TimesliceList[i].Code());
        EXPECT_EQ(cell->objectName(), "100");
        EXPECT_EQ(cell->m_nKind, 2);
        EXPECT_EQ(cell->GetCourse().Timeslice.Code(), cell->m_Timeslice.Code());
        EXPECT_TRUE(cell->GetCourse().ID.isEmpty());
        // With 11 slots per day, cell i sits in the column of day header i / 11, for example cell
        // 23 under the third header.
        EXPECT_EQ(cell->geometry().left(), grid.m_DayHeaders[i / 11]->geometry().left());
    }
}

TEST(CourseCtrl, FindsCellsBySlotAndStoresLessonsWithTheCellsSlot) {
    CCourseCtrl grid;
    grid.resize(580, 600);
    grid.BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    CCourseButton* cell = grid.GetCellButton(3, 4, 2);
    ASSERT_NE(cell, nullptr);
    // Code puts the first field in the hundreds, the third in the tens and the second in the
    // units, so {3, 4, 2} gives 324.
    EXPECT_EQ(cell->m_Timeslice.Code(), 324);
    EXPECT_EQ(grid.GetCellButton(tagTIMESLICE{3, 4, 2}), cell);
    // The first slot of the week is index 0. Day 6 is not in the week, so the lookup gives -1. The
    // week builds no slot {1, 5, 1}, so that button lookup gives null.
    EXPECT_EQ(grid.FindCell(tagTIMESLICE{1, 1, 0}), 0);
    EXPECT_EQ(grid.FindCell(tagTIMESLICE{6, 1, 1}), -1);
    EXPECT_EQ(grid.GetCellButton(1, 5, 1), nullptr);

    tagCOURSEALL lesson;
    lesson.ID = QStringLiteral("1234");
    lesson.Timeslice = tagTIMESLICE{5, 1, 1};
    lesson.Type = 1;
    // The lesson's own slot {5, 1, 1} is ignored; the stored copy takes the cell's slot, 324.
    grid.SetCellCourse(tagTIMESLICE{3, 4, 2}, lesson);
    const tagCOURSEALL stored = grid.GetCellCourse(tagTIMESLICE{3, 4, 2});
    EXPECT_EQ(stored.ID, "1234");
    EXPECT_EQ(stored.Timeslice.Code(), 324);

    COURSECELLTEXT text;
    text.half1.line1 = QStringLiteral("语文");
    // The third argument ends up in m_nFlag and the fourth in m_nKind, replacing the kind 2 that
    // BuildGrid gave the empty cell.
    grid.SetCellText(tagTIMESLICE{3, 4, 2}, text, 7, 1);
    EXPECT_EQ(cell->m_CellText.half1.line1, "语文");
    EXPECT_EQ(cell->m_nKind, 1);
    EXPECT_EQ(cell->m_nFlag, 7);

    // Unknown slots change nothing and give the "not found" answers.
    grid.SetCellText(tagTIMESLICE{9, 9, 9}, text, 3);
    grid.SetCellCourse(tagTIMESLICE{9, 9, 9}, lesson);
    EXPECT_EQ(grid.GetCellCourse(tagTIMESLICE{9, 9, 9}), tagCOURSEALL{});
}

TEST(CourseCtrl, PassesTheCellsNotificationsOnUnchanged) {
    QWidget owner;
    auto* grid = new CCourseCtrl(&owner);
    grid->resize(580, 600);
    grid->BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    owner.show();
    QSignalSpy spy(grid, &CCourseCtrl::Notify);
    // Records where each emitted block lives, to show that the grid passes on the cell's own block
    // rather than a copy.
    std::vector<const NMCOURSEBUTTON*> addresses;
    QObject::connect(grid, &CCourseCtrl::Notify, grid,
                     [&](int, const NMCOURSEBUTTON& b) { addresses.push_back(&b); });
    CCourseButton* cell = grid->GetCellButton(2, 1, 2);
    cell->m_Course.ID = QStringLiteral("0815");
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(4, 6));
    QTest::mouseClick(cell, Qt::RightButton, {}, QPoint(8, 9));
    ASSERT_EQ(spy.count(), 4);
    const unsigned expected[] = {NM_COURSE_LBUTTONDOWN, NM_COURSE_LBUTTONUP, NM_COURSE_RBUTTONDOWN,
                                 NM_COURSE_RBUTTONUP};
    // Only the right-button press carries 100, the cell's ID, as wParam; the other three codes
    // carry 0.
    const int wParams[] = {0, 0, 100, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto block = spy.at(i).at(1).value<NMCOURSEBUTTON>();
        EXPECT_EQ(spy.at(i).at(0).toInt(), wParams[i]);
        EXPECT_EQ(block.hdr.code, expected[i]);
        EXPECT_EQ(block.hdr.idFrom, 100u);
        EXPECT_EQ(block.hdr.hwndFrom, cell);
        EXPECT_EQ(block.course.ID, "0815");
        EXPECT_EQ(block.course.Timeslice.Code(), 221);  // the empty record carries the cell's slot
        // Every one of the four signals refers to the same block, the one the cell keeps in
        // m_pNotify.
        EXPECT_EQ(addresses[size_t(i)], cell->m_pNotify);
    }
    EXPECT_EQ(spy.at(2).at(1).value<NMCOURSEBUTTON>().x, 8);
}

TEST(CourseCtrl, ResizingRelaysOutAndRebuildingLeavesOneSetOfChildren) {
    CCourseCtrl grid;
    grid.resize(580, 600);
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    grid.BuildGrid(week);
    grid.show();
    const int children = VisibleChildren(grid);
    // Corner, five day headers, 11 row labels, three section blocks, two separators and 55 cells.
    EXPECT_EQ(children, 1 + 5 + 11 + 3 + 2 + 55);
    grid.resize(1160, 1200);
    // Doubling both sides doubles cell 0's geometry, from (80, 30, 100, 50) to (160, 60, 200,
    // 100).
    EXPECT_EQ(grid.m_Cells[0]->geometry(), QRect(160, 60, 200, 100));

    grid.BuildGrid(week);
    // The old children of the first build are removed only once the pending deferred deletions
    // have been processed, so the count is taken after the flush.
    FlushDeletions();
    EXPECT_EQ(grid.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(children));
    grid.BuildGrid(Week({1, 2}, 0, 2, 0, 0));
    FlushDeletions();
    // Corner, two headers, two row labels, one block and 2 × 2 cells; a week without a second
    // section builds no afternoon separator.
    EXPECT_EQ(grid.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(1 + 2 + 2 + 1 + 4));
    EXPECT_EQ(grid.m_pAfternoonSeparator, nullptr);
    // Two rows of 50 under a 30-pixel header row give 130.
    EXPECT_EQ(grid.GetGridHeight(), 2 * 50 + 30);
}

TEST(CourseCtrl, EmptyWeeksAndTinySizesDrawWithoutCells) {
    CCourseCtrl grid;
    // OnSize runs before any build, so the grid has no cells to place and the call must do
    // nothing.
    grid.OnSize(0, 10, 10);  // before the build: nothing to lay out
    grid.resize(3, 2);
    grid.BuildGrid(Week({}, 0, 0, 0, 0));
    EXPECT_TRUE(grid.m_Cells.empty());
    // A week without days or slots still keeps the 30-pixel header row.
    EXPECT_EQ(grid.GetGridHeight(), 30);
    EXPECT_NO_FATAL_FAILURE(Render(&grid));
    grid.BuildGrid(Week({1, 2, 3}, 1, 4, 4, 2));
    EXPECT_EQ(grid.m_Cells.size(), 33u);
    EXPECT_NO_FATAL_FAILURE(Render(&grid));
}

TEST(CourseCtrl, RendersLabelsCornerAndCells) {
    CCourseCtrl grid;
    grid.resize(580, 600);
    grid.BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    const QImage image = Render(&grid);
    // The corner's teal edge, a cell's centre colour, and a separator strip.
    EXPECT_TRUE(Near(image.pixelColor(0, 0), QColor(0, 112, 112)));
    // (131, 56) lies near the centre of cell 0 at (80, 30, 100, 50), where the cell's gradient
    // reaches its brightest colour.
    EXPECT_TRUE(Near(image.pixelColor(80 + 51, 30 + 26), QColor(0, 187, 204), 8));
    EXPECT_TRUE(Near(image.pixelColor(290, 285), QColor(0, 144, 144), 12));
}
