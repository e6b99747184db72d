#pragma once

#include <QString>

#include <optional>

// A column's default as a course file declares it (PRAGMA table_xinfo's text), read by hand and
// never computed: a constant of some kind, or an expression (none). Every row the program adds
// without writing the column stores the constant.
struct DefaultLiteral {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind;
    qsizetype bytes;  // what each new row stores of it
};

// Constants as SQLite takes them after DEFAULT: NULL; numbers, TRUE and FALSE; texts between
// single quotes; a name between double quotes, which SQLite takes as the text it spells (also
// where double-quoted texts are otherwise off); blobs; CURRENT_TIME, _DATE and _TIMESTAMP.
std::optional<DefaultLiteral> ReadDefaultLiteral(const QString& declared);
