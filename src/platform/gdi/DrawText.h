#pragma once

#include "platform/gdi/LogFont.h"

#include <QString>

class QPainter;

namespace platform::gdi {

// Format flags of text drawn into a rectangle, with the values the drawing code knows them by.
enum DrawTextFormat : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,   // single lines only
    DT_BOTTOM = 0x8,    // single lines only
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

// Draws `text` with the painter's font and pen into `rect`, clipped to it unless DT_NOCLIP.
// Without DT_SINGLELINE the text breaks at "\r\n", "\n" and "\r" and, with DT_WORDBREAK, where a
// line would leave the rectangle; lines then start at the top (DT_VCENTER and DT_BOTTOM only act
// on a single line). Unless DT_NOPREFIX a single '&' is dropped and "&&" draws one '&'. With
// DT_CALCRECT nothing is drawn and the rectangle's right and bottom edges are set to fit the
// text. Returns the height of the text; an empty text or rectangle draws nothing. A clipped
// text is laid out only as far as it can show (the lines the rectangle holds, see ShownPart for
// an overlong line), and its height counts those lines.
int DrawText(QPainter& painter, const QString& text, Rect& rect, unsigned format);
int DrawText(QPainter& painter, const QString& text, const Rect& rect, unsigned format);

}  // namespace platform::gdi
