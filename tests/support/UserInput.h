#pragma once

#include <Qt>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

class QComboBox;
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

// Picks an entry of a combo box as a user does: a click on its arrow opens the drop-down (also
// of a combo that takes text), the arrow keys walk to the row and Enter takes it. A choice of the
// entry already shown is a choice all the same.
void ChooseComboRow(QComboBox* combo, int row);

// Makes the widget's window the active one (so that focus and Tab work as on a desktop) and
// gives the widget the keyboard focus.
void FocusWidget(QWidget* widget);
// Presses Tab in the widget that has the focus; returns the widget that has it afterwards.
QWidget* PressTab();

// The user clicks a row of a list or report view with the left button, as the mouse does it:
// on the view's viewport, in the middle of the row's first cell. The view's window must be
// shown so that the row has a place on the screen; a row out of sight is scrolled to first.
inline void ClickRow(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
}

// The user replaces the text of an edit by typing: focus, select all, then the text as an input
// method commits it (Chinese never arrives as single key presses).
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(edit, &commit);
}

}  // namespace test_support
