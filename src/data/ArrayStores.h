#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Where a sorted array keeps its records and their key heads, position by position. A store
// knows nothing of the order: the array tells it where to put a record, and a search hands it
// a predicate that holds for a prefix of the positions.
//
// FlatStore keeps them in one array: reading a position costs nothing, opening or closing a
// place moves everything behind it. BlockedStore keeps them in blocks of a few hundred: opening
// or closing a place moves at most a block and the block starts behind it, for tables that
// change record by record while they are read.

namespace data {

// The heads of a record's first two key fields, compared before the fields themselves.
struct KeyHeads {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};

// Records made of QStrings and plain numbers may be moved in memory by copying their bytes, as
// Qt's own containers move a QString: inserting into or erasing from the middle of a large array
// of them is then one memmove instead of one move assignment per record behind the place.
// A record type says so by specialising this for itself.
template <class Rec>
struct IsRelocatable : std::false_type {};

// Inserts into and erases from a vector of records, by memmove where the records allow it.
template <class Rec>
void InsertRecord(std::vector<Rec>& items, size_t at, const Rec& rec) {
    if constexpr (IsRelocatable<Rec>::value) {
        Rec copy(rec);  // rec may be one of the records about to move
        items.emplace_back();
        Rec* base = items.data();
        const size_t n = items.size();
        std::destroy_at(base + n - 1);
        std::memmove(static_cast<void*>(base + at + 1), static_cast<const void*>(base + at), (n - 1 - at) * sizeof(Rec));
        ::new (static_cast<void*>(base + at)) Rec(std::move(copy));
    } else {
        items.insert(items.begin() + std::ptrdiff_t(at), rec);
    }
}
template <class Rec>
void EraseRecord(std::vector<Rec>& items, size_t at) {
    if constexpr (IsRelocatable<Rec>::value) {
        Rec* base = items.data();
        const size_t n = items.size();
        std::destroy_at(base + at);
        std::memmove(static_cast<void*>(base + at), static_cast<const void*>(base + at + 1), (n - 1 - at) * sizeof(Rec));
        // The last place's bytes now live one place lower: give it a record of its own to end.
        ::new (static_cast<void*>(base + n - 1)) Rec();
        items.pop_back();
    } else {
        items.erase(items.begin() + std::ptrdiff_t(at));
    }
}

// The first of `count` positions from `low` for which `before(i)` is false; it holds for a prefix.
template <class Before>
size_t PartitionPoint(size_t low, size_t count, const Before& before) {
    while (count > 0) {
        const size_t half = count / 2;
        if (before(low + half)) {
            low += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return low;
}

// One array of records, and beside it one of their heads when the order keeps heads.
template <class Rec, bool Headed>
class FlatStore {
public:
    size_t size() const { return m_items.size(); }
    const Rec& item(size_t i) const { return m_items[i]; }
    const KeyHeads& head(size_t i) const {
        if constexpr (Headed)
            return m_heads[i];
        else
            return s_none;
    }
    const std::vector<Rec>& items() const { return m_items; }

    void insert(size_t at, const Rec& rec, const KeyHeads& head) {
        InsertRecord(m_items, at, rec);
        if constexpr (Headed)
            m_heads.insert(m_heads.begin() + std::ptrdiff_t(at), head);
    }
    void erase(size_t at) {
        EraseRecord(m_items, at);
        if constexpr (Headed)
            m_heads.erase(m_heads.begin() + std::ptrdiff_t(at));
    }
    void set(size_t i, const Rec& rec, const KeyHeads& head) {
        m_items[i] = rec;
        if constexpr (Headed)
            m_heads[i] = head;
    }
    template <class F>
    void remap(const F& f) {
        for (Rec& r : m_items)
            r = f(r);
    }
    // Takes the records and their heads (empty for an order without heads) as they are.
    void assign(std::vector<Rec>&& items, std::vector<KeyHeads>&& heads) {
        m_items = std::move(items);
        if constexpr (Headed)
            m_heads = std::move(heads);
    }
    void clear() {
        m_items.clear();
        m_items.shrink_to_fit();
        m_heads.clear();
        m_heads.shrink_to_fit();
    }
    void reserve(size_t n) {
        m_items.reserve(n);
        if constexpr (Headed)
            m_heads.reserve(n);
    }

    // The first position whose record and head `before` rejects.
    template <class Before>
    size_t partition(const Before& before) const {
        return PartitionPoint(0, m_items.size(), [&](size_t i) { return before(m_items[i], head(i)); });
    }
    // Calls f(record, head) from position `from` on, while it returns true; the position where
    // it stopped.
    template <class F>
    size_t scan(size_t from, const F& f) const {
        size_t i = from;
        while (i < m_items.size() && f(m_items[i], head(i)))
            ++i;
        return i;
    }

private:
    static inline const KeyHeads s_none{};
    std::vector<Rec> m_items;
    std::vector<KeyHeads> m_heads;
};

// Records in blocks of between a quarter of kBlock and twice kBlock records (a lone block may be
// smaller), each block with its records' heads, and the position each block starts at. A search
// halves over the blocks' last records, then within one block: the same answers as over one
// array. A position is found by halving over the block starts. Blocks of large records are
// kept shorter, so that a block moves about as many bytes whatever it holds.
template <class Rec, std::size_t kBlock = (sizeof(Rec) > 16 ? 64 : 256)>
class BlockedStore {
    struct Block {
        std::vector<Rec> items;
        std::vector<KeyHeads> heads;
    };

public:
    size_t size() const { return m_size; }
    const Rec& item(size_t i) const {
        const size_t b = blockOf(i);
        return m_blocks[b].items[i - m_starts[b]];
    }
    const KeyHeads& head(size_t i) const {
        const size_t b = blockOf(i);
        return m_blocks[b].heads[i - m_starts[b]];
    }
    // The block holding position i (i < size()), its first position and its record count, so
    // that a reader walking the positions looks a block up once.
    size_t blockOf(size_t i) const {
        return size_t(std::upper_bound(m_starts.begin(), m_starts.end(), i) - m_starts.begin()) - 1;
    }
    size_t blockStart(size_t b) const { return m_starts[b]; }
    size_t blockSize(size_t b) const { return m_blocks[b].items.size(); }
    const Rec* blockItems(size_t b) const { return m_blocks[b].items.data(); }

    void insert(size_t at, const Rec& rec, const KeyHeads& head) {
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.push_back(0);
        }
        // A place between two blocks goes to the end of the first.
        const size_t b = at == m_size ? m_blocks.size() - 1 : blockOf(at);
        Block& block = m_blocks[b];
        const size_t in = at - m_starts[b];
        InsertRecord(block.items, in, rec);
        block.heads.insert(block.heads.begin() + std::ptrdiff_t(in), head);
        ++m_size;
        for (size_t k = b + 1; k < m_starts.size(); ++k)
            ++m_starts[k];
        if (block.items.size() > 2 * kBlock)
            split(b);
    }
    void erase(size_t at) {
        const size_t b = blockOf(at);
        Block& block = m_blocks[b];
        const size_t in = at - m_starts[b];
        EraseRecord(block.items, in);
        block.heads.erase(block.heads.begin() + std::ptrdiff_t(in));
        --m_size;
        for (size_t k = b + 1; k < m_starts.size(); ++k)
            --m_starts[k];
        if (block.items.size() < kBlock / 4)
            mergeAround(b);
    }
    void set(size_t i, const Rec& rec, const KeyHeads& head) {
        const size_t b = blockOf(i);
        m_blocks[b].items[i - m_starts[b]] = rec;
        m_blocks[b].heads[i - m_starts[b]] = head;
    }
    template <class F>
    void remap(const F& f) {
        for (Block& block : m_blocks)
            for (Rec& r : block.items)
                r = f(r);
    }
    void assign(std::vector<Rec>&& items, std::vector<KeyHeads>&& heads) {
        clear();
        for (size_t from = 0; from < items.size(); from += kBlock) {
            const size_t to = std::min(items.size(), from + kBlock);
            Block block;
            block.items.reserve(to - from);
            std::move(items.begin() + std::ptrdiff_t(from), items.begin() + std::ptrdiff_t(to),
                      std::back_inserter(block.items));
            block.heads.assign(heads.begin() + std::ptrdiff_t(from), heads.begin() + std::ptrdiff_t(to));
            m_starts.push_back(from);
            m_blocks.push_back(std::move(block));
        }
        m_size = items.size();
        items.clear();
        heads.clear();
    }
    // Every record in order.
    std::vector<Rec> items() const {
        std::vector<Rec> out;
        out.reserve(m_size);
        for (const Block& block : m_blocks)
            out.insert(out.end(), block.items.begin(), block.items.end());
        return out;
    }
    void clear() {
        m_blocks.clear();
        m_blocks.shrink_to_fit();
        m_starts.clear();
        m_starts.shrink_to_fit();
        m_size = 0;
    }
    void reserve(size_t) {}

    template <class Before>
    size_t partition(const Before& before) const {
        // The first block whose last record is rejected holds the first rejected position.
        const size_t b = PartitionPoint(0, m_blocks.size(), [&](size_t k) {
            const Block& block = m_blocks[k];
            return before(block.items.back(), block.heads.back());
        });
        if (b == m_blocks.size())
            return m_size;
        const Block& block = m_blocks[b];
        return m_starts[b] + PartitionPoint(0, block.items.size(), [&](size_t i) {
                   return before(block.items[i], block.heads[i]);
               });
    }
    template <class F>
    size_t scan(size_t from, const F& f) const {
        if (from >= m_size)
            return from;
        for (size_t b = blockOf(from); b < m_blocks.size(); ++b) {
            const Block& block = m_blocks[b];
            for (size_t i = from - m_starts[b]; i < block.items.size(); ++i) {
                if (!f(block.items[i], block.heads[i]))
                    return m_starts[b] + i;
            }
            from = m_starts[b] + block.items.size();
        }
        return m_size;
    }

private:
    void split(size_t b) {
        Block& block = m_blocks[b];
        const size_t half = block.items.size() / 2;
        Block back;
        back.items.assign(std::make_move_iterator(block.items.begin() + std::ptrdiff_t(half)),
                          std::make_move_iterator(block.items.end()));
        back.heads.assign(block.heads.begin() + std::ptrdiff_t(half), block.heads.end());
        block.items.erase(block.items.begin() + std::ptrdiff_t(half), block.items.end());
        block.heads.erase(block.heads.begin() + std::ptrdiff_t(half), block.heads.end());
        const size_t start = m_starts[b] + half;
        m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(b + 1), std::move(back));
        m_starts.insert(m_starts.begin() + std::ptrdiff_t(b + 1), start);
    }
    // A block grown small joins a neighbour (split again if that makes it too large); an empty
    // block goes.
    void mergeAround(size_t b) {
        if (m_blocks[b].items.empty()) {
            m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(b));
            m_starts.erase(m_starts.begin() + std::ptrdiff_t(b));
            return;
        }
        if (m_blocks.size() < 2)
            return;
        const size_t into = b > 0 ? b - 1 : b;  // the first of the two blocks joined
        Block& first = m_blocks[into];
        Block& second = m_blocks[into + 1];
        first.items.insert(first.items.end(), std::make_move_iterator(second.items.begin()),
                           std::make_move_iterator(second.items.end()));
        first.heads.insert(first.heads.end(), second.heads.begin(), second.heads.end());
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(into + 1));
        m_starts.erase(m_starts.begin() + std::ptrdiff_t(into + 1));
        if (m_blocks[into].items.size() > 2 * kBlock)
            split(into);
    }

    std::vector<Block> m_blocks;
    std::vector<size_t> m_starts;
    size_t m_size = 0;
};

}  // namespace data
