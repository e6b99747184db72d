#pragma once

#include "platform/sheet/CellStyle.h"
#include "platform/sheet/SheetError.h"
#include "platform/variant/Variant.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform::sheet {

// A rectangle of cells, rows and columns counted from 1, corners included.
struct CellRange {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    int Rows() const { return bottom - top + 1; }
    int Columns() const { return right - left + 1; }
    long long CellCount() const { return static_cast<long long>(Rows()) * Columns(); }
    bool Contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool Intersects(const CellRange& o) const {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    bool IsSingleCell() const { return top == bottom && left == right; }
    bool operator==(const CellRange&) const = default;
};

// What one cell holds: its value (empty, number, text, bool or date), its format and the runs of
// its characters that carry their own font.
struct CellData {
    Variant value;
    CellFormat format;
    std::vector<FontRun> runs;
};

// A piece of a cell's text that shows in one font.
struct TextFragment {
    QString text;
    Font font;
    bool operator==(const TextFragment&) const = default;
};

class Range;

// One worksheet of the model. Callers build it through `Range` (cell ranges addressed by row and
// column); tests and the writer read it through the inspection functions.
class Worksheet {
public:
    Worksheet(QString name, std::shared_ptr<const Font> standardFont);

    const QString& Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    // The automation's ways to a range: one cell, a rectangle, the rectangle between two cells.
    Range Cells(int row, int column);
    Range RangeOf(int top, int left, int bottom, int right);
    Range RangeBetween(const Range& first, const Range& last);
    Range UsedRange();

    // The window: the selection (its top-left cell is the active cell) and frozen panes.
    void Select(const CellRange& area);
    const CellRange& Selection() const { return m_selection; }
    // Freezes the rows above and the columns left of the active cell; nothing at A1.
    void FreezePanes(bool on);
    void FreezePanesAt(int row, int column);
    // The first row and column that scroll, when panes are frozen.
    std::optional<std::pair<int, int>> FrozenAt() const { return m_frozen; }

    // Inspection.
    const CellData* Find(int row, int column) const;
    Variant Value(int row, int column) const;
    CellFormat Format(int row, int column) const;
    std::vector<FontRun> Runs(int row, int column) const;
    Font FontOf(int row, int column) const;  // the cell's font, runs aside
    // The cell's text split where the font changes; one fragment for a text in one font, none
    // for a cell without text.
    std::vector<TextFragment> Fragments(int row, int column) const;
    CellRange UsedArea() const;  // every cell holding a value or a format; A1 when none
    std::optional<double> ColumnWidth(int column) const;
    std::optional<double> RowHeight(int row) const;
    bool RowHidden(int row) const;
    const std::vector<CellRange>& MergedRanges() const { return m_merges; }
    std::optional<CellRange> MergeAreaOf(int row, int column) const;
    // A cell inside a merged area other than its top-left one: hidden, it holds no value.
    bool HiddenByMerge(int row, int column) const;
    const std::map<std::pair<int, int>, CellData>& CellMap() const { return m_cells; }
    const std::map<int, double>& ColumnWidths() const { return m_columnWidths; }
    const std::map<int, double>& RowHeights() const { return m_rowHeights; }
    const std::map<int, bool>& HiddenRows() const { return m_rowHidden; }
    const Font& StandardFont() const { return *m_standardFont; }

    // Changes, used by `Range`; each checks its arguments and throws SheetError.
    CellData& At(int row, int column);
    void SetColumnWidth(int column, double width);
    void SetRowHeight(int row, double height);
    void SetRowHidden(int row, bool hidden);
    void Merge(const CellRange& area);
    void UnMerge(const CellRange& area);

    static void CheckCell(int row, int column);
    static CellRange Checked(int top, int left, int bottom, int right);

private:
    QString m_name;
    std::shared_ptr<const Font> m_standardFont;
    std::map<std::pair<int, int>, CellData> m_cells;
    std::map<int, double> m_columnWidths;
    std::map<int, double> m_rowHeights;
    std::map<int, bool> m_rowHidden;
    std::vector<CellRange> m_merges;
    CellRange m_selection;
    std::optional<std::pair<int, int>> m_frozen;
};

// A new workbook holds one empty worksheet, as a workbook added without a template does.
class Workbook {
public:
    Workbook();
    Workbook(Workbook&&) noexcept = default;
    Workbook& operator=(Workbook&&) noexcept = default;

    int Count() const { return static_cast<int>(m_sheets.size()); }
    Worksheet& Worksheets(int index);  // from 1
    const Worksheet& Worksheets(int index) const;
    Worksheet& AddWorksheet(const QString& name = {});

    const Font& StandardFont() const { return *m_standardFont; }
    void SetStandardFont(const Font& font) { *m_standardFont = font; }

private:
    std::shared_ptr<Font> m_standardFont;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

}  // namespace platform::sheet

#include "platform/sheet/Range.h"
