/*
 * Setup and selection helpers for the ListCtrl report lists of the selection dialogs, around row
 * item data and selection after a refill.
 */
#include "selection/ReportListHelpers.h"

#include "platform/ui/ListCtrl.h"

using namespace platform::ui;

namespace selection {

void SetUpReportList(ListCtrl* list, std::initializer_list<ColumnSpec> columns) {
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    int column = 0;
    // Columns are numbered from 0 in the order given, each with a centred heading and the width
    // given.
    for (const auto& [heading, width] : columns)
        list->InsertColumn(column++, heading, LVCFMT_CENTER, width);
}

std::pair<QColor, QColor> StrongSelectionColours(int, int, bool selected) {
    if (selected)
        return {QColor(255, 255, 255), QColor(0, 0, 225)};
    return {QColor(), QColor()};
}

std::optional<int> DeletionTarget(const ListCtrl* ownList, const ListCtrl* schoolList, int& schoolRow) {
    // Reset first, so the caller sees -1 when the own list supplies the row or nothing is
    // selected.
    schoolRow = -1;
    if (const auto rows = ownList->GetSelectedItems(); !rows.empty())
        return int(ownList->GetItemData(rows.front()));
    if (const auto rows = schoolList->GetSelectedItems(); !rows.empty()) {
        schoolRow = rows.front();
        return int(schoolList->GetItemData(schoolRow));
    }
    return std::nullopt;
}

void ReselectRow(ListCtrl* list, int row) {
    // A schoolRow of -1, or a row past the end of the refilled list, is ignored.
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->SetItemSelected(row, true);
    // NoUpdate moves the current cell without changing the selection just made.
    list->setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
}

}  // namespace selection
