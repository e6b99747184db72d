#pragma once

#include "platform/db/Connection.h"

#include <QStringList>

#include <set>

// What a save did to a course, as rows: every row of the course tables as one text
// "Table:v1,v2,…" (its columns in table order), so a test names exactly the rows that went or
// came and sees that nothing else moved.
namespace week_grade_test {

// Every course table that a reference-data save may touch, and a few it must not.
const QStringList& CourseTables();

std::multiset<QString> Rows(platform::db::Connection& db, const QStringList& tables = CourseTables());
// The rows of `from` missing from `to`, sorted.
QStringList Missing(const std::multiset<QString>& from, const std::multiset<QString>& to);

}  // namespace week_grade_test
