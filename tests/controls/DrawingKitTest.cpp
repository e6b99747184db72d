/*
 * Tests for the GDI-style drawing helpers painted with QPainter onto white RGB32 images. They
 * check how logical font records become QFonts (height signs, average width, clamping, point
 * sizes), MulDiv's rounding and error results, DrawText's alignment, clipping and measuring, and
 * the four-triangle gradient, including its cache of shaded shapes and its refusal of broken
 * meshes. The last tests cover the vertical gradient, lines and rectangles that leave out their
 * end and far edges, the frame pattern bitmap and how it is tiled, and rounded rectangle regions.
 * Three small helpers make a blank canvas, compare colours within a tolerance and find the
 * bounding box of the ink.
 */
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/FramePattern.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/Resolution.h"
#include "platform/gdi/RoundRegion.h"
#include "platform/gdi/Shapes.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace platform::gdi;

namespace {

// The white fill is what inked() and the "untouched" checks compare against.
QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Compares red, green and blue, each within the tolerance; alpha is not compared.
bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The bounding box of the pixels that are not white.
QRect inked(const QImage& image) {
    // A null QRect united with a pixel becomes that pixel, so an image without ink returns a null
    // box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(FontConversion, HeightsKeepTheirMeaning) {
    const QString face = QStringLiteral("WenQuanYi Micro Hei");
    for (int h : {10, 18, 30, 64}) {
        SCOPED_TRACE(h);
        // A positive height is the cell height: ascent plus descent.
        const QFontMetrics cell(ToQFont(MakeFont(h, 0, face)));
        // A positive height is measured as ascent plus descent, to within a pixel of rounding.
        EXPECT_NEAR(cell.ascent() + cell.descent(), h, 1);
        // A negative height is the em height: the pixel size.
        EXPECT_EQ(ToQFont(MakeFont(-h, 0, face)).pixelSize(), h);
    }
}

TEST(FontConversion, AnExplicitWidthIsTheAverageCharacterWidth) {
    const QString face = QStringLiteral("WenQuanYi Micro Hei");
    // Chinese faces count half an ideograph as the average width.
    for (int w : {4, 7, 12}) {
        SCOPED_TRACE(w);
        const QFontMetrics m(ToQFont(MakeFont(-24, w, face)));
        // The requested average width is half an ideograph, so the advance of one ideograph is
        // about 2 × w.
        EXPECT_NEAR(m.horizontalAdvance(QChar(0x4E2D)), 2 * w, 2);
    }
}

TEST(FontConversion, NonPositiveSizesNeverMakeAnEmptyFont) {
    // Heights of 0, −1 or 1 still give a pixel size of at least 1. Negative widths do not break
    // the conversion.
    EXPECT_GE(ToQFont(MakeFont(0, 0, QStringLiteral("宋体"))).pixelSize(), 1);
    EXPECT_EQ(ToQFont(MakeFont(-1, -3, QStringLiteral("宋体"))).pixelSize(), 1);
    EXPECT_GE(ToQFont(MakeFont(1, 0, QStringLiteral("宋体"))).pixelSize(), 1);
    // Records at the ends of the int range give a capped font instead of an overflow.
    const int extremes[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : extremes) {
        SCOPED_TRACE(v);
        // Both pixel size and stretch end up inside Qt's accepted ranges even for INT_MIN and
        // INT_MAX.
        const QFont f = ToQFont(MakeFont(v, v, QStringLiteral("宋体")));
        EXPECT_GE(f.pixelSize(), 1);
        EXPECT_LE(f.pixelSize(), 32767);
        EXPECT_GE(f.stretch(), 1);
        EXPECT_LE(f.stretch(), 4000);
    }
}

TEST(FontConversion, PointFontsFollowTheResolution) {
    struct Case {
        int tenths, dpi, height;
    };
    for (const Case& c : {Case{120, 96, -16}, Case{120, 120, -20}, Case{90, 96, -12}, Case{120, 600, -100}}) {
        // The height is −(tenths × dpi / 720): 120 tenths at 96 dpi gives −16, and at 600 dpi
        // gives −100.
        EXPECT_EQ(PointFont(c.tenths, QStringLiteral("宋体"), c.dpi).lfHeight, c.height);
    }
    // The override replaces the screen's vertical resolution for both queries, even when no device
    // is passed.
    SetLogPixelsForTesting(144);
    EXPECT_EQ(ScreenLogPixelsY(), 144);
    EXPECT_EQ(LogPixelsY(nullptr), 144);
    SetLogPixelsForTesting(0);
    // 21 / 2 = 10.5 rounds away from zero, to 11 or −11.
    EXPECT_EQ(MulDiv(7, 3, 2), 11);
    EXPECT_EQ(MulDiv(-7, 3, 2), -11);
    // A zero divisor gives −1.
    EXPECT_EQ(MulDiv(7, 3, 0), -1);
    // A quotient that does not fit an int is an error too.
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::max(), 4, 2), -1);
    // INT_MIN × 1 / −1 is one past INT_MAX, so it is reported as an error.
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::min(), 1, -1), -1);
    // INT_MAX × 2 overflows an int, but the product is kept wider, so dividing by 2 gives INT_MAX
    // back.
    EXPECT_EQ(MulDiv(std::numeric_limits<int>::max(), 2, 2), std::numeric_limits<int>::max());
}

TEST(DrawText, CentresASingleLineAndClipsToTheRectangle) {
    QImage image = canvas(200, 60);
    {
        QPainter p(&image);
        p.setFont(ToQFont(MakeFont(-20, 0, QStringLiteral("WenQuanYi Micro Hei"))));
        p.setPen(Qt::black);
        // Rect takes left, top, right and bottom; DT_VCENTER works here because DT_SINGLELINE is
        // set.
        DrawText(p, QStringLiteral("星期一"), Rect{0, 0, 200, 60}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    const QRect box = inked(image);
    ASSERT_FALSE(box.isNull());
    EXPECT_NEAR(box.center().x(), 100, 3);
    EXPECT_NEAR(box.center().y(), 30, 4);

    QImage clipped = canvas(200, 60);
    {
        QPainter p(&clipped);
        p.setFont(ToQFont(MakeFont(-40, 0, QStringLiteral("WenQuanYi Micro Hei"))));
        p.setPen(Qt::black);
        // Rect{50, 20, 90, 40} is QRect(50, 20, 40, 20). The text is wider than that, and every
        // inked pixel must stay inside it.
        DrawText(p, QStringLiteral("星期一星期二"), Rect{50, 20, 90, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    const QRect inside = inked(clipped);
    ASSERT_FALSE(inside.isNull());
    EXPECT_TRUE(QRect(50, 20, 40, 20).contains(inside));
}

TEST(DrawText, LinesStartAtTheTopWithoutSingleLineAndCalcRectMeasures) {
    QImage image = canvas(200, 200);
    QPainter p(&image);
    p.setFont(ToQFont(MakeFont(20, 0, QStringLiteral("WenQuanYi Micro Hei"))));
    Rect r{0, 0, 10, 10};
    // With DT_CALCRECT the call only measures. It returns two line heights for the CRLF-separated
    // text and widens r to the longer line.
    const int height = DrawText(p, QStringLiteral("一\r\n二二"), r, DT_CALCRECT);
    const QFontMetrics m(p.font());
    EXPECT_EQ(height, 2 * (m.ascent() + m.descent()));
    EXPECT_EQ(r.Height(), height);
    EXPECT_EQ(r.Width(), m.horizontalAdvance(QStringLiteral("二二")));
    // Empty text returns height 0.
    EXPECT_EQ(DrawText(p, QString(), Rect{0, 0, 100, 100}, DT_CENTER), 0);
    p.setPen(Qt::black);
    DrawText(p, QStringLiteral("一"), Rect{0, 0, 200, 200}, DT_CENTER | DT_VCENTER);  // no single line: at the top
    p.end();
    EXPECT_LT(inked(image).bottom(), 30);
}

TEST(GradientFill, FourTrianglesShadeFromTheCornersToTheCentre) {
    QImage image = canvas(41, 31);
    {
        QPainter p(&image);
        // The corners take the first colour, and (21, 16) takes the second.
        FillFourTriangleGradient(p, Rect{1, 1, 40, 30}, QPoint(21, 16), QColor(0, 85, 119), QColor(0, 187, 204));
    }
    EXPECT_TRUE(near(image.pixelColor(1, 1), QColor(0, 85, 119)));
    EXPECT_TRUE(near(image.pixelColor(21, 16), QColor(0, 187, 204)));
    // Brighter towards the middle along a row.
    EXPECT_LT(image.pixelColor(3, 16).blue(), image.pixelColor(15, 16).blue());
    // The right and bottom edges of the mesh stay untouched, and so does what lies outside it.
    EXPECT_EQ(image.pixelColor(40, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

TEST(GradientFill, EqualCellsAreShadedOnceAndCopiedWithExactlyTheSamePixels) {
    // Colours no other test uses, so that the shape is not cached yet.
    const QColor edge(1, 2, 3), middle(250, 120, 7);
    // The reference drawing builds the same mesh by hand: four corners and the centre as vertex 4,
    // with the top, bottom, left and right triangles all meeting at the centre.
    const auto uncached = [&](int left, int top, int w, int h, QPoint centre) {
        QImage image = canvas(120, 90);
        QPainter p(&image);
        GradientFillTriangles(p,
                              {TriVertex::At(left, top, edge), TriVertex::At(left + w, top, edge),
                               TriVertex::At(left, top + h, edge), TriVertex::At(left + w, top + h, edge),
                               TriVertex::At(centre.x(), centre.y(), middle)},
                              {{0, 1, 4}, {2, 3, 4}, {0, 2, 4}, {1, 3, 4}});
        return image;
    };
    const auto cached = [&](int left, int top, int w, int h, QPoint centre) {
        QImage image = canvas(120, 90);
        QPainter p(&image);
        FillFourTriangleGradient(p, Rect{left, top, left + w, top + h}, centre, edge, middle);
        return image;
    };
    // Counts how many times a four-triangle fill was actually shaded rather than copied from the
    // cache.
    const std::uint64_t before = FourTriangleFillsRendered();
    // The first cell shades the shape; cells of the same size elsewhere copy it, pixel for pixel.
    EXPECT_EQ(cached(1, 1, 57, 41, QPoint(29, 21)), uncached(1, 1, 57, 41, QPoint(29, 21)));
    EXPECT_EQ(FourTriangleFillsRendered(), before + 1);
    for (int n = 0; n < 55; ++n)
        cached(1 + n % 7, 2 + n % 5, 57, 41, QPoint(29 + n % 7, 22 + n % 5));
    EXPECT_EQ(cached(40, 30, 57, 41, QPoint(68, 50)), uncached(40, 30, 57, 41, QPoint(68, 50)));
    EXPECT_EQ(FourTriangleFillsRendered(), before + 1);
    // Another size, another centre or other colours are shaded anew, and drawn right.
    EXPECT_EQ(cached(2, 3, 58, 41, QPoint(31, 23)), uncached(2, 3, 58, 41, QPoint(31, 23)));
    EXPECT_EQ(cached(2, 3, 57, 41, QPoint(20, 23)), uncached(2, 3, 57, 41, QPoint(20, 23)));
    EXPECT_EQ(FourTriangleFillsRendered(), before + 3);
}

TEST(GradientFill, BrokenMeshesDrawNothing) {
    QImage image = canvas(10, 10);
    QPainter p(&image);
    // The triangle refers to vertices 1 and 2, which do not exist, so nothing is drawn.
    GradientFillTriangles(p, {TriVertex::At(0, 0, Qt::red)}, {{0, 1, 2}});
    GradientFillTriangles(p, {}, {});
    // An empty rectangle draws nothing.
    FillFourTriangleGradient(p, Rect{5, 5, 5, 5}, QPoint(5, 5), Qt::red, Qt::blue);
    // A mesh spanning the whole coordinate range is refused, not measured with an overflow.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The width from INT_MIN to INT_MAX does not fit an int.
    FillFourTriangleGradient(p, Rect{lo, lo, hi, hi}, QPoint(0, 0), Qt::red, Qt::blue);
    p.end();
    EXPECT_TRUE(inked(image).isNull());
}

TEST(GradientFill, VerticalRectangleRunsFromTopToBottomColour) {
    QImage image = canvas(10, 101);
    {
        QPainter p(&image);
        // Rows 0 to 99 run from the top colour to the bottom colour. Row 100 is the rectangle's
        // excluded bottom edge.
        GradientFillRectV(p, Rect{0, 0, 10, 100}, QColor(153, 153, 153), QColor(51, 51, 51));
    }
    EXPECT_TRUE(near(image.pixelColor(5, 0), QColor(153, 153, 153)));
    EXPECT_TRUE(near(image.pixelColor(5, 99), QColor(51, 51, 51), 4));
    EXPECT_EQ(image.pixelColor(5, 100), QColor(Qt::white));
}

TEST(Shapes, LinesLeaveOutTheirEndPointAndAreNeverSmoothed) {
    QImage image = canvas(20, 20);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Antialiasing is switched on, yet the lines below must come out with hard pixels.
        Line(p, QPoint(1, 1), QPoint(11, 11), GdiPen::SolidPen(QColor(50, 60, 50)));
        Line(p, QPoint(0, 15), QPoint(10, 15), GdiPen::SolidPen(Qt::black));
    }
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(image.pixelColor(i, i), QColor(50, 60, 50));
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 15), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 15), QColor(Qt::white));
    // Only the pen's colour and white: no blended pixels.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QColor c = image.pixelColor(x, y);
            EXPECT_TRUE(c == QColor(Qt::white) || c == QColor(50, 60, 50) || c == QColor(Qt::black)) << x << "," << y;
        }
}

TEST(Shapes, RectanglesOutlineInsideAndExcludeTheirRightAndBottomEdges) {
    QImage image = canvas(12, 12);
    {
        QPainter p(&image);
        // The pen outlines from (1, 1) to (8, 8), inside the rectangle. The brush fills the inner
        // part, and column 9 and row 9 stay white.
        Rectangle(p, Rect{1, 1, 9, 9}, GdiPen::SolidPen(Qt::black), QBrush(Qt::red));
        // FillRect also excludes the far edges; (10, 10) and (11, 11) are filled.
        FillRect(p, Rect{10, 10, 12, 12}, QBrush(Qt::blue));
    }
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 10), QColor(Qt::white));
}

TEST(FramePattern, BitmapIsAVerticalGreenRamp) {
    const QImage& bitmap = FramePatternBitmap();
    // The bitmap is 364 × 53 pixels at 24 bits per pixel.
    ASSERT_EQ(bitmap.size(), QSize(364, 53));
    EXPECT_EQ(bitmap.depth(), 24);
    EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(179, 222, 104));
    EXPECT_EQ(bitmap.pixelColor(363, 52), QColor(130, 195, 31));
    for (int y = 0; y < 53; ++y) {
        // Each row has one colour from end to end, and green never rises going down.
        EXPECT_EQ(bitmap.pixelColor(0, y), bitmap.pixelColor(363, y));
        if (y > 0) {
            EXPECT_LE(bitmap.pixelColor(0, y).green(), bitmap.pixelColor(0, y - 1).green());
        }
    }
}

TEST(FramePattern, FrameBandsTileFromTheOrigin) {
    QImage image = canvas(60, 40);
    {
        QPainter p(&image);
        // Frames the rectangle with bands 5 pixels wide.
        FillPatternFrame(p, Rect{1, 1, 59, 39}, 5);
    }
    const QImage& bitmap = FramePatternBitmap();
    // The bitmap is tiled from the image origin, so image row y shows bitmap row y, whatever the
    // rectangle's top.
    EXPECT_EQ(image.pixelColor(30, 1), bitmap.pixelColor(0, 1));
    EXPECT_EQ(image.pixelColor(30, 5), bitmap.pixelColor(0, 5));
    EXPECT_EQ(image.pixelColor(30, 36), bitmap.pixelColor(0, 36));
    // x = 56 lies in the right band, which runs from x = 54 to x = 58 inside the right edge at 59.
    EXPECT_EQ(image.pixelColor(56, 20), bitmap.pixelColor(0, 20));
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::white));  // inside the frame
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));    // the 1-pixel margin
    EXPECT_EQ(image.pixelColor(59, 39), QColor(Qt::white));
}

TEST(RoundRegion, CutsTheCornersAndKeepsTheInside) {
    // The rectangle spans 0 to 40 by 0 to 20, with corners cut by ellipses of 5.
    const QRegion region = CreateRoundRectRgn(0, 0, 40, 20, 5, 5);
    EXPECT_TRUE(region.contains(QPoint(20, 10)));
    EXPECT_TRUE(region.contains(QPoint(20, 0)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(39, 19)));
    // x = 40 is the right edge and is not part of the region.
    EXPECT_FALSE(region.contains(QPoint(40, 10)));
    EXPECT_TRUE(CreateRoundRectRgn(0, 0, 0, 10, 5, 5).isEmpty());
    // With no rounding the region is the plain rectangle from (2, 2) to (6, 6).
    EXPECT_EQ(CreateRoundRectRgn(2, 2, 6, 6, 0, 0), QRegion(2, 2, 4, 4));
}
