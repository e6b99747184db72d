/*
 * Adds entries at row 0 of a list widget or combo box, keeping a number beside each as its data,
 * and reads the chosen entry's number back. The combo insertion and the row selection hold a
 * QSignalBlocker for their whole scope, so slots connected to the control are not called by them.
 */
#include "substitute/ListEntries.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace substitute {

void InsertTop(QListWidget* list, const QString& text, qint64 data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(0, item);
}

void InsertTop(QComboBox* combo, const QString& text, qint64 data) {
    const QSignalBlocker block(combo);
    combo->insertItem(0, text, data);
}

bool SelectedData(const QListWidget* list, qint64& data) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty())
        return false;
    // When several items are selected, only the first one in selectedItems() gives the number.
    data = chosen.first()->data(Qt::UserRole).toLongLong();
    return true;
}

bool SelectedData(const QComboBox* combo, qint64& data) {
    if (combo->currentIndex() < 0)
        return false;
    data = combo->currentData().toLongLong();
    return true;
}

void SelectRow(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
}

}  // namespace substitute
