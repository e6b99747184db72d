#include "platform/sheet/ZipArchive.h"

#include <zlib.h>

#include <cstdint>

namespace platform::sheet::detail {

namespace {

std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

SheetResult Broken() { return SheetResult::Failed(QStringLiteral("文件已损坏(压缩目录无效)")); }

SheetResult BrokenMember(const QString& name) {
    return SheetResult::Failed(QStringLiteral("文件已损坏(无法解压 %1)").arg(name));
}

// Raw deflate into a buffer of the declared size: more output than declared is damage.
bool Inflate(const char* data, qsizetype size, QByteArray& out, quint32 expected) {
    out.resize(qsizetype(expected));
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(expected);
    int rc = inflate(&z, Z_FINISH);
    if (rc == Z_BUF_ERROR && z.avail_out == 0 && expected == 0) rc = Z_STREAM_END;
    const bool ok = rc == Z_STREAM_END && z.total_out == expected;
    inflateEnd(&z);
    return ok;
}

}  // namespace

SheetResult ZipArchive::Open(const QByteArray& bytes, qint64 maxUnpackedBytes) {
    m_bytes = bytes;
    m_members.clear();
    m_byName.clear();
    m_byFoldedName.clear();
    const qsizetype size = bytes.size();
    constexpr qsizetype kEndRecord = 22;
    if (size < kEndRecord) return Broken();
    qsizetype end = -1;
    for (qsizetype at = size - kEndRecord; at >= 0 && at >= size - kEndRecord - 65535; --at) {
        if (Le(bytes, at, 4) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0) return Broken();
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    const std::uint32_t dirSize = Le(bytes, end + 12, 4);
    const std::uint32_t dirOffset = Le(bytes, end + 16, 4);
    if (dirOffset == 0xFFFFFFFFu || qsizetype(dirOffset) + qsizetype(dirSize) > end) return Broken();
    qint64 unpacked = 0;
    qsizetype at = dirOffset;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (at + 46 > end || Le(bytes, at, 4) != 0x02014b50u) return Broken();
        Member m;
        m.method = Le(bytes, at + 10, 2);
        m.crc = Le(bytes, at + 16, 4);
        m.packedSize = Le(bytes, at + 20, 4);
        m.unpackedSize = Le(bytes, at + 24, 4);
        const std::uint32_t nameLength = Le(bytes, at + 28, 2);
        const std::uint32_t extraLength = Le(bytes, at + 30, 2);
        const std::uint32_t commentLength = Le(bytes, at + 32, 2);
        m.localOffset = Le(bytes, at + 42, 4);
        if (m.packedSize == 0xFFFFFFFFu || m.unpackedSize == 0xFFFFFFFFu || m.localOffset == 0xFFFFFFFFu)
            return SheetResult::Failed(QStringLiteral("文件过大,无法导入(ZIP64)"));
        if (at + 46 + qsizetype(nameLength) > end) return Broken();
        m.name = QString::fromUtf8(bytes.constData() + at + 46, nameLength);
        unpacked += m.unpackedSize;
        if (unpacked > maxUnpackedBytes) return SheetResult::Failed(QStringLiteral("文件解压后过大,无法导入"));
        if (!m_byName.contains(m.name)) m_byName.insert(m.name, m_members.size());
        const QString folded = m.name.toCaseFolded();
        if (!m_byFoldedName.contains(folded)) m_byFoldedName.insert(folded, m_members.size());
        m_members.push_back(std::move(m));
        at += 46 + qsizetype(nameLength) + extraLength + commentLength;
    }
    return {};
}

QStringList ZipArchive::Names() const {
    QStringList names;
    for (const Member& m : m_members) names.push_back(m.name);
    return names;
}

const ZipArchive::Member* ZipArchive::Find(const QString& name) const {
    if (const auto it = m_byName.constFind(name); it != m_byName.constEnd()) return &m_members[it.value()];
    // Some writers differ from the directory's case in the part names they refer to.
    if (const auto it = m_byFoldedName.constFind(name.toCaseFolded()); it != m_byFoldedName.constEnd())
        return &m_members[it.value()];
    return nullptr;
}

SheetResult ZipArchive::Read(const QString& name, QByteArray& out) const {
    out.clear();
    const Member* m = Find(name);
    if (!m) return SheetResult::Failed(QStringLiteral("文件已损坏(缺少 %1)").arg(name));
    const qsizetype local = m->localOffset;
    if (local + 30 > m_bytes.size() || Le(m_bytes, local, 4) != 0x04034b50u) return BrokenMember(name);
    const qsizetype data = local + 30 + qsizetype(Le(m_bytes, local + 26, 2)) + qsizetype(Le(m_bytes, local + 28, 2));
    if (data + qsizetype(m->packedSize) > m_bytes.size()) return BrokenMember(name);
    const char* packed = m_bytes.constData() + data;
    if (m->method == 0) {
        if (m->packedSize != m->unpackedSize) return BrokenMember(name);
        out = QByteArray(packed, qsizetype(m->packedSize));
    } else if (m->method == 8) {
        if (!Inflate(packed, qsizetype(m->packedSize), out, m->unpackedSize)) return BrokenMember(name);
    } else {
        return SheetResult::Failed(QStringLiteral("不支持的压缩方式(%1)").arg(m->method));
    }
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.constData()), uInt(out.size()));
    if (crc != m->crc) {
        out.clear();
        return BrokenMember(name);
    }
    return {};
}

}  // namespace platform::sheet::detail
