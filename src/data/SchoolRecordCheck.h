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
// school week and every count and slot code in it are checked before the program works with
// them, so that a damaged value is refused in words instead of exhausting memory, running for
// minutes or making slot codes of different periods collide.

// The most periods a part of the day can hold: the period is one digit of a slot code.
inline constexpr int kMaxPeriodsPerPart = 9;
// The most classes of a grade.
inline constexpr int kMaxClassesPerGrade = 100;
// The most periods a week can hold (seven days, four parts of nine periods); no weekly count
// or limit can sensibly exceed it.
inline constexpr int kMaxPeriodsPerWeek = 7 * 4 * kMaxPeriodsPerPart;

// A value of the course outside what the program can work with. Its description names the
// table, the column, the value and the range.
class CourseValueError : public platform::db::DbError {
public:
    CourseValueError(const QString& table, const QString& column, const QString& value, const QString& rule);
};

// Reads every school day, period count, class count, weekly count, limit and slot code of an
// open course; raises CourseValueError for the first value out of range, or DbError when the
// file lacks a column the program reads.
void CheckCourseValues(platform::db::Connection& connection);

// Whether one value about to be stored in `column` of `table` keeps the course openable: it
// passes every rule that CheckCourseValues applies to that column, read the same way (a column
// without rules takes any value). Rules that compare rows with each other are the whole-course
// check's alone. With a week, a slot code must moreover be one of the week's slots: a day the
// school teaches, a part of the day with periods, a period within that part's count. The
// opening check asks only for a well-formed slot, since records of days or periods later
// dropped from the week (past substitutions) stay in the course.
bool CourseValueFits(const QString& table, const QString& column, const platform::Variant& value,
                     const CSchoolRecord* week = nullptr);
// The same for every value of one row (column name, value), as an import takes it.
bool CourseRowFits(const QString& table, std::initializer_list<std::pair<const char*, platform::Variant>> row,
                   const CSchoolRecord* week = nullptr);
