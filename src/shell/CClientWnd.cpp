#include "shell/CClientWnd.h"

#include "shell/CourseFile.h"
#include "shell/Globals.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

// "宋体" with a cell height (ascent + descent) of `height` pixels.
QFont cellHeightFont(const QString& face, int height) {
    QFont font(face);
    font.setWeight(QFont::Normal);
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    if (cell > 0 && cell != height)
        font.setPixelSize(std::max(1, height * height / cell));
    return font;
}

void fillVertical(QPainter& dc, const QRect& r, const QColor& top, const QColor& bottom) {
    if (r.height() <= 0 || r.width() <= 0)
        return;
    QLinearGradient gradient(0, r.top(), 0, r.bottom() + 1);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    dc.fillRect(r, gradient);
}

}  // namespace

CClientWnd::CClientWnd(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CClientWnd::PaintBackground(QPainter& dc, const QRect& r, const QString& coursePath, const QString& courseName) {
    const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const int middle = bottom / 2;
    const QColor deep(0, 85, 119), light(0, 187, 204);
    fillVertical(dc, QRect(QPoint(left, top), QPoint(right - 1, middle - 1)), deep, light);
    fillVertical(dc, QRect(QPoint(left, middle), QPoint(right - 1, bottom - 1)), light, deep);

    dc.setPen(QColor(170, 170, 17));
    dc.setFont(cellHeightFont(QStringLiteral("宋体"), 20));
    const QFontMetrics metrics(dc.font());

    const QString location = QStringLiteral("位置:") + CourseFolderOf(coursePath);
    const int w = metrics.horizontalAdvance(location), h = metrics.height();
    const QRect locationRect(QPoint(left + 10, bottom - 10 - h - 5), QPoint(left + 10 + w - 1, bottom - 10 - 1));
    dc.drawText(locationRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, location);

    const QString course = QStringLiteral("当前课程表:") + courseName;
    const int cw = metrics.horizontalAdvance(course), ch = metrics.height();
    const int courseBottom = locationRect.top();
    const QRect courseRect(QPoint(left + 10, courseBottom - ch - 5), QPoint(left + 20 + cw - 1, courseBottom - 1));
    dc.drawText(courseRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, course);
}

bool CClientWnd::OnEraseBkgnd(QPainter& dc) {
    PaintBackground(dc, viewport()->rect(), g_strCoursePath, g_strCourseName);
    return true;
}

void CClientWnd::paintEvent(QPaintEvent*) {
    QPainter dc(viewport());
    OnEraseBkgnd(dc);
}

void CClientWnd::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    viewport()->update();
}
