#pragma once

#include <QString>

class QWidget;

namespace platform::ui {

// The text of any control or window as the program reads and writes it: a label's or button's
// text, an edit's contents (line breaks as "\r\n" in multi-line edits), a combo box's edit, a
// group box's title, a top-level window's caption.
QString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const QString& text);

}  // namespace platform::ui
