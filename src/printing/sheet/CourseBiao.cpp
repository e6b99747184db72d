/*
 * Holds the plain helpers of the timetable sheet. It finds a grid cell by slot code, gives paper
 * sizes in millimetres and converts a page to device pixels, and formats the date and school-term
 * texts.
 */
#include "printing/sheet/CourseBiao.h"

#include <cmath>

void COURSEBIAO::SetKejie(int Xingqi, int Kejie, int Wubie, COURSECELLTEXT text, int kind) {
    // This is the same code as COURSEBIAOKEJIE::Code. For example, Xingqi 3, Wubie 2 and Kejie 4
    // give 324.
    const int code = Xingqi * 100 + Wubie * 10 + Kejie;
    for (auto& cell : cells) {
        if (cell.Code() != code)
            continue;
        cell.half1 = text.half1;
        cell.half2 = text.half2;
        cell.kind = kind;
        return;
    }
}

bool PaperSizeMm(int paperCode, int orientation, int& widthMm, int& heightMm) {
    int w = 0;
    int h = 0;
    switch (paperCode) {
    case PAPER_A4: w = 210; h = 297; break;
    case PAPER_A3: w = 297; h = 420; break;
    case PAPER_16K: w = 195; h = 270; break;
    default: return false;
    }
    // Landscape only swaps the two lengths; for A4 that is 297 by 210.
    if (orientation == ORIENT_LANDSCAPE)
        std::swap(w, h);
    widthMm = w;
    heightMm = h;
    return true;
}

PagePixels PageInPixels(const DAYINGYEMIAN& page, int logPixelsX, int logPixelsY) {
    // At 300 dpi there are about 11.81 pixels per millimetre, so 297 mm becomes 3507 and a 20 mm
    // margin becomes 236, putting the printable right edge at 3271.
    const double x = logPixelsX / 25.4;
    const double y = logPixelsY / 25.4;
    auto px = [](int mm, double per) { return static_cast<int>(std::trunc(mm * per)); };
    PagePixels out;
    out.width = px(page.paperWidthMm, x);
    out.height = px(page.paperHeightMm, y);
    out.printable = {px(page.marginLeftMm, x), px(page.marginTopMm, y), out.width - px(page.marginRightMm, x),
                     out.height - px(page.marginBottomMm, y)};
    return out;
}

QString SheetDateText(const COleDateTime& date) {
    const bool ok = date.GetStatus() == COleDateTime::valid;
    return QString::asprintf("%d年%d月%d日", ok ? date.GetYear() : -1, ok ? date.GetMonth() : -1,
                             ok ? date.GetDay() : -1);
}

QString SchoolTermText(const COleDateTime& today) {
    const int year = today.GetYear();
    // From month 8 of year Y the text is "Y--(Y+1)学年第一学期课程表". Before month 8 it is
    // "(Y−1)--Y学年第二学期课程表".
    if (today.GetMonth() >= 8)
        return QString::asprintf("%d--", year) + QString::asprintf("%d学年第一学期", year + 1) + QStringLiteral("课程表");
    return QString::asprintf("%d--", year - 1) + QString::asprintf("%d学年第二学期", year) + QStringLiteral("课程表");
}
