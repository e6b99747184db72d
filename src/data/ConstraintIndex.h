#pragma once

#include "data/ConstraintRecords.h"
#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The constraint tables: slot states and limits of a subject in a grade (two arrays: by subject
// then grade, and by grade then subject) and of a teacher (one array by teacher), each order
// ending in the record's integer key fields. Every order is descending and a new record goes
// before the records with an equal key. No operation removes a record.
namespace data {

// Whether a loader copies the daily maxima into MostByWubie (the scheduler and the adjustment
// window read them by part of the day) or leaves it 0 (the constraint dialogs).
enum class MostByWubieFill { Leave, Fill };

// The part shared by the four subject tables; Rest are the integer key fields after the texts.
template <class Rec, auto... Rest>
class SubjectConstraintIndex {
protected:
    template <class... R>
    static auto keyProbe0(const QString& subject, const QString& grade, const R&... rest) {
        return KeyProbe<&Rec::SubjectID, &Rec::GradeID, Rest...>(subject, grade, rest...);
    }
    template <class... R>
    static auto keyProbe1(const QString& grade, const QString& subject, const R&... rest) {
        return KeyProbe<&Rec::GradeID, &Rec::SubjectID, Rest...>(grade, subject, rest...);
    }
    static auto recProbe0(const Rec& r) { return keyProbe0(r.SubjectID, r.GradeID, r.*Rest...); }
    static auto recProbe1(const Rec& r) { return keyProbe1(r.GradeID, r.SubjectID, r.*Rest...); }

    // The key's position, given the grade first, in array 0 and in array 1.
    template <class... R>
    int find0(const QString& grade, const QString& subject, const R&... rest) const {
        return m_array0.FindFirst(keyProbe0(subject, grade, rest...));
    }
    template <class... R>
    int find1(const QString& grade, const QString& subject, const R&... rest) const {
        return m_array1.FindFirst(keyProbe1(grade, subject, rest...));
    }

public:
    using Record = Rec;
    using Array0 = SortedArray<Rec, FieldOrder<&Rec::SubjectID, &Rec::GradeID, Rest...>, Direction::Descending,
                               Ties::BeforeEqual>;
    using Array1 = SortedArray<Rec, FieldOrder<&Rec::GradeID, &Rec::SubjectID, Rest...>, Direction::Descending,
                               Ties::BeforeEqual>;

    void Insert(const Rec& rec) {
        m_array0.Insert(rec);
        m_array1.Insert(rec);
    }
    void Load(const std::vector<Rec>& records) {
        m_array0.Load(records);
        m_array1.Load(records);
    }

    int GetSize() const { return m_array0.GetSize(); }
    void RemoveAll() {
        m_array0.RemoveAll();
        m_array1.RemoveAll();
    }

    int Contains(const Rec& rec) const { return m_array0.Contains(recProbe0(rec)) ? 1 : 0; }

    int FindFirstBySubjectIDAndGradeID(const QString& subject, const QString& grade) const {
        return m_array0.FindFirst(KeyProbe<&Rec::SubjectID, &Rec::GradeID>(subject, grade));
    }
    int FindLastBySubjectIDAndGradeID(const QString& subject, const QString& grade) const {
        return m_array0.FindLast(KeyProbe<&Rec::SubjectID, &Rec::GradeID>(subject, grade));
    }
    int FindFirstByGradeIDAndSubjectID(const QString& grade, const QString& subject) const {
        return m_array1.FindFirst(KeyProbe<&Rec::GradeID, &Rec::SubjectID>(grade, subject));
    }
    int FindLastByGradeIDAndSubjectID(const QString& grade, const QString& subject) const {
        return m_array1.FindLast(KeyProbe<&Rec::GradeID, &Rec::SubjectID>(grade, subject));
    }
    int FindFirstByGradeID(const QString& grade) const { return m_array1.FindFirst(KeyProbe<&Rec::GradeID>(grade)); }
    int FindLastByGradeID(const QString& grade) const { return m_array1.FindLast(KeyProbe<&Rec::GradeID>(grade)); }

    Rec GetAt(int i) const { return m_array0.GetAt(i); }
    Rec GetAtByGradeID(int i) const { return m_array1.GetAt(i); }

    // Replaces the stored record with the record's key, field by field, in both arrays: 1, or
    // 0 with nothing changed when the key is not stored.
    int Update(const Rec& rec) {
        const int at1 = m_array1.FindFirst(recProbe1(rec));
        if (at1 < 0)
            return 0;
        const Rec old = m_array1[at1];
        const int at0 = m_array0.FindTwin(recProbe0(old), old);
        m_array1.SetAt(at1, rec);
        m_array0.SetAt(at0, rec);
        return 1;
    }

    const Array0& Items0() const { return m_array0; }
    const Array1& Items1() const { return m_array1; }

protected:
    Array0 m_array0;
    Array1 m_array1;
};

// The part shared by the four teacher tables: one array by teacher, then Rest.
template <class Rec, auto... Rest>
class TeacherConstraintIndex {
protected:
    template <class... R>
    static auto keyProbe(const QString& teacher, const R&... rest) {
        return KeyProbe<&Rec::TeacherID, Rest...>(teacher, rest...);
    }
    static auto recProbe(const Rec& r) { return keyProbe(r.TeacherID, r.*Rest...); }
    template <class... R>
    int find(const QString& teacher, const R&... rest) const {
        return m_array.FindFirst(keyProbe(teacher, rest...));
    }

public:
    using Record = Rec;
    using Array = SortedArray<Rec, FieldOrder<&Rec::TeacherID, Rest...>, Direction::Descending, Ties::BeforeEqual>;

    void Insert(const Rec& rec) { m_array.Insert(rec); }
    void Load(const std::vector<Rec>& records) { m_array.Load(records); }

    int GetSize() const { return m_array.GetSize(); }
    void RemoveAll() { m_array.RemoveAll(); }

    int Contains(const Rec& rec) const { return m_array.Contains(recProbe(rec)) ? 1 : 0; }
    int IndexOf(const Rec& rec) const { return m_array.FindFirst(recProbe(rec)); }
    int FindFirstByTeacherID(const QString& teacher) const { return m_array.FindFirst(KeyProbe<&Rec::TeacherID>(teacher)); }
    int FindLastByTeacherID(const QString& teacher) const { return m_array.FindLast(KeyProbe<&Rec::TeacherID>(teacher)); }

    Rec GetAt(int i) const { return m_array.GetAt(i); }

    // Replaces the stored record with the record's key: 1, or 0 when the key is not stored.
    int Update(const Rec& rec) {
        const int at = IndexOf(rec);
        if (at < 0)
            return 0;
        m_array.SetAt(at, rec);
        return 1;
    }

    const Array& Items() const { return m_array; }

protected:
    Array m_array;
};

}  // namespace data

// Slot states of a subject in a grade.
class CSubjectResTimesliceIndex
    : public data::SubjectConstraintIndex<tagSUBJECTRESTIMESLICE, &tagSUBJECTRESTIMESLICE::Timeslice> {
public:
    int Find(const QString& grade, const QString& subject, const tagTIMESLICE& slot) const {
        return find0(grade, subject, slot);
    }
    int FindByGradeID(const QString& grade, const QString& subject, const tagTIMESLICE& slot) const {
        return find1(grade, subject, slot);
    }
    // The stored record with the key record's subject, grade and slot; its Tag plays no part.
    tagSUBJECTRESTIMESLICE Get(const tagSUBJECTRESTIMESLICE& key) const {
        return m_array0.GetAt(find0(key.GradeID, key.SubjectID, key.Timeslice));
    }
    tagSUBJECTRESTIMESLICE GetByGradeID(const tagSUBJECTRESTIMESLICE& key) const {
        return m_array1.GetAt(find1(key.GradeID, key.SubjectID, key.Timeslice));
    }
    // The slot state, 0 (可排) when none is stored.
    int GetTag(const QString& grade, const QString& subject, const tagTIMESLICE& slot) const {
        const int at = find1(grade, subject, slot);
        return at < 0 ? 0 : m_array1[at].Tag;
    }

    void Load(const std::vector<tagSUBJECTRESTIMESLICE>& records) { SubjectConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};

// Limits of a subject in a grade for one week day, or the whole week (Xingqi 0).
class CSubjectResMostIndex : public data::SubjectConstraintIndex<tagSUBJECTRESMOST, &tagSUBJECTRESMOST::Xingqi> {
public:
    int Find(const QString& grade, const QString& subject, int xingqi) const { return find0(grade, subject, xingqi); }
    int FindByGradeID(const QString& grade, const QString& subject, int xingqi) const {
        return find1(grade, subject, xingqi);
    }

    void Load(const std::vector<tagSUBJECTRESMOST>& records) { SubjectConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection, data::MostByWubieFill fill);
};

// The most lessons of a subject in a grade in one period of one part of the day, over the week.
class CSubjectTimesliceMostIndex
    : public data::SubjectConstraintIndex<tagSUBJECTTIMESLICEMOST, &tagSUBJECTTIMESLICEMOST::Wubie,
                                          &tagSUBJECTTIMESLICEMOST::Kejie> {
public:
    int Find(const QString& grade, const QString& subject, int wubie, int kejie) const {
        return find0(grade, subject, wubie, kejie);
    }
    int FindByGradeID(const QString& grade, const QString& subject, int wubie, int kejie) const {
        return find1(grade, subject, wubie, kejie);
    }

    void Load(const std::vector<tagSUBJECTTIMESLICEMOST>& records) { SubjectConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};

// The most lessons of a subject in a grade in one part of the day, over the week.
class CSubjectWubieMostIndex
    : public data::SubjectConstraintIndex<tagSUBJECTWUBIEMOST, &tagSUBJECTWUBIEMOST::Wubie> {
public:
    int Find(const QString& grade, const QString& subject, int wubie) const { return find0(grade, subject, wubie); }
    int FindByGradeID(const QString& grade, const QString& subject, int wubie) const {
        return find1(grade, subject, wubie);
    }

    void Load(const std::vector<tagSUBJECTWUBIEMOST>& records) { SubjectConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};

// Slot states of a teacher.
class CTeacherResTimesliceIndex
    : public data::TeacherConstraintIndex<tagTEACHERRESTIMESLICE, &tagTEACHERRESTIMESLICE::Timeslice> {
public:
    int Find(const QString& teacher, const tagTIMESLICE& slot) const { return find(teacher, slot); }
    // The teacher's record for the slot; an empty one (Tag 0, 可排) when none is stored.
    tagTEACHERRESTIMESLICE GetByTeacherIDAndTimeslice(const QString& teacher, const tagTIMESLICE& slot) const {
        return m_array.GetAt(find(teacher, slot));
    }

    void Load(const std::vector<tagTEACHERRESTIMESLICE>& records) { TeacherConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};

// Limits of a teacher for one week day, or the whole week (Xingqi 0).
class CTeacherResMostIndex : public data::TeacherConstraintIndex<tagTEACHERRESMOST, &tagTEACHERRESMOST::Xingqi> {
public:
    int Find(const QString& teacher, int xingqi) const { return find(teacher, xingqi); }

    void Load(const std::vector<tagTEACHERRESMOST>& records) { TeacherConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection, data::MostByWubieFill fill);
};

// The most lessons of a teacher in one period of one part of the day, over the week.
class CTeacherTimesliceMostIndex
    : public data::TeacherConstraintIndex<tagTEACHERTIMESLICEMOST, &tagTEACHERTIMESLICEMOST::Wubie,
                                          &tagTEACHERTIMESLICEMOST::Kejie> {
public:
    int Find(const QString& teacher, int wubie, int kejie) const { return find(teacher, wubie, kejie); }
    tagTEACHERTIMESLICEMOST Get(const QString& teacher, int wubie, int kejie) const {
        return m_array.GetAt(find(teacher, wubie, kejie));
    }

    void Load(const std::vector<tagTEACHERTIMESLICEMOST>& records) { TeacherConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};

// The most lessons of a teacher in one part of the day, over the week.
class CTeacherWubieMostIndex
    : public data::TeacherConstraintIndex<tagTEACHERWUBIEMOST, &tagTEACHERWUBIEMOST::Wubie> {
public:
    int Find(const QString& teacher, int wubie) const { return find(teacher, wubie); }
    tagTEACHERWUBIEMOST Get(const QString& teacher, int wubie) const { return m_array.GetAt(find(teacher, wubie)); }

    void Load(const std::vector<tagTEACHERWUBIEMOST>& records) { TeacherConstraintIndex::Load(records); }
    void Load(platform::db::Connection& connection);
};
