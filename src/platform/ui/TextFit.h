#pragma once

#include "platform/ui/DialogTemplate.h"

#include <QFont>

class QWidget;

namespace platform::ui {

// How many pixels of a control's text do not fit its control with the control's own font
// (0 when all of it shows): a label's wrapped lines against the lines its height holds, a
// button's, check box's, radio button's or group box's line against its width.
int TextOverflow(const QWidget* control, ControlKind kind, const QString& text);

// Where a text would not fit at the template font, the control draws it a little smaller, down
// to a readable floor, so that a label or button never shows half its text.
void ShrinkTextToFit(QWidget* control, ControlKind kind, const QString& text);

// The font, made a little smaller where the text is wider than `room` pixels, down to the same
// readable floor; the font itself when the text fits.
QFont FontToFit(const QFont& font, const QString& text, int room);

}  // namespace platform::ui
