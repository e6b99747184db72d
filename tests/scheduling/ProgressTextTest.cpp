/*
 * Checks the text helpers that report a scheduling run's progress: the elapsed-time line, the
 * placed/total count and the closing summary. Each test compares exact strings, so the padding,
 * the line endings and the percentage format are all fixed here.
 */
#include "scheduling/engine/ProgressText.h"

#include <gtest/gtest.h>

using namespace paike;

namespace {

// Nanoseconds in a second, so each duration below reads as whole seconds times kSecond plus
// nanoseconds below a second.
constexpr std::int64_t kSecond = 1000000000;

// One summary case; expected is UTF-8 text and is compared after QString::fromUtf8.
struct SummaryCase {
    int placed;
    int total;
    std::int64_t ns;
    const char* expected;
};

}  // namespace

TEST(ProgressText, ElapsedLinePadsWithBlanks) {
    EXPECT_EQ(FormatElapsedLine(0), QStringLiteral("已用时:0小时 0分钟 0秒  0毫秒\r\n"));
    // 3723 s is 1 h 2 min 3 s; the 999 ns below a millisecond are dropped, not rounded up.
    EXPECT_EQ(FormatElapsedLine(3723 * kSecond + 45 * 1000000 + 999),
              QStringLiteral("已用时:1小时 2分钟 3秒 45毫秒\r\n"));
    // Hours do not wrap at a day, so the line reads 25 hours.
    EXPECT_EQ(FormatElapsedLine(25 * 3600 * kSecond + 59 * 60 * kSecond + 59 * kSecond + 999999999),
              QStringLiteral("已用时:25小时59分钟59秒999毫秒\r\n"));
}

TEST(ProgressText, CountText) {
    EXPECT_EQ(FormatCountText(0, 0), QStringLiteral("已完成排课/总节数:0 / 0"));
    EXPECT_EQ(FormatCountText(17, 240), QStringLiteral("已完成排课/总节数:17 / 240"));
}

TEST(ProgressText, Summaries) {
    const SummaryCase cases[] = {
        // nothing to place: complete, no division by zero
        {0, 0, 0, "已完成排课/总节数:0 / 0\r\n\r\n排课完成!完成度:100%\r\n用时:0小时 0分钟 0秒  0毫秒  0微妙\r\n"},
        // stopped after 7 of 8; 1 h 2 min 3.004005 s
        {7, 8, 3723 * kSecond + 4005000,
         "已完成排课/总节数:7 / 8\r\n\r\n排课完成!完成度:87.50%\r\n用时:1小时 2分钟 3秒  4毫秒  5微妙\r\n"},
        {8, 8, 999999, "已完成排课/总节数:8 / 8\r\n\r\n排课完成!完成度:100%\r\n用时:0小时 0分钟 0秒  0毫秒999微妙\r\n"},
        {1, 3, kSecond, "已完成排课/总节数:1 / 3\r\n\r\n排课完成!完成度:33.33%\r\n用时:0小时 0分钟 1秒  0毫秒  0微妙\r\n"},
        // a count that was not due at all still reads as complete rather than dividing by zero
        {2, 0, 0, "已完成排课/总节数:2 / 0\r\n\r\n排课完成!完成度:100%\r\n用时:0小时 0分钟 0秒  0毫秒  0微妙\r\n"},
        {0, 5, 0, "已完成排课/总节数:0 / 5\r\n\r\n排课完成!完成度:0.00%\r\n用时:0小时 0分钟 0秒  0毫秒  0微妙\r\n"},
    };
    // The placed and total counts are streamed so a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(FormatSummary(c.placed, c.total, c.ns), QString::fromUtf8(c.expected))
            << c.placed << " of " << c.total;
}
