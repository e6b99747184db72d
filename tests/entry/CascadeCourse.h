#pragma once

#include "support/CourseFixture.h"

#include <QString>
#include <QStringList>

#include <set>

// A small course in which a subject or a teacher reaches every kind of dependant row:
//   grade 001 with classes X 00101, Y 00102, Z 00103;
//   subjects 000 语文 (S), 001 数学 (S2), 002 早读 (morning reading), 003 英语 (S3);
//   teachers 000 张 (T), 001 李 (T2), 002 王 (T3);
//   assignments (T,S,X) (T,S,Y) (T,S,Z) (T2,S2,X) (T2,S2,Y) (T3,S3,X);
//   odd/even pair P1 of X: odd side (T,S), even side (T2,S2);
//   combined class H1 of (T,S) with Y and Z; combined class H2 of (T2,S2) with X and Y;
//   a combined class H3 of (T3,S) holding Z although T3 teaches S nowhere;
//   ordinary, pair and combined lessons of all of them; constraint rows of every kind for
//   S, S2, T and T2; main-subject links S→002 and S2→002.
namespace entry_test {

class CascadeCourse : public test_support::CourseFixture {
public:
    CascadeCourse();

    // Every row of every course table, one text per row: the table and the row's text columns,
    // "Table:v1,v2,..." (lessons only by their ID: "CourseAll:L01").
    std::multiset<QString> Rows();
};

// The same of any course.
std::multiset<QString> RowsOf(test_support::CourseFixture& course);

// The rows of before that are missing from after.
QStringList Removed(const std::multiset<QString>& before, const std::multiset<QString>& after);

}  // namespace entry_test
