#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace test_support {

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
