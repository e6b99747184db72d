#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace test_support {

// One text as a widget painted it: the characters handed to the paint engine, the pixel size of
// the font they were drawn in, and where.
struct PaintedText {
    QString text;
    int pixelSize = 0;
    QPoint at;
};

// Paints the widget and its children as the screen would (96 dpi) and returns every text drawn,
// in drawing order.
std::vector<PaintedText> PaintedTexts(QWidget* widget);

}  // namespace test_support
