#pragma once

#include "data/AssignmentPhase.h"
#include "data/ReadingLeadIn.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"

#include <QString>

#include <optional>
#include <vector>

class CSchoolRecord;

// Every unit of a course that no run places, whatever its options, judged by the table of what
// rests on what (RestsOn.h): pairs and groups, ordinary assignments and the grades' self-study,
// each with the clerk's words for it and for what it lacks; and the ordinary readings that a run
// places only under 每天早读设置 随便, not under 尽量与第一节衔接, the option a run starts with.
// The opening of a course names both, and each change names those it leaves so.

// A course's units: what PairCourse holds, with the assignments, the grades' subjects and the
// grades that name them.
struct CourseUnits : PairCourse {
    CTeacherSubjectIndex assignments;
    CGradeSubjectIndex gradeSubjects;
    CGradeIndex grades;

    // Reads every table. Throws DbError.
    void Load(platform::db::Connection& db);
};

enum class UnitGroup { Pair, Group, Assignment, SelfStudy };

struct UnitNotPlaced {
    UnitGroup group;
    QString shown;   // "高一(1)班 语文早读 赵秀平", "合班课0004:…"
    QString reason;  // "学校没有早读课节", "科目“历史早读”没有关联主科", …
    bool periods;    // the school's week is what it lacks

    bool operator==(const UnitNotPlaced&) const = default;
};

// The units no run places with the school's week `school`, pairs first, then groups,
// assignments and self-study.
std::vector<UnitNotPlaced> UnitsNoRunPlaces(const CourseUnits& course, const CSchoolRecord& school);

// An assignment as a clerk knows it: "高一(1)班 语文早读 赵秀平".
QString AssignmentShown(const tagTEACHERSUBJECT& assignment, const CSubjectIndex& subjects, const CInfoIndex& classes,
                        const CTeacherIndex& teachers);

// The ordinary assignments a run places under 随便 only, each with what 尽量与第一节衔接 finds
// lacking: a link, two 上午 periods, or the teacher's own lessons of the main subject in the class.
std::vector<UnitNotPlaced> UnitsOnlyAnyPeriodPlaces(const CourseUnits& course, const CSchoolRecord& school);

// One assignment, when no run places it. `periodsOfGroups`: what its combined classes and pair
// sides take of its periods; an assignment they take whole asks for nothing of its own.
std::optional<UnitNotPlaced> AssignmentNoRunPlaces(const tagTEACHERSUBJECT& assignment, int periodsOfGroups,
                                                   const SubjectUnitSurroundings& around, const CInfoIndex& classes,
                                                   const CTeacherIndex& teachers);
// One assignment, when only 随便 places it; `around` must judge the teacher's own lessons.
std::optional<UnitNotPlaced> AssignmentOnlyAnyPeriodPlaces(const tagTEACHERSUBJECT& assignment, int periodsOfGroups,
                                                           const SubjectUnitSurroundings& around,
                                                           const CInfoIndex& classes, const CTeacherIndex& teachers);
// A grade's subject, when no run places what it gives: its self-study in each class of the grade,
// or the assignments of its classes in it.
std::optional<UnitNotPlaced> GradeSubjectNoRunPlaces(const tagGRADESUBJECT& row, const SubjectUnitSurroundings& around,
                                                     const CGradeIndex& grades);


// What a change of the course from `before` to `after` (each with its week) leaves: the units no
// run places any more, and those only 随便 places now, of those some run placed under
// 尽量与第一节衔接 before.
struct UnitsAChangeLeaves {
    std::vector<UnitNotPlaced> noRun;
    std::vector<UnitNotPlaced> onlyAnyPeriod;

    bool empty() const { return noRun.empty() && onlyAnyPeriod.empty(); }
};
UnitsAChangeLeaves UnitsLeftByChange(const CourseUnits& before, const CourseUnits& after);

// The course as a save's change leaves it (ChangedPairCourse), the pairs and groups it strands
// deleted with it, without the assignments and grades' subjects it deletes and with the
// assignments it adds.
CourseUnits ChangedCourseUnits(const CourseUnits& before, const PairCourseChange& change,
                               const StrandedUnits& stranded);

// What a save leaves, judged on the course as the database holds it and as the change and its
// stranded units (deleted with it) leave it. Throws DbError.
UnitsAChangeLeaves UnitsLeftBySave(platform::db::Connection& db, const PairCourseChange& change,
                                   const StrandedUnits& stranded);

// What one addition to a dialog's pending change leaves: the course as the database holds it,
// with the pending change as it was `without` the addition and as it is `with` it. Throws DbError.
UnitsAChangeLeaves UnitsLeftByAddition(platform::db::Connection& db, const PairCourseChange& without,
                                       const PairCourseChange& with);

// Units that stay though no run places them, after `lead` ("修改后,"): what that means and the
// units as lines.
QString UnitsKeptText(const QString& lead, const std::vector<UnitNotPlaced>& units);

// What 随便 does with such readings, without promising more than the 早读 periods hold: it puts
// them into the class's 早读 periods still free, and what does not fit stays unplaced.
QString WhatAnyPeriodDoes();
// Readings only 随便 places, after `lead`: what that means, what would place them, and the units
// as lines. `when` follows the option's name ("(排课开始时的选择)" where a run is yet to start).
QString ReadingsOnlyAnyPeriodPlacesText(const QString& lead, const QString& when,
                                        const std::vector<UnitNotPlaced>& units);
QString UnitsOnlyAnyPeriodPlacesText(const QString& lead, const std::vector<UnitNotPlaced>& units);
// Both kinds a change leaves, each a paragraph ending in a line break; empty for none.
QString UnitsLeftText(const QString& lead, const UnitsAChangeLeaves& units);

// A deletion warning ending in "是否继续?" with the stranded units `found` of the change named
// (WarningNamingStranded), and before that question the units the change leaves that stay: those
// no run places any more and the readings only 随便 places now (a reading whose teacher loses
// the main lessons it goes before, or whose reading group or pair goes). Judged on the course as
// the save leaves it: the stranded units gone, what it adds in. Reads the course. Throws DbError.
QString WarningNamingUnitsLeft(const QString& warning, platform::db::Connection& db, const PairCourseChange& change,
                               const Stranded& found);

// The units as lines "shown(reason)", the first ten, then "……共N个"; each line begins with the
// separator.
QString UnitLines(const std::vector<UnitNotPlaced>& units, const QString& separator);
