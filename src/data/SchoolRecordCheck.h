#pragma once

#include "platform/db/DbError.h"
#include "platform/variant/Variant.h"

#include <QString>

#include <initializer_list>
#include <utility>

class CSchoolRecord;

namespace platform::db {
class Connection;
}

// A course file comes from outside: a colleague's machine, an old copy, another program. The
// school week, every count and slot code, every ID and name and how the rows name each other are
// checked before the program works with them, so that a damaged value is refused in words
// instead of exhausting memory, running for minutes, making slot codes of different periods
// collide, or scheduling lessons for records that are not there.

// The most periods a part of the day can hold: the period is one digit of a slot code.
inline constexpr int kMaxPeriodsPerPart = 9;
// The most classes of a grade.
inline constexpr int kMaxClassesPerGrade = 100;
// The most periods a week can hold (seven days, four parts of nine periods); no weekly count
// or limit can sensibly exceed it.
inline constexpr int kMaxPeriodsPerWeek = 7 * 4 * kMaxPeriodsPerPart;

// The longest texts a course holds. The program makes IDs of two or three digits, and class and
// lesson IDs of five; a file from elsewhere gets twice that. A name (of the school, a grade, a
// subject, a teacher, a leave type, a period) is a few characters; no school needs more, and a
// longer one would only make every window that draws it slow. A class's names are made of its
// grade's and its number ("(100)班" behind the full name), so they may be that much longer. A
// reason or remark of a substitution is a sentence or two. These are the bounds of the opening
// check; the edits, imports and settings that fill a column take theirs from it
// (CourseTextLongest), so whatever opens can be shown, kept and saved unchanged.
inline constexpr int kMaxShortIdLength = 6;
inline constexpr int kMaxLongIdLength = 10;
inline constexpr int kMaxNameLength = 80;
inline constexpr int kMaxClassNameLength = kMaxNameLength + 6;
inline constexpr int kMaxRemarkLength = 500;

// A value of the course outside what the program can work with. Its description names the
// table, the column, the value and the range.
class CourseValueError : public platform::db::DbError {
public:
    CourseValueError(const QString& table, const QString& column, const QString& value, const QString& rule);
    // A column of the course tables that the file lacks.
    static CourseValueError MissingColumn(const QString& table, const QString& column);
    // A table holding another number of rows than a course has.
    static CourseValueError RowCount(const QString& table, qint64 rows, const QString& rule);
    // A column or constraint of a course table declared so that the program's own writes would
    // not be kept as they are written.
    static CourseValueError Declared(const QString& table, const QString& columns, const QString& declared,
                                     const QString& rule);
    // A course table that SQLite cannot write the program's rows into, for a reason in its own
    // words that no declaration of the table was found to give.
    static CourseValueError Unwritable(const QString& table, const QString& reason);
    // A file whose list of tables and indexes (sqlite_master) is not as SQLite writes it: rows
    // changed behind SQLite's back, which may make SQLite build a table from another text than
    // the one the list shows.
    static CourseValueError DamagedSchema(const QString& what);

private:
    explicit CourseValueError(const QString& description);
};

// First judges how the course tables are declared (CheckCourseShape). Then reads every school
// day, period count, class count, weekly count, limit and slot code of an open course, and every
// ID and name; raises CourseValueError for the first value out of range,
// the first text that is no text or longer than a course holds, the first number stored as text,
// and for a column the program reads that the file lacks. Then it raises CourseValueError for
// rows that cannot stand together: a key held twice, a school row more or less than one, a
// reference to a grade, class, subject, teacher, combined class or pair that does not exist, a
// class that is not one of its grade's numbered classes, a lesson of an unknown type or side or
// outside the school week, and an odd/even-week pair without exactly one odd and one even side.
void CheckCourseValues(platform::db::Connection& connection);
// The same without judging the declarations first, for a caller that has just judged them.
void CheckCourseRows(platform::db::Connection& connection);

// Whether one value about to be stored in `column` of `table` keeps the course openable: it
// passes every rule that CheckCourseValues applies to that column, read the same way (a column
// without rules takes any value). Rules that compare rows with each other are the whole-course
// check's alone. With a week, a slot code must moreover be one of the week's slots: a day the
// school teaches, a part of the day with periods, a period within that part's count. The
// opening check asks this of lessons only: records of days or periods later dropped from the
// week (past substitutions) stay in the course, while shortening the week removes its lessons.
bool CourseValueFits(const QString& table, const QString& column, const platform::Variant& value,
                     const CSchoolRecord* week = nullptr);
// The most characters (code points) a text of `column` of `table` may hold: the bound the
// opening check applies to it; 0 for a column without a text rule.
int CourseTextLongest(const QString& table, const QString& column);
// The same for every value of one row (column name, value), as an import takes it.
bool CourseRowFits(const QString& table, std::initializer_list<std::pair<const char*, platform::Variant>> row,
                   const CSchoolRecord* week = nullptr);
