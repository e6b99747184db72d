#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

// The tables of a course file and of the user database, created from code in place of a
// template file.
namespace schema {

struct Column {
    const char* name;
    const char* type;  // "TEXT", "INTEGER" or "DATETIME"
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

// The 26 tables of a course, their columns in the order the writers name them.
const std::vector<Table>& CourseTables();

// The columns that name one row, for the tables whose rows a course holds once each: two rows
// under one name would be read as one record, or as two records that every lookup confuses.
// The other tables may hold equal rows.
struct Key {
    const char* table;
    std::vector<const char*> columns;
};
const std::vector<Key>& CourseKeys();
// The columns by which the program's saves find one row of a table: those of CourseKeys, and for
// the slot states, limits and odd/even-week sides the columns every UPDATE of the table names in
// its WHERE. No save writes two rows with the same values there, nor changes these columns of a
// stored row, and none leaves one of them empty; so a UNIQUE (or PRIMARY KEY, NOT NULL) over
// them refuses nothing the program saves. Tables missing here (SchoolInfo, Daike, ZuoxiShijian)
// may hold equal rows.
const std::vector<Key>& CourseSaveKeys();
const Table& UserTable();

void CreateCourseSchema(platform::db::Connection& connection);
void CreateUserSchema(platform::db::Connection& connection);

// Writes a new course file at path: every table, empty, and one SchoolInfo row naming the
// school with every count 0. The file is built beside the target and moved into place only
// when complete, so a failure leaves neither a half-made course nor a damaged old file.
void CreateCourseFile(const QString& path, const QString& schoolName);
// The SchoolInfo row of a new course, on an open connection.
void InsertNewSchoolRow(platform::db::Connection& connection, const QString& schoolName);
// A user database with its empty UserInfo table.
void CreateUserFile(const QString& path);

}  // namespace schema
