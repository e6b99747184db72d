#pragma once

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"

// The classes and teachers whose week differs between two states of the lesson table: their
// runs in the index's class (teacher) order differ in length or, put in order by every field but
// the lesson ID, at some position in any of those fields; lessons that only stand in another
// order among their ties (as a combined lesson rebuilt at its slot does) are no change. Only
// classes and teachers of the given tables are reported, each once.
CTeacherIndex ChangedTeachers(const CTeacherIndex& teachers, const CCourseAllIndex& before,
                              const CCourseAllIndex& current);
CInfoIndex ChangedBanji(const CInfoIndex& classes, const CCourseAllIndex& before, const CCourseAllIndex& current);
