/*
 * Decides whether a teacher may take a slot: the slot's state, weekly counts at one period and in
 * one part of the day, and daily counts per part and for the whole day. Limit rows come from the
 * kept rows (m_LimitRows) when they hold the teacher, otherwise from the teacher tables. Counts
 * use TeacherBusyAt, so every lesson of the teacher counts, whatever its class or subject. Two
 * switches decide whether parts 0 and 3 count toward the daily limits.
 */
#include "scheduling/engine/PaikeEngine.h"

// Every check counts in the working timetable before the new lesson is placed, so a maximum of
// m allows m slots; a maximum of 0, or no row, means no maximum.

namespace {

int mostOfPart(const tagTEACHERRESMOST& row, int wubie) {
    // Parts 0 to 3 pick their maximum; any other part yields 0, read as no maximum.
    return wubie >= 0 && wubie < 4 ? row.MostByWubie[wubie] : 0;
}

}  // namespace

const tagTEACHERRESTIMESLICE& CPaikeEngine::TeacherSlotRow(const QString& teacherID, const tagTIMESLICE& slot) const {
    // Kept rows for this teacher take precedence over the teacher tables.
    if (auto* kept = m_LimitRows.ForTeacher(teacherID))
        return m_LimitRows.Slot(*kept, slot);
    return paike::TeacherRow(m_TeacherResTimeslice, teacherID, slot);
}

const tagTEACHERRESMOST& CPaikeEngine::TeacherDayRow(const QString& teacherID, int xingqi) const {
    if (auto* kept = m_LimitRows.ForTeacher(teacherID))
        return m_LimitRows.Day(*kept, xingqi);
    return paike::TeacherRow(m_TeacherResMost, teacherID, xingqi);
}

const tagTEACHERTIMESLICEMOST& CPaikeEngine::TeacherPeriodRow(const QString& teacherID, int wubie, int kejie) const {
    if (auto* kept = m_LimitRows.ForTeacher(teacherID))
        return m_LimitRows.Period(*kept, wubie, kejie);
    return paike::TeacherRow(m_TeacherTimesliceMost, teacherID, wubie, kejie);
}

const tagTEACHERWUBIEMOST& CPaikeEngine::TeacherPartRow(const QString& teacherID, int wubie) const {
    if (auto* kept = m_LimitRows.ForTeacher(teacherID))
        return m_LimitRows.Part(*kept, wubie);
    return paike::TeacherRow(m_TeacherWubieMost, teacherID, wubie);
}

int CPaikeEngine::CountTeacherLessonsInPart(const QString& teacherID, int xingqi, int wubie) const {
    int count = 0;
    // Periods are numbered from 1 to the part's count.
    const int periods = PeriodsOf(wubie);
    for (int j = 1; j <= periods; ++j)
        if (TeacherBusyAt(teacherID, tagTIMESLICE{xingqi, j, wubie}))
            ++count;
    return count;
}

int CPaikeEngine::IsTeacherAvailable(const QString& teacherID, tagTIMESLICE slot) const {
    // Only tag 4 refuses; unlike IsSubjectAvailable, every other tag returns plain 1.
    return TeacherSlotRow(teacherID, slot).Tag == 4 ? 0 : 1;
}

int CPaikeEngine::CheckTeacherPeriodWeekly(const QString& teacherID, tagTIMESLICE slot) const {
    const int most = TeacherPeriodRow(teacherID, slot.Wubie, slot.Kejie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays())
        if (TeacherBusyAt(teacherID, tagTIMESLICE{day, slot.Kejie, slot.Wubie}))
            ++count;
    // Example: most 3 with the teacher busy at this period on three school days refuses; on two it
    // passes.
    return count < most ? 1 : 0;
}

int CPaikeEngine::CheckTeacherPartWeekly(const QString& teacherID, tagTIMESLICE slot) const {
    const int most = TeacherPartRow(teacherID, slot.Wubie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays()) {
        count += CountTeacherLessonsInPart(teacherID, day, slot.Wubie);
        // Stops once the running total reaches the maximum, as later days can only add to it.
        if (count >= most)
            return 0;
    }
    return 1;
}

int CPaikeEngine::CheckTeacherDaily(const QString& teacherID, tagTIMESLICE slot, int withDayTotal) const {
    const tagTEACHERRESMOST& row = TeacherDayRow(teacherID, slot.Xingqi);
    const int most = mostOfPart(row, slot.Wubie);
    if (most != 0) {
        int count = CountTeacherLessonsInPart(teacherID, slot.Xingqi, slot.Wubie);
        // With m_CountMorningReading set, part 1's maximum also counts part-0 lessons: maximum 4
        // with three in part 1 and one in part 0 refuses.
        if (m_CountMorningReading.load() != 0 && slot.Wubie == 1)
            count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 0);
        if (count >= most)
            return 0;
    }
    if (row.QuantianMost != 0 && withDayTotal != 0)
        return CheckTeacherDayTotal(teacherID, slot);
    return 1;
}

int CPaikeEngine::CheckTeacherDayTotal(const QString& teacherID, tagTIMESLICE slot) const {
    const int most = TeacherDayRow(teacherID, slot.Xingqi).QuantianMost;
    if (most == 0)
        return 1;
    const bool countEvening = m_CountEveningStudy.load() != 0;
    const bool countMorningReading = m_CountMorningReading.load() != 0;
    // A part that does not count toward the whole day is never refused by it.
    if (slot.Wubie == 3 && !countEvening)
        return 1;
    if (slot.Wubie == 0 && !countMorningReading)
        return 1;
    // Parts 1 and 2 always count; part 3 only with m_CountEveningStudy set, part 0 only with
    // m_CountMorningReading set.
    int count = CountTeacherLessonsInPart(teacherID, slot.Xingqi, 2);
    if (countEvening)
        count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 3);
    count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 1);
    if (countMorningReading)
        count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 0);
    // Example: most 6 with five counted lessons passes, so the sixth may be placed.
    return count < most ? 1 : 0;
}
