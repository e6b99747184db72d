/*
 * Starts and stops the keeping period, builds each count array from the timetable the first time
 * it is asked for, and keeps every built array current as lessons are added or removed. Teacher
 * and class arrays are counted from one contiguous run of the timetable's teacher or class order.
 * Class-subject arrays come from the class run, filtered by subject. A subject's class count is
 * built from the class-subject arrays of every listed class, so change moves it only through a
 * class-subject array that already exists.
 */
#include "scheduling/engine/Occupancy.h"

#include "scheduling/engine/SameText.h"

namespace paike {

void COccupancy::Start(const CCourseAllIndex& course, const CInfoIndex& classes, int lastDay) {
    Stop();
    m_course = &course;
    // lastDay is clamped to 0 before adding 1, so day 0 is kept even when lastDay is negative.
    m_days = std::max(0, lastDay) + 1;
    // A class the table lists twice gets a weight of 2, and subjectClasses adds that weight for
    // it.
    for (const tagBANJIINFO& banji : classes.IDArray())
        ++m_listed[banji.ID];
    s_keeping = this;
}

void COccupancy::Stop() {
    if (s_keeping == this)
        s_keeping = nullptr;
    m_course = nullptr;
    m_listed.clear();
    m_store.clear();
    m_teachers.clear();
    m_classes.clear();
    m_classSubjects.clear();
    m_subjects.clear();
    m_lastTeacher.clear();
    m_lastBanji.clear();
    m_lastPairBanji.clear();
    m_lastPairSubject.clear();
    m_lastTeacherCounts = m_lastBanjiCounts = m_lastPairCounts = nullptr;
}

template <class First, class InRun>
COccupancy::Counts& COccupancy::findOne(QHash<QString, Counts*>& table, QString& lastID, Counts*& lastCounts,
                                        const QString& id, const data::CourseView& lessons, const First& first,
                                        const InRun& inRun) {
    if (lastCounts && SameTextAsLast(id, lastID))
        return *lastCounts;
    // operator[] inserts a null entry on first use, and the reference lets the next lines fill
    // that entry without a second lookup.
    Counts*& kept = table[id];
    if (!kept)
        kept = &countRun(lessons, first(), inRun);
    lastID = id;
    lastCounts = kept;
    return *kept;
}

COccupancy::Counts& COccupancy::findTeacher(const QString& teacherID) {
    return findOne(
        m_teachers, m_lastTeacher, m_lastTeacherCounts, teacherID, m_course->ByTeacherID(),
        [&] { return m_course->FindFirstByTeacherID(teacherID); },
        [&](const tagCOURSEALL& l) { return l.TeacherID == teacherID; });
}

COccupancy::Counts& COccupancy::findBanji(const QString& banjiID) {
    return findOne(
        m_classes, m_lastBanji, m_lastBanjiCounts, banjiID, m_course->ByBanjiID(),
        [&] { return m_course->FindFirstByBanjiID(banjiID); },
        [&](const tagCOURSEALL& l) { return l.BanjiID == banjiID; });
}

COccupancy::Counts& COccupancy::findBanjiSubject(const QString& banjiID, const QString& subjectID) {
    if (m_lastPairCounts && SameTextAsLast(banjiID, m_lastPairBanji) && SameTextAsLast(subjectID, m_lastPairSubject))
        return *m_lastPairCounts;
    Counts*& kept = m_classSubjects[std::pair<QString, QString>(banjiID, subjectID)];
    if (!kept) {
        kept = &countRun(
            m_course->ByBanjiID(), m_course->FindFirstByBanjiID(banjiID),
            [&](const tagCOURSEALL& l) { return l.BanjiID == banjiID; },
            [&](const tagCOURSEALL& l) { return l.SubjectID == subjectID; });
    }
    m_lastPairBanji = banjiID;
    m_lastPairSubject = subjectID;
    m_lastPairCounts = kept;
    return *kept;
}

COccupancy::Counts& COccupancy::subjectClasses(const QString& subjectID) {
    if (Counts* kept = m_subjects.value(subjectID))
        return *kept;
    Counts& counts = fresh();
    // Each cell counts listed classes, not lessons. A class listed twice that has the subject at a
    // cell adds 2 there, however many of its lessons fall in that cell.
    for (auto listed = m_listed.cbegin(); listed != m_listed.cend(); ++listed) {
        const Counts& has = banjiSubject(listed.key(), subjectID);
        for (size_t cell = 0; cell < counts.size(); ++cell)
            if (has[cell] != 0)
                counts[cell] = std::uint16_t(counts[cell] + listed.value());
    }
    m_subjects.insert(subjectID, &counts);
    return counts;
}

void COccupancy::change(const tagCOURSEALL& lesson, int by) {
    if (!Keeping())
        return;
    // A lesson outside the kept codes changes nothing here, since queries for those codes go to
    // the timetable.
    const int cell = cellOf(lesson.Timeslice);
    if (cell < 0)
        return;
    const size_t at = size_t(cell);
    // Counts not made yet are made from the timetable when first asked for.
    if (Counts* counts = m_teachers.value(lesson.TeacherID))
        (*counts)[at] = std::uint16_t((*counts)[at] + by);
    if (Counts* counts = m_classes.value(lesson.BanjiID))
        (*counts)[at] = std::uint16_t((*counts)[at] + by);
    // A subject's count of classes is made only with the counts of every listed class for it;
    // a class without one is not listed and never counts.
    Counts* pair = m_classSubjects.value(std::pair<QString, QString>(lesson.BanjiID, lesson.SubjectID));
    if (!pair)
        return;
    // The subject count moves only when the class goes from no lesson of the subject at this cell
    // to some, or back. A pair count going 0->1 adds the class's listed weight, 1->0 subtracts it,
    // and 1->2 changes nothing.
    const bool had = (*pair)[at] != 0;
    (*pair)[at] = std::uint16_t((*pair)[at] + by);
    const bool has = (*pair)[at] != 0;
    if (had != has) {
        if (Counts* subject = m_subjects.value(lesson.SubjectID)) {
            // For a class that is not in the class table, listed is 0 and the subject count stays
            // as it is.
            const int listed = m_listed.value(lesson.BanjiID);
            (*subject)[at] = std::uint16_t((*subject)[at] + (has ? listed : -listed));
        }
    }
}

int COccupancy::ClassesWithSubject(const QString& subjectID, const tagTIMESLICE& slot) {
    const int cell = cellOf(slot);
    if (cell < 0 || !Keeping())
        return -1;
    // Building the subject's array on its first call also builds the class-subject array of every
    // listed class.
    return subjectClasses(subjectID)[size_t(cell)];
}

}  // namespace paike
