#pragma once

#include "data/Records.h"

class CDanshuangkeIndex;
class CHebankeIndex;
class CTeacherSubjectIndex;

namespace platform::db {
class Connection;
}

// Deletes one stored teaching assignment: its TeacherSubject row, its own lessons, and every
// odd/even pair and combined class built on it, whole, with their lessons. The assignment's key
// leaves `saved`; the pair and group tables are only read. Database errors reach the caller,
// whose save runs this inside its transaction.
void DeleteStoredAssignment(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment,
                            CTeacherSubjectIndex& saved, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke);

// Deletes the lessons of one teaching assignment (its teacher, subject and class) from CourseAll:
// a lesson whose assignment is gone would stay in the timetable with nothing to account for it.
void DeleteAssignmentLessons(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment);
