/*
 * Places the evening lessons of combined-class groups and odd/even-week pairs, and supplies the
 * two evening modes that ordinary evening lessons share. Each phase first scores its groups or
 * pairs by slack, which is the evening slots that pass the check minus the lessons owed. It sorts
 * them once and takes them from the back of the list, stopping when lesson IDs run out. Each group
 * or pair builds a preference sequence from its parties' slot tags. It then passes test, record
 * and lower callbacks to PlaceWholeEvenings when m_EveningStudy is set, and to PlaceEveningSlots
 * otherwise.
 */
#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include "data/PairPhase.h"

#include <utility>

// ---- the two evening modes ------------------------------------------------------------------

int CPaikeEngine::PlaceWholeEvenings(const std::vector<tagTIMESLICE>& sequence, int remaining,
                                     const std::function<int(const tagTIMESLICE&)>& test,
                                     const std::function<bool(const tagTIMESLICE&, std::vector<QString>&)>& record,
                                     const std::function<void(int)>& lower) {
    // Number of evening periods in a day; a whole evening takes one lesson in each.
    const int evening = PeriodsOf(3);
    std::vector<QString> ids;
    // Only a candidate's day matters: a day already given fails at its first period (the
    // teacher is busy); a day whose attempt failed is tried again in full.
    for (const tagTIMESLICE& candidate : sequence) {
        // An evening is never filled in part: with 3 evening periods and 2 lessons owed, the loop
        // stops and 2 is returned.
        if (remaining <= 0 || remaining < evening)
            break;
        ids.clear();
        bool whole = true;
        // Periods are tried from 1 upward on the candidate's day, and the first failed test or
        // record ends the attempt.
        for (int p = 1; p <= evening && whole; ++p) {
            const tagTIMESLICE s{candidate.Xingqi, p, 3};
            whole = test(s) != 0 && record(s, ids);
        }
        if (!whole) {
            // The evening goes back as a unit: no row of it stays, the count is as before.
            for (const QString& id : ids)
                UndoNewLesson(id);
            if (LessonIDsExhausted())
                break;
            continue;
        }
        // Six lessons owed with 3 evening periods are met by two whole evenings.
        remaining -= evening;
        lower(evening);
    }
    return remaining;
}

int CPaikeEngine::PlaceEveningSlots(const std::vector<tagTIMESLICE>& sequence, int remaining,
                                    const std::function<int(const tagTIMESLICE&)>& test,
                                    const std::function<bool(const tagTIMESLICE&, std::vector<QString>&)>& record,
                                    const std::function<void(int)>& lower) {
    std::vector<QString> ids;
    for (const tagTIMESLICE& candidate : sequence) {
        if (remaining <= 0)
            break;
        // A failing slot is skipped, and later candidates are still tried.
        if (test(candidate) == 0)
            continue;
        ids.clear();
        // A group's record writes one row per member class, so ids can hold some rows of a slot
        // when it fails.
        if (!record(candidate, ids)) {
            // No ID left: the rows of a slot stand together or not at all.
            for (const QString& id : ids)
                UndoNewLesson(id);
            // A failed record means lesson IDs ran out, so no later slot is tried.
            break;
        }
        lower(1);
        --remaining;
    }
    return remaining;
}

// ---- combined classes in the evening ---------------------------------------------------------

int CPaikeEngine::CheckEveningHebanSlot(QString groupID, tagTIMESLICE slot) const {
    // The head row supplies the one teacher and subject that every member class shares.
    const tagHEBANKETS head = m_Hebanke.GetTSByID(groupID);
    const QString& t = head.TeacherID;
    if (TeacherBusyAt(t, slot))
        return 0;
    if (!IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) || !CheckTeacherPartWeekly(t, slot) ||
        !CheckTeacherDaily(t, slot, 1))
        return 0;
    const int first = m_Hebanke.FindFirstBByID(groupID);
    const int last = m_Hebanke.FindLastBByID(groupID);
    // The first >= 0 guard means a group with no member rows passes the class checks on the
    // teacher's checks alone.
    for (int i = first; first >= 0 && i <= last; ++i) {
        const QString c = m_Hebanke.GetBAtByID(i).BanjiID;
        if (BanjiBusyAt(c, slot))
            return 0;
        // For each class only availability and the weekly period and part-of-day limits of the
        // subject are tested here.
        if (!IsSubjectAvailable(head.SubjectID, c, slot) || !CheckSubjectPeriodWeekly(head.SubjectID, c, slot) ||
            !CheckSubjectPartWeekly(head.SubjectID, c, slot))
            return 0;
    }
    return 1;
}

int CPaikeEngine::PlaceEveningHebanGroup(QString groupID) {
    const tagHEBANKETS head = m_Hebanke.GetTSByID(groupID);
    // Jieshu is the number of evening lessons the group still owes.
    int remaining = head.Jieshu;
    // The member classes are read once: the group leaves the table with its last lesson.
    std::vector<QString> members;
    const int first = m_Hebanke.FindFirstBByID(groupID);
    const int last = m_Hebanke.FindLastBByID(groupID);
    for (int i = first; first >= 0 && i <= last; ++i)
        members.push_back(m_Hebanke.GetBAtByID(i).BanjiID);

    std::vector<std::function<int(const tagTIMESLICE&)>> parties;
    // The teacher comes first among the parties, followed by one subject party per member class.
    parties.push_back([this, t = head.TeacherID](const tagTIMESLICE& s) { return TeacherSlotState(t, s); });
    for (const QString& c : members)
        parties.push_back(
            [this, subject = head.SubjectID, c](const tagTIMESLICE& s) { return SubjectSlotState(subject, c, s); });
    const std::vector<tagTIMESLICE> sequence =
        CandidateSequence(BuildCandidateOrderFor(std::move(parties), {3}, true, 1), CandidateWalk::FromLast);

    const auto test = [&](const tagTIMESLICE& s) { return CheckEveningHebanSlot(groupID, s); };
    // One row per member class for the slot, each marked with the group's ID and type 2. An empty
    // ID stops the loop, and the rows already written are in ids for the caller to undo.
    const auto record = [&](const tagTIMESLICE& s, std::vector<QString>& ids) {
        for (const QString& c : members) {
            tagCOURSEALL lesson;
            lesson.BanjiID = c;
            lesson.SubjectID = head.SubjectID;
            lesson.TeacherID = head.TeacherID;
            lesson.Timeslice = s;
            lesson.HebanID = groupID;
            lesson.Type = 2;
            const QString id = RecordLesson(lesson);
            if (id.isEmpty())
                return false;
            ids.push_back(id);
        }
        return true;
    };
    // Each placed slot takes one off the group's Jieshu, and a whole evening takes the number of
    // evening periods.
    const auto lower = [&](int n) { m_Hebanke.SubtractJieshu(groupID, n); };
    if (m_EveningStudy.load() != 0)
        remaining = PlaceWholeEvenings(sequence, remaining, test, record, lower);
    else
        remaining = PlaceEveningSlots(sequence, remaining, test, record, lower);
    // 1 only when every owed lesson was placed.
    return remaining <= 0 ? 1 : 0;
}

void CPaikeEngine::PlaceEveningHebanLessons() {
    if (PeriodsOf(3) <= 0)
        return;
    // Slacks against the timetable at the start of the phase; sorted once, one turn each.
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Hebanke.GetTSSize(); ++i) {
        const tagHEBANKETS head = m_Hebanke.GetTSAtByID(i);
        // Only groups whose subject is of type 4 belong to the evening.
        if (m_Subjects.GetByID(head.SubjectID).Type != 4)
            continue;
        int feasible = 0;
        for (const tagTIMESLICE& s : m_Timeslices)
            if (s.Wubie == 3 && CheckEveningHebanSlot(head.ID, s))
                ++feasible;
        // Slack is counted against the timetable as it stands: 5 passing evening slots and 3 owed
        // lessons give 2.
        items.push_back(STR_LONG{head.ID, feasible - head.Jieshu});
    }
    SortItemsBySlack(items);
    // Groups are taken from the end of the sorted list backward, like the pair phase below.
    for (int k = int(items.size()) - 1; k >= 0; --k) {
        // With no lesson ID left, no further group is tried.
        if (LessonIDsExhausted())
            return;
        PlaceEveningHebanGroup(items[size_t(k)].str);
    }
}

// ---- odd/even-week pairs in the evening -------------------------------------------------------

int CPaikeEngine::CheckEveningDanshuangSlot(QString pairID, tagTIMESLICE slot) const {
    const QString c = m_Danshuangke.GetBByID(pairID).BanjiID;
    const int first = m_Danshuangke.FindFirstTSByID(pairID);
    const int last = m_Danshuangke.FindLastTSByID(pairID);
    // Tested before any row of the slot is recorded: one teacher may teach both sides.
    for (int i = first; first >= 0 && i <= last; ++i) {
        const tagDANSHUANGKETS side = m_Danshuangke.GetTSAtByID(i);
        const QString& t = side.TeacherID;
        const QString& s = side.SubjectID;
        if (TeacherBusyAt(t, slot))
            return 0;
        if (!IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) || !CheckTeacherPartWeekly(t, slot) ||
            !CheckTeacherDaily(t, slot, 1))
            return 0;
        if (BanjiBusyAt(c, slot))
            return 0;
        if (!IsSubjectAvailable(s, c, slot) || !CheckSubjectPeriodWeekly(s, c, slot) || !CheckSubjectPartWeekly(s, c, slot))
            return 0;
    }
    return 1;
}

int CPaikeEngine::PlaceEveningDanshuangPair(QString pairID) {
    const tagDANSHUANGKEB pair = m_Danshuangke.GetBByID(pairID);
    // Jieshu counts slots of the pair; each slot records one row per side.
    int remaining = pair.Jieshu;
    // The sides are read once: the pair leaves the table with its last slot.
    std::vector<tagDANSHUANGKETS> sides;
    const int first = m_Danshuangke.FindFirstTSByID(pairID);
    const int last = m_Danshuangke.FindLastTSByID(pairID);
    for (int i = first; first >= 0 && i <= last; ++i)
        sides.push_back(m_Danshuangke.GetTSAtByID(i));

    std::vector<std::function<int(const tagTIMESLICE&)>> parties;
    for (const tagDANSHUANGKETS& side : sides) {
        // Each side adds its subject for the pair's class and then its teacher, so the order
        // reflects every side's tags.
        parties.push_back([this, subject = side.SubjectID, c = pair.BanjiID](const tagTIMESLICE& s) {
            return SubjectSlotState(subject, c, s);
        });
        parties.push_back([this, t = side.TeacherID](const tagTIMESLICE& s) { return TeacherSlotState(t, s); });
    }
    const std::vector<tagTIMESLICE> sequence =
        CandidateSequence(BuildCandidateOrderFor(std::move(parties), {3}, true, 1), CandidateWalk::FromLast);

    const auto test = [&](const tagTIMESLICE& s) { return CheckEveningDanshuangSlot(pairID, s); };
    const auto record = [&](const tagTIMESLICE& s, std::vector<QString>& ids) {
        for (const tagDANSHUANGKETS& side : sides) {
            tagCOURSEALL lesson;
            lesson.BanjiID = pair.BanjiID;
            lesson.SubjectID = side.SubjectID;
            lesson.TeacherID = side.TeacherID;
            lesson.Timeslice = s;
            lesson.DanshuangID = pairID;
            lesson.DS = side.DS;
            // Rows carry the pair's ID and their side's week, with type 3, so all sides of one
            // slot belong together.
            lesson.Type = 3;
            const QString id = RecordLesson(lesson);
            if (id.isEmpty())
                return false;
            ids.push_back(id);
        }
        return true;
    };
    // One slot placed takes one off the pair's Jieshu, whatever the number of its sides.
    const auto lower = [&](int n) { m_Danshuangke.SubtractJieshu(pairID, n); };
    if (m_EveningStudy.load() != 0)
        remaining = PlaceWholeEvenings(sequence, remaining, test, record, lower);
    else
        remaining = PlaceEveningSlots(sequence, remaining, test, record, lower);
    return remaining <= 0 ? 1 : 0;
}

void CPaikeEngine::PlaceEveningDanshuangLessons() {
    if (PeriodsOf(3) <= 0)
        return;
    std::vector<STR_LONG> items;
    for (int i = 0; i < m_Danshuangke.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_Danshuangke.GetBAtByID(i);
        // Only pairs that PhaseOfPair puts in the evening are placed in this phase.
        if (PhaseOfPair(m_Danshuangke, m_Subjects, pair.ID) != PairPhase::Evening)
            continue;
        int feasible = 0;
        for (const tagTIMESLICE& s : m_Timeslices)
            if (s.Wubie == 3 && CheckEveningDanshuangSlot(pair.ID, s))
                ++feasible;
        // Slack as for the groups: evening slots that pass the pair's check, minus the slots it
        // still owes.
        items.push_back(STR_LONG{pair.ID, feasible - pair.Jieshu});
    }
    SortItemsBySlack(items);
    for (int k = int(items.size()) - 1; k >= 0; --k) {
        if (LessonIDsExhausted())
            return;
        PlaceEveningDanshuangPair(items[size_t(k)].str);
    }
}
