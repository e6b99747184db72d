/*
 * Tests OleDateTime in three ways: dates map to day numbers counted from 1899-12-30, out-of-range
 * parts give an invalid status and an empty Format, and ParseDateTime accepts dashed, slashed and
 * 年月日 dates while refusing impossible or non-date text.
 */
#include "platform/variant/OleDateTime.h"

#include <gtest/gtest.h>

using platform::OleDateTime;

TEST(OleDateTime, DayNumbersFollowTheAutomationEpoch) {
    EXPECT_EQ(OleDateTime(1899, 12, 30, 0, 0, 0).m_dt, 0.0);
    // 1900-01-01 is two days after the epoch, and noon adds half a day: 2.5.
    EXPECT_EQ(OleDateTime(1900, 1, 1, 12, 0, 0).m_dt, 2.5);
    // The integer part -1 gives 1899-12-29, and the .25 is read as six hours forward into that
    // day, not back from midnight.
    EXPECT_EQ(OleDateTime(-1.25).Format("%Y-%m-%d %H:%M"), "1899-12-29 06:00");
    const OleDateTime d(2026, 12, 14, 23, 59, 59);
    EXPECT_EQ(d.GetYear(), 2026);
    EXPECT_EQ(d.GetSecond(), 59);
    EXPECT_EQ(d.GetDayOfWeek(), 2) << "a Monday";
}

TEST(OleDateTime, InvalidPartsGiveAnInvalidDate) {
    for (auto [y, m, d, h] : {std::tuple{0, 0, 0, 0}, {2024, 2, 30, 0}, {2024, 13, 1, 0}, {2024, 1, 1, 24}}) {
        OleDateTime date(y, m, d, h, 0, 0);
        EXPECT_EQ(date.GetStatus(), OleDateTime::invalid) << y << '-' << m << '-' << d;
        // An invalid date formats as empty text, whatever the pattern.
        EXPECT_EQ(date.Format("%Y"), "");
    }
}

TEST(OleDateTime, ParsesTypedDates) {
    struct Case { const char16_t* text; bool ok; const char* formatted; };
    for (const Case& c : {Case{u"2024-09-01", true, "2024-09-01 00:00:00"},
                          Case{u"2024/9/1 8:05", true, "2024-09-01 08:05:00"},
                          Case{u"2024年9月1日", true, "2024-09-01 00:00:00"},
                          Case{u"2024-02-30", false, ""}, Case{u"明天", false, ""}}) {
        OleDateTime d;
        EXPECT_EQ(d.ParseDateTime(QString::fromUtf16(c.text)), c.ok) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(d.Format("%Y-%m-%d %H:%M:%S"), c.formatted);
    }
}
