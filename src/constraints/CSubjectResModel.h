#pragma once

#include "constraints/ConstraintCacheSet.h"
#include "data/ConstraintIndex.h"
#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"

#include <QString>

namespace platform::db {
class Connection;
}

// The data of the subject constraint dialog without its window: the reference tables, the
// four tables of each constraint kind (saved, working, pending updates, pending insertions),
// the caches of the subject and grade on display, the edits that file a cache into the tables
// and the save that writes the pending tables.
class CSubjectResModel : public constraints::ConstraintCacheSet {
public:
    CGradeIndex m_Grades;
    CSubjectIndex m_Subjects;
    CGradeSubjectIndex m_GradeSubjects;
    CSchoolRecord m_School;
    CSubjectResTimesliceIndex m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert;
    CSubjectResMostIndex m_ResMostSaved, m_ResMostWork, m_ResMostUpdate, m_ResMostInsert;
    CSubjectTimesliceMostIndex m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate,
        m_TimesliceMostInsert;
    CSubjectWubieMostIndex m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert;

    // Loading, in the dialog's order; each step raises DbError and keeps what came before.
    void LoadGrades(platform::db::Connection& db);
    void LoadSubjects(platform::db::Connection& db);
    void LoadGradeSubjects(platform::db::Connection& db);
    void LoadSchool(platform::db::Connection& db);
    // The four constraint tables, each into its saved and its working table.
    void LoadResTimeslice(platform::db::Connection& db);
    void LoadResMost(platform::db::Connection& db);
    void LoadTimesliceMost(platform::db::Connection& db);
    void LoadWubieMost(platform::db::Connection& db);

    // The grade IDs that have the subject, ascending (the order of the grade list).
    std::vector<QString> GradesOfSubject(const QString& subjectID) const;

    // Display: the stored slot state (0 when none) and the day, period and part caches of a
    // subject in a grade, read from the working tables.
    int SlotTag(const QString& subjectID, const QString& gradeID, const tagTIMESLICE& slot) const;
    void LoadCachesFor(const QString& subjectID, const QString& gradeID);

    // Edits: every entry of the cache becomes a record of the subject and grade, filed by its
    // key. A cache that is empty, or an empty subject or grade ID, files nothing.
    void ApplySlotStates(const QString& subjectID, const QString& gradeID);
    void ApplyDailyLimit(const QString& subjectID, const QString& gradeID);
    void ApplyPartLimit(const QString& subjectID, const QString& gradeID);
    void ApplyPeriodLimit(const QString& subjectID, const QString& gradeID);

    bool HasPendingChanges() const;
    // 撤销更改: drops every pending change; the working tables return to the rows as saved.
    void RevertChanges();
    // Writes every pending insertion and update in one transaction, kind by kind (slot states,
    // day limits, part limits, period limits; insertions before updates). On success the saved
    // tables take the rows and the pending tables are emptied; on failure (DbError) nothing is
    // written and nothing in memory changes.
    void Save(platform::db::Connection& db);
};
