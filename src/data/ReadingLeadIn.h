#pragma once

#include "data/AssignmentPhase.h"
#include "data/Records.h"
#include "data/TimeSlice.h"

#include <QString>

#include <functional>
#include <vector>

class CCourseAllIndex;
class CDanshuangkeIndex;
class CHebankeIndex;
class CTeacherSubjectIndex;
struct ReadingMains;

// A morning reading leads into a lesson: it is placed in 早读 period 1 of a day only right before
// the lesson of its linked main subject in 上午 period 1 of that day, given by the reading's own
// teacher to the same class (an ordinary reading), by the same teacher to exactly the same
// classes as a combined class (a reading 合班课), or as the main pair of its two weeks (a reading
// 单双课). The reading phases place by these tests, and the run's total judges by them whether a
// reading still has a lesson to go before in the timetable a run keeps.

// Where the main lesson of a day stands, and where its reading goes.
inline tagTIMESLICE MainLessonSlot(int day) { return tagTIMESLICE{day, 1, 1}; }
inline tagTIMESLICE ReadingSlotBefore(int day) { return tagTIMESLICE{day, 1, 0}; }

// An ordinary reading of `teacher` leads only into the teacher's own ordinary lesson (no combined
// class, no pair) of the main subject.
bool LeadsOrdinaryReading(const tagCOURSEALL& lesson, const QString& teacher, const QString& mainSubject);
// The same as the assignments give it: whether a teacher gives a class lessons of a subject of
// the assignment's own, beyond what its combined classes and pairs take, as the three tables hold
// them; the tables must outlive the result.
GivesOwnLessons OwnLessonsOf(const CTeacherSubjectIndex& assignments, const CHebankeIndex& groups,
                             const CDanshuangkeIndex& pairs);
// A reading group of `teacher` with `members` (in the table's member order) leads only into a
// combined lesson of the teacher and main subject whose group, as `groups` holds it, has exactly
// those members.
bool LeadsGroupReading(const tagCOURSEALL& lesson, const QString& teacher, const QString& mainSubject,
                       const std::vector<QString>& members, const CHebankeIndex& groups);
// A reading pair leads only into a lesson of a pair whose sides, as `pairs` holds them, are the
// main pair its readings ask for.
bool LeadsPairReading(const tagCOURSEALL& lesson, const ReadingMains& mains, const CDanshuangkeIndex& pairs);

// The lesson of the class in the main slot of the day (the first of them); an empty lesson when
// there is none.
tagCOURSEALL MainSlotLesson(const CCourseAllIndex& timetable, const QString& banji, int day);
// Whether the reading slot before the day's main lesson holds no lesson of these classes and
// teachers in the timetable, so that a reading of theirs can still go there.
bool ReadingSlotFree(const CCourseAllIndex& timetable, int day, const std::vector<QString>& classes,
                     const std::vector<QString>& teachers);
// Whether on some of the days the class's main slot holds a lesson that `leads` takes.
bool SomeDayLeadsIn(const CCourseAllIndex& timetable, const std::vector<int>& days, const QString& banji,
                    const std::function<bool(const tagCOURSEALL&)>& leads);
