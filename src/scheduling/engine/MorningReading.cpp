#include "scheduling/engine/PaikeEngine.h"

#include "data/ReadingLeadIn.h"

// The ordinary morning reading goes right before the first morning lesson of its main subject,
// given by the same teacher, so that the reading leads into that lesson (ReadingLeadIn.h).

void CPaikeEngine::PlaceOrdinaryZaodu() {
    if (PeriodsOf(0) < 1)
        return;
    CTeacherSubjectIndex local;
    std::vector<tagTEACHERSUBJECT> records;
    for (const tagTEACHERSUBJECT& record : m_TeacherSubjects.byTeacherID().Items())
        if (m_Subjects.GetByID(record.SubjectID).Type == 3)
            records.push_back(record);
    local.Load(records);
    const bool anyDay = m_MorningReading.load() == 0;
    for (int i = local.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT record = local.GetAtByBanjiID(i);
        if ((anyDay ? PlaceMorningReadingAnyDay(record) : AttachMorningReading(record)) == 1)
            local.Remove(record);
        if (m_Progress.bStop.load() != 0)
            return;
    }
}

int CPaikeEngine::AttachMorningReading(tagTEACHERSUBJECT assignment) {
    // Kept as the scheduler has always had it: at least two morning periods are required.
    if (m_School.Mornum < 2)
        return 0;
    const QString mainSubject = m_ZhukeZaodu.GetByZaoduID(assignment.SubjectID).ZhukeID;
    if (mainSubject.isEmpty())
        return 0;
    int remaining = assignment.Num;
    for (const int day : SchoolDays()) {
        if (remaining <= 0)
            return 1;
        if (!LeadsOrdinaryReading(MainSlotLesson(m_CourseAll, assignment.BanjiID, day), assignment.TeacherID,
                                  mainSubject))
            continue;
        const tagTIMESLICE slot = ReadingSlotBefore(day);
        if (!CanPlaceOrdinaryZaoduAt(slot, assignment))
            continue;
        tagCOURSEALL lesson;
        lesson.BanjiID = assignment.BanjiID;
        lesson.SubjectID = assignment.SubjectID;
        lesson.TeacherID = assignment.TeacherID;
        lesson.Timeslice = slot;
        lesson.Type = 1;
        if (RecordLesson(lesson).isEmpty())
            return 0;  // no lesson ID left: the run is stopping
        SubtractTeacherSubjectNum(m_TeacherSubjects, assignment, 1);
        --remaining;
    }
    return remaining <= 0 ? 1 : 0;
}

int CPaikeEngine::CanPlaceOrdinaryZaoduAt(tagTIMESLICE slot, tagTEACHERSUBJECT assignment) const {
    // The eleven checks of an ordinary lesson, in the order the lesson check runs them.
    return CheckLessonSlot(slot, assignment);
}

int CPaikeEngine::PlaceMorningReadingAnyDay(tagTEACHERSUBJECT assignment) {
    // 随便: any morning-reading period the checks allow, one a day while days are left, the days
    // and periods in the school's order; only lessons beyond the days share a morning.
    int remaining = assignment.Num;
    tagCOURSEALL lesson;
    lesson.BanjiID = assignment.BanjiID;
    lesson.SubjectID = assignment.SubjectID;
    lesson.TeacherID = assignment.TeacherID;
    lesson.Type = 1;
    for (const bool onePerDay : {true, false}) {
        for (const int day : SchoolDays()) {
            for (int period = 1; period <= PeriodsOf(0) && remaining > 0; ++period) {
                const tagTIMESLICE slot{day, period, 0};
                if (!CanPlaceOrdinaryZaoduAt(slot, assignment))
                    continue;
                lesson.Timeslice = slot;
                if (RecordLesson(lesson).isEmpty())
                    return 0;  // no lesson ID left: the run is stopping
                SubtractTeacherSubjectNum(m_TeacherSubjects, assignment, 1);
                --remaining;
                if (onePerDay)
                    break;
            }
        }
    }
    return remaining <= 0 ? 1 : 0;
}
