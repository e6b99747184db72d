#pragma once

#include "constraints/ConstraintApply.h"
#include "constraints/ConstraintCaches.h"
#include "platform/db/Connection.h"

#include <QString>

// What the subject and the teacher constraint models do alike with their records, caches and
// four tables per kind (saved, working, pending updates, pending insertions); the key fields
// of the records differ, the limit fields have the same names in both.
namespace constraints {

// The limits of a day record into a day cache entry (its day stays); CacheToRecord turns a
// cache entry of any kind into the fields of its record other than the subject/teacher keys.
template <class Rec>
void DayLimitsToCache(const Rec& r, RESTIANNUM& e) {
    e.MorMost = r.MorMostNum;
    e.MorLeast = r.MorLeastNum;
    e.AftMost = r.AftMostNum;
    e.AftLeast = r.AftLeastNum;
    e.EveMost = r.EveMostNum;
    e.EveLeast = r.EveLeastNum;
    e.Tongshi = r.Tongshi;
    e.QuantianMost = r.QuantianMost;
}

template <class Rec>
void CacheToRecord(const RESTIMESLICE& e, Rec& r) {
    r.Timeslice = {e.Xingqi, e.Kejie, e.Wubie};
    r.Tag = e.Tag;
}

template <class Rec>
void CacheToRecord(const RESTIANNUM& e, Rec& r) {
    r.Xingqi = e.Xingqi;
    r.MorMostNum = e.MorMost;
    r.AftMostNum = e.AftMost;
    r.EveMostNum = e.EveMost;
    r.MorLeastNum = e.MorLeast;
    r.AftLeastNum = e.AftLeast;
    r.EveLeastNum = e.EveLeast;
    r.Tongshi = e.Tongshi;
    r.QuantianMost = e.QuantianMost;
}

// The weekly most/least of a part or period record into its cache entry and back.
template <class Rec, class Entry>
void WeeklyLimitsToCache(const Rec& r, Entry& e) {
    e.Mostnum = r.MostNum;
    e.Leastnum = r.LeastNum;
}

template <class Rec>
void CacheToRecord(const RESWUBIENUM& e, Rec& r) {
    r.Wubie = e.Wubie;
    r.MostNum = e.Mostnum;
    r.LeastNum = e.Leastnum;
}

template <class Rec>
void CacheToRecord(const RESKEJIENUM& e, Rec& r) {
    r.Wubie = e.Wubie;
    r.Kejie = e.Kejie;
    r.MostNum = e.Mostnum;
    r.LeastNum = e.Leastnum;
}

// Files every entry of a cache as a record whose owner keys `setKeys` fills in.
template <class Rec, class Cache, class Index, class SetKeys>
void ApplyCache(const Cache& cache, SetKeys setKeys, const Index& saved, Index& work, Index& update, Index& insert) {
    for (const auto& e : cache) {
        Rec r;
        setKeys(r);
        CacheToRecord(e, r);
        ApplyRecord(saved, work, update, insert, r);
    }
}

// The saved table read from the database becomes the working table too.
template <class Index, class... Args>
void LoadSavedAndWork(Index& saved, Index& work, platform::db::Connection& db, Args... args) {
    saved.Load(db, args...);
    work = saved;
}

template <class... Index>
bool AnyPending(const Index&... pending) {
    return ((pending.GetSize() > 0) || ...);
}

// Drops the pending changes of one kind: the working table returns to the rows as saved.
template <class Index>
void RevertKind(const Index& saved, Index& work, Index& update, Index& insert) {
    work = saved;
    insert.RemoveAll();
    update.RemoveAll();
}

// Runs one statement per row, with the values the binder takes from the row; an update of a
// stored row (Expect::StoredRecord) that finds it gone raises.
template <class Rows, class Bind>
void ExecuteEach(platform::db::Connection& db, const QString& sql, const Rows& rows, Bind bind,
                 platform::db::Expect expect = platform::db::Expect::AnyRows) {
    for (const auto& r : rows)
        db.Execute(sql, bind(r), expect);
}

// After the commit: the saved table takes the written rows and the pending tables empty.
template <class Index, class Rows>
void AdoptWritten(Index& saved, Index& update, Index& insert, const Rows& inserted, const Rows& updated) {
    for (const auto& r : inserted)
        saved.Insert(r);
    for (const auto& r : updated)
        saved.Update(r);
    insert.RemoveAll();
    update.RemoveAll();
}

}  // namespace constraints
