/*
 * Interns UTF-8 texts in a hash table with open addressing and linear probing. keyOf packs a text
 * of up to 16 bytes into the key itself and gives a longer one a hash plus a marker word. Get
 * probes from the key's hash and returns the stored QString on a match, or stores a new one in the
 * first empty slot. The table grows before each lookup so it stays at most half full, which keeps
 * every probe run ending at an empty slot.
 */
#include "platform/db/TextPool.h"

#include <QHashFunctions>

#include <cstring>

namespace platform::db {
namespace {

std::size_t hashOf(std::uint64_t low, std::uint64_t high, std::int64_t size) {
    std::uint64_t h = low * 0x9E3779B97F4A7C15ull;
    h ^= (high + std::uint64_t(size)) * 0xC2B2AE3D27D4EB4Full;
    return std::size_t(h ^ (h >> 29));
}

}  // namespace

TextPool::Key TextPool::keyOf(QByteArrayView utf8) {
    Key key;
    key.size = utf8.size();
    // Zero padding plus the size makes the key exact: "ab" and "ab" followed by a zero byte pack
    // alike but differ in size.
    if (utf8.size() <= kPacked) {
        char bytes[kPacked] = {};
        if (!utf8.isEmpty())
            std::memcpy(bytes, utf8.data(), size_t(utf8.size()));
        std::memcpy(&key.low, bytes, 8);
        std::memcpy(&key.high, bytes + 8, 8);
        return key;
    }
    key.low = std::uint64_t(qHash(utf8, 0x5EED));
    // high is all ones for every long key, so two long texts with equal hash and size still need
    // the byte comparison in Get.
    key.high = ~std::uint64_t(0);
    return key;
}

void TextPool::grow() {
    std::vector<Slot> old = std::move(m_slots);
    // Starts at 64 slots and doubles, keeping the size a power of two so that & mask stands in for
    // the modulo.
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        // Empty slots are skipped; indices into m_texts and m_longBytes stay valid, as those
        // vectors are left alone.
        if (s.key.size < 0)
            continue;
        std::size_t at = hashOf(s.key.low, s.key.high, s.key.size) & mask;
        while (m_slots[at].key.size >= 0)
            at = (at + 1) & mask;
        m_slots[at] = s;
    }
}

QString TextPool::Get(QByteArrayView utf8) {
    // The check counts a possible insert, so it also grows when the text is already present.
    // Example: the first call grows from 0 to 64 slots; with 32 texts in 64 slots the next call
    // doubles to 128.
    if ((m_texts.size() + 1) * 2 > m_slots.size())
        grow();
    const Key key = keyOf(utf8);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hashOf(key.low, key.high, key.size) & mask;
    for (;; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        // Short keys match on the key alone; long ones also compare the stored bytes, since their
        // key is only a hash.
        if (slot.key == key && (key.size <= kPacked || QByteArrayView(m_longBytes[slot.bytes]) == utf8))
            return m_texts[slot.text];
        // An empty slot ends the search: nothing is ever removed, so a stored text always lies
        // before the first gap of its probe run.
        if (slot.key.size < 0) {
            slot.key = key;
            slot.text = std::uint32_t(m_texts.size());
            if (key.size > kPacked) {
                slot.bytes = std::uint32_t(m_longBytes.size());
                m_longBytes.emplace_back(utf8.data(), utf8.size());
            }
            m_texts.push_back(QString::fromUtf8(utf8));
            // The QString returned shares its data with the pooled one through Qt's implicit
            // sharing.
            return m_texts.back();
        }
    }
}

}  // namespace platform::db
