/*
 * Small QListWidget helpers: each blocks the list's signals while changing it, and each entry
 * keeps an int in its Qt::UserRole data.
 */
#include "selection/ListBoxHelpers.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace selection {

void InsertTop(QListWidget* list, const QString& text, int data) {
    // The blocker lasts until return, so the list emits no signal for the insertion.
    const QSignalBlocker block(list);
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(0, item);
}

void ClearList(QListWidget* list) {
    const QSignalBlocker block(list);
    list->clear();
}

std::vector<int> SelectedData(const QListWidget* list) {
    // Scans every row from the top, so the result lists the selected rows in display order.
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            out.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return out;
}

}  // namespace selection
