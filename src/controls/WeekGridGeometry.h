#pragma once

#include "data/Records.h"

#include <QString>

#include <optional>
#include <vector>

// Where every part of a weekly grid goes: the corner, one header per school day, the period
// labels of the four parts of the day grouped into blocks with a vertical block label, separator
// strips between blocks, and one cell per slot. The rule is shared by the lesson grid, the
// floating timetables and the restriction grid, which differ only in their ratios.
namespace controls {

struct GridRatios {
    double BlockColumn = 0.3;   // block-label column, in day columns
    double DayColumn = 1.0;     // one day column
    double LabelColumn = 0.8;   // whole label column and the corner
    double HeaderRow = 0.6;     // header row and corner, in period rows
    double PeriodRow = 1.0;     // one period row
    double SeparatorRow = 0.2;  // one separator strip

    static GridRatios LessonGrid() { return {0.3, 1.0, 0.8, 0.6, 1.0, 0.2}; }
    static GridRatios MiniTimetable() { return {0.4, 1.0, 0.9, 0.9, 1.0, 0.2}; }
    static GridRatios RestrictionGrid() { return {0.4, 1.0, 0.9, 0.9, 1.0, 0.15}; }
};

struct GridLabel {
    QString text;
    RECT rect;
};

struct GridCellPlace {
    tagTIMESLICE slot;
    RECT rect;
};

struct WeekGridGeometry {
    double unitW = 0;
    double unitH = 0;
    int rows = 0;  // periods of one day, all parts
    RECT corner;
    std::vector<GridLabel> dayHeaders;
    std::vector<GridLabel> morningLabels;  // morning reading, then morning
    std::vector<GridLabel> afternoonLabels;
    std::vector<GridLabel> eveningLabels;
    std::optional<RECT> morningBlock;    // "上午"
    std::optional<RECT> afternoonBlock;  // "下午"
    std::optional<RECT> eveningBlock;    // "晚自习"
    std::optional<RECT> morningSeparator;
    std::optional<RECT> afternoonSeparator;
    std::vector<GridCellPlace> cells;  // day index * rows + row
};

// The week days and the period counts of the four parts (morning reading, morning, afternoon,
// evening) in a client area of width x height. Negative counts count as 0.
WeekGridGeometry ComputeWeekGrid(const GridRatios& ratios, const std::vector<int>& days, const int counts[4],
                                 int width, int height);

// The number of separator strips for the given counts.
int SeparatorCount(const int counts[4]);

// Header and label texts: "星期一" … "星期日", "星期%d" for other values; "早  读" for a single
// morning-reading period, "早读 %d" for several; "第%d节".
QString DayHeaderText(int day);
QString MorningReadingLabel(int period, int count);
QString PeriodLabel(int period);

inline constexpr const char16_t* kMorningBlockText = u"上午";
inline constexpr const char16_t* kAfternoonBlockText = u"下午";
inline constexpr const char16_t* kEveningBlockText = u"晚自习";

}  // namespace controls
