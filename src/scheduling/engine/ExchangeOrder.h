#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

// The exchange order of the placement drivers: the order in which the procedure
//
//     for i in 0 .. n-2:  for j in i+1 .. n-1:  if key[j] > key[i]: swap places i and j
//
// leaves the elements. Keys end in descending order; equal keys in the order the exchanges
// give them, which is not the input order ([1a, 1b, 2] ends as [2, 1b, 1a]). The timetables
// depend on that order, so it is reproduced exactly, without the procedure's O(n²) cost.

// Element k of the result is the input index of the element that ends in place k.
// O(n log n).
std::vector<std::uint32_t> ExchangeSortOrder(const std::vector<int>& keys);

// Puts the items into the exchange order of their keys.
template <typename T, typename KeyOf>
void ExchangeSort(std::vector<T>& items, KeyOf keyOf) {
    std::vector<int> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys.push_back(keyOf(item));
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::uint32_t from : ExchangeSortOrder(keys))
        sorted.push_back(std::move(items[from]));
    items = std::move(sorted);
}

// Counts over places 0 .. n-1 (a Fenwick tree): prefix sums and the place of the k-th count,
// each in O(log n).
class PlaceCounts {
public:
    // n places, each counted once when `full`, none otherwise.
    void Reset(size_t n, bool full);
    void Add(size_t place, int delta);
    // The count over the places before `place`.
    int Before(size_t place) const;
    // The counted place with k counts before it (k from 0).
    size_t Kth(int k) const;

private:
    std::vector<int> m_Tree;
    size_t m_Top = 1;
};

// Working room for ordering one key's elements, kept between keys.
struct ExchangeGroupScratch {
    std::vector<int> insertAt;
    std::vector<std::uint32_t> sequence;
    PlaceCounts free;
};

// The exchange order of a changing set of places 0 .. n-1 (the input order is the order of
// the places), read from its end. A reading orders one key's group only when it reaches it, so
// taking a few places from the end costs about the size of the lowest keys' groups, not the
// size of the set.
class ExchangeOrderTail {
public:
    explicit ExchangeOrderTail(size_t places);

    // Puts the place into the set with the key, or gives it the new key.
    void Set(size_t place, int key);
    // Takes the place out of the set; nothing when it is not in it.
    void Remove(size_t place);
    bool Contains(size_t place) const { return m_In[place]; }
    size_t Size() const { return m_Size; }

    // The order from its last place to its first. The set must not change while a reading is
    // in use.
    class Reading {
    public:
        explicit Reading(const ExchangeOrderTail& tail);
        // The next place from the end; false once every place has been read.
        bool Next(size_t& place);

    private:
        const ExchangeOrderTail* m_Tail;
        std::map<int, std::set<std::uint32_t>>::const_iterator m_NextGroup;
        std::vector<std::vector<std::uint32_t>> m_Reached;  // the groups read, each in place order
        size_t m_ReachedTotal = 0;
        std::vector<std::uint32_t> m_Order;  // the group being read, in its final order
        size_t m_Left = 0;
        std::vector<int> m_LargerBefore;
        ExchangeGroupScratch m_Scratch;
    };
    Reading FromEnd() const { return Reading(*this); }

private:
    std::vector<int> m_Key;
    std::vector<bool> m_In;
    size_t m_Size = 0;
    PlaceCounts m_Count;                                   // the places in the set
    std::map<int, std::set<std::uint32_t>> m_Groups;       // by key, ascending; never empty
};
