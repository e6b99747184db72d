#include "scheduling/engine/PaikeEngine.h"

#include "data/FieldReaders.h"

// When an ordinary lesson finds no slot, the option 提高成功率(会牺牲质量) lets the scheduler move
// one of the class's ordinary lessons elsewhere and give the freed slot to the waiting lesson.

// A lesson moves only within the parts of the day where the placement phases put its subject's
// type: morning reading at 早读, evening study in the evening, every other type (正课, 副科, …)
// in the morning and afternoon. Freeing a slot must never carry a 副科 into 早读 or the evening.
bool CPaikeEngine::PartSuitsSubjectType(int wubie, int subjectType) {
    switch (subjectType) {
    case 3: return wubie == 0;  // 早读
    case 4: return wubie == 3;  // 晚自习
    default: return wubie == 1 || wubie == 2;
    }
}

void CPaikeEngine::restoreUnrecorded(const tagCOURSEALL& lesson) {
    noteTouched(lesson);
    CourseAllInsert(lesson);
    m_Progress.nPlaced.fetch_add(1);
    if (m_CourseSaved.ContainsID(lesson.ID))
        m_CourseDelete.RemoveByID(lesson.ID);
    else
        m_CourseInsert.Insert(lesson);
}

int CPaikeEngine::RelocateForSuccess(tagCOURSEALL waiting) {
    if (m_RaiseSuccessRate.load() == 0)
        return 0;
    // The class's free slots, in week order: the only places a blocking lesson can go. Nothing
    // is recorded until a move succeeds, so they stay free throughout the search.
    std::vector<tagTIMESLICE> freeSlots;
    for (const tagTIMESLICE& candidate : m_Timeslices)
        if (!BanjiBusyAt(waiting.BanjiID, candidate))
            freeSlots.push_back(candidate);
    for (const tagTIMESLICE& s : m_Timeslices) {
        const int first = m_CourseAll.FindFirstByBanjiIDAndTimeslice(waiting.BanjiID, s);
        if (first < 0)
            continue;
        tagCOURSEALL blocking = m_CourseAll.GetAtByBanjiID(first);
        // Combined-class, odd/even-week and self-study lessons are never moved.
        if (blocking.Type != 1)
            continue;
        if (!CanReplaceLesson(waiting, blocking))
            continue;
        bool found = false;
        tagTIMESLICE t;
        for (const tagTIMESLICE& candidate : freeSlots) {
            tagCOURSEALL target;
            target.Timeslice = candidate;
            if (CanMoveLesson(blocking, target)) {
                t = candidate;
                found = true;
                break;
            }
        }
        if (!found)
            continue;

        const bool sameDay = t.Xingqi == s.Xingqi;
        const bool samePart = t.Wubie == s.Wubie;
        const bool samePeriod = t.Kejie == s.Kejie;
        if (waiting.TeacherID == blocking.TeacherID) {
            const QString& teacher = waiting.TeacherID;
            if (sameDay && !(samePart ? CheckTeacherDaily(teacher, s, 1) : CheckTeacherDayTotal(teacher, s)))
                continue;
            if (samePart) {
                if (samePeriod && !CheckTeacherPeriodWeekly(teacher, s))
                    continue;
                if (!CheckTeacherPartWeekly(teacher, s))
                    continue;
            }
        }
        if (waiting.SubjectID == blocking.SubjectID) {
            const QString& subject = waiting.SubjectID;
            const QString& banji = waiting.BanjiID;
            if (sameDay &&
                !(samePart ? CheckSubjectDaily(subject, banji, s, 1) : CheckSubjectDayTotal(subject, banji, s)))
                continue;
            if (samePart) {
                if (!CheckSubjectPartWeekly(subject, banji, s))
                    continue;
                if (samePeriod && !CheckSubjectPeriodWeekly(subject, banji, s))
                    continue;
            }
        }

        const tagCOURSEALL original = blocking;
        UnrecordLesson(blocking);
        blocking.Timeslice = t;
        const QString movedID = RecordLesson(blocking);
        if (movedID.isEmpty()) {
            // Out of lesson IDs: the blocking lesson goes back where it was, nothing is lost.
            restoreUnrecorded(original);
            return 0;
        }
        waiting.Timeslice = s;
        if (RecordLesson(waiting).isEmpty()) {
            UndoNewLesson(movedID);
            restoreUnrecorded(original);
            return 0;
        }
        return 1;
    }
    return 0;
}

int CPaikeEngine::CanReplaceLesson(tagCOURSEALL waiting, tagCOURSEALL blocking) const {
    const tagTIMESLICE s = blocking.Timeslice;
    const QString& banji = waiting.BanjiID;
    if (!PartSuitsSubjectType(s.Wubie, m_Subjects.GetByID(waiting.SubjectID).Type))
        return 0;
    if (m_ProtectStored.load() != 0 && m_CourseSaved.HasBanjiLessonAt(banji, s))
        return 0;

    const int first = m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, s);
    const int last = m_CourseAll.FindLastByBanjiIDAndTimeslice(banji, s);
    const tagCOURSEALL firstLesson = m_CourseAll.GetAtByBanjiID(first);
    const tagCOURSEALL lastLesson = m_CourseAll.GetAtByBanjiID(last);
    const bool sameTeacher = waiting.TeacherID == firstLesson.TeacherID || waiting.TeacherID == lastLesson.TeacherID;
    const bool sameSubject = waiting.SubjectID == firstLesson.SubjectID || waiting.SubjectID == lastLesson.SubjectID;

    if (!sameTeacher) {
        const QString& teacher = waiting.TeacherID;
        if (TeacherBusyAt(teacher, s))
            return 0;
        if (!IsTeacherAvailable(teacher, s) || !CheckTeacherDaily(teacher, s, 1) ||
            !CheckTeacherPeriodWeekly(teacher, s) || !CheckTeacherPartWeekly(teacher, s))
            return 0;
    }
    if (!sameSubject) {
        // A fixed lesson stays where it is.
        if (LookupSubjectResTimeslice(m_SubjectResTimeslice, GradeOfClass(banji), blocking.SubjectID, s).Tag == 2)
            return 0;
        const QString& subject = waiting.SubjectID;
        if (!IsSubjectAvailable(subject, banji, s) || !CheckSubjectDaily(subject, banji, s, 1) ||
            !CheckSubjectSimultaneous(subject, banji, s) || !CheckSubjectPartWeekly(subject, banji, s) ||
            !CheckSubjectPeriodWeekly(subject, banji, s))
            return 0;
    }
    return 1;
}

int CPaikeEngine::CanMoveLesson(tagCOURSEALL blocking, tagCOURSEALL target) const {
    const tagTIMESLICE s = blocking.Timeslice;
    const tagTIMESLICE t = target.Timeslice;
    const QString& teacher = blocking.TeacherID;
    const QString& subject = blocking.SubjectID;
    const QString& banji = blocking.BanjiID;
    if (t.Code() == s.Code())
        return 0;
    const int subjectType = m_Subjects.GetByID(subject).Type;
    if (!PartSuitsSubjectType(t.Wubie, subjectType))
        return 0;
    if (LookupSubjectResTimeslice(m_SubjectResTimeslice, GradeOfClass(banji), subject, s).Tag == 2)
        return 0;
    if (!IsTeacherAvailable(teacher, t) || TeacherBusyAt(teacher, t))
        return 0;
    const bool sameDay = t.Xingqi == s.Xingqi;
    const bool samePart = t.Wubie == s.Wubie;
    if (!sameDay) {
        if (!CheckTeacherDaily(teacher, t, 1))
            return 0;
    } else if (!samePart) {
        if (!CheckTeacherDaily(teacher, t, 0))
            return 0;
    }
    if (!CheckTeacherPeriodWeekly(teacher, t) || !CheckTeacherPartWeekly(teacher, t))
        return 0;
    if (!IsSubjectAvailable(subject, banji, t))
        return 0;
    if (sameDay && !samePart) {
        if (!CheckSubjectDaily(subject, banji, t, 0))
            return 0;
    } else if (!sameDay && subjectType == 1) {
        if (!CheckSubjectDaily(subject, banji, t, 1))
            return 0;
    }
    if (!CheckSubjectSimultaneous(subject, banji, t))
        return 0;
    if (!samePart || t.Kejie != s.Kejie) {
        if (!CheckSubjectPeriodWeekly(subject, banji, t))
            return 0;
        if (!samePart && !CheckSubjectPartWeekly(subject, banji, t))
            return 0;
    }
    return 1;
}
