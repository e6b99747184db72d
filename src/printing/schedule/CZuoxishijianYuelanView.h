#pragma once

#include "printing/schedulemodel/ZuoxiShijianRecords.h"

#include <QAbstractScrollArea>

// The preview of the daily schedule inside its editor: the laid-out table drawn at screen
// scale, scrolling over the page. It shows the editor's table; it owns nothing.
class CZuoxishijianYuelanView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CZuoxishijianYuelanView(QWidget* parent = nullptr);

    // The scroll range in pixels (the page's width by its height).
    void SetScrollSizes(int width, int height);
    QSize ScrollSizes() const { return m_scrollSize; }
    // Repaints the whole preview.
    void Invalidate() { viewport()->update(); }

    const ZUOXISHIJIANBIAO* m_pBiao = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void OnDraw(QPainter& painter);

private:
    void updateScrollBars();
    QSize m_scrollSize{0, 0};
};
