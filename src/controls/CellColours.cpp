/*
 * Chooses the edge and centre colours of the cells' gradients. A lesson cell takes the selection
 * pair whenever selected is nonzero, else the pair for its mark; a restriction cell looks its
 * state up in a five-entry table.
 */
#include "controls/CellColours.h"

namespace controls {

GradientColours CourseCellColours(int selected, int mark) {
    if (selected)
        return {QColor(0, 32, 64), QColor(221, 221, 221)};
    switch (mark) {
    case 1:
        return {QColor(80, 96, 0), QColor(255, 255, 112)};
    case 2:
        return {QColor(16, 32, 32), QColor(85, 153, 153)};
    default:
        return {QColor(0, 85, 119), QColor(0, 187, 204)};
    }
}

bool RestrictedCellColours(int state, GradientColours& out) {
    static const GradientColours table[5] = {
        {QColor(0, 85, 119), QColor(0, 221, 255)},   {QColor(32, 128, 112), QColor(0, 255, 255)},
        {QColor(64, 85, 64), QColor(170, 255, 170)}, {QColor(102, 0, 119), QColor(204, 0, 204)},
        {QColor(80, 0, 0), QColor(204, 0, 0)},
    };
    // On failure out is left untouched.
    if (state < 0 || state > 4)
        return false;
    out = table[state];
    return true;
}

}  // namespace controls
