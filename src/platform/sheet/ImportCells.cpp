/*
 * Prepares worksheet data for import. ReadImportSheet reads the first worksheet and rejects it
 * when formulas have no computed result, naming up to ten of those cells. The other helpers decide
 * whether a cell, a row or a column holds a value, and bring a cell's text to a length limit by
 * removing or trimming blanks.
 */
#include "platform/sheet/ImportCells.h"

#include "platform/sheet/SheetReader.h"
#include "platform/variant/Blanks.h"
#include "platform/variant/Characters.h"

#include <QStringList>

#include <algorithm>

namespace platform::sheet {

namespace {

// "H2" for row 2, column 8.
QString CellName(int row, int column) {
    QString letters;
    // Bijective base 26: column 28 gives 'B' from (27 % 26), then c = 27 / 26 = 1 gives 'A', so
    // "AB".
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace

SheetResult ReadImportSheet(const QString& path, SheetData& out) {
    const SheetResult read = ReadFirstWorksheet(path, out);
    const std::vector<std::pair<int, int>>& formulas = out.Uncomputed();
    // A failed read or a sheet without uncomputed formulas passes through unchanged.
    if (!read || formulas.empty()) return read;
    constexpr std::size_t kNamed = 10;
    QStringList cells;
    // At most ten cells are named, and a trailing "等" marks that there were more.
    for (std::size_t i = 0; i < std::min(formulas.size(), kNamed); ++i)
        cells.push_back(CellName(formulas[i].first, formulas[i].second));
    const QString why = QStringLiteral("文件中有%1个公式没有计算结果,请用电子表格程序打开并保存后再导入\n(%2%3)")
                            .arg(formulas.size())
                            .arg(cells.join(u'、'), formulas.size() > kNamed ? QStringLiteral("等") : QString());
    // The data is cleared so that a rejected sheet leaves nothing for the caller to import.
    out.Clear();
    return SheetResult::Failed(QStringLiteral("%1\n%2").arg(path, why));
}

bool HoldsValue(const Variant& value) {
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL: return false;
    // Text made only of blanks counts as empty.
    case VT_BSTR: return !IsBlankText(value.text());
    default: return true;
    }
}

// The last column comes before the first in the parameters.
bool RowHoldsValue(const SheetData& sheet, int row, int lastColumn, int firstColumn) {
    for (int column = firstColumn; column <= lastColumn; ++column)
        if (HoldsValue(sheet.Item(row, column)))
            return true;
    return false;
}

bool ColumnHoldsValue(const SheetData& sheet, int column, int firstRow) {
    for (int row = firstRow; row <= sheet.RowsCount(); ++row)
        if (HoldsValue(sheet.Item(row, column)))
            return true;
    return false;
}

std::optional<QString> TextWithoutBlanks(const Variant& value, qsizetype longest) {
    const QString text = CellText(value);
    QString kept;
    qsizetype blanks = 0;
    for (const QChar c : text) {
        if (IsBlank(c)) {
            // Blanks are counted across the whole text, not per run, and too many of them reject
            // it.
            if (++blanks > kLongestBlankText)
                return std::nullopt;
            continue;
        }
        // Two units a character at most: past this the text is longer than `longest` already.
        if (kept.size() == 2 * (longest + 1))
            return std::nullopt;
        kept += c;
    }
    // The exact count, which may fall below the unit count when surrogate pairs are present.
    if (MoreCharactersThan(kept, longest))
        return std::nullopt;
    return kept;
}

std::optional<QString> TextTrimmed(const Variant& value, qsizetype longest) {
    const QString text = CellText(value);
    const QString kept = BlanksTrimmed(text);
    // Rejected when more blanks than kLongestBlankText were trimmed from the ends, or when what is
    // left is too long.
    if (text.size() - kept.size() > kLongestBlankText || MoreCharactersThan(kept, longest))
        return std::nullopt;
    return kept;
}

}  // namespace platform::sheet
