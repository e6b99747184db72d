/*
 * Reads the compound document container of legacy .xls files from memory. Open checks the header,
 * gathers the allocation table from the sectors the header and its extension chain list, reads the
 * directory, then loads the mini allocation table and the mini stream held by the first entry.
 * ReadStream later follows a stream's chain through either the main table or the mini table,
 * picked by the stream's size. Every read of a number goes through Le, so an offset past the end
 * yields a value no chain follows.
 */
#include "platform/sheet/CompoundFile.h"

namespace platform::sheet::detail {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFree = 0xFFFFFFFFu;

std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    // An out-of-range read returns kFree, which is larger than any sector count or table size, so
    // the callers filter it out or stop at it.
    if (at < 0 || at + width > b.size()) return kFree;
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

SheetResult Damaged() { return SheetResult::Failed(QStringLiteral("文件已损坏(复合文档结构无效)")); }

}  // namespace

QByteArray CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, int sectorSize,
                               const QByteArray& source, qsizetype sourceOffset, std::uint64_t size) const {
    QByteArray out;
    std::uint32_t sector = start;
    // A chain visits each sector of its source at most once; more steps mean a loop.
    const std::size_t maxSteps = std::min<std::size_t>(table.size(), std::size_t(source.size() / sectorSize) + 1);
    for (std::size_t steps = 0; sector != kEndOfChain && steps < maxSteps; ++steps) {
        if (sector >= table.size()) break;
        const qsizetype at = sourceOffset + qsizetype(sector) * sectorSize;
        if (at < 0 || at >= source.size()) break;
        out.append(source.constData() + at, std::min<qsizetype>(sectorSize, source.size() - at));
        // Reading stops once the wanted size is reached; for example, 700 bytes over 512-byte
        // sectors takes two sectors, and the 1024 bytes are cut to 700 below.
        if (std::uint64_t(out.size()) >= size) break;
        sector = table[sector];
    }
    // A stream that claims more than its sectors hold is read as far as they go.
    if (std::uint64_t(out.size()) > size) out.truncate(qsizetype(size));
    return out;
}

SheetResult CompoundFile::Open(const QByteArray& bytes) {
    // The bytes are kept even when the checks below fail.
    m_bytes = bytes;
    if (bytes.size() < 512) return Damaged();
    const std::uint32_t shift = Le(bytes, 0x1E, 2);
    const std::uint32_t miniShift = Le(bytes, 0x20, 2);
    // Only sector shifts of 9 or 12 (512 or 4096 bytes) and a mini sector shift of 6 (64 bytes)
    // are accepted.
    if ((shift != 9 && shift != 12) || miniShift != 6) return Damaged();
    m_sectorSize = 1 << shift;
    m_miniSectorSize = 1 << miniShift;
    m_miniCutoff = Le(bytes, 0x38, 4);
    const std::uint32_t firstDir = Le(bytes, 0x30, 4);
    const std::uint32_t firstMiniFat = Le(bytes, 0x3C, 4);
    const std::uint32_t miniFatSectors = Le(bytes, 0x40, 4);
    std::uint32_t difat = Le(bytes, 0x44, 4);
    // Sectors after the header: a 4096-byte file with 512-byte sectors gives (4096 − 512 + 511) /
    // 512 = 7.
    const qsizetype sectors = (bytes.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
    if (sectors <= 0) return Damaged();

    // The allocation table's own sectors: 109 in the header, the rest in a chain of their own.
    std::vector<std::uint32_t> fatSectors;
    // Entries that name no sector of the file are dropped rather than rejected.
    for (int i = 0; i < 109; ++i) {
        const std::uint32_t s = Le(bytes, 0x4C + i * 4, 4);
        if (s < std::uint32_t(sectors)) fatSectors.push_back(s);
    }
    // Each extension sector lists its entries and uses its last slot for the next extension
    // sector: 127 entries for 512-byte sectors.
    const int perDifat = m_sectorSize / 4 - 1;
    for (qsizetype steps = 0; difat < std::uint32_t(sectors) && steps < sectors; ++steps) {
        // Sector n starts at (n + 1) sector sizes, since the header fills the first sector-sized
        // block; the same mapping holds wherever sourceOffset is m_sectorSize.
        const qsizetype at = qsizetype(difat + 1) * m_sectorSize;
        for (int i = 0; i < perDifat; ++i) {
            const std::uint32_t s = Le(bytes, at + i * 4, 4);
            if (s < std::uint32_t(sectors)) fatSectors.push_back(s);
        }
        difat = Le(bytes, at + perDifat * 4, 4);
    }
    if (fatSectors.empty() || qsizetype(fatSectors.size()) > sectors) return Damaged();
    m_fat.clear();
    m_fat.reserve(fatSectors.size() * std::size_t(m_sectorSize / 4));
    for (std::uint32_t s : fatSectors) {
        const qsizetype at = qsizetype(s + 1) * m_sectorSize;
        for (int i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(Le(bytes, at + i * 4, 4));
    }

    // The whole file's size is only an upper bound here; the directory ends where its chain ends.
    const QByteArray directory = Chain(m_fat, firstDir, m_sectorSize, bytes, m_sectorSize, std::uint64_t(bytes.size()));
    if (directory.size() < 128) return Damaged();
    m_entries.clear();
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        Entry e;
        // Names of more than 64 bytes or under 2 are left empty; the count includes a terminating
        // unit, hence the minus one.
        const int nameBytes = int(Le(directory, at + 0x40, 2));
        if (nameBytes >= 2 && nameBytes <= 64)
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at), nameBytes / 2 - 1);
        e.type = directory[at + 0x42];
        e.start = Le(directory, at + 0x74, 4);
        e.size = Le(directory, at + 0x78, 4);  // the high half is unused by files of this size
        m_entries.push_back(e);
    }
    // The directory holds at least one entry here, because it was checked to be at least 128
    // bytes.
    if (m_entries.front().type != 5) return Damaged();

    m_miniFat.clear();
    // The mini table's chain is read for no more than its declared number of sectors.
    const QByteArray miniFat = Chain(m_fat, firstMiniFat, m_sectorSize, bytes, m_sectorSize,
                                     std::uint64_t(miniFatSectors) * std::uint64_t(m_sectorSize));
    for (qsizetype at = 0; at + 4 <= miniFat.size(); at += 4) m_miniFat.push_back(Le(miniFat, at, 4));
    const Entry& root = m_entries.front();
    // The mini stream is the first entry's chain, read up to that entry's size; the mini chains in
    // ReadStream index into it from offset zero.
    m_miniStream = Chain(m_fat, root.start, m_sectorSize, bytes, m_sectorSize, root.size);
    return {};
}

const CompoundFile::Entry* CompoundFile::Find(const QString& name) const {
    for (const Entry& e : m_entries)
        if (e.type == 2 && e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

bool CompoundFile::HasStream(const QString& name) const { return Find(name) != nullptr; }

SheetResult CompoundFile::ReadStream(const QString& name, QByteArray& out) const {
    const Entry* e = Find(name);
    if (!e) return SheetResult::Failed(QStringLiteral("文件已损坏(缺少 %1 数据流)").arg(name));
    // Streams below the cutoff live in 64-byte mini sectors inside the mini stream; the rest live
    // in full sectors of the file.
    if (e->size < m_miniCutoff)
        out = Chain(m_miniFat, e->start, m_miniSectorSize, m_miniStream, 0, e->size);
    else
        out = Chain(m_fat, e->start, m_sectorSize, m_bytes, m_sectorSize, e->size);
    // A chain that yields nothing for a stream of nonzero size counts as damage, while a chain
    // that runs short gives back the part it found.
    if (out.isEmpty() && e->size > 0) return Damaged();
    return {};
}

}  // namespace platform::sheet::detail
