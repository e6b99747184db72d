#pragma once

#include "data/Records.h"

#include <QString>

#include <functional>
#include <vector>

// The font rules of the drawn cells, as pure functions of the cell's size (and, for the lesson
// cells, of a text measurement the caller supplies), so that they can be checked case by case.
namespace controls {

// Width in pixels of `text` drawn with the font of the given record.
using TextMeasure = std::function<int(const LOGFONTW& font, const QString& text)>;
// The measurement of the real fonts.
TextMeasure ScreenTextMeasure();

// Fits a font of start height h to a box `boxWidth` wide: with n the text's length and a the
// measured width at h divided by n (integer division), when (n + 2) * h * (a / h) exceeds the
// box width the height becomes trunc(boxWidth / ((n + 2) * (a / h))). An empty text, or a text
// that measures 0, keeps the start height. No result is below the legible cell height of the face
// (platform::gdi::LegibleCellHeight): a text that would need a smaller font, or whose start height
// is at or below it (0 and below included), gets that size and is cut at its place's edge; a text
// too long to reach the floor is not measured.
int FitFontHeight(const LOGFONTW& start, const QString& text, int boxWidth, const TextMeasure& measure);

// Height and width of a font made from a cell's size.
struct FontSize {
    int height = 0;
    int width = 0;
    bool operator==(const FontSize&) const = default;
};

// A label on one line: h = trunc(0.6 H), w = trunc(h / 2.5), narrowed until 8w + 8 fits W.
FontSize HorizontalLabelFont(int W, int H);
// A vertical label of n characters: slice s = H / n, h = trunc(0.8 s), w = trunc(h / 2.5),
// narrowed until 6w + 6 fits W. n of 0 gives a zero size.
FontSize VerticalLabelFont(int W, int H, int n);
int VerticalSliceHeight(int H, int n);
// A restriction cell: h = trunc(H / 1.5), w = trunc(h / 2.5), narrowed until 8w + 8 fits W.
FontSize RestrictedCellFont(int W, int H);

// One text of a lesson cell: the string, its box, its face and its start height.
struct CellTextItem {
    QString text;
    RECT box;
    QString face;
    int startHeight = 0;
};

// The texts a lesson cell of size W x H draws for its kind, in drawing order; empty strings are
// left out. Kind 0 and unknown kinds draw nothing.
std::vector<CellTextItem> LessonCellTexts(int kind, const COURSECELLTEXT& text, int W, int H);

// The record a lesson cell's text is drawn with: weight 400, GB2312, FF_MODERN | DEFAULT_PITCH.
LOGFONTW LessonCellFont(int height, const QString& face);

// The record of the labels and restriction cells: given height and width, charset 0, pitch and
// family 0x20; a height below the face's legible cell height is raised to it (the width to at
// least that height / 2.5).
LOGFONTW LabelFont(const FontSize& size, const QString& face);

}  // namespace controls
