#pragma once

#include <QAbstractScrollArea>
#include <QSize>

class QPainter;

// A scroll view that lives as a control inside a form or dialog instead of as a pane of a
// frame: no frame activation, no document, not deleted when its window goes. The lesson strip
// and the timetable preview build on it. Sizes are in pixels (the text mapping mode).
class CDialogScrollView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CDialogScrollView(QWidget* parent = nullptr);

    enum : int { MM_TEXT = 1 };
    enum : int { SB_HORZ = 0, SB_VERT = 1 };

    // Total size of the content; a default page is a tenth of it and a default line a tenth of
    // the page. A total of (0, 0) removes the scroll range.
    void SetScrollSizes(int mapMode, QSize total, QSize page = QSize(), QSize line = QSize());
    QSize GetTotalSize() const { return m_total; }

    QPoint GetScrollPosition() const;
    void ScrollToPosition(QPoint position);
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int position, bool redraw = true);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    // The largest position the bar accepts.
    int GetScrollLimit(int bar) const;

    // The handlers a control view keeps: sizes and scrolls go to the scroll view's own handling;
    // activation and frame notifications do nothing.
    virtual void OnSize(unsigned type, int cx, int cy);
    virtual void OnHScroll(int code, int position);
    virtual void OnVScroll(int code, int position);
    virtual void OnInitialUpdate();
    virtual void OnActivateFrame(int state) { (void)state; }
    virtual void OnPrepareDC(QPainter& painter) { (void)painter; }
    // Draws the content; the painter's origin is the content's, already scrolled.
    virtual void OnDraw(QPainter& painter) { (void)painter; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateBars();

    QSize m_total;
    QSize m_page;
    QSize m_line;
};
