#include "data/CourseAllIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

CCourseAllIndex& CCourseAllIndex::operator=(const CCourseAllIndex& other) {
    if (this == &other)
        return *this;
    m_pool = other.m_pool;
    m_free = other.m_free;
    byID = other.byID;
    byBanjiID = other.byBanjiID;
    byTeacherID = other.byTeacherID;
    // The copied orders still point at the other index's lessons: point them at our own.
    const auto own = [this](const data::CourseRef& ref) { return data::CourseRef{&m_pool[ref.node->slot]}; };
    byID.RemapItems(own);
    byBanjiID.RemapItems(own);
    byTeacherID.RemapItems(own);
    return *this;
}

bool CCourseAllIndex::RemoveByID(const QString& id) {
    const int at = FindByID(id);
    if (at < 0)
        return false;
    const int inID = byID.GetSize() - 1 - at;
    const data::CourseRef ref = byID[inID];
    const tagCOURSEALL& lesson = ref.node->rec;
    // The same lesson in the other two orders: the handle to the same place in the pool.
    const auto same = [&](const data::CourseRef& r) { return r.node == ref.node; };
    const int inBanji = byBanjiID.FindInRun(banjiSlotProbe(lesson.BanjiID, lesson.Timeslice), same);
    const int inTeacher = byTeacherID.FindInRun(teacherSlotProbe(lesson.TeacherID, lesson.Timeslice), same);
    byID.RemoveAt(inID);
    byBanjiID.RemoveAt(inBanji);
    byTeacherID.RemoveAt(inTeacher);
    release(ref);
    return true;
}

void CCourseAllIndex::Load(platform::db::Connection& connection) {
    // Each row goes straight into the pool as it is read. A read that fails part way leaves the
    // index as it was: the lessons already taken go back to the pool's free places.
    std::vector<data::CourseRef> refs;
    try {
        data::ForEachCourseAllRow(connection, [&](tagCOURSEALL&& lesson) { refs.push_back(store(std::move(lesson))); });
    } catch (...) {
        for (const data::CourseRef& ref : refs)
            release(ref);
        throw;
    }
    loadRefs(std::move(refs));
}
