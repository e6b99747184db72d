#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The combined classes: one teacher, one subject, several classes together. Each group is a
// head (HebankeTS) kept by teacher and by group ID, and one member row per class (HebankeB) kept
// by class and by group ID. Every order is descending; a new row goes before equal keys.
class CHebankeIndex {
    using TS = tagHEBANKETS;
    using B = tagHEBANKEBANJIE;
    static auto tsIDProbe(const QString& id) { return data::KeyProbe<&TS::ID>(id); }
    static auto tsTeacherProbe(const QString& t) { return data::KeyProbe<&TS::TeacherID>(t); }
    static auto tsTeacherSubjectProbe(const QString& t, const QString& s) {
        return data::KeyProbe<&TS::TeacherID, &TS::SubjectID>(t, s);
    }
    static auto tsTeacherKeyProbe(const QString& t, const QString& s, const QString& id) {
        return data::KeyProbe<&TS::TeacherID, &TS::SubjectID, &TS::ID>(t, s, id);
    }
    static auto tsIDKeyProbe(const QString& id, const QString& s, const QString& t) {
        return data::KeyProbe<&TS::ID, &TS::SubjectID, &TS::TeacherID>(id, s, t);
    }
    static auto bIDProbe(const QString& id) { return data::KeyProbe<&B::ID>(id); }
    static auto bBanjiProbe(const QString& b) { return data::KeyProbe<&B::BanjiID>(b); }
    static auto bBanjiKeyProbe(const QString& b, const QString& id) { return data::KeyProbe<&B::BanjiID, &B::ID>(b, id); }

public:
    using TSTeacherArray = data::SortedArray<TS, data::FieldOrder<&TS::TeacherID, &TS::SubjectID, &TS::ID>,
                                             data::Direction::Descending, data::Ties::BeforeEqual>;
    using TSIDArray = data::SortedArray<TS, data::FieldOrder<&TS::ID, &TS::SubjectID, &TS::TeacherID>,
                                        data::Direction::Descending, data::Ties::BeforeEqual>;
    using BBanjiArray = data::SortedArray<B, data::FieldOrder<&B::BanjiID, &B::ID>, data::Direction::Descending,
                                          data::Ties::BeforeEqual>;
    using BIDArray = data::SortedArray<B, data::FieldOrder<&B::ID, &B::BanjiID>, data::Direction::Descending,
                                       data::Ties::BeforeEqual>;

    CHebankeIndex() = default;

    // Return the position in the ID order.
    int InsertTS(const TS& head) {
        m_TSByTeacherID.Insert(head);
        return m_TSByID.Insert(head);
    }
    int InsertB(const B& member) {
        m_BByBanjiID.Insert(member);
        return m_BByID.Insert(member);
    }
    void Load(const std::vector<TS>& heads, const std::vector<B>& members) {
        m_TSByTeacherID.Load(heads);
        m_TSByID.Load(heads);
        m_BByBanjiID.Load(members);
        m_BByID.Load(members);
    }
    // Every row of HebankeTS and HebankeB, as read.
    void Load(platform::db::Connection& connection);

    int GetTSSize() const { return m_TSByID.GetSize(); }
    int GetBSize() const { return m_BByID.GetSize(); }
    void RemoveAll() {
        m_TSByTeacherID.RemoveAll();
        m_TSByID.RemoveAll();
        m_BByBanjiID.RemoveAll();
        m_BByID.RemoveAll();
    }

    int FindTSByID(const QString& id) const { return m_TSByID.FindFirst(tsIDProbe(id)); }
    int FindTS(const QString& teacher, const QString& subject, const QString& id) const {
        return m_TSByTeacherID.FindFirst(tsTeacherKeyProbe(teacher, subject, id));
    }
    int FindFirstTSByTeacherID(const QString& teacher) const {
        return m_TSByTeacherID.FindFirst(tsTeacherProbe(teacher));
    }
    int FindLastTSByTeacherID(const QString& teacher) const { return m_TSByTeacherID.FindLast(tsTeacherProbe(teacher)); }
    int FindFirstTSByTeacherIDAndSubjectID(const QString& teacher, const QString& subject) const {
        return m_TSByTeacherID.FindFirst(tsTeacherSubjectProbe(teacher, subject));
    }
    int FindLastTSByTeacherIDAndSubjectID(const QString& teacher, const QString& subject) const {
        return m_TSByTeacherID.FindLast(tsTeacherSubjectProbe(teacher, subject));
    }
    int FindFirstBByID(const QString& id) const { return m_BByID.FindFirst(bIDProbe(id)); }
    int FindLastBByID(const QString& id) const { return m_BByID.FindLast(bIDProbe(id)); }
    int FindFirstBByBanjiID(const QString& banji) const { return m_BByBanjiID.FindFirst(bBanjiProbe(banji)); }
    int FindLastBByBanjiID(const QString& banji) const { return m_BByBanjiID.FindLast(bBanjiProbe(banji)); }
    // The member row (group, class) in the class order.
    int FindB(const QString& id, const QString& banji) const { return m_BByBanjiID.FindFirst(bBanjiKeyProbe(banji, id)); }

    TS GetTSAtByTeacherID(int i) const { return m_TSByTeacherID.GetAt(i); }
    TS GetTSAtByID(int i) const { return m_TSByID.GetAt(i); }
    TS GetTSByID(const QString& id) const { return m_TSByID.GetAt(FindTSByID(id)); }
    B GetBAtByBanjiID(int i) const { return m_BByBanjiID.GetAt(i); }
    B GetBAtByID(int i) const { return m_BByID.GetAt(i); }

    int ContainsID(const QString& id) const { return m_TSByID.Contains(tsIDProbe(id)) ? 1 : 0; }

    // Removes the group's head and every member row: 1, or 0 with nothing changed unless the
    // head and at least one member row are found first.
    int RemoveByID(const QString& id);

    // The weekly periods that the teacher's groups of the subject holding the class cover.
    int SumJieshu(const QString& teacher, const QString& subject, const QString& banji) const {
        int sum = 0;
        m_TSByTeacherID.ForEachInRun(tsTeacherSubjectProbe(teacher, subject), [&](const TS& head) {
            if (FindB(head.ID, banji) >= 0)
                sum += head.Jieshu;
        });
        return sum;
    }

    // Lowers the group's periods by n while some stay, else removes the whole group: 1, or 0
    // when the group does not exist.
    int SubtractJieshu(const QString& id, int n);

    // The lesson rows all groups make: each head's periods times its member classes.
    int TotalBanjiLessons() const {
        int total = 0;
        for (const TS& head : m_TSByID.Items()) {
            const auto probe = bIDProbe(head.ID);
            total += head.Jieshu * (m_BByID.UpperBound(probe) - m_BByID.LowerBound(probe));
        }
        return total;
    }

    const TSTeacherArray& TSByTeacherID() const { return m_TSByTeacherID; }
    const TSIDArray& TSByID() const { return m_TSByID; }
    const BBanjiArray& BByBanjiID() const { return m_BByBanjiID; }
    const BIDArray& BByID() const { return m_BByID; }

private:
    void removeGroup(int headAt, int firstMember, int lastMember);

    TSTeacherArray m_TSByTeacherID;
    TSIDArray m_TSByID;
    BBanjiArray m_BByBanjiID;
    BIDArray m_BByID;
};
