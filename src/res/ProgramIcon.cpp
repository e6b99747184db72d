/*
 * Paints the program icon in code and registers it with the dialog builder under the resource name
 * 128. drawIcon renders one square pixmap, ProgramIcon gathers four sizes of it into one QIcon,
 * and RegisterIcons passes the function itself, not a ready icon, to the builder.
 */
#include "res/ProgramIcon.h"

#include "platform/ui/DialogBuilder.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace res {
namespace {

// Every coordinate is a fraction of side, so each size keeps the same shape. For example, side 32
// gives a sheet at (5.12, 5.76) that is 21.76 wide and 20.48 high.
QPixmap drawIcon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    QLinearGradient ground(0, 0, 0, s);
    ground.setColorAt(0, QColor(0, 85, 119));
    ground.setColorAt(1, QColor(0, 187, 204));
    p.setBrush(ground);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.15, s * 0.15);
    // A small timetable: a header row and a grid of lessons, two of them marked.
    const QRectF sheet(s * 0.16, s * 0.18, s * 0.68, s * 0.64);
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(sheet);
    p.setBrush(QColor(170, 170, 17));
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), sheet.height() / 5));
    // The pen width scales with the size but never drops below one pixel. Side 16 gives 16/48 ≈
    // 0.33, which is raised to 1; side 64 gives about 1.33.
    p.setPen(QPen(QColor(0, 85, 119), std::max(1.0, s / 48)));
    // The sheet is 4 columns by 5 rows. Only the 3 inner vertical lines and the 4 inner horizontal
    // lines are drawn, because the sheet itself was filled with no pen.
    for (int i = 1; i < 4; ++i) {
        const qreal x = sheet.left() + sheet.width() * i / 4;
        p.drawLine(QPointF(x, sheet.top()), QPointF(x, sheet.bottom()));
    }
    for (int i = 1; i < 5; ++i) {
        const qreal y = sheet.top() + sheet.height() * i / 5;
        p.drawLine(QPointF(sheet.left(), y), QPointF(sheet.right(), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 140, 170));
    const qreal cw = sheet.width() / 4, ch = sheet.height() / 5;
    // Each marked cell is inset by one pixel on every side so the grid lines stay visible.
    // Counting from 0, with row 0 as the header, the marked cells are column 1 row 2 and column 3
    // row 3.
    p.drawRect(QRectF(sheet.left() + cw + 1, sheet.top() + ch * 2 + 1, cw - 2, ch - 2));
    p.drawRect(QRectF(sheet.left() + cw * 3 + 1, sheet.top() + ch * 3 + 1, cw - 2, ch - 2));
    return pixmap;
}

}  // namespace

// Each pixmap is added at its own size, so QIcon can choose the closest one when a size is
// requested.
QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 32, 48, 64})
        icon.addPixmap(drawIcon(side));
    return icon;
}

void RegisterIcons() { platform::ui::RegisterIconResource(QStringLiteral("128"), &ProgramIcon); }

}  // namespace res
