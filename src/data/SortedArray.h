#pragma once

#include "data/ArrayStores.h"
#include "data/TimeSlice.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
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

// The head of a text: its first seven code units packed into a number, one byte each, then its
// length, so that two texts whose heads differ compare like their heads. A searched array keeps
// the heads beside the records and halves over them without touching the texts. From the first
// unit of 255 or more on every byte is 255, and a text of eight units or more has 255 for its
// length: such a head is not exact, and equal heads then decide nothing. Equal exact heads (the
// last byte below 255) mean equal texts.
inline std::uint64_t TextHead(const QString& s) {
    const char16_t* p = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype size = s.size();
    const qsizetype n = size < 7 ? size : 7;
    std::uint64_t head = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] >= 0xFF) {
            for (int k = i; k < 8; ++k)
                head |= std::uint64_t(0xFF) << (56 - 8 * k);
            return head;
        }
        head |= std::uint64_t(p[i]) << (56 - 8 * i);
    }
    return head | (size <= 7 ? std::uint64_t(size) : std::uint64_t(0xFF));
}
inline bool TextHeadIsExact(std::uint64_t head) { return (head & 0xFF) != 0xFF; }

// Field comparisons for orders built from a list of record members: texts ordinally, numbers by
// value, slots by their code.
inline int CompareField(const QString& a, const QString& b) { return CompareText(a, b); }
inline int CompareField(int a, int b) { return CompareInt(a, b); }
inline int CompareField(const tagTIMESLICE& a, const tagTIMESLICE& b) { return CompareInt(a.Code(), b.Code()); }

// The head of a key field: of a text its packed head, of a number or a slot the value itself,
// shifted so that the unsigned order is the signed one.
inline std::uint64_t FieldHead(const QString& s) { return TextHead(s); }
inline std::uint64_t FieldHead(int v) { return std::uint64_t(std::int64_t(v) + 0x80000000LL); }
inline std::uint64_t FieldHead(const tagTIMESLICE& t) { return FieldHead(t.Code()); }

// The record an array element stands for: the element itself, or, for an array of handles to
// records held elsewhere, the record its handle names (an overload found beside the handle).
template <class R>
const R& RecordOf(const R& r) {
    return r;
}

template <auto... Members>
struct MemberList;
template <>
struct MemberList<> {
    static constexpr auto first = nullptr;
    static constexpr auto second = nullptr;
};
template <auto First>
struct MemberList<First> {
    static constexpr auto first = First;
    static constexpr auto second = nullptr;
};
template <auto First, auto Second, auto... Rest>
struct MemberList<First, Second, Rest...> {
    static constexpr auto first = First;
    static constexpr auto second = Second;
};

// Whether two member pointers name the same member.
template <auto A, auto B>
constexpr bool SameMember() {
    if constexpr (std::is_same_v<decltype(A), decltype(B)> && !std::is_null_pointer_v<decltype(A)>)
        return A == B;
    else
        return false;
}

// An order given as the list of its key fields, compared one after another:
//   using ByGrade = FieldOrder<&tagGRADESUBJECT::GradeID, &tagGRADESUBJECT::SubjectID>;
template <auto... Members>
struct FieldOrder {
    static constexpr auto first = MemberList<Members...>::first;
    static constexpr auto second = MemberList<Members...>::second;

    static constexpr std::size_t kFields = sizeof...(Members);

    template <class Rec>
    static int Compare(const Rec& a, const Rec& b) {
        int c = 0;
        (void)(((c = CompareField(RecordOf(a).*Members, RecordOf(b).*Members)) != 0) || ...);
        return c;
    }
};

// A probe built from key values: the comparison, and the heads of its first two values.
template <auto First, auto Second, class F>
struct FieldProbe {
    static constexpr auto first = First;
    static constexpr auto second = Second;
    int depth;  // the number of key fields the probe compares
    KeyHeads heads;
    F compare;

    template <class Rec>
    int operator()(const Rec& r) const {
        return compare(r);
    }
};

// A probe for the leading fields of such an order: KeyProbe<&R::GradeID>(grade) finds a grade's
// run, KeyProbe<&R::GradeID, &R::SubjectID>(grade, subject) the run of a grade and a subject.
// The values are held by reference: the probe lives only as long as the search.
template <auto... Members, class... Values>
auto KeyProbe(const Values&... values) {
    static_assert(sizeof...(Members) == sizeof...(Values), "one value per key field");
    static_assert(sizeof...(Members) > 0, "a probe needs a key");
    auto compare = [&values...](const auto& r) {
        int c = 0;
        (void)(((c = CompareField(values, RecordOf(r).*Members)) != 0) || ...);
        return c;
    };
    KeyHeads heads;
    const auto all = std::forward_as_tuple(values...);
    heads.first = FieldHead(std::get<0>(all));
    if constexpr (sizeof...(Values) > 1)
        heads.second = FieldHead(std::get<1>(all));
    return FieldProbe<MemberList<Members...>::first, MemberList<Members...>::second, decltype(compare)>{
        int(sizeof...(Members)), heads, compare};
}

enum class Direction { Ascending, Descending };
// Where a new record goes among records whose keys equal its own.
enum class Ties { AfterEqual, BeforeEqual };
// How the records are kept: in one array (FlatStore), or in blocks (BlockedStore) for a large
// table that changes record by record while it is searched.
enum class Layout { Flat, Blocked };

// Order is a type with `static int Compare(const Rec&, const Rec&)`, the natural comparison of
// the key fields. Everything is resolved at compile time: the scheduler searches these arrays
// millions of times.
template <class Rec, class Order, Direction Dir, Ties Tie, Layout Lay = Layout::Flat>
class SortedArray {
    // Orders of key fields keep the heads of their first two fields beside the records, and
    // probes on the same leading fields compare those first: most steps of a search then read
    // one small array instead of the records and their texts.
    static constexpr bool headed() {
        if constexpr (requires { Order::first; })
            return !std::is_null_pointer_v<decltype(Order::first)>;
        else
            return false;
    }
    static constexpr bool kHeaded = headed();
    static constexpr bool twoHeads() {
        if constexpr (kHeaded)
            return !std::is_null_pointer_v<decltype(Order::second)>;
        else
            return false;
    }
    static constexpr bool kTwoHeads = twoHeads();
    static constexpr bool firstIsText() {
        if constexpr (kHeaded)
            return std::is_same_v<std::remove_cvref_t<decltype(RecordOf(std::declval<const Rec&>()).*(Order::first))>, QString>;
        else
            return false;
    }
    static constexpr bool secondIsText() {
        if constexpr (kTwoHeads)
            return std::is_same_v<std::remove_cvref_t<decltype(RecordOf(std::declval<const Rec&>()).*(Order::second))>, QString>;
        else
            return false;
    }
    static bool secondHeadIsExact(std::uint64_t head) {
        if constexpr (secondIsText())
            return TextHeadIsExact(head);
        else
            return true;
    }
    // Equal first heads stand for equal first fields, so the second heads may decide.
    static bool firstHeadIsExact(std::uint64_t head) {
        if constexpr (firstIsText())
            return TextHeadIsExact(head);
        else
            return true;
    }

    // How many heads a probe shares with this order: 0, 1 or 2.
    template <class Probe>
    static constexpr int sharedHeads() {
        if constexpr (kHeaded && requires { Probe::first; }) {
            if constexpr (!SameMember<Order::first, Probe::first>())
                return 0;
            else if constexpr (kTwoHeads && SameMember<Order::second, Probe::second>())
                return 2;
            else
                return 1;
        } else {
            return 0;
        }
    }

public:
    using Store = std::conditional_t<Lay == Layout::Blocked, BlockedStore<Rec>, FlatStore<Rec, kHeaded>>;

    SortedArray() = default;

    int GetSize() const { return int(m_store.size()); }
    bool IsEmpty() const { return m_store.size() == 0; }
    // The records in order: the array itself when flat, a copy when blocked.
    decltype(auto) Items() const { return m_store.items(); }
    const Store& Records() const { return m_store; }
    // Unchecked access for callers that already hold a valid position.
    const Rec& operator[](int i) const { return m_store.item(size_t(i)); }

    // A copy of element i, or a freshly constructed record when i is out of range.
    Rec GetAt(int i) const {
        Rec out{};
        if (i >= 0 && i < GetSize())
            out = m_store.item(size_t(i));
        return out;
    }

    // The position a linear scan from the front would choose: before the first record that
    // must come after the new one. The array is sorted, so a binary search finds the same place.
    int InsertPosition(const Rec& rec) const {
        const KeyHeads head = headOf(rec);
        return int(m_store.partition([&](const Rec& item, const KeyHeads& itemHead) {
            // true while the stored record stays in front of the new one
            const int c = directedRecords(item, itemHead, rec, head);
            return Tie == Ties::AfterEqual ? c <= 0 : c < 0;
        }));
    }

    int Insert(const Rec& rec) {
        const int at = InsertPosition(rec);
        m_store.insert(size_t(at), rec, headOf(rec));
        return at;
    }

    // Fills the array with many records at once, giving exactly the array that inserting them
    // one after another in the given order would give, in O(n log n), and in O(n) when they
    // come already in this array's order.
    void Load(std::vector<Rec> incoming) {
        std::vector<KeyHeads> heads;
        if constexpr (kHeaded && requires { Order::kFields; }) {
            if (m_store.size() == 0) {
                heads.resize(incoming.size());
                for (size_t i = 0; i < incoming.size(); ++i)
                    heads[i] = headOf(incoming[i]);
                sortByHeads(incoming, heads);
                m_store.assign(std::move(incoming), std::move(heads));
                return;
            }
        }
        if (Tie == Ties::BeforeEqual)
            std::reverse(incoming.begin(), incoming.end());
        std::stable_sort(incoming.begin(), incoming.end(),
                         [&](const Rec& a, const Rec& b) { return directed(a, b) < 0; });
        std::vector<Rec> items;
        if (m_store.size() == 0) {
            items = std::move(incoming);
        } else {
            // Records already held count as inserted earlier: on equal keys they stay in front
            // of the new ones (after-equal) or behind them (before-equal).
            const std::vector<Rec>& held = m_store.items();
            items.reserve(held.size() + incoming.size());
            const auto less = [&](const Rec& a, const Rec& b) { return directed(a, b) < 0; };
            if (Tie == Ties::AfterEqual)
                std::merge(held.begin(), held.end(), incoming.begin(), incoming.end(), std::back_inserter(items), less);
            else
                std::merge(incoming.begin(), incoming.end(), held.begin(), held.end(), std::back_inserter(items), less);
        }
        if constexpr (kHeaded) {
            heads.resize(items.size());
            for (size_t i = 0; i < items.size(); ++i)
                heads[i] = headOf(items[i]);
        }
        m_store.assign(std::move(items), std::move(heads));
    }

    // The classic halving search: whichever equal record it meets first, or -1.
    template <class Probe>
    int Find(const Probe& probe) const {
        return halve([&](int middle) { return directedProbeAt(probe, size_t(middle)); });
    }
    // The same search as Find would run on this array reversed (the opposite direction and tie
    // rule): the record it meets first, as its position counted from the back, or -1. An order
    // that grows at its far end is held reversed this way and still answers as before.
    template <class Probe>
    int FindFromBack(const Probe& probe) const {
        const int last = GetSize() - 1;
        return halve([&](int middle) { return -directedProbeAt(probe, size_t(last - middle)); });
    }

    // The first position whose record does not come before the key, and the first position
    // whose record comes after it: the bounds of the key's run, GetSize() when none follows.
    template <class Probe>
    int LowerBound(const Probe& probe) const {
        return int(m_store.partition(
            [&](const Rec& item, const KeyHeads& head) { return directedProbe(probe, item, head) > 0; }));
    }
    template <class Probe>
    int UpperBound(const Probe& probe) const {
        return int(m_store.partition(
            [&](const Rec& item, const KeyHeads& head) { return directedProbe(probe, item, head) >= 0; }));
    }
    // Whether any record has the key: one halving search, no allocation.
    template <class Probe>
    bool Contains(const Probe& probe) const {
        const int at = LowerBound(probe);
        return at < GetSize() && directedProbeAt(probe, size_t(at)) == 0;
    }
    // Within the key's run, the first position whose record satisfies the predicate, or -1.
    template <class Probe, class Pred>
    int FindInRun(const Probe& probe, const Pred& pred) const {
        bool found = false;
        const size_t at = m_store.scan(size_t(LowerBound(probe)), [&](const Rec& item, const KeyHeads& head) {
            if (directedProbe(probe, item, head) != 0)
                return false;
            found = pred(item);
            return !found;
        });
        return found ? int(at) : -1;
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
        m_store.scan(size_t(LowerBound(probe)), [&](const Rec& item, const KeyHeads& head) {
            if (directedProbe(probe, item, head) != 0)
                return false;
            f(item);
            return true;
        });
    }

    // First and last position of the run of records with the key, or -1.
    template <class Probe>
    int FindFirst(const Probe& probe) const {
        const int at = LowerBound(probe);
        if (at == GetSize() || directedProbeAt(probe, size_t(at)) != 0)
            return -1;
        return at;
    }
    template <class Probe>
    int FindLast(const Probe& probe) const {
        const int after = UpperBound(probe);
        if (after == 0 || directedProbeAt(probe, size_t(after - 1)) != 0)
            return -1;
        return after - 1;
    }

    bool RemoveAt(int i) {
        if (i < 0 || i >= GetSize())
            return false;
        m_store.erase(size_t(i));
        return true;
    }
    void RemoveAll() { m_store.clear(); }
    void Reserve(int n) { m_store.reserve(size_t(n)); }
    // Replaces element i in place; the caller keeps the order intact (same key fields).
    void SetAt(int i, const Rec& rec) {
        if (i >= 0 && i < GetSize())
            m_store.set(size_t(i), rec, headOf(rec));
    }

    // Replaces every element by f(element), which must stand for an equal record: the order and
    // the heads stay as they are (a copied table pointing its handles at its own records).
    template <class F>
    void RemapItems(const F& f) {
        m_store.remap(f);
    }

private:
    // Whether equal heads of both records settle their order: they cover every key field and
    // stand for the fields themselves.
    static bool headsSettle(const KeyHeads& h) {
        if constexpr (requires { Order::kFields; }) {
            if constexpr (Order::kFields == 1)
                return firstHeadIsExact(h.first);
            else if constexpr (Order::kFields == 2)
                return firstHeadIsExact(h.first) && secondHeadIsExact(h.second);
        }
        return false;
    }

    // Sorts the records just taken, with their heads beside them, as a stable sort in insertion
    // order would. Records compare by their heads; the fields themselves are read only where
    // the heads leave the order open (equal heads that are not exact, or equal heads of the
    // first two fields of a longer key). Equal keys keep the insertion rule: the earlier record
    // first after-equal, the later first before-equal.
    static void sortByHeads(std::vector<Rec>& items, std::vector<KeyHeads>& heads) {
        const size_t n = items.size();
        const auto before = [&](std::uint32_t a, std::uint32_t b) {
            const KeyHeads& ha = heads[a];
            const KeyHeads& hb = heads[b];
            int c;
            if (ha.first != hb.first)
                c = compareHeads(ha.first, hb.first);
            else if (kTwoHeads && ha.second != hb.second && firstHeadIsExact(ha.first))
                c = compareHeads(ha.second, hb.second);
            else if (headsSettle(ha))
                c = 0;
            else
                c = Order::Compare(items[a], items[b]);
            if (c != 0)
                return directedSign(c) < 0;
            return Tie == Ties::AfterEqual ? a < b : a > b;
        };
        bool sorted = true;
        for (size_t i = 1; i < n && sorted; ++i)
            sorted = before(std::uint32_t(i - 1), std::uint32_t(i));
        if (sorted)
            return;
        std::vector<std::uint32_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = std::uint32_t(i);
        std::sort(order.begin(), order.end(), before);
        // Place i takes the record at order[i]: follow each cycle of the permutation once,
        // marking the places done.
        constexpr std::uint32_t kDone = 0x80000000u;
        for (size_t i = 0; i < n; ++i) {
            if (order[i] & kDone)
                continue;
            Rec item = std::move(items[i]);
            const KeyHeads head = heads[i];
            size_t j = i;
            for (;;) {
                const size_t from = order[j];
                order[j] |= kDone;
                if (from == i) {
                    items[j] = std::move(item);
                    heads[j] = head;
                    break;
                }
                items[j] = std::move(items[from]);
                heads[j] = heads[from];
                j = from;
            }
        }
    }

    static KeyHeads headOf(const Rec& r) {
        KeyHeads h;
        if constexpr (kHeaded)
            h.first = FieldHead(RecordOf(r).*(Order::first));
        if constexpr (kTwoHeads)
            h.second = FieldHead(RecordOf(r).*(Order::second));
        return h;
    }
    static int directedSign(int c) { return Dir == Direction::Ascending ? c : -c; }
    static int compareHeads(std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

    // Negative when a comes first in this array.
    static int directed(const Rec& a, const Rec& b) { return directedSign(Order::Compare(a, b)); }
    // A stored record with its head against a record with the given head: negative when the
    // stored one comes first.
    static int directedRecords(const Rec& item, const KeyHeads& itemHead, const Rec& rec, const KeyHeads& head) {
        if constexpr (kHeaded) {
            if (itemHead.first != head.first)
                return directedSign(compareHeads(itemHead.first, head.first));
        }
        if constexpr (kTwoHeads) {
            if (itemHead.second != head.second && firstHeadIsExact(head.first))
                return directedSign(compareHeads(itemHead.second, head.second));
        }
        return directed(item, rec);
    }
    template <class Probe>
    int directedProbeAt(const Probe& probe, size_t i) const {
        return directedProbe(probe, m_store.item(i), m_store.head(i));
    }
    // The probe's key against a stored record with its head: negative when the key comes
    // before it.
    template <class Probe>
    static int directedProbe(const Probe& probe, const Rec& item, const KeyHeads& head) {
        constexpr int shared = sharedHeads<Probe>();
        if constexpr (shared >= 1) {
            if (probe.heads.first != head.first)
                return directedSign(compareHeads(probe.heads.first, head.first));
        }
        if constexpr (shared >= 2) {
            if (firstHeadIsExact(probe.heads.first)) {
                if (probe.heads.second != head.second)
                    return directedSign(compareHeads(probe.heads.second, head.second));
                // Heads that stand for whole keys: the record need not be read.
                if (probe.depth == 2 && secondHeadIsExact(probe.heads.second))
                    return 0;
            }
        } else if constexpr (shared == 1) {
            if (probe.depth == 1 && firstHeadIsExact(probe.heads.first))
                return 0;
        }
        return directedSign(probe(item));
    }
    // Halving over positions 0 to GetSize() - 1 by `compare` (the key against the record at a
    // position): the first position met whose record has the key, or -1.
    template <class Compare>
    int halve(const Compare& compare) const {
        int low = 0, high = GetSize() - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int c = compare(middle);
            if (c == 0)
                return middle;
            if (c < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    }
    Store m_store;
};

}  // namespace data
