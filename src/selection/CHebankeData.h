#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"
#include "data/ZhukeZaoduMap.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The tables of the combined-class dialog without any widget: the lookups, the assignments, the
// odd/even-week pairs, the groups as stored, as the user sees them and of the selected teacher,
// and the pending groups, with the rules for offering classes, adding, deleting and saving.
class CHebankeData {
public:
    CSubjectIndex m_Subject;
    CInfoIndex m_Banji;
    CTeacherIndex m_Teacher;
    CTeacherSubjectIndex m_TeacherSubject;
    CDanshuangkeIndex m_Danshuang;  // the stored pairs: their sides take periods of assignments too
    CZhukeZaoduMap m_ZhukeZaodu;    // the main subject of each morning-reading subject
    CHebankeIndex m_HebanSaved;
    CHebankeIndex m_HebanAll;
    CHebankeIndex m_HebanDelete;  // heads of stored groups the user deleted
    CHebankeIndex m_HebanInsert;  // groups added and not yet stored, heads and members
    CHebankeIndex m_HebanTeacher; // the selected teacher's working groups
    CSchoolRecord m_School;       // the school's week, whose periods a group's phase needs

    // Reads every table; a database error is thrown with the tables read so far filled.
    void Load(platform::db::Connection& db);

    // The lessons of the assignment that no working group and no pair side covers yet.
    int LessonsLeft(const QString& teacher, const QString& subject, const QString& banji) const;
    // The teacher's subjects, once each, as positions in the subject ID order (descending ID).
    std::vector<int> SubjectsOfTeacher(const QString& teacher) const;
    // The classes where the teacher teaches the subject with lessons left, as positions in the
    // class ID order (descending ID).
    std::vector<int> ClassesLeft(const QString& teacher, const QString& subject) const;
    // The least of the lessons left over the classes; 0 for none.
    int LeastLessonsLeft(const QString& teacher, const QString& subject, const std::vector<QString>& classes) const;

    void BuildTeacherGroups(const QString& teacher);
    // "000" to "999": the lowest ID of no working and no stored group; empty when all are taken.
    QString NewGroupID() const;
    // Why a group of the teacher, subject and classes may not be added: no phase would place it
    // (GroupPhase.h), as a morning-reading group without its linked main subject or without the
    // main group of the same teacher and classes, or a group the school's week has no period
    // for. The odd/even-week dialog refuses such a pair the same way. Empty when it may.
    QString AdditionRefusal(const QString& teacher, const QString& subject, const std::vector<QString>& classes) const;
    // A new group of at least two classes and a positive lesson count, never more lessons than
    // each class's assignment has left, and not refused: its ID, or empty when nothing was added.
    QString AddGroup(const QString& teacher, const QString& subject, const std::vector<QString>& classes, int jieshu);
    // Why the working group may not be deleted: a morning-reading group of the same teacher and
    // classes is placed only before it and would never be placed without it (GroupPhase.h), as
    // the odd/even-week dialog refuses to delete a main pair. Empty when it may.
    QString DeletionRefusal(const QString& id) const;
    // Deletes the working group; false when there is none with the ID or it is refused.
    bool DeleteGroup(const QString& id);
    void Discard();
    bool HasPending() const { return m_HebanDelete.GetTSSize() + m_HebanInsert.GetTSSize() > 0; }
    bool HasDeletions() const { return m_HebanDelete.GetTSSize() > 0; }
    // The short names of the group's classes, each followed by a blank (descending class ID).
    QString MemberText(const CHebankeIndex& table, const QString& id) const;

    // What the pending groups change in the course: the deleted groups gone, the new ones in.
    PairCourseChange PendingChange() const;

    // Writes the pending deletions (each group's rows and lessons) and then the insertions in
    // one transaction, with the placed ordinary lessons of each member's assignment beyond what
    // its groups and pair sides now leave it. On success the stored groups follow and nothing stays pending; a
    // database error rolls back, changes nothing here and is rethrown.
    void WritePending(platform::db::Connection& db);
};

// Removes a whole group, also one that lost its member rows.
void RemoveGroup(CHebankeIndex& table, const QString& id);
