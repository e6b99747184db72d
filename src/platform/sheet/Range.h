#pragma once

#include "platform/sheet/Workbook.h"

namespace platform::sheet {

// The border lines of a range that one automation call reached: the whole collection (every
// edge and inner line of every cell, item 0) or one item (xlDiagonalDown … xlInsideHorizontal).
class BorderSet {
public:
    BorderSet(Worksheet& sheet, const CellRange& area, int item) : m_sheet(&sheet), m_area(area), m_item(item) {}

    // A colour as the automation gave it: red + 256 × green + 65536 × blue.
    BorderSet& SetColor(long bgr);
    BorderSet& SetColorIndex(int index);  // xlColorIndexAutomatic only
    BorderSet& SetWeight(int weight);
    BorderSet& SetLineStyle(int lineStyle);

private:
    template <class Change>
    void ForEachLine(Change change);

    Worksheet* m_sheet;
    CellRange m_area;
    int m_item;
};

// Font properties set on the cells of a range, or on a run of their characters.
class FontSetter {
public:
    FontSetter(Worksheet& sheet, const CellRange& area, int start, int length)
        : m_sheet(&sheet), m_area(area), m_start(start), m_length(length) {}

    FontSetter& SetName(const QString& name);
    FontSetter& SetSize(double points);
    FontSetter& SetBold(bool bold);
    FontSetter& SetItalic(bool italic);
    FontSetter& SetUnderline(int style);
    FontSetter& SetColor(long bgr);

private:
    void Apply(const FontPatch& patch);

    Worksheet* m_sheet;
    CellRange m_area;
    int m_start;   // 0: the whole text
    int m_length;  // -1: to the end of the text
};

// A rectangle of one worksheet with the operations the exports called on the automation's
// ranges. Setters return the range so that a cell can be formatted in one statement:
//
//     Workbook book;
//     Worksheet& ws = book.Worksheets(1);
//     ws.Cells(2, 2).Select();
//     ws.FreezePanes(true);
//     ws.Cells(1, 1).SetColumnWidth(12).SetHorizontalAlignment(xlCenter).SetValue2(u"教师全称");
//     ws.RangeBetween(ws.Cells(1, 1), ws.Cells(last, 5)).Borders().SetColor(0xAA0000).SetWeight(xlThin);
//     HandOverResult r = SaveAndOpen(book, chosenPath);   // HandOver.h
//
// Bad arguments throw SheetError, which the callers show in their error box.
class Range {
public:
    Range(Worksheet& sheet, const CellRange& area) : m_sheet(&sheet), m_area(area) {}

    const CellRange& Area() const { return m_area; }
    int Row() const { return m_area.top; }
    int Column() const { return m_area.left; }
    int RowsCount() const { return m_area.Rows(); }
    int ColumnsCount() const { return m_area.Columns(); }

    // The cell at (row, column) counted from 1 from this range's top-left cell.
    Range Item(int row, int column) const;

    Variant Value2() const;  // the value of the top-left cell
    Range& SetValue2(const Variant& value);  // into every cell of the range

    Range& Select();
    Range& Merge();
    Range& UnMerge();
    Range& SetColumnWidth(double width);  // every column of the range
    Range& SetRowHeight(double points);   // every row; 0 hides the row
    Range& SetRowHidden(bool hidden);
    Range& SetHorizontalAlignment(int alignment);
    Range& SetVerticalAlignment(int alignment);
    Range& SetWrapText(bool wrap);
    Range& SetShrinkToFit(bool shrink);
    Range& SetNumberFormat(const QString& format);
    Range& SetNumberFormatLocal(const QString& format) { return SetNumberFormat(format); }

    BorderSet Borders() const { return {*m_sheet, m_area, 0}; }
    BorderSet Borders(int item) const;
    FontSetter Font() const { return {*m_sheet, m_area, 0, -1}; }
    FontSetter Characters() const { return Font(); }
    FontSetter Characters(int start, int length) const;

private:
    template <class Change>
    Range& ForEachCell(Change change);

    Worksheet* m_sheet;
    CellRange m_area;
};

}  // namespace platform::sheet
