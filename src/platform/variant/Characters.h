#pragma once

#include <QStringView>

namespace platform {

// The characters of a text held in memory: a pair of surrogates (a character beyond the basic
// plane) is one. Every bound on a text's length counts so, wherever the text is typed, read or
// checked.
qsizetype CharacterCount(QStringView text);

}  // namespace platform
