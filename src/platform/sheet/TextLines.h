#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>

namespace platform::sheet {

// The width of a column that was never given one, in characters, and the height of a row that
// was never given one, in points (one line of the standard font).
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kDefaultRowHeight = 15;

// How many lines a text takes in a wrapping cell `columnWidth` characters wide: its own line
// breaks, and the breaks a spreadsheet program adds where a line is wider than the column. A
// CJK or other full-width character counts as two characters (it is as wide as two digits); a
// line breaks after a blank or beside a full-width character, a longer word where it must.
int WrappedLineCount(const QString& text, double columnWidth);

// The height of a row whose texts all show: `pointsPerLine` for each line of the text cell of
// the row that takes the most lines in its column, at least one line.
double RowHeightForText(const Worksheet& sheet, int row, double pointsPerLine);

// Makes the rows of a merged area (or of one cell) high enough for the lines of its top-left
// text at `pointsPerLine` each: when their heights (the default where none is set) add up to
// less, every row of the area gets an equal share; rows already high enough stay as they are.
void FitRowsToText(Worksheet& sheet, const CellRange& area, double pointsPerLine);

}  // namespace platform::sheet
