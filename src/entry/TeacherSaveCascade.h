#pragma once

#include "entry/AssignmentGroups.h"

// What the teacher save writes, without any window: the deletion of a teacher with every row
// that refers to it.
namespace entry {

// The course tables the teacher dialog loads for the cascade of a deleted teacher.
using TeacherCascadeTables = AssignmentCascadeTables;

// Deletes the teacher's row, its four kinds of constraint rows, its lessons and its
// assignments, then the odd/even-week pairs and combined classes that its assignments (as
// loaded) take part in, and last every pair with a side of the teacher and every combined class
// of it still there. An empty ID deletes nothing.
void DeleteTeacherWithDependants(platform::db::Connection& db, const QString& teacherID,
                                 const TeacherCascadeTables& loaded);

}  // namespace entry
