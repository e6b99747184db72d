#pragma once

#include <QString>

#include <vector>

class QComboBox;
class QListWidget;

namespace platform::ui {
class Dialog;
}

// Small pieces both constraint dialogs need of their lists, combos and bound integer edits.
namespace constraints {

// Lists and combos carry their keys as item data; insertion at a position keeps that place.
void InsertListItem(QListWidget* list, int position, const QString& text, int data);
int ListItemData(const QListWidget* list, int row);
void InsertComboItem(QComboBox* combo, int position, const QString& text, int data);
// Adds an item at its place in text order (code units) and returns that index.
int AddSortedComboItem(QComboBox* combo, const QString& text, int data);
int ComboItemData(const QComboBox* combo, int index);
// Selections made by the program raise no change notice.
void SelectListRow(QListWidget* list, int row);
void SelectComboIndex(QComboBox* combo, int index);
void ClearList(QListWidget* list);
void ClearCombo(QComboBox* combo);

// An integer edit bound to a field.
struct IntBinding {
    int id;
    int* field;
};
// Writes the fields into their edits as decimal text.
void WriteInts(platform::ui::Dialog& dialog, const std::vector<IntBinding>& bindings);
// Reads the edits in order into their fields; at the first text that is no whole number the
// dialog shows "请输入一个整数。" and that field and the later ones keep their values.
bool ReadInts(platform::ui::Dialog& dialog, const std::vector<IntBinding>& bindings);

}  // namespace constraints
