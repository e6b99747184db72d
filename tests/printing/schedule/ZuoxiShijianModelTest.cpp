/*
 * Tests the daily schedule model. Times of day are stored as seconds on one reference day in local
 * time, formatted as hours and minutes, and item lengths are taken in minutes. LayoutScheduleTable
 * divides a page from ScreenPage, PrinterPage or ScalePage into the title, the date line, the
 * header row, the three parts of the day and their break rows. ZuoxiShijianSchedule's insert,
 * change, delete and shift operations act on the part named by their first argument and on the row
 * remembered in m_nSelItem, and SetLabels fills the printed texts.
 */
#include "printing/schedulemodel/ZuoxiShijianLayout.h"
#include "printing/schedulemodel/ZuoxiShijianRecords.h"
#include "printing/schedulemodel/ZuoxiShijianSchedule.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cstdlib>
#include <ctime>

using platform::gdi::Rect;

namespace {

// Runs a block in another local time zone and restores UTC (the tests' zone) afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) { Set(tz); }
    ~ScopedTimeZone() { Set("UTC"); }

private:
    // tzset runs after each change so that the C library's local-time conversions use the new TZ
    // at once.
    static void Set(const char* tz) {
        qputenv("TZ", tz);
        tzset();
    }
};

// Only the name and the number of items are set; each item keeps its default times.
ZUOXISHIJIANWUBIE Part(const QString& name, int count) {
    ZUOXISHIJIANWUBIE part;
    part.name = name;
    part.items.resize(std::size_t(count));
    return part;
}

// Prints both rectangles on a mismatch, which a bare EXPECT_TRUE on a comparison would not show.
testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    if (actual.left == expected.left && actual.top == expected.top && actual.right == expected.right &&
        actual.bottom == expected.bottom)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "{" << actual.left << "," << actual.top << "," << actual.right << ","
                                       << actual.bottom << "} expected {" << expected.left << "," << expected.top << ","
                                       << expected.right << "," << expected.bottom << "}";
}

TEST(ZuoxiShijianTime, TimesOfDayFormatWithTwoDigits) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours and minutes are each zero-padded to two digits.
    for (const Case& c : {Case{7, 5, "07:05"}, Case{0, 0, "00:00"}, Case{23, 59, "23:59"}, Case{12, 30, "12:30"}})
        EXPECT_EQ(FormatHourMinute(MakeTimeOfDay(c.hour, c.minute)), QString::fromLatin1(c.text));
    // A default item's start and end format as midnight.
    EXPECT_EQ(FormatHourMinute(tagZUOXISHIJIAN_XIANGMU{}.start), QStringLiteral("00:00"));
    EXPECT_EQ(FormatHourMinute(tagZUOXISHIJIAN_XIANGMU{}.end), QStringLiteral("00:00"));
}

TEST(ZuoxiShijianTime, TimesAreMomentsOfFirstJanuary2000InLocalTime) {
    // The same count of seconds stands for midnight under UTC and for 08:00 in a zone eight hours
    // ahead.
    EXPECT_EQ(MakeTimeOfDay(0, 0), 946684800);
    {
        ScopedTimeZone beijing("CST-8");
        EXPECT_EQ(MakeTimeOfDay(8, 0), 946684800);
        EXPECT_EQ(FormatHourMinute(946684800), QStringLiteral("08:00"));
    }
    // The same stored moment shows another clock time in another zone.
    EXPECT_EQ(FormatHourMinute(946684800), QStringLiteral("00:00"));
    // Before 1970 still formats rather than failing.
    EXPECT_EQ(FormatHourMinute(-3600), QStringLiteral("23:00"));
}

TEST(ZuoxiShijianTime, MinutesOfAnItem) {
    struct Case {
        std::int64_t seconds;
        std::int64_t minutes;
    };
    const ScheduleTime start = MakeTimeOfDay(7, 30);
    // Differences are taken in whole minutes toward zero, so 59 seconds gives 0, and they keep
    // their sign. A 25-hour span in either direction counts as 60 minutes.
    for (const Case& c : {Case{45 * 60, 45}, Case{-15 * 60, -15}, Case{25 * 3600, 60}, Case{0, 0}, Case{59, 0},
                          Case{-(25 * 3600), -60}})
        EXPECT_EQ(ItemMinutes(start, start + c.seconds), c.minutes) << c.seconds;
}

// The preview page at 96 dots per inch with 4, 3 and 3 items.
TEST(ZuoxiShijianLayout, WorkedExample) {
    ZUOXISHIJIANBIAO biao;
    biao.morning = Part(kShangwu, 4);
    biao.afternoon = Part(kXiawu, 3);
    biao.evening = Part(kWanshang, 3);
    // At 96 dpi the 20 mm margin is 75 pixels.
    const ZUOXISHIJIANYEMIAN page = ScreenPage(96, 96);
    EXPECT_EQ(page.left, 75);
    EXPECT_EQ(page.top, 75);
    // Rows come out 56 pixels high, with the title and break rows at 84 (1.5 rows). The first
    // three columns are 101 wide, and the times column takes the rest up to 682, one pixel short
    // of the title's 683. Four morning items run from 271 to 495, the noon break to 579, three
    // afternoon items to 747, the activity row to 831 and three evening items to 999.
    LayoutScheduleTable(biao, page);
    EXPECT_TRUE(SameRect(biao.title.cell, {75, 75, 683, 159}));
    EXPECT_TRUE(SameRect(biao.dateLine.cell, {75, 159, 683, 215}));
    EXPECT_TRUE(SameRect(biao.wubieHead.cell, {75, 215, 176, 271}));
    EXPECT_TRUE(SameRect(biao.itemHead.cell, {176, 215, 277, 271}));
    EXPECT_TRUE(SameRect(biao.minutesHead.cell, {277, 215, 378, 271}));
    EXPECT_TRUE(SameRect(biao.timesHead.cell, {378, 215, 682, 271}));
    EXPECT_TRUE(SameRect(biao.morning.cell, {75, 271, 176, 495}));
    EXPECT_TRUE(SameRect(biao.morning.items[0].cell, {176, 271, 277, 327}));
    EXPECT_TRUE(SameRect(biao.morning.items[3].cell, {176, 439, 277, 495}));
    EXPECT_TRUE(SameRect(biao.noonBreak.cell, {75, 495, 682, 579}));
    EXPECT_TRUE(SameRect(biao.afternoon.cell, {75, 579, 176, 747}));
    EXPECT_TRUE(SameRect(biao.activity.cell, {75, 747, 682, 831}));
    EXPECT_TRUE(SameRect(biao.evening.cell, {75, 831, 176, 999}));
    EXPECT_TRUE(SameRect(biao.evening.items[2].cell, {176, 943, 277, 999}));
}

// Break rows exist only above a part of the day that has items; the usable height is shared by
// the units that remain.
TEST(ZuoxiShijianLayout, EmptyPartsOfTheDay) {
    struct Case {
        int nM, nA, nE;
        double units;
        bool noonBreak, activity;
    };
    const ZUOXISHIJIANYEMIAN page = ScreenPage(96, 96);
    // Each item counts as one unit, the title as 1.5, the date line and header row as 1 each, and
    // each break row present as 1.5. The row height is the usable height divided by the units, and
    // each row is truncated on its own.
    const int usable = page.height - page.top - page.bottom;
    for (const Case& c : {Case{4, 0, 3, 4 + 3 + 5.0, false, true}, Case{4, 3, 0, 4 + 3 + 3.5 + 1.5, true, false},
                          Case{0, 0, 0, 3.5, false, false}, Case{0, 2, 0, 2 + 3.5 + 1.5, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.nM << "/" << c.nA << "/" << c.nE);
        ZUOXISHIJIANBIAO biao;
        biao.morning = Part(kShangwu, c.nM);
        biao.afternoon = Part(kXiawu, c.nA);
        biao.evening = Part(kWanshang, c.nE);
        LayoutScheduleTable(biao, page);
        const double row = usable / c.units;
        EXPECT_EQ(biao.title.cell.bottom - biao.title.cell.top, int(row * 1.5));
        EXPECT_EQ(biao.dateLine.cell.bottom - biao.dateLine.cell.top, int(row));
        const int headerBottom = biao.wubieHead.cell.bottom;
        // An empty morning has a zero-height label at the header's bottom.
        EXPECT_EQ(biao.morning.cell.top, headerBottom);
        // A part's label spans exactly its items, so an empty part has zero height.
        EXPECT_EQ(biao.morning.cell.bottom, headerBottom + c.nM * int(row));
        EXPECT_EQ(biao.noonBreak.cell.bottom - biao.noonBreak.cell.top, c.noonBreak ? int(row * 1.5) : 0);
        EXPECT_EQ(biao.afternoon.cell.top, biao.noonBreak.cell.bottom);
        EXPECT_EQ(biao.activity.cell.top, biao.afternoon.cell.bottom);
        EXPECT_EQ(biao.activity.cell.bottom - biao.activity.cell.top, c.activity ? int(row * 1.5) : 0);
        EXPECT_EQ(biao.evening.cell.top, biao.activity.cell.bottom);
        EXPECT_LE(biao.evening.cell.bottom, page.height - page.bottom);
        // Truncating each row can leave the last row up to four pixels above the usable bottom.
        EXPECT_GE(biao.evening.cell.bottom, page.height - page.bottom - 4);
    }
}

TEST(ZuoxiShijianLayout, PrinterPageAndItsScreenScale) {
    // PrinterPage takes the size in device pixels and the dpi and sets 20 mm margins, 472 pixels
    // at 600 dpi. ScalePage multiplies each length by screen dpi over printer dpi (96 / 600 =
    // 0.16) and truncates.
    const ZUOXISHIJIANYEMIAN printer = PrinterPage(4760, 6779, 600, 600);
    EXPECT_EQ(printer.left, 472);
    EXPECT_EQ(printer.right, 472);
    EXPECT_EQ(printer.top, 472);
    EXPECT_EQ(printer.bottom, 472);
    const ZUOXISHIJIANYEMIAN screen = ScalePage(printer, 96, 96, 600, 600);
    EXPECT_EQ(screen.left, 75);
    EXPECT_EQ(screen.top, 75);
    EXPECT_EQ(screen.width, int(4760 * 0.16));
    EXPECT_EQ(screen.height, int(6779 * 0.16));
    // Different horizontal and vertical resolutions scale each direction on its own.
    const ZUOXISHIJIANYEMIAN mixed = ScalePage(PrinterPage(2400, 3300, 300, 600), 96, 120, 300, 600);
    // The width scales by 96 / 300 = 0.32 and the height by 120 / 600 = 0.2, so 2400 → 768 and
    // 3300 → 660. The 236-pixel left margin at 300 dpi and the 472-pixel top at 600 dpi each take
    // their own factor.
    EXPECT_EQ(mixed.width, 768);
    EXPECT_EQ(mixed.height, 660);
    EXPECT_EQ(mixed.left, int(236 * 0.32));
    EXPECT_EQ(mixed.top, int(472 * 0.2));
    // A device without a resolution leaves the page unscaled instead of dividing by zero.
    const ZUOXISHIJIANYEMIAN unscaled = ScalePage(printer, 96, 96, 0, 0);
    EXPECT_EQ(unscaled.width, printer.width);
}

// The editing operations on the morning of four items named A to D.
class ZuoxiShijianEditTest : public testing::Test {
protected:
    // Each test gets a fresh schedule whose morning holds items A, B, C and D with default times.
    ZuoxiShijianSchedule s;
    void SetUp() override {
        s.m_Biao.morning.name = kShangwu;
        for (const char* n : {"A", "B", "C", "D"}) {
            tagZUOXISHIJIAN_XIANGMU item;
            item.name = QString::fromLatin1(n);
            s.m_Biao.morning.items.push_back(item);
        }
    }
    QString Names() const {
        QString names;
        for (const auto& item : s.m_Biao.morning.items)
            names += item.name;
        return names;
    }
};

// With no remembered row, items are appended; otherwise they go before or after that row, as
// m_bInsertBefore says. The row stays fixed, so two inserts before B give AYXBCD and two after B
// give ABYXCD. Inserting after the last row appends.
TEST_F(ZuoxiShijianEditTest, InsertionPlaces) {
    struct Case {
        int sel;
        int before;
        QStringList inserted;
        const char* names;
    };
    const QStringList xy{QStringLiteral("X"), QStringLiteral("Y")};
    for (const Case& c : {Case{-1, 1, xy, "ABCDXY"}, Case{-1, 0, xy, "ABCDXY"}, Case{1, 1, xy, "AYXBCD"},
                          Case{1, 0, xy, "ABYXCD"}, Case{3, 0, {QStringLiteral("X")}, "ABCDX"},
                          Case{0, 1, {QStringLiteral("X")}, "XABCD"}}) {
        SCOPED_TRACE(testing::Message() << c.sel << " before " << c.before);
        SetUp();
        // SetUp here adds four more items to the four from the fixture's own SetUp, so resize
        // trims the list back to ABCD. The clear at the end of each case leaves four for the next
        // one.
        s.m_Biao.morning.items.resize(4);
        s.m_nSelItem = c.sel;
        s.m_bInsertBefore = c.before;
        for (const QString& name : c.inserted)
            EXPECT_GE(s.InsertItem(kShangwu, name, MakeTimeOfDay(7, 30), MakeTimeOfDay(8, 15)), 0);
        EXPECT_EQ(Names(), QString::fromLatin1(c.names));
        EXPECT_EQ(s.m_nSelItem, c.sel);  // the remembered row stays
        s.m_Biao.morning.items.clear();
    }
}

TEST_F(ZuoxiShijianEditTest, SilentRefusals) {
    // Each refusal returns -1 or false and changes no item.
    EXPECT_EQ(s.InsertItem(kShangwu, QString(), 0, 0), -1);         // no name
    EXPECT_EQ(s.InsertItem(QStringLiteral("中午"), "X", 0, 0), -1);  // not a part of the day
    EXPECT_EQ(s.InsertItem(QString(), "X", 0, 0), -1);               // nothing chosen
    s.m_nSelItem = -1;
    EXPECT_FALSE(s.ModifyItem(kShangwu, "X", 0, 0));
    EXPECT_EQ(s.DeleteItem(kShangwu), -1);
    EXPECT_EQ(Names(), QStringLiteral("ABCD"));
    // A remembered row beyond the items neither writes nor deletes outside them.
    s.m_nSelItem = 9;
    EXPECT_FALSE(s.ModifyItem(kShangwu, "X", 0, 0));
    // A remembered row past the end makes InsertItem append, returning index 4.
    EXPECT_EQ(s.InsertItem(kShangwu, "X", 0, 0), 4);
    s.m_nSelItem = 9;
    // DeleteItem refuses the out-of-range row but still resets m_nSelItem to -1.
    EXPECT_EQ(s.DeleteItem(kShangwu), -1);
    EXPECT_EQ(s.m_nSelItem, -1);
}

TEST_F(ZuoxiShijianEditTest, ModifyAndDelete) {
    s.m_nSelItem = 2;
    // ModifyItem rewrites the remembered row in place and accepts an empty name, which removes C
    // from the names. DeleteItem then returns the removed index and forgets the row. Here it drops
    // that empty-named item, so the names still read ABD.
    ASSERT_TRUE(s.ModifyItem(kShangwu, QString(), MakeTimeOfDay(9, 0), MakeTimeOfDay(9, 45)));
    EXPECT_EQ(Names(), QStringLiteral("ABD"));  // an empty name is accepted by a change
    EXPECT_EQ(s.m_Biao.morning.items[2].start, MakeTimeOfDay(9, 0));
    EXPECT_EQ(s.m_nSelItem, 2);
    EXPECT_EQ(s.DeleteItem(kShangwu), 2);
    EXPECT_EQ(Names(), QStringLiteral("ABD"));
    EXPECT_EQ(s.m_Biao.morning.items.size(), 3u);
    EXPECT_EQ(s.m_nSelItem, -1);
}

TEST_F(ZuoxiShijianEditTest, Shifts) {
    struct Case {
        int minutes;
        bool earlier;
        ZuoxiShijianSchedule::ShiftResult result;
        const char* firstStart;
    };
    using R = ZuoxiShijianSchedule::ShiftResult;
    // Every item starts at 00:30 and lasts 45 minutes. An amount of 360 minutes or more in
    // magnitude is Refused, and 0 gives Nothing. A negative amount reverses the direction, so −30
    // earlier moves to 01:00 and −359 later moves to 18:31 the day before. All items move together
    // and keep their lengths.
    for (const Case& c : {Case{359, false, R::Shifted, "06:29"}, Case{360, false, R::Refused, "00:30"},
                          Case{360, true, R::Refused, "00:30"}, Case{0, true, R::Nothing, "00:30"},
                          Case{60, true, R::Shifted, "23:30"}, Case{-30, true, R::Shifted, "01:00"},
                          Case{-359, false, R::Shifted, "18:31"}, Case{-360, false, R::Refused, "00:30"},
                          Case{-99999999, true, R::Refused, "00:30"}, Case{-99999999, false, R::Refused, "00:30"}}) {
        SCOPED_TRACE(testing::Message() << c.minutes << (c.earlier ? " earlier" : " later"));
        for (auto& item : s.m_Biao.morning.items) {
            item.start = MakeTimeOfDay(0, 30);
            item.end = MakeTimeOfDay(1, 15);
        }
        s.m_nShiftMinutes = c.minutes;
        EXPECT_EQ(s.ShiftItems(kShangwu, c.earlier), c.result);
        EXPECT_EQ(FormatHourMinute(s.m_Biao.morning.items[0].start), QString::fromLatin1(c.firstStart));
        EXPECT_EQ(FormatHourMinute(s.m_Biao.morning.items[3].start), QString::fromLatin1(c.firstStart));
        EXPECT_EQ(ItemMinutes(s.m_Biao.morning.items[0].start, s.m_Biao.morning.items[0].end), 45);
    }
    // Across midnight the moment keeps the day before.
    s.m_nShiftMinutes = 60;
    for (auto& item : s.m_Biao.morning.items)
        item.start = MakeTimeOfDay(0, 30);
    s.ShiftItems(kShangwu, true);
    EXPECT_EQ(s.m_Biao.morning.items[0].start, MakeTimeOfDay(0, 30) - 3600);
    EXPECT_LT(s.m_Biao.morning.items[0].start, MakeTimeOfDay(0, 0));
}

// Shifts add up, but never carry a time beyond the day before or after 1 January 2000: the
// shift that would is refused whole, so every stored time fits the table's 32-bit seconds.
TEST_F(ZuoxiShijianEditTest, RepeatedShiftsStopAtTheNeighbouringDays) {
    // All items start at 08:00 and D ends at 23:00, and each shift is 5 hours. Four later shifts
    // bring that end to 19:00 the next day; a fifth would cross past the day after, so it is
    // OutOfRange and nothing moves. Going back, 10 shifts take the starts from 04:00 the next day
    // to 02:00 the day before.
    for (auto& item : s.m_Biao.morning.items) {
        item.start = MakeTimeOfDay(8, 0);
        item.end = MakeTimeOfDay(8, 45);
    }
    s.m_Biao.morning.items[3].end = MakeTimeOfDay(23, 0);
    s.m_nShiftMinutes = 300;
    int shifted = 0;
    while (s.ShiftItems(kShangwu, false) == ZuoxiShijianSchedule::ShiftResult::Shifted)
        ++shifted;
    EXPECT_EQ(shifted, 4);  // a fifth would put 23:00 on 3 January, 00:00
    EXPECT_EQ(s.ShiftItems(kShangwu, false), ZuoxiShijianSchedule::ShiftResult::OutOfRange);
    EXPECT_EQ(s.m_Biao.morning.items[3].end, MakeTimeOfDay(23, 0) + 4 * 300 * 60);
    shifted = 0;
    while (s.ShiftItems(kShangwu, true) == ZuoxiShijianSchedule::ShiftResult::Shifted)
        ++shifted;
    EXPECT_EQ(shifted, 10);
    EXPECT_EQ(s.m_Biao.morning.items[0].start, MakeTimeOfDay(8, 0) - 6 * 300 * 60);
    EXPECT_GE(s.m_Biao.morning.items[0].start, MakeTimeOfDay(0, 0) - 86400);
}

TEST(ZuoxiShijianLabels, TextsOfThePrintedTable) {
    ZuoxiShijianSchedule s;
    s.m_strSchoolName = QStringLiteral("实验中学");
    // SetLabels fills the four column heads, the title from the school name with a fixed suffix,
    // and a date line from the given date. Break rows get no text.
    s.SetLabels(QDate(2024, 3, 5));
    EXPECT_EQ(s.m_Biao.wubieHead.text, QStringLiteral("午\u3000别"));
    EXPECT_EQ(s.m_Biao.itemHead.text, QStringLiteral("项\u3000目"));
    EXPECT_EQ(s.m_Biao.minutesHead.text, QStringLiteral("分\u3000钟"));
    EXPECT_EQ(s.m_Biao.timesHead.text, QStringLiteral("起 止 时 间"));
    EXPECT_EQ(s.m_Biao.title.text, QStringLiteral("实验中学作息时间表"));
    EXPECT_EQ(s.m_Biao.dateLine.text, QStringLiteral("2024年3月5日 起执行"));
    EXPECT_TRUE(s.m_Biao.noonBreak.text.isEmpty());
    EXPECT_TRUE(s.m_Biao.activity.text.isEmpty());
}

}  // namespace
