#include "platform/sheet/ImportCells.h"

#include "platform/sheet/SheetReader.h"
#include "platform/variant/Characters.h"

namespace platform::sheet {

bool HoldsValue(const Variant& value) {
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL: return false;
    case VT_BSTR: return !IsBlankText(value.text());
    default: return true;
    }
}

bool RowHoldsValue(const SheetData& sheet, int row, int lastColumn) {
    for (int column = 1; column <= lastColumn; ++column)
        if (HoldsValue(sheet.Item(row, column)))
            return true;
    return false;
}

std::optional<QString> TextWithoutBlanks(const Variant& value, qsizetype longest) {
    const QString text = CellText(value);
    QString kept;
    qsizetype blanks = 0;
    for (const QChar c : text) {
        if (c == u' ') {
            if (++blanks > kLongestBlankText)
                return std::nullopt;
            continue;
        }
        // Two units a character at most: past this the text is longer than `longest` already.
        if (kept.size() == 2 * (longest + 1))
            return std::nullopt;
        kept += c;
    }
    if (MoreCharactersThan(kept, longest))
        return std::nullopt;
    return kept;
}

}  // namespace platform::sheet
