#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The odd/even-week pairs: one class has, in one slot, one lesson in odd weeks and another in
// even weeks. Each pair is a pair row (DanshuangkeB) kept by class and by pair ID, and two side
// rows (DanshuangkeTS) kept by teacher and by pair ID. Every order is descending; a new row goes
// before equal keys.
class CDanshuangkeIndex {
    using B = tagDANSHUANGKEB;
    using TS = tagDANSHUANGKETS;
    static auto bIDProbe(const QString& id) { return data::KeyProbe<&B::ID>(id); }
    static auto bBanjiProbe(const QString& b) { return data::KeyProbe<&B::BanjiID>(b); }
    static auto bBanjiKeyProbe(const QString& b, const QString& id) { return data::KeyProbe<&B::BanjiID, &B::ID>(b, id); }
    static auto tsIDProbe(const QString& id) { return data::KeyProbe<&TS::ID>(id); }
    static auto tsIDKeyProbe(const QString& id, const QString& s, const QString& t) {
        return data::KeyProbe<&TS::ID, &TS::SubjectID, &TS::TeacherID>(id, s, t);
    }
    static auto tsTeacherProbe(const QString& t) { return data::KeyProbe<&TS::TeacherID>(t); }
    static auto tsTeacherKeyProbe(const QString& t, const QString& s, const QString& id) {
        return data::KeyProbe<&TS::TeacherID, &TS::SubjectID, &TS::ID>(t, s, id);
    }

public:
    using BBanjiArray = data::SortedArray<B, data::FieldOrder<&B::BanjiID, &B::ID>, data::Direction::Descending,
                                          data::Ties::BeforeEqual>;
    using BIDArray = data::SortedArray<B, data::FieldOrder<&B::ID, &B::BanjiID>, data::Direction::Descending,
                                       data::Ties::BeforeEqual>;
    using TSTeacherArray = data::SortedArray<TS, data::FieldOrder<&TS::TeacherID, &TS::SubjectID, &TS::ID>,
                                             data::Direction::Descending, data::Ties::BeforeEqual>;
    using TSIDArray = data::SortedArray<TS, data::FieldOrder<&TS::ID, &TS::SubjectID, &TS::TeacherID>,
                                        data::Direction::Descending, data::Ties::BeforeEqual>;

    CDanshuangkeIndex() = default;

    // Return the position in the ID order.
    int InsertB(const B& pair) {
        m_BByBanjiID.Insert(pair);
        return m_BByID.Insert(pair);
    }
    int InsertTS(const TS& side) {
        m_TSByTeacherID.Insert(side);
        return m_TSByID.Insert(side);
    }
    void Load(const std::vector<B>& pairs, const std::vector<TS>& sides) {
        m_BByBanjiID.Load(pairs);
        m_BByID.Load(pairs);
        m_TSByTeacherID.Load(sides);
        m_TSByID.Load(sides);
    }
    // Every row of DanshuangkeB and DanshuangkeTS, as read.
    void Load(platform::db::Connection& connection);

    int GetBSize() const { return m_BByID.GetSize(); }
    int GetTSSize() const { return m_TSByID.GetSize(); }
    void RemoveAll() {
        m_BByBanjiID.RemoveAll();
        m_BByID.RemoveAll();
        m_TSByTeacherID.RemoveAll();
        m_TSByID.RemoveAll();
    }

    int FindBByID(const QString& id) const { return m_BByID.FindFirst(bIDProbe(id)); }
    int FindFirstBByBanjiID(const QString& banji) const { return m_BByBanjiID.FindFirst(bBanjiProbe(banji)); }
    int FindLastBByBanjiID(const QString& banji) const { return m_BByBanjiID.FindLast(bBanjiProbe(banji)); }
    int FindFirstTSByTeacherID(const QString& teacher) const { return m_TSByTeacherID.FindFirst(tsTeacherProbe(teacher)); }
    int FindLastTSByTeacherID(const QString& teacher) const { return m_TSByTeacherID.FindLast(tsTeacherProbe(teacher)); }
    int FindFirstTSByID(const QString& id) const { return m_TSByID.FindFirst(tsIDProbe(id)); }
    int FindLastTSByID(const QString& id) const { return m_TSByID.FindLast(tsIDProbe(id)); }
    // The side of the pair with that teacher and subject, in the teacher order.
    int FindTS(const QString& id, const QString& teacher, const QString& subject) const {
        return m_TSByTeacherID.FindFirst(tsTeacherKeyProbe(teacher, subject, id));
    }

    B GetBAtByBanjiID(int i) const { return m_BByBanjiID.GetAt(i); }
    B GetBAtByID(int i) const { return m_BByID.GetAt(i); }
    B GetBByID(const QString& id) const { return m_BByID.GetAt(FindBByID(id)); }
    TS GetTSAtByTeacherID(int i) const { return m_TSByTeacherID.GetAt(i); }
    TS GetTSAtByID(int i) const { return m_TSByID.GetAt(i); }

    // Removes the pair row and the pair's sides: 1, or 0 with nothing changed unless the pair
    // row and at least one side are found first.
    int RemoveByID(const QString& id);

    // The weekly periods that the class's pairs cover for this assignment: each pair adds its
    // periods once for every side with that subject and teacher. Note the argument order.
    int SumJieshu(const QString& banji, const QString& subject, const QString& teacher) const {
        int sum = 0;
        m_BByBanjiID.ForEachInRun(bBanjiProbe(banji), [&](const B& pair) {
            m_TSByID.ForEachInRun(tsIDProbe(pair.ID), [&](const TS& side) {
                if (side.SubjectID == subject && side.TeacherID == teacher)
                    sum += pair.Jieshu;
            });
        });
        return sum;
    }

    // Lowers the pair's periods by n while some stay, else removes the pair: the periods left,
    // 0 when removed, -1 when the pair does not exist.
    int SubtractJieshu(const QString& id, int n);

    const BBanjiArray& BByBanjiID() const { return m_BByBanjiID; }
    const BIDArray& BByID() const { return m_BByID; }
    const TSTeacherArray& TSByTeacherID() const { return m_TSByTeacherID; }
    const TSIDArray& TSByID() const { return m_TSByID; }

private:
    void removePair(int pairAt);

    BBanjiArray m_BByBanjiID;
    BIDArray m_BByID;
    TSTeacherArray m_TSByTeacherID;
    TSIDArray m_TSByID;
};
