#pragma once

namespace platform::db {
class Connection;
}

// How the tables of a course file are declared decides what SQLite makes of the values the
// program writes: a lesson's slot stored into a column declared TEXT comes back as text, a class
// ID '00101' stored into a column declared INTEGER comes back as 101, a teacher ID in a column
// compared without regard to case makes A01 and a01 one teacher for every deletion. Such a file
// opens and then loses or refuses what the clerk saves, so it is refused when it opens.
//
// Raises CourseValueError for the first of these, naming table, column and declaration:
// - a column of the course a declared type of another kind than the program's (judged by the
//   type's affinity, as SQLite derives it, so INT, VARCHAR(20) or LONG stand for INTEGER, TEXT
//   and NUMERIC), read as a date where the program reads none or not where it reads one;
// - a column of the course compared by another collation than BINARY;
// - a column of the course computed from others (the program cannot write it);
// - a column the program does not know that must be given a value (NOT NULL without a
//   default): every row the program adds would be refused;
// - a unique index or constraint that compares by another collation or by an expression, only
//   on some rows, or on columns the program lets repeat (it would refuse rows the program saves),
//   unless it takes in a column of another program's that the program's rows leave empty;
// - an index, a condition (CHECK) or a column of another program's computed from others that
//   names a collation or a function of that program's, which the program's connection lacks:
//   every save into the table would fail;
// - a condition (CHECK): the program declares none and cannot tell which of the values it saves
//   another program's would refuse. Only one on columns of another program's that the
//   program's rows leave empty stands, where it lets an empty value in;
// - a column of another program's computed from others that must not be empty;
// - whatever else keeps SQLite from making the program's insertion, change or deletion of a row
//   ready, in SQLite's words.
// Extra columns that may stay empty, another column order, indexes that are not unique and that
// the program's connection computes (plain, by BINARY, NOCASE or RTRIM, on expressions of
// SQLite's functions, on some rows), tables WITHOUT ROWID or STRICT, the journal mode and the
// text encoding change nothing the program reads or writes, and are kept.
void CheckCourseShape(platform::db::Connection& connection);
