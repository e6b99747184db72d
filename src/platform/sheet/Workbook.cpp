/*
 * Holds the in-memory workbook: worksheets whose cells sit in a map keyed by (row, column), plus
 * column widths, row heights, hidden rows, merged areas, the selection and frozen panes. Worksheet
 * methods check positions with CheckCell or Checked and throw SheetError before they change
 * anything. Merge keeps merged areas from overlapping and clears the values they hide. All sheets
 * share the workbook's standard font object, so SetStandardFont changes the font every sheet
 * reports.
 */
#include "platform/sheet/Workbook.h"

#include <algorithm>

namespace platform::sheet {

namespace {

// A cell counts as used when it has a value, a non-default format or font runs; an entry that At
// created and left empty does not count.
bool HasContent(const CellData& cell) {
    return !cell.value.isEmpty() || !cell.format.IsDefault() || !cell.runs.empty();
}

}  // namespace

Worksheet::Worksheet(QString name, std::shared_ptr<const Font> standardFont)
    : m_name(std::move(name)), m_standardFont(std::move(standardFont)) {}

void Worksheet::CheckCell(int row, int column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw SheetError(QStringLiteral("单元格位置超出工作表范围: 行%1 列%2").arg(row).arg(column));
}

// Puts the corners in order, so Checked(5, 3, 2, 1) gives top 2, left 1, bottom 5, right 3.
CellRange Worksheet::Checked(int top, int left, int bottom, int right) {
    CheckCell(top, left);
    CheckCell(bottom, right);
    return {std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)};
}

Range Worksheet::Cells(int row, int column) {
    CheckCell(row, column);
    return Range(*this, {row, column, row, column});
}

Range Worksheet::RangeOf(int top, int left, int bottom, int right) {
    return Range(*this, Checked(top, left, bottom, right));
}

// Returns the bounding rectangle of both areas, whichever order they are given in.
Range Worksheet::RangeBetween(const Range& first, const Range& last) {
    const CellRange& a = first.Area();
    const CellRange& b = last.Area();
    return Range(*this, {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
                         std::max(a.right, b.right)});
}

Range Worksheet::UsedRange() { return Range(*this, UsedArea()); }

void Worksheet::Select(const CellRange& area) { m_selection = Checked(area.top, area.left, area.bottom, area.right); }

void Worksheet::FreezePanes(bool on) {
    if (!on) {
        m_frozen.reset();
        return;
    }
    // Uses the top-left cell of the current selection, so Select or FreezePanesAt must set it
    // first. At A1 the frozen state is left as it was.
    const int row = m_selection.top;
    const int column = m_selection.left;
    if (row == 1 && column == 1) return;  // nothing above or left of A1 to keep in view
    m_frozen = std::pair{row, column};
}

void Worksheet::FreezePanesAt(int row, int column) {
    CheckCell(row, column);
    m_selection = {row, column, row, column};
    FreezePanes(true);
}

// Returns nullptr for a cell that was never made. Unlike At, it never adds an entry.
const CellData* Worksheet::Find(int row, int column) const {
    auto it = m_cells.find({row, column});
    return it == m_cells.end() ? nullptr : &it->second;
}

Variant Worksheet::Value(int row, int column) const {
    const CellData* cell = Find(row, column);
    return cell ? cell->value : Variant();
}

CellFormat Worksheet::Format(int row, int column) const {
    const CellData* cell = Find(row, column);
    return cell ? cell->format : CellFormat();
}

std::vector<FontRun> Worksheet::Runs(int row, int column) const {
    const CellData* cell = Find(row, column);
    return cell ? cell->runs : std::vector<FontRun>();
}

// The standard font with the cell format's font changes applied on top of it.
Font Worksheet::FontOf(int row, int column) const { return m_standardFont->Patched(Format(row, column).font); }

std::vector<TextFragment> Worksheet::Fragments(int row, int column) const {
    std::vector<TextFragment> out;
    const CellData* cell = Find(row, column);
    if (!cell || cell->value.vt() != VT_BSTR || cell->value.text().isEmpty()) return out;
    const QString& text = cell->value.text();
    const Font base = FontOf(row, column);
    // Resolve the font of every character, then join neighbours in the same font.
    std::vector<Font> perChar(static_cast<std::size_t>(text.size()), base);
    if (!cell->runs.empty()) {
        std::vector<FontPatch> patches(perChar.size());
        for (const FontRun& run : cell->runs) {
            // Run starts count from 1. The start and end are clamped to the text, so a run
            // reaching past either end affects only the characters inside it.
            const qsizetype from = run.start - 1;
            const qsizetype to = std::min<qsizetype>(text.size(), from + run.length);
            for (qsizetype i = std::max<qsizetype>(0, from); i < to; ++i) patches[std::size_t(i)].Apply(run.font);
        }
        for (std::size_t i = 0; i < perChar.size(); ++i) perChar[i] = base.Patched(patches[i]);
        // A surrogate pair stays in one piece: its low half takes the font of its high half.
        for (qsizetype i = 1; i < text.size(); ++i)
            if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) perChar[std::size_t(i)] = perChar[std::size_t(i - 1)];
    }
    // Neighbouring characters with equal fonts join into one fragment. For "abc" with one run at
    // start 2 and length 1, the fragments are "a", "b" in the run's font and "c".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (out.empty() || !(out.back().font == perChar[std::size_t(i)]))
            out.push_back({QString(), perChar[std::size_t(i)]});
        out.back().text.append(text[i]);
    }
    return out;
}

CellRange Worksheet::UsedArea() const {
    bool any = false;
    CellRange used;
    auto take = [&](const CellRange& r) {
        if (!any) {
            used = r;
            any = true;
            return;
        }
        used.top = std::min(used.top, r.top);
        used.left = std::min(used.left, r.left);
        used.bottom = std::max(used.bottom, r.bottom);
        used.right = std::max(used.right, r.right);
    };
    for (const auto& [pos, cell] : m_cells)
        if (HasContent(cell)) take({pos.first, pos.second, pos.first, pos.second});
    // Merged areas count even when their cells are empty.
    for (const CellRange& merge : m_merges) take(merge);
    return any ? used : CellRange{};
}

std::optional<double> Worksheet::ColumnWidth(int column) const {
    auto it = m_columnWidths.find(column);
    return it == m_columnWidths.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<double> Worksheet::RowHeight(int row) const {
    auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? std::nullopt : std::optional<double>(it->second);
}

bool Worksheet::RowHidden(int row) const {
    auto it = m_rowHidden.find(row);
    return it != m_rowHidden.end() && it->second;
}

std::optional<CellRange> Worksheet::MergeAreaOf(int row, int column) const {
    for (const CellRange& merge : m_merges)
        if (merge.Contains(row, column)) return merge;
    return std::nullopt;
}

bool Worksheet::HiddenByMerge(int row, int column) const {
    const std::optional<CellRange> merge = MergeAreaOf(row, column);
    return merge && !(merge->top == row && merge->left == column);
}

CellData& Worksheet::At(int row, int column) {
    CheckCell(row, column);
    // Adds an empty entry when the cell is missing, which is why it checks the position first.
    return m_cells[{row, column}];
}

void Worksheet::SetColumnWidth(int column, double width) {
    // Row 1 is a placeholder; only the column is checked. The negated range test also rejects NaN.
    CheckCell(1, column);
    if (!(width >= 0.0 && width <= 255.0))
        throw SheetError(QStringLiteral("列宽必须在0到255之间: %1").arg(width));
    m_columnWidths[column] = width;
}

void Worksheet::SetRowHeight(int row, double height) {
    CheckCell(row, 1);
    if (!(height >= 0.0 && height <= 409.0))
        throw SheetError(QStringLiteral("行高必须在0到409之间: %1").arg(height));
    // A row of height 0 is a hidden row, as in the spreadsheet applications.
    if (height == 0.0) {
        m_rowHidden[row] = true;
        m_rowHeights.erase(row);
        return;
    }
    // Giving a row a real height also shows it again.
    m_rowHeights[row] = height;
    m_rowHidden.erase(row);
}

void Worksheet::SetRowHidden(int row, bool hidden) {
    CheckCell(row, 1);
    // A false flag is erased rather than stored, so HiddenRows holds only rows that are hidden.
    if (hidden)
        m_rowHidden[row] = true;
    else
        m_rowHidden.erase(row);
}

void Worksheet::Merge(const CellRange& requested) {
    CellRange area = Checked(requested.top, requested.left, requested.bottom, requested.right);
    // A merge that touches existing merges swallows them, so merged ranges never overlap.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = m_merges.begin(); it != m_merges.end(); ++it) {
            if (!it->Intersects(area)) continue;
            area = {std::min(area.top, it->top), std::min(area.left, it->left), std::max(area.bottom, it->bottom),
                    std::max(area.right, it->right)};
            m_merges.erase(it);
            grown = true;
            break;
        }
    }
    // A single cell touching no merge creates no merge.
    if (area.IsSingleCell()) return;
    // Only the top-left value survives a merge; the formats of the other cells stay (their
    // borders still draw the merged cell's outline).
    for (auto it = m_cells.lower_bound({area.top, area.left}); it != m_cells.end() && it->first.first <= area.bottom; ++it) {
        const auto [row, column] = it->first;
        if (area.Contains(row, column) && !(row == area.top && column == area.left)) {
            it->second.value.Clear();
            it->second.runs.clear();
        }
    }
    m_merges.push_back(area);
}

void Worksheet::UnMerge(const CellRange& area) {
    // Each merge that touches the area is removed whole, even when it overlaps only in part;
    // values cleared by Merge are not restored.
    std::erase_if(m_merges, [&](const CellRange& m) { return m.Intersects(area); });
}

// The shared pointer is handed to every sheet, so every sheet sees later calls to SetStandardFont.
Workbook::Workbook() : m_standardFont(std::make_shared<Font>()) { AddWorksheet(); }

Worksheet& Workbook::Worksheets(int index) {
    if (index < 1 || index > Count()) throw SheetError(QStringLiteral("工作表%1不存在").arg(index));
    return *m_sheets[std::size_t(index - 1)];
}

const Worksheet& Workbook::Worksheets(int index) const {
    // Reuses the checked non-const lookup, so both overloads throw the same error.
    return const_cast<Workbook*>(this)->Worksheets(index);
}

Worksheet& Workbook::AddWorksheet(const QString& name) {
    // An empty name becomes "Sheet" plus the new count; with one sheet present, the next one is
    // "Sheet2".
    const QString sheetName = name.isEmpty() ? QStringLiteral("Sheet%1").arg(Count() + 1) : name;
    m_sheets.push_back(std::make_unique<Worksheet>(sheetName, m_standardFont));
    return *m_sheets.back();
}

}  // namespace platform::sheet
