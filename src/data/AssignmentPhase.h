#pragma once

#include "data/RestsOn.h"

#include <QString>

class CSchoolRecord;
class CSubjectIndex;
class CZhukeZaoduMap;

// Whether a phase of the scheduler places a unit of one subject in one class: an ordinary
// assignment of a teacher, or a grade's self-study. Judged by the rows of its kind in the table of
// what rests on what (RestsOn.h), under a run option: an ordinary reading under
// 尽量与第一节衔接 needs its reading linked to a main subject and two 上午 periods, under 随便 only
// an 早读 period. Whether the run then puts a main lesson of the same teacher into 上午 period 1
// depends on where it places other lessons; such a unit stays counted.
enum class SubjectUnitGap {
    None,
    NoPhase,         // no row takes a unit of this kind and subject type under the option
    SchoolPeriods,   // the school's week lacks a period its row needs
    ReadingUnlinked, // its reading has no main subject
};

struct SubjectUnitSurroundings {
    const CSubjectIndex& subjects;
    const CZhukeZaoduMap& links;
    const CSchoolRecord& school;
};

SubjectUnitGap GapOfSubjectUnit(UnitKind kind, const QString& subjectID, const SubjectUnitSurroundings& around,
                                ReadingOption option);
// None when some option lets a phase place it; otherwise its gap under 随便, the option that asks
// least. A unit with a gap here is placed by no run.
SubjectUnitGap GapOfSubjectUnitUnderAnyOption(UnitKind kind, const QString& subjectID,
                                              const SubjectUnitSurroundings& around);

// The clerk's words for a gap under the option; empty for None.
QString SubjectUnitGapReason(SubjectUnitGap gap, UnitKind kind, const QString& subjectID,
                             const SubjectUnitSurroundings& around, ReadingOption option);
