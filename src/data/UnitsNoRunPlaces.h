#pragma once

#include "data/AssignmentPhase.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"

#include <QString>

#include <optional>
#include <vector>

class CSchoolRecord;

// Every unit of a course that no run places, whatever its options, judged by the table of what
// rests on what (RestsOn.h): pairs and groups, ordinary assignments and the grades' self-study,
// each with the clerk's words for it and for what it lacks. The opening of a course names them,
// and a change of the school's week names those it leaves without a place.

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

// One assignment, when no run places it. `periodsOfGroups`: what its combined classes and pair
// sides take of its periods; an assignment they take whole asks for nothing of its own.
std::optional<UnitNotPlaced> AssignmentNoRunPlaces(const tagTEACHERSUBJECT& assignment, int periodsOfGroups,
                                                   const SubjectUnitSurroundings& around, const CInfoIndex& classes,
                                                   const CTeacherIndex& teachers);
// A grade's subject, when no run places what it gives: its self-study in each class of the grade,
// or the assignments of its classes in it.
std::optional<UnitNotPlaced> GradeSubjectNoRunPlaces(const tagGRADESUBJECT& row, const SubjectUnitSurroundings& around,
                                                     const CGradeIndex& grades);

// The units a change of the school's week from `before` to `after` leaves without a place: no
// run places them under `after`, some run did under `before`.
std::vector<UnitNotPlaced> UnitsAWeekStrands(const CourseUnits& course, const CSchoolRecord& before,
                                             const CSchoolRecord& after);

// Units that stay though no run places them, after `lead` ("修改后,"): what that means and the
// units as lines.
QString UnitsKeptText(const QString& lead, const std::vector<UnitNotPlaced>& units);

// The units as lines "shown(reason)", the first ten, then "……共N个"; each line begins with the
// separator.
QString UnitLines(const std::vector<UnitNotPlaced>& units, const QString& separator);
