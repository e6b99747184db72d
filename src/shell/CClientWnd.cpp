/*
 * Paints the MDI client's background: a vertical gradient mirrored about the middle, with two
 * lines of text in the lower left corner. The location line sits at the bottom, and the course
 * line stacks above it. Both paint and resize events lead to the same painting, which reads the
 * course globals.
 */
#include "shell/CClientWnd.h"

#include "shell/CourseFile.h"
#include "shell/Globals.h"

#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/GradientFill.h"

#include <QPainter>

CClientWnd::CClientWnd(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CClientWnd::PaintBackground(QPainter& dc, const QRect& client, const QString& coursePath,
                                 const QString& courseName) {
    using namespace platform::gdi;
    // Right and bottom are left plus width and top plus height, one past the last pixel.
    const Rect r{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    // This is the middle only when the top is 0, as it is for a viewport's rect.
    const int m = r.bottom / 2;
    const QColor deep(0, 85, 119), light(0, 187, 204);
    // The two halves meet at the light colour, so the band is deep at both edges and light in the
    // middle.
    GradientFillRectV(dc, Rect{r.left, r.top, r.right, m}, deep, light);
    GradientFillRectV(dc, Rect{r.left, m, r.right, r.bottom}, light, deep);

    dc.setBackgroundMode(Qt::TransparentMode);
    dc.setPen(QColor(170, 170, 17));
    const QFont font = ToQFont(MakeFont(20, 0, QStringLiteral("宋体"), DEFAULT_CHARSET));
    dc.setFont(font);

    const QString location = QStringLiteral("位置:") + CourseFolderOf(coursePath);
    const QSize size = GetTextExtent(font, location);
    // The location line ends 10 pixels above the bottom and is 5 pixels taller than its text. For
    // example, with a bottom of 600 and a text height of 20, the rect runs from 565 to 590.
    const Rect locationRect{r.left + 10, r.bottom - 10 - size.height() - 5, r.left + 10 + size.width(), r.bottom - 10};
    DrawText(dc, location, locationRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);

    const QString course = QStringLiteral("当前课程表:") + courseName;
    const QSize courseSize = GetTextExtent(font, course);
    // The course line sits directly on top of the location line.
    const Rect courseRect{r.left + 10, locationRect.top - courseSize.height() - 5, r.left + 20 + courseSize.width(),
                          locationRect.top};
    DrawText(dc, course, courseRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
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
    // The gradient depends on the height, so the whole viewport is repainted rather than only the
    // newly exposed part.
    viewport()->update();
}
