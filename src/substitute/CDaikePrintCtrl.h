#pragma once

#include "substitute/CDaikeTongzhi.h"

#include <QScrollArea>

class QPainter;

// The page on which the register shows a substitution notice: it holds one notice and the page
// layout, lays the notice out on the printable rectangle in screen pixels and draws it.
class CDaikePrintCtrl : public QScrollArea {
    Q_OBJECT
public:
    explicit CDaikePrintCtrl(QWidget* parent = nullptr);

    CDaikeTongzhi GetTongzhi() const { return m_Document; }
    void SetTongzhi(const CDaikeTongzhi& doc, bool redraw);
    DAIKETONGZHILAYOUT GetLayout() const { return m_Layout; }
    void SetLayout(const DAIKETONGZHILAYOUT& layout);
    // The whole page in pixels: what the preview scrolls over.
    void SetScrollSizes(int width, int height);
    void Relayout(const RECT& rect);

    // Measures runs with the screen's fonts, as the preview and the print commands lay out.
    static substitute::RunMeasure ScreenMeasure();
    static void LayoutTongzhi(CDaikeTongzhi& doc, const RECT& rect);
    // Draws every run but the line breaks at its place, positions and font heights scaled.
    static void DrawTongzhi(QPainter& painter, const CDaikeTongzhi& doc, double sx, double sy);

    DAIKETONGZHILAYOUT m_Layout;
    CDaikeTongzhi m_Document;
};
