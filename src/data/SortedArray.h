#pragma once

#include "data/TimeSlice.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// The container under every record table: records held by value in one array, kept sorted in
// one key order, with the insertion rule for equal keys and the searches the tables offer.
//
// An order is a comparison of two records by their key fields, field after field, as the
// natural order of each field (CompareText for texts, CompareInt for numbers); the direction
// then says whether the greatest or the smallest comes first. Searches take a probe: a function
// comparing the searched key with a record's key in the same natural sense (negative when the
// key is smaller than the record's).

namespace data {

// Ordinal comparison by UTF-16 code unit: identifiers sort as text, not as numbers, and a text
// that begins another is the smaller. Written out here so that the searches inline it: the IDs
// are a few characters long and the scheduler compares them millions of times.
inline int CompareText(const QString& a, const QString& b) {
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype na = a.size(), nb = b.size();
    const qsizetype n = na < nb ? na : nb;
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}
inline int CompareInt(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Field comparisons for orders built from a list of record members: texts ordinally, numbers by
// value, slots by their code.
inline int CompareField(const QString& a, const QString& b) { return CompareText(a, b); }
inline int CompareField(int a, int b) { return CompareInt(a, b); }
inline int CompareField(const tagTIMESLICE& a, const tagTIMESLICE& b) { return CompareInt(a.Code(), b.Code()); }

// An order given as the list of its key fields, compared one after another:
//   using ByGrade = FieldOrder<&tagGRADESUBJECT::GradeID, &tagGRADESUBJECT::SubjectID>;
template <auto... Members>
struct FieldOrder {
    template <class Rec>
    static int Compare(const Rec& a, const Rec& b) {
        int c = 0;
        (void)(((c = CompareField(a.*Members, b.*Members)) != 0) || ...);
        return c;
    }
};

// A probe for the leading fields of such an order: KeyProbe<&R::GradeID>(grade) finds a grade's
// run, KeyProbe<&R::GradeID, &R::SubjectID>(grade, subject) the run of a grade and a subject.
// The values are held by reference: the probe lives only as long as the search.
template <auto... Members, class... Values>
auto KeyProbe(const Values&... values) {
    static_assert(sizeof...(Members) == sizeof...(Values), "one value per key field");
    return [&values...](const auto& r) {
        int c = 0;
        (void)(((c = CompareField(values, r.*Members)) != 0) || ...);
        return c;
    };
}

enum class Direction { Ascending, Descending };
// Where a new record goes among records whose keys equal its own.
enum class Ties { AfterEqual, BeforeEqual };

// Order is a type with `static int Compare(const Rec&, const Rec&)`, the natural comparison of
// the key fields. Everything is resolved at compile time: the scheduler searches these arrays
// millions of times.
template <class Rec, class Order, Direction Dir, Ties Tie>
class SortedArray {
public:
    SortedArray() = default;

    int GetSize() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    const std::vector<Rec>& Items() const { return m_items; }
    // Unchecked access for callers that already hold a valid position.
    const Rec& operator[](int i) const { return m_items[size_t(i)]; }

    // A copy of element i, or a freshly constructed record when i is out of range.
    Rec GetAt(int i) const {
        Rec out{};
        if (i >= 0 && i < GetSize())
            out = m_items[size_t(i)];
        return out;
    }

    // The position a linear scan from the front would choose: before the first record that
    // must come after the new one. The array is sorted, so a binary search finds the same place.
    int InsertPosition(const Rec& rec) const {
        const auto before = [&](const Rec& stored, const Rec& incoming) {
            // true while `stored` stays in front of `incoming`
            const int c = directed(stored, incoming);
            return Tie == Ties::AfterEqual ? c <= 0 : c < 0;
        };
        const auto it = std::partition_point(m_items.begin(), m_items.end(),
                                             [&](const Rec& stored) { return before(stored, rec); });
        return int(it - m_items.begin());
    }

    int Insert(const Rec& rec) {
        const int at = InsertPosition(rec);
        m_items.insert(m_items.begin() + at, rec);
        return at;
    }

    // Fills the array with many records at once, giving exactly the array that inserting them
    // one after another in the given order would give, in O(n log n).
    void Load(std::vector<Rec> incoming) {
        if (Tie == Ties::BeforeEqual)
            std::reverse(incoming.begin(), incoming.end());
        std::stable_sort(incoming.begin(), incoming.end(),
                         [&](const Rec& a, const Rec& b) { return directed(a, b) < 0; });
        if (m_items.empty()) {
            m_items = std::move(incoming);
            return;
        }
        // Records already held count as inserted earlier: on equal keys they stay in front of
        // the new ones (after-equal) or behind them (before-equal).
        std::vector<Rec> merged;
        merged.reserve(m_items.size() + incoming.size());
        if (Tie == Ties::AfterEqual)
            std::merge(m_items.begin(), m_items.end(), incoming.begin(), incoming.end(),
                       std::back_inserter(merged), [&](const Rec& a, const Rec& b) { return directed(a, b) < 0; });
        else
            std::merge(incoming.begin(), incoming.end(), m_items.begin(), m_items.end(),
                       std::back_inserter(merged), [&](const Rec& a, const Rec& b) { return directed(a, b) < 0; });
        m_items = std::move(merged);
    }

    // The classic halving search: whichever equal record it meets first, or -1.
    template <class Probe>
    int Find(const Probe& probe) const {
        int low = 0, high = GetSize() - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int c = directedProbe(probe, m_items[size_t(middle)]);
            if (c == 0)
                return middle;
            if (c < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    }

    // The first position whose record does not come before the key, and the first position
    // whose record comes after it: the bounds of the key's run, GetSize() when none follows.
    template <class Probe>
    int LowerBound(const Probe& probe) const {
        const auto it = std::partition_point(m_items.begin(), m_items.end(),
                                             [&](const Rec& r) { return directedProbe(probe, r) > 0; });
        return int(it - m_items.begin());
    }
    template <class Probe>
    int UpperBound(const Probe& probe) const {
        const auto it = std::partition_point(m_items.begin(), m_items.end(),
                                             [&](const Rec& r) { return directedProbe(probe, r) >= 0; });
        return int(it - m_items.begin());
    }
    // Whether any record has the key: one halving search, no allocation.
    template <class Probe>
    bool Contains(const Probe& probe) const {
        const int at = LowerBound(probe);
        return at < GetSize() && directedProbe(probe, m_items[size_t(at)]) == 0;
    }
    // Within the key's run, the first position whose record satisfies the predicate, or -1.
    template <class Probe, class Pred>
    int FindInRun(const Probe& probe, const Pred& pred) const {
        for (int i = LowerBound(probe); i < GetSize() && directedProbe(probe, m_items[size_t(i)]) == 0; ++i) {
            if (pred(m_items[size_t(i)]))
                return i;
        }
        return -1;
    }
    // Within the key's run, the position of the record equal to `rec` on every field, or -1:
    // the twin of a record held in another array of the same table.
    template <class Probe>
    int FindTwin(const Probe& probe, const Rec& rec) const {
        return FindInRun(probe, [&](const Rec& r) { return r == rec; });
    }
    // Removes the twin of `rec` from the key's run; false when it is not there.
    template <class Probe>
    bool RemoveTwin(const Probe& probe, const Rec& rec) {
        return RemoveAt(FindTwin(probe, rec));
    }
    // Applies f to every record of the key's run, in array order.
    template <class Probe, class F>
    void ForEachInRun(const Probe& probe, const F& f) const {
        for (int i = LowerBound(probe); i < GetSize() && directedProbe(probe, m_items[size_t(i)]) == 0; ++i)
            f(m_items[size_t(i)]);
    }

    // First and last position of the run of records with the key, or -1.
    template <class Probe>
    int FindFirst(const Probe& probe) const {
        const auto it = std::partition_point(m_items.begin(), m_items.end(),
                                             [&](const Rec& r) { return directedProbe(probe, r) > 0; });
        if (it == m_items.end() || directedProbe(probe, *it) != 0)
            return -1;
        return int(it - m_items.begin());
    }
    template <class Probe>
    int FindLast(const Probe& probe) const {
        const auto it = std::partition_point(m_items.begin(), m_items.end(),
                                             [&](const Rec& r) { return directedProbe(probe, r) >= 0; });
        if (it == m_items.begin() || directedProbe(probe, *(it - 1)) != 0)
            return -1;
        return int(it - m_items.begin()) - 1;
    }

    bool RemoveAt(int i) {
        if (i < 0 || i >= GetSize())
            return false;
        m_items.erase(m_items.begin() + i);
        return true;
    }
    void RemoveAll() {
        m_items.clear();
        m_items.shrink_to_fit();
    }
    void Reserve(int n) { m_items.reserve(size_t(n)); }
    // Replaces element i in place; the caller keeps the order intact (same key fields).
    void SetAt(int i, const Rec& rec) {
        if (i >= 0 && i < GetSize())
            m_items[size_t(i)] = rec;
    }

private:
    // Negative when a comes first in this array.
    static int directed(const Rec& a, const Rec& b) {
        const int c = Order::Compare(a, b);
        return Dir == Direction::Ascending ? c : -c;
    }
    template <class Probe>
    static int directedProbe(const Probe& probe, const Rec& r) {
        const int c = probe(r);
        return Dir == Direction::Ascending ? c : -c;
    }

    std::vector<Rec> m_items;
};

}  // namespace data
