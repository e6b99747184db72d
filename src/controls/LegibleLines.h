#pragma once

#include "controls/CellFonts.h"
#include "data/Records.h"

#include <QString>

#include <utility>
#include <vector>

class QPainter;

// Where the single-line texts of a drawn cell go once their font is held at the legible size.
// A cell's rule gives each text a box in proportion to the cell; in a small cell a box can be
// lower than the line of the legible font, and a text drawn there would be cut to a sliver by its
// own box. Such a box grows to hold its line, inside the cell, and the texts below it make room;
// what the cell cannot hold is cut at the cell's edge, the text's beginning shown.
namespace controls {

class LegibleLines {
public:
    // `bounds`: the cell, whose edges cut what does not fit.
    explicit LegibleLines(const RECT& bounds) : m_bounds(bounds) {}

    // The box a line `lineHeight` high is drawn in, for a text whose rule gives `box`. A box that
    // holds the line stays as it is. A lower one grows to the line's height around its middle,
    // moved inside the cell (its top at the cell's top when the cell is lower still), and starts
    // below any box placed before that stands above it in the same columns. Every box returned
    // counts as placed.
    RECT Place(const RECT& box, int lineHeight);

private:
    RECT m_bounds;
    std::vector<std::pair<RECT, RECT>> m_placed;  // the rule's box, and where it went
};

// Draws a single line with the painter's font and pen, vertically centred in `box` and cut at its
// edges: centred across it when it fits, else from the box's left edge, so that a name too long
// for its place shows how it begins (and two such names can be told apart).
void DrawLineInBox(QPainter& painter, const QString& text, const RECT& box);

// Height of a line of the painter's font, as the single-line drawing centres it.
int LineHeight(const QPainter& painter);

// One text of a lesson cell, as the cell's rule gives it: the string, its box and the font
// record it starts at.
struct LessonCellLine {
    QString text;
    RECT box;
    LOGFONTW start;
};

// Draws the texts of a lesson cell of W x H pixels in order: each in the font FitFontHeight gives
// it, made smaller while the measured text is wider than its box (never below the legible size),
// in black, placed by LegibleLines within the cell, with DrawLineInBox.
void DrawLessonCellLines(QPainter& painter, const std::vector<LessonCellLine>& lines, int W, int H,
                         const TextMeasure& measure);

}  // namespace controls
