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

// After an assignment's periods were lowered: its placed ordinary lessons beyond what its
// periods leave besides its combined classes and pair sides (as stored now) are deleted, the
// latest slots first, so that a run never counts more lessons than the assignment asks.
void DeleteOrdinaryLessonsAbove(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment);

// After a grade's self-study periods were lowered: each class of the grade keeps at most `num`
// self-study lessons of the subject, the latest slots going first.
void DeleteSelfStudyLessonsAbove(platform::db::Connection& db, const QString& gradeID, const QString& subjectID,
                                 int num);

// Deletes the self-study lessons of the subject in the classes of the grade: they have no
// teacher and no assignment, and stand only on the grade's selection of the subject.
void DeleteSelfStudyLessons(platform::db::Connection& db, const QString& gradeID, const QString& subjectID);
