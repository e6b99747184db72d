#pragma once

#include <Qt>

class QListWidget;
class QWidget;

namespace test_support {

// What a user does to a list: a left click on the entry's rectangle in the list's viewport
// (scrolled into view first), as the mouse sends it.
void ClickListRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {});
// The entry whose text is `text`; -1 when the list has none.
int RowOfText(const QListWidget* list, const char* utf8Text);
// Clicks the entry with the text; fails the test when there is none.
void ClickListText(QListWidget* list, const char* utf8Text);

// Makes the widget's window the active one (so that focus and Tab work as on a desktop) and
// gives the widget the keyboard focus.
void FocusWidget(QWidget* widget);
// Presses Tab in the widget that has the focus; returns the widget that has it afterwards.
QWidget* PressTab();

}  // namespace test_support
