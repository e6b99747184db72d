#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/ExchangeOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"

// Self-study: lessons without a teacher, in any part of the day the subject's states allow.

void CPaikeEngine::PlaceZixiLessons() {
    std::vector<PZIXIKE> items;
    for (int i = 0; i < m_Zixike.GetSize(); ++i) {
        const tagZixike entry = m_Zixike.GetAt(i);
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if (CanPlaceZixiAt(entry, slot))
                ++feasible;
        items.push_back(PZIXIKE{entry.BanjiID, entry.SubjectID, entry.Num, feasible - entry.Num});
    }
    // Ascending slack by the exchanges (~ reverses the order of the keys), taken from the
    // end: the item with the most spare slots goes first.
    ExchangeSort(items, [](const PZIXIKE& item) { return ~item.Slack; });
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        PlaceZixiItem(tagZixike{it->BanjiID, it->SubjectID, it->Num});
        if (m_Progress.bStop.load() != 0)
            return;
    }
}

int CPaikeEngine::PlaceZixiItem(tagZixike item) {
    tagCOURSEALL lesson;
    lesson.BanjiID = item.BanjiID;
    lesson.SubjectID = item.SubjectID;
    lesson.Type = 4;

    CandidateOrderRule rule;
    rule.parties.push_back([this, grade = GradeOfClass(item.BanjiID), subject = item.SubjectID](const tagTIMESLICE& slot) {
        return LookupSubjectResTimeslice(m_SubjectResTimeslice, grade, subject, slot).Tag;
    });
    rule.eitherGroup = false;
    rule.discardedDraws = 1;
    const std::vector<tagTIMESLICE> order = BuildCandidateOrder(m_Timeslices, rule);

    int remaining = item.Num;
    for (auto it = order.rbegin(); it != order.rend() && remaining > 0; ++it) {
        if (!CanPlaceZixiAt(item, *it))
            continue;
        lesson.Timeslice = *it;
        if (RecordLesson(lesson).isEmpty())
            return 0;  // no lesson ID left: the run is stopping
        m_Zixike.SubtractNum(item.BanjiID, item.SubjectID, 1);
        --remaining;
    }
    return remaining <= 0 ? 1 : 0;
}

int CPaikeEngine::CanPlaceZixiAt(tagZixike item, tagTIMESLICE slot) const {
    const QString& c = item.BanjiID;
    const QString& s = item.SubjectID;
    if (BanjiBusyAt(c, slot) || !IsSubjectAvailable(s, c, slot) || !CheckSubjectDaily(s, c, slot, 1) ||
        !CheckSubjectPeriodWeekly(s, c, slot) || !CheckSubjectSimultaneous(s, c, slot) ||
        !CheckSubjectPartWeekly(s, c, slot))
        return 0;
    return 1;
}
