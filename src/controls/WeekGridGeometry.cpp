/*
 * Turns the grid ratios, the school days and the four period counts into pixel rectangles and
 * label texts for every child of a weekly grid. ComputeWeekGrid first finds the pixels per ratio
 * unit. It then lays out the header row left to right and the label column top to bottom, block by
 * block. Last, it crosses each day header with each period row to give the cells.
 */
#include "controls/WeekGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Truncates toward zero, so any fraction of a pixel is dropped; 0.8 units at 97.5 px per unit
// gives 78.
int px(double v) { return int(std::trunc(v)); }

}  // namespace

// Puts one strip between morning and afternoon when both have periods, and one before the evening
// when any earlier block has periods; morning reading never adds a strip. Counts {1,4,0,2} give 1.
int SeparatorCount(const int counts[4]) {
    const int m = std::max(0, counts[1]), a = std::max(0, counts[2]), e = std::max(0, counts[3]);
    int s = 0;
    if (m > 0 && a > 0)
        ++s;
    if (e > 0 && (a > 0 || m > 0))
        ++s;
    return s;
}

QString DayHeaderText(int day) {
    static const char16_t* names[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    if (day >= 1 && day <= 7)
        return QString::fromUtf16(names[day - 1]);
    // Days outside 1..7 keep the digit form instead of failing.
    return QStringLiteral("星期%1").arg(day);
}

QString MorningReadingLabel(int period, int count) {
    if (count == 1)
        return QStringLiteral("早  读");
    return QStringLiteral("早读 %1").arg(period);
}

QString PeriodLabel(int period) { return QStringLiteral("第%1节").arg(period); }

WeekGridGeometry ComputeWeekGrid(const GridRatios& r, const std::vector<int>& days, const int countsIn[4], int width,
                                 int height) {
    const int z = std::max(0, countsIn[0]), m = std::max(0, countsIn[1]), a = std::max(0, countsIn[2]),
              e = std::max(0, countsIn[3]);
    const int counts[4] = {z, m, a, e};
    const int nd = int(days.size());
    WeekGridGeometry g;
    g.rows = z + m + a + e;
    const int s = SeparatorCount(counts);
    // With LessonGrid ratios, 5 days and counts {1,4,3,0}: 5.8 width units and 8 + 0.6 + 0.2 = 8.8
    // height units, so 580 x 880 pixels give 100 pixels per unit, a label column of 80 and a
    // header of 60.
    const double wUnits = nd * r.DayColumn + r.LabelColumn;
    const double hUnits = g.rows * r.PeriodRow + r.HeaderRow + s * r.SeparatorRow;
    // A total of zero units gives a unit of 0 rather than a division by zero, so every rectangle
    // collapses to zero size.
    g.unitW = wUnits > 0 ? width / wUnits : 0;
    g.unitH = hUnits > 0 ? height / hUnits : 0;

    const int L = px(r.LabelColumn * g.unitW);
    const int headerH = px(r.HeaderRow * g.unitH);
    g.corner = RECT{0, 0, L, headerH};

    int x = L;
    for (int day : days) {
        const int right = x + px(r.DayColumn * g.unitW);
        g.dayHeaders.push_back({DayHeaderText(day), RECT{x, 0, right, headerH}});
        x = right;
    }
    // Separators span the label column and every day column; with no days they stop at the label
    // column.
    const int gridRight = g.dayHeaders.empty() ? L : g.dayHeaders.back().rect.right;

    // The vertical block text fills x from 0 to labelLeft, and the period labels fill x from
    // labelLeft to L.
    const int labelLeft = px(r.BlockColumn * g.unitW);
    const int rowH = px(r.PeriodRow * g.unitH);
    const int sepH = px(r.SeparatorRow * g.unitH);
    // Each block starts where the child placed before it ends.
    int y = headerH;
    const auto addLabels = [&](std::vector<GridLabel>& into, int count, auto text) {
        for (int i = 1; i <= count; ++i) {
            into.push_back({text(i), RECT{labelLeft, y, L, y + rowH}});
            y += rowH;
        }
    };

    const int morningTop = y;
    // Morning-reading and morning labels share one list, and the morning periods restart at 1.
    addLabels(g.morningLabels, z, [&](int i) { return MorningReadingLabel(i, z); });
    addLabels(g.morningLabels, m, [](int i) { return PeriodLabel(i); });
    if (m > 0) {
        // Starts at morningTop, so the morning block also covers the morning-reading rows; with no
        // morning periods, the reading rows get no block.
        g.morningBlock = RECT{0, morningTop, labelLeft, y};
        if (a > 0 || e > 0) {
            g.morningSeparator = RECT{0, y, gridRight, y + sepH};
            y += sepH;
        }
    }
    const int afternoonTop = y;
    addLabels(g.afternoonLabels, a, [](int i) { return PeriodLabel(i); });
    if (a > 0) {
        g.afternoonBlock = RECT{0, afternoonTop, labelLeft, y};
        if (e > 0) {
            g.afternoonSeparator = RECT{0, y, gridRight, y + sepH};
            y += sepH;
        }
    }
    const int eveningTop = y;
    addLabels(g.eveningLabels, e, [](int i) { return PeriodLabel(i); });
    if (e > 0)
        g.eveningBlock = RECT{0, eveningTop, labelLeft, y};

    // Row j of a day: the part and period it stands for and the label whose height it takes.
    std::vector<std::pair<tagTIMESLICE, RECT>> rows;
    rows.reserve(size_t(g.rows));
    for (int j = 1; j <= g.rows; ++j) {
        int part, period;
        const GridLabel* label;
        // Reading rows and morning rows both index the shared morning list, hence j - 1 in both
        // branches.
        if (j <= z) {
            part = 0, period = j, label = &g.morningLabels[size_t(j - 1)];
        } else if (j <= z + m) {
            part = 1, period = j - z, label = &g.morningLabels[size_t(j - 1)];
        } else if (j <= z + m + a) {
            part = 2, period = j - z - m, label = &g.afternoonLabels[size_t(j - z - m - 1)];
        } else {
            part = 3, period = j - z - m - a, label = &g.eveningLabels[size_t(j - z - m - a - 1)];
        }
        // Day 0 is a placeholder; each column below puts in its own day.
        rows.push_back({tagTIMESLICE{0, period, part}, label->rect});
    }
    g.cells.reserve(size_t(nd) * size_t(g.rows));
    for (int d = 0; d < nd; ++d) {
        const RECT& header = g.dayHeaders[size_t(d)].rect;
        for (const auto& [slot, labelRect] : rows) {
            const tagTIMESLICE cellSlot{days[size_t(d)], slot.Kejie, slot.Wubie};
            // Cells go day by day; each takes its x edges from its day header and its y edges from
            // its row's label, so the truncated edges line up.
            g.cells.push_back({cellSlot, RECT{header.left, labelRect.top, header.right, labelRect.bottom}});
        }
    }
    return g;
}

}  // namespace controls

