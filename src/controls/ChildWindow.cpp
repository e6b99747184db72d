#include "controls/ChildWindow.h"

#include "controls/ControlCodes.h"

#include <QWidget>

namespace controls {

bool CreateChildWindow(QWidget* child, QWidget* parent, const RECT& rect, unsigned style, unsigned id) {
    if (!child || !parent)
        return false;
    child->setParent(parent);
    child->setGeometry(ToQRect(rect));
    child->setObjectName(QString::number(id));
    child->setVisible((style & WS_VISIBLE) != 0);
    return true;
}

void DisposeChild(QWidget* child) {
    if (!child)
        return;
    // Hidden at once; it stays the grid's child until deleted, so a grid destroyed first still
    // takes it along.
    child->hide();
    child->deleteLater();
}

}  // namespace controls
