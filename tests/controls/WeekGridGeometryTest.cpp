/*
 * Tests ComputeWeekGrid, which lays out a week's day headers, period labels, block labels,
 * separators and one cell per day and row inside a client size. Each test builds a CSchoolRecord
 * with Week and passes its day list and per-part period counts through Grid. The tests then check
 * counts, label texts and rectangles. The LessonGrid and RestrictionGrid ratio sets differ in
 * label column, header and separator sizes. Expected units are the width and height divided by the
 * summed unit ratios, so every rectangle below can be traced from them.
 */
#include "ControlsTestSupport.h"
#include "controls/WeekGridGeometry.h"

#include <gtest/gtest.h>

using namespace controls;
using controls_test::Week;

namespace {

// Only the day list and the per-part period counts of the record reach ComputeWeekGrid; no other
// field takes part.
WeekGridGeometry Grid(const GridRatios& r, const CSchoolRecord& w, int width, int height) {
    return ComputeWeekGrid(r, w.XingqiList, w.WubieJieshu, width, height);
}

// Collects the label texts in order, so a whole label list compares in one check.
QStringList Texts(const std::vector<GridLabel>& labels) {
    QStringList out;
    for (const auto& l : labels)
        out << l.text;
    return out;
}

}  // namespace

TEST(WeekGridGeometry, LessonGridExampleWeek) {
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), week, 580, 600);
    // Five days times 11 rows give 55 cells: one reading row, 4 morning rows, 4 afternoon rows and
    // 2 evening rows.
    EXPECT_EQ(g.cells.size(), 55u);
    EXPECT_EQ(Texts(g.dayHeaders),
              (QStringList{"星期一", "星期二", "星期三", "星期四", "星期五"}));
    EXPECT_EQ(Texts(g.morningLabels), (QStringList{"早  读", "第1节", "第2节", "第3节", "第4节"}));
    EXPECT_EQ(Texts(g.afternoonLabels), (QStringList{"第1节", "第2节", "第3节", "第4节"}));
    EXPECT_EQ(Texts(g.eveningLabels), (QStringList{"第1节", "第2节"}));
    EXPECT_TRUE(g.morningBlock && g.afternoonBlock && g.eveningBlock);
    EXPECT_TRUE(g.morningSeparator && g.afternoonSeparator);
    // unitW = 580 / 5.8, unitH = 600 / (11 + 0.6 + 0.4).
    EXPECT_DOUBLE_EQ(g.unitW, 100.0);
    EXPECT_DOUBLE_EQ(g.unitH, 50.0);
    // The corner is 0.8 unitW by 0.6 unitH, 80 by 30, and each day header is one unitW wide beside
    // it.
    EXPECT_EQ(g.corner, (RECT{0, 0, 80, 30}));
    EXPECT_EQ(g.dayHeaders[0].rect, (RECT{80, 0, 180, 30}));
    // Period labels span 0.3 to 0.8 unitW with one unitH per row, and the block label takes the
    // first 0.3 unitW.
    EXPECT_EQ(g.morningLabels[0].rect, (RECT{30, 30, 80, 80}));
    EXPECT_EQ(*g.morningBlock, (RECT{0, 30, 30, 280}));
    // Each separator is 0.2 unitH tall. Five rows end at 30 + 250 = 280 and the separator runs to
    // 290. The afternoon's 4 rows end at 490, the next separator at 500, and the two evening rows
    // at 600.
    EXPECT_EQ(*g.morningSeparator, (RECT{0, 280, 580, 290}));
    EXPECT_EQ(g.afternoonLabels[0].rect.top, 290);
    EXPECT_EQ(g.afternoonSeparator->top, 490);
    EXPECT_EQ(g.eveningLabels[1].rect.bottom, 600);
}

TEST(WeekGridGeometry, CellsFollowTheSliceListAndSitUnderTheirHeaderBesideTheirLabel) {
    const CSchoolRecord week = Week({1, 3, 5}, 2, 3, 2, 1);
    // Eight rows a day (2 + 3 + 2 + 1) over three days should match the record's slice list one to
    // one.
    const WeekGridGeometry g = Grid(GridRatios::RestrictionGrid(), week, 700, 500);
    ASSERT_EQ(g.cells.size(), week.TimesliceList.size());
    for (size_t i = 0; i < g.cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.cells[i].slot.Code(), week.TimesliceList[i].Code());
        // Cells run day by day, rows cells to a day, so cell i belongs to day i / rows.
        const size_t d = i / size_t(g.rows);
        EXPECT_EQ(g.cells[i].rect.left, g.dayHeaders[d].rect.left);
        EXPECT_EQ(g.cells[i].rect.right, g.dayHeaders[d].rect.right);
    }
    // Row 4 of a day is morning period 2 (after two morning-reading rows): the fourth label.
    EXPECT_EQ(g.cells[3].slot.Code(), 112);
    EXPECT_EQ(g.cells[3].rect.top, g.morningLabels[3].rect.top);
    EXPECT_EQ(Texts(g.morningLabels).mid(0, 2), (QStringList{"早读 1", "早读 2"}));
}

TEST(WeekGridGeometry, RestrictionGridUnits) {
    struct Case {
        int eve;
        size_t cells;
        double rowUnits;
        int separators;
    };
    // Without an evening there are 9 rows, a 0.9 header and one 0.15 separator. With two evening
    // periods there are 11 rows and two separators. The cell count is 5 days times the row count.
    for (const Case& c : {Case{0, 45, 9 + 0.9 + 0.15, 1}, Case{2, 55, 11 + 0.9 + 0.3, 2}}) {
        SCOPED_TRACE(c.eve);
        const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, c.eve);
        const WeekGridGeometry g = Grid(GridRatios::RestrictionGrid(), week, 590, 1000);
        EXPECT_EQ(g.cells.size(), c.cells);
        EXPECT_DOUBLE_EQ(g.unitH, 1000 / c.rowUnits);
        EXPECT_DOUBLE_EQ(g.unitW, 590 / 5.9);
        EXPECT_EQ(SeparatorCount(week.WubieJieshu), c.separators);
        // The evening block and the afternoon separator exist only when evening periods do.
        EXPECT_EQ(bool(g.eveningBlock), c.eve > 0);
        EXPECT_EQ(bool(g.afternoonSeparator), c.eve > 0);
    }
}

TEST(WeekGridGeometry, LabelFormats) {
    EXPECT_EQ(DayHeaderText(7), "星期日");
    // Day numbers outside one to seven fall back to their digits after the prefix.
    EXPECT_EQ(DayHeaderText(8), "星期8");
    EXPECT_EQ(DayHeaderText(0), "星期0");
    EXPECT_EQ(PeriodLabel(10), "第10节");
    EXPECT_EQ(MorningReadingLabel(1, 1), "早  读");
    // A single reading period gets the spaced label; with more than one, each is numbered.
    EXPECT_EQ(MorningReadingLabel(2, 3), "早读 2");
}

TEST(WeekGridGeometry, MissingBlocksCloseUp) {
    // Without an afternoon the evening follows the morning separator.
    {
        const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), Week({1}, 0, 4, 0, 2), 300, 400);
        ASSERT_TRUE(g.morningSeparator);
        EXPECT_FALSE(g.afternoonSeparator);
        EXPECT_FALSE(g.afternoonBlock);
        EXPECT_EQ(g.eveningLabels.front().rect.top, g.morningSeparator->bottom);
        // The evening block label also starts right below the morning separator, with no gap left
        // for the absent afternoon.
        EXPECT_EQ(g.eveningBlock->top, g.morningSeparator->bottom);
    }
    // Without an evening there is no afternoon separator and no evening block.
    {
        const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), Week({1}, 0, 4, 4, 0), 300, 400);
        EXPECT_TRUE(g.morningSeparator);
        EXPECT_FALSE(g.afternoonSeparator);
        EXPECT_FALSE(g.eveningBlock);
    }
    // Morning reading without a morning: the afternoon goes below the morning-reading rows
    // rather than over them, and no "上午" label is made.
    {
        const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), Week({1, 2}, 2, 0, 3, 0), 300, 400);
        EXPECT_FALSE(g.morningBlock);
        EXPECT_FALSE(g.morningSeparator);
        // The afternoon starts where the last reading label ends, so no cell of the day overlaps
        // the one above it.
        EXPECT_EQ(g.afternoonLabels.front().rect.top, g.morningLabels.back().rect.bottom);
        for (size_t i = 1; i < 5; ++i)
            EXPECT_GE(g.cells[i].rect.top, g.cells[i - 1].rect.bottom);
    }
}

TEST(WeekGridGeometry, BadWeeksGiveNoCellsAndNeverDivideByZero) {
    {
        // No school days: the corner and the labels, no headers, no cells.
        const WeekGridGeometry g = Grid(GridRatios::RestrictionGrid(), Week({}, 1, 4, 4, 0), 300, 400);
        EXPECT_TRUE(g.dayHeaders.empty());
        EXPECT_TRUE(g.cells.empty());
        EXPECT_EQ(g.morningLabels.size(), 5u);
        // With no days the separator stops at the corner's right edge, because no header columns
        // follow.
        EXPECT_EQ(g.morningSeparator->right, g.corner.right);
    }
    {
        // No periods at all: headers only.
        const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), Week({1, 2}, 0, 0, 0, 0), 300, 400);
        EXPECT_EQ(g.dayHeaders.size(), 2u);
        EXPECT_TRUE(g.cells.empty());
        // With zero periods none of the three block labels is made.
        EXPECT_FALSE(g.morningBlock || g.afternoonBlock || g.eveningBlock);
    }
    {
        // Negative counts count as none; a zero-sized client gives zero-sized parts.
        CSchoolRecord w = Week({1}, 1, 2, 0, 0);
        // A negative count reads as zero, so the cells come only from the reading row and the two
        // morning periods.
        w.WubieJieshu[2] = -4;
        const WeekGridGeometry g = Grid(GridRatios::LessonGrid(), w, 0, 0);
        EXPECT_EQ(g.cells.size(), 3u);
        // A zero client makes every unit 0, so each rectangle collapses to the origin and no
        // division by zero occurs.
        EXPECT_EQ(g.cells[0].rect, (RECT{0, 0, 0, 0}));
    }
}
