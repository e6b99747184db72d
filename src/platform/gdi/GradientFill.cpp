#include "platform/gdi/GradientFill.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

QRgb mix(const TriVertex& a, const TriVertex& b, const TriVertex& c, double wa, double wb, double wc) {
    const auto channel = [&](std::uint16_t TriVertex::*member) {
        const double v = wa * (a.*member) + wb * (b.*member) + wc * (c.*member);
        return std::clamp(int(v) >> 8, 0, 255);
    };
    return qRgb(channel(&TriVertex::Red), channel(&TriVertex::Green), channel(&TriVertex::Blue));
}

QColor lerp(const QColor& a, const QColor& b, double t) {
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

}  // namespace

void GradientFillTriangles(QPainter& painter, const std::vector<TriVertex>& vertices,
                           const std::vector<GradientTriangle>& triangles) {
    const int count = int(vertices.size());
    const auto valid = [count](const GradientTriangle& t) {
        return t.Vertex1 >= 0 && t.Vertex1 < count && t.Vertex2 >= 0 && t.Vertex2 < count && t.Vertex3 >= 0 &&
               t.Vertex3 < count;
    };
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& t : triangles) {
        if (!valid(t))
            continue;
        for (int i : {t.Vertex1, t.Vertex2, t.Vertex3}) {
            const auto& v = vertices[size_t(i)];
            if (!any) {
                minX = maxX = v.x;
                minY = maxY = v.y;
                any = true;
            }
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    if (!any || maxX <= minX || maxY <= minY)
        return;
    // Huge meshes come only from broken input; they are refused rather than allocated.
    constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;
    const std::int64_t spanX = std::int64_t(maxX) - minX, spanY = std::int64_t(maxY) - minY;
    if (spanX > kMaxPixels || spanY > kMaxPixels || spanX * spanY > kMaxPixels)
        return;

    QImage image(maxX - minX, maxY - minY, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (const auto& t : triangles) {
        if (!valid(t))
            continue;
        const TriVertex& a = vertices[size_t(t.Vertex1)];
        const TriVertex& b = vertices[size_t(t.Vertex2)];
        const TriVertex& c = vertices[size_t(t.Vertex3)];
        const double area = double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y);
        if (area == 0)
            continue;
        const int x0 = std::max(minX, std::min({a.x, b.x, c.x}));
        const int x1 = std::min(maxX - 1, std::max({a.x, b.x, c.x}));
        const int y0 = std::max(minY, std::min({a.y, b.y, c.y}));
        const int y1 = std::min(maxY - 1, std::max({a.y, b.y, c.y}));
        constexpr double eps = 1e-9;
        for (int y = y0; y <= y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y - minY));
            for (int x = x0; x <= x1; ++x) {
                const double wa = (double(b.x - x) * (c.y - y) - double(c.x - x) * (b.y - y)) / area;
                const double wb = (double(c.x - x) * (a.y - y) - double(a.x - x) * (c.y - y)) / area;
                const double wc = 1.0 - wa - wb;
                if (wa < -eps || wb < -eps || wc < -eps)
                    continue;
                line[x - minX] = mix(a, b, c, wa, wb, wc);
            }
        }
    }
    painter.drawImage(QPoint(minX, minY), image);
}

void FillFourTriangleGradient(QPainter& painter, const Rect& corners, QPoint centre, const QColor& edge,
                              const QColor& middle) {
    const std::vector<TriVertex> vertices = {
        TriVertex::At(corners.left, corners.top, edge),     TriVertex::At(corners.right, corners.top, edge),
        TriVertex::At(corners.left, corners.bottom, edge),  TriVertex::At(corners.right, corners.bottom, edge),
        TriVertex::At(centre.x(), centre.y(), middle),
    };
    const std::vector<GradientTriangle> triangles = {{0, 1, 4}, {2, 3, 4}, {0, 2, 4}, {1, 3, 4}};
    GradientFillTriangles(painter, vertices, triangles);
}

void GradientFillRectV(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second) {
    const int h = rect.Height();
    if (h <= 0 || rect.Width() <= 0)
        return;
    for (int y = rect.top; y < rect.bottom; ++y)
        painter.fillRect(QRect(rect.left, y, rect.Width(), 1), lerp(first, second, double(y - rect.top) / h));
}

void GradientFillRectH(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second) {
    const int w = rect.Width();
    if (w <= 0 || rect.Height() <= 0)
        return;
    for (int x = rect.left; x < rect.right; ++x)
        painter.fillRect(QRect(x, rect.top, 1, rect.Height()), lerp(first, second, double(x - rect.left) / w));
}

}  // namespace platform::gdi
