#include "scheduling/engine/CandidateOrder.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QSet>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// ---- the drivers' ordering and batches ---------------------------------------------------

namespace {

// The first place from `from` on whose slack exceeds `held`, or the end. Most places of a pass
// hold no more than the held slack: they are passed over four at a time where the processor
// compares four numbers at once.
size_t firstAbove(const std::vector<int>& slack, size_t from, int held) {
    const size_t n = slack.size();
    const int* s = slack.data();
    size_t j = from;
#if defined(__SSE2__)
    const __m128i bar = _mm_set1_epi32(held);
    for (; j + 4 <= n; j += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + j));
        const int above = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(four, bar)));
        if (above != 0)
            return j + size_t(__builtin_ctz(unsigned(above)));
    }
#endif
    for (; j < n; ++j)
        if (s[j] > held)
            return j;
    return n;
}

}  // namespace

void CPaikeEngine::SortBySlack(std::vector<YIBANKE>& items) {
    // Exactly this exchange procedure: it decides where equal slacks end up. It runs on the
    // slacks and the items' places alone, then puts the items where it left them.
    const size_t n = items.size();
    std::vector<int> slack(n);
    std::vector<std::uint32_t> from(n);
    for (size_t i = 0; i < n; ++i) {
        slack[i] = items[i].Slack;
        from[i] = std::uint32_t(i);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Only the places holding more than the held slack take part in an exchange.
        for (size_t j = firstAbove(slack, i + 1, slack[i]); j < n; j = firstAbove(slack, j + 1, slack[i])) {
            std::swap(slack[i], slack[j]);
            std::swap(from[i], from[j]);
        }
    }
    std::vector<YIBANKE> sorted;
    sorted.reserve(n);
    for (size_t i = 0; i < n; ++i)
        sorted.push_back(std::move(items[from[i]]));
    items = std::move(sorted);
}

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

namespace {

// The slack the driver measures for an item, kept between batches: it is measured again only
// when a lesson of the item's teacher or class has changed since, or one of its subject in any
// class when the subject has a simultaneous limit; every other change leaves all its per-slot
// tests as they were.
struct KeptSlack {
    tagTEACHERSUBJECT row;
    int feasible = 0;
    bool known = false;
    bool limited = false;  // the subject has a simultaneous limit somewhere
    bool alive = true;
    // The numbers of the item's teacher, class and subject among those of the phase's items.
    int teacher = 0, banji = 0, subject = 0;
};

// The IDs of one kind among the phase's items, numbered, and which of them a batch touched.
class TouchedIDs {
public:
    int Number(const QString& id) {
        const auto [at, added] = m_numbers.try_emplace(id, int(m_numbers.size()));
        if (added)
            m_mark.push_back(0);
        return at->second;
    }
    // Marks the ID as touched in this batch; an ID no item has is of no concern.
    void Touch(const QString& id) {
        const auto at = m_numbers.find(id);
        if (at != m_numbers.end())
            m_mark[size_t(at->second)] = m_batch;
    }
    bool Touched(int number) const { return m_mark[size_t(number)] == m_batch; }
    void NextBatch() { ++m_batch; }

private:
    std::unordered_map<QString, int> m_numbers;
    std::vector<int> m_mark;  // the batch that last touched each
    int m_batch = 1;
};

}  // namespace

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

    QSet<QString> limitedSubjects;
    for (const tagSUBJECTRESMOST& row : m_SubjectResMost.Items1().Items())
        if (row.Tongshi != 0)
            limitedSubjects.insert(row.SubjectID);
    // The slacks in the order of the local table, which only loses items.
    std::vector<KeptSlack> kept;
    kept.reserve(size_t(local.GetSize()));
    TouchedIDs touchedTeachers, touchedClasses, touchedSubjects;
    for (int i = 0; i < local.GetSize(); ++i) {
        KeptSlack k;
        k.row = local.GetAt(i);
        k.limited = limitedSubjects.contains(k.row.SubjectID);
        k.teacher = touchedTeachers.Number(k.row.TeacherID);
        k.banji = touchedClasses.Number(k.row.BanjiID);
        k.subject = touchedSubjects.Number(k.row.SubjectID);
        kept.push_back(std::move(k));
    }
    m_Touched.clear();
    m_TrackTouches = true;
    // The options the per-slot test reads; a change during the run measures everything again.
    int countMorningReading = m_CountMorningReading.load();
    int countEveningStudy = m_CountEveningStudy.load();
    const auto measure = [&](KeptSlack& k) {
        int feasible = 0;
        for (const tagTIMESLICE& slot : m_Timeslices)
            if ((slot.Wubie == 1 || slot.Wubie == 2) && CanPlaceOrdinaryAt(slot, k.row))
                ++feasible;
        k.feasible = feasible;
        k.known = true;
    };
    const auto forgetTouched = [&] {
        if (countMorningReading != m_CountMorningReading.load() || countEveningStudy != m_CountEveningStudy.load()) {
            countMorningReading = m_CountMorningReading.load();
            countEveningStudy = m_CountEveningStudy.load();
            for (KeptSlack& k : kept)
                k.known = false;
        }
        if (m_Touched.empty())
            return;
        touchedTeachers.NextBatch();
        touchedClasses.NextBatch();
        touchedSubjects.NextBatch();
        for (const LessonTouch& t : m_Touched) {
            touchedTeachers.Touch(t.TeacherID);
            touchedClasses.Touch(t.BanjiID);
            touchedSubjects.Touch(t.SubjectID);
        }
        m_Touched.clear();
        for (KeptSlack& k : kept)
            if (k.alive && k.known &&
                (touchedTeachers.Touched(k.teacher) || touchedClasses.Touched(k.banji) ||
                 (k.limited && touchedSubjects.Touched(k.subject))))
                k.known = false;
    };

    std::vector<YIBANKE> items;
    while (local.GetSize() > 0) {
        forgetTouched();
        items.clear();
        for (size_t i = 0; i < kept.size(); ++i) {
            KeptSlack& k = kept[i];
            if (!k.alive)
                continue;
            if (!k.known)
                measure(k);
            items.push_back(YIBANKE{k.row.TeacherID, k.row.BanjiID, k.row.SubjectID, k.row.Num,
                                    k.feasible - k.row.Num, int(i)});
        }
        SortBySlack(items);
        int taken = 0;
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            const YIBANKE& item = items[size_t(i)];
            PlaceLessonCandidates(item.TeacherID, item.BanjiID, item.SubjectID, item.Num);
            local.RemoveByKey(item.TeacherID, item.SubjectID, item.BanjiID);  // one turn each
            kept[size_t(item.Entry)].alive = false;
            if (m_Progress.bStop.load() != 0)
                break;
            if (oneByOne)
                break;
            ++taken;
            done += item.Num;
            if (BatchEnds(taken, batchSize, done, total))
                break;
        }
        if (m_Progress.bStop.load() != 0)
            break;
    }
    m_TrackTouches = false;
    m_Touched.clear();
}
