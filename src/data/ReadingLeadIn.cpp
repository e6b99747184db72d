/*
 * Decides which lesson in a class's 上午 period-1 slot a morning reading of each kind may precede,
 * and whether the 早读 slot before it is still free. SomeDayLeadsIn applies any such lead-in test to
 * the timetable over a list of days. OwnLessonsOf builds the test of whether an assignment still
 * leaves a teacher lessons of their own after combined classes and pairs.
 */
#include "data/ReadingLeadIn.h"

#include "data/CourseAllIndex.h"
#include "data/GroupPhase.h"
#include "data/PairPhase.h"
#include "data/SelectionIndex.h"
#include "data/TakenPeriods.h"

bool LeadsOrdinaryReading(const tagCOURSEALL& lesson, const QString& teacher, const QString& mainSubject) {
    // Both group and pair IDs must be empty, so a combined or pair lesson of the same subject and
    // teacher does not count.
    return lesson.HebanID.isEmpty() && lesson.DanshuangID.isEmpty() && lesson.SubjectID == mainSubject &&
           lesson.TeacherID == teacher;
}

GivesOwnLessons OwnLessonsOf(const CTeacherSubjectIndex& assignments, const CHebankeIndex& groups,
                             const CDanshuangkeIndex& pairs) {
    return [&](const QString& teacher, const QString& banji, const QString& subject) {
        const tagTEACHERSUBJECT key{teacher, banji, subject, 0};
        // Contains is checked before Lookup. The assignment counts only when its Num exceeds what
        // groups and pairs take: Num 5 with 5 taken gives false.
        return assignments.Contains(key) &&
               assignments.Lookup(key).Num - PeriodsTakenByGroups(groups, pairs, teacher, subject, banji) > 0;
    };
}

bool LeadsGroupReading(const tagCOURSEALL& lesson, const QString& teacher, const QString& mainSubject,
                       const std::vector<QString>& members, const CHebankeIndex& groups) {
    // Members are compared as ordered vectors, so the same classes in another order do not match.
    return !lesson.HebanID.isEmpty() && lesson.TeacherID == teacher && lesson.SubjectID == mainSubject &&
           MembersOfGroup(groups, lesson.HebanID) == members;
}

bool LeadsPairReading(const tagCOURSEALL& lesson, const ReadingMains& mains, const CDanshuangkeIndex& pairs) {
    // A pair the table does not hold (a stored lesson of a pair since deleted) has no sides and
    // is no main pair.
    return !lesson.DanshuangID.isEmpty() && IsMainPairOf(SidesOfPair(pairs, lesson.DanshuangID), mains);
}

tagCOURSEALL MainSlotLesson(const CCourseAllIndex& timetable, const QString& banji, int day) {
    return timetable.GetAtByBanjiID(timetable.FindFirstByBanjiIDAndTimeslice(banji, MainLessonSlot(day)));
}

bool ReadingSlotFree(const CCourseAllIndex& timetable, int day, const std::vector<QString>& classes,
                     const std::vector<QString>& teachers) {
    const tagTIMESLICE slot = ReadingSlotBefore(day);
    // A lesson of any listed class or teacher in the reading slot makes it not free. Empty lists
    // leave it free.
    for (const QString& banji : classes)
        if (timetable.HasBanjiLessonAt(banji, slot))
            return false;
    for (const QString& teacher : teachers)
        if (timetable.HasTeacherLessonAt(teacher, slot))
            return false;
    return true;
}

bool SomeDayLeadsIn(const CCourseAllIndex& timetable, const std::vector<int>& days, const QString& banji,
                    const std::function<bool(const tagCOURSEALL&)>& leads) {
    for (const int day : days) {
        const int at = timetable.FindFirstByBanjiIDAndTimeslice(banji, MainLessonSlot(day));
        // A day whose main slot has no lesson for the class is skipped rather than passed to
        // leads.
        if (at >= 0 && leads(timetable.GetAtByBanjiID(at)))
            return true;
    }
    return false;
}
