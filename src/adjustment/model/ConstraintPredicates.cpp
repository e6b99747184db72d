/*
 * Answers whether a lesson's subject or teacher may be put at a target slot under each scheduling
 * limit: availability, per-part and whole-day counts, a school-wide simultaneous count, and weekly
 * counts per period and per part. Each returns nonzero to allow and 0 to refuse. The pair-check
 * steps reach them through predicate(), passing the other lesson's slot, and skip beforehand any
 * test the move cannot affect. Subject limits are looked up by the class's grade, teacher limits
 * by the teacher.
 */
#include "adjustment/model/CTiaokeModel.h"

#include "data/FieldReaders.h"
#include "scheduling/engine/PaikeEngine.h"

// Every predicate counts slots in the working timetable afresh: the next call sees a move at
// once. A maximum of 0 is no limit; a count allows while it is below its maximum.

namespace {

// The periods of a part of the day; nothing for a part that does not exist.
int periodsOf(const CSchoolRecord& school, int wubie) {
    // Parts are numbered 0 to 3; any other value gives 0 periods, so the counting loops below do
    // not run at all.
    return wubie >= 0 && wubie < 4 ? school.WubieJieshu[wubie] : 0;
}

// The daily maximum of a part of the day: morning reading has none.
template <class Most>
int partMaximum(const Most& most, int wubie) {
    switch (wubie) {
    case 1:
        return most.MorMostNum;
    case 2:
        return most.AftMostNum;
    case 3:
        return most.EveMostNum;
    default:
        return 0;
    }
}

// The daily test shared by subjects and teachers; has(slot) tells whether the counted lesson
// stands there.
template <class Most, class Has>
int dailyTest(const CSchoolRecord& school, const Most& most, const tagTIMESLICE& slot, int wholeDay, Has has) {
    // The table is read before the move, so a same-subject lesson already in that part counts even
    // if it is the one being moved; test() skips the daily tests when both day and part stay the
    // same.
    const auto countPart = [&](int wubie) {
        int count = 0;
        for (int kejie = 1; kejie <= periodsOf(school, wubie); ++kejie)
            if (has(tagTIMESLICE{slot.Xingqi, kejie, wubie}))
                ++count;
        return count;
    };
    const int partMost = partMaximum(most, slot.Wubie);
    // Example: MorMostNum 2, and the class already has the subject in morning periods 1 and 3 of
    // that day. The count is 2, which is not below 2, so the slot is refused.
    if (partMost != 0 && countPart(slot.Wubie) >= partMost)
        return 0;
    // The whole-day maximum covers morning and afternoon together. It is asked for only when the
    // caller sets wholeDay, and an evening or morning-reading slot skips it.
    if (wholeDay != 0 && most.QuantianMost != 0 && (slot.Wubie == 1 || slot.Wubie == 2) &&
        countPart(1) + countPart(2) >= most.QuantianMost)
        return 0;
    return 1;
}

template <class Has>
int periodWeeklyTest(const CSchoolRecord& school, int most, const tagTIMESLICE& slot, Has has) {
    if (most == 0)
        return 1;
    // Same period of the same part on each school day. Example: with a maximum of 2 and the
    // subject already in morning period 1 on Monday and Thursday, morning period 1 of any day is
    // refused.
    int count = 0;
    for (int day : school.XingqiList)
        if (has(tagTIMESLICE{day, slot.Kejie, slot.Wubie}))
            ++count;
    return count < most ? 1 : 0;
}

template <class Has>
int partWeeklyTest(const CSchoolRecord& school, int most, const tagTIMESLICE& slot, Has has) {
    if (most == 0)
        return 1;
    int count = 0;
    // Counts every period of the part day by day and stops once the maximum is reached, since
    // further days can only add to the count.
    for (int day : school.XingqiList) {
        for (int kejie = 1; kejie <= periodsOf(school, slot.Wubie); ++kejie)
            if (has(tagTIMESLICE{day, kejie, slot.Wubie}))
                ++count;
        if (count >= most)
            return 0;
    }
    return 1;
}

}  // namespace

int CTiaokeModel::IsSubjectAvailable(QString subjectID, QString banjiID, tagTIMESLICE slot) const {
    const int tag = LookupSubjectResTimeslice(m_SubjectResTimeslice, GradeOfClass(banjiID), subjectID, slot).Tag;
    // Only tag 4 refuses. Every other tag passes, 0 included, and is returned as tag + 1 so that
    // it stays nonzero.
    return tag == 4 ? 0 : tag + 1;
}

int CTiaokeModel::CheckSubjectDaily(QString subjectID, QString banjiID, tagTIMESLICE slot, int wholeDay) const {
    const tagSUBJECTRESMOST most = LookupSubjectResMost(m_SubjectResMost, GradeOfClass(banjiID), subjectID, slot.Xingqi);
    return dailyTest(m_School, most, slot, wholeDay,
                     [&](const tagTIMESLICE& s) { return m_CourseAll.HasBanjiSubjectAt(banjiID, subjectID, s); });
}

int CTiaokeModel::CheckSubjectSimultaneous(QString subjectID, QString banjiID, tagTIMESLICE slot) const {
    const int most = LookupSubjectResMost(m_SubjectResMost, GradeOfClass(banjiID), subjectID, slot.Xingqi).Tongshi;
    if (most == 0)
        return 1;
    // Every class of the school, whatever its grade.
    int count = 0;
    for (const tagBANJIINFO& banji : m_Banji.IDArray())
        if (m_CourseAll.HasBanjiSubjectAt(banji.ID, subjectID, slot))
            ++count;
    return count < most ? 1 : 0;
}

int CTiaokeModel::CheckSubjectPeriodWeekly(QString subjectID, QString banjiID, tagTIMESLICE slot) const {
    const int most =
        LookupSubjectTimesliceMost(m_SubjectTimesliceMost, GradeOfClass(banjiID), subjectID, slot.Wubie, slot.Kejie)
            .MostNum;
    return periodWeeklyTest(m_School, most, slot, [&](const tagTIMESLICE& s) {
        return m_CourseAll.HasBanjiSubjectAt(banjiID, subjectID, s);
    });
}

int CTiaokeModel::CheckSubjectPartWeekly(QString subjectID, QString banjiID, tagTIMESLICE slot) const {
    const int most = LookupSubjectWubieMost(m_SubjectWubieMost, GradeOfClass(banjiID), subjectID, slot.Wubie).MostNum;
    return partWeeklyTest(m_School, most, slot, [&](const tagTIMESLICE& s) {
        return m_CourseAll.HasBanjiSubjectAt(banjiID, subjectID, s);
    });
}

int CTiaokeModel::IsTeacherAvailable(QString teacherID, tagTIMESLICE slot) const {
    // Same tag rule as for subjects: 4 refuses, and any other tag passes as tag + 1.
    const int tag = m_TeacherResTimeslice.GetByTeacherIDAndTimeslice(teacherID, slot).Tag;
    return tag == 4 ? 0 : tag + 1;
}

int CTiaokeModel::CheckTeacherDaily(QString teacherID, tagTIMESLICE slot, int wholeDay) const {
    const tagTEACHERRESMOST most = LookupTeacherResMost(m_TeacherResMost, teacherID, slot.Xingqi);
    return dailyTest(m_School, most, slot, wholeDay,
                     [&](const tagTIMESLICE& s) { return m_CourseAll.HasTeacherLessonAt(teacherID, s); });
}

int CTiaokeModel::CheckTeacherPeriodWeekly(QString teacherID, tagTIMESLICE slot) const {
    const int most = m_TeacherTimesliceMost.Get(teacherID, slot.Wubie, slot.Kejie).MostNum;
    return periodWeeklyTest(m_School, most, slot,
                            [&](const tagTIMESLICE& s) { return m_CourseAll.HasTeacherLessonAt(teacherID, s); });
}

int CTiaokeModel::CheckTeacherPartWeekly(QString teacherID, tagTIMESLICE slot) const {
    const int most = m_TeacherWubieMost.Get(teacherID, slot.Wubie).MostNum;
    return partWeeklyTest(m_School, most, slot,
                          [&](const tagTIMESLICE& s) { return m_CourseAll.HasTeacherLessonAt(teacherID, s); });
}
