#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>

namespace platform::sheet {

// The width of a column that was never given one, in characters.
constexpr double kDefaultColumnWidth = 8.43;

// How many lines a text takes in a wrapping cell `columnWidth` characters wide: its own line
// breaks, and the breaks a spreadsheet program adds where a line is wider than the column. A
// CJK or other full-width character counts as two characters (it is as wide as two digits); a
// line breaks after a blank or beside a full-width character, a longer word where it must.
int WrappedLineCount(const QString& text, double columnWidth);

// The height of a row whose texts all show: `pointsPerLine` for each line of the text cell of
// the row that takes the most lines in its column, at least one line.
double RowHeightForText(const Worksheet& sheet, int row, double pointsPerLine);

}  // namespace platform::sheet
