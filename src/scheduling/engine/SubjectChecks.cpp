/*
 * Decides whether a class's subject may take a slot under the subject's limits: the slot's state,
 * how many classes hold the subject at once, weekly counts at one period and in one part of the
 * day, and daily counts per part and for the whole day. Each limit row comes from the run's kept
 * rows (m_LimitRows) when they hold the class and subject, otherwise from the grade's tables.
 * CheckLessonSlot chains the clash tests, the teacher checks and these, passing only when all
 * pass.
 */
#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"

// The subject's limits are those of the class's grade; counts are numbers of slots in which the
// class has the subject, taken before the new lesson is placed.

namespace {

// Parts 0 to 3 pick their maximum; any other part yields 0, which the checks read as no maximum.
int mostOfPart(const tagSUBJECTRESMOST& row, int wubie) {
    return wubie >= 0 && wubie < 4 ? row.MostByWubie[wubie] : 0;
}

// The grade of the class asked about last, per thread: a run asks for one class many times in a
// row, and cutting the grade out of the ID each time costs an allocation.
const QString& gradeOf(const QString& banjiID) {
    thread_local QString lastClass;
    thread_local QString lastGrade;
    // Nullness is compared too, as QString equality treats a null and an empty string as equal;
    // without it a null ID after an empty one would reuse the cached grade.
    if (banjiID != lastClass || banjiID.isNull() != lastClass.isNull()) {
        lastClass = banjiID;
        lastGrade = GradeOfClass(banjiID);
    }
    // The reference stays valid until the next call on this thread with another class.
    return lastGrade;
}

}  // namespace

const tagSUBJECTRESTIMESLICE& CPaikeEngine::SubjectSlotRow(const QString& subjectID, const QString& banjiID,
                                                           const tagTIMESLICE& slot) const {
    // Kept rows for this class and subject take precedence over the grade tables.
    if (auto* kept = m_LimitRows.ForSubject(banjiID, subjectID))
        return m_LimitRows.Slot(*kept, slot);
    return paike::SubjectRow(m_SubjectResTimeslice, gradeOf(banjiID), subjectID, slot);
}

const tagSUBJECTRESMOST& CPaikeEngine::SubjectDayRow(const QString& subjectID, const QString& banjiID,
                                                     int xingqi) const {
    if (auto* kept = m_LimitRows.ForSubject(banjiID, subjectID))
        return m_LimitRows.Day(*kept, xingqi);
    return paike::SubjectRow(m_SubjectResMost, gradeOf(banjiID), subjectID, xingqi);
}

const tagSUBJECTTIMESLICEMOST& CPaikeEngine::SubjectPeriodRow(const QString& subjectID, const QString& banjiID,
                                                              int wubie, int kejie) const {
    if (auto* kept = m_LimitRows.ForSubject(banjiID, subjectID))
        return m_LimitRows.Period(*kept, wubie, kejie);
    return paike::SubjectRow(m_SubjectTimesliceMost, gradeOf(banjiID), subjectID, wubie, kejie);
}

const tagSUBJECTWUBIEMOST& CPaikeEngine::SubjectPartRow(const QString& subjectID, const QString& banjiID,
                                                        int wubie) const {
    if (auto* kept = m_LimitRows.ForSubject(banjiID, subjectID))
        return m_LimitRows.Part(*kept, wubie);
    return paike::SubjectRow(m_SubjectWubieMost, gradeOf(banjiID), subjectID, wubie);
}

int CPaikeEngine::CountBanjiSubjectInPart(const QString& banjiID, const QString& subjectID, int xingqi,
                                          int wubie) const {
    int count = 0;
    // Periods are numbered from 1 to the part's count.
    const int periods = PeriodsOf(wubie);
    for (int j = 1; j <= periods; ++j)
        if (BanjiHasSubjectAt(banjiID, subjectID, tagTIMESLICE{xingqi, j, wubie}))
            ++count;
    return count;
}

int CPaikeEngine::IsSubjectAvailable(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const {
    const int tag = SubjectSlotRow(subjectID, banjiID, slot).Tag;
    // Tag 4 refuses the slot; any other tag t returns t + 1, so tag 0 still reads as available and
    // tag 2 returns 3.
    return tag == 4 ? 0 : tag + 1;
}

int CPaikeEngine::CheckSubjectSimultaneous(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const {
    // The lesson being placed counts as one arriving class.
    return CheckSubjectSimultaneous(subjectID, banjiID, slot, 1);
}

int CPaikeEngine::CheckSubjectSimultaneous(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot,
                                           int arriving) const {
    const int most = SubjectDayRow(subjectID, banjiID, slot.Xingqi).Tongshi;
    if (most == 0)
        return 1;
    int count = m_Occupancy.ClassesWithSubject(subjectID, slot);
    // A negative figure from the occupancy index is taken as unknown, and every class is scanned
    // instead.
    if (count < 0) {
        count = 0;
        for (const tagBANJIINFO& banji : m_Classes.IDArray())
            if (BanjiHasSubjectAt(banji.ID, subjectID, slot))
                ++count;
    }
    // Example: most 3, two classes already there, one arriving: 2 + 1 <= 3 passes; with three
    // already there it refuses.
    return count + arriving <= most ? 1 : 0;
}

int CPaikeEngine::CheckSubjectPeriodWeekly(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const {
    const int most = SubjectPeriodRow(subjectID, banjiID, slot.Wubie, slot.Kejie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays())
        if (BanjiHasSubjectAt(banjiID, subjectID, tagTIMESLICE{day, slot.Kejie, slot.Wubie}))
            ++count;
    // Example: most 2 and two school days already holding the subject at this period refuses the
    // slot.
    return count < most ? 1 : 0;
}

int CPaikeEngine::CheckSubjectPartWeekly(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const {
    const int most = SubjectPartRow(subjectID, banjiID, slot.Wubie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays()) {
        count += CountBanjiSubjectInPart(banjiID, subjectID, day, slot.Wubie);
        // Stops once the running total reaches the maximum, as later days can only add to it.
        if (count >= most)
            return 0;
    }
    return 1;
}

int CPaikeEngine::CheckSubjectDaily(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot, int withDayTotal) const {
    const tagSUBJECTRESMOST& row = SubjectDayRow(subjectID, banjiID, slot.Xingqi);
    // The part's maximum is checked first; the whole-day total only when the caller asks for it
    // and the row sets one.
    const int most = mostOfPart(row, slot.Wubie);
    if (most != 0 && CountBanjiSubjectInPart(banjiID, subjectID, slot.Xingqi, slot.Wubie) >= most)
        return 0;
    if (row.QuantianMost != 0 && withDayTotal != 0)
        return CheckSubjectDayTotal(subjectID, banjiID, slot);
    return 1;
}

int CPaikeEngine::CheckSubjectDayTotal(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const {
    const int most = SubjectDayRow(subjectID, banjiID, slot.Xingqi).QuantianMost;
    if (most == 0)
        return 1;
    // Morning reading and evening study subjects have no whole-day maximum.
    const auto* kept = m_LimitRows.ForSubject(banjiID, subjectID);
    // Kept rows carry the subject's type; otherwise it is read from the subject table.
    const int type = kept ? kept->type : m_Subjects.GetByID(subjectID).Type;
    if (type == 3 || type == 4)
        return 1;
    // Only parts 1 and 2 count toward the whole day: most 4 with two lessons in each refuses.
    const int count = CountBanjiSubjectInPart(banjiID, subjectID, slot.Xingqi, 1) +
                      CountBanjiSubjectInPart(banjiID, subjectID, slot.Xingqi, 2);
    return count < most ? 1 : 0;
}

int CPaikeEngine::CheckLessonSlot(tagTIMESLICE slot, tagTEACHERSUBJECT assignment) const {
    const QString& t = assignment.TeacherID;
    const QString& c = assignment.BanjiID;
    const QString& s = assignment.SubjectID;
    // Every check only reads: the clash tests first, as they refuse most slots.
    if (TeacherBusyAt(t, slot) || BanjiBusyAt(c, slot))
        return 0;
    // Passing 1 makes CheckTeacherDaily also apply the teacher's whole-day total.
    if (!IsTeacherAvailable(t, slot) || !CheckTeacherPeriodWeekly(t, slot) || !CheckTeacherPartWeekly(t, slot) ||
        !CheckTeacherDaily(t, slot, 1))
        return 0;
    if (!IsSubjectAvailable(s, c, slot))
        return 0;
    // Passing 1 makes CheckSubjectDaily also apply the subject's whole-day total.
    if (!CheckSubjectSimultaneous(s, c, slot) || !CheckSubjectPeriodWeekly(s, c, slot) ||
        !CheckSubjectPartWeekly(s, c, slot) || !CheckSubjectDaily(s, c, slot, 1))
        return 0;
    return 1;
}
