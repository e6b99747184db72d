#include "adjustment/model/ChangedTimetables.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// What a lesson shows in a class's (teacher's) week: everything but its ID and the class
// (teacher) the run belongs to. Lessons sharing a slot and a subject (the member classes of a
// combined lesson in a teacher's week, the sides of an odd/even lesson) stand in the index in
// the order they were inserted, which a move away and back changes; ordering each run by every
// compared field makes two runs equal exactly when they hold the same lessons.
using LessonKey = std::tuple<int, QString, QString, QString, int, QString, int>;

LessonKey keyOf(const tagCOURSEALL& c, bool byTeacher) {
    return {c.Timeslice.Code(), c.SubjectID, byTeacher ? c.BanjiID : c.TeacherID, c.DanshuangID, c.DS, c.HebanID,
            c.Type};
}

template <class First, class Last, class At>
std::vector<LessonKey> runOf(const CCourseAllIndex& index, const QString& key, First first, Last last, At at,
                             bool byTeacher) {
    std::vector<LessonKey> run;
    const int from = (index.*first)(key);
    if (from < 0)
        return run;
    const int to = (index.*last)(key);
    run.reserve(size_t(to - from + 1));
    for (int i = from; i <= to; ++i)
        run.push_back(keyOf((index.*at)(i), byTeacher));
    std::sort(run.begin(), run.end());
    return run;
}

template <class First, class Last, class At>
bool runsDiffer(const CCourseAllIndex& before, const CCourseAllIndex& current, const QString& key, First first,
                Last last, At at, bool byTeacher) {
    const int b0 = (before.*first)(key);
    const int c0 = (current.*first)(key);
    const int bn = b0 < 0 ? 0 : (before.*last)(key) - b0 + 1;
    const int cn = c0 < 0 ? 0 : (current.*last)(key) - c0 + 1;
    if (bn != cn)
        return true;
    // Most weeks are untouched and read the same lesson for lesson; only a run that differs
    // somewhere is compared again with its ties put in order.
    bool same = true;
    for (int i = 0; same && i < bn; ++i)
        same = keyOf((before.*at)(b0 + i), byTeacher) == keyOf((current.*at)(c0 + i), byTeacher);
    return !same && runOf(before, key, first, last, at, byTeacher) != runOf(current, key, first, last, at, byTeacher);
}

}  // namespace

CTeacherIndex ChangedTeachers(const CTeacherIndex& teachers, const CCourseAllIndex& before,
                              const CCourseAllIndex& current) {
    CTeacherIndex changed;
    for (int i = 0; i < teachers.GetSize(); ++i) {
        const tagTEACHERINFO t = teachers.GetAt(i);
        if (changed.FindByID(t.ID) >= 0)
            continue;
        if (runsDiffer(before, current, t.ID, &CCourseAllIndex::FindFirstByTeacherID,
                       &CCourseAllIndex::FindLastByTeacherID, &CCourseAllIndex::GetAtByTeacherID, true))
            changed.Insert(t);
    }
    return changed;
}

CInfoIndex ChangedBanji(const CInfoIndex& classes, const CCourseAllIndex& before, const CCourseAllIndex& current) {
    CInfoIndex changed;
    for (int i = 0; i < classes.GetSize(); ++i) {
        const tagBANJIINFO b = classes.GetAt(i);
        if (changed.FindByID(b.ID) >= 0)
            continue;
        if (runsDiffer(before, current, b.ID, &CCourseAllIndex::FindFirstByBanjiID,
                       &CCourseAllIndex::FindLastByBanjiID, &CCourseAllIndex::GetAtByBanjiID, false))
            changed.Insert(b);
    }
    return changed;
}
