#pragma once

#include "data/Records.h"

#include <QString>

#include <functional>
#include <vector>

class CHebankeIndex;
class CSchoolRecord;
class CSubjectIndex;
class CTeacherIndex;
class CZhukeZaoduMap;

// Whether a phase of the scheduler places a combined class, judged by the groups' rows of the
// table of what rests on what (RestsOn.h). A group of morning reading goes into morning-reading
// period 1 only on a day whose first morning period holds its main group: a combined class of
// the main subject linked to the reading, with the same teacher and exactly the same classes,
// itself placed in the morning and afternoon. Without the link or that group the morning-reading
// phase never finds a day for it (ReadingLeadIn.h).
enum class GroupGap {
    None,
    NoMembers,  // nothing to place
    NoPhase,    // no row of the table places a group of its subject's type
    SchoolPeriods,  // the school's week lacks a period its row needs
    ReadingUnlinked,
    NoMainGroup,
    MainGroupKept,  // every main group's lessons are kept, none in 上午 period 1 before a free 早读 slot
};

// What a group's placement depends on besides itself; read as they are at the time.
struct GroupSurroundings {
    const CSubjectIndex& subjects;
    const CZhukeZaoduMap& links;
    const CHebankeIndex& groups;  // where the main group of a morning-reading group is looked for
    const CSchoolRecord* school = nullptr;  // the school's week; its periods are not judged without
    // A run that keeps the stored timetable: whether a main group (its head and members) can still
    // stand in 上午 period 1 when the reading is placed, with lessons of it still due or one kept
    // there. Not judged while absent.
    std::function<bool(const tagHEBANKETS& mainGroup, const std::vector<QString>& members)> mainGroupLeads = {};
};

// The member classes of a group in the table's member order (descending class), as the phases
// compare them; empty when it has none.
std::vector<QString> MembersOfGroup(const CHebankeIndex& groups, const QString& groupID);

// The gap of a group with this head and these members.
GroupGap GapOfGroupHead(const tagHEBANKETS& head, const std::vector<QString>& members,
                        const GroupSurroundings& around);
// The gap of a group of the table `groups` (which may be lowered by a run: its members stand).
GroupGap GapOfGroup(const CHebankeIndex& groups, const QString& groupID, const GroupSurroundings& around);

// The clerk's words for a gap: what the school's week lacks, the reading without a main subject,
// the main group (its subject and teacher) that the classes lack, or that it is all kept outside
// 上午 period 1. Empty for None and NoMembers.
QString GroupGapReason(GroupGap gap, const tagHEBANKETS& head, const GroupSurroundings& around,
                       const CTeacherIndex& teachers);

// The groups of the table that have members and that no phase places, in ascending ID; the
// school's week judged when given.
std::vector<QString> GroupsNoPhasePlaces(const CHebankeIndex& groups, const CSubjectIndex& subjects,
                                         const CZhukeZaoduMap& links, const CSchoolRecord* school = nullptr);
