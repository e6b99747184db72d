#include "data/UnitsNoRunPlaces.h"

#include "data/AssignmentPhase.h"
#include "data/GroupPhase.h"
#include "data/PairPhase.h"
#include "data/SchoolRecord.h"
#include "data/TakenPeriods.h"

#include <algorithm>

void CourseUnits::Load(platform::db::Connection& db) {
    PairCourse::Load(db);
    assignments.Load(db);
    gradeSubjects.Load(db);
    grades.Load(db);
}

std::vector<UnitNotPlaced> UnitsNoRunPlaces(const CourseUnits& course, const CSchoolRecord& school) {
    std::vector<UnitNotPlaced> out;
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
    const SubjectUnitSurroundings around{course.subjects, course.links, school};
    const auto judge = [&](UnitKind kind, const QString& subject, UnitGroup group, const QString& shown) {
        const SubjectUnitGap gap = GapOfSubjectUnitUnderAnyOption(kind, subject, around);
        if (gap != SubjectUnitGap::None)
            out.push_back({group, shown, SubjectUnitGapReason(gap, kind, subject, around, ReadingOption::AnyPeriod),
                           gap == SubjectUnitGap::SchoolPeriods});
    };
    // An assignment whose periods its groups and pairs take asks for nothing of its own.
    for (int i = course.assignments.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = course.assignments.GetAtByBanjiID(i);
        if (a.Num - PeriodsTakenByGroups(course.groups, course.pairs, a.TeacherID, a.SubjectID, a.BanjiID) > 0)
            judge(UnitKind::Assignment, a.SubjectID, UnitGroup::Assignment,
                  QStringLiteral("%1 %2 %3").arg(course.classes.GetByID(a.BanjiID).Quancheng,
                                                 course.subjects.GetByID(a.SubjectID).Quancheng,
                                                 course.teachers.GetByID(a.TeacherID).Quancheng));
    }
    // Self-study is what a grade's self-study subjects give each of its classes.
    for (int i = course.gradeSubjects.GetSize() - 1; i >= 0; --i) {
        const tagGRADESUBJECT g = course.gradeSubjects.GetAt(i);
        if (g.Num > 0 && course.subjects.GetByID(g.SubjectID).Type == 5)
            judge(UnitKind::SelfStudy, g.SubjectID, UnitGroup::SelfStudy,
                  QStringLiteral("%1 %2").arg(course.grades.GetByID(g.GradeID).Quancheng,
                                              course.subjects.GetByID(g.SubjectID).Quancheng));
    }
    return out;
}

std::vector<UnitNotPlaced> UnitsAWeekStrands(const CourseUnits& course, const CSchoolRecord& before,
                                             const CSchoolRecord& after) {
    const std::vector<UnitNotPlaced> was = UnitsNoRunPlaces(course, before);
    std::vector<UnitNotPlaced> out;
    for (const UnitNotPlaced& unit : UnitsNoRunPlaces(course, after))
        if (std::none_of(was.begin(), was.end(), [&](const UnitNotPlaced& old) {
                return old.group == unit.group && old.shown == unit.shown;
            }))
            out.push_back(unit);
    return out;
}

QString UnitLines(const std::vector<UnitNotPlaced>& units, const QString& separator) {
    constexpr size_t kNamed = 10;  // a school may hold many; the first ones make the point
    QString text;
    for (size_t i = 0; i < units.size() && i < kNamed; ++i)
        text += separator + QStringLiteral("%1(%2)").arg(units[i].shown, units[i].reason);
    if (units.size() > kNamed)
        text += separator + QStringLiteral("……共%1个").arg(units.size());
    return text;
}
