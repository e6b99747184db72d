#pragma once

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// The list of a course file's tables, indexes, views and triggers (sqlite_master) is data like
// any other row: a program that writes into it behind SQLite's back can show one text and have
// SQLite build the table from another (two rows under one name, SQLite taking a type of 'TABLE'
// as 'table'). Before any declaration is judged, every row is read as plain columns (its text is
// never run) and the list is refused as damaged (CourseValueError::DamagedSchema) unless each
// row is as SQLite writes it: a type of its own ('table', 'index', 'view', 'trigger'), a name no
// other row has (case of ASCII letters aside, as SQLite looks names up), and a text that
// declares an object of that kind under that name, or no text for an index SQLite made itself.
// Then the one text under a name is the one SQLite built the object from.
void CheckSchemaRows(platform::db::Connection& connection);

// The text a table of the file is declared with, read as data, and its length in characters;
// none where the file has no such table. A text longer than `longest` is left unread (empty).
// Call after CheckSchemaRows.
struct DeclarationText {
    QString sql;
    qint64 length = 0;
};
std::optional<DeclarationText> TableDeclaration(platform::db::Connection& connection, const QString& table,
                                                qint64 longest);
// The same for an index.
std::optional<QString> IndexDeclaration(platform::db::Connection& connection, const QString& index);
