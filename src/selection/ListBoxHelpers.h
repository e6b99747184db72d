#pragma once

#include <QString>

#include <vector>

class QListWidget;

// The list-box operations of the selection dialogs: entries carry item data and are put at the
// top, and a change made by code raises no notice.
namespace selection {

void InsertTop(QListWidget* list, const QString& text, int data);
void ClearList(QListWidget* list);
// Item data of the selected entries, from the top; of the first for a single selection.
std::vector<int> SelectedData(const QListWidget* list);

}  // namespace selection
