#pragma once

#include "printing/sheet/CourseBiao.h"

#include <functional>
#include <vector>

// Fitting every text of a sheet to its rectangle, and the list of what drawing a sheet paints.
// Both are pure: the text measurement comes in as a function (the width of a text in a font on
// the device the sheet is fitted for), and the painting is left to whoever renders the list.

// Width in device pixels of a single line of text in the font the record describes.
using TextWidthFn = std::function<int(const LOGFONTW& font, const QString& text)>;

// The fitting rule: a font of the starting height, measured once, shrunk once when the text plus
// k average characters does not fit the width (then sized for n + k2 characters). Never grows.
LOGFONTW FitText(const QString& text, int width, int startHeight, LOGFONTW base, int k, int k2,
                 const TextWidthFn& measure);

// Fits title, band, corner, headings, block characters, labels, break rows and cells, in that
// order; writes fonts only. Empty texts keep their stored font.
void FitSheetFontsWith(COURSEBIAO& sheet, const TextWidthFn& measure, const COURSEBIAOXIANSHI& xianshi,
                       const COURSEBIAOFONT& biaoFont);

// Rectangles of the four texts of the information band.
struct BandRects {
    RECT name, subjects, total, date;
};
BandRects BandTextRects(const RECT& band);
QString TotalPeriodsText(int total);

// What drawing a sheet paints, in painting order.
struct SheetDrawOp {
    enum Kind { Frame, Diagonal, Text };
    enum Align { Centre, Left, Right };
    Kind kind = Frame;
    RECT rect;
    QString text;
    LOGFONTW font;
    Align align = Centre;
};
std::vector<SheetDrawOp> SheetDrawList(const COURSEBIAO& sheet, const COURSEBIAOXIANSHI& xianshi);
