#include "scheduling/engine/PaikeEngine.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

// Removing the stored lessons of the ticked classes. A combined-class lesson goes only when
// every member class of its group is ticked; otherwise it stays for all its members. The delete
// button deletes them at once; a run only takes them out and leaves their deletion to its save.

namespace {

bool wholeGroupTicked(const CHebankeIndex& groups, const QString& hebanID, const CInfoIndex& ticked) {
    const int first = groups.FindFirstBByID(hebanID);
    const int last = groups.FindLastBByID(hebanID);
    if (first < 0)
        return false;  // a group without members is never taken apart
    for (int j = first; j <= last; ++j)
        if (ticked.FindByID(groups.GetBAtByID(j).BanjiID) < 0)
            return false;
    return true;
}

bool goesWithTickedClasses(const tagCOURSEALL& lesson, const CHebankeIndex& groups, const CInfoIndex& ticked) {
    if (lesson.BanjiID.isEmpty() || ticked.FindByID(lesson.BanjiID) < 0)
        return false;
    return lesson.HebanID.isEmpty() || wholeGroupTicked(groups, lesson.HebanID, ticked);
}

}  // namespace

bool CPaikeEngine::DeleteCheckedClassLessons(ClassLessonDeletion when, ClassLessonsDeleted* deleted) {
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    std::vector<tagCOURSEALL> doomed;
    CHebankeIndex groups;
    try {
        const std::vector<tagCOURSEALL> candidates =
            data::ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), data::ReadCourseAll);
        groups.Load(db);
        // Every stored lesson of the ticked classes, also one an unsaved run has taken out of
        // its copy: the file still holds it, and the clerk was told it would go.
        for (const tagCOURSEALL& lesson : candidates)
            if (goesWithTickedClasses(lesson, groups, m_CheckedClasses))
                doomed.push_back(lesson);

        if (when == ClassLessonDeletion::Now) {
            // All or nothing: a failure leaves every stored lesson in place.
            platform::db::Transaction transaction(db);
            platform::db::Command remove(db, QStringLiteral("DELETE FROM CourseAll WHERE ID=?"));
            for (const tagCOURSEALL& lesson : doomed)
                remove.Execute({platform::Variant(lesson.ID)});
            transaction.Commit();
        }
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }
    if (when == ClassLessonDeletion::WithSave)
        for (const tagCOURSEALL& lesson : doomed)
            m_CourseCleared.Insert(lesson);

    // The dialog's own picture of the timetable follows the database, so that a later save
    // neither brings a deleted lesson back nor keeps results for the emptied classes.
    for (const tagCOURSEALL& lesson : doomed) {
        // A lesson the run took out is in no other set; its deletion is done, not pending. Its
        // ID may stand for a lesson the run placed by now, which the run's result keeps unless
        // it too belongs to the ticked classes (below).
        if (when == ClassLessonDeletion::Now && m_CourseCleared.RemoveByID(lesson.ID))
            continue;
        m_CourseSaved.RemoveByID(lesson.ID);
        CourseAllRemoveByID(lesson.ID);
        m_CourseUpdate.RemoveByID(lesson.ID);
        m_CourseDelete.RemoveByID(lesson.ID);
    }
    ClassLessonsDeleted counts{int(doomed.size()), 0};
    std::vector<tagCOURSEALL> pending(m_CourseInsert.ByID().begin(), m_CourseInsert.ByID().end());
    for (const tagCOURSEALL& lesson : pending) {
        if (!goesWithTickedClasses(lesson, groups, m_CheckedClasses))
            continue;
        m_CourseInsert.RemoveByID(lesson.ID);
        CourseAllRemoveByID(lesson.ID);
        ++counts.unsaved;
    }
    if (deleted)
        *deleted = counts;
    return true;
}
