/*
 * Fits fonts to a laid-out sheet and turns the sheet into an ordered list of paint operations.
 * FitSheetFontsWith and SheetDrawList get every rectangle from the same helpers, cellTexts and
 * BandTextRects, so a font is always fitted to the box it is later drawn in. The rectangles must
 * already be set by the layout, and fonts should be fitted before the list is built, because the
 * list only copies the stored fonts. FitText is the single sizing rule: it starts from a height,
 * measures the text once through the supplied function, and shrinks at most once.
 */
#include "printing/sheet/SheetFonts.h"

#include <cmath>
#include <cstdlib>

namespace {

using platform::gdi::DEFAULT_CHARSET;

// Truncates toward zero, so 0.4 × 37 = 14.8 gives 14.
int tr(double v) { return static_cast<int>(std::trunc(v)); }

// Only weight, charset and face are set here; FitText sets the height and width later.
LOGFONTW autoFont(const QString& face, int weight = 400) {
    LOGFONTW f;
    f.lfWeight = weight;
    f.lfCharSet = DEFAULT_CHARSET;
    f.lfFaceName = face;
    return f;
}

const QString kHei = QStringLiteral("黑体");
const QString kFangsong = QStringLiteral("仿宋");
const QString kKai = QStringLiteral("楷体");

// One text of a cell: where it goes, how it starts and where its font is kept.
struct CellText {
    // Picks half1 or half2 of the cell through halfOf.
    int half = 1;  // 1 or 2
    // Picks line1 and font1, or line2 and font2.
    int line = 1;  // 1 or 2
    RECT rect;
    // The starting font height is the rectangle's height divided by this value.
    double divisor = 1.3;
    // k and k2 are passed unchanged to FitText.
    int k = 2;
    int k2 = 2;
    // The user's font for this line, used only when automatic sizing is off; null when no font was
    // passed in.
    const LOGFONTW* chosen = nullptr;
    bool fitted = true;
    // False leaves the text out of the draw list only; its font is still fitted.
    bool drawn = true;
};

std::vector<CellText> cellTexts(const COURSEBIAOKEJIE& cell, const COURSEBIAOXIANSHI& x, const COURSEBIAOFONT* biao) {
    // The frame lines are the cell's first and last columns: the texts go inside them, a pixel
    // clear, so that a text cut at its box's edge never loses its first character under a line.
    const RECT c{cell.rect.left + 2, cell.rect.top, cell.rect.right - 2, cell.rect.bottom};
    const int H = c.bottom - c.top;
    const int q4 = tr(0.4 * H);
    const int q2 = tr(0.2 * H);
    const int hw = (c.right - c.left) / 2;
    const bool hideEveningSubject = x.eveningTeacherOnly && cell.Wubie == 3;
    // With biao null, as the draw list passes it, no text has a chosen font.
    const LOGFONTW* l1 = biao ? &biao->line1Font : nullptr;
    const LOGFONTW* l2 = biao ? &biao->line2Font : nullptr;
    std::vector<CellText> out;
    switch (cell.kind) {
    case 1: {
        const RECT r1 = x.subjectOnly ? RECT{c.left, c.top + q2, c.right, c.bottom - q2}
                                      : RECT{c.left, c.top + 5, c.right, c.bottom - q4};
        out.push_back({1, 1, r1, 1.3, 2, 2, l1, true, !hideEveningSubject});
        if (!x.subjectOnly)
            out.push_back({1, 2, {c.left, c.bottom - q4, c.right, c.bottom - 5}, 1.3, 2, 2, l2, true, true});
        break;
    }
    case 2:
        out.push_back({1, 1, {c.left, c.top + 5, c.right, c.bottom - q4}, 1.3, 2, 2, nullptr, true, !hideEveningSubject});
        out.push_back({1, 2, {c.left, c.bottom - q4, c.right, c.bottom - 5}, 1.3, 2, 2, nullptr, true, true});
        break;
    case 3:
        out.push_back({1, 1, {c.left, c.top, c.right - hw, c.bottom - q4}, 1.25, 1, 1, nullptr, true, !hideEveningSubject});
        out.push_back({1, 2, {c.left, c.bottom - q4, c.right - hw, c.bottom - 5}, 1.25, 2, 2, nullptr, true, true});
        out.push_back({2, 1, {c.left + hw, c.top, c.right, c.bottom - q4}, 1.25, 1, 1, nullptr, true, !hideEveningSubject});
        out.push_back({2, 2, {c.left + hw, c.bottom - q4, c.right, c.bottom - 5}, 1.25, 2, 2, nullptr, true, true});
        break;
    case 4:
        // A single line inset by q4/2 at top and bottom, with a larger divisor of 1.5.
        out.push_back({1, 1, {c.left, c.top + q4 / 2, c.right, c.bottom - q4 / 2}, 1.5, 2, 2, l1, true, true});
        break;
    default: break;
    }
    return out;
}

// Half 1 selects half1; every other value selects half2.
const COURSECELLTEXT_HALF& halfOf(const COURSEBIAOKEJIE& cell, int half) { return half == 1 ? cell.half1 : cell.half2; }
COURSECELLTEXT_HALF& halfOf(COURSEBIAOKEJIE& cell, int half) { return half == 1 ? cell.half1 : cell.half2; }

struct BlockChars {
    const char16_t* upper;
    const char16_t* lower;
};
// The upper character goes in the top half of the strip and the lower one in the bottom half; both
// share one labelFont.
constexpr BlockChars kMorningChars{u" 上 ", u" 午 "};
constexpr BlockChars kAfternoonChars{u" 下 ", u" 午 "};
constexpr BlockChars kEveningChars{u" 晚 ", u" 上 "};

}  // namespace

// Worked case: n = 10, width = 200, startHeight = 30, measured width 300. Then avg = 30 and q =
// 1.0. Since (10+2)·30·1 = 360 > 200, the height becomes trunc(200 / 12) = 16.
LOGFONTW FitText(const QString& text, int width, int startHeight, LOGFONTW base, int k, int k2,
                 const TextWidthFn& measure) {
    base.lfHeight = startHeight;
    // A width of 0 lets the font's width follow its height.
    base.lfWidth = 0;
    const qsizetype n = text.size();
    if (startHeight > 0 && n > 0) {
        // A height of 1 or more needs (n + k2) * avg <= width * startHeight, and a text that shows
        // measures at least a pixel a character: a longer text comes out at 0 whatever it
        // measures, so it is not measured at all.
        if (width > 0 && double(n + k2) > double(width) * startHeight && n + k > width) {
            base.lfHeight = 0;
            return base;
        }
        // This is integer division, so a measured total below n gives avg 0, then q 0, and the
        // text keeps its start height.
        const int avg = measure(base, text) / static_cast<int>(n);
        const double q = static_cast<double>(avg) / startHeight;
        // A font that measures nothing cannot be shrunk by its width; it keeps its height.
        if (q > 0 && (n + k) * startHeight * q > width)
            base.lfHeight = tr(width / ((n + k2) * q));
    }
    return base;
}

BandRects BandTextRects(const RECT& b) {
    const int W = b.right - b.left;
    const int third = tr(0.3 * W);
    BandRects r;
    r.name = {b.left + tr(0.05 * third), b.top, b.left + third, b.bottom};
    r.subjects = {b.left + third, b.top, b.left + third + tr(0.29 * W), b.bottom};
    const int totalLeft = b.left + tr(0.6 * W);
    r.total = {totalLeft, b.top, totalLeft + tr(0.21 * W), b.bottom};
    r.date = {b.left + tr(0.81 * W), b.top, b.right - tr(0.05 * W), b.bottom};
    return r;
}

QString TotalPeriodsText(int total) { return QString::asprintf("总节数:%d 节", total); }

void FitSheetFontsWith(COURSEBIAO& sheet, const TextWidthFn& measure, const COURSEBIAOXIANSHI& xianshi,
                       const COURSEBIAOFONT& biao) {
    // The automatic font of a text, or the chosen one when the user turned automatic sizing off.
    auto fit = [&](LOGFONTW& store, const QString& text, const RECT& rect, double startHeight, const LOGFONTW& automatic,
                   const LOGFONTW* chosen = nullptr, int k = 2, int k2 = 2) {
        if (text.isEmpty())
            return;
        LOGFONTW base = automatic;
        int h = tr(startHeight);
        // A chosen font with height 0 falls back to the automatic one. Otherwise the absolute
        // value of its height becomes the start, and FitText can still shrink it.
        if (chosen && biao.autoSize == 0 && chosen->lfHeight != 0) {
            base = *chosen;
            h = std::abs(chosen->lfHeight);
        }
        store = FitText(text, rect.right - rect.left, h, base, k, k2, measure);
    };

    const RECT& t = sheet.title.rect;
    fit(sheet.title.font, sheet.title.text, t, (t.bottom - t.top) / 1.2, autoFont(kHei), &biao.titleFont);

    COURSEBIAOHEAD& head = sheet.head;
    // All four band texts start from the band height divided by 1.3; each then shrinks on its own.
    const double bandStart = (head.rect.bottom - head.rect.top) / 1.3;
    const BandRects band = BandTextRects(head.rect);
    fit(head.nameFont, head.nameLine, band.name, bandStart, autoFont(kHei));
    // k = 1 means the subjects line shrinks only when n+1 average characters overflow, and it is
    // then sized for n+2.
    fit(head.subjectsFont, head.subjectsLine, band.subjects, bandStart, autoFont(kFangsong), nullptr, 1, 2);
    // The total is fitted even when the sheet will not show it, so turning the display on needs no
    // refit.
    fit(head.totalFont, TotalPeriodsText(head.totalPeriods), band.total, bandStart, autoFont(kFangsong));
    fit(head.dateFont, SheetDateText(head.printDate), band.date, bandStart, autoFont(kFangsong));

    const RECT& c = sheet.corner.rect;
    const int midX = c.left + (c.right - c.left) / 2;
    const int midY = c.top + (c.bottom - c.top) / 2;
    // Only 星期 is fitted. The draw list reuses this corner font for 课节, which sits in the opposite
    // quarter.
    fit(sheet.corner.font, QStringLiteral("星期"), RECT{midX, c.top + 5, c.right, midY}, (c.bottom - c.top) / 2 - 5,
        autoFont(kFangsong));

    for (auto& heading : sheet.dayHeads)
        fit(heading.font, heading.text, heading.rect, (heading.rect.bottom - heading.rect.top) / 1.8, autoFont(kFangsong));

    auto fitBlock = [&](COURSEBIAOWUBIE& block, const BlockChars& chars) {
        if (block.periodLabels.empty())
            return;
        const RECT& s = block.strip;
        // The start is a quarter of the strip height, so each character fits its half of the strip
        // with room to spare.
        fit(block.labelFont, QString::fromUtf16(chars.upper), s, (s.bottom - s.top) / 2 / 2, autoFont(kFangsong));
        for (auto& label : block.periodLabels)
            fit(label.font, label.text, label.rect, (label.rect.bottom - label.rect.top) / 2, autoFont(kFangsong));
    };
    auto fitBreak = [&](STR_RCT& row) {
        fit(row.font, row.text, row.rect, (row.rect.bottom - row.rect.top) / 1.5, autoFont(kFangsong));
    };
    // These are the same tests the layout uses: a midday row needs a morning and an afternoon, and
    // an activity row needs an evening after any earlier block.
    const bool m = !sheet.morning.periodLabels.empty();
    const bool a = !sheet.afternoon.periodLabels.empty();
    const bool e = !sheet.evening.periodLabels.empty();
    fitBlock(sheet.morning, kMorningChars);
    if (m && a)
        fitBreak(sheet.middayBreak);
    fitBlock(sheet.afternoon, kAfternoonChars);
    if (e && (m || a))
        fitBreak(sheet.activityBreak);
    fitBlock(sheet.evening, kEveningChars);

    for (auto& cell : sheet.cells) {
        // Passing &biao lets kinds 1 and 4 use the user's line fonts. Hidden texts are fitted too.
        for (const CellText& ct : cellTexts(cell, xianshi, &biao)) {
            COURSECELLTEXT_HALF& half = halfOf(cell, ct.half);
            const QString& text = ct.line == 1 ? half.line1 : half.line2;
            LOGFONTW& store = ct.line == 1 ? half.font1 : half.font2;
            const int h = ct.rect.bottom - ct.rect.top;
            fit(store, text, ct.rect, h / ct.divisor, autoFont(kKai, ct.line == 1 ? 600 : 400), ct.chosen, ct.k, ct.k2);
        }
    }
}

std::vector<SheetDrawOp> SheetDrawList(const COURSEBIAO& sheet, const COURSEBIAOXIANSHI& x) {
    std::vector<SheetDrawOp> ops;
    // Frames carry no text or font; their alignment field is ignored.
    auto frame = [&](const RECT& r) { ops.push_back({SheetDrawOp::Frame, r, {}, {}, SheetDrawOp::Centre}); };
    auto text = [&](const QString& s, const RECT& r, const LOGFONTW& f, SheetDrawOp::Align align = SheetDrawOp::Centre) {
        // Empty strings add no operation, so the list holds only text that is actually painted.
        if (!s.isEmpty())
            ops.push_back({SheetDrawOp::Text, r, s, f, align});
    };

    text(sheet.title.text, sheet.title.rect, sheet.title.font);
    const COURSEBIAOHEAD& head = sheet.head;
    const BandRects band = BandTextRects(head.rect);
    text(head.nameLine, band.name, head.nameFont, SheetDrawOp::Left);
    // The subjects and total texts depend on display flags; the name and date are always listed.
    if (x.showSubjectsTaught)
        text(head.subjectsLine, band.subjects, head.subjectsFont, SheetDrawOp::Left);
    if (x.showTotalPeriods)
        text(TotalPeriodsText(head.totalPeriods), band.total, head.totalFont, SheetDrawOp::Left);
    text(SheetDateText(head.printDate), band.date, head.dateFont, SheetDrawOp::Right);

    const RECT& c = sheet.corner.rect;
    const int midX = c.left + (c.right - c.left) / 2;
    const int midY = c.top + (c.bottom - c.top) / 2;
    frame(c);
    // The diagonal is drawn one pixel short of the corner's bottom edge.
    ops.push_back({SheetDrawOp::Diagonal, {c.left, c.top, c.right, c.bottom - 1}, {}, {}, SheetDrawOp::Centre});
    // 星期 takes the upper-right quarter of the corner and 课节 the lower-left quarter.
    text(QStringLiteral("星期"), {midX, c.top + 5, c.right, midY}, sheet.corner.font);
    text(QStringLiteral("课节"), {c.left + 5, midY, midX, c.bottom - 5}, sheet.corner.font);

    for (const auto& heading : sheet.dayHeads) {
        frame(heading.rect);
        text(heading.text, heading.rect, heading.font);
    }

    // Same test as fitBlock: a block with no labels adds neither a strip nor frames.
    auto block = [&](const COURSEBIAOWUBIE& b, const BlockChars& chars) {
        if (b.periodLabels.empty())
            return;
        const RECT& s = b.strip;
        const int sMid = s.top + (s.bottom - s.top) / 2;
        frame(s);
        text(QString::fromUtf16(chars.upper), {s.left, s.top, s.right, sMid}, b.labelFont);
        text(QString::fromUtf16(chars.lower), {s.left, sMid, s.right, s.bottom}, b.labelFont);
        for (const auto& label : b.periodLabels) {
            frame(label.rect);
            text(label.text, label.rect, label.font);
        }
    };
    auto breakRow = [&](const STR_RCT& row) {
        frame(row.rect);
        text(row.text, row.rect, row.font);
    };
    const bool m = !sheet.morning.periodLabels.empty();
    const bool a = !sheet.afternoon.periodLabels.empty();
    const bool e = !sheet.evening.periodLabels.empty();
    block(sheet.morning, kMorningChars);
    if (m && a)
        breakRow(sheet.middayBreak);
    block(sheet.afternoon, kAfternoonChars);
    if (e && (m || a))
        breakRow(sheet.activityBreak);
    block(sheet.evening, kEveningChars);

    for (const auto& cell : sheet.cells) {
        frame(cell.rect);
        // nullptr is passed because drawing reads fonts already stored in the cell. Only the
        // rectangles and the drawn flags matter here.
        for (const CellText& ct : cellTexts(cell, x, nullptr)) {
            if (!ct.drawn)
                continue;
            const COURSECELLTEXT_HALF& half = halfOf(cell, ct.half);
            text(ct.line == 1 ? half.line1 : half.line2, ct.rect, ct.line == 1 ? half.font1 : half.font2);
        }
    }
    return ops;
}
