#pragma once

#include "printing/sheet/SheetFonts.h"

#include <QFont>

#include <map>
#include <tuple>

class QPainter;

// The fonts of a sheet's records, made once per record: a sheet repeats a handful of fitted
// fonts over dozens of cells, and turning a record into a font measures the face.
class SheetFontCache {
public:
    const QFont& Font(const LOGFONTW& record);

private:
    using Key = std::tuple<QString, int, int, int, int, int, int>;
    std::map<Key, QFont> m_fonts;
};

// Width of a single line of text in the record's font, for fitting.
int SheetTextWidth(SheetFontCache& fonts, const LOGFONTW& record, const QString& text);

// Draws one text of a sheet on a single line, vertically centred and aligned as asked, shaping it
// once: the one layout gives both the width that places it and the glyphs that are drawn. A text
// that fits its rectangle is drawn without a clip (the clip would change nothing), one that does
// not is clipped to it and starts at its left edge, so that its beginning shows.
void DrawSheetText(QPainter& painter, const QFont& font, const QString& text, const RECT& rect,
                   SheetDrawOp::Align align);
