#pragma once

#include "platform/sheet/XlsxWriter.h"
#include "platform/variant/Variant.h"

#include <QString>

#include <optional>

namespace platform::sheet {

class SheetData;

// How every import judges the cells it reads, each cell at a cost bounded whatever it holds.

// Reads the first worksheet of the workbook an import was given (ReadFirstWorksheet). A workbook
// holding formulas whose results it does not hold (written by a program that cannot compute
// them) is refused whole, naming how many and where: any row might depend on them, and opening
// and saving the file in a spreadsheet program puts the results in. On failure `out` is empty.
SheetResult ReadImportSheet(const QString& path, SheetData& out);

// Whether a cell holds a value: a number, a date, a truth value, or a text that is not blank
// (platform::IsBlankText). An empty text, as a formula ="" leaves, is no value.
bool HoldsValue(const Variant& value);

// Whether any of columns `firstColumn` to `lastColumn` of a row holds a value. A row that holds
// none is no record, whatever formats or empty texts its cells carry, and no import counts it.
bool RowHoldsValue(const SheetData& sheet, int row, int lastColumn, int firstColumn = 1);
// Whether any row from `firstRow` down of a column holds a value.
bool ColumnHoldsValue(const SheetData& sheet, int column, int firstRow);

// The text of a cell (CellText) with its blanks (platform::IsBlank) removed, wherever they stand,
// as the imports take names; nothing when more than `longest` characters remain, or when the cell holds
// more than platform::kLongestBlankText blanks: such a text names nothing a course holds. Reads
// no more of the cell than these bounds.
std::optional<QString> TextWithoutBlanks(const Variant& value, qsizetype longest);
// The text of a cell without the blanks at its ends, as the imports keep a name they do not find;
// nothing under the same bounds.
std::optional<QString> TextTrimmed(const Variant& value, qsizetype longest);

}  // namespace platform::sheet
