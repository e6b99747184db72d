/*
 * Writes a change set's pending deletions, updates and insertions into CourseAll, then folds them
 * into the change set's stored copy. All statements run inside one Transaction that is committed
 * after the last insertion. The stored copy and the pending lists are touched only after that
 * block, so an exception from Execute leaves the change set as it was.
 */
#include "adjustment/model/SaveChanges.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using platform::Variant;

namespace {

Variant text(const QString& s) { return Variant(s); }
Variant number(int n) { return Variant(n); }

}  // namespace

void SaveCourseChanges(platform::db::Connection& connection, CTiaokeChangeSet& changes) {
    // With nothing pending, no transaction is opened.
    if (!changes.HasPending())
        return;
    {
        platform::db::Transaction transaction(connection);
        // Deletions and updates are walked from the last index down; insertions are walked
        // forward.
        for (int i = changes.m_CourseDelete.GetCount() - 1; i >= 0; --i)
            connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE ID=?"),
                               {text(changes.m_CourseDelete.GetAt(i).ID)}, platform::db::Expect::StoredRecord);
        for (int i = changes.m_CourseUpdate.GetCount() - 1; i >= 0; --i) {
            // Updates are read through GetAtByBanjiID here, but through GetAt when the stored copy
            // is refreshed below.
            const tagCOURSEALL c = changes.m_CourseUpdate.GetAtByBanjiID(i);
            // The slot is stored as Timeslice.Code(); ID is the last bound value to match the
            // WHERE placeholder.
            connection.Execute(QStringLiteral("UPDATE CourseAll SET BanjiID=?,SubjectID=?,TeacherID=?,HebanID=?,"
                                              "DanshuangID=?,Timeslice=?,DS=?,Type=? WHERE ID=?"),
                               {text(c.BanjiID), text(c.SubjectID), text(c.TeacherID), text(c.HebanID),
                                text(c.DanshuangID), number(c.Timeslice.Code()), number(c.DS), number(c.Type),
                                text(c.ID)},
                               platform::db::Expect::StoredRecord);
        }
        for (int i = 0; i < changes.m_CourseInsert.GetCount(); ++i) {
            const tagCOURSEALL c = changes.m_CourseInsert.GetAt(i);
            // Unlike the delete and update, the insert passes no Expect argument.
            connection.Execute(QStringLiteral("INSERT INTO CourseAll(ID,BanjiID,SubjectID,TeacherID,HebanID,"
                                              "DanshuangID,Timeslice,DS,Type) VALUES(?,?,?,?,?,?,?,?,?)"),
                               {text(c.ID), text(c.BanjiID), text(c.SubjectID), text(c.TeacherID), text(c.HebanID),
                                text(c.DanshuangID), number(c.Timeslice.Code()), number(c.DS), number(c.Type)});
        }
        // The inner block ends right after the commit, so the transaction object is gone before
        // the in-memory copy changes.
        transaction.Commit();
    }
    // The table now holds what the pending lists said: bring the stored copy up to date.
    for (int i = 0; i < changes.m_CourseDelete.GetCount(); ++i)
        changes.m_CourseSaved.RemoveByID(changes.m_CourseDelete.GetAt(i).ID);
    for (int i = 0; i < changes.m_CourseUpdate.GetCount(); ++i) {
        const tagCOURSEALL c = changes.m_CourseUpdate.GetAt(i);
        // An update reaches the stored copy as a remove by ID followed by an insert of the new
        // record.
        changes.m_CourseSaved.RemoveByID(c.ID);
        changes.m_CourseSaved.Insert(c);
    }
    for (int i = 0; i < changes.m_CourseInsert.GetCount(); ++i)
        changes.m_CourseSaved.Insert(changes.m_CourseInsert.GetAt(i));
    // The pending lists are emptied only after the stored copy has taken all three lists.
    changes.m_CourseInsert.RemoveAll();
    changes.m_CourseUpdate.RemoveAll();
    changes.m_CourseDelete.RemoveAll();
}
