#pragma once

#include "platform/variant/Blanks.h"

#include <QString>
#include <QStringView>

namespace platform {

// The characters of a text held in memory: a pair of surrogates (a character beyond the basic
// plane) is one. Every bound on a text's length counts so, wherever the text is typed, read or
// checked.
qsizetype CharacterCount(QStringView text);

// Whether a text holds more than `limit` characters, counted as above. A text of at most
// `limit` UTF-16 units is within at once; a longer one is counted no further than one past the
// limit, so that a text of a million characters costs what the limit does, not what it holds.
bool MoreCharactersThan(QStringView text, qsizetype limit);

// The half-width form of a character typed in its full-width form (U+FF01 to U+FF5E, and the
// ideographic blank U+3000 as the ASCII one), as a Chinese input method types digits, signs and
// blanks: "１２" is 12 to whoever typed it. Any other character is itself.
QChar HalfWidthForm(QChar c);
// Every character of a text in its half-width form.
QString HalfWidthForms(QStringView text);

}  // namespace platform
