#pragma once

#include <QString>

#include <vector>

// What each row the program adds to a table of a course costs beyond the values it writes: a
// byte for each column and the constant default each stores, and in every index an entry listing
// its columns, a listed column's constant once more each time it is listed. One constant is
// bounded on its own (1024 bytes); many of them, or one listed over and over in a few indexes,
// still make every lesson or substitution saved cost megabytes and the course slow to open.
struct NewRowColumn {
    QString name;
    qsizetype constantBytes = 0;  // what a new row stores of its default; 0 without one
};
struct NewRowIndex {
    std::vector<int> columns;  // positions in the table's columns, a column as often as listed
};

// More than any course the program or a school's own tools make comes near.
constexpr qint64 kMostNewRowBytes = 4096;

// Refuses (CourseValueError) a table whose new rows would cost more than kMostNewRowBytes,
// naming the columns that cost most.
void CheckNewRowCost(const QString& table, const std::vector<NewRowColumn>& columns,
                     const std::vector<NewRowIndex>& indexes);
