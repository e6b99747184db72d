/*
 * Builds workbooks that stress a reader's package and string-table bookkeeping: many relationships
 * before the one the workbook names, shared-string indexes past a one-string table, a legacy
 * workbook of unused strings, and a ZIP whose central directory gains many extra entries. The ZIP
 * cases write packages through StoredZip; ManyDirectoryEntries then reads the end record of one,
 * copies its first directory entry many times and writes new end records, adding the Zip64 records
 * once the count needs them. Put and Get read and write little-endian fields of a given byte
 * width.
 */
#include "KeptStoreSheets.h"

#include "LegacyXlsBuilder.h"
#include "StoredZip.h"

namespace {

const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const QByteArray kNs = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";

// Writes the low `width` bytes of value, least significant first; higher bytes are dropped.
void Put(QByteArray& b, quint64 value, int width) {
    for (int i = 0; i < width; ++i) b.append(char((value >> (8 * i)) & 0xFF));
}

quint64 Get(const QByteArray& b, qsizetype at, int width) {
    quint64 v = 0;
    // Reads from the highest byte down so the first byte ends least significant; bytes 01 02 read
    // as 0x0201.
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// `text` packed in pieces of about a megabyte (StoredZip::AddDeflated).
std::vector<StoredZip::Piece> Pieces(const QByteArray& text) {
    std::vector<StoredZip::Piece> pieces;
    // Slices of 1 MiB with a count of 1 each; a 2.5 MiB text makes three pieces, the last half a
    // slice.
    for (qsizetype at = 0; at < text.size(); at += 1 << 20) pieces.push_back({text.mid(at, 1 << 20), 1});
    return pieces;
}

}  // namespace

QByteArray ManyRelationships(int count, int other) {
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // The `other` customXml relationships come first, so a reader passes them before any
    // worksheet.
    for (int i = 0; i < other; ++i)
        rels += "<Relationship Id=\"o" + QByteArray::number(i) + "\" Type=\"" + kRel +
                "/customXml\" Target=\"../customXml/item1.xml\"/>";
    for (int i = 0; i < count; ++i)
        rels += "<Relationship Id=\"s" + QByteArray::number(i) + "\" Type=\"" + kRel +
                "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    rels += "</Relationships>";
    // Every worksheet relationship targets the same sheet, and the workbook names only the last,
    // s{count - 1}, so count must be at least 1.
    return StoredZip()
        .Add(QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
                 kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
        .Add(QStringLiteral("xl/workbook.xml"), "<workbook " + kNs + " xmlns:r=\"" + kRel + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"s" +
                                                   QByteArray::number(count - 1) + "\"/></sheets></workbook>")
        .AddDeflated(QStringLiteral("xl/_rels/workbook.xml.rels"), Pieces(rels))
        .Add(QStringLiteral("xl/worksheets/sheet1.xml"),
             "<worksheet " + kNs + "><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>")
        .Build();
}

QByteArray IndexesBeforeTheTable(int cells) {
    QByteArray rows;
    // Row i + 1 names shared string i, but the table holds one string: only row 1 names an index
    // inside it.
    for (int i = 0; i < cells; ++i)
        rows += "<row r=\"" + QByteArray::number(i + 1) + "\"><c t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    // StoredZip::Xlsx with its sheet packed: the cells are what make it large.
    return StoredZip()
        .Add(QStringLiteral("_rels/.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
                 kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
        .Add(QStringLiteral("xl/workbook.xml"), "<workbook " + kNs + " xmlns:r=\"" + kRel +
                                                   "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
        .Add(QStringLiteral("xl/_rels/workbook.xml.rels"),
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" + kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")
        .Add(QStringLiteral("xl/sharedStrings.xml"), "<sst " + kNs + "><si><t>甲</t></si></sst>")
        .AddDeflated(QStringLiteral("xl/worksheets/sheet1.xml"),
                     Pieces("<worksheet " + kNs + "><sheetData>" + rows + "</sheetData></worksheet>"))
        .Build();
}

QByteArray UnusedLegacyStrings(int unused) {
    LegacyXlsBuilder xls;
    xls.Text(0, 0, QStringLiteral("甲"));
    // The builder is asked for `unused` strings besides the one the cell at row 0, column 0 uses.
    xls.UnusedStrings(unused);
    return xls.Build();
}

QByteArray ManyDirectoryEntries(int extra) {
    const QByteArray zip = StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>甲</t></is></c></row>)");
    // The end-of-central-directory record is 22 bytes when it has no comment; its count is at
    // offset 10 (2 bytes), the directory's size at 12 and offset at 16 (4 bytes each).
    const qsizetype end = zip.size() - 22;  // no comment
    const quint64 entries = Get(zip, end + 10, 2);
    const qsizetype dirSize = qsizetype(Get(zip, end + 12, 4));
    const qsizetype dirOffset = qsizetype(Get(zip, end + 16, 4));
    QByteArray directory = zip.mid(dirOffset, dirSize);
    // Entries like the first, under names of their own.
    const QByteArray first = directory.left(46);
    directory.reserve(dirSize + qsizetype(extra) * 55);
    for (int i = 0; i < extra; ++i) {
        const QByteArray name = "x/" + QByteArray::number(i);
        QByteArray entry = first;
        // Offsets 28–29 hold the name length, little-endian; names like "x/12345" fit in the low
        // byte.
        entry[28] = char(name.size());
        entry[29] = 0;
        for (int k = 30; k < 34; ++k) entry[k] = 0;  // no extra field, no comment
        directory += entry + name;
    }
    const quint64 total = entries + quint64(extra);
    QByteArray out = zip.left(dirOffset) + directory;
    const qsizetype record = out.size();
    // 0xFFFF entries or more do not fit the 2-byte counts, so a Zip64 end record and its locator
    // come first; e.g. 65,530 extra entries plus 5 existing make 65,535 and take this path.
    if (total >= 0xFFFF) {
        Put(out, 0x06064b50u, 4);
        // Size of the Zip64 record after its first 12 bytes, then version 4.5 made by and needed.
        Put(out, 44, 8);
        Put(out, 45, 2);
        Put(out, 45, 2);
        Put(out, 0, 4);
        Put(out, 0, 4);
        Put(out, total, 8);
        Put(out, total, 8);
        Put(out, quint64(directory.size()), 8);
        Put(out, quint64(dirOffset), 8);
        // The locator: disk 0, the Zip64 record's offset, one disk in all.
        Put(out, 0x07064b50u, 4);
        Put(out, 0, 4);
        Put(out, quint64(record), 8);
        Put(out, 1, 4);
    }
    Put(out, 0x06054b50u, 4);
    Put(out, 0, 4);
    // 0xFFFF in both count fields tells a reader to take the counts from the Zip64 record.
    Put(out, total >= 0xFFFF ? 0xFFFF : total, 2);
    Put(out, total >= 0xFFFF ? 0xFFFF : total, 2);
    Put(out, quint64(directory.size()), 4);
    Put(out, quint64(dirOffset), 4);
    Put(out, 0, 2);
    return out;
}
