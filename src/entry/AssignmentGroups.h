#pragma once

#include "data/Records.h"

#include <functional>

class CTeacherSubjectIndex;
class CDanshuangkeIndex;
class CHebankeIndex;

namespace platform::db {
class Connection;
}

namespace entry {

// When a teaching assignment goes away, the courses built on it cannot stand: every odd/even-week
// pair of its class with a side of its teacher and subject, and every combined class of its teacher
// and subject that holds its class, are deleted whole with their lessons. The pairs and groups are
// looked up in the caller's copies of the tables, loaded when its window opened; the copies are not
// changed, so a group reached again later runs its statements again and deletes nothing more.
// Errors of the database layer reach the caller, which runs this inside its save's transaction.
void DeleteAssignmentGroups(const tagTEACHERSUBJECT& assignment, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke, platform::db::Connection& connection);

// The course tables a dialog loads for the cascade of a deleted subject or teacher; loaded once
// when the dialog opens and never changed by the save.
struct AssignmentCascadeTables {
    const CTeacherSubjectIndex& assignments;
    const CDanshuangkeIndex& danshuangke;
    const CHebankeIndex& hebanke;
};

// Deletes the pairs and combined classes built on the loaded assignments that `picks` selects,
// each assignment in the assignments' own order. The assignments come from the tables as loaded:
// the save has just removed them from the file, but what was built on them is still there.
void DeleteGroupsOfLoadedAssignments(const AssignmentCascadeTables& loaded,
                                     const std::function<bool(const tagTEACHERSUBJECT&)>& picks,
                                     platform::db::Connection& connection);

// A combined class or odd/even-week pair cannot stand without its teacher, its subject or one of
// its classes: a course naming a record that is gone does not open. These delete, whole and with
// their lessons, every combined class and every pair whose head, side or member row names the
// teacher, subject or class, as the database holds them now (also those that no assignment
// leads to). An empty ID deletes nothing. Errors reach the caller, inside its transaction.
void DeleteGroupsOfTeacher(const QString& teacherID, platform::db::Connection& connection);
void DeleteGroupsOfSubject(const QString& subjectID, platform::db::Connection& connection);
void DeleteGroupsOfClass(const QString& banjiID, platform::db::Connection& connection);

}  // namespace entry
