#pragma once

#include <QByteArray>

// Workbooks of empty cells with a format of their own, which deliver nothing but raise what the
// reader lets a sheet unpack to.

// A register template framed from A1 to Z100000 around ten substitutions, as openpyxl writes
// it: its texts inline as character references, and every framed empty cell written out
// (`<c r="B7" s="1" t="n"/>`), some 70 MB of markup packed into under 5 MB.
QByteArray FramedTemplate();

// 100 MB of the shortest such cells (`<c s="1"/>`, rows of a thousand, or `cell`), built to fill
// whatever they raise, packed to some hundred kilobytes and padded to about `padTo` bytes.
QByteArray FormattedCells(qint64 padTo, const QByteArray& cell = "<c s=\"1\"/>");
