#include "scheduling/engine/PaikeEngine.h"

// Every check counts in the working timetable before the new lesson is placed, so a maximum of
// m allows m slots; a maximum of 0, or no row, means no maximum.

namespace {

int mostOfPart(const tagTEACHERRESMOST& row, int wubie) {
    return wubie >= 0 && wubie < 4 ? row.MostByWubie[wubie] : 0;
}

// The stored row itself, or an empty row: the checks read a number or two of it.
template <class Index, class... Key>
const typename Index::Record& rowOf(const Index& table, const QString& teacher, const Key&... key) {
    static const typename Index::Record none{};
    const int at = table.Find(teacher, key...);
    return at < 0 ? none : table.Items()[at];
}

}  // namespace

int CPaikeEngine::CountTeacherLessonsInPart(const QString& teacherID, int xingqi, int wubie) const {
    int count = 0;
    const int periods = PeriodsOf(wubie);
    for (int j = 1; j <= periods; ++j)
        if (m_CourseAll.HasTeacherLessonAt(teacherID, tagTIMESLICE{xingqi, j, wubie}))
            ++count;
    return count;
}

int CPaikeEngine::IsTeacherAvailable(const QString& teacherID, tagTIMESLICE slot) const {
    return rowOf(m_TeacherResTimeslice, teacherID, slot).Tag == 4 ? 0 : 1;
}

int CPaikeEngine::CheckTeacherPeriodWeekly(const QString& teacherID, tagTIMESLICE slot) const {
    const int most = rowOf(m_TeacherTimesliceMost, teacherID, slot.Wubie, slot.Kejie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays())
        if (m_CourseAll.HasTeacherLessonAt(teacherID, tagTIMESLICE{day, slot.Kejie, slot.Wubie}))
            ++count;
    return count < most ? 1 : 0;
}

int CPaikeEngine::CheckTeacherPartWeekly(const QString& teacherID, tagTIMESLICE slot) const {
    const int most = rowOf(m_TeacherWubieMost, teacherID, slot.Wubie).MostNum;
    if (most == 0)
        return 1;
    int count = 0;
    for (const int day : SchoolDays()) {
        count += CountTeacherLessonsInPart(teacherID, day, slot.Wubie);
        if (count >= most)
            return 0;
    }
    return 1;
}

int CPaikeEngine::CheckTeacherDaily(const QString& teacherID, tagTIMESLICE slot, int withDayTotal) const {
    const tagTEACHERRESMOST& row = rowOf(m_TeacherResMost, teacherID, slot.Xingqi);
    const int most = mostOfPart(row, slot.Wubie);
    if (most != 0) {
        int count = CountTeacherLessonsInPart(teacherID, slot.Xingqi, slot.Wubie);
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
    const int most = rowOf(m_TeacherResMost, teacherID, slot.Xingqi).QuantianMost;
    if (most == 0)
        return 1;
    const bool countEvening = m_CountEveningStudy.load() != 0;
    const bool countMorningReading = m_CountMorningReading.load() != 0;
    // A part that does not count toward the whole day is never refused by it.
    if (slot.Wubie == 3 && !countEvening)
        return 1;
    if (slot.Wubie == 0 && !countMorningReading)
        return 1;
    int count = CountTeacherLessonsInPart(teacherID, slot.Xingqi, 2);
    if (countEvening)
        count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 3);
    count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 1);
    if (countMorningReading)
        count += CountTeacherLessonsInPart(teacherID, slot.Xingqi, 0);
    return count < most ? 1 : 0;
}
