/*
 * Checks the main window's background painting and the about box. PaintBackground draws into an
 * offscreen black image, and the result is examined pixel by pixel: fixed colours at the top and
 * middle of a vertical gradient, and a bounding box around pixels that match the text colour. The
 * about box is created without being shown and searched for its labels, then shown so that an
 * Escape key press can end it.
 */
#include "shell/CAboutDlg.h"
#include "shell/CClientWnd.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/ui/MessageBox.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QImage paint(QSize size, const QString& path, const QString& name) {
    QImage image(size, QImage::Format_RGB32);
    // The image is filled with black first, so any pixel left unpainted stays easy to tell apart.
    image.fill(Qt::black);
    QPainter dc(&image);
    CClientWnd::PaintBackground(dc, QRect(QPoint(0, 0), size), path, name);
    return image;
}

// Accepts a yellowish grey near red 170 and green 170 with blue below 90, with a tolerance of 40,
// so antialiased text edges also count.
bool isText(QRgb c) { return qAbs(qRed(c) - 170) < 40 && qAbs(qGreen(c) - 170) < 40 && qBlue(c) < 90; }

// Bounding box of the text pixels.
QRect textBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isText(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(ClientBackground, GradientHalvesAndTheTwoLinesInTheLowerLeftCorner) {
    platform::gdi::InstallFontSubstitutions();
    const QImage image = paint({600, 400}, "/school/2026/高一.db", "高一");
    EXPECT_EQ(QColor(image.pixel(300, 0)), QColor(0, 85, 119));
    EXPECT_EQ(QColor(image.pixel(300, 200)), QColor(0, 187, 204));
    const QColor bottom(image.pixel(590, 399));
    // The last row only has to be within 2 of the top colour, so the gradient returns to it at the
    // bottom edge.
    EXPECT_LE(qAbs(bottom.green() - 85), 2);
    EXPECT_LE(qAbs(bottom.blue() - 119), 2);
    // The upper half brightens downwards, the lower half darkens.
    EXPECT_LT(QColor(image.pixel(300, 50)).green(), QColor(image.pixel(300, 150)).green());
    EXPECT_GT(QColor(image.pixel(300, 250)).green(), QColor(image.pixel(300, 350)).green());

    const QRect box = textBox(image);
    ASSERT_FALSE(box.isEmpty());
    // The text starts 10 to 14 pixels from the left and ends between 10 and 22 pixels above the
    // bottom edge.
    EXPECT_GE(box.left(), 10);
    EXPECT_LE(box.left(), 14);
    EXPECT_LE(box.bottom(), 400 - 10);
    EXPECT_GE(box.bottom(), 400 - 10 - 12);
    EXPECT_GT(box.height(), 30) << "two lines";
}

TEST(ClientBackground, TextsFollowTheCourseAndTheSize) {
    platform::gdi::InstallFontSubstitutions();
    // Even with no path and no name some text is drawn, so the box is not empty.
    const QRect none = textBox(paint({600, 400}, {}, {}));
    const QRect some = textBox(paint({600, 400}, "/a/very/long/folder/name/课程.db", "一个很长的课程名字"));
    ASSERT_FALSE(none.isEmpty());
    EXPECT_GT(some.width(), none.width() + 100);
    // A bigger window: same distance from the left and bottom edges.
    const QRect bigger = textBox(paint({900, 700}, {}, {}));
    // Both offsets stay the same as the window grows.
    EXPECT_EQ(bigger.left(), none.left());
    EXPECT_EQ(700 - bigger.bottom(), 400 - none.bottom());
}

TEST(AboutBox, IconAndVersionClosedWithEscape) {
    CAboutDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "关于 Tolvari");
    QStringList texts;
    bool icon = false;
    for (QLabel* label : dlg.findChildren<QLabel*>()) {
        texts << label->text();
        // Any label that carries a pixmap counts as the icon.
        icon = icon || !label->pixmap().isNull();
    }
    EXPECT_TRUE(texts.contains("Tolvari 1.11"));
    EXPECT_TRUE(icon);
    // There is no IDOK control, so the box is closed here with Escape.
    EXPECT_EQ(dlg.GetDlgItem(platform::ui::IDOK), nullptr);
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsEnded());
}
