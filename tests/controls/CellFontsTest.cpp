#include "controls/CellFonts.h"
#include "controls/CHeadStatic.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Every character `perHeight` times the font height wide.
TextMeasure Proportional(double perHeight) {
    return [perHeight](const LOGFONTW& f, const QString& text) { return int(text.size() * f.lfHeight * perHeight); };
}

LOGFONTW Start(int h) { return LessonCellFont(h, QStringLiteral("黑体")); }

}  // namespace

TEST(CellFonts, LabelFontsFitTheirCell) {
    struct Case {
        int W, H;
        FontSize expected;
    };
    const Case cases[] = {
        {80, 30, {18, 7}},   // fits: 8 * 7 + 8 = 64
        {40, 30, {10, 4}},   // 64 exceeds 40 by 24: w = 7 - 3
        {64, 30, {18, 7}},   // exactly fits
        {0, 0, {-2, -1}},    // nothing to draw: the rule goes below zero, the drawing skips it
        {0, 30, {-2, -1}},   // no width: the rule gives a size the drawing skips
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        EXPECT_EQ(HorizontalLabelFont(c.W, c.H), c.expected);
    }
}

TEST(CellFonts, VerticalLabelsSliceTheHeightByCharacter) {
    struct Case {
        int W, H, n;
        int slice;
        FontSize expected;
    };
    const Case cases[] = {
        {20, 300, 2, 150, {7, 3}},   // 上午: h 120, w 48; 294 exceeds 20 by 274, w = 48 - 45
        {60, 301, 3, 100, {22, 9}},  // 晚自习: h 80, w 32; 198 exceeds 60 by 138, w = 32 - 23
        {200, 301, 3, 100, {80, 32}},  // wide enough: unchanged
        {20, 1, 3, 0, {0, 0}},       // lower than its characters
        {20, 100, 0, 0, {0, 0}},     // no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " n=" << c.n);
        EXPECT_EQ(VerticalSliceHeight(c.H, c.n), c.slice);
        EXPECT_EQ(VerticalLabelFont(c.W, c.H, c.n), c.expected);
    }
}

TEST(CellFonts, RestrictionCellFont) {
    EXPECT_EQ(RestrictedCellFont(40, 30), (FontSize{10, 4}));
    EXPECT_EQ(RestrictedCellFont(120, 30), (FontSize{20, 8}));
    EXPECT_EQ(RestrictedCellFont(1, 1), (FontSize{0, 0}));
}

TEST(CellFonts, LessonTextsShrinkUntilTwoMoreCharactersFitButNotBelowTheLegibleSize) {
    platform::gdi::InstallFontSubstitutions();
    const int floor = platform::gdi::LegibleCellHeight(Start(20));
    ASSERT_GT(floor, 5);
    struct Case {
        int start;
        QString text;
        int box;
        double perHeight;
        int expected;
    };
    const Case cases[] = {
        {30, QStringLiteral("语文"), 100, 1.0, 25},            // (2 + 2) * 30 = 120 > 100: 100 / 4
        {30, QStringLiteral("语文"), 120, 1.0, 30},            // exactly fits
        {19, QStringLiteral("信息技术与通用技术"), 60, 1.0, floor}, // the rule's trunc(60 / 11) = 5 is too small
        {20, QStringLiteral("体育"), 200, 0.5, 20},            // half-width characters fit
        {0, QStringLiteral("语文"), 10, 1.0, floor},           // a cell too low for the rule: the floor
        {-3, QStringLiteral("语文"), 1, 1.0, floor},           // below zero too
        {20, QString(), 1, 1.0, 20},                           // empty text: nothing to measure
        {20, QStringLiteral("语文"), 100, 0.0, 20},            // a text measuring 0 never divides by 0
        {20, QStringLiteral("语文"), 0, 1.0, floor},           // no room at all: drawn legibly, cut
        {floor - 2, QStringLiteral("语文"), 100, 1.0, floor},  // a cell too low for a legible start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " start " + std::to_string(c.start));
        EXPECT_EQ(FitFontHeight(Start(c.start), c.text, c.box, Proportional(c.perHeight)), c.expected);
    }
}

// A text too long to stay above the legible size in its box is not measured at all: its result
// is the floor whatever it measures. One that might stay above it is measured once, whole.
TEST(CellFonts, ATextTooLongForTheBoxIsNotMeasured) {
    platform::gdi::InstallFontSubstitutions();
    const int floor = platform::gdi::LegibleCellHeight(Start(20));
    qsizetype measured = 0;
    const TextMeasure counting = [&](const LOGFONTW& f, const QString& text) {
        measured += text.size();
        return int(text.size() * f.lfHeight);
    };
    const QString name = QString(200000, QChar(0x9AD8));  // 高…
    EXPECT_EQ(FitFontHeight(Start(20), name, 120, counting), floor);
    EXPECT_EQ(measured, 0);
    EXPECT_EQ(FitFontHeight(Start(20), QStringLiteral("高一(1)班"), 120, counting), 20 * 120 / (8 * 20));
    EXPECT_EQ(measured, 6);
}

// The floor is the smallest cell height whose face draws characters of the legible size.
TEST(CellFonts, TheLegibleCellHeightDrawsTheLegibleSize) {
    platform::gdi::InstallFontSubstitutions();
    for (const char* face : {"黑体", "仿宋", "宋体", "楷体"}) {
        SCOPED_TRACE(face);
        LOGFONTW f = LessonCellFont(20, QString::fromUtf8(face));
        f.lfHeight = platform::gdi::LegibleCellHeight(f);
        EXPECT_GE(platform::gdi::ToQFont(f).pixelSize(), platform::gdi::LegiblePixels());
        --f.lfHeight;
        EXPECT_LT(platform::gdi::ToQFont(f).pixelSize(), platform::gdi::LegiblePixels());
    }
}

// Labels and restriction cells keep their rule above the floor; below it they are raised to it in
// the rule's proportions.
TEST(CellFonts, LabelFontsAreRaisedToTheLegibleSize) {
    platform::gdi::InstallFontSubstitutions();
    const QString hei = QStringLiteral("黑体");
    const int floor = platform::gdi::LegibleCellHeight(LabelFont({18, 7}, hei));
    EXPECT_EQ(LabelFont({18, 7}, hei).lfHeight, 18);
    EXPECT_EQ(LabelFont({18, 7}, hei).lfWidth, 7);
    const LOGFONTW raised = LabelFont(VerticalLabelFont(20, 300, 2), hei);  // the rule gives 7 x 3
    EXPECT_EQ(raised.lfHeight, floor);
    EXPECT_EQ(raised.lfWidth, int(floor / 2.5));
    EXPECT_GE(platform::gdi::ToQFont(raised).pixelSize(), platform::gdi::LegiblePixels());
}

TEST(CellFonts, LessonCellTextLayoutByKind) {
    COURSECELLTEXT text;
    text.half1 = {QStringLiteral("语文"), QStringLiteral("张三"), {}, {}};
    text.half2 = {QStringLiteral("数学"), QStringLiteral("李四"), {}, {}};
    struct Expected {
        QString text;
        RECT box;
        QString face;
        int start;
    };
    const QString hei = QStringLiteral("黑体"), fang = QStringLiteral("仿宋");
    struct Case {
        int kind, W, H;
        std::vector<Expected> items;
    };
    // t = trunc(0.4 H) = 20 for H = 50.
    const Case cases[] = {
        {0, 100, 50, {}},
        {1, 100, 50, {{text.half1.line1, {0, 5, 100, 30}, hei, 19}, {text.half1.line2, {0, 30, 100, 45}, fang, 12}}},
        {2, 100, 50, {{text.half1.line1, {0, 5, 100, 30}, hei, 19}, {text.half1.line2, {0, 30, 100, 45}, fang, 11}}},
        {3, 101, 50,
         {{text.half1.line1, {0, 0, 51, 30}, hei, 24},
          {text.half1.line2, {0, 30, 51, 45}, fang, 12},
          {text.half2.line1, {50, 0, 101, 30}, hei, 24},
          {text.half2.line2, {50, 30, 101, 45}, fang, 12}}},
        {4, 100, 50, {{text.half1.line1, {2, 10, 98, 40}, hei, 23}}},
        {7, 100, 50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto items = LessonCellTexts(c.kind, text, c.W, c.H);
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, c.items[i].text);
            EXPECT_EQ(items[i].box, c.items[i].box);
            EXPECT_EQ(items[i].face, c.items[i].face);
            EXPECT_EQ(items[i].startHeight, c.items[i].start);
        }
    }
}

TEST(CellFonts, EmptyLinesAreSkippedButTheOthersStillDraw) {
    COURSECELLTEXT text;
    text.half1.line2 = QStringLiteral("张三");
    const auto items = LessonCellTexts(1, text, 100, 50);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].box, (RECT{0, 30, 100, 45}));
    EXPECT_TRUE(LessonCellTexts(1, COURSECELLTEXT{}, 100, 50).empty());
    // A tiny cell gives boxes and heights below zero, which the drawing raises to the floor.
    EXPECT_NO_FATAL_FAILURE(LessonCellTexts(3, text, 1, 1));
}

TEST(CellFonts, CornerStartsAtTheBoxHeight) {
    platform::gdi::InstallFontSubstitutions();
    // The corner's font starts at the upper-right box's height and is fitted like a lesson text.
    const LOGFONTW start = LessonCellFont(30 / 2 - 5, QStringLiteral("仿宋"));
    const int floor = platform::gdi::LegibleCellHeight(start);
    EXPECT_EQ(FitFontHeight(start, QStringLiteral("星期"), 40, Proportional(1.0)), std::max(10, floor));
    EXPECT_EQ(FitFontHeight(LessonCellFont(20, QStringLiteral("仿宋")), QStringLiteral("星期"), 40, Proportional(1.0)),
              std::max(10, floor));
    EXPECT_EQ(CHeadStatic::FontHeightFor(80, 10), floor);  // no room for the rule: the floor
    EXPECT_LE(CHeadStatic::FontHeightFor(80, 30), std::max(10, floor));
}
