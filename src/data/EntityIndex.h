#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

namespace platform::db {
class Connection;
}

// The entity tables: records kept twice, by ID (new records after equal IDs) and by full name
// (new records before equal names), both descending.
namespace data {

template <class Rec>
using ByID = FieldOrder<&Rec::ID>;
template <class Rec>
using ByName = FieldOrder<&Rec::Quancheng>;

template <class Rec>
class EntityIndex {
public:
    using Record = Rec;

    void Insert(const Rec& rec) {
        m_byID.Insert(rec);
        m_byName.Insert(rec);
    }
    // Bulk fill: the same arrays as inserting the records one by one in this order.
    void Load(const std::vector<Rec>& records) {
        m_byID.Load(records);
        m_byName.Load(records);
    }

    int GetSize() const { return m_byID.GetSize(); }
    void RemoveAll() {
        m_byID.RemoveAll();
        m_byName.RemoveAll();
    }

    int FindByID(const QString& id) const { return m_byID.Find(idProbe(id)); }
    int FindByName(const QString& name) const { return m_byName.Find(nameProbe(name)); }
    int FindFirstByName(const QString& name) const { return m_byName.FindFirst(nameProbe(name)); }
    int FindLastByName(const QString& name) const { return m_byName.FindLast(nameProbe(name)); }

    Rec GetAt(int i) const { return m_byID.GetAt(i); }
    Rec GetAtByName(int i) const { return m_byName.GetAt(i); }
    Rec GetByID(const QString& id) const { return m_byID.GetAt(FindByID(id)); }

    // Removes element i of the ID array and, from the run of its name, its twin: the record
    // equal on every field, else the first with its ID.
    bool RemoveAt(int i) {
        if (i < 0 || i >= m_byID.GetSize())
            return false;
        const Rec rec = m_byID[i];
        int twin = m_byName.FindTwin(nameProbe(rec.Quancheng), rec);
        if (twin < 0)
            twin = m_byName.FindInRun(nameProbe(rec.Quancheng), [&](const Rec& r) { return r.ID == rec.ID; });
        m_byName.RemoveAt(twin);
        m_byID.RemoveAt(i);
        return true;
    }
    bool RemoveByID(const QString& id) { return RemoveAt(FindByID(id)); }

    // Replaces the record with the same ID; false when the ID is absent.
    bool Update(const Rec& rec) {
        if (FindByID(rec.ID) < 0)
            return false;
        RemoveByID(rec.ID);
        Insert(rec);
        return true;
    }

    const std::vector<Rec>& IDArray() const { return m_byID.Items(); }
    const std::vector<Rec>& NameArray() const { return m_byName.Items(); }

protected:
    static auto idProbe(const QString& id) { return KeyProbe<&Rec::ID>(id); }
    static auto nameProbe(const QString& name) { return KeyProbe<&Rec::Quancheng>(name); }

    SortedArray<Rec, ByID<Rec>, Direction::Descending, Ties::AfterEqual> m_byID;
    SortedArray<Rec, ByName<Rec>, Direction::Descending, Ties::BeforeEqual> m_byName;
};

}  // namespace data

// Classes, teaching-research groups and leave types: one table per record type.
class CInfoIndex : public data::EntityIndex<tagINFO> {
public:
    enum class Table { BanjiInfo, JiaoyanzuInfo, QingjiaXingzhi };

    tagINFO GetByName(const QString& name) const { return m_byName.GetAt(FindByName(name)); }

    using EntityIndex::Load;
    // Every row of the chosen table, as read.
    void Load(platform::db::Connection& connection, Table table);
};

class CGradeIndex : public data::EntityIndex<tagGRADEINFO> {
public:
    using EntityIndex::Load;
    // Every row of GradeInfo, as read.
    void Load(platform::db::Connection& connection);
};

class CSubjectIndex : public data::EntityIndex<tagSUBJECTINFO> {
public:
    using EntityIndex::Load;
    // Every row of SubjectInfo, as read.
    void Load(platform::db::Connection& connection);

    // Adds the subject when its ID is not stored yet.
    bool Update(const tagSUBJECTINFO& rec) {
        RemoveByID(rec.ID);
        Insert(rec);
        return true;
    }
};

class CTeacherIndex : public data::EntityIndex<tagTEACHERINFO> {
public:
    using EntityIndex::Load;
    // Every row of TeacherInfo, as read.
    void Load(platform::db::Connection& connection);

    tagTEACHERINFO GetByName(const QString& name) const { return m_byName.GetAt(FindByName(name)); }
};
