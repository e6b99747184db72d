#include "constraints/CTeacherResModel.h"

#include "constraints/ConstraintApply.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using constraints::ApplyRecord;
using platform::db::Connection;

void CTeacherResModel::LoadSchool(Connection& db) { m_School.Load(db); }
void CTeacherResModel::LoadTeachers(Connection& db) { m_Teachers.Load(db); }
void CTeacherResModel::LoadGroups(Connection& db) { m_Groups.Load(db, CInfoIndex::Table::JiaoyanzuInfo); }

void CTeacherResModel::LoadResTimeslice(Connection& db) {
    m_ResTimesliceSaved.Load(db);
    m_ResTimesliceWork = m_ResTimesliceSaved;
}

void CTeacherResModel::LoadResMost(Connection& db) {
    m_ResMostSaved.Load(db, data::MostByWubieFill::Leave);
    m_ResMostWork = m_ResMostSaved;
}

void CTeacherResModel::LoadTimesliceMost(Connection& db) {
    m_TimesliceMostSaved.Load(db);
    m_TimesliceMostWork = m_TimesliceMostSaved;
}

void CTeacherResModel::LoadWubieMost(Connection& db) {
    m_WubieMostSaved.Load(db);
    m_WubieMostWork = m_WubieMostSaved;
}

std::vector<int> CTeacherResModel::TeachersInListOrder(const QString* groupID) const {
    std::vector<int> out;
    // The name order is descending; the list shows it from the bottom up.
    for (int i = m_Teachers.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERINFO t = m_Teachers.GetAtByName(i);
        if (groupID && t.JiaoyanID != *groupID)
            continue;
        out.push_back(m_Teachers.FindByID(t.ID));
    }
    return out;
}

void CTeacherResModel::LoadCachesFor(const QString& teacherID) {
    for (auto& e : m_CellCache) {
        const tagTIMESLICE slot{e.Xingqi, e.Kejie, e.Wubie};
        e.Tag = m_ResTimesliceWork.GetByTeacherIDAndTimeslice(teacherID, slot).Tag;
    }
    for (auto& e : m_DayCache) {
        const tagTEACHERRESMOST r = m_ResMostWork.GetAt(m_ResMostWork.Find(teacherID, e.Xingqi));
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
        const tagTEACHERTIMESLICEMOST r = m_TimesliceMostWork.Get(teacherID, e.Wubie, e.Kejie);
        e.Mostnum = r.MostNum;
        e.Leastnum = r.LeastNum;
    }
    for (auto& e : m_PartCache) {
        const tagTEACHERWUBIEMOST r = m_WubieMostWork.Get(teacherID, e.Wubie);
        e.Mostnum = r.MostNum;
        e.Leastnum = r.LeastNum;
    }
}

void CTeacherResModel::ApplySlotStates(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    for (const auto& e : m_CellCache) {
        tagTEACHERRESTIMESLICE r;
        r.TeacherID = teacherID;
        r.Timeslice = {e.Xingqi, e.Kejie, e.Wubie};
        r.Tag = e.Tag;
        ApplyRecord(m_ResTimesliceSaved, m_ResTimesliceWork, m_ResTimesliceUpdate, m_ResTimesliceInsert, r);
    }
}

void CTeacherResModel::ApplyDailyLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    for (const auto& e : m_DayCache) {
        tagTEACHERRESMOST r;
        r.TeacherID = teacherID;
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

void CTeacherResModel::ApplyPeriodLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    for (const auto& e : m_PeriodCache) {
        tagTEACHERTIMESLICEMOST r;
        r.TeacherID = teacherID;
        r.Wubie = e.Wubie;
        r.Kejie = e.Kejie;
        r.MostNum = e.Mostnum;
        r.LeastNum = e.Leastnum;
        ApplyRecord(m_TimesliceMostSaved, m_TimesliceMostWork, m_TimesliceMostUpdate, m_TimesliceMostInsert, r);
    }
}

void CTeacherResModel::ApplyPartLimit(const QString& teacherID) {
    if (teacherID.isEmpty())
        return;
    for (const auto& e : m_PartCache) {
        tagTEACHERWUBIEMOST r;
        r.TeacherID = teacherID;
        r.Wubie = e.Wubie;
        r.MostNum = e.Mostnum;
        r.LeastNum = e.Leastnum;
        ApplyRecord(m_WubieMostSaved, m_WubieMostWork, m_WubieMostUpdate, m_WubieMostInsert, r);
    }
}

bool CTeacherResModel::HasPendingChanges() const {
    return m_ResTimesliceUpdate.GetSize() > 0 || m_ResTimesliceInsert.GetSize() > 0 ||
           m_ResMostUpdate.GetSize() > 0 || m_ResMostInsert.GetSize() > 0 || m_WubieMostUpdate.GetSize() > 0 ||
           m_WubieMostInsert.GetSize() > 0 || m_TimesliceMostUpdate.GetSize() > 0 ||
           m_TimesliceMostInsert.GetSize() > 0;
}

void CTeacherResModel::RevertChanges() {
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

void CTeacherResModel::Save(Connection& db) {
    if (!HasPendingChanges())
        return;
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
        for (const auto& r : tsIns)
            db.Execute(QStringLiteral("INSERT INTO TeacherResTimeslice(TeacherID,Timeslice,tag) VALUES(?,?,?)"),
                       {r.TeacherID, r.Timeslice.Code(), r.Tag});
        for (const auto& r : tsUpd)
            db.Execute(QStringLiteral("UPDATE TeacherResTimeslice SET Tag=? WHERE TeacherID=? AND Timeslice=?"),
                       {r.Tag, r.TeacherID, r.Timeslice.Code()});
        for (const auto& r : mostIns)
            db.Execute(QStringLiteral("INSERT INTO TeacherResMost(TeacherID,Xingqi,MorMostNum,AftMostNum,EveMostNum,"
                                      "MorLeastNum,AftLeastNum,EveLeastNum,Tongshi,QuantianMost) "
                                      "VALUES(?,?,?,?,?,?,?,?,?,?)"),
                       {r.TeacherID, r.Xingqi, r.MorMostNum, r.AftMostNum, r.EveMostNum, r.MorLeastNum, r.AftLeastNum,
                        r.EveLeastNum, r.Tongshi, r.QuantianMost});
        for (const auto& r : mostUpd)
            db.Execute(QStringLiteral("UPDATE TeacherResMost SET MorMostNum=?,AftMostNum=?,EveMostNum=?,"
                                      "MorLeastNum=?,AftLeastNum=?,EveLeastNum=?,Tongshi=?,QuantianMost=? "
                                      "WHERE TeacherID=? AND Xingqi=?"),
                       {r.MorMostNum, r.AftMostNum, r.EveMostNum, r.MorLeastNum, r.AftLeastNum, r.EveLeastNum,
                        r.Tongshi, r.QuantianMost, r.TeacherID, r.Xingqi});
        for (const auto& r : wubieIns)
            db.Execute(QStringLiteral("INSERT INTO TeacherWubieMost(TeacherID,Wubie,MostNum,leastnum) VALUES(?,?,?,?)"),
                       {r.TeacherID, r.Wubie, r.MostNum, r.LeastNum});
        for (const auto& r : wubieUpd)
            db.Execute(QStringLiteral("UPDATE TeacherWubieMost SET MostNum=?,LeastNum=? WHERE TeacherID=? AND Wubie=?"),
                       {r.MostNum, r.LeastNum, r.TeacherID, r.Wubie});
        for (const auto& r : kejieIns)
            db.Execute(QStringLiteral("INSERT INTO TeacherTimesliceMost(TeacherID,Wubie,Kejie,MostNum,leastnum) "
                                      "VALUES(?,?,?,?,?)"),
                       {r.TeacherID, r.Wubie, r.Kejie, r.MostNum, r.LeastNum});
        for (const auto& r : kejieUpd)
            db.Execute(QStringLiteral("UPDATE TeacherTimesliceMost SET MostNum=?,LeastNum=? WHERE TeacherID=? AND "
                                      "Wubie=? AND Kejie=?"),
                       {r.MostNum, r.LeastNum, r.TeacherID, r.Wubie, r.Kejie});
        transaction.Commit();
    }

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
