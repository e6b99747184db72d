#pragma once

#include <QString>

#include <vector>

// Writes the course file of a realistic school for benchmarks and whole-run tests: grades and
// classes, subjects of every type with their morning-reading links, teachers whose assignments
// fill each class's week, combined classes (also at morning reading), odd/even-week pairs (also
// at morning reading), self-study, evening study, and a sprinkling of slot states and maxima.
// The same size and seed always give the same file.
namespace school_generator {

struct SchoolSize {
    int grades = 1;
    int classesPerGrade = 4;
    std::vector<int> days = {1, 2, 3, 4, 5};
    int zaonum = 1;  // morning-reading periods
    int mornum = 4;
    int aftnum = 4;
    int evenum = 2;
};

SchoolSize SmallSchool();   // 1 grade × 4 classes
SchoolSize MediumSchool();  // 3 grades × 8 classes
SchoolSize LargeSchool();   // 3 grades × 16 classes
// "small", "medium" or "large"; false for any other name.
bool SizeByName(const QString& name, SchoolSize& size);

// What was written, for checks and reports.
struct GeneratedSchool {
    int classes = 0;
    int teachers = 0;
    int assignments = 0;    // TeacherSubject rows
    int combinedGroups = 0;
    int pairs = 0;
    int wantedLessons = 0;  // lesson rows a complete timetable would hold
};

// Creates (or replaces) the course file at path. Throws platform::db::DbError on failure.
GeneratedSchool GenerateSchool(const QString& path, const SchoolSize& size, unsigned seed);

}  // namespace school_generator
