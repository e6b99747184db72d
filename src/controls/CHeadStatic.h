#pragma once

#include "data/Records.h"

#include <QWidget>

class QPainter;

// The top-left corner of every weekly grid: a teal gradient, a diagonal, "星期" above it and
// "课节" below it, in 仿宋 fitted to the upper-right box.
class CHeadStatic : public QWidget {
    Q_OBJECT
public:
    explicit CHeadStatic(QWidget* parent = nullptr);

    bool Create(const QString& text, unsigned style, const RECT& rect, QWidget* parent, unsigned id);

    void OnPaint(QPainter& painter);

    // The height of the font both texts are drawn with in a corner of w x h (never below the
    // legible size, also where the corner is too low for the rule's own size).
    static int FontHeightFor(int w, int h);

protected:
    void paintEvent(QPaintEvent* event) override;
};
