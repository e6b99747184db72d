#include "data/AssignmentPhase.h"

#include "data/EntityIndex.h"
#include "data/PeriodNeeds.h"
#include "data/SchoolRecord.h"
#include "data/ZhukeZaoduMap.h"

SubjectUnitGap GapOfSubjectUnit(UnitKind kind, const QString& subjectID, const SubjectUnitSurroundings& around,
                                ReadingOption option) {
    const std::optional<UnitRule> rule = FindUnitRule(kind, {around.subjects.GetByID(subjectID).Type}, option);
    if (!rule)
        return SubjectUnitGap::NoPhase;
    if (PeriodsLacking(rule->periods, around.school) != 0)
        return SubjectUnitGap::SchoolPeriods;
    if ((rule->needs & kNeedsLinkOfEachReading) && around.links.GetByZaoduID(subjectID).ZhukeID.isEmpty())
        return SubjectUnitGap::ReadingUnlinked;
    return SubjectUnitGap::None;
}

SubjectUnitGap GapOfSubjectUnitUnderAnyOption(UnitKind kind, const QString& subjectID,
                                              const SubjectUnitSurroundings& around) {
    SubjectUnitGap gap = SubjectUnitGap::None;
    for (const ReadingOption option : {ReadingOption::JoinFirst, ReadingOption::AnyPeriod}) {
        gap = GapOfSubjectUnit(kind, subjectID, around, option);
        if (gap == SubjectUnitGap::None)
            return gap;
    }
    return gap;
}

QString SubjectUnitGapReason(SubjectUnitGap gap, UnitKind kind, const QString& subjectID,
                             const SubjectUnitSurroundings& around, ReadingOption option) {
    switch (gap) {
    case SubjectUnitGap::None: return {};
    case SubjectUnitGap::NoPhase: return QStringLiteral("自动排课没有安排这类课的步骤");
    case SubjectUnitGap::SchoolPeriods: {
        const std::optional<UnitRule> rule = FindUnitRule(kind, {around.subjects.GetByID(subjectID).Type}, option);
        return rule ? PeriodsLackingText(PeriodsLacking(rule->periods, around.school)) : QString();
    }
    case SubjectUnitGap::ReadingUnlinked:
        return QStringLiteral("科目“%1”没有关联主科").arg(around.subjects.GetByID(subjectID).Quancheng);
    }
    return {};
}
