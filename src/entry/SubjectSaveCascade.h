#pragma once

#include "entry/AssignmentGroups.h"

// What the subject save writes, without any window: the deletion of a subject with every row
// that refers to it.
namespace entry {

// The course tables the subject dialog loads for the cascade of a deleted subject.
using SubjectCascadeTables = AssignmentCascadeTables;

// Deletes the subject's row, its constraints in every grade, its grade selections, its
// assignments, its lessons and its main-subject links, then the odd/even-week pairs and combined
// classes that its assignments (as loaded) take part in, and last every pair with a side of the
// subject and every combined class of it still there. An empty ID deletes nothing.
void DeleteSubjectWithDependants(platform::db::Connection& db, const QString& subjectID,
                                 const SubjectCascadeTables& loaded);

}  // namespace entry
