#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/KeptSlacks.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

// ---- the drivers' ordering and batches ---------------------------------------------------

int CPaikeEngine::OrdinaryBatchSize(int speed, int itemCount) {
    switch (speed) {
    case 1: return 4;
    case 2: return itemCount / 20;
    case 3: return itemCount / 2;
    default: return 0;
    }
}

int CPaikeEngine::EveningBatchSize(int speed, int lessonTotal) {
    switch (speed) {
    case 1: return 2;
    case 2: return 4;
    case 3: return lessonTotal / 10;
    default: return 0;
    }
}

bool CPaikeEngine::BatchEnds(int n, int batchSize, long long done, long long total) {
    if (total <= 0)
        return true;
    // The share handed over, times the batch size, truncated: the batch shrinks towards one
    // item as the phase nears its end.
    const double shrink = std::trunc(double(done + 1) / double(total) * double(batchSize));
    return double(n + 1) > double(batchSize) - shrink;
}

// ---- ordinary lessons in the morning and afternoon ----------------------------------------

int CPaikeEngine::CanPlaceOrdinaryAt(tagTIMESLICE slot, tagTEACHERSUBJECT assignment) const {
    const QString& t = assignment.TeacherID;
    const QString& c = assignment.BanjiID;
    const QString& s = assignment.SubjectID;
    // Every check only reads, so their order changes no answer: the two clash tests come
    // first, as most slots of a filling week are refused by them.
    if (TeacherBusyAt(t, slot) || BanjiBusyAt(c, slot))
        return 0;
    if (!IsTeacherAvailable(t, slot) || !CheckTeacherDaily(t, slot, 1) || !CheckTeacherPeriodWeekly(t, slot) ||
        !CheckTeacherPartWeekly(t, slot))
        return 0;
    if (!IsSubjectAvailable(s, c, slot) || !CheckSubjectPeriodWeekly(s, c, slot) || !CheckSubjectPartWeekly(s, c, slot) ||
        !CheckSubjectDaily(s, c, slot, 1) || !CheckSubjectSimultaneous(s, c, slot))
        return 0;
    return 1;
}

bool CPaikeEngine::IsNextToTeacherLesson(QString teacherID, tagTIMESLICE slot) const {
    // Only periods of the same part of the same day are neighbours: the first afternoon
    // period is not next to the last morning one.
    const int n = PeriodsOf(slot.Wubie);
    for (const int kejie : {slot.Kejie + 1, slot.Kejie - 1})
        if (kejie >= 1 && kejie <= n &&
            TeacherBusyAt(teacherID, tagTIMESLICE{slot.Xingqi, kejie, slot.Wubie}))
            return true;
    return false;
}

int CPaikeEngine::PlaceLessonCandidates(QString teacherID, QString banjiID, QString subjectID, int /*num*/) {
    const tagTEACHERSUBJECT key{teacherID, banjiID, subjectID, 0};
    tagCOURSEALL lesson;
    lesson.TeacherID = teacherID;
    lesson.BanjiID = banjiID;
    lesson.SubjectID = subjectID;
    lesson.Type = 1;
    const auto stillDue = [&] { return m_TeacherSubjects.Lookup(key).Num; };
    const auto passes = [&](const tagTIMESLICE& slot) { return CanPlaceOrdinaryAt(slot, key) != 0; };
    // The lesson's ID, or an empty text when no ID is left (the run then stops).
    const auto place = [&](const tagTIMESLICE& slot) {
        lesson.Timeslice = slot;
        return RecordLesson(lesson);
    };

    std::vector<tagTIMESLICE> order = BuildLessonCandidateOrder(teacherID, banjiID, subjectID, {1, 2});

    // Pass 1: runs of consecutive periods, as long as at least two lessons are due.
    if (m_SubjectPerDay.load() == 1) {
        for (int i = int(order.size()) - 1; i >= 0; --i) {
            const int due = stillDue();
            if (due < 2)
                break;
            const tagTIMESLICE p = order[size_t(i)];
            if (!passes(p))
                continue;
            const QString first = place(p);
            if (first.isEmpty())
                return 0;
            int placed = 1;
            bool exhausted = false;
            const auto extend = [&](int kejie) {
                const tagTIMESLICE q{p.Xingqi, kejie, p.Wubie};
                if (!passes(q))
                    return false;
                if (place(q).isEmpty()) {
                    exhausted = true;
                    return false;
                }
                ++placed;
                return true;
            };
            for (int m = p.Kejie - 1; m >= 1 && placed < due; --m)
                if (!extend(m))
                    break;
            for (int m = p.Kejie + 1; m <= PeriodsOf(p.Wubie) && placed < due && !exhausted; ++m)
                if (!extend(m))
                    break;
            if (placed == 1)
                UndoNewLesson(first);  // a lone lesson is no run
            else
                m_TeacherSubjects.SubtractNum(key, placed);
            if (exhausted)
                return 0;
        }
    }

    int due = stillDue();
    if (due <= 0)
        return 1;
    // Pass 3 places at most one lesson per cycle, so that pass 2 can grow the teacher's runs
    // from each new lesson.
    for (int cycles = due; cycles >= 0; --cycles) {
        if (due <= 0)
            return 1;
        if (m_TeacherPerDay.load() == 1) {
            for (int i = int(order.size()) - 1; i >= 0 && due > 0; --i) {
                const tagTIMESLICE q = order[size_t(i)];
                if (!IsNextToTeacherLesson(teacherID, q) || !passes(q))
                    continue;
                if (place(q).isEmpty())
                    return 0;
                m_TeacherSubjects.SubtractNum(key, 1);
                --due;
                order.erase(order.begin() + i);
            }
        }
        for (int i = int(order.size()) - 1; i >= 0 && due > 0; --i) {
            const tagTIMESLICE q = order[size_t(i)];
            if (!passes(q))
                continue;
            if (place(q).isEmpty())
                return 0;
            m_TeacherSubjects.SubtractNum(key, 1);
            --due;
            order.erase(order.begin() + i);
            break;
        }
    }
    if (due <= 0)
        return 1;

    // Last, moving another lesson of the class out of the way (提高成功率).
    while (due > 0 && !LessonIDsExhausted() && RelocateForSuccess(lesson)) {
        m_TeacherSubjects.SubtractNum(key, 1);
        --due;
    }
    return due <= 0 ? 1 : 0;
}

QSet<QString> CPaikeEngine::SubjectsWithSimultaneousLimit() const {
    QSet<QString> limited;
    for (const tagSUBJECTRESMOST& row : m_SubjectResMost.Items1().Items())
        if (row.Tongshi != 0)
            limited.insert(row.SubjectID);
    return limited;
}

void CPaikeEngine::RunSlackBatches(CTeacherSubjectIndex& local, const std::vector<int>& parts,
                                   const std::function<bool(const tagTIMESLICE&, const tagTEACHERSUBJECT&)>& passes,
                                   const std::function<bool(const tagTEACHERSUBJECT&, int)>& turn) {
    std::vector<tagTEACHERSUBJECT> rows;
    rows.reserve(size_t(local.GetSize()));
    for (int i = 0; i < local.GetSize(); ++i)
        rows.push_back(local.GetAt(i));
    std::vector<tagTIMESLICE> partSlots;
    for (const tagTIMESLICE& slot : m_Timeslices)
        if (std::find(parts.begin(), parts.end(), slot.Wubie) != parts.end())
            partSlots.push_back(slot);
    KeptSlacks kept(std::move(rows), SubjectsWithSimultaneousLimit(), std::move(partSlots), passes);
    m_Touched.clear();
    m_TrackTouches = true;
    // The options the per-slot tests read; a change during the run measures everything again.
    int countMorningReading = m_CountMorningReading.load();
    int countEveningStudy = m_CountEveningStudy.load();
    while (local.GetSize() > 0) {
        if (countMorningReading != m_CountMorningReading.load() || countEveningStudy != m_CountEveningStudy.load()) {
            countMorningReading = m_CountMorningReading.load();
            countEveningStudy = m_CountEveningStudy.load();
            kept.ForgetAll();
        }
        for (const LessonTouch& t : m_Touched)
            kept.Forget(t.TeacherID, t.BanjiID, t.SubjectID, t.Timeslice);
        m_Touched.clear();
        kept.MeasureForgotten();

        ExchangeOrderTail::Reading reading = kept.FromEnd();
        int nth = 0;
        for (size_t item = 0; reading.Next(item);) {
            const tagTEACHERSUBJECT row = kept.Row(item);
            const bool batchEnds = turn(row, ++nth);
            local.RemoveByKey(row.TeacherID, row.SubjectID, row.BanjiID);  // one turn each
            kept.Take(item);
            if (batchEnds || m_Progress.bStop.load() != 0)
                break;
        }
        kept.EndBatch();
        if (nth == 0 || m_Progress.bStop.load() != 0)
            break;  // every item has had its turn, or a stop was asked for during the batch
    }
    m_TrackTouches = false;
    m_Touched.clear();
}

void CPaikeEngine::PlaceOrdinaryLessons() {
    if (PeriodsOf(1) <= 0 && PeriodsOf(2) <= 0)
        return;
    // Morning-reading and evening assignments have phases of their own.
    CTeacherSubjectIndex local;
    for (int i = 0; i < m_TeacherSubjects.GetSize(); ++i) {
        const tagTEACHERSUBJECT row = m_TeacherSubjects.GetAt(i);
        const int type = m_Subjects.GetByID(row.SubjectID).Type;
        if (type != 3 && type != 4)
            local.Insert(row);
    }
    const bool oneByOne = m_Speed.load() == 0;
    const int batchSize = OrdinaryBatchSize(m_Speed.load(), local.GetSize());
    const long long total = local.SumNum();
    long long done = 0;
    const auto passes = [this](const tagTIMESLICE& slot, const tagTEACHERSUBJECT& row) {
        return CanPlaceOrdinaryAt(slot, row) != 0;
    };
    RunSlackBatches(local, {1, 2}, passes, [&](const tagTEACHERSUBJECT& row, int nth) {
        PlaceLessonCandidates(row.TeacherID, row.BanjiID, row.SubjectID, row.Num);
        if (oneByOne)
            return true;
        done += row.Num;
        return BatchEnds(nth, batchSize, done, total);
    });
}
