#include "scheduling/engine/PaikeEngine.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

// Writing the pending changes into CourseAll: the lessons a run took out before placing, then
// deletions, updates and insertions, all in one transaction: a run's deletion is stored only
// with its result. Only after the commit do the stored-lesson index and the pending sets change,
// so a failed save leaves both the file and the dialog exactly as they were and a later save
// writes every row once.

bool CPaikeEngine::HasPendingChanges() const {
    return !m_CourseCleared.IsEmpty() || !m_CourseInsert.IsEmpty() || !m_CourseDelete.IsEmpty() ||
           !m_CourseUpdate.IsEmpty();
}

bool CPaikeEngine::SaveSchedulingResult() {
    if (!HasPendingChanges())
        return true;
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    CCourseAllIndex saved = m_CourseSaved;
    try {
        platform::db::Transaction transaction(db);

        platform::db::Command remove(db, QStringLiteral("DELETE FROM CourseAll WHERE ID=?"));
        // First the lessons the run took out before placing: a new lesson may carry the ID of one.
        const auto& cleared = m_CourseCleared.ByID();
        for (auto it = cleared.rbegin(); it != cleared.rend(); ++it)  // ascending ID
            remove.Execute({platform::Variant(it->ID)});
        const auto& deletions = m_CourseDelete.ByID();
        for (auto it = deletions.rbegin(); it != deletions.rend(); ++it) {  // ascending ID
            remove.Execute({platform::Variant(it->ID)}, platform::db::Expect::StoredRecord);
            saved.RemoveByID(it->ID);
        }

        platform::db::Command update(
            db, QStringLiteral("UPDATE CourseAll SET BanjiID=?,SubjectID=?,TeacherID=?,HebanID=?,DanshuangID=?,"
                               "Timeslice=?,DS=?,Type=? WHERE ID=?"));
        const auto& updates = m_CourseUpdate.ByBanjiID();
        for (auto it = updates.rbegin(); it != updates.rend(); ++it) {  // descending class, slot, subject
            const tagCOURSEALL& l = *it;
            update.Execute({platform::Variant(l.BanjiID), platform::Variant(l.SubjectID),
                            platform::Variant(l.TeacherID), platform::Variant(l.HebanID),
                            platform::Variant(l.DanshuangID), platform::Variant(l.Timeslice.Code()),
                            platform::Variant(l.DS), platform::Variant(l.Type), platform::Variant(l.ID)},
                           platform::db::Expect::StoredRecord);
            saved.RemoveByID(l.ID);
            saved.Insert(l);
        }

        platform::db::Command insert(
            db, QStringLiteral("INSERT INTO CourseAll(ID,BanjiID,SubjectID,TeacherID,HebanID,DanshuangID,Timeslice,DS,"
                               "Type) VALUES(?,?,?,?,?,?,?,?,?)"));
        for (const tagCOURSEALL& l : m_CourseInsert.ByID()) {  // descending ID
            insert.Execute({platform::Variant(l.ID), platform::Variant(l.BanjiID), platform::Variant(l.SubjectID),
                            platform::Variant(l.TeacherID), platform::Variant(l.HebanID),
                            platform::Variant(l.DanshuangID), platform::Variant(l.Timeslice.Code()),
                            platform::Variant(l.DS), platform::Variant(l.Type)});
            saved.Insert(l);
        }

        transaction.Commit();
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }
    m_CourseSaved = std::move(saved);
    m_CourseCleared.RemoveAll();
    m_CourseInsert.RemoveAll();
    m_CourseUpdate.RemoveAll();
    m_CourseDelete.RemoveAll();
    return true;
}
