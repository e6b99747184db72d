#include "constraints/CSubjectResModel.h"

#include "constraints/ConstraintApply.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using constraints::ApplyRecord;
using platform::db::Connection;

void CSubjectResModel::LoadGrades(Connection& db) { m_Grades.Load(db); }
void CSubjectResModel::LoadSubjects(Connection& db) { m_Subjects.Load(db); }
void CSubjectResModel::LoadGradeSubjects(Connection& db) { m_GradeSubjects.Load(db); }
void CSubjectResModel::LoadSchool(Connection& db) { m_School.Load(db); }

void CSubjectResModel::LoadResTimeslice(Connection& db) {
    m_ResTimesliceSaved.Load(db);
    m_ResTimesliceWork = m_ResTimesliceSaved;
}

void CSubjectResModel::LoadResMost(Connection& db) {
    m_ResMostSaved.Load(db, data::MostByWubieFill::Leave);
    m_ResMostWork = m_ResMostSaved;
}

void CSubjectResModel::LoadTimesliceMost(Connection& db) {
    m_TimesliceMostSaved.Load(db);
    m_TimesliceMostWork = m_TimesliceMostSaved;
}

void CSubjectResModel::LoadWubieMost(Connection& db) {
    m_WubieMostSaved.Load(db);
    m_WubieMostWork = m_WubieMostSaved;
}

std::vector<QString> CSubjectResModel::GradesOfSubject(const QString& subjectID) const {
    std::vector<QString> grades;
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
    return m_ResTimesliceWork.GetTag(gradeID, subjectID, slot);
}

void CSubjectResModel::LoadCachesFor(const QString& subjectID, const QString& gradeID) {
    for (auto& e : m_DayCache) {
        const tagSUBJECTRESMOST r = m_ResMostWork.GetAt(m_ResMostWork.Find(gradeID, subjectID, e.Xingqi));
        e.MorMost = r.MorMostNum;
        e.MorLeast = r.MorLeastNum;
        e.AftMost = r.AftMostNum;
        e.AftLeast = r.AftLeastNum;
        e.EveMost = r.EveMostNum;
        e.EveLeast = r.EveLeastNum;
        e.Tongshi = r.Tongshi;
        e.QuantianMost = r.QuantianMost;
    }
    for (auto& e : m_PeriodCache) {
        const tagSUBJECTTIMESLICEMOST r =
            m_TimesliceMostWork.GetAt(m_TimesliceMostWork.Find(gradeID, subjectID, e.Wubie, e.Kejie));
        e.Mostnum = r.MostNum;
        e.Leastnum = r.LeastNum;
    }
    for (auto& e : m_PartCache) {
        const tagSUBJECTWUBIEMOST r = m_WubieMostWork.GetAt(m_WubieMostWork.Find(gradeID, subjectID, e.Wubie));
        e.Mostnum = r.MostNum;
        e.Leastnum = r.LeastNum;
    }
}

void CSubjectResModel::ApplySlotStates(const QString& subjectID, const QString& gradeID) {
    // An empty key would store rows nobody can reach again (a grade missing from GradeInfo).
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    for (const auto& e : m_CellCache) {
        tagSUBJECTRESTIMESLICE r;
        r.SubjectID = subjectID;
        r.GradeID = gradeID;
        r.Timeslice = {e.Xingqi, e.Kejie, e.Wubie};
        r.Tag = e.Tag;
        ApplyRecord(m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert, r);
    }
}

void CSubjectResModel::ApplyDailyLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    for (const auto& e : m_DayCache) {
        tagSUBJECTRESMOST r;
        r.SubjectID = subjectID;
        r.GradeID = gradeID;
        r.Xingqi = e.Xingqi;
        r.MorMostNum = e.MorMost;
        r.AftMostNum = e.AftMost;
        r.EveMostNum = e.EveMost;
        r.MorLeastNum = e.MorLeast;
        r.AftLeastNum = e.AftLeast;
        r.EveLeastNum = e.EveLeast;
        r.Tongshi = e.Tongshi;
        r.QuantianMost = e.QuantianMost;
        ApplyRecord(m_ResMostSaved, m_ResMostWork, m_ResMostUpdate, m_ResMostInsert, r);
    }
}

void CSubjectResModel::ApplyPartLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    for (const auto& e : m_PartCache) {
        tagSUBJECTWUBIEMOST r;
        r.SubjectID = subjectID;
        r.GradeID = gradeID;
        r.Wubie = e.Wubie;
        r.MostNum = e.Mostnum;
        r.LeastNum = e.Leastnum;
        ApplyRecord(m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert, r);
    }
}

void CSubjectResModel::ApplyPeriodLimit(const QString& subjectID, const QString& gradeID) {
    if (subjectID.isEmpty() || gradeID.isEmpty())
        return;
    for (const auto& e : m_PeriodCache) {
        tagSUBJECTTIMESLICEMOST r;
        r.SubjectID = subjectID;
        r.GradeID = gradeID;
        r.Wubie = e.Wubie;
        r.Kejie = e.Kejie;
        r.MostNum = e.Mostnum;
        r.LeastNum = e.Leastnum;
        ApplyRecord(m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert, r);
    }
}

bool CSubjectResModel::HasPendingChanges() const {
    return m_ResTimesliceUpdate.GetSize() > 0 || m_ResTimesliceInsert.GetSize() > 0 ||
           m_ResMostUpdate.GetSize() > 0 || m_ResMostInsert.GetSize() > 0 || m_WubieMostUpdate.GetSize() > 0 ||
           m_WubieMostInsert.GetSize() > 0 || m_TimesliceMostUpdate.GetSize() > 0 ||
           m_TimesliceMostInsert.GetSize() > 0;
}

void CSubjectResModel::RevertChanges() {
    m_ResTimesliceWork = m_ResTimesliceSaved;
    m_ResMostWork = m_ResMostSaved;
    m_TimesliceMostWork = m_TimesliceMostSaved;
    m_WubieMostWork = m_WubieMostSaved;
    m_ResTimesliceInsert.RemoveAll();
    m_ResTimesliceUpdate.RemoveAll();
    m_ResMostInsert.RemoveAll();
    m_ResMostUpdate.RemoveAll();
    m_WubieMostInsert.RemoveAll();
    m_WubieMostUpdate.RemoveAll();
    m_TimesliceMostInsert.RemoveAll();
    m_TimesliceMostUpdate.RemoveAll();
}

void CSubjectResModel::Save(Connection& db) {
    if (!HasPendingChanges())
        return;
    // Slot-state insertions go in the grade-first order, every other kind subject-first.
    const auto& tsIns = m_ResTimesliceInsert.Items1().Items();
    const auto& tsUpd = m_ResTimesliceUpdate.Items1().Items();
    const auto& mostIns = m_ResMostInsert.Items0().Items();
    const auto& mostUpd = m_ResMostUpdate.Items0().Items();
    const auto& wubieIns = m_WubieMostInsert.Items0().Items();
    const auto& wubieUpd = m_WubieMostUpdate.Items0().Items();
    const auto& kejieIns = m_TimesliceMostInsert.Items0().Items();
    const auto& kejieUpd = m_TimesliceMostUpdate.Items0().Items();

    {
        platform::db::Transaction transaction(db);
        for (const auto& r : tsIns)
            db.Execute(QStringLiteral("INSERT INTO SubjectResTimeslice(GradeID,SubjectID,Timeslice,tag) VALUES(?,?,?,?)"),
                       {r.GradeID, r.SubjectID, r.Timeslice.Code(), r.Tag});
        for (const auto& r : tsUpd)
            db.Execute(QStringLiteral("UPDATE SubjectResTimeslice SET Tag=? WHERE GradeID=? AND SubjectID=? AND Timeslice=?"),
                       {r.Tag, r.GradeID, r.SubjectID, r.Timeslice.Code()});
        for (const auto& r : mostIns)
            db.Execute(QStringLiteral("INSERT INTO SubjectResMost(GradeID,SubjectID,Xingqi,MorMostNum,AftMostNum,"
                                      "EveMostNum,MorLeastNum,AftLeastNum,EveLeastNum,Tongshi,QuantianMost) "
                                      "VALUES(?,?,?,?,?,?,?,?,?,?,?)"),
                       {r.GradeID, r.SubjectID, r.Xingqi, r.MorMostNum, r.AftMostNum, r.EveMostNum, r.MorLeastNum,
                        r.AftLeastNum, r.EveLeastNum, r.Tongshi, r.QuantianMost});
        for (const auto& r : mostUpd)
            db.Execute(QStringLiteral("UPDATE SubjectResMost SET MorMostNum=?,AftMostNum=?,EveMostNum=?,"
                                      "MorLeastNum=?,AftLeastNum=?,EveLeastNum=?,Tongshi=?,QuantianMost=? "
                                      "WHERE GradeID=? AND SubjectID=? AND Xingqi=?"),
                       {r.MorMostNum, r.AftMostNum, r.EveMostNum, r.MorLeastNum, r.AftLeastNum, r.EveLeastNum,
                        r.Tongshi, r.QuantianMost, r.GradeID, r.SubjectID, r.Xingqi});
        for (const auto& r : wubieIns)
            db.Execute(QStringLiteral("INSERT INTO SubjectWubieMost(GradeID,SubjectID,Wubie,MostNum,leastnum) VALUES(?,?,?,?,?)"),
                       {r.GradeID, r.SubjectID, r.Wubie, r.MostNum, r.LeastNum});
        for (const auto& r : wubieUpd)
            db.Execute(QStringLiteral("UPDATE SubjectWubieMost SET MostNum=?,LeastNum=? WHERE GradeID=? AND SubjectID=? AND Wubie=?"),
                       {r.MostNum, r.LeastNum, r.GradeID, r.SubjectID, r.Wubie});
        for (const auto& r : kejieIns)
            db.Execute(QStringLiteral("INSERT INTO SubjectTimesliceMost(GradeID,SubjectID,Wubie,Kejie,MostNum,leastnum) "
                                      "VALUES(?,?,?,?,?,?)"),
                       {r.GradeID, r.SubjectID, r.Wubie, r.Kejie, r.MostNum, r.LeastNum});
        for (const auto& r : kejieUpd)
            db.Execute(QStringLiteral("UPDATE SubjectTimesliceMost SET MostNum=?,LeastNum=? WHERE GradeID=? AND "
                                      "SubjectID=? AND Wubie=? AND Kejie=?"),
                       {r.MostNum, r.LeastNum, r.GradeID, r.SubjectID, r.Wubie, r.Kejie});
        transaction.Commit();
    }

    // Only now, with every row stored, do the saved tables learn of them.
    for (const auto& r : tsIns)
        m_ResTimesliceSaved.Insert(r);
    for (const auto& r : tsUpd)
        m_ResTimesliceSaved.Update(r);
    for (const auto& r : mostIns)
        m_ResMostSaved.Insert(r);
    for (const auto& r : mostUpd)
        m_ResMostSaved.Update(r);
    for (const auto& r : wubieIns)
        m_WubieMostSaved.Insert(r);
    for (const auto& r : wubieUpd)
        m_WubieMostSaved.Update(r);
    for (const auto& r : kejieIns)
        m_TimesliceMostSaved.Insert(r);
    for (const auto& r : kejieUpd)
        m_TimesliceMostSaved.Update(r);
    m_ResTimesliceInsert.RemoveAll();
    m_ResTimesliceUpdate.RemoveAll();
    m_ResMostInsert.RemoveAll();
    m_ResMostUpdate.RemoveAll();
    m_WubieMostInsert.RemoveAll();
    m_WubieMostUpdate.RemoveAll();
    m_TimesliceMostInsert.RemoveAll();
    m_TimesliceMostUpdate.RemoveAll();
}
