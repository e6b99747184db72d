/*
 * Judges for each combined-class group whether some scheduler phase can place it, and words the
 * reason when none can. GapOfGroupHead runs its checks in a fixed order: members, a Group unit
 * rule for the subject's type, the school's periods, the reading's link to a main subject, then
 * the main group. The first check that fails is the gap. GroupGapReason rebuilds the rule or the
 * main subject from the same surroundings to write its text, and GroupsNoPhasePlaces runs every
 * head through GapOfGroupHead.
 */
#include "data/GroupPhase.h"

#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/PeriodNeeds.h"
#include "data/RestsOn.h"
#include "data/ZhukeZaoduMap.h"

// A group's member rows lie in one run of the ID order, so the run from its first to its last row
// is read.
std::vector<QString> MembersOfGroup(const CHebankeIndex& groups, const QString& groupID) {
    std::vector<QString> members;
    const int first = groups.FindFirstBByID(groupID);
    if (first < 0)
        return members;
    for (int i = first, last = groups.FindLastBByID(groupID); i <= last; ++i)
        members.push_back(groups.GetBAtByID(i).BanjiID);
    return members;
}

namespace {

// A group of the main subject with the reading's teacher and the same classes, in the same
// order, that the morning and afternoon phase places: NoMainGroup without one, MainGroupKept
// when none of them can still lead into the reading, None otherwise.
GroupGap mainGroupOf(const QString& teacher, const QString& mainSubject, const std::vector<QString>& members,
                     const GroupSurroundings& around) {
    const CHebankeIndex& groups = around.groups;
    // The gap stays NoMainGroup until a matching group turns up. A match that cannot lead turns it
    // to MainGroupKept, and any match that leads returns None at once.
    GroupGap gap = GroupGap::NoMainGroup;
    const int first = groups.FindFirstTSByTeacherIDAndSubjectID(teacher, mainSubject);
    if (first < 0)
        return gap;
    for (int i = first, last = groups.FindLastTSByTeacherIDAndSubjectID(teacher, mainSubject); i <= last; ++i) {
        const tagHEBANKETS main = groups.GetTSAtByTeacherID(i);
        // The vectors compare in order, so the same classes in another order do not match.
        if ((SubjectTypeBit(around.subjects.GetByID(main.SubjectID).Type) & kTypesOfTheDay) == 0 ||
            MembersOfGroup(groups, main.ID) != members)
            continue;
        // Without a mainGroupLeads callback, every matching group counts as leading.
        if (!around.mainGroupLeads || around.mainGroupLeads(main, members))
            return GroupGap::None;
        gap = GroupGap::MainGroupKept;
    }
    return gap;
}

}  // namespace

GroupGap GapOfGroupHead(const tagHEBANKETS& head, const std::vector<QString>& members,
                        const GroupSurroundings& around) {
    if (members.empty())
        return GroupGap::NoMembers;
    // Only the type of the head's subject chooses the rule.
    const std::optional<UnitRule> rule = FindUnitRule(UnitKind::Group, {around.subjects.GetByID(head.SubjectID).Type});
    if (!rule)
        return GroupGap::NoPhase;
    // Without a school, the period check is skipped.
    if (around.school && PeriodsLacking(rule->periods, *around.school) != 0)
        return GroupGap::SchoolPeriods;
    const QString mainSubject = around.links.GetByZaoduID(head.SubjectID).ZhukeID;
    if ((rule->needs & kNeedsLinkOfEachReading) && mainSubject.isEmpty())
        return GroupGap::ReadingUnlinked;
    if (rule->needs & kNeedsMainGroup)
        return mainGroupOf(head.TeacherID, mainSubject, members, around);
    return GroupGap::None;
}

GroupGap GapOfGroup(const CHebankeIndex& groups, const QString& groupID, const GroupSurroundings& around) {
    // A missing head gives NoMembers, the same as a group with no members, so GroupGapReason gives
    // it no text.
    const int at = groups.FindTSByID(groupID);
    if (at < 0)
        return GroupGap::NoMembers;
    return GapOfGroupHead(groups.GetTSAtByID(at), MembersOfGroup(groups, groupID), around);
}

QString GroupGapReason(GroupGap gap, const tagHEBANKETS& head, const GroupSurroundings& around,
                       const CTeacherIndex& teachers) {
    switch (gap) {
    case GroupGap::None:
    case GroupGap::NoMembers: return {};
    case GroupGap::NoPhase: return QStringLiteral("自动排课没有安排这类合班课的步骤");
    case GroupGap::SchoolPeriods: {
        const std::optional<UnitRule> rule = FindUnitRule(UnitKind::Group, {around.subjects.GetByID(head.SubjectID).Type});
        // The text is empty when the rule or the school is missing at this point.
        return rule && around.school ? PeriodsLackingText(PeriodsLacking(rule->periods, *around.school)) : QString();
    }
    case GroupGap::ReadingUnlinked:
        return QStringLiteral("科目“%1”没有关联主科").arg(around.subjects.GetByID(head.SubjectID).Quancheng);
    case GroupGap::NoMainGroup:
    case GroupGap::MainGroupKept: {
        const QString mainSubject = around.links.GetByZaoduID(head.SubjectID).ZhukeID;
        const QString main = QStringLiteral("“%1 %2”的合班课")
                                 .arg(around.subjects.GetByID(mainSubject).Quancheng,
                                      teachers.GetByID(head.TeacherID).Quancheng);
        return gap == GroupGap::NoMainGroup
                   ? QStringLiteral("这些班没有") + main
                   : main + QStringLiteral("已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排");
    }
    }
    return {};
}

std::vector<QString> GroupsNoPhasePlaces(const CHebankeIndex& groups, const CSubjectIndex& subjects,
                                         const CZhukeZaoduMap& links, const CSchoolRecord* school) {
    const GroupSurroundings around{subjects, links, groups, school};
    std::vector<QString> out;
    // The loop walks the descending ID order from its end, so the output comes out ascending.
    // Heads sharing an ID lie next to each other and are pushed once, by the back() check.
    for (int i = groups.GetTSSize() - 1; i >= 0; --i) {
        const tagHEBANKETS head = groups.GetTSAtByID(i);
        const GroupGap gap = GapOfGroupHead(head, MembersOfGroup(groups, head.ID), around);
        if (gap != GroupGap::None && gap != GroupGap::NoMembers && (out.empty() || out.back() != head.ID))
            out.push_back(head.ID);
    }
    return out;
}
