/*
 * Builds zip archives in memory for tests, member by member. Add stores bytes as they are.
 * AddPacked deflates a member whole. AddDeflated packs each piece once and repeats the packed
 * bytes, so a very large text is cheap to make. Each Add records the member's name, data, method
 * (0 stored, 8 deflate), CRC-32 and uncompressed size in m_members, and Build then writes every
 * member's local header and data, a central directory after them, and the end records. Xlsx and
 * Ods use these to put together minimal workbooks around the markup a test gives.
 */
#include "StoredZip.h"

#include <zlib.h>

namespace {

// Appends the low `width` bytes of `value`, least significant first, as the zip format stores its
// numbers: Put(b, 0x0800, 2) appends 00 08.
void Put(QByteArray& b, quint32 value, int width) {
    for (int i = 0; i < width; ++i) b.append(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

// The CRC is taken over the content as given, and the stored size is the content's length, since
// the data is kept unpacked.
StoredZip& StoredZip::Add(const QString& name, const QByteArray& content) {
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    m_members.push_back({name, content, 0, crc, quint32(content.size())});
    return *this;
}

namespace {

// Raw deflate of `text` ending on a full flush: no reference reaches before it, so copies of
// it follow one another in one stream.
QByteArray Flushed(const QByteArray& text, int flush, int level = 9, int memLevel = 9) {
    // All output has to come from this one deflate call, so the buffer is sized by deflateBound
    // plus room for the flush marker and is then cut to total_out.
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, memLevel, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, flush);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

}  // namespace

StoredZip& StoredZip::AddDeflated(const QString& name, const std::vector<Piece>& pieces) {
    // The CRC starts at crc32 of nothing, which is 0, and each copy of a piece is folded in after
    // it with crc32_combine, so the text is never built in full.
    Member m{name, {}, 8, quint32(crc32(0, nullptr, 0)), 0};
    qint64 size = 0;
    for (const Piece& p : pieces) {
        const QByteArray packed = Flushed(p.text, Z_FULL_FLUSH);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(p.text.constData()), uInt(p.text.size()));
        // The packed bytes of one piece are appended `count` times; this works only because each
        // packed piece ends on a full flush and so refers to nothing before it.
        for (qint64 i = 0; i < p.count; ++i) {
            m.data += packed;
            m.crc = quint32(crc32_combine(m.crc, crc, p.text.size()));
        }
        // Both factors are qint64, but the total is cut to 32 bits when it is stored in m.size.
        size += p.text.size() * p.count;
    }
    // The earlier pieces end on a full flush, which leaves the stream open; an empty input packed
    // with Z_FINISH adds the final block that closes it.
    m.data += Flushed({}, Z_FINISH);  // the last block
    m.size = quint32(size);
    m_members.push_back(std::move(m));
    return *this;
}

StoredZip& StoredZip::AddPacked(const QString& name, const QByteArray& content) {
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    // Level Z_DEFAULT_COMPRESSION and memLevel 8, unlike the level 9 and memLevel 9 that Flushed
    // uses by default.
    m_members.push_back({name, Flushed(content, Z_FINISH, Z_DEFAULT_COMPRESSION, 8), 8, crc, quint32(content.size())});
    return *this;
}

QByteArray StoredZip::Build() const {
    // A size or offset set to all ones means the real value is given in the zip64 extra field.
    const quint32 marked = 0xFFFFFFFFu;
    QByteArray out;
    QByteArray directory;
    // `content` here is the member's stored data (packed or not), while `size` is the length of
    // its text before packing.
    for (const auto& [name, content, method, crc, size] : m_members) {
        const QByteArray n = name.toUtf8();
        const quint32 offset = quint32(out.size());
        QByteArray localExtra, directoryExtra;
        // Extra field ID 1 (zip64) comes with a data length: 16 in the local header for the two
        // sizes, 24 in the directory, which also holds the header's offset. Each value is written
        // as 8 bytes, low word first.
        if (m_zip64) {
            Put(localExtra, 1, 2);
            Put(localExtra, 16, 2);
            Put(directoryExtra, 1, 2);
            Put(directoryExtra, 24, 2);
            for (QByteArray* extra : {&localExtra, &directoryExtra}) {
                Put(*extra, size, 4);
                Put(*extra, 0, 4);
                Put(*extra, quint32(content.size()), 4);
                Put(*extra, 0, 4);
            }
            Put(directoryExtra, offset, 4);
            Put(directoryExtra, 0, 4);
        }
        Put(out, 0x04034b50u, 4);
        Put(out, m_zip64 ? 45 : 20, 2);
        Put(out, 0x0800, 2);  // names in UTF-8
        Put(out, method, 2);
        // The modification time and date are left at zero.
        Put(out, 0, 4);
        Put(out, crc, 4);
        Put(out, m_zip64 ? marked : quint32(content.size()), 4);
        Put(out, m_zip64 ? marked : size, 4);
        Put(out, quint32(n.size()), 2);
        Put(out, quint32(localExtra.size()), 2);
        out += n + localExtra + content;
        Put(directory, 0x02014b50u, 4);
        Put(directory, m_zip64 ? 45 : 20, 2);
        Put(directory, m_zip64 ? 45 : 20, 2);
        Put(directory, 0x0800, 2);
        Put(directory, method, 2);
        Put(directory, 0, 4);
        Put(directory, crc, 4);
        Put(directory, m_zip64 ? marked : quint32(content.size()), 4);
        Put(directory, m_zip64 ? marked : size, 4);
        Put(directory, quint32(n.size()), 2);
        Put(directory, quint32(directoryExtra.size()), 2);
        // Comment length, starting disk, and internal and external attributes, all zero.
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 2);
        Put(directory, 0, 4);
        Put(directory, m_zip64 ? marked : offset, 4);
        directory += n + directoryExtra;
    }
    // Taken after every local header and its data have been written, since the directory follows
    // them.
    const quint32 dirOffset = quint32(out.size());
    out += directory;
    // In zip64 form, the zip64 end record and its locator come before the usual end record, and
    // that end record carries only marked values.
    if (m_zip64) {
        const quint32 record = quint32(out.size());
        Put(out, 0x06064b50u, 4);
        Put(out, 44, 4);  // the record's size after this field
        Put(out, 0, 4);
        Put(out, 45, 2);
        Put(out, 45, 2);
        Put(out, 0, 4);
        Put(out, 0, 4);
        // The entry count is written twice: once for this disk and once in total.
        for (int twice = 0; twice < 2; ++twice) {
            Put(out, quint32(m_members.size()), 4);
            Put(out, 0, 4);
        }
        Put(out, quint32(directory.size()), 4);
        Put(out, 0, 4);
        Put(out, dirOffset, 4);
        Put(out, 0, 4);
        Put(out, 0x07064b50u, 4);  // the locator
        Put(out, 0, 4);
        Put(out, record, 4);
        Put(out, 0, 4);
        // The archive spans one disk.
        Put(out, 1, 4);
    }
    Put(out, 0x06054b50u, 4);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, m_zip64 ? 0xFFFFu : quint32(m_members.size()), 2);
    Put(out, m_zip64 ? 0xFFFFu : quint32(m_members.size()), 2);
    Put(out, m_zip64 ? marked : quint32(directory.size()), 4);
    Put(out, m_zip64 ? marked : dirOffset, 4);
    Put(out, 0, 2);
    return out;
}

QByteArray StoredZip::Xlsx(const QByteArray& sheetData, const QByteArray& sharedStrings, bool leaveOutStrings,
                           const QByteArray& workbookTail) {
    // Gives the default namespace to the workbook, the sheet part and the shared-string table.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    StoredZip zip;
    zip.Add(QStringLiteral("_rels/.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // The sheet's r:id rId1 matches the first relationship written into xl/_rels/workbook.xml.rels
    // below.
    zip.Add(QStringLiteral("xl/workbook.xml"), "<workbook " + ns + " xmlns:r=\"" + rel +
                                                   "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>" + workbookTail + "</workbook>");
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // With no shared strings, neither the relationship nor the part is written; with
    // leaveOutStrings, only the part is missing.
    if (!sharedStrings.isEmpty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        if (!leaveOutStrings) zip.Add(QStringLiteral("xl/sharedStrings.xml"), "<sst " + ns + ">" + sharedStrings + "</sst>");
    }
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>");
    return zip.Build();
}

QByteArray StoredZip::Ods(const QByteArray& rows, const QByteArray& generator) {
    StoredZip zip;
    // mimetype is added first and stored unpacked, as ODF packages place it.
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    if (!generator.isEmpty())
        zip.Add(QStringLiteral("meta.xml"),
                "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"><office:meta><meta:generator>" +
                    generator + "</meta:generator></office:meta></office:document-meta>");
    zip.Add(QStringLiteral("content.xml"),
            "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
            "<table:table table:name=\"S\">" + rows + "</table:table></office:spreadsheet></office:body></office:document-content>");
    return zip.Build();
}
