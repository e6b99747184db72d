/*
 * Places the ordinary evening-study lessons. Assignment rows whose subject is of type 4 are copied
 * into a local table and run in slack batches. PlaceLessonCandidatesWanzixi places each row in the
 * preference order of its subject and teacher. m_EveningStudy chooses between whole evenings and
 * single slots, and single-slot mode also tries RelocateForSuccess for what is left.
 * EveningBatchEnds uses progress to decide when a batch closes.
 */
#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include <cmath>

bool CPaikeEngine::EveningBatchEnds(int n, int batchSize, long long done, long long total) {
    // With nothing to place, every batch ends at once and the division below never sees a zero
    // total.
    if (total <= 0)
        return true;
    // The batch shrinks as work is done: batchSize 10, done 4, total 20 gives trunc(10*5/20) = 2,
    // so the batch ends once n+1 > 8; when done+1 reaches total the limit drops to zero or below
    // and any n ends it.
    const double shrink = std::trunc(double(batchSize) * double(done + 1) / double(total));
    return double(n + 1) > double(batchSize) - shrink;
}

int CPaikeEngine::CanPlaceOrdinaryWanzixiAt(tagTIMESLICE slot, tagTEACHERSUBJECT assignment) const {
    const QString& t = assignment.TeacherID;
    const QString& c = assignment.BanjiID;
    const QString& s = assignment.SubjectID;
    if (TeacherBusyAt(t, slot) || BanjiBusyAt(c, slot))
        return 0;
    if (!IsTeacherAvailable(t, slot) || !IsSubjectAvailable(s, c, slot))
        return 0;
    if (!CheckTeacherDaily(t, slot, 1) || !CheckTeacherPeriodWeekly(t, slot) || !CheckTeacherPartWeekly(t, slot))
        return 0;
    if (!CheckSubjectPartWeekly(s, c, slot) || !CheckSubjectSimultaneous(s, c, slot) ||
        !CheckSubjectPeriodWeekly(s, c, slot) || !CheckSubjectDaily(s, c, slot, 1))
        return 0;
    return 1;
}

int CPaikeEngine::PlaceLessonCandidatesWanzixi(QString teacherID, QString banjiID, QString subjectID, int num) {
    // Num is left 0; the key only carries the three IDs for the slot test and for SubtractNum.
    const tagTEACHERSUBJECT key{teacherID, banjiID, subjectID, 0};
    tagCOURSEALL lesson;
    lesson.TeacherID = teacherID;
    lesson.BanjiID = banjiID;
    lesson.SubjectID = subjectID;
    lesson.Type = 1;
    const auto test = [&](const tagTIMESLICE& slot) { return CanPlaceOrdinaryWanzixiAt(slot, key); };
    const auto record = [&](const tagTIMESLICE& slot, std::vector<QString>& ids) {
        lesson.Timeslice = slot;
        const QString id = RecordLesson(lesson);
        if (id.isEmpty())
            return false;
        ids.push_back(id);
        return true;
    };
    const auto lower = [&](int n) { m_TeacherSubjects.SubtractNum(key, n); };

    // Part 3 limits the order to evening slots.
    const std::vector<tagTIMESLICE> order = BuildLessonCandidateOrder(teacherID, banjiID, subjectID, {3});
    if (m_EveningStudy.load() != 0) {
        // 只能同教师同科目: whole evenings in the order of preference, never a part of one.
        return PlaceWholeEvenings(CandidateSequence(order, CandidateWalk::FromLast), num, test, record, lower) <= 0
                   ? 1
                   : 0;
    }
    // 随便: one lesson per slot, in the order of preference like every other engine.
    int due = PlaceEveningSlots(CandidateSequence(order, CandidateWalk::FromLast), num, test, record, lower);
    // Each successful relocation counts as one more lesson of this row, and the loop stops at the
    // first failure or when lesson IDs run out.
    while (due > 0 && !LessonIDsExhausted() && RelocateForSuccess(lesson)) {
        lower(1);
        --due;
    }
    return due <= 0 ? 1 : 0;
}

void CPaikeEngine::PlaceEveningOrdinaryLessons() {
    if (PeriodsOf(3) <= 0)
        return;
    CTeacherSubjectIndex local;
    for (int i = 0; i < m_TeacherSubjects.GetSize(); ++i) {
        const tagTEACHERSUBJECT row = m_TeacherSubjects.GetAtByBanjiID(i);
        // Only subjects of type 4 take part in this phase.
        if (m_Subjects.GetByID(row.SubjectID).Type == 4)
            local.Insert(row);
    }
    const long long total = local.SumNum();
    const int batchSize = EveningBatchSize(m_Speed.load(), int(total));
    long long done = 0;
    const auto passes = [this](const tagTIMESLICE& slot, const tagTEACHERSUBJECT& row) {
        return CheckLessonSlot(slot, row) != 0;
    };
    RunSlackBatches(local, {3}, passes, [&](const tagTEACHERSUBJECT& row, int nth) {
        PlaceLessonCandidatesWanzixi(row.TeacherID, row.BanjiID, row.SubjectID, row.Num);
        // The speed is read again here: 正常 chosen during the phase ends every batch.
        if (m_Speed.load() == 0)
            return true;
        // The row's whole Num is counted as done, whether or not every lesson of it found a slot.
        done += row.Num;
        return EveningBatchEnds(nth, batchSize, done, total);
    });
}
