#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"
#include "data/PairPhase.h"

// Odd/even-week pairs in the morning and afternoon: one placed slot of a pair is one lesson per
// side, all in the same slot of the class, each carrying the pair's ID and its week.

void CPaikeEngine::PlaceDanshuangLessons() {
    if (PeriodsOf(1) <= 0 && PeriodsOf(2) <= 0)
        return;
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Danshuangke.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_Danshuangke.GetBAtByID(i);
        // Pairs with a morning-reading or evening-study side, and pairs without sides, are not
        // placed here.
        if (PhaseOfPair(m_Danshuangke, m_Subjects, pair.ID) != PairPhase::Regular)
            continue;
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if (slot.Wubie != 0 && slot.Wubie != 3 && CanPlaceDanshuangAt(pair.ID, slot))
                ++feasible;
        items.push_back(STR_LONG{pair.ID, feasible - pair.Jieshu});
    }
    SortItemsBySlack(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        PlaceDanshuangPair(it->str);
}

int CPaikeEngine::PlaceDanshuangPair(QString pairID) {
    const tagDANSHUANGKEB pair = m_Danshuangke.GetBByID(pairID);
    const std::vector<tagDANSHUANGKETS> sides = PairSides(m_Danshuangke, pairID);
    if (sides.empty())
        return pair.Jieshu <= 0 ? 1 : 0;
    const QString grade = GradeOfClass(pair.BanjiID);

    CandidateOrderRule rule;
    rule.admits = AdmitParts({1, 2});
    for (const tagDANSHUANGKETS& side : sides) {
        rule.parties.push_back([this, grade, subject = side.SubjectID](const tagTIMESLICE& slot) {
            return LookupSubjectResTimeslice(m_SubjectResTimeslice, grade, subject, slot).Tag;
        });
        rule.parties.push_back([this, teacher = side.TeacherID](const tagTIMESLICE& slot) {
            return m_TeacherResTimeslice.GetByTeacherIDAndTimeslice(teacher, slot).Tag;
        });
    }
    rule.eitherGroup = true;
    rule.discardedDraws = 1;
    const std::vector<tagTIMESLICE> order = BuildCandidateOrder(m_Timeslices, rule);

    int remaining = pair.Jieshu;
    // The order of preference, as every engine walks it: 尽量排 first, 尽量不排 last.
    for (const tagTIMESLICE& slot : CandidateSequence(order, CandidateWalk::FromLast)) {
        if (remaining <= 0)
            break;
        if (!CanPlaceDanshuangAt(pairID, slot))
            continue;
        std::vector<tagCOURSEALL> lessons;
        for (const tagDANSHUANGKETS& side : sides) {
            tagCOURSEALL lesson;
            lesson.BanjiID = pair.BanjiID;
            lesson.SubjectID = side.SubjectID;
            lesson.TeacherID = side.TeacherID;
            lesson.Timeslice = slot;
            lesson.DanshuangID = pairID;
            lesson.DS = side.DS;
            lesson.Type = 3;
            lessons.push_back(lesson);
        }
        if (!RecordLessonSet(lessons))
            return 0;  // no lesson ID left: the run is stopping
        --remaining;
        m_Danshuangke.SubtractJieshu(pairID, 1);
    }
    return remaining <= 0 ? 1 : 0;
}

int CPaikeEngine::CanPlaceDanshuangAt(QString pairID, tagTIMESLICE slot) const {
    const int pairAt = m_Danshuangke.FindBByID(pairID);
    if (pairAt < 0)
        return 0;
    const tagDANSHUANGKEB pair = m_Danshuangke.GetBAtByID(pairAt);
    const QString& c = pair.BanjiID;
    if (BanjiBusyAt(c, slot))
        return 0;
    const int first = m_Danshuangke.FindFirstTSByID(pairID);
    const int last = m_Danshuangke.FindLastTSByID(pairID);
    for (int i = first; i >= 0 && i <= last; ++i) {
        const tagDANSHUANGKETS side = m_Danshuangke.GetTSAtByID(i);
        const QString& j = side.SubjectID;
        const QString& t = side.TeacherID;
        if (!IsSubjectAvailable(j, c, slot) || !CheckSubjectDaily(j, c, slot, 1) || !CheckSubjectPeriodWeekly(j, c, slot) ||
            !CheckSubjectPartWeekly(j, c, slot) || !CheckSubjectSimultaneous(j, c, slot) ||
            !CheckTeacherDaily(t, slot, 1) || !IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) ||
            !CheckTeacherPartWeekly(t, slot))
            return 0;
        if (TeacherBusyAt(t, slot)) {
            // The teacher may hold the other week of another pair here, and nothing else.
            const int one = m_CourseAll.FindFirstByTeacherIDAndTimeslice(t, slot);
            if (one != m_CourseAll.FindLastByTeacherIDAndTimeslice(t, slot))
                return 0;
            const tagCOURSEALL held = m_CourseAll.GetAtByTeacherID(one);
            if (held.DanshuangID.isEmpty() || held.DS == side.DS)
                return 0;
        }
    }
    return 1;
}
