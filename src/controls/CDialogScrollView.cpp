/*
 * Scroll area over a content of a set total size, with scroll bar positions serving as the content
 * offset. updateBars derives the bar ranges and steps from the total size, the line size and the
 * viewport size, and runs again whenever either size changes. paintEvent shifts the painter by the
 * scroll position, then calls OnPrepareDC and OnDraw, which subclasses override to draw in content
 * coordinates. Each change of a bar's value also reaches OnHScroll or OnVScroll.
 */
#include "controls/CDialogScrollView.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

CDialogScrollView::CDialogScrollView(QWidget* parent) : QAbstractScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Value changes made by code also arrive here, always with code 0; the base handlers ignore
    // them.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { OnHScroll(0, v); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { OnVScroll(0, v); });
}

void CDialogScrollView::SetScrollSizes(int, QSize total, QSize page, QSize line) {
    // Negative sizes count as zero.
    m_total = QSize(std::max(0, total.width()), std::max(0, total.height()));
    // A total of 1000 by 600 gives a default page of 100 by 60 and a default line of 10 by 6.
    m_page = page.isValid() ? page : m_total / 10;
    m_line = line.isValid() ? line : m_page / 10;
    // Only the line size feeds the bars; their page step is always the viewport size.
    updateBars();
}

void CDialogScrollView::updateBars() {
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range ends where the content's far edge meets the viewport's: a total width of 1000 in a
    // 400-wide viewport scrolls from 0 to 600, and content smaller than the viewport gives 0 to 0.
    h->setRange(0, std::max(0, m_total.width() - client.width()));
    v->setRange(0, std::max(0, m_total.height() - client.height()));
    h->setPageStep(std::max(1, client.width()));
    v->setPageStep(std::max(1, client.height()));
    // Steps are kept at least 1 so that a zero line size still scrolls.
    h->setSingleStep(std::max(1, m_line.width()));
    v->setSingleStep(std::max(1, m_line.height()));
}

QPoint CDialogScrollView::GetScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CDialogScrollView::ScrollToPosition(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

int CDialogScrollView::GetScrollPos(int bar) const {
    return bar == SB_VERT ? verticalScrollBar()->value() : horizontalScrollBar()->value();
}

int CDialogScrollView::SetScrollPos(int bar, int position, bool redraw) {
    QScrollBar* b = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    const int previous = b->value();
    // QScrollBar clamps the value to its range; the value returned is the one from before the
    // change.
    b->setValue(position);
    if (redraw)
        viewport()->update();
    return previous;
}

void CDialogScrollView::GetScrollRange(int bar, int* minimum, int* maximum) const {
    const QScrollBar* b = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    // Either out-pointer may be null, and then it is skipped.
    if (minimum)
        *minimum = b->minimum();
    if (maximum)
        *maximum = b->maximum();
}

int CDialogScrollView::GetScrollLimit(int bar) const {
    return bar == SB_VERT ? verticalScrollBar()->maximum() : horizontalScrollBar()->maximum();
}

void CDialogScrollView::OnSize(unsigned, int, int) { updateBars(); }
void CDialogScrollView::OnHScroll(int, int) {}
void CDialogScrollView::OnVScroll(int, int) {}
void CDialogScrollView::OnInitialUpdate() { viewport()->update(); }

void CDialogScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}

void CDialogScrollView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Shifting by the negative scroll position lets OnDraw use content coordinates.
    painter.translate(-GetScrollPosition());
    OnPrepareDC(painter);
    OnDraw(painter);
}

void CDialogScrollView::scrollContentsBy(int dx, int dy) {
    // Moves the drawn content and the child windows with it.
    viewport()->scroll(dx, dy);
}
