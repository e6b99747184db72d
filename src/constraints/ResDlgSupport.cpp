#include "constraints/ResDlgSupport.h"

#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace constraints {

void InsertListItem(QListWidget* list, int position, const QString& text, int data) {
    const QSignalBlocker block(list);
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(position, item);
}

int ListItemData(const QListWidget* list, int row) {
    const QListWidgetItem* item = list ? list->item(row) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void InsertComboItem(QComboBox* combo, int position, const QString& text, int data) {
    const QSignalBlocker block(combo);
    const int current = combo->currentIndex();
    combo->insertItem(position, text, data);
    // A combo selects its first item by itself; keep what was (not) selected.
    if (current < 0)
        combo->setCurrentIndex(-1);
}

int AddSortedComboItem(QComboBox* combo, const QString& text, int data) {
    int at = 0;
    while (at < combo->count() && QString::compare(combo->itemText(at), text) <= 0)
        ++at;
    InsertComboItem(combo, at, text, data);
    return at;
}

int ComboItemData(const QComboBox* combo, int index) {
    if (!combo || index < 0 || index >= combo->count())
        return -1;
    return combo->itemData(index).toInt();
}

void SelectListRow(QListWidget* list, int row) {
    const QSignalBlocker block(list);
    list->setCurrentRow(row);
}

void SelectComboIndex(QComboBox* combo, int index) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

void ClearList(QListWidget* list) {
    const QSignalBlocker block(list);
    list->clear();
}

void ClearCombo(QComboBox* combo) {
    const QSignalBlocker block(combo);
    combo->clear();
}

void WriteInts(platform::ui::Dialog& dialog, const std::vector<IntBinding>& bindings) {
    for (const auto& b : bindings)
        dialog.SetDlgItemInt(b.id, *b.field);
}

bool ReadInts(platform::ui::Dialog& dialog, const std::vector<IntBinding>& bindings) {
    for (const auto& b : bindings)
        if (!dialog.GetDlgItemInt(b.id, *b.field))
            return false;
    return true;
}

}  // namespace constraints
