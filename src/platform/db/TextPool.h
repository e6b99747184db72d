#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace platform::db {

// Texts read from many rows in which the same few values come back again and again (the class,
// teacher and subject of every lesson): each distinct value is converted from UTF-8 once, and
// every record holding it shares that one string.
class TextPool {
public:
    QString Get(QByteArrayView utf8);

private:
    // A value's bytes packed into two words when they fit (identifiers do): equal keys then mean
    // equal bytes. A longer value's key holds a hash of its bytes, which are compared as well.
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::int64_t size = -1;  // -1: an empty slot of the table
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key;
        std::uint32_t text = 0;   // index into m_texts
        std::uint32_t bytes = 0;  // of a longer value: index into m_longBytes
    };
    static constexpr qsizetype kPacked = 16;

    static Key keyOf(QByteArrayView utf8);
    void grow();

    std::vector<Slot> m_slots;     // open addressing, a power of two in size
    std::vector<QString> m_texts;         // the distinct values, in the order first met
    std::vector<QByteArray> m_longBytes;  // the bytes of the values too long to pack
};

}  // namespace platform::db
