/*
 * Drives lists, combo boxes and focus the way a user does, through QTest mouse and key events on
 * the shown window rather than by setting values on the widgets. ClickListText finds a row by its
 * text with RowOfText and hands it to ClickListRow; ChooseComboRow opens the popup, walks it with
 * the arrow keys and commits with Return; FocusWidget makes the window active so that PressTab
 * moves focus as on a desktop. A missing target records a gtest failure and returns from the
 * helper.
 */
#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace test_support {

void ClickListRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers) {
    ASSERT_NE(list, nullptr);
    QListWidgetItem* entry = list->item(row);
    ASSERT_NE(entry, nullptr) << "no row " << row;
    // A hidden window gives its rows no rectangle on the screen, so the validity check below would
    // fail.
    if (!list->window()->isVisible())
        list->window()->show();  // a user clicks what is on the screen
    list->scrollToItem(entry);
    const QRect rect = list->visualItemRect(entry);
    ASSERT_TRUE(rect.isValid()) << "row " << row << " is not laid out";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void ChooseComboRow(QComboBox* combo, int row) {
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(row >= 0 && row < combo->count()) << "no row " << row;
    // Four pixels in from the right edge hits the arrow, so a combo that takes text opens its
    // drop-down instead of placing a caret.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 4, combo->height() / 2));
    QAbstractItemView* popup = combo->view();
    ASSERT_TRUE(popup->isVisible());
    // Each step moves one row toward the target (row 0 to row 3 takes three Down presses); the
    // guard stops after count presses so a row the keys cannot reach ends the loop and the
    // assertions below report it.
    for (int guard = 0; popup->currentIndex().row() != row && guard < combo->count(); ++guard)
        QTest::keyClick(popup, popup->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_FALSE(popup->isVisible());
    ASSERT_EQ(combo->currentIndex(), row);
}

// Exact comparison with the first matching entry winning, so duplicate texts always resolve to the
// upper row.
int RowOfText(const QListWidget* list, const char* utf8Text) {
    const QString text = QString::fromUtf8(utf8Text);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

void ClickListText(QListWidget* list, const char* utf8Text) {
    const int row = RowOfText(list, utf8Text);
    ASSERT_GE(row, 0) << "no entry " << utf8Text;
    ClickListRow(list, row);
}

void FocusWidget(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QWidget* window = widget->window();
    window->show();
    // Focus is only given within the active window, so the window is shown and activated first;
    // the assertion checks that the focus really landed.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    widget->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), widget);
}

// With nothing focused no key is sent and null comes back.
QWidget* PressTab() {
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClick(focus, Qt::Key_Tab);
    return QApplication::focusWidget();
}

}  // namespace test_support
