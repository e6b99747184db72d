/*
 * Tests the course sheet model and its grid layout. Week makes a school record and Built runs
 * BuildSheetGrid on it. The tests then check cell codes, copying, the default settings blocks,
 * paper and pixel sizes, term and date texts, and the rectangles laid out on a 1000 by 700 page.
 * SetKejie addresses a cell by day, period and part of the day, which matches the code day × 100 +
 * part × 10 + period. Rebuilding an existing sheet keeps its cell texts, so a grid can be laid out
 * again after the page or the days change.
 */
#include "data/SchoolRecord.h"
#include "printing/sheet/CourseBiao.h"
#include "printing/sheet/SheetLayout.h"

#include <gtest/gtest.h>

namespace {

// Each period count is stored twice, in its own field and in WubieJieshu at indexes 0 to 3, which
// are the parts of the day in order.
CSchoolRecord Week(std::vector<int> days, int c0, int c1, int c2, int c3) {
    CSchoolRecord s;
    s.XingqiList = std::move(days);
    s.Quancheng = QStringLiteral("实验中学");
    s.zaonum = c0;
    s.Mornum = c1;
    s.Aftnum = c2;
    s.Evenum = c3;
    s.WubieJieshu[0] = c0;
    s.WubieJieshu[1] = c1;
    s.WubieJieshu[2] = c2;
    s.WubieJieshu[3] = c3;
    return s;
}

COURSEBIAO Built(const CSchoolRecord& week, RECT page = {0, 0, 1000, 700}) {
    COURSEBIAO sheet;
    BuildSheetGrid(sheet, week, page, SheetRatios{});
    return sheet;
}

// Only the first half is filled; the second half's lines stay empty.
COURSECELLTEXT Text(const QString& l1, const QString& l2) {
    COURSECELLTEXT t;
    t.half1.line1 = l1;
    t.half1.line2 = l2;
    return t;
}

TEST(SheetModel, SetKejieMatchesTheSlotCodeAndIgnoresSlotsTheSheetLacks) {
    // Day 2, part 2 and period 3 give code 223.
    COURSEBIAO sheet = Built(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    const COURSEBIAO before = sheet;
    // Arguments in the order day, period, part: Tuesday afternoon period 3.
    sheet.SetKejie(2, 3, 2, Text(QStringLiteral("数学"), QStringLiteral("王老师")), 1);
    const auto it = std::find_if(sheet.cells.begin(), sheet.cells.end(), [](const COURSEBIAOKEJIE& c) { return c.Code() == 223; });
    ASSERT_NE(it, sheet.cells.end());
    EXPECT_EQ(it->half1.line1, QStringLiteral("数学"));
    EXPECT_EQ(it->kind, 1);
    const RECT kept = it->rect;

    // Saturday, a fifth afternoon period, a third evening period: not on this sheet.
    COURSEBIAO unchanged = sheet;
    // Day 6 is not among the five days, the afternoon has only 4 periods and the evening only 2.
    // Each call therefore finds no cell and changes nothing.
    for (auto [x, k, w] : std::vector<std::tuple<int, int, int>>{{6, 1, 1}, {1, 5, 2}, {1, 3, 3}})
        unchanged.SetKejie(x, k, w, Text(QStringLiteral("X"), QStringLiteral("Y")), 1);
    for (size_t i = 0; i < sheet.cells.size(); ++i)
        EXPECT_EQ(unchanged.cells[i].half1.line1, sheet.cells[i].half1.line1);

    // Kind 0 with empty texts clears the cell; its slot and rectangle stay.
    sheet.SetKejie(2, 3, 2, COURSECELLTEXT{}, 0);
    // The iterator taken earlier is still usable because SetKejie neither adds nor removes cells,
    // as the size check below confirms.
    EXPECT_TRUE(it->half1.line1.isEmpty());
    EXPECT_EQ(it->kind, 0);
    EXPECT_EQ(it->rect, kept);
    EXPECT_EQ(it->Code(), 223);
    EXPECT_EQ(before.cells.size(), sheet.cells.size());
}

// Editing a copy's cells, day heads and title leaves the source as built. A further copy keeps the
// ready flag, the page and the rectangles. The built title is the school name with a fixed suffix.
TEST(SheetModel, CopiesShareNothing) {
    COURSEBIAO source = Built(Week({1, 2, 3}, 0, 2, 2, 0));
    COURSEBIAO copy = source;
    copy.cells[0].half1.line1 = QStringLiteral("语文");
    copy.dayHeads.pop_back();
    copy.title.text = QStringLiteral("别的");
    EXPECT_TRUE(source.cells[0].half1.line1.isEmpty());
    EXPECT_EQ(source.dayHeads.size(), 3u);
    EXPECT_EQ(source.title.text, QStringLiteral("实验中学课程表"));
    const COURSEBIAO again = source;
    EXPECT_EQ(again.ready, 1);
    EXPECT_EQ(again.page, source.page);
    EXPECT_EQ(again.cells.back().rect, source.cells.back().rect);
}

TEST(SheetModel, DefaultsOfTheSettingsBlocks) {
    const COURSEBIAOFONT font;
    EXPECT_EQ(font.autoSize, 1);
    for (const LOGFONTW* f : {&font.titleFont, &font.line1Font, &font.line2Font}) {
        EXPECT_EQ(f->lfHeight, 0);
        EXPECT_EQ(f->lfCharSet, 1);
        EXPECT_TRUE(f->lfFaceName.isEmpty());
    }
    const DAYINGYEMIAN page;
    // The default page is paper code 9 in orientation 2 with four 20 mm margins, matching the 297
    // by 210 that PaperSizeMm gives for that code.
    EXPECT_EQ(page, (DAYINGYEMIAN{297, 210, 20, 20, 20, 20, 9, 2}));
    // Two of the four display flags are on by default.
    EXPECT_EQ(COURSEBIAOXIANSHI{}, (COURSEBIAOXIANSHI{0, 1, 1, 0}));
}

// Orientation 1 gives the portrait size and 2 swaps width and height. An unknown code returns
// false and leaves the outputs as they were.
TEST(SheetModel, PaperSizesByCodeAndOrientation) {
    struct Case {
        int code, orientation, w, h;
    };
    for (const Case c : {Case{9, 1, 210, 297}, Case{9, 2, 297, 210}, Case{8, 1, 297, 420}, Case{8, 2, 420, 297},
                         Case{13, 1, 195, 270}, Case{13, 2, 270, 195}}) {
        int w = 0;
        int h = 0;
        ASSERT_TRUE(PaperSizeMm(c.code, c.orientation, w, h));
        EXPECT_EQ(w, c.w) << c.code;
        EXPECT_EQ(h, c.h) << c.code;
    }
    int w = 1;
    int h = 1;
    EXPECT_FALSE(PaperSizeMm(11, 1, w, h));
    EXPECT_EQ(w, 1);
}

// Each length is converted from millimetres and truncated separately, and the printable
// rectangle's far edges are the truncated size minus the truncated margin. At 600 dpi, 297 mm is
// 7015.7 → 7015 and 20 mm is 472.4 → 472, so the right edge is 7015 − 472 = 6543.
TEST(SheetModel, PageInPixelsTruncatesEachLengthOnItsOwn) {
    struct Case {
        DAYINGYEMIAN page;
        int dpi, width, height;
        RECT printable;
    };
    const Case cases[] = {
        {DAYINGYEMIAN{}, 600, 7015, 4960, {472, 472, 6543, 4488}},
        {DAYINGYEMIAN{420, 297, 20, 20, 20, 20, 8, 2}, 96, 1587, 1122, {75, 75, 1512, 1047}},
        {DAYINGYEMIAN{}, 96, 1122, 793, {75, 75, 1047, 718}},
    };
    for (const Case& c : cases) {
        const PagePixels px = PageInPixels(c.page, c.dpi, c.dpi);
        EXPECT_EQ(px.width, c.width);
        EXPECT_EQ(px.height, c.height);
        EXPECT_EQ(px.printable, c.printable);
    }
}

// Months August to December open the first term of this year and the next. Months January to July
// belong to the second term of last year and this one. The date text writes month and day without
// leading zeros.
TEST(SheetModel, SchoolTermAndDateTexts) {
    struct Case {
        int y, m, d;
        const char16_t* term;
        const char16_t* date;
    };
    for (const Case c : {Case{2024, 9, 15, u"2024--2025学年第一学期课程表", u"2024年9月15日"},
                         Case{2024, 8, 1, u"2024--2025学年第一学期课程表", u"2024年8月1日"},
                         Case{2024, 12, 31, u"2024--2025学年第一学期课程表", u"2024年12月31日"},
                         Case{2025, 1, 1, u"2024--2025学年第二学期课程表", u"2025年1月1日"},
                         Case{2025, 7, 31, u"2024--2025学年第二学期课程表", u"2025年7月31日"},
                         Case{2024, 3, 5, u"2023--2024学年第二学期课程表", u"2024年3月5日"}}) {
        const COleDateTime day(c.y, c.m, c.d, 10, 0, 0);
        EXPECT_EQ(SchoolTermText(day), QString::fromUtf16(c.term));
        EXPECT_EQ(SheetDateText(day), QString::fromUtf16(c.date));
    }
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    // An invalid date puts -1 for the year, month and day in the text.
    EXPECT_EQ(SheetDateText(invalid), QStringLiteral("-1年-1月-1日"));
}

// Rows are 47 pixels high and day columns 169 wide. Since 152 + 5 × 169 = 997, grid rows stop 3
// pixels short of the page width, while the head band spans the full 1000. Five early and morning
// rows run from 121 to 356, then come a 28-pixel midday row, four afternoon rows to 572, a
// 28-pixel activity row and two evening rows to 694.
TEST(SheetLayout, TheWorkedPageOfFiveDays) {
    const COURSEBIAO s = Built(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    EXPECT_EQ(s.title.rect, (RECT{150, 0, 850, 56}));
    EXPECT_EQ(s.head.rect, (RECT{0, 56, 1000, 84}));
    EXPECT_EQ(s.corner.rect, (RECT{0, 84, 152, 121}));
    ASSERT_EQ(s.dayHeads.size(), 5u);
    EXPECT_EQ(s.dayHeads.front().rect, (RECT{152, 84, 321, 121}));
    EXPECT_EQ(s.dayHeads.back().rect, (RECT{828, 84, 997, 121}));
    ASSERT_EQ(s.morning.periodLabels.size(), 5u);
    EXPECT_EQ(s.morning.periodLabels.front().rect, (RECT{59, 121, 152, 168}));
    EXPECT_EQ(s.morning.periodLabels.back().rect, (RECT{59, 309, 152, 356}));
    EXPECT_EQ(s.morning.strip, (RECT{0, 121, 59, 356}));
    EXPECT_EQ(s.middayBreak.rect, (RECT{0, 356, 997, 384}));
    EXPECT_EQ(s.afternoon.periodLabels.front().rect.top, 384);
    EXPECT_EQ(s.afternoon.periodLabels.back().rect.bottom, 572);
    EXPECT_EQ(s.activityBreak.rect, (RECT{0, 572, 997, 600}));
    EXPECT_EQ(s.evening.periodLabels[0].rect, (RECT{59, 600, 152, 647}));
    EXPECT_EQ(s.evening.periodLabels[1].rect, (RECT{59, 647, 152, 694}));
    // There are 11 rows per day over 5 days. Each day's cells are consecutive, so a cell's index
    // is (day − 1) × 11 + row.
    ASSERT_EQ(s.cells.size(), 55u);
    EXPECT_EQ(s.cells[0].rect, (RECT{152, 121, 321, 168}));
    // Day-major: cell 11 is Tuesday's morning reading.
    EXPECT_EQ(s.cells[11].Xingqi, 2);
    EXPECT_EQ(s.cells[11].Wubie, 0);
    EXPECT_EQ(s.cells[11].Kejie, 1);
    EXPECT_EQ(s.cells[11].rect, (RECT{321, 121, 490, 168}));
    EXPECT_EQ(s.morning.periodLabels[0].text, QStringLiteral("早 读"));
    EXPECT_EQ(s.morning.periodLabels[1].text, QStringLiteral("第1节"));
    EXPECT_EQ(s.afternoon.periodLabels[0].text, QStringLiteral("第1节"));
    EXPECT_EQ(s.evening.periodLabels[1].text, QStringLiteral("第2节"));
    EXPECT_EQ(s.middayBreak.text, QStringLiteral("午      间      休      息"));
    EXPECT_EQ(s.activityBreak.text, QStringLiteral("课      外      活      动"));
    EXPECT_EQ(s.dayHeads[0].text, QStringLiteral("星期一"));
    EXPECT_EQ(s.title.text, QStringLiteral("实验中学课程表"));
}

// In these cases the midday row has text only when the afternoon has periods and earlier parts
// have periods too. The activity row has text only when the evening has periods below others. An
// absent row is zero-height at the corner's bottom across the full page width, and an absent
// activity row repeats the midday rectangle.
TEST(SheetLayout, BlocksAndBreakRowsByPeriodCounts) {
    struct Case {
        int c0, c1, c2, c3;
        bool midday, activity;
    };
    for (const Case c : {Case{0, 4, 0, 0, false, false}, Case{0, 4, 0, 2, false, true}, Case{2, 4, 4, 0, true, false},
                         Case{0, 0, 0, 3, false, false}, Case{0, 0, 4, 2, false, true}}) {
        const COURSEBIAO s = Built(Week({1, 2, 3, 4, 5}, c.c0, c.c1, c.c2, c.c3));
        SCOPED_TRACE(testing::Message() << c.c0 << c.c1 << c.c2 << c.c3);
        EXPECT_EQ(!s.middayBreak.text.isEmpty(), c.midday);
        EXPECT_EQ(!s.activityBreak.text.isEmpty(), c.activity);
        if (!c.midday) {
            EXPECT_EQ(s.middayBreak.rect, (RECT{0, s.corner.rect.bottom, 1000, s.corner.rect.bottom}));
        }
        if (!c.activity) {
            EXPECT_EQ(s.activityBreak.rect, s.middayBreak.rect);
        }
        if (c.activity) {
            const auto& upper = c.c2 ? s.afternoon.periodLabels : s.morning.periodLabels;
            EXPECT_EQ(s.activityBreak.rect.top, upper.back().rect.bottom);
            EXPECT_EQ(s.evening.periodLabels.front().rect.top, s.activityBreak.rect.bottom);
        }
        if (c.c2 == 0 && c.c3 == 0) {
            EXPECT_EQ(s.cells.back().rect.bottom, s.morning.periodLabels.back().rect.bottom);
        }
        // Every period of every part gives one cell per day.
        EXPECT_EQ(s.cells.size(), 5u * (c.c0 + c.c1 + c.c2 + c.c3));
    }
}

TEST(SheetLayout, LabelsAndHeadings) {
    // Two early periods are numbered one by one instead of sharing a single label. A day number
    // with no name, 8 here, is shown as its digits after the fixed prefix.
    const COURSEBIAO two = Built(Week({1, 8}, 2, 1, 0, 0));
    EXPECT_EQ(two.morning.periodLabels[0].text, QStringLiteral("早读1"));
    EXPECT_EQ(two.morning.periodLabels[1].text, QStringLiteral("早读2"));
    EXPECT_EQ(two.morning.periodLabels[2].text, QStringLiteral("第1节"));
    EXPECT_EQ(two.dayHeads[1].text, QStringLiteral("星期8"));
}

TEST(SheetLayout, NoSchoolDaysLeavesTheArraysAndNoLayout) {
    COURSEBIAO s;
    // With no days, BuildSheetGrid returns false after storing the page and the ready flag, and it
    // builds no arrays, rectangles or title.
    EXPECT_FALSE(BuildSheetGrid(s, Week({}, 1, 4, 4, 2), {5, 5, 500, 400}, SheetRatios{}));
    EXPECT_EQ(s.ready, 1);
    EXPECT_EQ(s.page, (RECT{5, 5, 500, 400}));
    EXPECT_TRUE(s.cells.empty());
    EXPECT_TRUE(s.dayHeads.empty());
    EXPECT_EQ(s.title.rect, RECT{});
    EXPECT_TRUE(s.title.text.isEmpty());
}

// Rebuilding with the same week gives the same rectangles and keeps the text set by SetKejie.
// Rebuilding with three days keeps the first 33 cells, 11 per day, so the last one belongs to day
// 3.
TEST(SheetLayout, RebuildingKeepsTextsAndFewerDaysDropTheLastDays) {
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    COURSEBIAO s = Built(week);
    s.SetKejie(1, 1, 1, Text(QStringLiteral("语文"), QStringLiteral("李")), 1);
    const COURSEBIAO first = s;
    BuildSheetGrid(s, week, {0, 0, 1000, 700}, SheetRatios{});
    for (size_t i = 0; i < s.cells.size(); ++i) {
        EXPECT_EQ(s.cells[i].rect, first.cells[i].rect);
        EXPECT_EQ(s.cells[i].half1.line1, first.cells[i].half1.line1);
    }
    BuildSheetGrid(s, Week({1, 2, 3}, 1, 4, 4, 2), {0, 0, 1000, 700}, SheetRatios{});
    EXPECT_EQ(s.cells.size(), 33u);
    EXPECT_EQ(s.cells.back().Xingqi, 3);
}

}  // namespace
