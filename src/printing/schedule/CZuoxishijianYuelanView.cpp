/*
 * A scroll area that draws the schedule table through m_pBiao, a pointer to a table owned by
 * another view. The scroll range is the scroll size less the viewport's size, and painting shifts
 * the painter by the scroll positions, so the table is drawn in page coordinates.
 */
#include "printing/schedule/CZuoxishijianYuelanView.h"

#include "printing/schedule/ZuoxiShijianDraw.h"

#include <QPainter>
#include <QScrollBar>

CZuoxishijianYuelanView::CZuoxishijianYuelanView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Negative sizes become 0. Example: width 800 in a viewport 600 wide gives a range of 0 to 200.
void CZuoxishijianYuelanView::SetScrollSizes(int width, int height) {
    m_scrollSize = QSize(std::max(width, 0), std::max(height, 0));
    updateScrollBars();
    Invalidate();
}

void CZuoxishijianYuelanView::updateScrollBars() {
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_scrollSize.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, m_scrollSize.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 20));
}

void CZuoxishijianYuelanView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CZuoxishijianYuelanView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    OnDraw(painter);
}

// With no table only the white background shows.
void CZuoxishijianYuelanView::OnDraw(QPainter& painter) {
    if (m_pBiao)
        DrawScheduleTable(painter, *m_pBiao);
}
