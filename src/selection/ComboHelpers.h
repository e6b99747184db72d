#pragma once

#include <QString>

class QComboBox;

// The combo-box operations of the selection dialogs: entries carry item data, a sorted combo
// keeps its entries in the order of their texts, and a selection made by code raises no notice.
namespace selection {

// Adds an entry where the ordinal order of the texts puts it (after equal texts).
void AddSorted(QComboBox* combo, const QString& text, int data);
// Item data of entry i, or -1 when there is no such entry.
int ItemData(const QComboBox* combo, int i);
// Selects the first entry carrying data (none when absent), silently.
void SelectByData(QComboBox* combo, int data);
// Removes every entry and leaves nothing selected, silently.
void ClearCombo(QComboBox* combo);
// Leaves the combo without a current entry, silently.
void ClearSelection(QComboBox* combo);

}  // namespace selection
