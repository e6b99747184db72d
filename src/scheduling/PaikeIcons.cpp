#include "scheduling/PaikeIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A stack of desks for a grade, a single desk with a board for a class; drawn, 32 by 32.
QPixmap drawTile(const QColor& ground, bool stacked) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (stacked) {
        p.setBrush(ground.darker(140));
        p.drawRoundedRect(QRectF(7, 3, 22, 18), 3, 3);
    }
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(3, 8, 24, 20), 3, 3);
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(7, 12, 16, 8));
    p.setBrush(ground.darker(160));
    p.drawRect(QRectF(9, 22, 12, 3));
    return pixmap;
}

}  // namespace

QIcon PaikeGradeIcon() { return QIcon(drawTile(QColor(0, 110, 160), true)); }
QIcon PaikeClassIcon() { return QIcon(drawTile(QColor(40, 150, 60), false)); }
