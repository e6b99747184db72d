#pragma once

#include "constraints/ConstraintCacheSet.h"
#include "data/ConstraintIndex.h"
#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"

#include <QString>

namespace platform::db {
class Connection;
}

// The data of the teacher constraint dialog without its window: the school week, the groups
// and teachers, the four tables of each constraint kind, the caches of the teacher on display,
// the edits and the save.
class CTeacherResModel : public constraints::ConstraintCacheSet {
public:
    CSchoolRecord m_School;
    CInfoIndex m_Groups;
    CTeacherIndex m_Teachers;
    CTeacherResTimesliceIndex m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert;
    CTeacherResMostIndex m_ResMostSaved, m_ResMostWork, m_ResMostUpdate, m_ResMostInsert;
    CTeacherTimesliceMostIndex m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate,
        m_TimesliceMostInsert;
    CTeacherWubieMostIndex m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert;

    // Loading, in the dialog's order; each step raises DbError and keeps what came before.
    void LoadSchool(platform::db::Connection& db);
    void LoadTeachers(platform::db::Connection& db);
    void LoadResTimeslice(platform::db::Connection& db);
    void LoadResMost(platform::db::Connection& db);
    void LoadTimesliceMost(platform::db::Connection& db);
    void LoadWubieMost(platform::db::Connection& db);
    void LoadGroups(platform::db::Connection& db);

    // Positions in the ID order of the teachers of a group (every teacher for an empty group
    // ID), in list order: ascending full name.
    std::vector<int> TeachersInListOrder(const QString* groupID) const;

    // Display: every cell cache entry takes the teacher's stored state (0 when none), the day,
    // period and part caches the teacher's stored limits (0 when none).
    void LoadCachesFor(const QString& teacherID);

    // Edits: every entry of the cache becomes a record of the teacher, filed by its key. An
    // empty cache or an empty teacher ID files nothing.
    void ApplySlotStates(const QString& teacherID);
    void ApplyDailyLimit(const QString& teacherID);
    void ApplyPeriodLimit(const QString& teacherID);
    void ApplyPartLimit(const QString& teacherID);

    bool HasPendingChanges() const;
    // 撤销更改: drops every pending change; the working tables return to the rows as saved.
    void RevertChanges();
    // As the subject dialog's save: one transaction, slot states, day limits, part limits,
    // period limits, insertions before updates; memory changes only after the commit.
    void Save(platform::db::Connection& db);
};
