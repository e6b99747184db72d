#include "data/CourseAllIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

bool CCourseAllIndex::RemoveByID(const QString& id) {
    const int at = FindByID(id);
    if (at < 0)
        return false;
    const tagCOURSEALL lesson = byID[at];
    // The twins are equal on every field; matching all of them keeps the three arrays holding
    // the same lessons even when two rows agree on class, slot, teacher, subject and ID.
    const int inBanji = byBanjiID.FindTwin(banjiSlotProbe(lesson.BanjiID, lesson.Timeslice), lesson);
    const int inTeacher =
        byTeacherID.FindTwin(teacherSlotProbe(lesson.TeacherID, lesson.Timeslice), lesson);
    byID.RemoveAt(at);
    byBanjiID.RemoveAt(inBanji);
    byTeacherID.RemoveAt(inTeacher);
    return true;
}

void CCourseAllIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<tagCOURSEALL>(connection, QStringLiteral("CourseAll"), data::ReadCourseAll));
}
