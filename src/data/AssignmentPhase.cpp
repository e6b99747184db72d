/*
 * Decides whether a phase of the scheduler can place one subject's unit in one class, and if not,
 * names the first thing missing. GapOfSubjectUnit checks three things in order: that a rule exists
 * for the kind and subject type under the option, that the school's week has the rule's periods,
 * and that a reading that needs a link has one. GapOfAssignment then judges the teacher's own main
 * lessons, but only when givesOwnLessons is set. The any-option wrappers try JoinFirst and then
 * AnyPeriod, and SubjectUnitGapReason turns a gap into text by looking up the same rule again.
 */
#include "data/AssignmentPhase.h"

#include "data/EntityIndex.h"
#include "data/Records.h"
#include "data/PeriodNeeds.h"
#include "data/SchoolRecord.h"
#include "data/ZhukeZaoduMap.h"

SubjectUnitGap GapOfSubjectUnit(UnitKind kind, const QString& subjectID, const SubjectUnitSurroundings& around,
                                ReadingOption option) {
    // The rule is chosen by the subject's type alone, so every subject of one type gets the same
    // answer here.
    const std::optional<UnitRule> rule = FindUnitRule(kind, {around.subjects.GetByID(subjectID).Type}, option);
    if (!rule)
        return SubjectUnitGap::NoPhase;
    // Periods are checked before the link, so a unit that lacks both reports SchoolPeriods.
    if (PeriodsLacking(rule->periods, around.school) != 0)
        return SubjectUnitGap::SchoolPeriods;
    if ((rule->needs & kNeedsLinkOfEachReading) && around.links.GetByZaoduID(subjectID).ZhukeID.isEmpty())
        return SubjectUnitGap::ReadingUnlinked;
    return SubjectUnitGap::None;
}

SubjectUnitGap GapOfAssignment(const tagTEACHERSUBJECT& a, const SubjectUnitSurroundings& around,
                               ReadingOption option) {
    const SubjectUnitGap gap = GapOfSubjectUnit(UnitKind::Assignment, a.SubjectID, around, option);
    // An earlier gap wins. Without a givesOwnLessons callback, as for a grade's subject, the
    // own-lesson need is not judged and the unit gap stands.
    if (gap != SubjectUnitGap::None || !around.givesOwnLessons)
        return gap;
    const std::optional<UnitRule> rule = FindUnitRule(UnitKind::Assignment, {around.subjects.GetByID(a.SubjectID).Type}, option);
    // Only a rule that carries kNeedsOwnMainLessons goes on to check the teacher's lessons; under
    // other rules the assignment passes here.
    if (!rule || (rule->needs & kNeedsOwnMainLessons) == 0)
        return gap;
    // The main lesson the reading goes before is one the phase of the morning and afternoon
    // placed for this teacher and class.
    const QString mainSubject = around.links.GetByZaoduID(a.SubjectID).ZhukeID;
    // If the main subject's type is not among the day's types, the phase never places it, so no
    // own lesson of it can exist.
    const bool ofTheDay = (SubjectTypeBit(around.subjects.GetByID(mainSubject).Type) & kTypesOfTheDay) != 0;
    if (!ofTheDay)
        return SubjectUnitGap::NoOwnMainLessons;
    // This is computed before the kept-timetable check, which reports MainLessonsKept only when
    // the teacher does give own lessons.
    const bool own = around.givesOwnLessons(a.TeacherID, a.BanjiID, mainSubject);
    // In a run that keeps the stored timetable, a lesson to go before decides, whatever the
    // assignments say.
    if (around.ownLessonsLead && !around.ownLessonsLead(a.TeacherID, a.BanjiID, mainSubject))
        return own ? SubjectUnitGap::MainLessonsKept : SubjectUnitGap::NoOwnMainLessons;
    // In a kept-timetable run where the lessons can still lead, the unit passes even when own is
    // false. Without ownLessonsLead, own decides: own false gives NoOwnMainLessons.
    return own || around.ownLessonsLead ? SubjectUnitGap::None : SubjectUnitGap::NoOwnMainLessons;
}

namespace {

// None when some option places it; otherwise its gap under 随便, the option that asks least.
template <typename Gap>
SubjectUnitGap underAnyOption(const Gap& gapUnder) {
    SubjectUnitGap gap = SubjectUnitGap::None;
    // The order matters. When neither option places the unit, the gap left in gap is the AnyPeriod
    // one.
    for (const ReadingOption option : {ReadingOption::JoinFirst, ReadingOption::AnyPeriod}) {
        gap = gapUnder(option);
        if (gap == SubjectUnitGap::None)
            return gap;
    }
    return gap;
}

}  // namespace

SubjectUnitGap GapOfSubjectUnitUnderAnyOption(UnitKind kind, const QString& subjectID,
                                              const SubjectUnitSurroundings& around) {
    return underAnyOption([&](ReadingOption option) { return GapOfSubjectUnit(kind, subjectID, around, option); });
}

SubjectUnitGap GapOfAssignmentUnderAnyOption(const tagTEACHERSUBJECT& a, const SubjectUnitSurroundings& around) {
    return underAnyOption([&](ReadingOption option) { return GapOfAssignment(a, around, option); });
}

SubjectUnitGap GapOfAssignmentOnlyAnyPeriodPlaces(const tagTEACHERSUBJECT& a, const SubjectUnitSurroundings& around) {
    // If AnyPeriod itself has a gap, the unit is placed under neither option, and the answer is
    // None.
    if (GapOfAssignment(a, around, ReadingOption::AnyPeriod) != SubjectUnitGap::None)
        return SubjectUnitGap::None;
    // Reached only when AnyPeriod places the unit, so None here means both options place it.
    return GapOfAssignment(a, around, ReadingOption::JoinFirst);
}

QString SubjectUnitGapReason(SubjectUnitGap gap, UnitKind kind, const QString& subjectID,
                             const SubjectUnitSurroundings& around, ReadingOption option) {
    switch (gap) {
    case SubjectUnitGap::None: return {};
    case SubjectUnitGap::NoPhase: return QStringLiteral("自动排课没有安排这类课的步骤");
    case SubjectUnitGap::SchoolPeriods: {
        const std::optional<UnitRule> rule = FindUnitRule(kind, {around.subjects.GetByID(subjectID).Type}, option);
        // The lack is worked out again rather than carried in the gap. If no rule is found, the
        // text is empty.
        return rule ? PeriodsLackingText(PeriodsLacking(rule->periods, around.school)) : QString();
    }
    case SubjectUnitGap::ReadingUnlinked:
        return QStringLiteral("科目“%1”没有关联主科").arg(around.subjects.GetByID(subjectID).Quancheng);
    case SubjectUnitGap::NoOwnMainLessons:
        return QStringLiteral("该教师在本班没有关联主科“%1”的课(合班课和单双课不算)")
            .arg(around.subjects.GetByID(around.links.GetByZaoduID(subjectID).ZhukeID).Quancheng);
    case SubjectUnitGap::MainLessonsKept:
        return QStringLiteral("该教师在本班的“%1”课已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排")
            .arg(around.subjects.GetByID(around.links.GetByZaoduID(subjectID).ZhukeID).Quancheng);
    }
    return {};
}
