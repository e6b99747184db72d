#include "printing/SheetPainter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The box around every dark pixel of the image; empty when nothing was drawn.
QRect Inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Draw(const QString& text, const RECT& rect, SheetDrawOp::Align align) {
    QImage image(300, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    SheetFontCache fonts;
    LOGFONTW record;
    record.lfHeight = 24;
    record.lfWeight = 400;
    record.lfFaceName = QStringLiteral("楷体");
    QPainter painter(&image);
    painter.setPen(Qt::black);
    DrawSheetText(painter, fonts.Font(record), text, rect, align);
    return image;
}

// A text laid out once is placed by its own width: centred, left or right in its rectangle, and
// a text wider than its rectangle is cut at the rectangle's edges, its beginning shown.
TEST(SheetPainter, TextsArePlacedByTheirWidthAndCutAtTheirRectangle) {
    const RECT rect{50, 20, 250, 60};
    const QRect centred = Inked(Draw(QStringLiteral("语文"), rect, SheetDrawOp::Centre));
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_NEAR(centred.center().x(), 150, 3);
    EXPECT_NEAR(centred.center().y(), 40, 4);
    EXPECT_LT(Inked(Draw(QStringLiteral("语文"), rect, SheetDrawOp::Left)).left(), 56);
    EXPECT_GT(Inked(Draw(QStringLiteral("语文"), rect, SheetDrawOp::Right)).right(), 243);

    // One too wide is cut at its end whatever its alignment: it starts at the left edge, its first
    // character whole, as a left-aligned one does.
    const QString wide = QStringLiteral("一段比格子宽得多的文字一段比格子宽得多的文字");
    const QRect fromLeft = Inked(Draw(wide, rect, SheetDrawOp::Left));
    for (const SheetDrawOp::Align align : {SheetDrawOp::Centre, SheetDrawOp::Right}) {
        const QRect cut = Inked(Draw(wide, rect, align));
        ASSERT_FALSE(cut.isEmpty());
        EXPECT_EQ(cut.left(), fromLeft.left()) << align;
        EXPECT_LE(cut.right(), 249);
    }
    EXPECT_LE(fromLeft.left(), 52);
    EXPECT_TRUE(Inked(Draw(QStringLiteral("语文"), RECT{50, 20, 50, 60}, SheetDrawOp::Centre)).isEmpty());
}

// The cache hands out one font per record.
TEST(SheetPainter, OneFontPerRecord) {
    SheetFontCache fonts;
    LOGFONTW a;
    a.lfHeight = 30;
    a.lfFaceName = QStringLiteral("黑体");
    LOGFONTW b = a;
    b.lfHeight = 20;
    EXPECT_EQ(&fonts.Font(a), &fonts.Font(a));
    EXPECT_NE(fonts.Font(a).pixelSize(), fonts.Font(b).pixelSize());
    EXPECT_EQ(SheetTextWidth(fonts, a, QStringLiteral("星期一")), QFontMetrics(fonts.Font(a)).horizontalAdvance(QStringLiteral("星期一")));
}

}  // namespace
