/*
 * Draws a laid-out schedule table with a QPainter. The title and date line go first without
 * frames, then the four framed header cells, then each part of the day as its label cell, its item
 * rows and the break row after it. Every font is sized from the width of the cell its text goes
 * into, so the same drawing fits a screen preview or a printer page. An item row takes the
 * horizontal extent of its times and minutes cells from the header cells, so those header cells
 * must already be laid out.
 */
#include "printing/schedule/ZuoxiShijianDraw.h"

#include "controls/LegibleLines.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontConversion.h"
#include "platform/gdi/Shapes.h"

#include <QPainter>

namespace {

using namespace platform::gdi;

const QString kHeiti = QStringLiteral("黑体");
const QString kFangsong = QStringLiteral("仿宋");
constexpr unsigned kCentred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;

// A font whose characters are a fraction of the width of the cell they go into.
void SelectFont(QPainter& painter, const Rect& cell, double factor, const QString& face) {
    // w is the cell's width times factor, truncated, and MakeFont is given 2.5·w and w. For
    // example, a 600-unit cell at factor 0.025 gives w = 15 and 37.
    const int w = int((cell.right - cell.left) * factor);
    painter.setFont(ToQFont(MakeFont(int(w * 2.5), w, face, ANSI_CHARSET, 0x20)));
}

void Frame(QPainter& painter, const Rect& cell) {
    Rectangle(painter, cell, GdiPen::SolidPen(Qt::black, 1), QBrush(Qt::white));
}

void Text(QPainter& painter, const QString& text, const Rect& cell, unsigned format = kCentred) {
    painter.setPen(Qt::black);
    DrawText(painter, text, cell, format);
}

void FramedText(QPainter& painter, const QString& text, const Rect& cell, double factor, const QString& face) {
    Frame(painter, cell);
    SelectFont(painter, cell, factor, face);
    Text(painter, text, cell);
}

Rect UpperHalf(const Rect& r) { return {r.left, r.top, r.right, r.top + (r.bottom - r.top) / 2}; }
Rect LowerHalf(const Rect& r) { return {r.left, r.top + (r.bottom - r.top) / 2, r.right, r.bottom}; }

void DrawItems(QPainter& painter, const ZUOXISHIJIANWUBIE& part, const ZUOXISHIJIANBIAO& biao) {
    for (const auto& item : part.items) {
        // A name longer than its cell shows how it begins, as the lesson cells do.
        Frame(painter, item.cell);
        SelectFont(painter, item.cell, 0.08, kFangsong);
        painter.setPen(Qt::black);
        controls::DrawLineInBox(painter, item.name, item.cell);
        // The times cell has the header column's left and right edges and the item row's top and
        // bottom, so it lines up under "起 止 时 间".
        const Rect times{biao.timesHead.cell.left, item.cell.top, biao.timesHead.cell.right, item.cell.bottom};
        FramedText(painter, FormatHourMinute(item.start) + QStringLiteral("－") + FormatHourMinute(item.end), times,
                   0.028, kFangsong);
        const Rect minutes{biao.minutesHead.cell.left, item.cell.top, biao.minutesHead.cell.right, item.cell.bottom};
        // ItemMinutes gives the whole minutes from start to end. An end before the start shows a
        // negative number.
        FramedText(painter, QString::number(ItemMinutes(item.start, item.end)), minutes, 0.08, kFangsong);
    }
}

// With an odd cell height the lower half is one unit taller, because the middle is found by
// integer division.
void DrawTwoCharacterLabel(QPainter& painter, const Rect& cell, const QString& upper, const QString& lower) {
    Frame(painter, cell);
    SelectFont(painter, cell, 0.1, kFangsong);
    Text(painter, upper, UpperHalf(cell));
    Text(painter, lower, LowerHalf(cell));
}

}  // namespace

void DrawScheduleTable(QPainter& painter, const ZUOXISHIJIANBIAO& biao) {
    // The painter's state is saved here and restored at the end, so the caller gets back its own
    // font, pen and background mode.
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);

    SelectFont(painter, biao.title.cell, 0.025, kHeiti);
    Text(painter, biao.title.text, biao.title.cell, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
    SelectFont(painter, biao.dateLine.cell, 0.014, kHeiti);
    // The three trailing spaces keep the right-aligned date line clear of the table's right edge.
    Text(painter, biao.dateLine.text + QStringLiteral("   "), biao.dateLine.cell, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);

    FramedText(painter, biao.wubieHead.text, biao.wubieHead.cell, 0.1, kHeiti);
    FramedText(painter, biao.itemHead.text, biao.itemHead.cell, 0.1, kFangsong);
    FramedText(painter, biao.minutesHead.text, biao.minutesHead.cell, 0.1, kFangsong);
    FramedText(painter, biao.timesHead.text, biao.timesHead.cell, 0.034, kFangsong);

    DrawTwoCharacterLabel(painter, biao.morning.cell, QStringLiteral("上"), QStringLiteral("午"));
    DrawItems(painter, biao.morning, biao);
    // When the afternoon has no items, layout gives this row zero height, so only a flat frame
    // line is drawn.
    FramedText(painter, QStringLiteral("　　午　　间　　休　　息　　"), biao.noonBreak.cell, 0.015, kFangsong);

    DrawTwoCharacterLabel(painter, biao.afternoon.cell, QStringLiteral("下"), QStringLiteral("午"));
    DrawItems(painter, biao.afternoon, biao);
    FramedText(painter, QStringLiteral("　　课　　外　　活　　动　　"), biao.activity.cell, 0.015, kFangsong);

    const Rect& e = biao.evening.cell;
    Frame(painter, e);
    SelectFont(painter, e, 0.08, kFangsong);
    const int h = e.bottom - e.top;
    // The three characters sit in overlapping bands. For h = 300 from top 0: 晚 is centred in
    // 0–100, 自 in 85–229 (middleTop 85, bottom 300 − 215/3), and 习 in 200–300.
    const int middleTop = e.top + int(h / 3.5);
    Text(painter, QStringLiteral("晚"), Rect{e.left, e.top, e.right, e.top + int(h / 3.0)});
    Text(painter, QStringLiteral("自"), Rect{e.left, middleTop, e.right, e.bottom - (e.bottom - middleTop) / 3});
    Text(painter, QStringLiteral("习"), Rect{e.left, e.top + int(h / 3.0 * 2.0), e.right, e.bottom});
    DrawItems(painter, biao.evening, biao);

    painter.restore();
}
