#pragma once

#include "platform/sheet/Workbook.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct lxw_format;

namespace platform::sheet::detail {

// How cell texts go into an .xlsx file.

// The bytes of a plain text: a text that itself looks like the format's _xHHHH_ escape would come
// back as that character, so its underscore is escaped. The library escapes the control
// characters of plain texts.
QByteArray TextBytes(const QString& text);

// The bytes of one run of a text in several fonts: as a plain text, and with the control
// characters escaped too (the library writes runs as given, and a raw control character would
// make the file unreadable).
QByteArray RunTextBytes(const QString& text);

bool HasLineBreak(const QString& text);

// Line breaks as the file format knows them: a line feed. A carriage return before a line feed
// is dropped (also where a font run ends between the two), a lone one becomes a line feed, so a
// text written with CR LF shows no stray character. Pieces left empty are dropped.
std::vector<TextFragment> WithLineFeeds(const std::vector<TextFragment>& fragments);

// The font of runs: the library format holding it and the run properties (<rPr>) of a shared
// string in that font, byte for byte as the library writes them for a rich string: the font's
// properties that this writer sets (bold, italic, underline, size, colour, name) and the family
// and scheme the library adds.
struct RunFont {
    lxw_format* format = nullptr;
    QByteArray properties;
};
QByteArray RunProperties(const lxw_format& font);

// One run of a shared string: its bytes (from RunTextBytes) and its font.
struct RichRun {
    QByteArray text;
    RunFont font;
};

// The shared-string entry of a text in several fonts, as the library builds it for a rich string
// (it does so in a temporary file per text).
QByteArray RichStringXml(const std::vector<RichRun>& runs);

}  // namespace platform::sheet::detail
