#pragma once

#include "controls/CCourseButton.h"

// A cell of the absent teacher's weekly grid: the lesson's texts over a teal gradient, a green
// frame while the mouse is over it, its own selection toggled by each left-button press, and
// every mouse event reported to the grid with a copy of its lesson.
class CAddDaikeButton : public CCourseButton {
    Q_OBJECT
public:
    explicit CAddDaikeButton(QWidget* parent = nullptr);

    bool CreateCell(int day, int period, int part, const QString& caption, unsigned style, const RECT& rect,
                    QWidget* parent, unsigned id);

    void DrawItem(QPainter& painter, const RECT& rect) override;

    RECT m_rcCell{};

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
