/*
 * Exercises the in-memory workbook model (colour conversion, used area, cell values and formats,
 * border items, character runs, merges, sizes, panes and error checks) and then the helpers that
 * size rows from wrapped text. Each test builds its own Workbook and reaches a sheet through the
 * 1-based Worksheets index. It drives the sheet through Range objects taken from Cells, RangeOf or
 * RangeBetween. Results are read back from the Worksheet itself (Value, Format, FontOf, Runs,
 * Fragments, MergedRanges), so each test checks what the setters actually stored. Setters return
 * their object, which is why calls are chained.
 */
#include "platform/sheet/TextLines.h"
#include "platform/sheet/Workbook.h"

#include <gtest/gtest.h>

using namespace platform::sheet;
using platform::Variant;

// Colours arrive as BGR longs and are stored as RGB with the low and high bytes swapped. For
// example, 11141120 is 0xAA0000 and becomes 0x0000AA, and 0x123456 becomes 0x563412. None of these
// colours is automatic.
TEST(SheetColor, AutomationColoursBecomeRgb) {
    struct Case { long bgr; std::uint32_t rgb; };
    for (const Case c : {Case{11141120, 0x0000AA}, Case{0, 0x000000}, Case{255, 0xFF0000},
                         Case{0x00FF00, 0x00FF00}, Case{0x123456, 0x563412}}) {
        const Color color = Color::FromBgr(c.bgr);
        EXPECT_FALSE(color.automatic);
        EXPECT_EQ(color.rgb, c.rgb) << c.bgr;
    }
}

// An empty sheet still reports A1 as its used area. Once anything is set, the area is the bounding
// box of the touched cells, here from the value at row 3 column 2 to the format at row 5 column 4.
// Worksheets counts from 1, so index 2 on a one-sheet book throws.
TEST(SheetModel, NewWorkbookHasOneEmptySheetAndUsedRangeA1) {
    Workbook book;
    ASSERT_EQ(book.Count(), 1);
    Worksheet& ws = book.Worksheets(1);
    EXPECT_EQ(ws.Name(), "Sheet1");
    EXPECT_EQ(ws.UsedArea(), (CellRange{1, 1, 1, 1}));
    EXPECT_THROW(book.Worksheets(2), SheetError);
    ws.Cells(3, 2).SetValue2(QStringLiteral("甲"));
    ws.Cells(5, 4).SetHorizontalAlignment(xlCenter);  // a format alone counts as use
    EXPECT_EQ(ws.UsedArea(), (CellRange{3, 2, 5, 4}));
    // Item(1, 1) of the used range is its top-left cell, row 3 column 2, which holds the value.
    EXPECT_EQ(ws.UsedRange().Item(1, 1).Value2().text(), "甲");
}

// RangeBetween orders the corners itself, so (4,3) and (2,2) give rows 2 to 4 and columns 2 to 3.
// Item is 1-based from the range's top-left: Item(2, 1) is row 3 column 2, and Item(1, 2) is row 2
// column 3. An integer is stored as VT_I4, and writing Null empties the cell.
TEST(SheetModel, ValuesGoIntoEveryCellOfARangeAndItemIsRelative) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    Range block = ws.RangeBetween(ws.Cells(4, 3), ws.Cells(2, 2));  // corners in any order
    EXPECT_EQ(block.Area(), (CellRange{2, 2, 4, 3}));
    block.SetValue2(7);
    EXPECT_EQ(ws.Value(4, 3).vt(), platform::VT_I4);
    EXPECT_EQ(block.Item(2, 1).Area(), (CellRange{3, 2, 3, 2}));
    block.Item(1, 1).SetValue2(Variant::Bool(true));
    EXPECT_EQ(ws.Value(2, 2).vt(), platform::VT_BOOL);
    block.Item(1, 2).SetValue2(Variant::Null());
    EXPECT_TRUE(ws.Value(2, 3).isEmpty());
}

// Borders() without an item draws all four edges of every cell, inner lines included. Setting
// colour or weight alone makes the line continuous. The diagonals are left alone, and row 3 below
// the range gets no top line, so a shared line is recorded only on the cells inside the range.
TEST(SheetModel, BordersOfTheWholeCollectionReachEveryEdgeAndInnerLine) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.RangeOf(1, 1, 2, 2).Borders().SetColor(11141120).SetWeight(xlThin);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            const CellFormat f = ws.Format(r, c);
            for (Edge e : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) {
                EXPECT_EQ(f.border(e).lineStyle, xlContinuous);
                EXPECT_EQ(f.border(e).weight, xlThin);
                EXPECT_EQ(f.border(e).color, Color::Rgb(0x0000AA));
            }
            EXPECT_FALSE(f.border(Edge::DiagonalDown).IsVisible());
        }
    }
    EXPECT_FALSE(ws.Format(3, 1).border(Edge::Top).IsVisible());
}

// Each case builds a fresh book so that one item's lines cannot leak into another case. Over a 3x3
// range, an outer edge item marks only that side of the outer cells. An inside vertical shows as
// the left edge of the middle column, but not as the outer left or right edge. An inside
// horizontal shows as the bottom of the middle row, but not of the last row, and a diagonal item
// marks only its own diagonal.
TEST(SheetModel, BorderItemsReachOnlyTheirLines) {
    struct Case { int item; int row; int column; Edge edge; bool drawn; };
    const Case cases[] = {
        {xlEdgeLeft, 2, 1, Edge::Left, true},        {xlEdgeLeft, 2, 2, Edge::Left, false},
        {xlEdgeTop, 1, 3, Edge::Top, true},          {xlEdgeTop, 2, 3, Edge::Top, false},
        {xlEdgeBottom, 3, 2, Edge::Bottom, true},    {xlEdgeRight, 1, 3, Edge::Right, true},
        {xlInsideVertical, 2, 2, Edge::Left, true},  {xlInsideVertical, 2, 1, Edge::Left, false},
        {xlInsideVertical, 2, 3, Edge::Right, false}, {xlInsideHorizontal, 2, 2, Edge::Bottom, true},
        {xlInsideHorizontal, 3, 2, Edge::Bottom, false}, {xlDiagonalDown, 2, 2, Edge::DiagonalDown, true},
        {xlDiagonalDown, 2, 2, Edge::Left, false},   {xlDiagonalUp, 1, 1, Edge::DiagonalUp, true},
    };
    for (const Case& c : cases) {
        Workbook book;
        Worksheet& ws = book.Worksheets(1);
        ws.RangeOf(1, 1, 3, 3).Borders(c.item).SetWeight(xlThin).SetColorIndex(xlColorIndexAutomatic);
        const Border b = ws.Format(c.row, c.column).border(c.edge);
        EXPECT_EQ(b.IsVisible(), c.drawn) << "item " << c.item << " at " << c.row << ',' << c.column;
        if (c.drawn) {
            EXPECT_TRUE(b.color.automatic);
        }
    }
    Workbook book;
    // Item 4, weight 3 and colour index 3 are rejected with SheetError rather than stored.
    EXPECT_THROW(book.Worksheets(1).Cells(1, 1).Borders(4), SheetError);
    EXPECT_THROW(book.Worksheets(1).Cells(1, 1).Borders().SetWeight(3), SheetError);
    EXPECT_THROW(book.Worksheets(1).Cells(1, 1).Borders().SetColorIndex(3), SheetError);
    Range cell = book.Worksheets(1).Cells(1, 1);
    // Setting a line style alone draws the edge in that style; xlLineStyleNone hides it again.
    cell.Borders().SetLineStyle(xlDash);
    EXPECT_EQ(book.Worksheets(1).Format(1, 1).border(Edge::Top).lineStyle, xlDash);
    cell.Borders().SetLineStyle(xlLineStyleNone);
    EXPECT_FALSE(book.Worksheets(1).Format(1, 1).border(Edge::Top).IsVisible());
}

// Characters(start, length) counts from 1. The text is 30 characters: two blanks, ten for the
// class label at 3 to 12, ten blanks, six for the period count at 23 to 28, then a blank and the
// last character. The two runs therefore cut it into five fragments, and the parts outside any run
// use the standard font.
TEST(SheetModel, CharacterRunsGiveTextFragmentsInTheirFonts) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    Range cell = ws.Cells(2, 1);
    cell.SetValue2(QStringLiteral("  班级: 高一(1)班          总节数:30 节"));
    // Three properties set on one run, as the exports do, make one run.
    cell.Characters(3, 10).SetSize(14).SetBold(true).SetName(QStringLiteral("黑体"));
    cell.Characters(23, 6).SetSize(9);
    ASSERT_EQ(ws.Runs(2, 1).size(), 2u);
    const std::vector<TextFragment> parts = ws.Fragments(2, 1);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].text, "  ");
    EXPECT_EQ(parts[0].font, ws.StandardFont());
    EXPECT_EQ(parts[1].text, QStringLiteral("班级: 高一(1)班"));
    EXPECT_EQ(parts[1].font.name, QStringLiteral("黑体"));
    EXPECT_EQ(parts[1].font.size, 14.0);
    EXPECT_TRUE(parts[1].font.bold);
    EXPECT_EQ(parts[3].text, QStringLiteral("总节数:30"));
    EXPECT_EQ(parts[3].font.size, 9.0);
    EXPECT_FALSE(parts[3].font.bold);
    EXPECT_EQ(parts[4].text, QStringLiteral(" 节"));

    // The whole text takes the font as the cell's own, and older runs give way.
    cell.Characters().SetBold(false);
    // 255 is read as BGR, so the stored font colour is 0xFF0000.
    cell.Font().SetColor(255);
    EXPECT_EQ(ws.Format(2, 1).font.bold, false);
    EXPECT_EQ(ws.Fragments(2, 1)[1].font.bold, false);
    EXPECT_EQ(ws.FontOf(2, 1).color, Color::Rgb(0xFF0000));

    // A run beyond the text is clipped; a new value drops the runs.
    cell.Characters(30, 100).SetItalic(true);
    // With 30 characters, a run starting at 30 covers only the last one, so the final fragment is
    // italic.
    EXPECT_TRUE(ws.Fragments(2, 1).back().font.italic);
    cell.SetValue2(QStringLiteral("新"));
    EXPECT_TRUE(ws.Runs(2, 1).empty());
    ASSERT_EQ(ws.Fragments(2, 1).size(), 1u);
    // A start of 0 and a font size of 0 both throw.
    EXPECT_THROW(cell.Characters(0, 1), SheetError);
    EXPECT_THROW(cell.Font().SetSize(0), SheetError);

    // A run over the whole text is the cell's font, not a run.
    Range title = ws.Cells(1, 1);
    title.SetValue2(QStringLiteral("课程表"));
    title.Characters(1, 3).SetSize(20);
    EXPECT_TRUE(ws.Runs(1, 1).empty());
    EXPECT_EQ(ws.FontOf(1, 1).size, 20.0);
}

// Merge empties every cell except the top-left one and keeps their formats. A merge that overlaps
// an existing one absorbs it: row 1 columns 1 to 3, plus rows 1 to 2 columns 3 to 4, become the
// bounding box of rows 1 to 2 and columns 1 to 4. Any cell inside that box reports the whole area.
TEST(SheetModel, MergeKeepsTheTopLeftValueAndSwallowsOverlaps) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(1, 1).SetValue2(QStringLiteral("标题"));
    ws.Cells(1, 2).SetValue2(QStringLiteral("丢弃"));
    ws.Cells(1, 2).SetHorizontalAlignment(xlCenter);
    ws.RangeOf(1, 1, 1, 3).Merge();
    EXPECT_EQ(ws.Value(1, 1).text(), QStringLiteral("标题"));
    EXPECT_TRUE(ws.Value(1, 2).isEmpty());
    EXPECT_EQ(ws.Format(1, 2).horizontal, xlCenter);
    ws.RangeOf(1, 3, 2, 4).Merge();
    ASSERT_EQ(ws.MergedRanges().size(), 1u);
    EXPECT_EQ(ws.MergedRanges()[0], (CellRange{1, 1, 2, 4}));
    EXPECT_EQ(ws.MergeAreaOf(2, 2), (CellRange{1, 1, 2, 4}));
    ws.Cells(5, 5).Merge();  // one cell: nothing to merge
    EXPECT_EQ(ws.MergedRanges().size(), 1u);
    // The used area reaches the merge's far corner even though those cells hold nothing, and the
    // single-cell merge at (5,5) does not widen it.
    EXPECT_EQ(ws.UsedArea(), (CellRange{1, 1, 2, 4}));
    // Unmerging from any cell inside removes the whole area.
    ws.Cells(2, 2).UnMerge();
    EXPECT_TRUE(ws.MergedRanges().empty());
}

// A merged area shows one value, that of its top-left cell; the cells it hides take none, also
// when a value is written over the whole area or into a hidden cell, so that the sheet saved
// as plain values does not repeat the label in every hidden cell.
TEST(SheetModel, AValueOnAMergedAreaStaysInItsTopLeftCell) {
    // Merge returns the merged range, so the chained SetValue2 writes to the whole area.
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.RangeOf(1, 1, 3, 2).Merge().SetValue2(QStringLiteral("上\r\n\r\n午"));
    EXPECT_EQ(ws.Value(1, 1).text(), QStringLiteral("上\r\n\r\n午"));
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            if (r != 1 || c != 1)
                EXPECT_TRUE(ws.Value(r, c).isEmpty()) << r << ',' << c;
    // Writing straight into a hidden cell is ignored without throwing.
    ws.Cells(2, 2).SetValue2(QStringLiteral("藏"));
    EXPECT_TRUE(ws.Value(2, 2).isEmpty());
    // A range reaching past the merge fills the cells outside it.
    ws.RangeOf(1, 1, 1, 4).SetValue2(QStringLiteral("行"));
    EXPECT_EQ(ws.Value(1, 1).text(), QStringLiteral("行"));
    EXPECT_TRUE(ws.Value(1, 2).isEmpty());
    EXPECT_EQ(ws.Value(1, 3).text(), QStringLiteral("行"));
    EXPECT_EQ(ws.Value(1, 4).text(), QStringLiteral("行"));
    // Unmerged, every cell takes its value again.
    ws.Cells(1, 1).UnMerge();
    ws.Cells(2, 2).SetValue2(QStringLiteral("见"));
    EXPECT_EQ(ws.Value(2, 2).text(), QStringLiteral("见"));
}

// Column width is set on each column the range spans, 2 to 4, and a column never set reports no
// width. A row height of 0 hides the row, and a later height unhides it; SetRowHidden hides a row
// without a height.
TEST(SheetModel, SizesPanesAndSelection) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.RangeOf(1, 2, 1, 4).SetColumnWidth(12);
    EXPECT_EQ(ws.ColumnWidth(3), 12.0);
    EXPECT_FALSE(ws.ColumnWidth(1).has_value());
    ws.Cells(5, 1).SetRowHeight(0);
    EXPECT_TRUE(ws.RowHidden(5));
    ws.Cells(5, 1).SetRowHeight(15);
    EXPECT_FALSE(ws.RowHidden(5));
    EXPECT_EQ(ws.RowHeight(5), 15.0);
    ws.Cells(6, 1).SetRowHidden(true);
    EXPECT_TRUE(ws.RowHidden(6));

    ws.FreezePanes(true);  // at A1 nothing is frozen
    EXPECT_FALSE(ws.FrozenAt().has_value());
    // Panes freeze above and to the left of the selected cell and are stored as its row and
    // column, 2 and 4.
    ws.Cells(2, 4).Select();
    ws.FreezePanes(true);
    EXPECT_EQ(ws.FrozenAt(), (std::pair{2, 4}));
    ws.RangeOf(1, 1, 9, 9).Select();
    EXPECT_EQ(ws.Selection(), (CellRange{1, 1, 9, 9}));
    EXPECT_EQ(ws.FrozenAt(), (std::pair{2, 4})) << "selecting later does not move the panes";
}

// Each of these checks throws before anything is stored: rows or columns outside 1 to kMaxRows and
// kMaxColumns, an Item index of 0, a vertical constant given as horizontal alignment or the
// reverse, a column width of 256, a negative row height and a Blob value.
TEST(SheetModel, BadArgumentsThrowInsteadOfCorruptingTheSheet) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    EXPECT_THROW(ws.Cells(0, 1), SheetError);
    EXPECT_THROW(ws.Cells(1, kMaxColumns + 1), SheetError);
    EXPECT_THROW(ws.Cells(kMaxRows + 1, 1), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).Item(0, 0), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).SetHorizontalAlignment(xlTop), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).SetVerticalAlignment(xlLeft), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).SetColumnWidth(256), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).SetRowHeight(-1), SheetError);
    EXPECT_THROW(ws.Cells(1, 1).SetValue2(Variant::Blob("x")), SheetError);
    // Formatting a whole sheet cell by cell is refused rather than eating the memory.
    EXPECT_THROW(ws.RangeOf(1, 1, kMaxRows, kMaxColumns).SetHorizontalAlignment(xlCenter), SheetError);
    // Even the refused whole-sheet format leaves no cell entry behind.
    EXPECT_TRUE(ws.CellMap().empty());
    try {
        // A SheetError carries both a source and a description, and neither is empty.
        ws.Cells(1, 1).SetColumnWidth(300);
    } catch (const SheetError& e) {
        EXPECT_FALSE(e.Source().isEmpty());
        EXPECT_FALSE(e.Description().isEmpty());
    }
}

// SetNumberFormatLocal and SetNumberFormat store into the same numberFormat field. After "General"
// the cell's format still counts as default.
TEST(SheetModel, NumberFormatsAndAlignmentFlags) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(2, 5).SetNumberFormatLocal("yyyy-mm-dd").SetHorizontalAlignment(xlCenter).SetVerticalAlignment(xlTop);
    ws.Cells(2, 6).SetNumberFormat("@").SetWrapText(true).SetShrinkToFit(true);
    ws.Cells(2, 7).SetNumberFormat("General");
    EXPECT_EQ(ws.Format(2, 5).numberFormat, "yyyy-mm-dd");
    EXPECT_EQ(ws.Format(2, 5).vertical, xlTop);
    EXPECT_EQ(ws.Format(2, 6).numberFormat, "@");
    EXPECT_TRUE(ws.Format(2, 6).wrapText);
    EXPECT_TRUE(ws.Format(2, 6).shrinkToFit);
    EXPECT_TRUE(ws.Format(2, 7).IsDefault());
}

// WrappedLineCount gives a full-width character a width of 2 and any other character 1. "语文 (正课)"
// is 4+1+1+4+1 = 11, so at width 6 it takes 2 lines, and "001" makes 3. Empty text is one line,
// and each \r, \n or \r\n pair ends one. A trailing \r therefore adds an empty line, and the blank
// lines in the vertical label give 5.
TEST(SheetTextLines, LinesOfAWrappingCell) {
    struct Case {
        const char16_t* text;
        double width;
        int lines;
    };
    for (const Case& c : {
             Case{u"", 6, 1},
             Case{u"高一", 6, 1},
             Case{u"高一\r\n001", 12, 2},
             Case{u"高一\n001\r", 12, 3},          // a line break of either kind, also at the end
             Case{u"语文 (正课)\r\n001", 6, 3},     // 11 characters wide: the name wraps once
             Case{u"语文 (正课)\r\n001", 12, 2},
             Case{u"高一(1)班\r\n00101", 12, 2},
             Case{u"星期一二三四", 6, 2},          // full-width characters break anywhere
             Case{u"abc def ghi", 7, 2},           // "abc def" fits, the blank after it takes no room
             Case{u"abcdefghijklmno", 5, 3},       // a long word breaks where it must
             Case{u" 星\r\n\r\n 期\r\n\r\n 一", 6, 5},
             Case{u"语文", 0.5, 2},                // a column narrower than a character holds one
         }) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(WrappedLineCount(text, c.width), c.lines) << text.toStdString() << " in " << c.width;
    }
}

TEST(SheetTextLines, ARowIsAsHighAsItsTallestText) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(1, 1).SetColumnWidth(12).SetValue2(QStringLiteral("高一\r\n001"));
    ws.Cells(1, 2).SetColumnWidth(6).SetValue2(QStringLiteral("语文 (正课)\r\n001"));
    ws.Cells(1, 3).SetValue2(12345678901.0);  // numbers do not wrap
    ws.Cells(2, 1).SetValue2(QStringLiteral("一行"));
    ws.Cells(3, 4).SetValue2(QStringLiteral("默认列宽之内的十个字"));  // 20 wide in a column of 8.43
    EXPECT_EQ(RowHeightForText(ws, 1, 15), 45);
    EXPECT_EQ(RowHeightForText(ws, 2, 15), 15);
    EXPECT_EQ(RowHeightForText(ws, 3, 15), 45);
    EXPECT_EQ(RowHeightForText(ws, 9, 15), 15) << "an empty row keeps one line";
}

// FitRowsToText gives a merged area the height its lines need, split over its rows: 3 lines × 15 =
// 45 over rows 1 and 2 is 22.5 each. Three rows of 15 already hold 3 lines, so no height is set
// for rows 3 to 5. The merge of rows 6 and 7 drops row 7's text and row 6 is empty, so row 6 keeps
// its 40 and row 7 stays unset. A single row with 4 lines grows from 40 to 60.
TEST(SheetTextLines, MergedRowsGrowToHoldTheirLines) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.RangeOf(1, 1, 2, 1).Merge().SetValue2(QStringLiteral("下\r\n\r\n午"));
    FitRowsToText(ws, {1, 1, 2, 1}, 15);
    EXPECT_EQ(ws.RowHeight(1), 22.5);
    EXPECT_EQ(ws.RowHeight(2), 22.5);

    ws.RangeOf(3, 1, 5, 1).Merge().SetValue2(QStringLiteral("上\r\n\r\n午"));
    FitRowsToText(ws, {3, 1, 5, 1}, 15);  // three rows are enough
    EXPECT_FALSE(ws.RowHeight(3));

    ws.Cells(6, 1).SetRowHeight(40);
    ws.Cells(7, 1).SetValue2(QStringLiteral("一\n二\n三\n四\n五\n六"));
    ws.RangeOf(6, 1, 7, 1).Merge();  // the value of the top cell counts: row 6 is empty
    FitRowsToText(ws, {6, 1, 7, 1}, 15);
    EXPECT_EQ(ws.RowHeight(6), 40);
    EXPECT_FALSE(ws.RowHeight(7));

    ws.Cells(8, 1).SetRowHeight(40).SetValue2(QStringLiteral("一\n二\n三\n四"));
    FitRowsToText(ws, {8, 1, 8, 1}, 15);
    EXPECT_EQ(ws.RowHeight(8), 60);
}
