#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// What counts as a blank in anything a clerk types or a file brings: a name, a label, a key or a
// number is the same with or without it. The ASCII blank; the ideographic blank U+3000 that a
// Chinese input method types; the no-break blank U+00A0 that text copied from a web page
// carries; tabs and line breaks (U+0009 to U+000D, U+0085, U+2028, U+2029), which a cell typed
// with Alt+Enter or pasted from a list holds; the other Unicode spaces (U+1680, U+2000 to U+200A,
// U+202F, U+205F); and the invisible zero-width space U+200B and byte-order mark U+FEFF, which
// copying between programs leaves where nobody can see or remove them. Joiners (U+200C, U+200D)
// are not blanks: they change how the characters beside them are written.
constexpr bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    if (u <= 0x20)
        return u == 0x20 || (u >= 0x09 && u <= 0x0D);
    switch (u) {
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
    case 0x200B: case 0xFEFF:
        return true;
    default:
        return u >= 0x2000 && u <= 0x200A;
    }
}

// A text without any of its blanks, wherever they stand: how names and keys are compared.
QString WithoutBlanks(QStringView text);

// A text without the blanks at its start and end: how a typed name is kept. A text without such
// blanks is given back as it is, not copied.
QString BlanksTrimmed(const QString& text);

// The most characters a text of blanks alone may hold and still count as blank. No one types a
// thousand blanks into a cell meant to be empty, and no field takes that many; a longer run is
// something put there, and judging it costs no more than this bound.
inline constexpr qsizetype kLongestBlankText = 1024;

// Whether a text is empty or blanks alone (of at most kLongestBlankText characters).
bool IsBlankText(QStringView text);

}  // namespace platform
