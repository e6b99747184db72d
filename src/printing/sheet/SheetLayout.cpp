/*
 * Builds the timetable grid of a sheet from the school week and then places every part of it on a
 * page. BuildSheetGrid sizes the arrays, tags each cell with its day, period and block, writes the
 * fixed texts, and then calls LayoutSheetRects. The layout divides the page height into U row
 * units and the width into V column units. Parts are stacked top to bottom, each starting where
 * the one above ended, with every size truncated to whole pixels. Cells are stored day by day, and
 * the layout reads them back in that same order.
 */
#include "printing/sheet/SheetLayout.h"

#include "data/SchoolRecord.h"

#include <cmath>

namespace {

// Truncates toward zero: steps(0.9, 50.0) gives 45.
int steps(double ratio, double unit) { return static_cast<int>(std::trunc(ratio * unit)); }

QString weekdayHeading(int day) {
    static const char16_t* const names[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                            u"星期五", u"星期六", u"星期日"};
    // Day numbers outside 1 to 7 get the number itself appended, so day 9 gives 星期9.
    if (day >= 1 && day <= 7)
        return QString::fromUtf16(names[day - 1]);
    return QString::asprintf("星期%d", day);
}

// Labels of one block, top to bottom, starting at `top`; the strip covers them.
int layoutBlock(COURSEBIAOWUBIE& block, const RECT& corner, int top, double rh, double cw, const SheetRatios& r) {
    const int labelLeft = corner.left + steps(r.m_StripCols, cw);
    int y = top;
    for (auto& label : block.periodLabels) {
        // Each bottom is computed from the previous label's truncated bottom, so rounding stays
        // per label. The strip covers exactly the labels, and the returned y is where the next
        // part starts.
        const int bottom = y + steps(r.m_PeriodRows, rh);
        label.rect = {labelLeft, y, corner.right, bottom};
        y = bottom;
    }
    block.strip = {corner.left, top, labelLeft, y};
    return y;
}

}  // namespace

bool BuildSheetGrid(COURSEBIAO& sheet, const CSchoolRecord& school, const RECT& page, const SheetRatios& ratios) {
    sheet.page = page;
    // ready is set even when the function returns false for a week with no days.
    sheet.ready = 1;
    const int days = static_cast<int>(school.XingqiList.size());
    if (days == 0)
        return false;
    // Negative counts are treated as zero.
    const int c0 = std::max(0, school.WubieJieshu[0]);
    const int c1 = std::max(0, school.WubieJieshu[1]);
    const int c2 = std::max(0, school.WubieJieshu[2]);
    const int c3 = std::max(0, school.WubieJieshu[3]);
    const int counts[4] = {c0, c1, c2, c3};
    sheet.dayHeads.resize(days);
    // The morning block holds both the early readings (c0) and the morning periods (c1), in that
    // order.
    sheet.morning.periodLabels.resize(c0 + c1);
    sheet.afternoon.periodLabels.resize(c2);
    sheet.evening.periodLabels.resize(c3);
    // Example: 5 days with counts 1, 4, 4 and 2 give 5 × 11 = 55 cells.
    sheet.cells.resize(static_cast<size_t>(days) * (c0 + c1 + c2 + c3));

    size_t i = 0;
    // Order is day, then block 0 to 3, then period from 1, and the period number restarts in each
    // block. LayoutSheetRects relies on this order: cell i is on day i / R at row i % R.
    for (int day : school.XingqiList)
        for (int wubie = 0; wubie < 4; ++wubie)
            for (int kejie = 1; kejie <= counts[wubie]; ++kejie) {
                auto& cell = sheet.cells[i++];
                cell.Xingqi = day;
                cell.Kejie = kejie;
                cell.Wubie = wubie;
            }

    sheet.title.text = school.Quancheng + QStringLiteral("课程表");
    for (int d = 0; d < days; ++d)
        sheet.dayHeads[d].text = weekdayHeading(school.XingqiList[d]);

    auto& morning = sheet.morning.periodLabels;
    // Several early readings are numbered; a single one gets the spaced label.
    if (c0 > 1)
        for (int k = 0; k < c0; ++k)
            morning[k].text = QString::asprintf("早读%d", k + 1);
    else if (c0 == 1)
        morning[0].text = QStringLiteral("早 读");
    // Morning period labels start at index c0, and their numbering restarts at 1 after the
    // readings.
    for (int k = 0; k < c1; ++k)
        morning[c0 + k].text = QString::asprintf("第%d节", k + 1);
    for (int k = 0; k < c2; ++k)
        sheet.afternoon.periodLabels[k].text = QString::asprintf("第%d节", k + 1);
    for (int k = 0; k < c3; ++k)
        sheet.evening.periodLabels[k].text = QString::asprintf("第%d节", k + 1);

    // A break text is written only when it has blocks on both sides. Otherwise an earlier text is
    // left untouched, not cleared.
    if (c2 > 0 && (c0 > 0 || c1 > 0))
        sheet.middayBreak.text = QStringLiteral("午      间      休      息");
    if (c3 > 0 && (c0 > 0 || c1 > 0 || c2 > 0))
        sheet.activityBreak.text = QStringLiteral("课      外      活      动");

    LayoutSheetRects(sheet, page, ratios);
    return true;
}

void LayoutSheetRects(COURSEBIAO& sheet, const RECT& page, const SheetRatios& r) {
    const double W = page.right - page.left;
    const double H = page.bottom - page.top;
    const int D = static_cast<int>(sheet.dayHeads.size());
    const int m = static_cast<int>(sheet.morning.periodLabels.size());
    const int a = static_cast<int>(sheet.afternoon.periodLabels.size());
    const int e = static_cast<int>(sheet.evening.periodLabels.size());
    const bool midday = m != 0 && a != 0;
    const bool activity = (m != 0 || a != 0) && e != 0;

    // With defaults and m = 5, a = 4, e = 2: 11 + 0.8 + 1.2 + 0.6 = 13.6, and both breaks bring it
    // to 14.8. A 1480-pixel page then gives rh = 100.
    double U = (m + a + e) * r.m_PeriodRows + r.m_HeaderRows + r.m_TitleRows + r.m_BandRows;
    if (midday)
        U += r.m_BandRows;
    if (activity)
        U += r.m_BandRows;
    const double V = D * r.m_DayCols + r.m_LabelCols;
    // A degenerate page or an empty week still gives finite rectangles.
    const double rh = U > 0 ? H / U : 0.0;
    const double cw = V > 0 ? W / V : 0.0;

    auto& title = sheet.title.rect;
    // The title is inset by 15% of the page width on each side.
    title = {page.left + steps(0.15, W), page.top, page.right - steps(0.15, W), page.top + steps(r.m_TitleRows, rh)};
    auto& band = sheet.head.rect;
    band = {page.left, title.bottom, page.right, title.bottom + steps(r.m_BandRows, rh)};
    auto& corner = sheet.corner.rect;
    // The corner is one label column wide. layoutBlock splits that width into the strip and the
    // labels.
    corner = {page.left, band.bottom, page.left + steps(r.m_LabelCols, cw), band.bottom + steps(r.m_HeaderRows, rh)};

    int x = corner.right;
    for (auto& head : sheet.dayHeads) {
        head.rect = {x, corner.top, x + steps(r.m_DayCols, cw), corner.bottom};
        x = head.rect.right;
    }
    // Because of truncation, this right edge of the grid may fall short of page.right. The break
    // rows stop at this edge.
    const int gridRight = x;

    const int morningBottom = layoutBlock(sheet.morning, corner, corner.bottom, rh, cw, r);
    auto& mid = sheet.middayBreak.rect;
    if (midday)
        mid = {page.left, morningBottom, gridRight, morningBottom + steps(r.m_BandRows, rh)};
    else
        mid = {page.left, corner.bottom, page.right, corner.bottom};

    int afternoonBottom = morningBottom;
    if (a != 0)
        afternoonBottom = layoutBlock(sheet.afternoon, corner, mid.bottom, rh, cw, r);

    auto& act = sheet.activityBreak.rect;
    if (activity) {
        const int top = a != 0 ? afternoonBottom : morningBottom;
        act = {corner.left, top, gridRight, top + steps(r.m_BandRows, rh)};
    } else {
        // Here an evening has no earlier block, so it starts on this zero-height row, directly
        // under the headings.
        act = mid;
    }
    if (e != 0)
        layoutBlock(sheet.evening, corner, act.bottom, rh, cw, r);

    const int R = m + a + e;
    // With no periods there are no rows; returning here also avoids dividing by R.
    if (R == 0)
        return;
    for (size_t i = 0; i < sheet.cells.size(); ++i) {
        const int d = static_cast<int>(i) / R;
        const int row = static_cast<int>(i) % R;
        // row picks the label of the block it falls in, and the cell takes that label's top and
        // bottom.
        const RECT& label = row < m       ? sheet.morning.periodLabels[row].rect
                            : row < m + a ? sheet.afternoon.periodLabels[row - m].rect
                                          : sheet.evening.periodLabels[row - m - a].rect;
        // A cell beyond the headings (a sheet whose arrays disagree) keeps an empty width.
        const RECT column = d < D ? sheet.dayHeads[d].rect : RECT{gridRight, 0, gridRight, 0};
        sheet.cells[i].rect = {column.left, label.top, column.right, label.bottom};
    }
}
