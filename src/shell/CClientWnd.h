#pragma once

#include <QMdiArea>

class QPainter;

// The MDI client of the main frame, whose background shows the open course: a blue-green
// gradient with the course's title and folder in the lower left corner.
class CClientWnd : public QMdiArea {
    Q_OBJECT
public:
    explicit CClientWnd(QWidget* parent = nullptr);

    // Paints the whole background of the client rectangle r from the globals.
    static void PaintBackground(QPainter& dc, const QRect& r, const QString& coursePath, const QString& courseName);
    bool OnEraseBkgnd(QPainter& dc);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;  // OnSize
};
