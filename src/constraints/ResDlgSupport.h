#pragma once

#include "constraints/ConstraintCacheSet.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QListWidget;
class QWidget;

namespace platform::db {
class Connection;
}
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
// dialog shows "请输入一个整数。", at the first number beyond what a week holds (every bound
// field is a count or limit of periods) it says the range: that field and the later ones keep
// their values, as a course holding such a limit could not be opened again.
bool ReadInts(platform::ui::Dialog& dialog, const std::vector<IntBinding>& bindings);

// The combos of the school week: days below "全周", the parts with periods (both part combos)
// and the periods of one part.
void FillDayCombo(QComboBox* dayCombo, const CSchoolRecord& school);
void FillPartCombos(QComboBox* partCombo, QComboBox* periodPartCombo, const CSchoolRecord& school);
void FillPeriodCombo(QComboBox* periodCombo, const CSchoolRecord& school, int part);
// The periods of the part selected in the period-part combo; false when none is selected.
bool FillPeriodComboOfSelectedPart(QComboBox* periodCombo, const QComboBox* periodPartCombo,
                                   const CSchoolRecord& school);

// The bound fields of the day limit edits; tongshi is null where the dialog has no such edit.
struct DayLimitFields {
    int* morMost;
    int* aftMost;
    int* eveMost;
    int* morLeast;
    int* aftLeast;
    int* eveLeast;
    int* tongshi;
    int* quantianMost;
};
void DayEntryToFields(const RESTIANNUM& entry, const DayLimitFields& fields);
// The values of the fields as day limits (a missing tongshi gives 0).
RESTIANNUM DayLimitsOfFields(const DayLimitFields& fields);

// The cache entries the combos select; null when a combo has no selection or there is no entry.
const RESTIANNUM* ShownDayEntry(const ConstraintCacheSet& caches, const QComboBox* dayCombo);
const RESKEJIENUM* ShownPeriodEntry(const ConstraintCacheSet& caches, const QComboBox* periodPartCombo,
                                    const QComboBox* periodCombo);
const RESWUBIENUM* ShownPartEntry(const ConstraintCacheSet& caches, const QComboBox* partCombo);

// Runs the save on the dialog's database; a database error is shown and answers false, as
// does a dialog without a database.
bool SaveShowingError(platform::db::Connection* db, const std::function<void(platform::db::Connection&)>& save);
// Closing with pending changes asks whether to save them first; answers whether to close. A
// failed save keeps the window and its pending changes, so nothing is lost unasked.
bool ConfirmClose(QWidget* owner, bool pending, const std::function<bool()>& save);
// 撤销更改 asks first; answers whether to drop the pending changes.
bool ConfirmRevert(QWidget* owner, bool pending);

}  // namespace constraints
