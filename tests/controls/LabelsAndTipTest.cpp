/*
 * Tests for the grid's label controls and the custom tooltip. The separator draws only its
 * gradient. Labels draw text across or down and none when too small, and the corner draws a
 * gradient with a diagonal line. The tooltip tests use a fixture that stubs the screen size and
 * cursor position. They check how text is split into lines, how the window sizes and places
 * itself, its window flags and rounded mask, the two timers that hide it once the cursor moves
 * away, its painting, and that it keeps working after its owner is gone.
 */
#include "ControlsTestSupport.h"
#include "controls/CChxToolTipCtrl.h"
#include "controls/CHeadStatic.h"
#include "controls/CRestrictedStatic.h"
#include "controls/CellColours.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/Resolution.h"
#include "platform/gdi/TextFitBounds.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace controls_test;

TEST(GridLabels, SeparatorShowsTheTealGradientOnly) {
    CRestrictedStatic separator;
    separator.resize(200, 20);
    const QImage image = Render(&separator);
    // The top-left pixel shows the darker edge and the middle shows the lighter teal.
    EXPECT_TRUE(Near(image.pixelColor(0, 0), QColor(0, 112, 112)));
    EXPECT_TRUE(Near(image.pixelColor(100, 10), QColor(0, 144, 144)));
    for (int x = 0; x < 200; x += 7)
        EXPECT_GE(image.pixelColor(x, 10).green(), 110);  // no black text anywhere
}

TEST(GridLabels, TextsDrawInBothDirectionsAndTinyLabelsDrawNoText) {
    // Counts pixels whose green is below 60; the teal background stays above 110, so only text is
    // counted.
    const auto darkPixels = [](const QImage& image, QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y).green() < 60 ? 1 : 0;
        return n;
    };
    QWidget host;
    auto* header = new CRestrictedStatic;
    // Create makes the label a child of host with the given rectangle and ID.
    ASSERT_TRUE(header->Create(QStringLiteral("星期一"), controls::WS_CHILD | controls::WS_VISIBLE, RECT{0, 0, 80, 30},
                               &host, IDC_GRID_STATIC));
    // The ID appears as decimal text in the object name.
    EXPECT_EQ(header->objectName(), "65535");
    EXPECT_GT(darkPixels(Render(header), QRect(0, 0, 80, 30)), 10);

    auto* block = new CRestrictedStatic;
    // With m_bHorizontal 0 the text runs downward, one character in each half of a 40 × 300 label.
    block->m_bHorizontal = 0;
    block->Create(QStringLiteral("上午"), controls::WS_CHILD, RECT{0, 0, 40, 300}, &host, IDC_GRID_STATIC);
    const QImage vertical = Render(block);
    // One character in each half.
    EXPECT_GT(darkPixels(vertical, QRect(0, 0, 40, 150)), 5);
    EXPECT_GT(darkPixels(vertical, QRect(0, 150, 40, 150)), 5);

    // These sizes are too small in at least one direction for any text, so no dark pixel may
    // appear in either direction.
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(3, 400), QSize(400, 3)}) {
        for (int horizontal : {0, 1}) {
            CRestrictedStatic label;
            label.SetWindowText(QStringLiteral("晚自习"));
            label.m_bHorizontal = horizontal;
            label.resize(size);
            const QImage image = Render(&label);
            EXPECT_EQ(darkPixels(image, image.rect()), 0) << size.width() << "x" << size.height();
        }
    }
}

TEST(GridCorner, DrawsGradientDiagonalAndBothTexts) {
    CHeadStatic corner;
    corner.resize(80, 30);
    const QImage image = Render(&corner);
    // Both pixels lie on the diagonal from the top-left corner. (40, 15) is its middle in an 80 ×
    // 30 corner.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(50, 60, 50));
    EXPECT_EQ(image.pixelColor(40, 15), QColor(50, 60, 50));
    EXPECT_TRUE(Near(image.pixelColor(0, 29), QColor(0, 112, 112)));
    // Lines leave out their end point, so the bottom-right pixel is not part of the diagonal.
    EXPECT_NE(image.pixelColor(79, 29), QColor(50, 60, 50));  // the line stops before its end
    EXPECT_GT(CHeadStatic::FontHeightFor(80, 30), 0);

    CHeadStatic tiny;
    for (QSize size : {QSize(0, 0), QSize(2, 2), QSize(80, 10), QSize(4, 400)}) {
        tiny.resize(size);
        EXPECT_NO_FATAL_FAILURE(Render(&tiny));
    }
}

// Pins the screen to 800 × 600 and reports the cursor from a member that tests can change between
// timer ticks.
class ToolTipFixture : public testing::Test {
protected:
    void SetUp() override {
        controls::SetScreenSizeForTesting([] { return QSize(800, 600); });
        // The hook reads cursor each time it is called, so later changes to the member take
        // effect.
        controls::SetCursorPosForTesting([this] { return cursor; });
        tip.CreateTip(&owner);
    }
    void TearDown() override {
        // Empty functions remove the stubs so other tests see the real screen and cursor.
        controls::SetScreenSizeForTesting({});
        controls::SetCursorPosForTesting({});
    }
    // The size of a string in the tip's own font, used to restate its sizing rule.
    int extentWidth(const QString& s) const { return platform::gdi::GetTextExtent(tip.m_Font, s).width(); }
    int extentHeight(const QString& s) const { return platform::gdi::GetTextExtent(tip.m_Font, s).height(); }

    QWidget owner;
    CChxToolTipCtrl tip;
    QPoint cursor{400, 300};
};

TEST(ToolTip, SplitsLinesAtCrLf) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("提示"), {"提示"}},
        {QStringLiteral("甲\r\n\r\n乙"), {"甲", "", "乙"}},
        {QStringLiteral("甲\r\n"), {"甲"}},
        {QString(), {}},
        {QStringLiteral("\r\n"), {""}},
        {QStringLiteral("甲\n乙"), {"甲\n乙"}},
    };
    // Lines split only at CRLF. A trailing CRLF adds no empty line, an empty string gives no
    // lines, and a lone LF stays inside its line.
    for (const Case& c : cases)
        EXPECT_EQ(CChxToolTipCtrl::SplitLines(c.text), c.lines) << c.text.toStdString();
}

TEST_F(ToolTipFixture, SizesItselfToItsText) {
    EXPECT_EQ(tip.m_strText, "提示");
    // These are the sizes right after CreateTip, before any text has been measured.
    EXPECT_EQ(tip.m_nWidth, 30);
    EXPECT_EQ(tip.m_nHeight, 100);
    // 12 points at the screen's resolution (16 pixels at 96 dots per inch).
    EXPECT_EQ(tip.m_Font.pixelSize(), platform::gdi::MulDiv(12, platform::gdi::ScreenLogPixelsY(), 72));

    tip.SetText(QStringLiteral("提示"));
    // Width is the widest line plus 20. Height is each line's height plus 5, plus 10.
    EXPECT_EQ(tip.m_nWidth, extentWidth(QStringLiteral("提示")) + 20);
    EXPECT_EQ(tip.m_nHeight, extentHeight(QStringLiteral("提示")) + 5 + 10);

    tip.SetText(QStringLiteral("不能移到这里\r\n\r\n教师冲突"));
    EXPECT_EQ(tip.m_nWidth, extentWidth(QStringLiteral("不能移到这里")) + 20);
    // All three lines, the empty middle one included, take the height measured for a single space.
    EXPECT_EQ(tip.m_nHeight, 3 * (extentHeight(QStringLiteral(" ")) + 5) + 10);
    tip.SetText(QStringLiteral("不能移到这里\r\n"));
    EXPECT_EQ(tip.m_nHeight, extentHeight(QStringLiteral(" ")) + 5 + 10);

    tip.SetText(QString());
    // With no lines only the padding remains, 20 × 10.
    EXPECT_EQ(tip.m_nWidth, 20);
    EXPECT_EQ(tip.m_nHeight, 10);
    EXPECT_FALSE(tip.isVisible());  // measuring does not show it
}

// A line longer than any screen is measured and drawn only as far as the screen can show it.
TEST_F(ToolTipFixture, AnOverlongLineIsMeasuredOnlyAsFarAsTheScreenShows) {
    const QString name = QStringLiteral("欧阳明华") + QString(100000, QChar(0x534E));
    // Clears the counters that record how much text was measured.
    platform::gdi::ResetFitMeasured();
    tip.SetText(name + QStringLiteral("\r\n教师冲突"));
    tip.ShowAt(0, 0);
    tip.grab();
    EXPECT_LE(tip.m_nWidth, controls::ScreenSize().width() + 20);
    // Even a line of 100004 characters is measured only up to the length the screen width plus
    // padding can show.
    EXPECT_LE(platform::gdi::FitMeasured().longest, platform::gdi::MeasurableLength(controls::ScreenSize().width() + 20));
    EXPECT_LT(platform::gdi::FitMeasured().characters, std::uint64_t(name.size()));
}

TEST_F(ToolTipFixture, StaysOnTheScreenAndNeverTakesTheFocus) {
    tip.SetText(QStringLiteral("提示"));
    struct Case {
        QPoint at, expected;
    };
    const int w = tip.m_nWidth, h = tip.m_nHeight;
    // The top-left corner is clamped into 0 to 800 − w across and 0 to 600 − h down.
    for (const Case& c : {Case{{100, 50}, {100, 50}}, Case{{-30, -5}, {0, 0}}, Case{{790, 595}, {800 - w, 600 - h}}}) {
        tip.ShowAt(c.at.x(), c.at.y());
        EXPECT_EQ(tip.geometry(), QRect(c.expected, QSize(w, h)));
    }
    EXPECT_TRUE(tip.isVisible());
    EXPECT_FALSE(tip.isEnabled());
    // The tip is shown without being activated, refuses focus and passes input through, so the
    // window under it keeps working.
    EXPECT_TRUE(tip.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_FALSE(tip.isActiveWindow());
    // Rounded: the corner pixel is outside the window's shape.
    EXPECT_FALSE(tip.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(tip.mask().contains(QPoint(w / 2, h / 2)));
}

TEST_F(ToolTipFixture, HidesOnceTheCursorHasMovedAway) {
    tip.SetText(QStringLiteral("提示"));
    tip.ShowAt(100, 100);
    // ShowAt starts the settle timer first.
    EXPECT_TRUE(tip.IsTimerActive(TIMER_TIP_SETTLE));
    tip.OnTimer(TIMER_TIP_SETTLE);
    // The settle tick records the cursor as it was then, and hands over to the watch timer.
    EXPECT_EQ(tip.m_ptShown, QPoint(400, 300));
    EXPECT_FALSE(tip.IsTimerActive(TIMER_TIP_SETTLE));
    EXPECT_TRUE(tip.IsTimerActive(TIMER_TIP_WATCH));

    tip.OnTimer(TIMER_TIP_WATCH);  // the cursor has not moved
    EXPECT_TRUE(tip.isVisible());
    // (105, 105) lies inside the tip shown at (100, 100), so the tip stays up even though the
    // cursor has moved.
    cursor = QPoint(105, 105);  // moved onto the tip itself
    tip.OnTimer(TIMER_TIP_WATCH);
    EXPECT_TRUE(tip.isVisible());
    cursor = QPoint(500, 500);
    tip.OnTimer(TIMER_TIP_WATCH);
    // Once the cursor is neither where it was recorded nor over the tip, the tip hides and stops
    // the watch timer.
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(tip.IsTimerActive(TIMER_TIP_WATCH));
    // A late tick after the owner hid it changes nothing.
    tip.OnTimer(TIMER_TIP_WATCH);
    EXPECT_FALSE(tip.isVisible());
}

TEST_F(ToolTipFixture, PaintsTheDarkGradientAndTheText) {
    tip.SetText(QStringLiteral("提示"));
    tip.resize(tip.m_nWidth, tip.m_nHeight);
    const QImage image = Render(&tip);
    // The background runs from (153, 153, 153) at the top to (51, 51, 51) at the bottom. The text
    // is drawn in (200, 240, 50).
    EXPECT_TRUE(Near(image.pixelColor(2, 0), QColor(153, 153, 153)));
    EXPECT_TRUE(Near(image.pixelColor(2, tip.height() - 1), QColor(51, 51, 51), 8));
    int text = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            text += image.pixelColor(x, y) == QColor(200, 240, 50) ? 1 : 0;
    EXPECT_GT(text, 5);
    tip.SetText(QString());
    tip.resize(tip.m_nWidth, tip.m_nHeight);
    EXPECT_NO_FATAL_FAILURE(Render(&tip));
}

TEST(ToolTip, AMemberTipOutlivesItsOwnersWindow) {
    CChxToolTipCtrl tip;
    {
        QWidget owner;
        tip.CreateTip(&owner);
        EXPECT_EQ(tip.m_pOwner, &owner);
    }
    // The owner pointer becomes null when the owner is destroyed, and SetText still measures with
    // the tip's own font.
    EXPECT_TRUE(tip.m_pOwner.isNull());
    tip.SetText(QStringLiteral("提示"));
    EXPECT_EQ(tip.m_nWidth, platform::gdi::GetTextExtent(tip.m_Font, QStringLiteral("提示")).width() + 20);
}
