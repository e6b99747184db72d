#include "scheduling/engine/PaikeEngine.h"

#include "data/PairPhase.h"
#include "data/ReadingLeadIn.h"

// Odd/even-week pairs at morning reading: a pair of two morning-reading subjects goes into
// morning-reading period 1 of a day whose first morning period holds the pair of their main
// subjects, each week's side with the same teacher, so that in either week the reading leads
// into its own main lesson.

void CPaikeEngine::PlaceDanshuangZaodu() {
    if (PeriodsOf(0) <= 0)
        return;
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Danshuangke.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_Danshuangke.GetBAtByID(i);
        if (PhaseOfPair(m_Danshuangke, m_Subjects, pair.ID) != PairPhase::MorningReading)
            continue;
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if (slot.Wubie == 0 && CanPlaceDanshuangZaoduAt(pair.ID, slot))
                ++feasible;
        items.push_back(STR_LONG{pair.ID, feasible - pair.Jieshu});
    }
    SortItemsBySlack(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        PlaceDanshuangPairZaodu(it->str);
}

int CPaikeEngine::PlaceDanshuangPairZaodu(QString pairID) {
    const tagDANSHUANGKEB pair = m_Danshuangke.GetBByID(pairID);
    int remaining = pair.Jieshu;
    const std::vector<tagDANSHUANGKETS> sides = PairSides(m_Danshuangke, pairID);
    const ReadingMains mains = MainsOfReadings(sides, m_ZhukeZaodu);
    if (mains.evenMain.isEmpty() || mains.oddMain.isEmpty())
        return 0;
    for (const int day : SchoolDays()) {
        if (remaining <= 0)
            break;
        // Every side of the main pair, as loaded, must be the main subject of its week's reading
        // with the same teacher.
        if (!LeadsPairReading(MainSlotLesson(m_CourseAll, pair.BanjiID, day), mains, m_DanshuangkeLoaded))
            continue;
        const tagTIMESLICE slot = ReadingSlotBefore(day);
        if (!CanPlaceDanshuangZaoduAt(pairID, slot))
            continue;
        std::vector<tagCOURSEALL> lessons;
        for (const tagDANSHUANGKETS& side : sides) {
            tagCOURSEALL reading;
            reading.BanjiID = pair.BanjiID;
            reading.SubjectID = side.SubjectID;
            reading.TeacherID = side.TeacherID;
            reading.Timeslice = slot;
            reading.DanshuangID = pairID;
            reading.DS = side.DS;
            reading.Type = 3;
            lessons.push_back(reading);
        }
        if (!RecordLessonSet(lessons))
            return 1;  // no lesson ID left: the run is stopping
        m_Danshuangke.SubtractJieshu(pairID, 1);
        --remaining;
    }
    return 1;
}

int CPaikeEngine::CanPlaceDanshuangZaoduAt(QString pairID, tagTIMESLICE slot) const {
    const int pairAt = m_Danshuangke.FindBByID(pairID);
    if (pairAt < 0)
        return 0;
    const QString c = m_Danshuangke.GetBAtByID(pairAt).BanjiID;
    const int first = m_Danshuangke.FindFirstTSByID(pairID);
    const int last = m_Danshuangke.FindLastTSByID(pairID);
    for (int i = first; i >= 0 && i <= last; ++i) {
        const tagDANSHUANGKETS side = m_Danshuangke.GetTSAtByID(i);
        const QString& t = side.TeacherID;
        const QString& j = side.SubjectID;
        if (TeacherBusyAt(t, slot) || !IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) ||
            !CheckTeacherPartWeekly(t, slot) || !CheckTeacherDaily(t, slot, 1) || BanjiBusyAt(c, slot) ||
            !IsSubjectAvailable(j, c, slot) || !CheckSubjectPeriodWeekly(j, c, slot) ||
            !CheckSubjectPartWeekly(j, c, slot) || !CheckSubjectDaily(j, c, slot, 1) ||
            !CheckSubjectSimultaneous(j, c, slot))
            return 0;
    }
    return 1;
}
