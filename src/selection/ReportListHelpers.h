#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace platform::ui {
class ListCtrl;
}

// The report lists of the selection dialogs: grid lines, whole-row selection and centred columns.
namespace selection {

using ColumnSpec = std::pair<QString, int>;  // heading, width

void SetUpReportList(platform::ui::ListCtrl* list, std::initializer_list<ColumnSpec> columns);

// White on strong blue for a selected row whether or not the list has the focus; the list's own
// colours otherwise.
std::pair<QColor, QColor> StrongSelectionColours(int item, int subItem, bool selected);

// The row a delete button acts on, as item data: the first selected row of `ownList` (the groups
// of the chosen teacher or class), else of `schoolList`, whose row then goes to `schoolRow` so it
// can be selected again after the refill; nothing when neither list has a selection.
std::optional<int> DeletionTarget(const platform::ui::ListCtrl* ownList, const platform::ui::ListCtrl* schoolList,
                                  int& schoolRow);
// Selects `row` again after a refill, when it still exists, without moving the anchor.
void ReselectRow(platform::ui::ListCtrl* list, int row);

}  // namespace selection
