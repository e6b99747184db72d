/*
 * Checks the time-slice record: a code splits into day, part and period and joins back, codes
 * alone decide whether two slices differ, a slice reads as Chinese text, and several records start
 * with fixed defaults.
 */
#include "data/Records.h"
#include "data/TimeSlice.h"

#include <gtest/gtest.h>

TEST(TimeSlice, SplitAndCode) {
    struct Case { int code, day, part, period; };
    // Each code is day times 100 plus part times 10 plus period: 732 is day 7, part 3, period 2,
    // and 0 splits to all zeros.
    for (const Case& c : {Case{213, 2, 1, 3}, Case{0, 0, 0, 0}, Case{101, 1, 0, 1}, Case{732, 7, 3, 2}}) {
        const tagTIMESLICE s = SplitTimeslice(c.code);
        EXPECT_EQ(s.Xingqi, c.day);
        EXPECT_EQ(s.Wubie, c.part);
        EXPECT_EQ(s.Kejie, c.period);
        EXPECT_EQ(s.Code(), c.code);
    }
}

TEST(TimeSlice, DiffersComparesCodes) {
    EXPECT_FALSE(TimesliceDiffers({1, 2, 1}, {1, 2, 1}));
    EXPECT_TRUE(TimesliceDiffers({1, 2, 1}, {1, 1, 2})) << "codes 112 and 121";
}

TEST(TimeSlice, Text) {
    struct Case { tagTIMESLICE s; const char16_t* text; };
    // Braces give day, period, part, as the 112 and 121 case shows: {3,4,2} is day 3, part 2 (下午),
    // period 4; day 8 leaves the weekday blank and part 5 drops the part word.
    for (const Case& c : {Case{{3, 4, 2}, u"星期三下午第4节"}, Case{{8, 1, 1}, u"星期上午第1节"},
                          Case{{1, 2, 5}, u"星期一第2节"}, Case{{7, 1, 3}, u"星期日晚上第1节"},
                          Case{{2, 1, 0}, u"星期二早读第1节"}})
        EXPECT_EQ(TimesliceText(c.s), QString::fromUtf16(c.text));
}

TEST(Records, Defaults) {
    const tagCOURSEALL lesson;
    EXPECT_TRUE(lesson.ID.isEmpty());
    EXPECT_EQ(lesson.Timeslice.Code(), 0);
    EXPECT_EQ(lesson.Type, 0);

    platform::OleDateTime::SetClockForTesting([] { return platform::OleDateTime(2026, 5, 6, 7, 8, 9); });
    const tagDAIKE daike;
    EXPECT_EQ(daike.Riqi, platform::OleDateTime(2026, 5, 6, 7, 8, 9));
    const DAIKEFILTER filter;
    EXPECT_EQ(filter.StartDate, platform::OleDateTime(2026, 1, 1, 0, 0, 0));
    EXPECT_EQ(filter.Mode, 1);
    platform::OleDateTime::SetClockForTesting({});

    const TEXTBLOCK block;
    EXPECT_EQ(block.font.lfHeight, 24);
    EXPECT_EQ(block.font.lfWeight, 400);
    EXPECT_EQ(block.font.lfCharSet, 1);
    EXPECT_EQ(block.font.lfFaceName, u"宋体"_qs);
}
