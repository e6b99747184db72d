/*
 * Holds the teacher dialog's constraint data. The school, teacher and group tables serve the
 * display, and each of the four constraint kinds has a saved and a working table plus pending
 * update and insert tables. LoadCachesFor copies one teacher's working rows into the cell, day,
 * period and part caches. Each Apply method files a cache back under a teacher ID. Save writes all
 * pending rows in one transaction and only afterwards lets the saved tables adopt them. Records
 * are keyed by teacher alone, where the subject model keys them by subject and grade.
 */
#include "constraints/CTeacherResModel.h"

#include "constraints/ConstraintTableOps.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace constraints;
using platform::db::Connection;
using platform::db::Params;

namespace {

// The owner key of every record the teacher dialog files.
auto OfTeacher(const QString& teacherID) {
    // The lambda captures the ID by reference and must be used while the caller's string is alive.
    // Each Apply method uses it at once inside ApplyCache.
    return [&teacherID](auto& r) { r.TeacherID = teacherID; };
}

}  // namespace

void CTeacherResModel::LoadSchool(Connection& db) { m_School.Load(db); }
void CTeacherResModel::LoadTeachers(Connection& db) { m_Teachers.Load(db); }
// Groups come from the JiaoyanzuInfo table through the shared info index.
void CTeacherResModel::LoadGroups(Connection& db) { m_Groups.Load(db, CInfoIndex::Table::JiaoyanzuInfo); }

void CTeacherResModel::LoadResTimeslice(Connection& db) { LoadSavedAndWork(m_ResTimesliceSaved, m_ResTimesliceWork, db); }

void CTeacherResModel::LoadResMost(Connection& db) {
    // Day limits are the only kind loaded with MostByWubieFill::Leave.
    LoadSavedAndWork(m_ResMostSaved, m_ResMostWork, db, data::MostByWubieFill::Leave);
}

void CTeacherResModel::LoadTimesliceMost(Connection& db) {
    LoadSavedAndWork(m_TimesliceMostSaved, m_TimesliceMostWork, db);
}

void CTeacherResModel::LoadWubieMost(Connection& db) { LoadSavedAndWork(m_WubieMostSaved, m_WubieMostWork, db); }

std::vector<int> CTeacherResModel::TeachersInListOrder(const QString* groupID) const {
    std::vector<int> out;
    // The name order is descending; the list shows it from the bottom up.
    for (int i = m_Teachers.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERINFO t = m_Teachers.GetAtByName(i);
        if (groupID && t.JiaoyanID != *groupID)
            continue;
        // FindByID turns the name-order row back into the teacher's position in the main table.
        // The dialog uses that position for GetAt and as list item data.
        out.push_back(m_Teachers.FindByID(t.ID));
    }
    return out;
}

void CTeacherResModel::LoadCachesFor(const QString& teacherID) {
    // Unlike the subject model, the cell tags are filled here too, each read from the working
    // table by teacher and slot.
    for (auto& e : m_CellCache) {
        const tagTIMESLICE slot{e.Xingqi, e.Kejie, e.Wubie};
        e.Tag = m_ResTimesliceWork.GetByTeacherIDAndTimeslice(teacherID, slot).Tag;
    }
    // Entries are refreshed in place and never added, so only caches the dialog has already built
    // receive values.
    for (auto& e : m_DayCache)
        DayLimitsToCache(m_ResMostWork.GetAt(m_ResMostWork.Find(teacherID, e.Xingqi)), e);
    for (auto& e : m_PeriodCache)
        WeeklyLimitsToCache(m_TimesliceMostWork.Get(teacherID, e.Wubie, e.Kejie), e);
    for (auto& e : m_PartCache)
        WeeklyLimitsToCache(m_WubieMostWork.Get(teacherID, e.Wubie), e);
}

void CTeacherResModel::ApplySlotStates(const QString& teacherID) {
    // An empty teacher ID is refused before anything is filed.
    if (teacherID.isEmpty())
        return;
    ApplyCache<tagTEACHERRESTIMESLICE>(m_CellCache, OfTeacher(teacherID), m_ResTimesliceSaved, m_ResTimesliceWork,
                                       m_ResTimesliceUpdate, m_ResTimesliceInsert);
}

void CTeacherResModel::ApplyDailyLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    ApplyCache<tagTEACHERRESMOST>(m_DayCache, OfTeacher(teacherID), m_ResMostSaved, m_ResMostWork, m_ResMostUpdate,
                                  m_ResMostInsert);
}

void CTeacherResModel::ApplyPeriodLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    ApplyCache<tagTEACHERTIMESLICEMOST>(m_PeriodCache, OfTeacher(teacherID), m_TimesliceMostSaved,
                                        m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert);
}

void CTeacherResModel::ApplyPartLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    ApplyCache<tagTEACHERWUBIEMOST>(m_PartCache, OfTeacher(teacherID), m_WubieMostSaved, m_WubieMostWork,
                                    m_WubieMostUpdate, m_WubieMostInsert);
}

bool CTeacherResModel::HasPendingChanges() const {
    // A row in any of the eight pending tables is enough for Save to write and for closing to ask.
    return AnyPending(m_ResTimesliceUpdate, m_ResTimesliceInsert, m_ResMostUpdate, m_ResMostInsert, m_WubieMostUpdate,
                      m_WubieMostInsert, m_TimesliceMostUpdate, m_TimesliceMostInsert);
}

void CTeacherResModel::RevertChanges() {
    RevertKind(m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert);
    RevertKind(m_ResMostSaved, m_ResMostWork, m_ResMostUpdate, m_ResMostInsert);
    RevertKind(m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert);
    RevertKind(m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert);
}

void CTeacherResModel::Save(Connection& db) {
    if (!HasPendingChanges())
        return;
    // The teacher indexes expose a single item order, where the subject model picks Items0 or
    // Items1 per kind. The lists are taken once and serve both the writes and AdoptWritten.
    const auto& tsIns = m_ResTimesliceInsert.Items().Items();
    const auto& tsUpd = m_ResTimesliceUpdate.Items().Items();
    const auto& mostIns = m_ResMostInsert.Items().Items();
    const auto& mostUpd = m_ResMostUpdate.Items().Items();
    const auto& wubieIns = m_WubieMostInsert.Items().Items();
    const auto& wubieUpd = m_WubieMostUpdate.Items().Items();
    const auto& kejieIns = m_TimesliceMostInsert.Items().Items();
    const auto& kejieUpd = m_TimesliceMostUpdate.Items().Items();

    {
        platform::db::Transaction transaction(db);
        // Params follow the placeholders. Insert lists start with TeacherID. Update lists put the
        // new values first and the keys last, as in the WHERE clause. A Timeslice is written as
        // its Code().
        ExecuteEach(db, QStringLiteral("INSERT INTO TeacherResTimeslice(TeacherID,Timeslice,tag) VALUES(?,?,?)"), tsIns,
                    [](const auto& r) -> Params { return {r.TeacherID, r.Timeslice.Code(), r.Tag}; });
        ExecuteEach(db, QStringLiteral("UPDATE TeacherResTimeslice SET Tag=? WHERE TeacherID=? AND Timeslice=?"), tsUpd,
                    [](const auto& r) -> Params { return {r.Tag, r.TeacherID, r.Timeslice.Code()}; },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db,
                    QStringLiteral("INSERT INTO TeacherResMost(TeacherID,Xingqi,MorMostNum,AftMostNum,EveMostNum,"
                                   "MorLeastNum,AftLeastNum,EveLeastNum,Tongshi,QuantianMost) "
                                   "VALUES(?,?,?,?,?,?,?,?,?,?)"),
                    mostIns, [](const auto& r) -> Params {
                        return {r.TeacherID,   r.Xingqi,      r.MorMostNum, r.AftMostNum, r.EveMostNum,
                                r.MorLeastNum, r.AftLeastNum, r.EveLeastNum, r.Tongshi,   r.QuantianMost};
                    });
        ExecuteEach(db,
                    QStringLiteral("UPDATE TeacherResMost SET MorMostNum=?,AftMostNum=?,EveMostNum=?,"
                                   "MorLeastNum=?,AftLeastNum=?,EveLeastNum=?,Tongshi=?,QuantianMost=? "
                                   "WHERE TeacherID=? AND Xingqi=?"),
                    mostUpd, [](const auto& r) -> Params {
                        return {r.MorMostNum, r.AftMostNum,   r.EveMostNum, r.MorLeastNum, r.AftLeastNum,
                                r.EveLeastNum, r.Tongshi,     r.QuantianMost, r.TeacherID, r.Xingqi};
                    },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db, QStringLiteral("INSERT INTO TeacherWubieMost(TeacherID,Wubie,MostNum,leastnum) VALUES(?,?,?,?)"),
                    wubieIns, [](const auto& r) -> Params { return {r.TeacherID, r.Wubie, r.MostNum, r.LeastNum}; });
        ExecuteEach(db, QStringLiteral("UPDATE TeacherWubieMost SET MostNum=?,LeastNum=? WHERE TeacherID=? AND Wubie=?"),
                    wubieUpd, [](const auto& r) -> Params { return {r.MostNum, r.LeastNum, r.TeacherID, r.Wubie}; },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db,
                    QStringLiteral("INSERT INTO TeacherTimesliceMost(TeacherID,Wubie,Kejie,MostNum,leastnum) "
                                   "VALUES(?,?,?,?,?)"),
                    kejieIns,
                    [](const auto& r) -> Params { return {r.TeacherID, r.Wubie, r.Kejie, r.MostNum, r.LeastNum}; });
        ExecuteEach(db,
                    QStringLiteral("UPDATE TeacherTimesliceMost SET MostNum=?,LeastNum=? WHERE TeacherID=? AND "
                                   "Wubie=? AND Kejie=?"),
                    kejieUpd,
                    [](const auto& r) -> Params { return {r.MostNum, r.LeastNum, r.TeacherID, r.Wubie, r.Kejie}; },
                    platform::db::Expect::StoredRecord);
        // Reached only if every statement succeeded. Any exception leaves the block before Commit,
        // so the AdoptWritten calls never run and the pending tables keep everything for another
        // Save.
        transaction.Commit();
    }

    // Runs only after Commit, so the saved tables never take a row the database did not receive.
    AdoptWritten(m_ResTimesliceSaved, m_ResTimesliceUpdate, m_ResTimesliceInsert, tsIns, tsUpd);
    AdoptWritten(m_ResMostSaved, m_ResMostUpdate, m_ResMostInsert, mostIns, mostUpd);
    AdoptWritten(m_WubieMostSaved, m_WubieMostUpdate, m_WubieMostInsert, wubieIns, wubieUpd);
    AdoptWritten(m_TimesliceMostSaved, m_TimesliceMostUpdate, m_TimesliceMostInsert, kejieIns, kejieUpd);
}
