/*
 * Estimates how many wrapped lines a cell's text needs and turns that count into row heights.
 * WrappedLineCount splits the text at its own line breaks and lays out each line with
 * LinesOfOneLine, which groups characters into pieces that stay together and fills lines greedily.
 * RowHeightForText takes the text cell of a row that needs the most lines, and FitRowsToText grows
 * the rows of an area until its top-left text fits.
 */
#include "platform/sheet/TextLines.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform::sheet {

namespace {

// Full-width characters: the CJK blocks, full-width forms and the like take two columns.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Lines are filled greedily: a piece moves to a new line only when the current line already holds
// something and the piece would overflow it. For "ab cd" at capacity 3, "ab" and its blank fill 3,
// so "cd" starts a second line and the result is 2.
int LinesOfOneLine(const QString& line, double capacity) {
    // Pieces that stay together: a full-width character alone, a word with its trailing blanks.
    struct Piece {
        double width = 0;
        double trailingBlanks = 0;
    };
    std::vector<Piece> pieces;
    bool inWord = false;
    for (char32_t c : line.toUcs4()) {
        if (IsWide(c)) {
            pieces.push_back({std::min(2.0, capacity), 0});  // never split: alone on a line at worst
            inWord = false;
        } else if (c == U' ' || c == U'\t') {
            // Leading blanks get a piece of zero width, so they still take room on the first line.
            if (pieces.empty())
                pieces.push_back({});
            pieces.back().trailingBlanks += 1;
            inWord = false;
        } else {
            // A letter after a blank or after a full-width character starts a new word piece.
            if (!inWord || pieces.empty() || pieces.back().trailingBlanks > 0)
                pieces.push_back({});
            pieces.back().width += 1;
            inWord = true;
        }
    }
    int lines = 1;
    double used = 0;
    for (const Piece& p : pieces) {
        if (used > 0 && used + p.width > capacity) {
            ++lines;
            used = 0;
        }
        if (p.width > capacity) {
            // A word wider than the column breaks where it must.
            lines += static_cast<int>(std::ceil(p.width / capacity)) - 1;
            // For a word of 7 at capacity 3, this adds ceil(7/3)-1 = 2 lines and leaves 1 column
            // used on the last one.
            used = std::fmod(p.width, capacity);
        } else {
            used += p.width;
        }
        used += p.trailingBlanks;  // blanks at a line's end take no room of the next line
        if (used > capacity)
            used = capacity;
    }
    return lines;
}

}  // namespace

int WrappedLineCount(const QString& text, double columnWidth) {
    // Widths below one character count as one, so a zero or negative width never leads to a
    // division by zero below.
    const double capacity = std::max(1.0, columnWidth);
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int lines = 0;
    // Empty text splits into one empty line, which still counts as one line.
    for (const QString& line : normal.split(QLatin1Char('\n')))
        lines += LinesOfOneLine(line, capacity);
    return std::max(1, lines);
}

double RowHeightForText(const Worksheet& sheet, int row, double pointsPerLine) {
    int lines = 1;
    // The map is ordered by row and then column, so this walks only the cells of `row`, from left
    // to right.
    for (auto it = sheet.CellMap().lower_bound({row, 1}); it != sheet.CellMap().end() && it->first.first == row; ++it) {
        const Variant& v = it->second.value;
        if (v.vt() != VT_BSTR)
            continue;
        const double width = sheet.ColumnWidth(it->first.second).value_or(kDefaultColumnWidth);
        lines = std::max(lines, WrappedLineCount(v.text(), width));
    }
    return lines * pointsPerLine;
}

void FitRowsToText(Worksheet& sheet, const CellRange& area, double pointsPerLine) {
    const Variant v = sheet.Value(area.top, area.left);
    if (v.vt() != VT_BSTR || sheet.RowHidden(area.top))
        return;
    double width = 0;
    for (int c = area.left; c <= area.right; ++c)
        width += sheet.ColumnWidth(c).value_or(kDefaultColumnWidth);
    const double needed = WrappedLineCount(v.text(), width) * pointsPerLine;
    double present = 0;
    for (int r = area.top; r <= area.bottom; ++r)
        present += sheet.RowHeight(r).value_or(kDefaultRowHeight);
    if (present >= needed)
        return;
    // The share is capped at 409 because SetRowHeight throws above that. For example, four lines
    // at 15 points need 60; two default rows give 30, so each row becomes 30.
    const double share = std::min(409.0, needed / area.Rows());
    for (int r = area.top; r <= area.bottom; ++r)
        if (sheet.RowHeight(r).value_or(kDefaultRowHeight) < share)
            sheet.SetRowHeight(r, share);
}

}  // namespace platform::sheet
