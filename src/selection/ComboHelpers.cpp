/*
 * Implements the selection dialogs' combo helpers with the combo's signals blocked, so none of
 * these changes reaches the handlers connected to it.
 */
#include "selection/ComboHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <climits>

namespace selection {

void AddSorted(QComboBox* combo, const QString& text, int data) {
    const QSignalBlocker block(combo);
    int at = 0;
    while (at < combo->count() && QString::compare(combo->itemText(at), text) <= 0)
        ++at;
    const int current = combo->currentIndex();
    combo->insertItem(at, text, data);
    // An empty combo selects its first entry by itself; the list must stay without a selection
    // until the user picks one.
    combo->setCurrentIndex(current < 0 ? -1 : (current >= at ? current + 1 : current));
    if (current < 0 && combo->lineEdit())
        combo->lineEdit()->clear();
}

int ItemData(const QComboBox* combo, int i) {
    // An index outside the entries gives -1.
    if (i < 0 || i >= combo->count())
        return -1;
    return combo->itemData(i).toInt();
}

void SelectByData(QComboBox* combo, int data) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(combo->findData(data));
    if (combo->currentIndex() < 0 && combo->lineEdit())
        combo->lineEdit()->clear();
}

void ClearCombo(QComboBox* combo) {
    const QSignalBlocker block(combo);
    combo->clear();
    if (combo->lineEdit())
        combo->lineEdit()->clear();
}

// Looks up INT_MIN as data; when no entry carries it, nothing stays selected.
void ClearSelection(QComboBox* combo) { SelectByData(combo, INT_MIN); }

}  // namespace selection
