/*
 * Computes the rectangle of every cell of the schedule table from a page's size and margins, and
 * builds the page descriptions for the screen preview and for a printer. The width inside the
 * margins is split into six columns: one each for the part label, the item name and the minutes,
 * and three for the times. The height is split into row units: one per item, plus 3.5 for the
 * title (1.5), the date line (1) and the header (1), plus 1.5 for each break row that is shown.
 */
#include "printing/schedulemodel/ZuoxiShijianLayout.h"

namespace {

using platform::gdi::Rect;

// Stacks the items of one part of the day from `top`; returns the bottom of the last one.
int StackItems(ZUOXISHIJIANWUBIE& part, int x0, int x1, int x2, int top, int r1) {
    // Each item gets one row between x1 and x2. The part's label cell spans x0–x1 over all of
    // them, and it has zero height when the part has no items.
    int y = top;
    for (auto& item : part.items) {
        item.cell = Rect{x1, y, x2, y + r1};
        y += r1;
    }
    part.cell = Rect{x0, top, x1, y};
    return y;
}

}  // namespace

void LayoutScheduleTable(ZUOXISHIJIANBIAO& biao, const ZUOXISHIJIANYEMIAN& yemian) {
    const int nM = int(biao.morning.items.size());
    const int nA = int(biao.afternoon.items.size());
    const int nE = int(biao.evening.items.size());
    const double col = (yemian.width - yemian.left - yemian.right) / 6.0;
    // With 4, 3 and 3 items the units come to 10 + 3.5 + 1.5 + 1.5 = 16.5. On the 96-dpi screen
    // page (margins of 75) that is 924 / 16.5, so r1 = 56 and r15 = 84.
    double units = nM + nA + nE + 3.5;
    if (nA > 0)
        units += 1.5;
    if (nE > 0)
        units += 1.5;
    const double row = (yemian.height - yemian.bottom - yemian.top) / units;
    const int r1 = int(row);
    const int r15 = int(row * 1.5);
    const int right = yemian.width - yemian.right;

    biao.title.cell = Rect{yemian.left, yemian.top, right, yemian.top + r15};
    const int titleBottom = biao.title.cell.bottom;
    biao.dateLine.cell = Rect{yemian.left, titleBottom, right, titleBottom + r1};

    const int x0 = yemian.left;
    const int x1 = x0 + int(col);
    const int x2 = x1 + int(col);
    const int x3 = x2 + int(col);
    // The times column takes int(3·col). On the screen page at 96 dpi, col = 608 / 6 ≈ 101.3, so
    // x1 = 176, x2 = 277, x3 = 378 and x4 = 682, while the right margin is at 683.
    const int x4 = x3 + int(3 * col);
    const int y0 = biao.dateLine.cell.bottom;
    const int y1 = y0 + r1;
    biao.wubieHead.cell = Rect{x0, y0, x1, y1};
    biao.itemHead.cell = Rect{x1, y0, x2, y1};
    biao.minutesHead.cell = Rect{x2, y0, x3, y1};
    biao.timesHead.cell = Rect{x3, y0, x4, y1};

    const int morningBottom = StackItems(biao.morning, x0, x1, x2, y1, r1);
    // The noon break has height only when the afternoon has items, matching the 1.5 units added
    // above. The activity row works the same way for the evening.
    biao.noonBreak.cell = Rect{x0, morningBottom, x4, morningBottom + (nA > 0 ? r15 : 0)};
    const int afternoonBottom = StackItems(biao.afternoon, x0, x1, x2, biao.noonBreak.cell.bottom, r1);
    biao.activity.cell = Rect{x0, afternoonBottom, x4, afternoonBottom + (nE > 0 ? r15 : 0)};
    StackItems(biao.evening, x0, x1, x2, biao.activity.cell.bottom, r1);
}

// For example, 96 dpi gives int(75.59) = 75.
int TwoCentimetres(int dpi) { return int(dpi / 2.54 * 2.0); }

ZUOXISHIJIANYEMIAN ScreenPage(int logPixelsX, int logPixelsY) {
    ZUOXISHIJIANYEMIAN page;
    page.height = 1074;
    page.width = 758;
    page.left = page.right = TwoCentimetres(logPixelsX);
    page.top = page.bottom = TwoCentimetres(logPixelsY);
    return page;
}

ZUOXISHIJIANYEMIAN PrinterPage(int horzRes, int vertRes, int logPixelsX, int logPixelsY) {
    ZUOXISHIJIANYEMIAN page;
    page.height = vertRes;
    page.width = horzRes;
    page.left = page.right = TwoCentimetres(logPixelsX);
    page.top = page.bottom = TwoCentimetres(logPixelsY);
    return page;
}

ZUOXISHIJIANYEMIAN ScalePage(const ZUOXISHIJIANYEMIAN& printer, int screenX, int screenY, int printerX, int printerY) {
    // A device that reports no resolution would divide by zero; its page is kept unscaled.
    const double sx = printerX > 0 && screenX > 0 ? double(screenX) / printerX : 1.0;
    const double sy = printerY > 0 && screenY > 0 ? double(screenY) / printerY : 1.0;
    ZUOXISHIJIANYEMIAN page;
    page.height = int(printer.height * sy);
    page.width = int(printer.width * sx);
    page.left = page.right = int(printer.left * sx);
    page.top = page.bottom = int(printer.top * sy);
    return page;
}
