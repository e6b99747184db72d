#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"

// Combined classes in the morning and afternoon: one lesson of a group is one row per member
// class, all in the same slot, for the group's one teacher.

void CPaikeEngine::PlaceHebanLessons() {
    if (PeriodsOf(1) <= 0 && PeriodsOf(2) <= 0)
        return;
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Hebanke.GetTSSize(); ++i) {
        const tagHEBANKETS head = m_Hebanke.GetTSAtByID(i);
        const int type = m_Subjects.GetByID(head.SubjectID).Type;
        if (type == 3 || type == 4)
            continue;  // morning reading and evening study have phases of their own
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if ((slot.Wubie == 1 || slot.Wubie == 2) && CanPlaceHebanAt(head.ID, slot))
                ++feasible;
        items.push_back(STR_LONG{head.ID, feasible - head.Jieshu});
    }
    SortItemsBySlack(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        PlaceHebanGroup(it->str);
}

void CPaikeEngine::PlaceHebanGroup(QString groupID) {
    const tagHEBANKETS head = m_Hebanke.GetTSByID(groupID);
    const std::vector<QString> members = GroupMembers(m_Hebanke, groupID);

    CandidateOrderRule rule;
    rule.admits = AdmitParts({1, 2});
    // The teacher's state, then the subject's for the grade of each member class.
    rule.parties.push_back([this, teacher = head.TeacherID](const tagTIMESLICE& slot) {
        return m_TeacherResTimeslice.GetByTeacherIDAndTimeslice(teacher, slot).Tag;
    });
    for (const QString& banji : members)
        rule.parties.push_back([this, subject = head.SubjectID, grade = GradeOfClass(banji)](const tagTIMESLICE& slot) {
            return LookupSubjectResTimeslice(m_SubjectResTimeslice, grade, subject, slot).Tag;
        });
    rule.eitherGroup = true;
    rule.discardedDraws = 1;
    const std::vector<tagTIMESLICE> order = BuildCandidateOrder(m_Timeslices, rule);

    int remaining = head.Jieshu;
    for (auto it = order.rbegin(); it != order.rend() && remaining > 0; ++it) {
        if (!CanPlaceHebanAt(groupID, *it))
            continue;
        std::vector<tagCOURSEALL> lessons;
        for (const QString& banji : members) {
            tagCOURSEALL lesson;
            lesson.BanjiID = banji;
            lesson.SubjectID = head.SubjectID;
            lesson.TeacherID = head.TeacherID;
            lesson.Timeslice = *it;
            lesson.HebanID = groupID;
            lesson.Type = 2;
            lessons.push_back(lesson);
        }
        if (!RecordLessonSet(lessons))
            return;  // no lesson ID left: the run is stopping
        m_Hebanke.SubtractJieshu(groupID, 1);
        --remaining;
    }
}

int CPaikeEngine::CanPlaceHebanAt(QString groupID, tagTIMESLICE slot) const {
    const int headAt = m_Hebanke.FindTSByID(groupID);
    if (headAt < 0)
        return 0;
    const tagHEBANKETS head = m_Hebanke.GetTSAtByID(headAt);
    const QString& t = head.TeacherID;
    const QString& s = head.SubjectID;
    if (TeacherBusyAt(t, slot) || !CheckTeacherDaily(t, slot, 1) || !IsTeacherAvailable(t, slot) ||
        !CheckTeacherPeriodWeekly(t, slot) || !CheckTeacherPartWeekly(t, slot))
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
            !CheckSubjectDaily(s, c, slot, 1) || !CheckSubjectSimultaneous(s, c, slot, members))
            return 0;
    }
    return 1;
}
