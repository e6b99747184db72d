/*
 * Tests the grid layout and cell text regions of the substitution view. Each test builds a school
 * week from a list of day numbers and the period counts of four parts of the day. It lays that
 * week out at a given size, then checks the row labels, day headings, separators, rectangles and
 * slot codes. The last test checks where a cell's texts go for each kind of cell.
 */
#include "SubstituteFixture.h"

#include "substitute/AddDaikeLayout.h"

#include <gtest/gtest.h>

using namespace substitute;
using substitute_test::S;

namespace {

// c0 goes to zaonum, c1 to Mornum, c2 to Aftnum and c3 to Evenum.
CSchoolRecord week(std::vector<int> days, int c0, int c1, int c2, int c3) {
    CSchoolRecord s;
    s.XingqiList = std::move(days);
    s.zaonum = c0;
    s.Mornum = c1;
    s.Aftnum = c2;
    s.Evenum = c3;
    return s;
}

// Keeps label order, so a whole column or heading row compares as one list.
QStringList texts(const std::vector<GridLabel>& labels) {
    QStringList out;
    for (const auto& l : labels)
        out << l.text;
    return out;
}

}  // namespace

TEST(AddDaikeLayout, RowLabelsAndHeadings) {
    EXPECT_EQ(texts(LayOutGrid(week({1}, 1, 2, 0, 0), 400, 300).morningLabels),
              QStringList({S("早  读"), S("第1节"), S("第2节")}));
    // Three reading periods get numbered labels, where a single one gets the spaced label above.
    EXPECT_EQ(texts(LayOutGrid(week({1}, 3, 1, 0, 0), 400, 300).morningLabels),
              QStringList({S("早读 1"), S("早读 2"), S("早读 3"), S("第1节")}));
    // Day 9 has no weekday name and gets the bare heading.
    EXPECT_EQ(texts(LayOutGrid(week({1, 7, 9}, 0, 1, 0, 0), 400, 300).dayHeads),
              QStringList({S("星期一"), S("星期日"), S("星期")}));
}

TEST(AddDaikeLayout, SeparatorsStandBetweenTheBlocksThatExist) {
    struct Case {
        int c1, c2, c3;
        bool sep1, sep2;
    } cases[] = {
        {4, 0, 2, true, false},  // morning and evening: one, between them
        {0, 3, 2, false, true},  // afternoon and evening
        {4, 3, 0, true, false},  // morning and afternoon
        {4, 0, 0, false, false}, // morning only
        {4, 3, 2, true, true},
    };
    for (const Case& c : cases) {
        const GridLayout g = LayOutGrid(week({1, 2}, 0, c.c1, c.c2, c.c3), 500, 400);
        EXPECT_EQ(g.hasSeparator1, c.sep1) << c.c1 << c.c2 << c.c3;
        EXPECT_EQ(g.hasSeparator2, c.sep2) << c.c1 << c.c2 << c.c3;
        // Every row lies below the one before it: no two rows overlap.
        std::vector<RECT> rows;
        // Rows are taken in morning, afternoon, evening order, so the check below also proves the
        // blocks stack in that order.
        for (const auto* labels : {&g.morningLabels, &g.afternoonLabels, &g.eveningLabels})
            for (const auto& l : *labels)
                rows.push_back(l.rect);
        for (size_t k = 1; k < rows.size(); ++k)
            EXPECT_GE(rows[k].top, rows[k - 1].bottom);
    }
}

TEST(AddDaikeLayout, UnitsCellsAndSlots) {
    // Two days, 1 + 2 + 1 periods, one separator: unit width 500 / 2.9, unit height 400 / 5.1.
    const GridLayout g = LayOutGrid(week({2, 4}, 1, 2, 1, 0), 500, 400);
    // 2.9 is the 0.9-wide corner plus one unit per day; 5.1 is the 0.9 heading, four one-unit
    // period rows and the 0.2 separator.
    const double uw = 500 / 2.9, uh = 400 / 5.1;
    EXPECT_EQ(g.corner.right, int(0.9 * uw));
    EXPECT_EQ(g.corner.bottom, int(0.9 * uh));
    EXPECT_EQ(g.dayHeads[1].rect.left, int(0.9 * uw) + int(uw));
    ASSERT_EQ(g.cells.size(), 8u);
    ASSERT_TRUE(g.hasMorningBlock);
    EXPECT_EQ(g.morningBlock.rect.top, g.corner.bottom);
    EXPECT_EQ(g.morningBlock.rect.bottom, g.morningLabels.back().rect.bottom);
    EXPECT_EQ(g.morningBlock.rect.right, int(0.4 * uw));
    EXPECT_EQ(g.separator1.bottom - g.separator1.top, int(0.2 * uh));
    EXPECT_EQ(g.afternoonLabels.front().rect.top, g.separator1.bottom);
    // Cells run day by day, so cells 0 to 3 belong to day 2 and cell 4 starts day 4.
    EXPECT_EQ(g.cellSlots[0].Code(), 201);
    EXPECT_EQ(g.cellSlots[3].Code(), 221);
    EXPECT_EQ(g.cellSlots[4].Code(), 401);
    // Cell 5 is day 4's first morning period, so it shares that day's left edge and that row's
    // top.
    EXPECT_EQ(g.cells[5].left, g.dayHeads[1].rect.left);
    EXPECT_EQ(g.cells[5].top, g.morningLabels[1].rect.top);
}

TEST(AddDaikeLayout, MorningReadingWithoutMorningDoesNotOverlapTheAfternoon) {
    // Two reading periods but no morning periods, so the reading labels alone end where the
    // afternoon starts.
    const GridLayout g = LayOutGrid(week({1}, 2, 0, 2, 0), 300, 300);
    EXPECT_FALSE(g.hasMorningBlock);
    EXPECT_EQ(g.afternoonLabels.front().rect.top, g.morningLabels.back().rect.bottom);
}

TEST(AddDaikeLayout, CellTextRegionsByKind) {
    COURSECELLTEXT t;
    t.half1.line1 = S("语文");
    t.half1.line2 = S("1班");
    t.half2.line1 = S("数学");
    t.half2.line2 = S("");
    // W 100, H 50: H40 = 20.
    auto one = AddDaikeCellTexts(1, t, 100, 50);
    ASSERT_EQ(one.size(), 2u);
    // With height 50, kind 1 puts half1's first line in 5..30 and its second in 30..45.
    EXPECT_EQ(one[0].box.top, 5);
    EXPECT_EQ(one[0].box.bottom, 30);
    EXPECT_EQ(one[0].startHeight, int(25 / 1.3));
    EXPECT_EQ(one[1].box.top, 30);
    EXPECT_EQ(one[1].box.bottom, 45);
    EXPECT_EQ(one[1].startHeight, int(15 / 1.2));
    auto two = AddDaikeCellTexts(2, t, 100, 50);
    EXPECT_EQ(two[1].startHeight, int(15 / 1.3));
    auto three = AddDaikeCellTexts(3, t, 101, 50);
    // Four texts less the empty half2.line2.
    ASSERT_EQ(three.size(), 3u);  // the empty text is skipped
    EXPECT_EQ(three[0].box.right, 101 - 50);
    EXPECT_EQ(three[2].box.left, 50);
    EXPECT_EQ(three[2].startHeight, int(30 / 1.25));
    // Kind 0 lays out no text.
    EXPECT_TRUE(AddDaikeCellTexts(0, t, 100, 50).empty());
}
