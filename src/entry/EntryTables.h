#pragma once

#include "entry/EntryIds.h"

#include "data/EntityIndex.h"
#include "data/FieldReaders.h"
#include "data/NameLookup.h"
#include "data/RestsOn.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/variant/Variant.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// The tables behind every entry dialog, without any window: the records as stored, the working
// table the list shows, the three pending sets, the rules that keep them in step, the ID of a
// new record and the save that writes exactly the pending changes in one transaction.
namespace entry {

enum class SaveStep { Deletions, Updates, Insertions };

// One column of the entity's table after ID: the name it is written under, the name it is read
// under (case does not matter) and how the record carries it.
template <class Rec>
struct EntryColumn {
    QString name;
    QString readName;
    std::function<platform::Variant(const Rec&)> get;
    std::function<void(Rec&, const platform::Variant&)> set;
};

// Full name and short name, the two columns every entity has; the short name is read as
// "jiancheng", as the stored courses spell it.
template <class Rec>
std::vector<EntryColumn<Rec>> NameColumns() {
    return {
        {QStringLiteral("Quancheng"), QStringLiteral("Quancheng"),
         [](const Rec& r) { return platform::Variant(r.Quancheng); },
         [](Rec& r, const platform::Variant& v) { r.Quancheng = VariantToString(v); }},
        {QStringLiteral("Jiancheng"), QStringLiteral("jiancheng"),
         [](const Rec& r) { return platform::Variant(r.Jiancheng); },
         [](Rec& r, const platform::Variant& v) { r.Jiancheng = VariantToString(v); }},
    };
}

// What differs between entities in their tables (the texts and controls are the dialog's).
template <class Rec>
struct EntryEntity {
    QString table;         // e.g. "JiaoyanzuInfo"
    int idWidth = 2;       // digits of a new ID
    std::vector<EntryColumn<Rec>> columns = NameColumns<Rec>();
    // A new ID must be free in the stored table too, so an ID given up by a pending deletion
    // stays taken until the save. Without it only the working table counts, and adding a record
    // under a stored ID that is pending deletion rewrites that row instead (see AddRecord).
    bool idFreeInStored = true;
    // A pending deletion keeps the whole record (a cascade may need its fields) instead of the
    // ID with empty names.
    bool deletionKeepsRecord = false;
    std::vector<SaveStep> saveOrder{SaveStep::Deletions, SaveStep::Updates, SaveStep::Insertions};
};

template <class Index>
class CEntryTables {
public:
    using Rec = typename Index::Record;

    explicit CEntryTables(EntryEntity<Rec> entity) : m_entity(std::move(entity)) {}
    virtual ~CEntryTables() = default;

    const EntryEntity<Rec>& Entity() const { return m_entity; }

    // The records as stored; the working table; pending insertions, updates and deletions.
    Index m_Saved;
    Index m_All;
    Index m_Insert;
    Index m_Update;
    Index m_Delete;

    bool HasPendingChanges() const {
        return m_Insert.GetSize() > 0 || m_Update.GetSize() > 0 || m_Delete.GetSize() > 0;
    }

    // Reads every row of the entity's table, in the order the table delivers them. Throws DbError.
    std::vector<Rec> ReadStored(platform::db::Connection& db) const {
        std::vector<Rec> rows;
        for (platform::db::Recordset rs(db, QStringLiteral("SELECT * FROM ") + m_entity.table); !rs.IsEOF();
             rs.MoveNext()) {
            Rec rec{};
            rec.ID = VariantToString(rs.GetCollect(QStringLiteral("ID")));
            for (const auto& column : m_entity.columns)
                column.set(rec, rs.GetCollect(column.readName));
            rows.push_back(std::move(rec));
        }
        return rows;
    }

    // The IDs of the entity's table that stored records of other tables name (the references of
    // RestsOn.h: a teacher's 教研组 and grade, a substitution's 请假性质). Such an ID stays taken even
    // when its record is gone: a new record under it would silently collect those records, which
    // keep their blank name until the clerk sets another. Throws DbError.
    void LoadReservedIDs(platform::db::Connection& db) {
        m_Reserved.clear();
        for (const IdReference& reference : IdReferences()) {
            if (m_entity.table != QLatin1String(reference.table))
                continue;
            const QString column = QString::fromLatin1(reference.byColumn);
            const QString sql =
                QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, QString::fromLatin1(reference.byTable));
            for (platform::db::Recordset rs(db, sql); !rs.IsEOF(); rs.MoveNext()) {
                const QString id = VariantToString(rs.GetCollect(column));
                if (!id.isEmpty())
                    m_Reserved.insert(id);
            }
        }
    }

    // A stored record joins the stored and the working table.
    void LoadStored(const Rec& rec) {
        m_Saved.Insert(rec);
        m_All.Insert(rec);
    }

    // The ID of a new record, empty when every ID is taken.
    QString NewID() const {
        return AllocateID(m_entity.idWidth, [this](const QString& id) {
            return m_All.FindByID(id) >= 0 || (m_entity.idFreeInStored && m_Saved.FindByID(id) >= 0) ||
                   m_Reserved.contains(id);
        });
    }

    // Whether a record of the working table already has this full name, blanks aside (as the
    // imports compare names: "林　艳" is 林艳's name).
    bool NameInUse(const QString& fullName) const {
        const QString key = NameLookup::Key(fullName);
        for (const Rec& rec : m_All.IDArray())
            if (NameLookup::Key(rec.Quancheng) == key)
                return true;
        return false;
    }
    // Whether giving the record its new full name takes another record's name; keeping its own
    // name, blanks aside, never does.
    bool RenameClashes(const Rec& rec) const {
        return NameLookup::Key(m_All.GetByID(rec.ID).Quancheng) != NameLookup::Key(rec.Quancheng) &&
               NameInUse(rec.Quancheng);
    }

    // A new record joins the working table and is queued. A stored ID that is pending deletion
    // (only reachable when new IDs need not be free in the stored table) turns the deletion into
    // an update of that row.
    void AddRecord(const Rec& rec) {
        m_All.Insert(rec);
        if (m_Saved.FindByID(rec.ID) >= 0) {
            m_Delete.RemoveByID(rec.ID);
            m_Update.RemoveByID(rec.ID);
            m_Update.Insert(rec);
        } else {
            m_Insert.Insert(rec);
        }
    }

    // The record with this ID takes the given values; a stored one is queued as an update, an
    // unsaved one keeps its pending insertion with the new values.
    void ModifyRecord(const Rec& rec) {
        m_All.Update(rec);
        if (m_Saved.FindByID(rec.ID) < 0) {
            m_Insert.Update(rec);
        } else {
            m_Update.RemoveByID(rec.ID);
            m_Update.Insert(rec);
        }
    }

    // The record leaves the working table; a stored one is queued for deletion, an unsaved one
    // leaves no trace.
    void DeleteRecord(const QString& id) {
        const Rec held = m_All.GetByID(id);
        m_All.RemoveByID(id);
        if (m_Saved.FindByID(id) >= 0) {
            if (m_Delete.FindByID(id) < 0) {
                Rec gone{};
                if (m_entity.deletionKeepsRecord && held.ID == id)
                    gone = held;
                gone.ID = id;
                m_Delete.Insert(gone);
            }
            m_Update.RemoveByID(id);
        } else {
            m_Insert.RemoveByID(id);
        }
    }

    // Back to the stored records, nothing pending.
    void DiscardChanges() {
        m_All = m_Saved;
        ClearPending();
    }

    // Writes every pending change, in the entity's order of steps and each set in its ID order
    // (descending), inside one transaction. Returns false when a write hook abandoned the save;
    // throws DbError on a database error. Either way the database and every table stay as they
    // were, so saving again writes each row once. After a completed save the stored table is the
    // working table and nothing is pending.
    bool SaveChanges(platform::db::Connection& db) {
        platform::db::Transaction transaction(db);
        if (!WriteBeforeChanges(db))
            return false;
        for (SaveStep step : m_entity.saveOrder) {
            const Index& pending = step == SaveStep::Deletions ? m_Delete
                                   : step == SaveStep::Updates ? m_Update
                                                               : m_Insert;
            const std::vector<Rec> rows = pending.IDArray();
            for (const Rec& rec : rows) {
                const bool written = step == SaveStep::Deletions ? WriteDeletion(db, rec)
                                     : step == SaveStep::Updates ? WriteUpdate(db, rec)
                                                                 : WriteInsertion(db, rec);
                if (!written)
                    return false;
            }
        }
        if (!WriteAfterChanges(db))
            return false;
        transaction.Commit();
        m_Saved = m_All;
        ClearPending();
        return true;
    }

protected:
    void ClearPending() {
        m_Insert.RemoveAll();
        m_Update.RemoveAll();
        m_Delete.RemoveAll();
    }

    // The statements of one pending change, run inside the save's transaction. Members with a
    // cascade run its statements here too; returning false abandons the whole save.
    virtual bool WriteDeletion(platform::db::Connection& db, const Rec& rec) {
        if (rec.ID.isEmpty())
            return true;  // an empty ID never reaches a DELETE
        db.Execute(QStringLiteral("DELETE FROM %1 WHERE ID=?").arg(m_entity.table), {rec.ID},
                   platform::db::Expect::StoredRecord);
        return true;
    }
    virtual bool WriteUpdate(platform::db::Connection& db, const Rec& rec) {
        QStringList sets;
        platform::db::Params params;
        for (const auto& column : m_entity.columns) {
            sets << column.name + QStringLiteral("=?");
            params.push_back(column.get(rec));
        }
        params.push_back(rec.ID);
        db.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE ID=?").arg(m_entity.table, sets.join(QStringLiteral(", "))),
                   params, platform::db::Expect::StoredRecord);
        return true;
    }
    // What a member does first inside the save's transaction, before any pending change (judging
    // the course as it stands); false abandons the whole save.
    virtual bool WriteBeforeChanges(platform::db::Connection& /*db*/) { return true; }
    // What a member writes after every pending change, still inside the save's transaction (the
    // rows the changes leave that the course can no longer keep); false abandons the whole save.
    virtual bool WriteAfterChanges(platform::db::Connection& /*db*/) { return true; }
    virtual bool WriteInsertion(platform::db::Connection& db, const Rec& rec) {
        QStringList names{QStringLiteral("ID")};
        QStringList marks{QStringLiteral("?")};
        platform::db::Params params{rec.ID};
        for (const auto& column : m_entity.columns) {
            names << column.name;
            marks << QStringLiteral("?");
            params.push_back(column.get(rec));
        }
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(m_entity.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   params);
        return true;
    }

private:
    EntryEntity<Rec> m_entity;
    QSet<QString> m_Reserved;  // IDs named by stored records of other tables
};

}  // namespace entry
