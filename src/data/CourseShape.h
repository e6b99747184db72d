#pragma once

namespace platform::db {
class Connection;
}

// How the tables of a course file are declared decides what SQLite makes of the values the
// program writes and whether it takes them at all: a slot stored into a column declared TEXT
// comes back as text, a condition of another program's refuses a name the clerk types, an index
// on an expression is computed on every save. A course opens only where every declaration on
// the program's tables is one known to take every save; the rest is refused when it opens.
//
// The shape is read from what SQLite itself built (PRAGMA table_xinfo, index_list, index_xinfo,
// table_list) after the list of tables has been found sound (CheckSchemaRows); the declaration's
// text is only cut into tokens where no PRAGMA tells (CHECK, ON CONFLICT). Nothing the file
// declares, no condition, default or indexed expression, is ever computed to judge it, so a
// hostile file costs no more to refuse than to read.
//
// Accepted on the program's tables:
// - the program's columns with a declared type of the program's kind (judged by the type's
//   affinity, as SQLite derives it, so INT, VARCHAR(20) or LONG stand for INTEGER, TEXT and
//   NUMERIC), compared by BINARY, with no default or a constant of the kind the column stores,
//   NOT NULL only on the columns the program's saves find rows by (schema::CourseSaveKeys);
// - columns of another program's that may stay empty, or have a constant default, with a
//   collation every connection has (BINARY, NOCASE, RTRIM);
// - constant defaults of at most 1024 bytes, as every row the program adds stores them, a text
//   between double quotes being the text it spells to SQLite; and no more than 4096 bytes that
//   a new row costs in the table's columns and indexes taken together (NewRowCost.h);
// - indexes that list columns only, each compared by such a collation, without a condition;
//   unique ones (UNIQUE, PRIMARY KEY, unique indexes) only over the program's columns, taking in
//   all the columns its saves find rows by, compared by BINARY;
// - another column order, tables WITHOUT ROWID or STRICT (a constant default of the column's
//   type), references to other tables (the connection does not enforce them), views and
//   triggers (the connection runs neither), the journal mode and the text encoding.
// Everything else raises CourseValueError naming table, column and declaration: any CHECK, any
// ON CONFLICT, computed columns, defaults that are expressions or longer constants, columns and
// indexes that together make each new row cost more, columns of another program's that number
// the rows (INTEGER PRIMARY KEY, AUTOINCREMENT), NOT NULL elsewhere, indexes on expressions or
// with a condition, other collations, unique constraints over other columns.
// Last, the program's insertion, change and deletion of a row are made ready (not run), and
// whatever still keeps SQLite from them is told in SQLite's words.
void CheckCourseShape(platform::db::Connection& connection);
