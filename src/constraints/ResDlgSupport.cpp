/*
 * Helpers shared by the constraint dialogs. Item inserts, selections and clears run under a
 * QSignalBlocker, so changes made by the program do not reach the dialogs' change handlers. Other
 * helpers move integers between edits and bound fields with a range check, and fill the day, part
 * and period combos in ascending order by inserting at position 0 while walking backwards. The
 * rest map combo selections to cache entries and run the save, close and revert prompts.
 */
#include "constraints/ResDlgSupport.h"

#include "data/SchoolRecordCheck.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace constraints {

void InsertListItem(QListWidget* list, int position, const QString& text, int data) {
    const QSignalBlocker block(list);
    // The list takes ownership of the item through insertItem.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(position, item);
}

int ListItemData(const QListWidget* list, int row) {
    const QListWidgetItem* item = list ? list->item(row) : nullptr;
    // A null list or a row without an item answers -1.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void InsertComboItem(QComboBox* combo, int position, const QString& text, int data) {
    const QSignalBlocker block(combo);
    // The selection is noted first so that an empty selection can be restored after the insert.
    const int current = combo->currentIndex();
    combo->insertItem(position, text, data);
    // A combo selects its first item by itself; keep what was (not) selected.
    if (current < 0)
        combo->setCurrentIndex(-1);
}

int AddSortedComboItem(QComboBox* combo, const QString& text, int data) {
    int at = 0;
    // Linear scan with case-sensitive comparison; equal texts pass, so a new item goes after them.
    // For items "A","C", adding "B" stops at index 1.
    while (at < combo->count() && QString::compare(combo->itemText(at), text) <= 0)
        ++at;
    InsertComboItem(combo, at, text, data);
    return at;
}

int ComboItemData(const QComboBox* combo, int index) {
    // A null combo or an index outside the items answers -1.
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
    for (const auto& b : bindings) {
        int read = *b.field;
        // Fields bound before the failing one already hold their new values.
        if (!dialog.GetDlgItemInt(b.id, read))
            return false;
        // The accepted range is 0 to kMaxPeriodsPerWeek inclusive; a value outside it is not
        // stored, and the focus moves to its edit.
        if (read < 0 || read > kMaxPeriodsPerWeek) {
            platform::ui::MessageBox(&dialog, QStringLiteral("请输入0到%1之间的整数。").arg(kMaxPeriodsPerWeek), {},
                                     platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
            if (QWidget* edit = dialog.GetDlgItem(b.id))
                edit->setFocus();
            return false;
        }
        *b.field = read;
    }
    return true;
}

void FillDayCombo(QComboBox* dayCombo, const CSchoolRecord& school) {
    // A week {1,2,3,4,5} ends as 全周, 星期一 … 星期五, with 全周 on top carrying data 0.
    for (auto it = school.XingqiList.rbegin(); it != school.XingqiList.rend(); ++it)
        InsertComboItem(dayCombo, 0, DayLabel(*it), *it);
    InsertComboItem(dayCombo, 0, QStringLiteral("全周"), 0);
    SelectComboIndex(dayCombo, 0);
}

void FillPartCombos(QComboBox* partCombo, QComboBox* periodPartCombo, const CSchoolRecord& school) {
    // Both part combos get the same items in the same ascending order, so one index names the same
    // part in either combo.
    for (int part = 3; part >= 0; --part) {
        if (school.WubieJieshu[part] <= 0)
            continue;
        InsertComboItem(partCombo, 0, PartLabel(part), part);
        InsertComboItem(periodPartCombo, 0, PartLabel(part), part);
    }
}

void FillPeriodCombo(QComboBox* periodCombo, const CSchoolRecord& school, int part) {
    ClearCombo(periodCombo);
    // A part outside 0 to 3, such as the -1 of a missing selection, gives no periods; the combo
    // stays empty and the selection becomes -1.
    const int count = part >= 0 && part <= 3 ? school.WubieJieshu[part] : 0;
    // Descending k inserted at 0 leaves 第1节 first.
    for (int k = count; k >= 1; --k)
        InsertComboItem(periodCombo, 0, PeriodLabel(k), k);
    SelectComboIndex(periodCombo, periodCombo->count() > 0 ? 0 : -1);
}

bool FillPeriodComboOfSelectedPart(QComboBox* periodCombo, const QComboBox* periodPartCombo,
                                   const CSchoolRecord& school) {
    const int index = periodPartCombo->currentIndex();
    if (index < 0)
        return false;
    FillPeriodCombo(periodCombo, school, ComboItemData(periodPartCombo, index));
    return true;
}

void DayEntryToFields(const RESTIANNUM& entry, const DayLimitFields& fields) {
    *fields.morMost = entry.MorMost;
    *fields.aftMost = entry.AftMost;
    *fields.eveMost = entry.EveMost;
    *fields.morLeast = entry.MorLeast;
    *fields.aftLeast = entry.AftLeast;
    *fields.eveLeast = entry.EveLeast;
    // Without a tongshi edit, the entry's value is not written anywhere.
    if (fields.tongshi)
        *fields.tongshi = entry.Tongshi;
    *fields.quantianMost = entry.QuantianMost;
}

RESTIANNUM DayLimitsOfFields(const DayLimitFields& fields) {
    RESTIANNUM values;
    values.MorMost = *fields.morMost;
    values.AftMost = *fields.aftMost;
    values.EveMost = *fields.eveMost;
    values.MorLeast = *fields.morLeast;
    values.AftLeast = *fields.aftLeast;
    values.EveLeast = *fields.eveLeast;
    // This 0 only reaches the cache when SetDailyLimits is called without keepTongshi.
    values.Tongshi = fields.tongshi ? *fields.tongshi : 0;
    values.QuantianMost = *fields.quantianMost;
    return values;
}

const RESTIANNUM* ShownDayEntry(const ConstraintCacheSet& caches, const QComboBox* dayCombo) {
    const int index = dayCombo->currentIndex();
    if (index < 0)
        return nullptr;
    // Index 0 is 全周 and maps to key 0, which DayEntry resolves to the first school day.
    return caches.DayEntry(index == 0 ? 0 : ComboItemData(dayCombo, index));
}

const RESKEJIENUM* ShownPeriodEntry(const ConstraintCacheSet& caches, const QComboBox* periodPartCombo,
                                    const QComboBox* periodCombo) {
    const int partIndex = periodPartCombo->currentIndex();
    const int periodIndex = periodCombo->currentIndex();
    // A period needs both a part and a period selection.
    if (partIndex < 0 || periodIndex < 0)
        return nullptr;
    return caches.PeriodEntry(ComboItemData(periodPartCombo, partIndex), ComboItemData(periodCombo, periodIndex));
}

const RESWUBIENUM* ShownPartEntry(const ConstraintCacheSet& caches, const QComboBox* partCombo) {
    const int index = partCombo->currentIndex();
    if (index < 0)
        return nullptr;
    return caches.PartEntry(ComboItemData(partCombo, index));
}

bool SaveShowingError(platform::db::Connection* db, const std::function<void(platform::db::Connection&)>& save) {
    if (!db)
        return false;
    // Only DbError is caught; any other exception leaves this function.
    try {
        save(*db);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    return true;
}

bool ConfirmClose(QWidget* owner, bool pending, const std::function<bool()>& save) {
    if (!pending)
        return true;
    const int answer = platform::ui::MessageBox(owner, QStringLiteral("设置信息已被更改,是否保存?"),
                                                QStringLiteral("提示"), platform::ui::MB_YESNOCANCEL);
    // Cancel keeps the window, No closes without saving, and Yes closes only when the save answers
    // true.
    if (answer == platform::ui::IDCANCEL)
        return false;
    return answer != platform::ui::IDYES || save();
}

bool ConfirmRevert(QWidget* owner, bool pending) {
    // With nothing pending, no question is asked and the answer is false.
    if (!pending)
        return false;
    return platform::ui::MessageBox(owner, QStringLiteral("是否撤销所有未保存的更改?"), QStringLiteral("提示"),
                                    platform::ui::MB_YESNO) == platform::ui::IDYES;
}

}  // namespace constraints
