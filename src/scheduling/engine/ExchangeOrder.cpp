#include "scheduling/engine/ExchangeOrder.h"

#include <algorithm>
#include <cstddef>
#include <functional>

// How the order comes about. Pass i of the procedure puts the first occurrence of the
// largest key left into place i; the left-to-right records of what remains (each strictly
// larger than all before it) each move on to the next record's place. Two consequences:
//
// 1. The elements whose key is at least v behave among themselves exactly as the procedure
//    run on them alone: smaller elements are never records between them. So the order of the
//    elements with key v is decided among those with key >= v only, and it is final once the
//    larger ones have all been placed; after that they are placed in their order.
//
// 2. Among those, call the key-v elements V and the larger ones H. Every pass places one H
//    and, seen as a pattern of V and H, removes the first H: when the first of them is a V, it
//    is a record and moves into the first H's place. So at the t-th pass the number c of V
//    before the first H is the number of key-v elements before the t-th larger element of the
//    input, and the V's order changes only by moving its first element to place c - 1.
//
// One key's order is then built by a window over its first c elements, turned once per
// larger element and widened as c grows. The window is a ring, kept as a sequence with a head:
// widening inserts before the head, turning moves the head. The insertion places do not depend
// on which element is inserted, so where each element ends is found afterwards, backwards.

// ---- counts over places ------------------------------------------------------------------

void PlaceCounts::Reset(size_t n, bool full) {
    m_Tree.assign(n + 1, 0);
    if (full)
        for (size_t i = 1; i <= n; ++i)
            m_Tree[i] = int(i & (~i + 1));
    m_Top = 1;
    while (m_Top * 2 <= n)
        m_Top *= 2;
}

void PlaceCounts::Add(size_t place, int delta) {
    for (size_t i = place + 1; i < m_Tree.size(); i += i & (~i + 1))
        m_Tree[i] += delta;
}

int PlaceCounts::Before(size_t place) const {
    int sum = 0;
    for (size_t i = place; i > 0; i -= i & (~i + 1))
        sum += m_Tree[i];
    return sum;
}

size_t PlaceCounts::Kth(int k) const {
    size_t at = 0;
    for (size_t step = m_Top; step > 0; step /= 2)
        if (at + step < m_Tree.size() && m_Tree[at + step] <= k) {
            at += step;
            k -= m_Tree[at];
        }
    return at;
}

namespace {

// Ranks of the keys, 0 for the largest, and the number of distinct keys.
size_t rankKeys(const std::vector<int>& keys, std::vector<std::uint32_t>& rank) {
    const size_t n = keys.size();
    rank.resize(n);
    const auto [lo, hi] = std::minmax_element(keys.begin(), keys.end());
    const long long top = *hi;
    const long long range = top - (long long)*lo + 1;
    if (range <= (long long)(2 * n + 64)) {
        // Slacks span a few dozen values: rank them by a table.
        std::vector<std::uint32_t> table(size_t(range), 0);
        for (const int k : keys)
            table[size_t(top - k)] = 1;
        std::uint32_t next = 0;
        for (std::uint32_t& t : table)
            t = t != 0 ? next++ : 0;
        for (size_t i = 0; i < n; ++i)
            rank[i] = table[size_t(top - keys[i])];
        return next;
    }
    std::vector<int> distinct(keys);
    std::sort(distinct.begin(), distinct.end(), std::greater<int>());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t i = 0; i < n; ++i)
        rank[i] = std::uint32_t(std::lower_bound(distinct.begin(), distinct.end(), keys[i], std::greater<int>()) -
                                distinct.begin());
    return distinct.size();
}

// Appends the final order of one key's elements, given in input order; `larger` is the number
// of elements with a larger key and `largerBefore[c]` how many of them stand before
// members[c].
void orderOneKey(const std::uint32_t* members, const int* largerBefore, size_t m, int larger,
                 ExchangeGroupScratch& scratch, std::vector<std::uint32_t>& out) {
    if (m == 1) {
        out.push_back(members[0]);
        return;
    }
    std::vector<int>& insertAt = scratch.insertAt;
    insertAt.resize(m);
    size_t head = 0;
    for (size_t c = 1; c <= m; ++c) {
        // Widen the ring by members[c - 1], inserted before the head (the window's end).
        insertAt[c - 1] = int(head);
        if (c > 1)
            ++head;
        // Turn it once for each larger element standing after exactly c of the members.
        const int turns = (c < m ? largerBefore[c] : larger) - largerBefore[c - 1];
        head = (head + size_t(turns)) % c;
    }
    // Where each inserted member ends in the sequence: the last takes its place among all m,
    // each earlier one among the places the later ones left.
    scratch.free.Reset(m, true);
    std::vector<std::uint32_t>& sequence = scratch.sequence;
    sequence.resize(m);
    for (size_t c = m; c-- > 0;) {
        const size_t place = scratch.free.Kth(insertAt[c]);
        sequence[place] = members[c];
        scratch.free.Add(place, -1);
    }
    for (size_t k = 0; k < m; ++k)
        out.push_back(sequence[(head + k) % m]);
}

}  // namespace

// ---- the whole order ------------------------------------------------------------------------

std::vector<std::uint32_t> ExchangeSortOrder(const std::vector<int>& keys) {
    const size_t n = keys.size();
    std::vector<std::uint32_t> out;
    if (n == 0)
        return out;
    out.reserve(n);
    std::vector<std::uint32_t> rank;
    const size_t distinct = rankKeys(keys, rank);

    // The elements by rank, each key's in input order; `start[r]` is also the number of
    // elements with a larger key than rank r.
    std::vector<std::uint32_t> start(distinct + 1, 0);
    for (const std::uint32_t r : rank)
        ++start[r + 1];
    for (size_t r = 0; r < distinct; ++r)
        start[r + 1] += start[r];
    std::vector<std::uint32_t> byKey(n);
    std::vector<int> largerBefore(n);  // in byKey's order
    {
        std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
        PlaceCounts seen;  // over ranks: the elements met so far
        seen.Reset(distinct, false);
        for (size_t i = 0; i < n; ++i) {
            const std::uint32_t at = fill[rank[i]]++;
            byKey[at] = std::uint32_t(i);
            largerBefore[at] = seen.Before(rank[i]);
            seen.Add(rank[i], 1);
        }
    }
    ExchangeGroupScratch scratch;
    for (size_t r = 0; r < distinct; ++r)
        orderOneKey(byKey.data() + start[r], largerBefore.data() + start[r], start[r + 1] - start[r],
                    int(start[r]), scratch, out);
    return out;
}

// ---- the order of a changing set, from its end -------------------------------------------------

ExchangeOrderTail::ExchangeOrderTail(size_t places) : m_Key(places, 0), m_In(places, false) {
    m_Count.Reset(places, false);
}

void ExchangeOrderTail::Set(size_t place, int key) {
    if (m_In[place]) {
        if (m_Key[place] == key)
            return;
        const auto group = m_Groups.find(m_Key[place]);
        group->second.erase(std::uint32_t(place));
        if (group->second.empty())
            m_Groups.erase(group);
    } else {
        m_In[place] = true;
        ++m_Size;
        m_Count.Add(place, 1);
    }
    m_Key[place] = key;
    m_Groups[key].insert(std::uint32_t(place));
}

void ExchangeOrderTail::Remove(size_t place) {
    if (!m_In[place])
        return;
    const auto group = m_Groups.find(m_Key[place]);
    group->second.erase(std::uint32_t(place));
    if (group->second.empty())
        m_Groups.erase(group);
    m_In[place] = false;
    --m_Size;
    m_Count.Add(place, -1);
}

ExchangeOrderTail::Reading::Reading(const ExchangeOrderTail& tail) : m_Tail(&tail), m_NextGroup(tail.m_Groups.begin()) {}

bool ExchangeOrderTail::Reading::Next(size_t& place) {
    // The order ends with the lowest key's group, before it the next lowest, and so on. For a
    // group, the larger keys are the places in the set less those of the groups already read.
    while (m_Left == 0) {
        if (m_NextGroup == m_Tail->m_Groups.end())
            return false;
        std::vector<std::uint32_t> members(m_NextGroup->second.begin(), m_NextGroup->second.end());
        ++m_NextGroup;
        const size_t m = members.size();
        m_LargerBefore.resize(m);
        for (size_t c = 0; c < m; ++c) {
            size_t lower = 0;
            for (const std::vector<std::uint32_t>& group : m_Reached)
                lower += size_t(std::lower_bound(group.begin(), group.end(), members[c]) - group.begin());
            m_LargerBefore[c] = m_Tail->m_Count.Before(members[c]) - int(lower) - int(c);
        }
        const int larger = int(m_Tail->m_Size - m_ReachedTotal - m);
        m_Order.clear();
        orderOneKey(members.data(), m_LargerBefore.data(), m, larger, m_Scratch, m_Order);
        m_ReachedTotal += m;
        m_Reached.push_back(std::move(members));
        m_Left = m;
    }
    place = m_Order[--m_Left];
    return true;
}
