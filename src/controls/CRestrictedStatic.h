#pragma once

#include "data/Records.h"

#include <QWidget>

class QPainter;

// The label cell of every weekly grid: day headers, period labels, the vertical block labels
// and the empty separator strips. Paints a teal gradient and its text in 黑体 fitted to its size.
class CRestrictedStatic : public QWidget {
    Q_OBJECT
public:
    explicit CRestrictedStatic(QWidget* parent = nullptr);

    // Text, style (the visible bit), rectangle in the parent's client coordinates, parent, ID.
    bool Create(const QString& text, unsigned style, const RECT& rect, QWidget* parent, unsigned id);

    QString GetWindowText() const { return m_strText; }
    void SetWindowText(const QString& text);

    // Draws the label into a client rectangle of the given size.
    void OnPaint(QPainter& painter);

    // 1: the text on one line; 0: one character below the other, or as few to a line as a low
    // label needs to show them all (block labels).
    int m_bHorizontal = 1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strText;
};
