/*
 * Holds the register's substitutions in several indexes. m_DaikeLoaded mirrors the file and
 * m_DaikeWorking is the edited set. m_DaikeAdded, m_DaikeDeleted and m_DaikeChanged hold what is
 * pending, and m_DaikeShown is the filtered list. Load fills the loaded and working sets from the
 * Daike table, along with the lookup tables. AddDaike, AddImported and DeleteShown edit the
 * working set and sort each record into a pending set, measured against the loaded one.
 * SaveChanges writes the pending sets in one transaction and only then folds them into the loaded
 * set. UndoChanges rebuilds the working set from it. RefreshShown rebuilds the shown list from the
 * working set.
 */
#include "substitute/CDaikeRegister.h"

#include "data/FieldReaders.h"
#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "substitute/DaikeDates.h"
#include "substitute/DaikeTeachers.h"

#include <algorithm>

using platform::Variant;
using platform::db::Recordset;

namespace {

Variant dateValue(const COleDateTime& date) {
    // A null date is passed to the statements as NULL rather than as a date value.
    if (date.GetStatus() == COleDateTime::null)
        return Variant::Null();
    return Variant(date);
}

}  // namespace

void CDaikeRegister::Load(platform::db::Connection& connection) {
    std::vector<tagDAIKE> records;
    {
        Recordset rows(connection, QStringLiteral("SELECT * FROM Daike"));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            tagDAIKE rec;
            rec.Banji = VariantToString(rows.GetCollect(QStringLiteral("Banji")));
            rec.YTeacher = VariantToString(rows.GetCollect(QStringLiteral("YTeacher")));
            rec.MTeacher = VariantToString(rows.GetCollect(QStringLiteral("MTeacher")));
            rec.Subject = VariantToString(rows.GetCollect(QStringLiteral("Subject")));
            rec.Beizhu = VariantToString(rows.GetCollect(QStringLiteral("Beizhu")));
            rec.Yuanyin = VariantToString(rows.GetCollect(QStringLiteral("Yuanyin")));
            rec.Xingzhi = VariantToString(rows.GetCollect(QStringLiteral("Xingzhi")));
            const Variant& riqi = rows.GetCollect(QStringLiteral("Riqi"));
            // A null column keeps the record's date null. Other values pass through
            // substitute::DayOf before being stored.
            if (riqi.vt() == platform::VT_NULL) {
                rec.Riqi.SetStatus(COleDateTime::null);
            } else {
                rec.Riqi = substitute::DayOf(VariantToDateTime(riqi));
            }
            rec.Timeslice = SplitTimeslice(VariantToInt(rows.GetCollect(QStringLiteral("Timeslice"))));
            rec.Zhouci = VariantToInt(rows.GetCollect(QStringLiteral("Zhouci")));
            records.push_back(std::move(rec));
        }
    }
    // Both sets get the same records, so the working set starts equal to the stored one and
    // nothing is pending.
    m_DaikeLoaded.Load(records);
    m_DaikeWorking.Load(records);
    m_Jiaoyanzu.Load(connection, CInfoIndex::Table::JiaoyanzuInfo);
    {
        Recordset rows(connection, QStringLiteral("SELECT * FROM SchoolInfo"));
        // Only the first SchoolInfo row is read. An empty table leaves m_School.Jiancheng
        // unchanged.
        if (!rows.IsEOF())
            m_School.Jiancheng = VariantToString(rows.GetCollect(QStringLiteral("Jiancheng")));
    }
    m_Teacher.Load(data::ReadRows<tagTEACHERINFO>(connection, QStringLiteral("TeacherInfo"), [](const Recordset& rows) {
        tagTEACHERINFO t;
        t.ID = VariantToString(rows.GetCollect(QStringLiteral("ID")));
        t.Quancheng = VariantToString(rows.GetCollect(QStringLiteral("Quancheng")));
        t.JiaoyanID = VariantToString(rows.GetCollect(QStringLiteral("JiaoyanID")));
        t.GradeID = VariantToString(rows.GetCollect(QStringLiteral("GradeID")));
        return t;
    }));
    m_Qingjia.Load(connection, CInfoIndex::Table::QingjiaXingzhi);
}

void CDaikeRegister::RefreshShown(const ListFilter& filter) {
    // Cleared first, so when no teacher is chosen the shown list ends empty.
    m_DaikeShown.RemoveAll();
    std::vector<tagDAIKE> shown;
    if (!filter.teacherChosen)
        return;
    QString nature;
    bool hasNature = false;
    // A nature data value of -100 turns the nature filter off. Any other value picks an entry of
    // m_Qingjia by position, and its ID is then compared with each record's Xingzhi.
    if (filter.natureChosen && filter.natureData != -100) {
        hasNature = true;
        nature = m_Qingjia.GetAt(int(filter.natureData)).ID;
    }
    auto datesPass = [&](const tagDAIKE& r) {
        // The dates come from m_Filter, not from the filter argument. Both ends are inclusive.
        return !substitute::DateEarlier(r.Riqi, m_Filter.StartDate) && !substitute::DateLater(r.Riqi, m_Filter.EndDate);
    };
    if (filter.teacherData == -100) {
        // Collected backward on purpose. Load orders a list as inserting it one by one would,
        // which reverses equal records again. So ties in the shown list keep their relative order
        // from the working set.
        for (int k = m_DaikeWorking.GetSize() - 1; k >= 0; --k) {
            const tagDAIKE r = m_DaikeWorking.GetAtByAbsent(k);
            // With a nonzero m_NatureCode, only records whose Xingzhi is exactly that single
            // character pass.
            if (m_NatureCode != 0 && !(r.Xingzhi.size() == 1 && r.Xingzhi.at(0).unicode() == m_NatureCode))
                continue;
            if (hasNature && r.Xingzhi != nature)
                continue;
            if (datesPass(r))
                shown.push_back(r);
        }
        m_DaikeShown.Load(std::move(shown));
        return;
    }
    const QString name = m_Teacher.GetAt(int(filter.teacherData)).Quancheng;
    // A chosen teacher is matched only as the substitute. The records from first to last form that
    // teacher's run in the by-substitute order.
    const int first = m_DaikeWorking.FindFirstBySubstitute(name);
    const int last = m_DaikeWorking.FindLastBySubstitute(name);
    if (first < 0)
        return;
    for (int k = last; k >= first; --k) {
        const tagDAIKE r = m_DaikeWorking.GetAtBySubstitute(k);
        if (hasNature && r.Xingzhi != nature)
            continue;
        if (datesPass(r))
            shown.push_back(r);
    }
    m_DaikeShown.Load(std::move(shown));
}

QStringList CDaikeRegister::RowTexts(const tagDAIKE& r, bool dayWithoutZeros) const {
    // For example, month 3 and day 5 are written without leading zeros. Dates that are not valid
    // keep the padded Format text.
    const QString date = dayWithoutZeros && r.Riqi.GetStatus() == COleDateTime::valid
                             ? QString::asprintf("%d-%d-%d", r.Riqi.GetYear(), r.Riqi.GetMonth(), r.Riqi.GetDay())
                             : r.Riqi.Format(QStringLiteral("%Y-%m-%d"));
    return {r.MTeacher,
            r.YTeacher,
            TimesliceText(r.Timeslice) + QLatin1Char(' ') + r.Banji + QLatin1Char(' ') + r.Subject,
            r.Yuanyin,
            date,
            m_Qingjia.GetByID(r.Xingzhi).Quancheng,
            QString::asprintf("第%d周", r.Zhouci)};
}

QString DaikeClashMessage(const QString& name, const tagDAIKE& r) {
    return name + QStringLiteral("教师当日的这节课已经有代课了!\r\n\t") + TimesliceText(r.Timeslice) + QLatin1Char(' ') +
           r.Riqi.Format(QStringLiteral("%Y-%m-%d"));
}

int CDaikeRegister::AddDaike(const tagDAIKE& record, QString* message) {
    // Found by the exact names first; then by the teachers as the course knows them, so that a
    // record written before its teacher was renamed by a blank still stands in the way.
    substitute::DaikeHeld held = substitute::DaikeHeld::None;
    // The checks run in order: the same identity anywhere, then the substitute already covering
    // that date and slot, then the absent teacher already being covered in that slot.
    // FindBySubstitute and FindByAbsent match on name, date and slot only.
    if (m_DaikeWorking.Contains(record))
        held = substitute::DaikeHeld::Same;
    else if (m_DaikeWorking.FindBySubstitute(record) >= 0)
        held = substitute::DaikeHeld::Substitute;
    else if (m_DaikeWorking.FindByAbsent(record) >= 0)
        held = substitute::DaikeHeld::Absent;
    else
        held = substitute::FindHeld(m_DaikeWorking, record, substitute::StoredNames(TeacherNames()));
    QString text;
    switch (held) {
    case substitute::DaikeHeld::Same: text = QStringLiteral("您增加的代课已经存在了!"); break;
    case substitute::DaikeHeld::Substitute: text = DaikeClashMessage(record.MTeacher, record); break;
    case substitute::DaikeHeld::Absent: text = DaikeClashMessage(record.YTeacher, record); break;
    case substitute::DaikeHeld::None: break;
    }
    // Any text means the record is refused. message may be null, and 0 is returned without
    // touching any set.
    if (!text.isEmpty()) {
        if (message)
            *message = text;
        return 0;
    }
    m_DaikeWorking.Insert(record);
    // A record the file already holds (for example, one deleted and then added again) becomes a
    // change, not an insert, so the save does not write a second row.
    if (!rejoinLoaded(record))
        m_DaikeAdded.Insert(record);
    return 1;
}

QStringList CDaikeRegister::TeacherNames() const {
    QStringList names;
    for (const tagTEACHERINFO& t : m_Teacher.IDArray())
        names << t.Quancheng;
    return names;
}

bool CDaikeRegister::rejoinLoaded(const tagDAIKE& record) {
    if (!m_DaikeLoaded.Contains(record))
        return false;
    // Remove returns 0 when the record was never deleted, so this step is harmless for records
    // that are merely re-added.
    m_DaikeDeleted.Remove(record);
    m_DaikeChanged.Insert(record);
    return true;
}

// Imported records are not checked for clashes. They only go through rejoinLoaded and are then
// loaded into the working set in one pass.
void CDaikeRegister::AddImported(std::vector<tagDAIKE> records) {
    std::vector<tagDAIKE> added;
    for (const tagDAIKE& record : records)
        if (!rejoinLoaded(record))
            added.push_back(record);
    m_DaikeWorking.Load(std::move(records));
    m_DaikeAdded.Load(std::move(added));
}

void CDaikeRegister::DeleteShown(std::vector<int> positions) {
    // Positions are sorted and duplicates removed, and out-of-range positions are skipped. The
    // records are collected before any removal, because each removal shifts the shown positions.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<tagDAIKE> records;
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        if (*it >= 0 && *it < m_DaikeShown.GetSize())
            records.push_back(m_DaikeShown.GetAtBySubstitute(*it));
    for (const tagDAIKE& rec : records) {
        m_DaikeShown.Remove(rec);
        m_DaikeWorking.Remove(rec);
        // A stored record must be deleted from the file, and any pending change to it is dropped.
        // A record not yet saved only leaves m_DaikeAdded.
        if (m_DaikeLoaded.Contains(rec)) {
            m_DaikeDeleted.Insert(rec);
            m_DaikeChanged.Remove(rec);
        } else {
            m_DaikeAdded.Remove(rec);
        }
    }
}

// A deletion or change that finds no stored row has not been saved: the file no longer holds
// the record (another user, an older program) and the save must say so instead of succeeding.
static platform::db::DbError MissingRow(const QString& action, const tagDAIKE& r) {
    return platform::db::DbError(QStringLiteral("Daike"),
                                 QStringLiteral("无法%1代课记录:课程文件中已没有这条代课(%2,%3、%4)")
                                     .arg(action, r.Riqi.Format(QStringLiteral("%Y-%m-%d")), r.YTeacher, r.MTeacher),
                                 0, QString());
}

void CDaikeRegister::SaveChanges(platform::db::Connection& connection) {
    // With nothing pending, no transaction is opened.
    if (!HasPending())
        return;
    // Deletes run first, then inserts, then updates. A throw skips Commit and the in-memory
    // folding below, so every pending set stays as it was.
    platform::db::Transaction transaction(connection);
    {
        platform::db::Command del(connection, QStringLiteral("DELETE FROM Daike WHERE YTeacher = ? AND MTeacher = ? "
                                                             "AND Timeslice = ? AND Riqi IS ?"));
        for (const tagDAIKE& r : m_DaikeDeleted.ByAbsent())
            if (del.Execute({r.YTeacher, r.MTeacher, r.Timeslice.Code(), dateValue(r.Riqi)}) == 0)
                throw MissingRow(QStringLiteral("删除"), r);
    }
    {
        platform::db::Command ins(connection,
                                  QStringLiteral("INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, "
                                                 "Xingzhi, Timeslice, Zhouci, Riqi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const tagDAIKE& r : m_DaikeAdded.ByAbsent())
            ins.Execute({r.YTeacher, r.MTeacher, r.Subject, r.Banji, r.Yuanyin, r.Beizhu, r.Xingzhi, r.Timeslice.Code(),
                         r.Zhouci, dateValue(r.Riqi)});
    }
    {
        platform::db::Command upd(
            connection, QStringLiteral("UPDATE Daike SET YTeacher = ?, MTeacher = ?, Subject = ?, Banji = ?, Yuanyin = ?, "
                                       "Beizhu = ?, Xingzhi = ?, Timeslice = ?, Zhouci = ?, Riqi = ? WHERE YTeacher = ? "
                                       "AND MTeacher = ? AND Timeslice = ? AND Riqi IS ?"));
        for (const tagDAIKE& r : m_DaikeChanged.ByAbsent())
            if (upd.Execute({r.YTeacher, r.MTeacher, r.Subject, r.Banji, r.Yuanyin, r.Beizhu, r.Xingzhi, r.Timeslice.Code(),
                         r.Zhouci, dateValue(r.Riqi), r.YTeacher, r.MTeacher, r.Timeslice.Code(),
                         dateValue(r.Riqi)}) == 0)
                throw MissingRow(QStringLiteral("修改"), r);
    }
    transaction.Commit();
    // Only now, with every statement in the file, does the stored copy follow.
    for (const tagDAIKE& r : m_DaikeDeleted.ByAbsent())
        m_DaikeLoaded.Remove(r);
    for (const tagDAIKE& r : m_DaikeAdded.ByAbsent())
        m_DaikeLoaded.Insert(r);
    for (const tagDAIKE& r : m_DaikeChanged.ByAbsent())
        m_DaikeLoaded.Update(r);
    // Cleared last, so HasPending becomes false only after a save that succeeded.
    m_DaikeAdded.RemoveAll();
    m_DaikeDeleted.RemoveAll();
    m_DaikeChanged.RemoveAll();
}

void CDaikeRegister::UndoChanges() {
    // Only the working set and the pending sets are reset. m_DaikeShown keeps its records until
    // RefreshShown runs again.
    m_DaikeWorking.RemoveAll();
    m_DaikeAdded.RemoveAll();
    m_DaikeChanged.RemoveAll();
    m_DaikeDeleted.RemoveAll();
    for (const tagDAIKE& r : m_DaikeLoaded.ByAbsent())
        m_DaikeWorking.Insert(r);
}
