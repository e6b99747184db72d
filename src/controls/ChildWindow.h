#pragma once

#include "data/Records.h"

#include <QRect>

class QWidget;

// Creation of the grids' child windows the way their builders describe it: a parent, a
// rectangle in the parent's client coordinates, the visible bit of the style and a control ID,
// which becomes the widget's object name so that tests and owners can find it.
namespace controls {

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline RECT FromQRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// False, and nothing changed, without a parent.
bool CreateChildWindow(QWidget* child, QWidget* parent, const RECT& rect, unsigned style, unsigned id);

// Hides a child now and deletes it once control returns to the event loop:
// a cell may be disposed of from inside its own notification.
void DisposeChild(QWidget* child);

}  // namespace controls
