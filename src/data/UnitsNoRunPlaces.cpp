/*
 * Works out which units of a course no scheduling run places, and which ordinary assignments a run
 * places only under 随便, then words those lists for the clerk. Each unit is checked by a gap
 * function and, when one is found, becomes a UnitNotPlaced holding its shown name, its reason and
 * whether the school week is what it lacks. ChangedCourseUnits builds the course that a pending
 * change would leave. UnitsLeftByChange then compares the lists for the course before and after,
 * so a warning names only the units the change newly affects. UnitLines caps each list that the
 * text functions build.
 */
#include "data/UnitsNoRunPlaces.h"

#include "data/GroupPhase.h"
#include "data/PairPhase.h"
#include "data/SchoolRecord.h"
#include "data/TakenPeriods.h"

#include <algorithm>

// The base course loads first, then the three extra indexes; a DbError from any table stops the
// load there, and the later tables stay unread.
void CourseUnits::Load(platform::db::Connection& db) {
    PairCourse::Load(db);
    assignments.Load(db);
    gradeSubjects.Load(db);
    grades.Load(db);
}

namespace {

// Subjects whose Type equals this value are judged as self-study units; those of any other type
// are judged as ordinary assignments.
constexpr int kSelfStudyType = 5;

// The unit with its gap, said as under the option; nothing without a gap.
std::optional<UnitNotPlaced> judged(SubjectUnitGap gap, UnitKind kind, const QString& subjectID,
                                    const SubjectUnitSurroundings& around, ReadingOption option, UnitGroup group,
                                    const QString& shown) {
    // A gap becomes a unit only when there is one. The periods flag is set only for SchoolPeriods,
    // which separates units that lack the school's week from those that lack a link or lessons.
    if (gap == SubjectUnitGap::None)
        return std::nullopt;
    return UnitNotPlaced{group, shown, SubjectUnitGapReason(gap, kind, subjectID, around, option),
                         gap == SubjectUnitGap::SchoolPeriods};
}

// The units of `now` that `was` does not hold, by kind and name.
std::vector<UnitNotPlaced> newlyIn(const std::vector<UnitNotPlaced>& was, const std::vector<UnitNotPlaced>& now) {
    // Units are matched by group and shown text only, never by reason. A unit still unplaced after
    // a change, but for another reason, therefore counts as already known and is not returned.
    std::vector<UnitNotPlaced> out;
    for (const UnitNotPlaced& unit : now)
        if (std::none_of(was.begin(), was.end(), [&](const UnitNotPlaced& old) {
                return old.group == unit.group && old.shown == unit.shown;
            }))
            out.push_back(unit);
    return out;
}

}  // namespace

QString AssignmentShown(const tagTEACHERSUBJECT& a, const CSubjectIndex& subjects, const CInfoIndex& classes,
                        const CTeacherIndex& teachers) {
    return QStringLiteral("%1 %2 %3").arg(classes.GetByID(a.BanjiID).Quancheng, subjects.GetByID(a.SubjectID).Quancheng,
                                          teachers.GetByID(a.TeacherID).Quancheng);
}

std::optional<UnitNotPlaced> AssignmentNoRunPlaces(const tagTEACHERSUBJECT& a, int periodsOfGroups,
                                                   const SubjectUnitSurroundings& around, const CInfoIndex& classes,
                                                   const CTeacherIndex& teachers) {
    // The periods that combined classes and pair sides take are subtracted first: with Num 4 and
    // periodsOfGroups 4 or more, nothing is left for the assignment to place on its own, so no
    // unit is reported.
    if (a.Num - periodsOfGroups <= 0)
        return std::nullopt;
    // The gap is taken under any option, so one found here means no option places it; its reason
    // is worded as for AnyPeriod.
    return judged(GapOfAssignmentUnderAnyOption(a, around), UnitKind::Assignment, a.SubjectID, around,
                  ReadingOption::AnyPeriod, UnitGroup::Assignment,
                  AssignmentShown(a, around.subjects, classes, teachers));
}

std::optional<UnitNotPlaced> AssignmentOnlyAnyPeriodPlaces(const tagTEACHERSUBJECT& a, int periodsOfGroups,
                                                           const SubjectUnitSurroundings& around,
                                                           const CInfoIndex& classes, const CTeacherIndex& teachers) {
    if (a.Num - periodsOfGroups <= 0)
        return std::nullopt;
    // Here the gap is what JoinFirst (尽量与第一节衔接) lacks, and the reason is worded for that option.
    return judged(GapOfAssignmentOnlyAnyPeriodPlaces(a, around), UnitKind::Assignment, a.SubjectID, around,
                  ReadingOption::JoinFirst, UnitGroup::Assignment,
                  AssignmentShown(a, around.subjects, classes, teachers));
}

std::optional<UnitNotPlaced> GradeSubjectNoRunPlaces(const tagGRADESUBJECT& g, const SubjectUnitSurroundings& around,
                                                     const CGradeIndex& grades) {
    // A grade subject with no periods gives nothing to place.
    if (g.Num <= 0)
        return std::nullopt;
    const bool selfStudy = around.subjects.GetByID(g.SubjectID).Type == kSelfStudyType;
    const UnitKind kind = selfStudy ? UnitKind::SelfStudy : UnitKind::Assignment;
    return judged(GapOfSubjectUnitUnderAnyOption(kind, g.SubjectID, around), kind, g.SubjectID, around,
                  ReadingOption::AnyPeriod, selfStudy ? UnitGroup::SelfStudy : UnitGroup::Assignment,
                  QStringLiteral("%1 %2").arg(grades.GetByID(g.GradeID).Quancheng,
                                              around.subjects.GetByID(g.SubjectID).Quancheng));
}

std::vector<UnitNotPlaced> UnitsNoRunPlaces(const CourseUnits& course, const CSchoolRecord& school) {
    std::vector<UnitNotPlaced> out;
    // Only the pairs and groups that the phase check lists are judged. For each one, the gap picks
    // the reason and sets whether the school week is what it lacks.
    const PairSurroundings pairsAround{course.subjects, course.links, course.pairs, &school};
    for (const QString& id : PairsNoPhasePlaces(course.pairs, course.subjects, course.links, &school)) {
        const PairGap gap = GapOfPair(course.pairs, id, pairsAround);
        out.push_back({UnitGroup::Pair, PairShown(course, id),
                       PairGapReason(gap, SidesOfPair(course.pairs, id), pairsAround, course.teachers),
                       gap == PairGap::SchoolPeriods});
    }
    const GroupSurroundings groupsAround{course.subjects, course.links, course.groups, &school};
    for (const QString& id : GroupsNoPhasePlaces(course.groups, course.subjects, course.links, &school)) {
        const GroupGap gap = GapOfGroup(course.groups, id, groupsAround);
        out.push_back({UnitGroup::Group, GroupShown(course, id),
                       GroupGapReason(gap, course.groups.GetTSByID(id), groupsAround, course.teachers),
                       gap == GroupGap::SchoolPeriods});
    }
    // The teacher's own lessons come from assignments, groups and pairs together; they are built
    // once and shared by every assignment and self-study check below.
    const SubjectUnitSurroundings around{course.subjects, course.links, school,
                                         OwnLessonsOf(course.assignments, course.groups, course.pairs)};
    const auto add = [&](std::optional<UnitNotPlaced> unit) {
        if (unit)
            out.push_back(std::move(*unit));
    };
    // Assignments are walked from last to first in class order, so they appear in the output in
    // reverse GetAtByBanjiID order, after all pairs and groups.
    for (int i = course.assignments.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = course.assignments.GetAtByBanjiID(i);
        add(AssignmentNoRunPlaces(a, PeriodsTakenByGroups(course.groups, course.pairs, a.TeacherID, a.SubjectID, a.BanjiID),
                                  around, course.classes, course.teachers));
    }
    // Self-study is what a grade's self-study subjects give each of its classes.
    for (int i = course.gradeSubjects.GetSize() - 1; i >= 0; --i) {
        const tagGRADESUBJECT g = course.gradeSubjects.GetAt(i);
        // Only self-study subjects are passed on, so every grade unit this loop adds is a
        // SelfStudy unit.
        if (course.subjects.GetByID(g.SubjectID).Type == kSelfStudyType)
            add(GradeSubjectNoRunPlaces(g, around, course.grades));
    }
    return out;
}

std::vector<UnitNotPlaced> UnitsOnlyAnyPeriodPlaces(const CourseUnits& course, const CSchoolRecord& school) {
    std::vector<UnitNotPlaced> out;
    // Pairs, groups and self-study are not checked here; only ordinary assignments can be placed
    // by 随便 alone.
    const SubjectUnitSurroundings around{course.subjects, course.links, school,
                                         OwnLessonsOf(course.assignments, course.groups, course.pairs)};
    for (int i = course.assignments.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = course.assignments.GetAtByBanjiID(i);
        if (std::optional<UnitNotPlaced> unit = AssignmentOnlyAnyPeriodPlaces(
                a, PeriodsTakenByGroups(course.groups, course.pairs, a.TeacherID, a.SubjectID, a.BanjiID), around,
                course.classes, course.teachers))
            out.push_back(std::move(*unit));
    }
    return out;
}

CourseUnits ChangedCourseUnits(const CourseUnits& before, const PairCourseChange& change,
                               const StrandedUnits& stranded) {
    CourseUnits after;
    // The PairCourse part is replaced whole. The stranded pairs and groups are then removed,
    // because the save deletes them along with the change.
    static_cast<PairCourse&>(after) = ChangedPairCourse(before, change);
    after.pairs = PairsWithout(after.pairs, {stranded.pairs.begin(), stranded.pairs.end()});
    after.groups = GroupsWithout(after.groups, {stranded.groups.begin(), stranded.groups.end()});
    // An added assignment stands in for a stored one of the same teacher, class and subject.
    const auto sameKey = [](const tagTEACHERSUBJECT& a) {
        return [&a](const tagTEACHERSUBJECT& b) {
            return b.TeacherID == a.TeacherID && b.BanjiID == a.BanjiID && b.SubjectID == a.SubjectID;
        };
    };
    std::vector<tagTEACHERSUBJECT> assignments;
    // A stored assignment stays unless its subject goes, it is itself deleted, or an added
    // assignment with the same teacher, class and subject replaces it.
    for (const tagTEACHERSUBJECT& a : before.assignments.byTeacherID().Items())
        if (!change.subjectsGone.count(a.SubjectID) &&
            std::none_of(change.assignmentsGone.begin(), change.assignmentsGone.end(), sameKey(a)) &&
            std::none_of(change.assignmentsAdded.begin(), change.assignmentsAdded.end(), sameKey(a)))
            assignments.push_back(a);
    // An added assignment comes in unless its subject goes or a deletion with the same key cancels
    // it, so a key that is both added and deleted ends up absent.
    for (const tagTEACHERSUBJECT& a : change.assignmentsAdded)
        if (!change.subjectsGone.count(a.SubjectID) &&
            std::none_of(change.assignmentsGone.begin(), change.assignmentsGone.end(), sameKey(a)))
            assignments.push_back(a);
    after.assignments.Load(assignments);
    std::vector<tagGRADESUBJECT> gradeSubjects;
    // Grade subjects of deleted subjects are dropped; the grades are copied unchanged.
    for (int i = 0; i < before.gradeSubjects.GetSize(); ++i)
        if (!change.subjectsGone.count(before.gradeSubjects.GetAt(i).SubjectID))
            gradeSubjects.push_back(before.gradeSubjects.GetAt(i));
    after.gradeSubjects.Load(gradeSubjects);
    after.grades = before.grades;
    return after;
}

UnitsAChangeLeaves UnitsLeftByChange(const CourseUnits& before, const CourseUnits& after) {
    // Both courses must point to a school record; the week is read from each side's own record.
    const CSchoolRecord& weekBefore = *before.school;
    const CSchoolRecord& weekAfter = *after.school;
    // A unit that no run placed before and that only 随便 places now is still no news.
    std::vector<UnitNotPlaced> wasLeft = UnitsNoRunPlaces(before, weekBefore);
    const std::vector<UnitNotPlaced> wasOnlyAnyPeriod = UnitsOnlyAnyPeriodPlaces(before, weekBefore);
    std::vector<UnitNotPlaced> noRun = newlyIn(wasLeft, UnitsNoRunPlaces(after, weekAfter));
    // The earlier only-随便 units are appended only after the no-run comparison. As a result, a unit
    // that moves from only-随便 to no-run is still reported as no-run.
    wasLeft.insert(wasLeft.end(), wasOnlyAnyPeriod.begin(), wasOnlyAnyPeriod.end());
    return {std::move(noRun), newlyIn(wasLeft, UnitsOnlyAnyPeriodPlaces(after, weekAfter))};
}

QString UnitsKeptText(const QString& lead, const std::vector<UnitNotPlaced>& units) {
    return lead +
           QStringLiteral("以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上课节后可再排):") +
           UnitLines(units, QStringLiteral("\r\n"));
}

QString WhatAnyPeriodDoes() {
    return QStringLiteral("在排课时选“随便”可排进本班空着的早读课节,但早读课节排满后其余的仍排不下");
}

QString ReadingsOnlyAnyPeriodPlacesText(const QString& lead, const QString& when,
                                        const std::vector<UnitNotPlaced>& units) {
    // The when text and WhatAnyPeriodDoes fill %1 and %2 in a single arg call.
    return lead +
           QStringLiteral("以下早读任课在“每天早读设置”为“尽量与第一节衔接”%1时不会安排,也不计入总课时(括号中是原因);"
                          "它们仍然保留,%2:")
               .arg(when, WhatAnyPeriodDoes()) +
           UnitLines(units, QStringLiteral("\r\n"));
}

QString UnitsOnlyAnyPeriodPlacesText(const QString& lead, const std::vector<UnitNotPlaced>& units) {
    return ReadingsOnlyAnyPeriodPlacesText(lead, QStringLiteral("(排课开始时的选择)"), units);
}

QString UnitsLeftText(const QString& lead, const UnitsAChangeLeaves& units) {
    QString text;
    // Each list that is not empty gives a paragraph ending in a line break. Only the first
    // paragraph gets the lead, so when both lists are present the second paragraph starts without
    // it.
    if (!units.noRun.empty())
        text += UnitsKeptText(lead, units.noRun) + QStringLiteral("\r\n");
    if (!units.onlyAnyPeriod.empty())
        text += UnitsOnlyAnyPeriodPlacesText(units.noRun.empty() ? lead : QString(), units.onlyAnyPeriod) +
                QStringLiteral("\r\n");
    return text;
}

UnitsAChangeLeaves UnitsLeftBySave(platform::db::Connection& db, const PairCourseChange& change,
                                   const StrandedUnits& stranded) {
    CourseUnits before;
    before.Load(db);
    return UnitsLeftByChange(before, ChangedCourseUnits(before, change, stranded));
}

UnitsAChangeLeaves UnitsLeftByAddition(platform::db::Connection& db, const PairCourseChange& without,
                                       const PairCourseChange& with) {
    CourseUnits stored;
    stored.Load(db);
    return UnitsLeftByChange(ChangedCourseUnits(stored, without, {}), ChangedCourseUnits(stored, with, {}));
}

QString WarningNamingUnitsLeft(const QString& warning, platform::db::Connection& db, const PairCourseChange& change,
                               const Stranded& found) {
    const UnitsAChangeLeaves left = UnitsLeftBySave(db, change, found.units);
    QString text = WarningNamingStranded(warning, found.before, found.units);
    const QString ask = QStringLiteral("是否继续?");
    // The units are inserted just before the closing question, so the warning still ends with it.
    // If the text does not end with that question, the units left are not named; if nothing is
    // left, the insertion is empty.
    if (text.endsWith(ask))
        text.insert(text.size() - ask.size(), UnitsLeftText(QStringLiteral("保存后,"), left));
    return text;
}

QString UnitLines(const std::vector<UnitNotPlaced>& units, const QString& separator) {
    // Example: 12 units give 10 lines followed by "……共12个"; exactly 10 give 10 lines and no count;
    // none give an empty text.
    constexpr size_t kNamed = 10;  // a school may hold many; the first ones make the point
    QString text;
    for (size_t i = 0; i < units.size() && i < kNamed; ++i)
        text += separator + QStringLiteral("%1(%2)").arg(units[i].shown, units[i].reason);
    if (units.size() > kNamed)
        text += separator + QStringLiteral("……共%1个").arg(units.size());
    return text;
}
