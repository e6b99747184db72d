#include "data/UnitsNoRunPlaces.h"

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

namespace {

constexpr int kSelfStudyType = 5;

std::optional<UnitNotPlaced> judged(UnitKind kind, const QString& subjectID, const SubjectUnitSurroundings& around,
                                    UnitGroup group, const QString& shown) {
    const SubjectUnitGap gap = GapOfSubjectUnitUnderAnyOption(kind, subjectID, around);
    if (gap == SubjectUnitGap::None)
        return std::nullopt;
    return UnitNotPlaced{group, shown, SubjectUnitGapReason(gap, kind, subjectID, around, ReadingOption::AnyPeriod),
                         gap == SubjectUnitGap::SchoolPeriods};
}

}  // namespace

std::optional<UnitNotPlaced> AssignmentNoRunPlaces(const tagTEACHERSUBJECT& a, int periodsOfGroups,
                                                   const SubjectUnitSurroundings& around, const CInfoIndex& classes,
                                                   const CTeacherIndex& teachers) {
    if (a.Num - periodsOfGroups <= 0)
        return std::nullopt;
    return judged(UnitKind::Assignment, a.SubjectID, around, UnitGroup::Assignment,
                  QStringLiteral("%1 %2 %3").arg(classes.GetByID(a.BanjiID).Quancheng,
                                                 around.subjects.GetByID(a.SubjectID).Quancheng,
                                                 teachers.GetByID(a.TeacherID).Quancheng));
}

std::optional<UnitNotPlaced> GradeSubjectNoRunPlaces(const tagGRADESUBJECT& g, const SubjectUnitSurroundings& around,
                                                     const CGradeIndex& grades) {
    if (g.Num <= 0)
        return std::nullopt;
    const bool selfStudy = around.subjects.GetByID(g.SubjectID).Type == kSelfStudyType;
    return judged(selfStudy ? UnitKind::SelfStudy : UnitKind::Assignment, g.SubjectID, around,
                  selfStudy ? UnitGroup::SelfStudy : UnitGroup::Assignment,
                  QStringLiteral("%1 %2").arg(grades.GetByID(g.GradeID).Quancheng,
                                              around.subjects.GetByID(g.SubjectID).Quancheng));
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
    const auto add = [&](std::optional<UnitNotPlaced> unit) {
        if (unit)
            out.push_back(std::move(*unit));
    };
    for (int i = course.assignments.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = course.assignments.GetAtByBanjiID(i);
        add(AssignmentNoRunPlaces(a, PeriodsTakenByGroups(course.groups, course.pairs, a.TeacherID, a.SubjectID, a.BanjiID),
                                  around, course.classes, course.teachers));
    }
    // Self-study is what a grade's self-study subjects give each of its classes.
    for (int i = course.gradeSubjects.GetSize() - 1; i >= 0; --i) {
        const tagGRADESUBJECT g = course.gradeSubjects.GetAt(i);
        if (course.subjects.GetByID(g.SubjectID).Type == kSelfStudyType)
            add(GradeSubjectNoRunPlaces(g, around, course.grades));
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

QString UnitsKeptText(const QString& lead, const std::vector<UnitNotPlaced>& units) {
    return lead +
           QStringLiteral("以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上课节后可再排):") +
           UnitLines(units, QStringLiteral("\r\n"));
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
