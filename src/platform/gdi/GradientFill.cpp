/*
 * Rasterises gradient triangle meshes in software into an image, using barycentric weights for
 * each pixel, and draws that image at the mesh's top left corner. The four-triangle cell shape
 * goes through a cache keyed by size, relative centre and colours. A mutex guards the cache, so
 * equal cells are shaded once and then copied, and an atomic counter records each real render. The
 * rectangle fills step the colour one row or one column at a time.
 */
#include "platform/gdi/GradientFill.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {

namespace {

// Caps the mesh's width, height and pixel count at 64 Mi pixels (256 MiB at 4 bytes a pixel); it
// is also the range of coordinate differences that the four-triangle cache accepts.
constexpr std::int64_t kMaxMeshPixels = 64ll * 1024 * 1024;

QRgb mix(const TriVertex& a, const TriVertex& b, const TriVertex& c, double wa, double wb, double wc) {
    // Channels are 16-bit, so the truncated weighted sum is shifted down by 8 to get back to 8
    // bits; a red of 200 * 256 at full weight gives 200, and halfway between reds 200 and 100
    // gives 38400 >> 8 = 150.
    const auto channel = [&](std::uint16_t TriVertex::*member) {
        const double v = wa * (a.*member) + wb * (b.*member) + wc * (c.*member);
        return std::clamp(int(v) >> 8, 0, 255);
    };
    return qRgb(channel(&TriVertex::Red), channel(&TriVertex::Green), channel(&TriVertex::Blue));
}

// Each channel is truncated toward zero; the rectangle fills pass t below 1, so the second colour
// itself is never fully reached.
QColor lerp(const QColor& a, const QColor& b, double t) {
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

}  // namespace

namespace {

// The shaded mesh as an image whose top left corner stands at `origin`; a null image when the
// mesh draws nothing.
QImage renderTriangles(const std::vector<TriVertex>& vertices, const std::vector<GradientTriangle>& triangles,
                       QPoint& origin) {
    const int count = int(vertices.size());
    // Indices are checked against the vertex count; a triangle with any index outside it is left
    // out of both the bounds and the shading.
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
            // The first vertex of the first valid triangle seeds the bounds, so a mesh lying
            // entirely at negative coordinates is not stretched toward 0.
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
    // The image covers [minX, maxX) by [minY, maxY), so the right-most and bottom-most vertex
    // coordinates fall outside it; a mesh with no width or no height gives no image.
    if (!any || maxX <= minX || maxY <= minY)
        return {};
    // Huge meshes come only from broken input; they are refused rather than allocated.
    const std::int64_t spanX = std::int64_t(maxX) - minX, spanY = std::int64_t(maxY) - minY;
    // Each span is tested alone first, so that the product is at most 2^52 and cannot overflow 64
    // bits.
    if (spanX > kMaxMeshPixels || spanY > kMaxMeshPixels || spanX * spanY > kMaxMeshPixels)
        return {};

    QImage image(maxX - minX, maxY - minY, QImage::Format_ARGB32_Premultiplied);
    // Pixels that no triangle covers stay transparent, so under the painter's default composition
    // drawing the image leaves the destination unchanged there.
    image.fill(Qt::transparent);
    for (const auto& t : triangles) {
        if (!valid(t))
            continue;
        const TriVertex& a = vertices[size_t(t.Vertex1)];
        const TriVertex& b = vertices[size_t(t.Vertex2)];
        const TriVertex& c = vertices[size_t(t.Vertex3)];
        // This is twice the signed area, and its sign follows the vertex order; dividing by it
        // makes the weights positive inside for either winding. A triangle of zero area covers
        // nothing and is skipped.
        const double area = double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y);
        if (area == 0)
            continue;
        // Each triangle's bounding box is clipped to the image, so pixels on maxX or maxY are
        // never visited.
        const int x0 = std::max(minX, std::min({a.x, b.x, c.x}));
        const int x1 = std::min(maxX - 1, std::max({a.x, b.x, c.x}));
        const int y0 = std::max(minY, std::min({a.y, b.y, c.y}));
        const int y1 = std::min(maxY - 1, std::max({a.y, b.y, c.y}));
        // The tolerance keeps pixels lying exactly on a shared edge inside both triangles, so
        // neighbours leave no gap; the later triangle's colour wins on that edge.
        constexpr double eps = 1e-9;
        for (int y = y0; y <= y1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y - minY));
            for (int x = x0; x <= x1; ++x) {
                // Barycentric weights: with a = (0,0), b = (4,0), c = (0,4) the area is 16, and
                // pixel (1,1) gets wa = (3*3 - 1*1) / 16 = 0.5, wb = (1 + 3) / 16 = 0.25 and wc =
                // 0.25.
                const double wa = (double(b.x - x) * (c.y - y) - double(c.x - x) * (b.y - y)) / area;
                const double wb = (double(c.x - x) * (a.y - y) - double(a.x - x) * (c.y - y)) / area;
                const double wc = 1.0 - wa - wb;
                if (wa < -eps || wb < -eps || wc < -eps)
                    continue;
                // qRgb writes alpha 255 and replaces whatever an earlier triangle wrote.
                line[x - minX] = mix(a, b, c, wa, wb, wc);
            }
        }
    }
    // The origin is set only when an image is returned; on the early returns the caller's value
    // stays as it was.
    origin = QPoint(minX, minY);
    return image;
}

std::vector<TriVertex> fourTriangleVertices(const Rect& corners, QPoint centre, const QColor& edge,
                                            const QColor& middle) {
    // Vertex order: 0 top left, 1 top right, 2 bottom left, 3 bottom right, 4 centre;
    // fourTriangles indexes into this order.
    return {
        TriVertex::At(corners.left, corners.top, edge),     TriVertex::At(corners.right, corners.top, edge),
        TriVertex::At(corners.left, corners.bottom, edge),  TriVertex::At(corners.right, corners.bottom, edge),
        TriVertex::At(centre.x(), centre.y(), middle),
    };
}

const std::vector<GradientTriangle>& fourTriangles() {
    // Top (0, 1), bottom (2, 3), left (0, 2) and right (1, 3), each closed by the centre, 4.
    static const std::vector<GradientTriangle> triangles = {{0, 1, 4}, {2, 3, 4}, {0, 2, 4}, {1, 3, 4}};
    return triangles;
}

// Filled four-triangle backgrounds by size, centre and colours, placed at (0, 0). A grid
// repaints dozens of equal cells on every click; the shading depends only on differences of
// coordinates, so a cell anywhere gets exactly the pixels of its cached twin.
struct FourTriangleKey {
    // The centre is stored relative to the top left corner, so cells at different positions share
    // one entry.
    int width, height, centreX, centreY;
    QRgb edge, middle;
    bool operator==(const FourTriangleKey&) const = default;
};

struct FourTriangleKeyHash {
    // Folds the six fields in order into one value; it only chooses the bucket, and operator==
    // decides equality.
    std::size_t operator()(const FourTriangleKey& k) const {
        std::size_t h = 0;
        for (std::size_t v : {std::size_t(k.width), std::size_t(k.height), std::size_t(k.centreX),
                              std::size_t(k.centreY), std::size_t(k.edge), std::size_t(k.middle)})
            h = h * 1000003u ^ v;
        return h;
    }
};

struct CachedFill {
    QImage image;
    QPoint origin;
};

struct FourTriangleCache {
    std::mutex lock;
    std::unordered_map<FourTriangleKey, CachedFill, FourTriangleKeyHash> fills;
    // Atomic so it can be bumped without holding the lock; relaxed order is used because no other
    // data is read through it.
    std::atomic<std::uint64_t> rendered{0};
};

FourTriangleCache& fourTriangleCache() {
    static FourTriangleCache cache;
    return cache;
}

// Enough for every size and colour pair of the open windows; beyond it the cache starts over.
constexpr std::size_t kMaxCachedFills = 512;

}  // namespace

void GradientFillTriangles(QPainter& painter, const std::vector<TriVertex>& vertices,
                           const std::vector<GradientTriangle>& triangles) {
    QPoint origin;
    const QImage image = renderTriangles(vertices, triangles, origin);
    if (!image.isNull())
        painter.drawImage(origin, image);
}

void FillFourTriangleGradient(QPainter& painter, const Rect& corners, QPoint centre, const QColor& edge,
                              const QColor& middle) {
    const std::int64_t width = std::int64_t(corners.right) - corners.left;
    const std::int64_t height = std::int64_t(corners.bottom) - corners.top;
    const std::int64_t cx = std::int64_t(centre.x()) - corners.left;
    const std::int64_t cy = std::int64_t(centre.y()) - corners.top;
    // The differences are taken in 64 bits because right - left can overflow int; only values
    // within the mesh cap go into the key's int fields, and only those are kept unchanged.
    const auto small = [](std::int64_t v) { return v >= -kMaxMeshPixels && v <= kMaxMeshPixels; };
    if (!small(width) || !small(height) || !small(cx) || !small(cy)) {
        // Broken input: drawn (or refused) as it stands, never cached.
        GradientFillTriangles(painter, fourTriangleVertices(corners, centre, edge, middle), fourTriangles());
        return;
    }
    const FourTriangleKey key{int(width), int(height), int(cx), int(cy), edge.rgb(), middle.rgb()};
    FourTriangleCache& cache = fourTriangleCache();
    CachedFill fill;
    bool found = false;
    {
        const std::lock_guard<std::mutex> guard(cache.lock);
        if (auto it = cache.fills.find(key); it != cache.fills.end()) {
            // The entry is copied out under the lock, so it stays usable after the lock is
            // released even if another thread clears the map.
            fill = it->second;
            found = true;
        }
    }
    if (!found) {
        // The mesh is rendered at (0, 0) with the centre made relative, which is the case the key
        // describes; the returned origin is (0, 0) unless the centre lies left of or above the
        // corner.
        const Rect local{0, 0, key.width, key.height};
        fill.image = renderTriangles(fourTriangleVertices(local, QPoint(key.centreX, key.centreY), edge, middle),
                                     fourTriangles(), fill.origin);
        // Rendering runs without the lock, so two threads that miss on the same key may both
        // render and both count; emplace then keeps the first entry.
        cache.rendered.fetch_add(1, std::memory_order_relaxed);
        const std::lock_guard<std::mutex> guard(cache.lock);
        // When the cache is full the whole map is dropped instead of evicting one entry; later
        // cells render again and refill it.
        if (cache.fills.size() >= kMaxCachedFills)
            cache.fills.clear();
        // Null images are cached too, so a shape that draws nothing is not rendered again.
        cache.fills.emplace(key, fill);
    }
    if (!fill.image.isNull())
        painter.drawImage(QPoint(corners.left, corners.top) + fill.origin, fill.image);
}

std::uint64_t FourTriangleFillsRendered() { return fourTriangleCache().rendered.load(std::memory_order_relaxed); }

void GradientFillRectV(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second) {
    const int h = rect.Height();
    if (h <= 0 || rect.Width() <= 0)
        return;
    // One row at a time with t = (y - top) / h; for h = 4 the rows get t = 0, 0.25, 0.5 and 0.75.
    for (int y = rect.top; y < rect.bottom; ++y)
        painter.fillRect(QRect(rect.left, y, rect.Width(), 1), lerp(first, second, double(y - rect.top) / h));
}

void GradientFillRectH(QPainter& painter, const Rect& rect, const QColor& first, const QColor& second) {
    const int w = rect.Width();
    if (w <= 0 || rect.Height() <= 0)
        return;
    // Steps across the columns in the same way, with t = (x - left) / w.
    for (int x = rect.left; x < rect.right; ++x)
        painter.fillRect(QRect(x, rect.top, 1, rect.Height()), lerp(first, second, double(x - rect.left) / w));
}

}  // namespace platform::gdi
