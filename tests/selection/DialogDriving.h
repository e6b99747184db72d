#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

namespace selection_test {

// The user chooses the entry with this text (or this index) in a combo box.
inline bool Choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
}

// The user takes the entry with this text from the combo box with the keyboard: F4 opens the
// list, Home and the down arrow walk to the entry, Enter takes it. The combo's window must be
// shown. False when the combo has no such entry or did not take it.
inline bool PickInCombo(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    if (!combo->window()->isVisible())
        combo->window()->show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    if (!list->isVisible())
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < i; ++k)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    return combo->currentIndex() == i && !list->isVisible();
}

// The first row of a report view whose first two columns hold these texts (the second
// ignored when empty); -1 when there is none.
inline int RowWith(const QTableWidget* list, const QString& first, const QString& second = {}) {
    for (int r = 0; r < list->rowCount(); ++r) {
        const auto text = [&](int c) { return list->item(r, c) ? list->item(r, c)->text() : QString(); };
        if (text(0) == first && (second.isEmpty() || text(1) == second))
            return r;
    }
    return -1;
}

inline QStringList ComboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

}  // namespace selection_test
