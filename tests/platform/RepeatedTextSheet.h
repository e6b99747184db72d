#pragma once

#include <QByteArray>

// An .ods of about 2 KB that delivers 666,663 cells holding one text of 1,048,000 characters:
// 222,221 rows repeated, each of three such cells repeated, then 213 in column D and the date
// 2024-03-05 in column G (a slot and a date, so that a substitution import measures the texts).
// Each text is within a cell's bound; the file is built to cost what is delivered, not stored.
QByteArray RepeatedLongTextOds();

inline constexpr int kRepeatedTextRows = 222221;
inline constexpr int kRepeatedTextCharacters = 1048000;
