#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The course-selection tables: what each grade takes (GradeSubject), who teaches what in which
// class (TeacherSubject), and the self-study periods of each class. Every order is descending
// and a new record goes before the records with equal keys; the tables accept equal keys, the
// dialogs keep them unique.

// The grade selections: by grade then subject (array 0), by subject then grade (array 1).
class CGradeSubjectIndex {
    using R = tagGRADESUBJECT;
    static auto gradeProbe(const QString& g) { return data::KeyProbe<&R::GradeID>(g); }
    static auto subjectProbe(const QString& s) { return data::KeyProbe<&R::SubjectID>(s); }
    static auto gradeSubjectProbe(const QString& g, const QString& s) {
        return data::KeyProbe<&R::GradeID, &R::SubjectID>(g, s);
    }
    static auto subjectGradeProbe(const QString& s, const QString& g) {
        return data::KeyProbe<&R::SubjectID, &R::GradeID>(s, g);
    }

public:
    using GradeArray = data::SortedArray<R, data::FieldOrder<&R::GradeID, &R::SubjectID>, data::Direction::Descending,
                                         data::Ties::BeforeEqual>;
    using SubjectArray = data::SortedArray<R, data::FieldOrder<&R::SubjectID, &R::GradeID>,
                                           data::Direction::Descending, data::Ties::BeforeEqual>;

    // Returns the position in the grade order.
    int Insert(const R& rec) {
        m_bySubjectID.Insert(rec);
        return m_byGradeID.Insert(rec);
    }
    void Load(const std::vector<R>& records) {
        m_bySubjectID.Load(records);
        m_byGradeID.Load(records);
    }
    // Every row of GradeSubject, as read.
    void Load(platform::db::Connection& connection);

    int GetSize() const { return m_byGradeID.GetSize(); }
    void RemoveAll() {
        m_byGradeID.RemoveAll();
        m_bySubjectID.RemoveAll();
    }

    bool Contains(const R& rec) const { return ContainsGradeIDAndSubjectID(rec.GradeID, rec.SubjectID); }
    bool ContainsGradeIDAndSubjectID(const QString& grade, const QString& subject) const {
        return FindByGradeIDAndSubjectID(grade, subject) >= 0;
    }

    int FindFirstByGradeID(const QString& grade) const { return m_byGradeID.FindFirst(gradeProbe(grade)); }
    int FindLastByGradeID(const QString& grade) const { return m_byGradeID.FindLast(gradeProbe(grade)); }
    int FindFirstBySubjectID(const QString& subject) const { return m_bySubjectID.FindFirst(subjectProbe(subject)); }
    int FindLastBySubjectID(const QString& subject) const { return m_bySubjectID.FindLast(subjectProbe(subject)); }
    // The first row of the pair in the grade order, or -1.
    int FindByGradeIDAndSubjectID(const QString& grade, const QString& subject) const {
        return m_byGradeID.FindFirst(gradeSubjectProbe(grade, subject));
    }
    // The first row of the pair in the subject order, or -1; the grade comes first here too.
    int FindBySubjectIDAndGradeID(const QString& grade, const QString& subject) const {
        return m_bySubjectID.FindFirst(subjectGradeProbe(subject, grade));
    }

    R GetAt(int i) const { return m_byGradeID.GetAt(i); }
    R GetAtBySubjectID(int i) const { return m_bySubjectID.GetAt(i); }
    R GetByGradeIDAndSubjectID(const QString& grade, const QString& subject) const {
        return m_byGradeID.GetAt(FindByGradeIDAndSubjectID(grade, subject));
    }

    // Overwrites the stored row of the record's grade and subject, in both orders.
    bool Update(const R& rec);
    bool Remove(const R& rec) { return RemoveByGradeIDAndSubjectID(rec.GradeID, rec.SubjectID); }
    // True also when nothing was stored.
    bool RemoveByGradeIDAndSubjectID(const QString& grade, const QString& subject) {
        RemoveAt(FindByGradeIDAndSubjectID(grade, subject));
        return true;
    }
    // Removes row i of the grade order and its twin; false when i is out of range.
    bool RemoveAt(int i);

    int SumNumByGradeID(const QString& grade) const {
        int sum = 0;
        m_byGradeID.ForEachInRun(gradeProbe(grade), [&](const R& r) { sum += r.Num; });
        return sum;
    }

    const GradeArray& byGradeID() const { return m_byGradeID; }
    const SubjectArray& bySubjectID() const { return m_bySubjectID; }

private:
    GradeArray m_byGradeID;
    SubjectArray m_bySubjectID;
};

// An assignment is three texts and a number: a run takes assignments out of the middle of
// both arrays, which then moves the rest in one block.
namespace data {
template <>
struct IsRelocatable<tagTEACHERSUBJECT> : std::true_type {};
}  // namespace data

// The teaching assignments: by teacher, subject, class (array 0) and by class, subject,
// teacher (array 1).
class CTeacherSubjectIndex {
    using R = tagTEACHERSUBJECT;
    static auto teacherProbe(const QString& t) { return data::KeyProbe<&R::TeacherID>(t); }
    static auto banjiProbe(const QString& b) { return data::KeyProbe<&R::BanjiID>(b); }
    static auto banjiSubjectProbe(const QString& b, const QString& s) {
        return data::KeyProbe<&R::BanjiID, &R::SubjectID>(b, s);
    }
    static auto teacherKeyProbe(const QString& t, const QString& s, const QString& b) {
        return data::KeyProbe<&R::TeacherID, &R::SubjectID, &R::BanjiID>(t, s, b);
    }
    static auto banjiKeyProbe(const QString& b, const QString& s, const QString& t) {
        return data::KeyProbe<&R::BanjiID, &R::SubjectID, &R::TeacherID>(b, s, t);
    }

public:
    // Kept in blocks: the scheduler takes an assignment out as soon as its periods are placed.
    using TeacherArray = data::SortedArray<R, data::FieldOrder<&R::TeacherID, &R::SubjectID, &R::BanjiID>,
                                           data::Direction::Descending, data::Ties::BeforeEqual, data::Layout::Blocked>;
    using BanjiArray = data::SortedArray<R, data::FieldOrder<&R::BanjiID, &R::SubjectID, &R::TeacherID>,
                                         data::Direction::Descending, data::Ties::BeforeEqual, data::Layout::Blocked>;

    // Returns the position in the teacher order.
    int Insert(const R& rec) {
        m_byBanjiID.Insert(rec);
        return m_byTeacherID.Insert(rec);
    }
    void Load(const std::vector<R>& records) {
        m_byBanjiID.Load(records);
        m_byTeacherID.Load(records);
    }
    // Every row of TeacherSubject, as read.
    void Load(platform::db::Connection& connection);

    int GetSize() const { return m_byTeacherID.GetSize(); }
    void RemoveAll() {
        m_byTeacherID.RemoveAll();
        m_byBanjiID.RemoveAll();
    }

    int Find(const QString& teacher, const QString& subject, const QString& banji) const {
        return m_byTeacherID.FindFirst(teacherKeyProbe(teacher, subject, banji));
    }
    int IndexOf(const R& rec) const { return Find(rec.TeacherID, rec.SubjectID, rec.BanjiID); }
    int FindByBanjiID(const QString& banji, const QString& subject, const QString& teacher) const {
        return m_byBanjiID.FindFirst(banjiKeyProbe(banji, subject, teacher));
    }
    int IndexOfByBanjiID(const R& rec) const { return FindByBanjiID(rec.BanjiID, rec.SubjectID, rec.TeacherID); }
    int Contains(const R& rec) const { return IndexOf(rec) >= 0 ? 1 : 0; }

    int FindFirstByTeacherID(const QString& teacher) const { return m_byTeacherID.FindFirst(teacherProbe(teacher)); }
    int FindLastByTeacherID(const QString& teacher) const { return m_byTeacherID.FindLast(teacherProbe(teacher)); }
    int FindFirstByBanjiID(const QString& banji) const { return m_byBanjiID.FindFirst(banjiProbe(banji)); }
    int FindLastByBanjiID(const QString& banji) const { return m_byBanjiID.FindLast(banjiProbe(banji)); }
    int FindFirstByBanjiIDAndSubjectID(const QString& banji, const QString& subject) const {
        return m_byBanjiID.FindFirst(banjiSubjectProbe(banji, subject));
    }
    int FindLastByBanjiIDAndSubjectID(const QString& banji, const QString& subject) const {
        return m_byBanjiID.FindLast(banjiSubjectProbe(banji, subject));
    }

    R GetAt(int i) const { return m_byTeacherID.GetAt(i); }
    R GetAtByBanjiID(int i) const { return m_byBanjiID.GetAt(i); }
    R Get(const QString& teacher, const QString& subject, const QString& banji) const {
        return m_byTeacherID.GetAt(Find(teacher, subject, banji));
    }
    // The stored assignment with the record's keys; the given Num plays no part.
    R Lookup(const R& rec) const { return Get(rec.TeacherID, rec.SubjectID, rec.BanjiID); }
    // Arguments in the record's field order: teacher, class, subject.
    int GetNum(const QString& teacher, const QString& banji, const QString& subject) const {
        return Get(teacher, subject, banji).Num;
    }

    // Overwrites the stored record with the record's keys in both orders: 1, or 0 when absent.
    int UpdateNum(const R& rec);
    int Remove(const R& rec) { return RemoveByKey(rec.TeacherID, rec.SubjectID, rec.BanjiID); }
    int RemoveByKey(const QString& teacher, const QString& subject, const QString& banji);

    int SumNum() const {
        int sum = 0;
        m_byTeacherID.Records().scan(0, [&](const R& r, const data::KeyHeads&) {
            sum += r.Num;
            return true;
        });
        return sum;
    }
    int SumNumByTeacherID(const QString& teacher) const {
        int sum = 0;
        m_byTeacherID.ForEachInRun(teacherProbe(teacher), [&](const R& r) { sum += r.Num; });
        return sum;
    }
    int SumNumByBanjiID(const QString& banji) const {
        int sum = 0;
        m_byBanjiID.ForEachInRun(banjiProbe(banji), [&](const R& r) { sum += r.Num; });
        return sum;
    }
    int SumNumByBanjiIDAndSubjectID(const QString& banji, const QString& subject) const {
        int sum = 0;
        m_byBanjiID.ForEachInRun(banjiSubjectProbe(banji, subject), [&](const R& r) { sum += r.Num; });
        return sum;
    }

    // Lowers the assignment's periods by n while some stay, else removes it: the periods left,
    // 0 when removed, -1 when the assignment is not stored.
    int SubtractNum(const QString& teacher, const QString& subject, const QString& banji, int n);
    // The same with the key of an assignment record; its Num is not read.
    int SubtractNum(const R& key, int n) { return SubtractNum(key.TeacherID, key.SubjectID, key.BanjiID, n); }

    const TeacherArray& byTeacherID() const { return m_byTeacherID; }
    const BanjiArray& byBanjiID() const { return m_byBanjiID; }

private:
    TeacherArray m_byTeacherID;
    BanjiArray m_byBanjiID;
};

// The self-study periods still due, one entry per class and self-study subject, by class then
// subject.
class CPairCountList {
    using R = tagZixike;
    static auto banjiProbe(const QString& b) { return data::KeyProbe<&R::BanjiID>(b); }
    static auto keyProbe(const QString& b, const QString& s) { return data::KeyProbe<&R::BanjiID, &R::SubjectID>(b, s); }

public:
    using Array = data::SortedArray<R, data::FieldOrder<&R::BanjiID, &R::SubjectID>, data::Direction::Descending,
                                    data::Ties::BeforeEqual>;

    int Insert(const R& entry) { return m_items.Insert(entry); }
    void Load(const std::vector<R>& entries) { m_items.Load(entries); }
    // One entry for each class of each grade and each self-study subject (type 5) the grade
    // has selected, with the subject's weekly periods; classes are numbered from the grade's
    // class count.
    void Load(platform::db::Connection& connection);

    int GetSize() const { return m_items.GetSize(); }
    void RemoveAll() { m_items.RemoveAll(); }

    int Find(const QString& banji, const QString& subject) const { return m_items.FindFirst(keyProbe(banji, subject)); }
    int FindFirstByBanjiID(const QString& banji) const { return m_items.FindFirst(banjiProbe(banji)); }
    int FindLastByBanjiID(const QString& banji) const { return m_items.FindLast(banjiProbe(banji)); }

    R GetAt(int i) const { return m_items.GetAt(i); }
    R Get(const QString& banji, const QString& subject) const { return m_items.GetAt(Find(banji, subject)); }

    void Remove(const QString& banji, const QString& subject) { m_items.RemoveAt(Find(banji, subject)); }
    void RemoveEntry(const R& entry) { Remove(entry.BanjiID, entry.SubjectID); }

    // Lowers the entry's periods by n while some stay, else removes it; nothing when absent.
    void SubtractNum(const QString& banji, const QString& subject, int n) {
        const int at = Find(banji, subject);
        if (at < 0)
            return;
        R entry = m_items[at];
        if (entry.Num - n > 0) {
            entry.Num -= n;
            m_items.SetAt(at, entry);
        } else {
            m_items.RemoveAt(at);
        }
    }

    int SumNumByBanjiID(const QString& banji) const {
        int sum = 0;
        m_items.ForEachInRun(banjiProbe(banji), [&](const R& r) { sum += r.Num; });
        return sum;
    }
    int SumNum() const {
        int sum = 0;
        for (const R& r : m_items.Items())
            sum += r.Num;
        return sum;
    }

    const Array& Items() const { return m_items; }

private:
    Array m_items;
};

// The class IDs of a grade: the grade ID followed by "0%d" for classes 1 to 9, "%d" from 10.
QString BanjiIDOfGrade(const QString& gradeID, int number);
