#pragma once

#include <QString>

#include <cstdint>

// The texts of the progress log, as pure functions of the counters and times.
namespace paike {

struct TimeParts {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    int microseconds = 0;
};
TimeParts SplitNanoseconds(std::int64_t ns);

// "已用时:%d小时%2d分钟%2d秒%3d毫秒\r\n"
QString FormatElapsedLine(std::int64_t ns);
// "已完成排课/总节数:%d / %d" (no line break: the running display)
QString FormatCountText(int placed, int total);
// "100%" when everything due was placed (also 0 of 0), else the share with two decimals.
QString FormatDegree(int placed, int total);
// The whole log after a run: count line, "排课完成!完成度:", degree, time used to the microsecond.
QString FormatSummary(int placed, int total, std::int64_t elapsedNs);
// The log after 删除选中班级的课: the stored lessons deleted, the lessons of an unsaved run's
// result that went with them, and whether the rest of that result still waits for its save.
QString FormatDeletionText(int storedDeleted, int unsavedDropped, bool stillPending);

}  // namespace paike
