/*
 * Holds the subject dialog's constraint data for one subject in one grade. Each of the four
 * constraint kinds is loaded into a saved table and a working table. Edits file the dialog's
 * caches into the working table and into the pending update and insert tables, and Save writes the
 * pending rows in one transaction before the saved tables adopt them. The reference tables
 * (grades, subjects, grade-subject pairs, school) are loaded here and then only read. Loading must
 * come before LoadCachesFor and the Apply calls, since both look rows up in the working tables.
 */
#include "constraints/CSubjectResModel.h"

#include "constraints/ConstraintTableOps.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace constraints;
using platform::db::Connection;
using platform::db::Params;

namespace {

// The owner keys of every record the subject dialog files.
auto SubjectAndGrade(const QString& subjectID, const QString& gradeID) {
    // The lambda captures both IDs by reference, so it must be used while the caller's strings are
    // alive. That holds here because each Apply method passes it straight into ApplyCache within
    // the same call.
    return [&subjectID, &gradeID](auto& r) {
        r.SubjectID = subjectID;
        r.GradeID = gradeID;
    };
}

}  // namespace

void CSubjectResModel::LoadGrades(Connection& db) { m_Grades.Load(db); }
void CSubjectResModel::LoadSubjects(Connection& db) { m_Subjects.Load(db); }
void CSubjectResModel::LoadGradeSubjects(Connection& db) { m_GradeSubjects.Load(db); }
void CSubjectResModel::LoadSchool(Connection& db) { m_School.Load(db); }

// Each Load of a constraint kind fills both the saved copy and the working copy from the database.
// Later edits change only the working copy and the pending tables, so the saved copy stays as read
// until Save adopts written rows.
void CSubjectResModel::LoadResTimeslice(Connection& db) { LoadSavedAndWork(m_ResTimesliceSaved, m_ResTimesliceWork, db); }

void CSubjectResModel::LoadResMost(Connection& db) {
    // Day limits are the only kind loaded with MostByWubieFill::Leave; the other three kinds use
    // LoadSavedAndWork's default.
    LoadSavedAndWork(m_ResMostSaved, m_ResMostWork, db, data::MostByWubieFill::Leave);
}

void CSubjectResModel::LoadTimesliceMost(Connection& db) {
    LoadSavedAndWork(m_TimesliceMostSaved, m_TimesliceMostWork, db);
}

void CSubjectResModel::LoadWubieMost(Connection& db) { LoadSavedAndWork(m_WubieMostSaved, m_WubieMostWork, db); }

std::vector<QString> CSubjectResModel::GradesOfSubject(const QString& subjectID) const {
    std::vector<QString> grades;
    // FindFirst and FindLast bound the run of grade-subject rows of this subject in subject-keyed
    // order. A negative first, or a last below first, means the subject has no grades, and the
    // list comes back empty. For a run at positions 4..6, grades are pushed from 6 down to 4.
    const int first = m_GradeSubjects.FindFirstBySubjectID(subjectID);
    const int last = m_GradeSubjects.FindLastBySubjectID(subjectID);
    if (first < 0 || last < first)
        return grades;
    // The run is descending; the list shows it from the bottom up.
    for (int i = last; i >= first; --i)
        grades.push_back(m_GradeSubjects.GetAtBySubjectID(i).GradeID);
    return grades;
}

int CSubjectResModel::SlotTag(const QString& subjectID, const QString& gradeID, const tagTIMESLICE& slot) const {
    // The working table answers, not the saved one, so a slot state edited but not yet saved
    // already shows. The index takes gradeID before subjectID, the reverse of this method's
    // parameters.
    return m_ResTimesliceWork.GetTag(gradeID, subjectID, slot);
}

void CSubjectResModel::LoadCachesFor(const QString& subjectID, const QString& gradeID) {
    // Only entries already present in each cache are refreshed, each by its own day, part, or part
    // and period. No entry is added here. The cell cache is not filled here; slot tags are read
    // one at a time through SlotTag.
    for (auto& e : m_DayCache)
        DayLimitsToCache(m_ResMostWork.GetAt(m_ResMostWork.Find(gradeID, subjectID, e.Xingqi)), e);
    for (auto& e : m_PeriodCache)
        WeeklyLimitsToCache(m_TimesliceMostWork.GetAt(m_TimesliceMostWork.Find(gradeID, subjectID, e.Wubie, e.Kejie)),
                            e);
    for (auto& e : m_PartCache)
        WeeklyLimitsToCache(m_WubieMostWork.GetAt(m_WubieMostWork.Find(gradeID, subjectID, e.Wubie)), e);
}

void CSubjectResModel::ApplySlotStates(const QString& subjectID, const QString& gradeID) {
    // An empty key would store rows nobody can reach again (a grade missing from GradeInfo).
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    // ApplyCache receives this kind's saved, working, update and insert tables. SubjectAndGrade
    // stamps each record built from a cache entry with this subject and grade.
    ApplyCache<tagSUBJECTRESTIMESLICE>(m_CellCache, SubjectAndGrade(subjectID, gradeID), m_ResTimesliceSaved,
                                       m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert);
}

// Same guard and filing as ApplySlotStates, here for the day cache and the per-day limit tables.
void CSubjectResModel::ApplyDailyLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    ApplyCache<tagSUBJECTRESMOST>(m_DayCache, SubjectAndGrade(subjectID, gradeID), m_ResMostSaved, m_ResMostWork,
                                  m_ResMostUpdate, m_ResMostInsert);
}

void CSubjectResModel::ApplyPartLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    ApplyCache<tagSUBJECTWUBIEMOST>(m_PartCache, SubjectAndGrade(subjectID, gradeID), m_WubieMostSaved,
                                    m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert);
}

void CSubjectResModel::ApplyPeriodLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    ApplyCache<tagSUBJECTTIMESLICEMOST>(m_PeriodCache, SubjectAndGrade(subjectID, gradeID), m_TimesliceMostSaved,
                                        m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert);
}

bool CSubjectResModel::HasPendingChanges() const {
    // A row in any one of the eight pending tables is enough, so a single filed edit makes Save
    // write and makes closing ask first.
    return AnyPending(m_ResTimesliceUpdate, m_ResTimesliceInsert, m_ResMostUpdate, m_ResMostInsert, m_WubieMostUpdate,
                      m_WubieMostInsert, m_TimesliceMostUpdate, m_TimesliceMostInsert);
}

void CSubjectResModel::RevertChanges() {
    // Each call touches only its own kind's four tables, so the four kinds revert independently of
    // one another.
    RevertKind(m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert);
    RevertKind(m_ResMostSaved, m_ResMostWork, m_ResMostUpdate, m_ResMostInsert);
    RevertKind(m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert);
    RevertKind(m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert);
}

void CSubjectResModel::Save(Connection& db) {
    // With nothing pending, no transaction is opened and the saved tables stay as they are.
    if (!HasPendingChanges())
        return;
    // Slot-state insertions go in the grade-first order, every other kind subject-first.
    const auto& tsIns = m_ResTimesliceInsert.Items1().Items();
    // The row lists are taken once, before the transaction. The same lists are both written and
    // handed to AdoptWritten, so the saved tables learn exactly the rows that went out.
    const auto& tsUpd = m_ResTimesliceUpdate.Items1().Items();
    const auto& mostIns = m_ResMostInsert.Items0().Items();
    const auto& mostUpd = m_ResMostUpdate.Items0().Items();
    const auto& wubieIns = m_WubieMostInsert.Items0().Items();
    const auto& wubieUpd = m_WubieMostUpdate.Items0().Items();
    const auto& kejieIns = m_TimesliceMostInsert.Items0().Items();
    const auto& kejieUpd = m_TimesliceMostUpdate.Items0().Items();

    {
        platform::db::Transaction transaction(db);
        // Each Params list must follow its statement's placeholders. Inserts list the keys first.
        // Updates put the new values first and the keys last, matching SET before WHERE. A
        // Timeslice goes to the database as its Code().
        ExecuteEach(db, QStringLiteral("INSERT INTO SubjectResTimeslice(GradeID,SubjectID,Timeslice,tag) VALUES(?,?,?,?)"),
                    tsIns, [](const auto& r) -> Params { return {r.GradeID, r.SubjectID, r.Timeslice.Code(), r.Tag}; });
        ExecuteEach(db,
                    QStringLiteral("UPDATE SubjectResTimeslice SET Tag=? WHERE GradeID=? AND SubjectID=? AND Timeslice=?"),
                    tsUpd, [](const auto& r) -> Params { return {r.Tag, r.GradeID, r.SubjectID, r.Timeslice.Code()}; },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db,
                    QStringLiteral("INSERT INTO SubjectResMost(GradeID,SubjectID,Xingqi,MorMostNum,AftMostNum,"
                                   "EveMostNum,MorLeastNum,AftLeastNum,EveLeastNum,Tongshi,QuantianMost) "
                                   "VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
                    mostIns, [](const auto& r) -> Params {
                        return {r.GradeID,     r.SubjectID,   r.Xingqi,      r.MorMostNum,
                                r.AftMostNum,  r.EveMostNum,  r.MorLeastNum, r.AftLeastNum,
                                r.EveLeastNum, r.Tongshi,     r.QuantianMost};
                    });
        ExecuteEach(db,
                    QStringLiteral("UPDATE SubjectResMost SET MorMostNum=?,AftMostNum=?,EveMostNum=?,"
                                   "MorLeastNum=?,AftLeastNum=?,EveLeastNum=?,Tongshi=?,QuantianMost=? "
                                   "WHERE GradeID=? AND SubjectID=? AND Xingqi=?"),
                    mostUpd, [](const auto& r) -> Params {
                        return {r.MorMostNum, r.AftMostNum, r.EveMostNum,   r.MorLeastNum, r.AftLeastNum, r.EveLeastNum,
                                r.Tongshi,    r.QuantianMost, r.GradeID,    r.SubjectID,   r.Xingqi};
                    },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db,
                    QStringLiteral("INSERT INTO SubjectWubieMost(GradeID,SubjectID,Wubie,MostNum,leastnum) VALUES(?,?,?,?,?)"),
                    wubieIns, [](const auto& r) -> Params { return {r.GradeID, r.SubjectID, r.Wubie, r.MostNum, r.LeastNum}; });
        ExecuteEach(db,
                    QStringLiteral("UPDATE SubjectWubieMost SET MostNum=?,LeastNum=? WHERE GradeID=? AND SubjectID=? AND Wubie=?"),
                    wubieUpd, [](const auto& r) -> Params { return {r.MostNum, r.LeastNum, r.GradeID, r.SubjectID, r.Wubie}; },
                    platform::db::Expect::StoredRecord);
        ExecuteEach(db,
                    QStringLiteral("INSERT INTO SubjectTimesliceMost(GradeID,SubjectID,Wubie,Kejie,MostNum,leastnum) "
                                   "VALUES(?,?,?,?,?,?)"),
                    kejieIns, [](const auto& r) -> Params {
                        return {r.GradeID, r.SubjectID, r.Wubie, r.Kejie, r.MostNum, r.LeastNum};
                    });
        ExecuteEach(db,
                    QStringLiteral("UPDATE SubjectTimesliceMost SET MostNum=?,LeastNum=? WHERE GradeID=? AND "
                                   "SubjectID=? AND Wubie=? AND Kejie=?"),
                    kejieUpd, [](const auto& r) -> Params {
                        return {r.MostNum, r.LeastNum, r.GradeID, r.SubjectID, r.Wubie, r.Kejie};
                    },
                    platform::db::Expect::StoredRecord);
        // An exception from any ExecuteEach leaves this block before Commit. The AdoptWritten
        // calls below then never run, and the pending tables keep every row for a later Save.
        transaction.Commit();
    }

    // Only now, with every row stored, do the saved tables learn of them.
    AdoptWritten(m_ResTimesliceSaved, m_ResTimesliceUpdate, m_ResTimesliceInsert, tsIns, tsUpd);
    AdoptWritten(m_ResMostSaved, m_ResMostUpdate, m_ResMostInsert, mostIns, mostUpd);
    AdoptWritten(m_WubieMostSaved, m_WubieMostUpdate, m_WubieMostInsert, wubieIns, wubieUpd);
    AdoptWritten(m_TimesliceMostSaved, m_TimesliceMostUpdate, m_TimesliceMostInsert, kejieIns, kejieUpd);
}
