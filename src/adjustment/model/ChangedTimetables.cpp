#include "adjustment/model/ChangedTimetables.h"

namespace {

bool sameLesson(const tagCOURSEALL& a, const tagCOURSEALL& b, bool byTeacher) {
    return (byTeacher ? a.BanjiID == b.BanjiID : a.TeacherID == b.TeacherID) && a.DanshuangID == b.DanshuangID &&
           a.DS == b.DS && a.HebanID == b.HebanID && a.SubjectID == b.SubjectID &&
           a.Timeslice.Code() == b.Timeslice.Code() && a.Type == b.Type;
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
    for (int i = 0; i < bn; ++i)
        if (!sameLesson((before.*at)(b0 + i), (current.*at)(c0 + i), byTeacher))
            return true;
    return false;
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
