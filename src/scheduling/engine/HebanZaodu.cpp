#include "scheduling/engine/PaikeEngine.h"

#include "data/ReadingLeadIn.h"

// Combined classes at morning reading: a group's morning reading goes into morning-reading
// period 1 of a day on which the same classes have, in morning period 1, the combined lesson
// of the linked main subject with the same teacher.

void CPaikeEngine::PlaceHebanZaodu() {
    if (PeriodsOf(0) <= 0)
        return;
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Hebanke.GetTSSize(); ++i) {
        const tagHEBANKETS head = m_Hebanke.GetTSAtByID(i);
        if (m_Subjects.GetByID(head.SubjectID).Type != 3)
            continue;
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if (slot.Wubie == 0 && CanPlaceHebanZaoduAt(head.ID, slot))
                ++feasible;
        items.push_back(STR_LONG{head.ID, feasible - head.Jieshu});
    }
    SortItemsBySlack(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        PlaceHebanGroupZaodu(it->str);
}

int CPaikeEngine::PlaceHebanGroupZaodu(QString groupID) {
    const tagHEBANKETS head = m_Hebanke.GetTSByID(groupID);
    int remaining = head.Jieshu;
    const QString mainSubject = m_ZhukeZaodu.GetByZaoduID(head.SubjectID).ZhukeID;
    if (mainSubject.isEmpty())
        return 0;
    const std::vector<QString> members = GroupMembers(m_Hebanke, groupID);
    if (members.empty())
        return remaining <= 0 ? 1 : 0;
    const QString& firstClass = members.front();
    for (const int day : SchoolDays()) {
        if (remaining <= 0)
            break;
        // The main subject's group as loaded must hold exactly the same classes.
        if (!LeadsGroupReading(MainSlotLesson(m_CourseAll, firstClass, day), head.TeacherID, mainSubject, members,
                               m_HebankeLoaded))
            continue;
        const tagTIMESLICE slot = ReadingSlotBefore(day);
        if (!CanPlaceHebanZaoduAt(groupID, slot))
            continue;
        std::vector<tagCOURSEALL> lessons;
        for (const QString& banji : members) {
            tagCOURSEALL reading;
            reading.BanjiID = banji;
            reading.SubjectID = head.SubjectID;
            reading.TeacherID = head.TeacherID;
            reading.Timeslice = slot;
            reading.HebanID = groupID;
            reading.Type = 2;
            lessons.push_back(reading);
        }
        if (!RecordLessonSet(lessons))
            return 0;  // no lesson ID left: the run is stopping
        m_Hebanke.SubtractJieshu(groupID, 1);
        --remaining;
    }
    return remaining <= 0 ? 1 : 0;
}

int CPaikeEngine::CanPlaceHebanZaoduAt(QString groupID, tagTIMESLICE slot) const {
    const int headAt = m_Hebanke.FindTSByID(groupID);
    if (headAt < 0)
        return 0;
    const tagHEBANKETS head = m_Hebanke.GetTSAtByID(headAt);
    const QString& t = head.TeacherID;
    const QString& s = head.SubjectID;
    // No daily maxima at morning reading.
    if (TeacherBusyAt(t, slot) || !IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) ||
        !CheckTeacherPartWeekly(t, slot))
        return 0;
    const int first = m_Hebanke.FindFirstBByID(groupID);
    const int last = m_Hebanke.FindLastBByID(groupID);
    // Every member class takes the subject at the slot at once: the simultaneous limit must
    // hold with all of them in it, not with each alone.
    const int members = first < 0 ? 0 : last - first + 1;
    for (int i = first; i >= 0 && i <= last; ++i) {
        const QString c = m_Hebanke.GetBAtByID(i).BanjiID;
        if (BanjiBusyAt(c, slot) || !IsSubjectAvailable(s, c, slot) ||
            !CheckSubjectPeriodWeekly(s, c, slot) || !CheckSubjectPartWeekly(s, c, slot) ||
            !CheckSubjectSimultaneous(s, c, slot, members))
            return 0;
    }
    return 1;
}
