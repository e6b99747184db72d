#pragma once

#include "data/NameLookup.h"
#include "substitute/CDaikeIndex.h"

#include <QSet>
#include <QStringList>

#include <set>
#include <tuple>

// Whose substitutions the register holds, with the teachers known by the names the course
// stores. A clerk's blank is any blank, and renaming a teacher by one (王五 → 王　五) leaves the
// records written before under the old form: they are still that teacher's.
namespace substitute {

// The names a course stores of one kind (teachers, classes, subjects), found as a row or a
// record gives them.
class StoredNames {
public:
    explicit StoredNames(const QStringList& names);
    // The stored name a name stands for: the name itself when it is one; else the one name it
    // is, blanks aside. Nothing when it is none, or when two stored names differ from it only by
    // blanks (Shared).
    NameLookup::Match Find(const QString& name) const;
    // What a name is compared as: the stored name it stands for; a name that is none, without its
    // blanks; a name two stored ones share, as written (it tells neither of them).
    QString Known(const QString& name) const;

private:
    QSet<QString> m_exact;
    NameLookup m_lookup;  // keyed by the names without their blanks; a match's ID is the stored name
};

// What the register already holds of a substitution: the same one (both teachers, day and
// slot), one of its substitute at that day and slot, or one of its absent teacher's.
enum class DaikeHeld { None, Same, Substitute, Absent };

// The record of `held` that a new one meets, its teachers compared as `teachers` knows them.
// Walks the register once: for one record at a time (an addition).
DaikeHeld FindHeld(const CDaikeIndex& held, const tagDAIKE& record, const StoredNames& teachers);

// The substitutes' and absent teachers' days and slots of a register, known as FindHeld knows
// them, for checking many records against it (an import): what is added is held too.
class HeldSlots {
public:
    HeldSlots(const CDaikeIndex& held, const StoredNames& teachers);
    // Whether a record's substitute or absent teacher already has one at its day and slot.
    bool Holds(const tagDAIKE& record) const;
    void Add(const tagDAIKE& record);

private:
    using Key = std::tuple<QString, double, int>;
    const StoredNames& m_teachers;
    std::set<Key> m_bySubstitute, m_byAbsent;
};

}  // namespace substitute
