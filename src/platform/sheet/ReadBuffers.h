#pragma once

#include <QtGlobal>

namespace platform::sheet {

// How the XML parts of a zipped workbook are read: unpacked and parsed this many bytes at a
// time, and parsed ahead until this many tokens or characters wait for the reading to take them.
// The cells read do not depend on where these pieces end; tests force small and odd sizes to
// show it. Each is at least 1.
struct ReadBuffers {
    qint64 pieceBytes = 64 * 1024;
    int tokensAhead = 256;
    qsizetype charactersAhead = 32 * 1024;
};

}  // namespace platform::sheet
