/*
 * Computes, in pixels, a week grid for a W by H area: a corner, one heading per school day, row
 * labels for early readings and for the morning, afternoon and evening periods, a name strip per
 * day part, separator bands between parts, and one cell per day and row paired with its time slot.
 * Text boxes inside one cell are worked out separately from a kind number. Nothing is drawn here.
 */
#include "substitute/AddDaikeLayout.h"

#include <algorithm>

namespace substitute {

namespace {
// Casts toward zero, dropping the fraction of every size.
int trunc(double v) { return int(v); }
}  // namespace

// wubie must be 0 to 3; the clamp keeps each row count within 0 to 9.
int PartCount(const CSchoolRecord& week, int wubie) {
    const int counts[4] = {week.zaonum, week.Mornum, week.Aftnum, week.Evenum};
    return std::clamp(counts[wubie], 0, 9);
}

QString WeekdayHeading(int xingqi) {
    static const char16_t* names[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    // A day number outside 1 to 7 gets the bare heading 星期.
    return xingqi >= 1 && xingqi <= 7 ? QString::fromUtf16(names[xingqi - 1]) : QStringLiteral("星期");
}

GridLayout LayOutGrid(const CSchoolRecord& week, int W, int H) {
    GridLayout g;
    const int D = int(week.XingqiList.size());
    const int c0 = PartCount(week, 0), c1 = PartCount(week, 1), c2 = PartCount(week, 2), c3 = PartCount(week, 3);
    const int P = c0 + c1 + c2 + c3;
    g.rows = P;
    // S counts the separator bands laid out below, one between each two day parts that follow each
    // other, so it is 2 when the morning, afternoon and evening all have periods.
    int S = 0;
    if (c2 > 0 && c1 > 0)
        ++S;
    if ((c2 > 0 && c3 != 0) || (c1 > 0 && c3 > 0))
        ++S;
    // The width is split into D day columns plus a 0.9-unit label column; for example W=790 and
    // D=7 give uw=100 and a 90-pixel corner.
    const double uw = W / (D * 1.0 + 0.9);
    // The height is split into P rows, a 0.9-unit heading row and 0.2 of a row per separator; P=8,
    // S=1 and H=910 give uh=100 and 20-pixel bands.
    const double uh = H / (P * 1.0 + 0.9 + S * 0.2);
    g.corner = RECT{0, 0, trunc(0.9 * uw), trunc(0.9 * uh)};
    int left = g.corner.right;
    for (int d = 0; d < D; ++d) {
        g.dayHeads.push_back({WeekdayHeading(week.XingqiList[d]), RECT{left, 0, left + trunc(uw), g.corner.bottom}});
        left += trunc(uw);
    }
    // The part name takes the strip left of 0.4 units, and the row labels take the rest of the
    // corner's width.
    const int labelLeft = trunc(0.4 * uw);
    const int rowH = trunc(uh);
    const int sepH = trunc(0.2 * uh);
    const int gridRight = D > 0 ? g.dayHeads.back().rect.right : g.corner.right;
    auto stack = [&](std::vector<GridLabel>& labels, int top, const QString& text) {
        labels.push_back({text, RECT{labelLeft, top, g.corner.right, top + rowH}});
        return top + rowH;
    };
    int y = g.corner.bottom;
    for (int k = 1; k <= c0; ++k)
        y = stack(g.morningLabels, y, c0 == 1 ? QStringLiteral("早  读") : QString::asprintf("早读 %d", k));
    for (int k = 1; k <= c1; ++k)
        y = stack(g.morningLabels, y, QString::asprintf("第%d节", k));
    // With no morning periods, early readings alone get no name strip, and the next part starts
    // right below them.
    int next = y;  // where the next block starts: below what stands above it
    if (c1 > 0) {
        g.hasMorningBlock = true;
        g.morningBlock = {QStringLiteral("上午"), RECT{0, g.corner.bottom, labelLeft, y}};
        if (c2 > 0 || c3 != 0) {
            g.hasSeparator1 = true;
            g.separator1 = RECT{0, y, gridRight, y + sepH};
            next = y + sepH;
        }
    }
    if (c2 != 0) {
        const int top = next;
        int yy = top;
        for (int k = 1; k <= c2; ++k)
            yy = stack(g.afternoonLabels, yy, QString::asprintf("第%d节", k));
        g.hasAfternoonBlock = true;
        g.afternoonBlock = {QStringLiteral("下午"), RECT{0, top, labelLeft, yy}};
        next = yy;
        if (c2 > 0 && c3 > 0) {
            g.hasSeparator2 = true;
            g.separator2 = RECT{0, yy, gridRight, yy + sepH};
            next = yy + sepH;
        }
    }
    if (c3 != 0) {
        const int top = next;
        int yy = top;
        for (int k = 1; k <= c3; ++k)
            yy = stack(g.eveningLabels, yy, QString::asprintf("第%d节", k));
        g.hasEveningBlock = true;
        g.eveningBlock = {QStringLiteral("晚自习"), RECT{0, top, labelLeft, yy}};
    }
    std::vector<std::pair<RECT, tagTIMESLICE>> rowSlots;
    for (int r = 0; r < int(g.morningLabels.size()); ++r)
        rowSlots.push_back({g.morningLabels[r].rect, r < c0 ? tagTIMESLICE{0, r + 1, 0} : tagTIMESLICE{0, r - c0 + 1, 1}});
    for (int r = 0; r < int(g.afternoonLabels.size()); ++r)
        rowSlots.push_back({g.afternoonLabels[r].rect, tagTIMESLICE{0, r + 1, 2}});
    for (int r = 0; r < int(g.eveningLabels.size()); ++r)
        rowSlots.push_back({g.eveningLabels[r].rect, tagTIMESLICE{0, r + 1, 3}});
    // Cells go day by day, so the cell for day d and row r is at index d*P+r, and cellSlots runs
    // parallel to cells.
    for (int d = 0; d < D; ++d)
        for (const auto& [rect, slot] : rowSlots) {
            g.cells.push_back(RECT{g.dayHeads[d].rect.left, rect.top, g.dayHeads[d].rect.right, rect.bottom});
            g.cellSlots.push_back(tagTIMESLICE{week.XingqiList[d], slot.Kejie, slot.Wubie});
        }
    return g;
}

// Kinds 1 and 2 give two full-width lines and kind 3 gives two lines in each half; any other kind
// gives nothing, and empty texts are skipped.
std::vector<CellTextItem> AddDaikeCellTexts(int kind, const COURSECELLTEXT& t, int W, int H) {
    const int H40 = trunc(0.4 * H);
    std::vector<CellTextItem> items;
    auto add = [&](const QString& text, RECT box, double divisor) {
        if (!text.isEmpty())
            items.push_back({text, box, trunc((box.bottom - box.top) / divisor)});
    };
    switch (kind) {
    case 1:
    case 2:
        add(t.half1.line1, RECT{0, 5, W, H - H40}, 1.3);
        add(t.half1.line2, RECT{0, H - H40, W, H - 5}, kind == 1 ? 1.2 : 1.3);
        break;
    case 3:
        // The left half ends at W-W/2 and the right half starts at W/2, so for W=101 these are 51
        // and 50.
        add(t.half1.line1, RECT{0, 0, W - W / 2, H - H40}, 1.25);
        add(t.half1.line2, RECT{0, H - H40, W - W / 2, H - 5}, 1.25);
        add(t.half2.line1, RECT{W / 2, 0, W, H - H40}, 1.25);
        add(t.half2.line2, RECT{W / 2, H - H40, W, H - 5}, 1.25);
        break;
    default:
        break;
    }
    return items;
}

}  // namespace substitute
