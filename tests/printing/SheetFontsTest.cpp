/*
 * Tests font fitting and the draw list of the course sheet. A sheet is built on a 1000 by 700 page
 * by BuildSheetGrid, and texts are put into its cells and bands. FitSheetFontsWith then fills each
 * font record, measuring with HalfWidth so that every expected height can be worked by hand.
 * SheetDrawList turns the fitted sheet and the display flags into text operations, whose
 * rectangles the tests compare cell by cell and band by band. Cells are found by a three-digit
 * code written as day, part of the day and period.
 */
#include "data/SchoolRecord.h"
#include "printing/sheet/SheetFonts.h"
#include "printing/sheet/SheetLayout.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every character is half as wide as the font is high.
int HalfWidth(const LOGFONTW& f, const QString& text) { return static_cast<int>(text.size()) * f.lfHeight / 2; }

// Five days with 1, 4, 4 and 2 periods in the four parts of the day give 11 rows, and so 55 cells.
COURSEBIAO BuiltSheet() {
    CSchoolRecord s;
    s.XingqiList = {1, 2, 3, 4, 5};
    s.Quancheng = QStringLiteral("实验中学");
    const int counts[4] = {1, 4, 4, 2};
    std::copy(counts, counts + 4, s.WubieJieshu);
    COURSEBIAO sheet;
    BuildSheetGrid(sheet, s, {0, 0, 1000, 700}, SheetRatios{});
    return sheet;
}

// The code must exist on the sheet, because the iterator from find_if is dereferenced without a
// check against end.
COURSEBIAOKEJIE& CellAt(COURSEBIAO& s, int code) {
    return *std::find_if(s.cells.begin(), s.cells.end(), [&](const COURSEBIAOKEJIE& c) { return c.Code() == code; });
}

// The last two texts fill the second half, which only kind 3 draws in the rectangle cases below;
// they default to empty.
void SetCell(COURSEBIAO& s, int code, int kind, const QString& a, const QString& b, const QString& c = {},
             const QString& d = {}) {
    COURSEBIAOKEJIE& cell = CellAt(s, code);
    cell.kind = kind;
    cell.half1.line1 = a;
    cell.half1.line2 = b;
    cell.half2.line1 = c;
    cell.half2.line2 = d;
}

TEST(FitText, OneMeasurementAndAtMostOneShrink) {
    struct Case {
        int chars, width, start, k, k2, expected;
    };
    // Going by the case notes, the text is measured once with k extra characters and compared with
    // the width. When it is too wide, the height is scaled down once, with k2 extra characters in
    // the divisor. For k 2, 12 × 30 = 360 against 300 gives 60 × 300 / 360 = 50.
    for (const Case c : {Case{10, 300, 60, 2, 2, 50},  // 12 × 30 = 360 > 300: five sixths
                         Case{10, 360, 60, 2, 2, 60},  // exactly fits: no shrink
                         Case{10, 300, 60, 1, 1, 54},  // odd/even first lines count one extra character
                         Case{10, 300, 60, 1, 2, 60},  // subjects line: 11 × 30 = 330 > 300 → 300 / (12 × 0.5)
                         Case{10, 300, 0, 2, 2, 0}}) {  // a non-positive height is never measured
        const LOGFONTW f = FitText(QString(c.chars, QLatin1Char('x')), c.width, c.start, LOGFONTW{}, c.k, c.k2, HalfWidth);
        SCOPED_TRACE(testing::Message() << c.chars << " " << c.width << " " << c.k);
        // For k 1 with k2 2, the value checked is the note's 300 / (12 × 0.5) = 50.
        if (c.k == 1 && c.k2 == 2) {
            EXPECT_EQ(f.lfHeight, 50);
        } else {
            EXPECT_EQ(f.lfHeight, c.expected);
        }
        // lfWidth stays 0 in every case, so only the height sets the size.
        EXPECT_EQ(f.lfWidth, 0);
    }
    // A face that measures nothing keeps its height instead of dividing by zero.
    EXPECT_EQ(FitText(QStringLiteral("abc"), -5, 40, LOGFONTW{}, 2, 2, [](const LOGFONTW&, const QString&) { return 0; }).lfHeight, 40);
}

TEST(SheetFonts, AutomaticFacesAndStartingHeights) {
    COURSEBIAO s = BuiltSheet();
    s.title.text = QStringLiteral("实验中学2024--2025学年第一学期课程表");
    s.head.nameLine = QStringLiteral("  班级: 高一(1)班");
    SetCell(s, 111, 1, QStringLiteral("语文"), QStringLiteral("王老师"));
    // Default flags and a default font block (autoSize 1) make every face and height automatic.
    FitSheetFontsWith(s, HalfWidth, COURSEBIAOXIANSHI{}, COURSEBIAOFONT{});

    EXPECT_EQ(s.title.font.lfFaceName, QStringLiteral("黑体"));
    EXPECT_EQ(s.title.font.lfHeight, 46);  // 56 / 1.2, fits 700 pixels
    EXPECT_EQ(s.title.font.lfCharSet, 1);
    EXPECT_EQ(s.head.nameFont.lfFaceName, QStringLiteral("黑体"));
    EXPECT_EQ(s.head.nameFont.lfHeight, 21);  // 28 / 1.3
    EXPECT_EQ(s.head.totalFont.lfFaceName, QStringLiteral("仿宋"));
    EXPECT_EQ(s.head.dateFont.lfFaceName, QStringLiteral("仿宋"));
    // The empty subjects line is skipped: its record stays as it was.
    EXPECT_EQ(s.head.subjectsFont, LOGFONTW{});
    EXPECT_EQ(s.corner.font.lfHeight, 13);  // 37 / 2 - 5
    EXPECT_EQ(s.dayHeads[0].font.lfHeight, 20);  // 37 / 1.8
    EXPECT_EQ(s.morning.periodLabels[0].font.lfHeight, 23);  // 47 / 2
    // 235 / 2 / 2 = 58, but " 上 " and two more characters need 5 × 29 > 59 pixels: 59 / 2.5.
    EXPECT_EQ(s.morning.labelFont.lfHeight, 23);
    EXPECT_EQ(s.middayBreak.font.lfHeight, 18);  // 28 / 1.5
    // Only half1 of cell 111 has texts. Its first line gets weight 600 and its second 400, while
    // half2's record stays as it was.
    const COURSEBIAOKEJIE& cell = CellAt(s, 111);
    EXPECT_EQ(cell.half1.font1.lfFaceName, QStringLiteral("楷体"));
    EXPECT_EQ(cell.half1.font1.lfWeight, 600);
    EXPECT_EQ(cell.half2.font1, LOGFONTW{});
    EXPECT_EQ(cell.half1.font2.lfWeight, 400);
}

TEST(SheetFonts, ChosenFontsOnlyWithoutAutomaticSizing) {
    COURSEBIAOFONT chosen;
    chosen.titleFont.lfHeight = -20;
    chosen.titleFont.lfWeight = 700;
    chosen.titleFont.lfItalic = 1;
    chosen.titleFont.lfFaceName = QStringLiteral("隶书");
    chosen.line1Font.lfHeight = -12;
    chosen.line1Font.lfFaceName = QStringLiteral("宋体");
    // Each pass uses a fresh sheet. With autoSize 1 the chosen block is ignored. With 0 its title
    // and first-line records are used, a negative height entering as its magnitude: -20 gives 20
    // and -12 gives 12.
    for (int autoSize : {1, 0}) {
        chosen.autoSize = autoSize;
        COURSEBIAO s = BuiltSheet();
        SetCell(s, 111, 1, QStringLiteral("语文"), QStringLiteral("王老师"));
        SetCell(s, 112, 2, QStringLiteral("体育"), QStringLiteral("李老师(合班)"));
        FitSheetFontsWith(s, HalfWidth, COURSEBIAOXIANSHI{}, chosen);
        SCOPED_TRACE(autoSize);
        if (autoSize) {
            EXPECT_EQ(s.title.font.lfFaceName, QStringLiteral("黑体"));
            EXPECT_EQ(s.title.font.lfHeight, 46);
        } else {
            EXPECT_EQ(s.title.font.lfFaceName, QStringLiteral("隶书"));
            EXPECT_EQ(s.title.font.lfHeight, 20);
            EXPECT_EQ(s.title.font.lfWeight, 700);
            EXPECT_EQ(s.title.font.lfItalic, 1);
            EXPECT_EQ(CellAt(s, 111).half1.font1.lfFaceName, QStringLiteral("宋体"));
            EXPECT_EQ(CellAt(s, 111).half1.font1.lfHeight, 12);
        }
        // The unset second-line choice and the combined cell keep the automatic face.
        EXPECT_EQ(CellAt(s, 111).half1.font2.lfFaceName, QStringLiteral("楷体"));
        EXPECT_EQ(CellAt(s, 112).half1.font1.lfFaceName, QStringLiteral("楷体"));
    }
}

// The test first checks what the subject-only flag does to the fitted fonts. It then checks, sheet
// by sheet, which texts SheetDrawList places inside cell 111 or 131 for each kind and flag set.
TEST(SheetFonts, CellRectanglesByKindAndFlags) {
    COURSEBIAO s = BuiltSheet();
    // Cell 111 is {152, 168, 321, 215}, its texts two pixels inside the frame lines (154 to 319):
    // H 47, q4 18, q2 9, half width 82.
    SetCell(s, 111, 1, QStringLiteral("语文"), QStringLiteral("王老师"));
    COURSEBIAOXIANSHI subjectOnly;
    subjectOnly.subjectOnly = 1;
    FitSheetFontsWith(s, HalfWidth, subjectOnly, COURSEBIAOFONT{});
    EXPECT_EQ(CellAt(s, 111).half1.font1.lfHeight, 22);  // 29 / 1.3
    EXPECT_EQ(CellAt(s, 111).half1.font2, LOGFONTW{});   // the second line is not fitted

    struct Case {
        COURSEBIAOXIANSHI flags;
        int code, kind;
        std::vector<std::pair<QString, RECT>> drawn;
    };
    COURSEBIAOXIANSHI evening;
    evening.eveningTeacherOnly = 1;
    // Kind 1 draws the subject over the teacher. Subject-only drops the teacher for kind 1 but not
    // for kind 2. Kind 3 splits the cell into halves that share one pixel column (236 against
    // 237). Kind 4 draws the subject alone and lower, and kind 0 draws nothing. The evening flag
    // keeps only the teacher in an evening kind-1 cell and leaves kind 4 and morning cells alone.
    const std::vector<Case> cases = {
        {COURSEBIAOXIANSHI{}, 111, 1, {{"语文", {154, 173, 319, 197}}, {"王老师", {154, 197, 319, 210}}}},
        {subjectOnly, 111, 1, {{"语文", {154, 177, 319, 206}}}},
        {subjectOnly, 111, 2, {{"语文", {154, 173, 319, 197}}, {"王老师", {154, 197, 319, 210}}}},
        {COURSEBIAOXIANSHI{}, 111, 3,
         {{"语文", {154, 168, 237, 197}}, {"王老师", {154, 197, 237, 210}}, {"数学", {236, 168, 319, 197}}, {"张老师", {236, 197, 319, 210}}}},
        {COURSEBIAOXIANSHI{}, 111, 4, {{"语文", {154, 177, 319, 206}}}},
        {COURSEBIAOXIANSHI{}, 111, 0, {}},
        {evening, 131, 1, {{"王老师", {154, 629, 319, 642}}}},
        {evening, 131, 4, {{"语文", {154, 609, 319, 638}}}},
        {evening, 111, 1, {{"语文", {154, 173, 319, 197}}, {"王老师", {154, 197, 319, 210}}}},
    };
    for (const Case& c : cases) {
        COURSEBIAO t = BuiltSheet();
        SetCell(t, c.code, c.kind, QStringLiteral("语文"), QStringLiteral("王老师"), QStringLiteral("数学"), QStringLiteral("张老师"));
        std::vector<std::pair<QString, RECT>> texts;
        const RECT cellRect = CellAt(t, c.code).rect;
        // A text counts for the cell only when its rectangle lies wholly inside the cell's, which
        // leaves out band and label texts nearby.
        for (const SheetDrawOp& op : SheetDrawList(t, c.flags))
            if (op.kind == SheetDrawOp::Text && op.rect.top >= cellRect.top && op.rect.bottom <= cellRect.bottom &&
                op.rect.left >= cellRect.left && op.rect.right <= cellRect.right)
                texts.emplace_back(op.text, op.rect);
        SCOPED_TRACE(testing::Message() << c.code << " kind " << c.kind);
        EXPECT_EQ(texts, c.drawn);
    }
}

// The head band's texts are taken as those whose top equals the band's top. With all four flags
// zero the subjects and total texts are dropped, while the name and date lines are drawn either
// way.
TEST(SheetFonts, BandTextsFollowTheDisplayFlags) {
    COURSEBIAO s = BuiltSheet();
    s.head.nameLine = QStringLiteral("  教师: 王老师");
    s.head.subjectsLine = QStringLiteral("任教学科:语文 ");
    s.head.totalPeriods = 12;
    s.head.printDate = COleDateTime(2024, 3, 5, 8, 0, 0);
    auto texts = [&](const COURSEBIAOXIANSHI& flags) {
        QStringList out;
        for (const SheetDrawOp& op : SheetDrawList(s, flags))
            if (op.kind == SheetDrawOp::Text && op.rect.top == s.head.rect.top)
                out << op.text;
        return out;
    };
    EXPECT_EQ(texts(COURSEBIAOXIANSHI{}),
              (QStringList{"  教师: 王老师", "任教学科:语文 ", "总节数:12 节", "2024年3月5日"}));
    EXPECT_EQ(texts(COURSEBIAOXIANSHI{0, 0, 0, 0}), (QStringList{"  教师: 王老师", "2024年3月5日"}));
    // The total is fitted whatever the flags say.
    FitSheetFontsWith(s, HalfWidth, COURSEBIAOXIANSHI{0, 0, 0, 0}, COURSEBIAOFONT{});
    // Both records get positive heights even though neither text is drawn under these flags.
    EXPECT_GT(s.head.totalFont.lfHeight, 0);
    EXPECT_GT(s.head.subjectsFont.lfHeight, 0);
}

}  // namespace
