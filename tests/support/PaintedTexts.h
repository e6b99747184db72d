#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace test_support {

// One text as a widget painted it: the characters handed to the paint engine, the pixel size of
// the font they were drawn in, and where. `shown` is the part of the line (its advance across,
// ascent plus descent down) that the clipping lets through, in the painted widget's pixels: what
// a reader sees of it.
struct PaintedText {
    QString text;
    int pixelSize = 0;
    QPoint at;
    QRect shown;
    QRect line;  // the whole line in the same pixels, before any clipping

    // Every character of the line shows, none cut by a clip or the widget's edges.
    bool Whole() const { return shown == line; }
};

// Paints the widget and its children as the screen would (96 dpi) and returns every text drawn,
// in drawing order.
std::vector<PaintedText> PaintedTexts(QWidget* widget);

// What a reader gets of the widget's texts: all of them joined in drawing order when each shows
// whole at the legible size at least; otherwise the first that does not, as
// "cut: <text> (<shown> of <line>, <n> px)".
QString ReadWhole(QWidget* widget);

}  // namespace test_support
