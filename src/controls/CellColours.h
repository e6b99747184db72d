#pragma once

#include <QColor>

// The colours of the drawn grid parts.
namespace controls {

struct GradientColours {
    QColor edge;    // corners
    QColor centre;  // middle
};

// Lesson cell: selection wins over the mark; marks outside 0 to 2 draw as mark 0.
GradientColours CourseCellColours(int selected, int mark);

// Restriction cell by state; states outside 0 to 4 give no colours (nothing is drawn).
bool RestrictedCellColours(int state, GradientColours& out);

// Labels and the corner: teal, lighter in the middle.
inline const GradientColours kLabelColours{QColor(0, 112, 112), QColor(0, 144, 144)};
// The corner's diagonal.
inline const QColor kCornerDiagonal(50, 60, 50);
// Background of the grids and the strip between their children (the menu colour).
inline const QColor kGridBackground(240, 240, 240);

// The tooltip: two vertical shades and the text colour.
inline const QColor kTipTop(153, 153, 153);
inline const QColor kTipMiddle(85, 85, 85);
inline const QColor kTipBottom(51, 51, 51);
inline const QColor kTipText(200, 240, 50);

}  // namespace controls
