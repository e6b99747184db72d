/*
 * Applies the automation-style setters of a range to the cells of its worksheet. A Range checks
 * its arguments, then changes each cell of its rectangle through ForEachCell. A BorderSet or
 * FontSetter is returned by Borders or Characters, holds the sheet, the area and its item or span,
 * and changes lines or fonts in the same cell-by-cell way. Any check that fails throws SheetError
 * before a cell is changed, so a bad argument changes nothing.
 */
#include "platform/sheet/Range.h"

#include <algorithm>

namespace platform::sheet {

namespace {

// Formatting a whole sheet cell by cell would take the memory of millions of cells; no export
// of ours comes near this.
constexpr long long kMaxCellsPerOperation = 2'000'000;

// Each cell loop is refused above the limit. One whole column (1,048,576 cells) passes, but two
// whole columns (2,097,152 cells) throw.
void CheckSize(const CellRange& area) {
    if (area.CellCount() > kMaxCellsPerOperation)
        throw SheetError(QStringLiteral("区域过大: %1个单元格").arg(area.CellCount()));
}

// These predicates accept only the listed constants, so the setters never store an unknown code.
// The same number can be valid for one property and not another: 4 is xlThick as a weight,
// xlDashDot as a line style and a single-accounting underline.
bool IsHorizontal(int a) {
    return a == xlGeneral || a == xlLeft || a == xlCenter || a == xlRight || a == xlFill || a == xlJustify ||
           a == xlCenterAcrossSelection || a == xlDistributed;
}

bool IsVertical(int a) {
    return a == xlTop || a == xlCenter || a == xlBottom || a == xlJustify || a == xlDistributed;
}

bool IsWeight(int w) { return w == xlHairline || w == xlThin || w == xlMedium || w == xlThick; }

bool IsLineStyle(int s) {
    return s == xlLineStyleNone || s == xlContinuous || s == xlDash || s == xlDot || s == xlDouble ||
           s == xlDashDot || s == xlDashDotDot || s == xlSlantDashDot;
}

bool IsUnderline(int u) {
    return u == xlUnderlineStyleNone || u == xlUnderlineStyleSingle || u == xlUnderlineStyleDouble ||
           u == xlUnderlineStyleSingleAccounting || u == xlUnderlineStyleDoubleAccounting;
}

}  // namespace

// ---- BorderSet

template <class Change>
void BorderSet::ForEachLine(Change change) {
    // The size is checked before the loop, so a refused area leaves every line unchanged.
    CheckSize(m_area);
    const CellRange& a = m_area;
    for (int r = a.top; r <= a.bottom; ++r) {
        for (int c = a.left; c <= a.right; ++c) {
            CellFormat& f = m_sheet->At(r, c).format;
            switch (m_item) {
            // Item 0 changes the four sides of every cell, so inner lines are drawn on both
            // neighbouring cells. Diagonals are left out.
            case 0:  // every edge and inner line
                for (Edge e : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) change(f.border(e));
                break;
            case xlDiagonalDown: change(f.border(Edge::DiagonalDown)); break;
            case xlDiagonalUp: change(f.border(Edge::DiagonalUp)); break;
            // Each edge item changes only the cells on that side of the area. For xlEdgeLeft, only
            // column a.left is changed.
            case xlEdgeLeft: if (c == a.left) change(f.border(Edge::Left)); break;
            case xlEdgeTop: if (r == a.top) change(f.border(Edge::Top)); break;
            case xlEdgeBottom: if (r == a.bottom) change(f.border(Edge::Bottom)); break;
            case xlEdgeRight: if (c == a.right) change(f.border(Edge::Right)); break;
            // Each inner boundary is set on both of its cells. In a three-column area, the left
            // cell gets Right, the middle cell gets Left and Right, and the right cell gets Left.
            // A one-column area gets none.
            case xlInsideVertical:
                if (c > a.left) change(f.border(Edge::Left));
                if (c < a.right) change(f.border(Edge::Right));
                break;
            case xlInsideHorizontal:
                if (r > a.top) change(f.border(Edge::Top));
                if (r < a.bottom) change(f.border(Edge::Bottom));
                break;
            default: break;
            }
        }
    }
}

// Giving a line a colour or a weight draws it: a styled line is meant to be seen.
BorderSet& BorderSet::SetColor(long bgr) {
    const Color color = Color::FromBgr(bgr);
    ForEachLine([&](Border& b) {
        // Only an invisible line gets xlContinuous, so a dashed line keeps its dash when it is
        // coloured.
        if (!b.IsVisible()) b.lineStyle = xlContinuous;
        b.color = color;
    });
    return *this;
}

BorderSet& BorderSet::SetColorIndex(int index) {
    // Any index other than xlColorIndexAutomatic throws before any line changes.
    if (index != xlColorIndexAutomatic) throw SheetError(QStringLiteral("不支持的颜色索引: %1").arg(index));
    ForEachLine([&](Border& b) {
        if (!b.IsVisible()) b.lineStyle = xlContinuous;
        b.color = Color::Automatic();
    });
    return *this;
}

BorderSet& BorderSet::SetWeight(int weight) {
    if (!IsWeight(weight)) throw SheetError(QStringLiteral("不支持的边框粗细: %1").arg(weight));
    ForEachLine([&](Border& b) {
        if (!b.IsVisible()) b.lineStyle = xlContinuous;
        b.weight = weight;
    });
    return *this;
}

BorderSet& BorderSet::SetLineStyle(int lineStyle) {
    if (!IsLineStyle(lineStyle)) throw SheetError(QStringLiteral("不支持的边框线型: %1").arg(lineStyle));
    ForEachLine([&](Border& b) {
        // xlLineStyleNone resets the whole Border, so its colour and weight go too. A later
        // SetColor or SetWeight starts again from a default Border.
        if (lineStyle == xlLineStyleNone)
            b = Border{};
        else
            b.lineStyle = lineStyle;
    });
    return *this;
}

// ---- FontSetter

void FontSetter::Apply(const FontPatch& patch) {
    // The size check comes first, so an oversized area keeps its fonts.
    CheckSize(m_area);
    for (int r = m_area.top; r <= m_area.bottom; ++r) {
        for (int c = m_area.left; c <= m_area.right; ++c) {
            CellData& cell = m_sheet->At(r, c);
            const bool isText = cell.value.vt() == VT_BSTR;
            const int textLength = isText ? int(cell.value.text().size()) : 0;
            // The whole text is meant when start is 0 (from Font) or start is 1 and the span
            // covers the text. With "abcdef", Characters(1,6) and Characters(1,-1) are whole, but
            // Characters(1,5) makes a run. A non-text cell has length 0, so any Characters(1,n)
            // sets its own font.
            const bool whole = m_start == 0 || (m_start == 1 && (m_length < 0 || m_length >= textLength));
            if (whole) {
                // The whole text: the cell's own font, and no run may keep an older value of it.
                cell.format.font.Apply(patch);
                // Existing runs are patched too. Otherwise a run would still show its older value
                // over the new cell font.
                for (FontRun& run : cell.runs) run.font.Apply(patch);
                continue;
            }
            // A span that starts past the end is skipped, such as start 8 on six characters. A
            // non-text cell with start above 1 is skipped as well.
            if (!isText || m_start > textLength) continue;
            // A length of -1 means to the end. Start 3 on "abcdef" gives 6 - 3 + 1 = 4 characters,
            // "cdef".
            const int length = m_length < 0 ? textLength - m_start + 1 : m_length;
            // A zero length, such as Characters(2,0), adds no run.
            if (length <= 0) continue;
            // Chained setters on one span, such as Characters(3,2).SetBold(true).SetSize(12),
            // patch one run instead of stacking two. Only the last run is compared, so any other
            // span appends a new run.
            if (!cell.runs.empty() && cell.runs.back().start == m_start && cell.runs.back().length == length)
                cell.runs.back().font.Apply(patch);
            else
                cell.runs.push_back({m_start, length, patch});
        }
    }
}

FontSetter& FontSetter::SetName(const QString& name) {
    FontPatch p;
    p.name = name;
    Apply(p);
    return *this;
}

FontSetter& FontSetter::SetSize(double points) {
    // The test is negated so that NaN, which fails every comparison, throws as well.
    if (!(points >= 1.0 && points <= 409.0)) throw SheetError(QStringLiteral("字号必须在1到409之间: %1").arg(points));
    FontPatch p;
    p.size = points;
    Apply(p);
    return *this;
}

FontSetter& FontSetter::SetBold(bool bold) {
    FontPatch p;
    p.bold = bold;
    Apply(p);
    return *this;
}

FontSetter& FontSetter::SetItalic(bool italic) {
    FontPatch p;
    p.italic = italic;
    Apply(p);
    return *this;
}

FontSetter& FontSetter::SetUnderline(int style) {
    if (!IsUnderline(style)) throw SheetError(QStringLiteral("不支持的下划线: %1").arg(style));
    FontPatch p;
    p.underline = style;
    Apply(p);
    return *this;
}

FontSetter& FontSetter::SetColor(long bgr) {
    FontPatch p;
    p.color = Color::FromBgr(bgr);
    Apply(p);
    return *this;
}

// ---- Range

template <class Change>
Range& Range::ForEachCell(Change change) {
    // Each setter checks its argument, then calls this with its change. It returns *this so the
    // setter can return it directly.
    CheckSize(m_area);
    for (int r = m_area.top; r <= m_area.bottom; ++r)
        for (int c = m_area.left; c <= m_area.right; ++c) change(m_sheet->At(r, c));
    return *this;
}

Range Range::Item(int row, int column) const {
    // Item counts from the range's top-left cell. With top 3 and left 2, Item(1,1) is (3,2) and
    // Item(2,3) is (4,4). Item(0,1) is row 2, still in the sheet. The sum is done in long long so
    // a huge row cannot wrap around.
    const long long r = static_cast<long long>(m_area.top) + row - 1;
    const long long c = static_cast<long long>(m_area.left) + column - 1;
    if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
        throw SheetError(QStringLiteral("单元格位置超出工作表范围: 行%1 列%2").arg(r).arg(c));
    return Range(*m_sheet, {int(r), int(c), int(r), int(c)});
}

// Only the top-left cell is read, whatever the size of the area.
Variant Range::Value2() const { return m_sheet->Value(m_area.top, m_area.left); }

Range& Range::SetValue2(const Variant& value) {
    // Only scalar and text variant types are stored. Any other type throws before a cell changes.
    switch (value.vt()) {
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT: case VT_UI1:
    case VT_UI2: case VT_UI4: case VT_UI8: case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DECIMAL:
    case VT_DATE: case VT_BOOL: case VT_BSTR: case VT_LPSTR: case VT_LPWSTR:
        break;
    default:
        throw SheetError(QStringLiteral("单元格不能保存此类型的值: %1").arg(int(value.vt())));
    }
    // A value replaces the runs of the text before it, as a newly typed text does. A merged
    // area shows and keeps its value in its top-left cell only: the cells it hides take none,
    // so that a copy of the sheet as plain values does not repeat every merged label.
    CheckSize(m_area);
    for (int r = m_area.top; r <= m_area.bottom; ++r)
        for (int c = m_area.left; c <= m_area.right; ++c) {
            // A cell hidden by a merge keeps its value untouched and is not cleared.
            if (m_sheet->HiddenByMerge(r, c)) continue;
            CellData& cell = m_sheet->At(r, c);
            // VT_NULL is stored as an empty Variant. The line below stores LPSTR and LPWSTR values
            // as a Variant built from their text.
            cell.value = value.vt() == VT_NULL ? Variant() : value;
            if (value.vt() == VT_LPSTR || value.vt() == VT_LPWSTR) cell.value = Variant(value.text());
            // Runs are cleared because their character positions belonged to the old text.
            cell.runs.clear();
        }
    return *this;
}

Range& Range::Select() {
    m_sheet->Select(m_area);
    return *this;
}

Range& Range::Merge() {
    m_sheet->Merge(m_area);
    return *this;
}

Range& Range::UnMerge() {
    m_sheet->UnMerge(m_area);
    return *this;
}

Range& Range::SetColumnWidth(double width) {
    // Column widths, row heights and hidden rows change once per column or row and touch no cell,
    // so no size check is made.
    for (int c = m_area.left; c <= m_area.right; ++c) m_sheet->SetColumnWidth(c, width);
    return *this;
}

Range& Range::SetRowHeight(double points) {
    for (int r = m_area.top; r <= m_area.bottom; ++r) m_sheet->SetRowHeight(r, points);
    return *this;
}

Range& Range::SetRowHidden(bool hidden) {
    for (int r = m_area.top; r <= m_area.bottom; ++r) m_sheet->SetRowHidden(r, hidden);
    return *this;
}

Range& Range::SetHorizontalAlignment(int alignment) {
    if (!IsHorizontal(alignment)) throw SheetError(QStringLiteral("不支持的水平对齐: %1").arg(alignment));
    return ForEachCell([&](CellData& cell) { cell.format.horizontal = alignment; });
}

Range& Range::SetVerticalAlignment(int alignment) {
    if (!IsVertical(alignment)) throw SheetError(QStringLiteral("不支持的垂直对齐: %1").arg(alignment));
    return ForEachCell([&](CellData& cell) { cell.format.vertical = alignment; });
}

Range& Range::SetWrapText(bool wrap) {
    return ForEachCell([&](CellData& cell) { cell.format.wrapText = wrap; });
}

Range& Range::SetShrinkToFit(bool shrink) {
    return ForEachCell([&](CellData& cell) { cell.format.shrinkToFit = shrink; });
}

Range& Range::SetNumberFormat(const QString& format) {
    // "General" is the spreadsheet's name of the default; keep one spelling of it.
    const QString f = format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : format;
    return ForEachCell([&](CellData& cell) { cell.format.numberFormat = f; });
}

BorderSet Range::Borders(int item) const {
    // Only items 5 (xlDiagonalDown) to 12 (xlInsideHorizontal) are accepted here. Item 0 is
    // reached only through Borders(), so Borders(0) throws.
    if (item < xlDiagonalDown || item > xlInsideHorizontal)
        throw SheetError(QStringLiteral("不支持的边框项: %1").arg(item));
    return {*m_sheet, m_area, item};
}

FontSetter Range::Characters(int start, int length) const {
    // Start is counted from 1, and a length of 0 is allowed. The -1 "to the end" length is reached
    // only through Font and Characters().
    if (start < 1 || length < 0) throw SheetError(QStringLiteral("字符范围无效: %1, %2").arg(start).arg(length));
    return {*m_sheet, m_area, start, length};
}

}  // namespace platform::sheet
