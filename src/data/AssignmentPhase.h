#pragma once

#include "data/RestsOn.h"

#include <QString>

#include <functional>

class CSchoolRecord;
class CSubjectIndex;
class CZhukeZaoduMap;
struct tagTEACHERSUBJECT;

// Whether a phase of the scheduler places a unit of one subject in one class: an ordinary
// assignment of a teacher, or a grade's self-study. Judged by the rows of its kind in the table of
// what rests on what (RestsOn.h), under a run option: an ordinary reading under
// 尽量与第一节衔接 needs its reading linked to a main subject, two 上午 periods and the teacher's own
// lessons of that main subject in the class, under 随便 only an 早读 period. Whether the run then
// puts one of those main lessons into 上午 period 1 depends on where it places other lessons;
// such a unit stays counted. A run that keeps the stored timetable knows more: when all those
// lessons are kept and none stands in 上午 period 1, the reading has nothing to go before.
enum class SubjectUnitGap {
    None,
    NoPhase,         // no row takes a unit of this kind and subject type under the option
    SchoolPeriods,   // the school's week lacks a period its row needs
    ReadingUnlinked, // its reading has no main subject
    NoOwnMainLessons, // the teacher gives the class no lesson of the main subject the day's phase places
    MainLessonsKept,  // those lessons are all kept, none in 上午 period 1 before a free 早读 slot
};

// Whether a teacher gives a class lessons of a subject of the assignment's own, beyond what its
// combined classes and pairs take (teacher, class, subject).
using GivesOwnLessons = std::function<bool(const QString&, const QString&, const QString&)>;

struct SubjectUnitSurroundings {
    const CSubjectIndex& subjects;
    const CZhukeZaoduMap& links;
    const CSchoolRecord& school;
    // Judges kNeedsOwnMainLessons for an assignment; where absent (a grade's subject, which names
    // no teacher) the need is not judged.
    GivesOwnLessons givesOwnLessons = {};
    // A run that keeps the stored timetable: whether those own lessons can still stand in 上午
    // period 1 when the reading is placed, some still due or one kept there (ReadingLeadIn.h).
    // Not judged while absent.
    GivesOwnLessons ownLessonsLead = {};
};

SubjectUnitGap GapOfSubjectUnit(UnitKind kind, const QString& subjectID, const SubjectUnitSurroundings& around,
                                ReadingOption option);
// An ordinary assignment: its subject's unit, and under 尽量与第一节衔接 the teacher's own lessons
// of the reading's main subject in the class.
SubjectUnitGap GapOfAssignment(const tagTEACHERSUBJECT& assignment, const SubjectUnitSurroundings& around,
                               ReadingOption option);
// None when some option lets a phase place it; otherwise its gap under 随便, the option that asks
// least. A unit with a gap here is placed by no run.
SubjectUnitGap GapOfSubjectUnitUnderAnyOption(UnitKind kind, const QString& subjectID,
                                              const SubjectUnitSurroundings& around);
SubjectUnitGap GapOfAssignmentUnderAnyOption(const tagTEACHERSUBJECT& assignment,
                                             const SubjectUnitSurroundings& around);
// The gap of an assignment under 尽量与第一节衔接, the option a run starts with, when 随便 places
// it; None otherwise (placed under both, or under neither).
SubjectUnitGap GapOfAssignmentOnlyAnyPeriodPlaces(const tagTEACHERSUBJECT& assignment,
                                                  const SubjectUnitSurroundings& around);

// The clerk's words for a gap under the option; empty for None.
QString SubjectUnitGapReason(SubjectUnitGap gap, UnitKind kind, const QString& subjectID,
                             const SubjectUnitSurroundings& around, ReadingOption option);
