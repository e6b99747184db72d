/*
 * Reads a zip archive held in memory. Open walks the central directory, following the zip64 end
 * record and extra fields when a size or offset is marked, checks the entry count and declared
 * unpacked sizes against the given limits, and indexes members by exact and case-folded name. Read
 * and Stream find a member, check its local header and method, and hand back a MemberStream that
 * copies or inflates straight from the archive's bytes. Each MemberStream adds what it unpacks to
 * the archive's shared m_unpacked, checks it against the limits stored by Bound, and checks size
 * and CRC at its end. Open resets that shared count and the set of streamed members.
 */
#include "platform/sheet/ZipArchive.h"

#include "platform/sheet/SheetReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform::sheet::detail {

namespace {

// Reads `width` bytes at `at` as a little-endian number, building from the last byte: bytes 50 4B
// with width 2 give 0x4B50. `at + width` must lie within the bytes, and nothing here checks it.
std::uint64_t Le(const QByteArray& b, qsizetype at, int width) {
    std::uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

constexpr std::uint64_t kMarked32 = 0xFFFFFFFFu;  // a field whose value stands in the zip64 fields

// The zip64 fields of a directory entry (its extra field 0x0001): each size or offset marked in
// the entry, in their order there. False when one that is marked is missing.
bool ReadZip64Fields(const QByteArray& b, qsizetype extra, qsizetype extraEnd, std::uint64_t& unpacked,
                     std::uint64_t& packed, std::uint64_t& offset) {
    // Walks the extra blocks, each a two-byte id and a two-byte length followed by that many
    // bytes; a block running past `extraEnd` makes the entry damaged.
    while (extra + 4 <= extraEnd) {
        const std::uint64_t id = Le(b, extra, 2);
        const qsizetype size = qsizetype(Le(b, extra + 2, 2));
        const qsizetype data = extra + 4;
        if (data + size > extraEnd) return false;
        // Block id 1 holds 8-byte values only for the fields marked in the entry, in the order
        // unpacked, packed, offset: with only packed and offset marked, the first value goes to
        // packed and the second to offset.
        if (id == 1) {
            qsizetype at = data;
            for (std::uint64_t* field : {&unpacked, &packed, &offset}) {
                if (*field != kMarked32) continue;
                // A marked field with no value left in the block fails the entry, rather than
                // keeping the marker as a size.
                if (at + 8 > data + size) return false;
                *field = Le(b, at, 8);
                at += 8;
            }
            return true;
        }
        extra = data + size;
    }
    // No zip64 block was found: this passes only if nothing was marked, and the caller only calls
    // here when something is, so it fails.
    return unpacked != kMarked32 && packed != kMarked32 && offset != kMarked32;
}

SheetResult Broken() { return SheetResult::Failed(QStringLiteral("文件已损坏(压缩目录无效)")); }

QString BrokenMember(const QString& name) { return QStringLiteral("文件已损坏(无法解压 %1)").arg(name); }

}  // namespace

// Discards what a previous Open kept, including the streamed set and the shared unpacked count,
// then fills m_members and both name indexes from the central directory. On failure the members
// read so far stay in place.
SheetResult ZipArchive::Open(const QByteArray& bytes, qint64 maxUnpackedBytes, qint64 maxEntries) {
    m_bytes = bytes;
    m_members.clear();
    m_byName.clear();
    m_byFoldedName.clear();
    m_streamed.clear();
    m_unpacked = 0;
    const qsizetype size = bytes.size();
    constexpr qsizetype kEndRecord = 22;
    // Shorter than one end record, so it cannot be a zip.
    if (size < kEndRecord) return Broken();
    qsizetype end = -1;
    // Scans backward for the end record's signature, from the last place a 22-byte record fits to
    // at most 65535 bytes further back, the longest comment the record allows; the match nearest
    // the end wins.
    for (qsizetype at = size - kEndRecord; at >= 0 && at >= size - kEndRecord - 65535; --at) {
        if (Le(bytes, at, 4) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0) return Broken();
    // Entry count, directory size and directory offset sit at offsets 10, 12 and 16 of the end
    // record.
    std::uint64_t entries = Le(bytes, end + 10, 2);
    std::uint64_t dirSize = Le(bytes, end + 12, 4);
    std::uint64_t dirOffset = Le(bytes, end + 16, 4);
    // The zip64 end record, found through its locator just before the end record, holds what
    // the end record marks.
    if (const qsizetype locator = end - 20;
        (entries == 0xFFFF || dirSize == kMarked32 || dirOffset == kMarked32) && locator >= 56 &&
        Le(bytes, locator, 4) == 0x07064b50u) {
        // The 20-byte locator must sit just before the end record, with room for a 56-byte zip64
        // record before it; its 8-byte field at +8 gives that record's offset.
        const std::uint64_t record = Le(bytes, locator + 8, 8);
        // The record must start at least 56 bytes before the locator and carry its own signature.
        // Its 8-byte entry count, directory size and offset then replace the 32-bit ones.
        if (record > std::uint64_t(locator) - 56 || Le(bytes, qsizetype(record), 4) != 0x06064b50u) return Broken();
        entries = Le(bytes, qsizetype(record) + 32, 8);
        dirSize = Le(bytes, qsizetype(record) + 40, 8);
        dirOffset = Le(bytes, qsizetype(record) + 48, 8);
    }
    // The directory must lie wholly before the end record. Comparing dirSize with end - dirOffset
    // keeps the sum from wrapping: with end 1000, offset 900 and size 150, it fails because 150 >
    // 100.
    if (dirOffset > std::uint64_t(end) || dirSize > std::uint64_t(end) - dirOffset) return Broken();
    // The count is checked before anything is reserved or parsed.
    if (entries > std::uint64_t(maxEntries))
        return SheetResult::Failed(QStringLiteral("压缩文件中的文件过多(超过 %1 个),无法导入").arg(maxEntries));
    // At most 1024 slots are reserved, so a large claimed count allocates only as entries actually
    // parse.
    m_members.reserve(std::size_t(std::min<std::uint64_t>(entries, 1024)));
    qint64 unpacked = 0;
    qsizetype at = qsizetype(dirOffset);
    for (std::uint64_t i = 0; i < entries; ++i) {
        // Each entry needs its 46-byte fixed part before the end record, plus the directory
        // signature; a count larger than the entries present fails here.
        if (at + 46 > end || Le(bytes, at, 4) != 0x02014b50u) return Broken();
        Member m;
        m.method = quint32(Le(bytes, at + 10, 2));
        m.crc = quint32(Le(bytes, at + 16, 4));
        std::uint64_t packed = Le(bytes, at + 20, 4);
        std::uint64_t unpackedSize = Le(bytes, at + 24, 4);
        const std::uint32_t nameLength = std::uint32_t(Le(bytes, at + 28, 2));
        const std::uint32_t extraLength = std::uint32_t(Le(bytes, at + 30, 2));
        const std::uint32_t commentLength = std::uint32_t(Le(bytes, at + 32, 2));
        std::uint64_t offset = Le(bytes, at + 42, 4);
        const qsizetype extra = at + 46 + qsizetype(nameLength);
        if (extra > end) return Broken();
        // The zip64 block is read only when a field is marked, and the extra field must end before
        // the end record.
        if ((packed == kMarked32 || unpackedSize == kMarked32 || offset == kMarked32) &&
            (extra + qsizetype(extraLength) > end || !ReadZip64Fields(bytes, extra, extra + extraLength, unpackedSize, packed, offset)))
            return Broken();
        // A single entry above the limit is refused before the qint64 cast, then the running total
        // is checked: with a limit of 100, entries of 60 and 50 fail at the second, since 110 >
        // 100.
        if (unpackedSize > std::uint64_t(maxUnpackedBytes) || unpacked + qint64(unpackedSize) > maxUnpackedBytes)
            return SheetResult::Failed(QStringLiteral("文件解压后过大,无法导入"));
        // The declared size kept here is the one MemberStream later holds the member to.
        m.unpackedSize = quint32(unpackedSize);
        // Beyond the file either way: the member is damaged if it is read.
        m.packedSize = quint32(std::min(packed, kMarked32));
        m.localOffset = quint32(std::min(offset, kMarked32));
        m.name = QString::fromUtf8(bytes.constData() + at + 46, nameLength);
        unpacked += m.unpackedSize;
        // The stored index is the member's position, taken before push_back; a repeated name keeps
        // the first member in each index.
        if (!m_byName.contains(m.name)) m_byName.insert(m.name, m_members.size());
        const QString folded = m.name.toCaseFolded();
        if (!m_byFoldedName.contains(folded)) m_byFoldedName.insert(folded, m_members.size());
        m_members.push_back(std::move(m));
        // The next entry follows this one's name, extra field and comment.
        at += 46 + qsizetype(nameLength) + extraLength + commentLength;
    }
    // The local total is only for the check; m_unpacked stays zero for counting during reading.
    return {};
}

// Only stores the limits. The shared unpacked count is not reset, so anything read earlier still
// counts against the budget.
void ZipArchive::Bound(qint64 unpackBudget, const MarkupBounds& markup, ReadCounters* counters, const ReadBuffers& buffers,
                       std::function<qint64()> earned, std::function<QString()> unearned) {
    m_unpackBudget = unpackBudget;
    m_earned = std::move(earned);
    m_unearned = std::move(unearned);
    m_markup = markup;
    m_buffers = buffers;
    m_counters = counters;
}

qint64 ZipArchive::UnpackedSize(const QString& name) const {
    const Member* m = Find(name);
    return m ? qint64(m->unpackedSize) : -1;
}

QStringList ZipArchive::Names() const {
    QStringList names;
    // Directory order, with duplicate names included.
    for (const Member& m : m_members) names.push_back(m.name);
    return names;
}

// Exact match first, then case-folded, so asking for xl/Workbook.xml finds a member named
// xl/workbook.xml. The returned pointer indexes m_members, which changes only in Open.
const ZipArchive::Member* ZipArchive::Find(const QString& name) const {
    if (const auto it = m_byName.constFind(name); it != m_byName.constEnd()) return &m_members[it.value()];
    // Some writers differ from the directory's case in the part names they refer to.
    if (const auto it = m_byFoldedName.constFind(name.toCaseFolded()); it != m_byFoldedName.constEnd())
        return &m_members[it.value()];
    return nullptr;
}

std::unique_ptr<MemberStream> ZipArchive::OpenMember(const Member& m, QString& why) const {
    // The local header gives where the data starts, because its name and extra lengths (at +26 and
    // +28) may differ from the directory's; sizes, method and CRC come from the directory entry.
    const qsizetype local = m.localOffset;
    if (local + 30 > m_bytes.size() || Le(m_bytes, local, 4) != 0x04034b50u) {
        why = BrokenMember(m.name);
        return nullptr;
    }
    const qsizetype data = local + 30 + qsizetype(Le(m_bytes, local + 26, 2)) + qsizetype(Le(m_bytes, local + 28, 2));
    // The packed bytes must lie within the archive, since MemberStream reads them with no further
    // checks.
    if (data + qsizetype(m.packedSize) > m_bytes.size()) {
        why = BrokenMember(m.name);
        return nullptr;
    }
    // Only stored (0) and deflated (8) members are unpacked.
    if (m.method != 0 && m.method != 8) {
        why = QStringLiteral("不支持的压缩方式(%1)").arg(m.method);
        return nullptr;
    }
    // A stored member is copied out as it is, so its two sizes must agree.
    if (m.method == 0 && m.packedSize != m.unpackedSize) {
        why = BrokenMember(m.name);
        return nullptr;
    }
    auto stream = std::make_unique<MemberStream>(*this, m.name.toUtf8(), m_bytes.constData() + data, qint64(m.packedSize),
                                                 m.method, m.crc, m.unpackedSize);
    // Failure() also catches an inflater that would not start in the constructor.
    if (!stream->open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !stream->Failure().isEmpty()) {
        why = stream->Failure().isEmpty() ? BrokenMember(m.name) : stream->Failure();
        return nullptr;
    }
    return stream;
}

// Pulls the whole member through a MemberStream, so its bytes count against the shared budget too;
// unlike Stream, it does not mark the member as read.
SheetResult ZipArchive::Read(const QString& name, QByteArray& out) const {
    out.clear();
    const Member* m = Find(name);
    if (!m) return SheetResult::Failed(QStringLiteral("文件已损坏(缺少 %1)").arg(name));
    QString why;
    const std::unique_ptr<MemberStream> stream = OpenMember(*m, why);
    if (!stream) return SheetResult::Failed(why);
    out.reserve(qsizetype(m->unpackedSize));
    char buffer[65536];
    for (;;) {
        // Zero means the stream has ended and negative means it failed; both leave the loop and
        // are told apart below.
        const qint64 n = stream->read(buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, qsizetype(n));
    }
    // atEnd holds only once the stream finished or failed and nothing buffered remains. On failure
    // `out` is emptied.
    if (!stream->Failure().isEmpty() || !stream->atEnd()) {
        out.clear();
        return SheetResult::Failed(stream->Failure().isEmpty() ? BrokenMember(name) : stream->Failure());
    }
    return {};
}

std::unique_ptr<QIODevice> ZipArchive::Stream(const QString& name, QString& why) const {
    const Member* m = Find(name);
    if (!m) {
        why = QStringLiteral("文件已损坏(缺少 %1)").arg(name);
        return nullptr;
    }
    // A part is read once: a file naming one part for several roles (or again and again) would
    // otherwise make it unpack and parse as many times.
    if (m_streamed.contains(m)) {
        why = QStringLiteral("文件已损坏(%1 被重复引用)").arg(name);
        return nullptr;
    }
    // The member is marked before opening, so one that fails to open still counts as read.
    m_streamed.insert(m);
    if (m_counters) ++m_counters->partsRead;
    return OpenMember(*m, why);
}

// Owns the zlib state. `ready` records that inflateInit2 succeeded, so inflateEnd runs only then.
struct MemberStream::Inflater {
    z_stream z{};
    bool ready = false;
    ~Inflater() {
        if (ready) inflateEnd(&z);
    }
};

// Keeps a reference to the archive and a pointer into its bytes, so it must not outlive the
// archive or its next Open.
MemberStream::MemberStream(const ZipArchive& zip, const QByteArray& name, const char* packed, qint64 packedSize,
                           quint32 method, quint32 crc, quint32 unpackedSize)
    : m_zip(zip), m_name(QString::fromUtf8(name)), m_packed(packed), m_packedSize(packedSize), m_method(method),
      m_crc(crc), m_unpackedSize(unpackedSize), m_runningCrc(crc32(0L, nullptr, 0)) {
    if (m_method == 8) {
        m_inflater = std::make_unique<Inflater>();
        // Negative window bits make zlib read raw deflate data with no zlib header. On failure
        // m_failure is set and the inflater stays unready.
        if (inflateInit2(&m_inflater->z, -MAX_WBITS) != Z_OK) {
            m_failure = BrokenMember(m_name);
            return;
        }
        m_inflater->ready = true;
        m_inflater->z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(m_packed));
        // All packed bytes are handed over at once; the size came from a 32-bit field, so it fits
        // in uInt.
        m_inflater->z.avail_in = uInt(m_packedSize);
    }
}

MemberStream::~MemberStream() = default;

// Keeps only the first reason; later failures still return -1.
qint64 MemberStream::Fail(const QString& why) {
    if (m_failure.isEmpty()) m_failure = why;
    return -1;
}

// Counts what was unpacked against the bounds of the reading on the bytes of all parts.
bool MemberStream::Count(const char* data, qint64 size) {
    m_produced += size;
    // Checked per member first: a piece that pushes the total past the declared size fails even
    // when the shared budget still holds.
    if (m_produced > qint64(m_unpackedSize)) {
        Fail(BrokenMember(m_name));  // more than the directory declares
        return false;
    }
    m_runningCrc = crc32(m_runningCrc, reinterpret_cast<const Bytef*>(data), uInt(size));
    // The total lives in the archive as a mutable field, so every stream of one reading adds to
    // the same count.
    m_zip.m_unpacked += size;
    if (ReadCounters* counters = m_zip.m_counters) counters->bytesUnpacked = m_zip.m_unpacked;
    // A budget of -1 means none. With a budget of 1000 and 990 already unpacked, a piece of 20
    // makes 1010 and fails.
    const bool overBudget = m_zip.m_unpackBudget >= 0 && m_zip.m_unpacked > m_zip.m_unpackBudget;
    // `earned` is called again for each piece, and only while the budget holds.
    const bool unearned = !overBudget && m_zip.m_earned && m_zip.m_unpacked > m_zip.m_earned();
    if (!overBudget && !unearned) return true;
    // The words from `unearned` are used only for the earned bound, and only when they are not
    // empty.
    const QString why = unearned && m_zip.m_unearned ? m_zip.m_unearned() : QString();
    Fail(why.isEmpty() ? QStringLiteral("文件解压后过大(与文件大小不相称),无法导入") : why);
    return false;
}

qint64 MemberStream::readData(char* data, qint64 maxSize) {
    // A failed stream keeps returning -1.
    if (!m_failure.isEmpty()) return -1;
    if (m_done || maxSize <= 0) return 0;
    qint64 produced = 0;
    if (m_method == 0) {
        // Stored: copies up to maxSize of what remains.
        produced = std::min(maxSize, m_packedSize - m_taken);
        std::memcpy(data, m_packed + m_taken, std::size_t(produced));
        m_taken += produced;
        if (m_taken == m_packedSize) m_done = true;
    } else {
        // Until something comes out: a reader takes no bytes for the end of the part.
        z_stream& z = m_inflater->z;
        while (produced == 0 && !m_done) {
            z.next_out = reinterpret_cast<Bytef*>(data);
            // avail_out is a uInt, so one request is capped at 1 GiB.
            z.avail_out = uInt(std::min<qint64>(maxSize, 1 << 30));
            const uInt before = z.avail_out;
            const int rc = inflate(&z, Z_NO_FLUSH);
            produced = qint64(before - z.avail_out);
            // Z_STREAM_END finishes the member. Any code other than Z_OK fails it, and so does
            // getting no output with no input left, because the data ran out before its end.
            if (rc == Z_STREAM_END) m_done = true;
            else if (rc != Z_OK || (produced == 0 && z.avail_in == 0)) return Fail(BrokenMember(m_name));
        }
    }
    // Each piece is counted before it is returned, so a bound this piece breaks gives -1 even
    // though `data` was written.
    if (!Count(data, produced)) return -1;
    // At the end, total and CRC must match the directory: a stream that ends with 90 of 100
    // declared bytes fails here.
    if (m_done && (m_produced != qint64(m_unpackedSize) || m_runningCrc != m_crc)) return Fail(BrokenMember(m_name));
    return produced;
}

}  // namespace platform::sheet::detail
