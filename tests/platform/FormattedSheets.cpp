/*
 * Builds .xlsx workbooks in memory for tests: Workbook lays out the package, workbook and style
 * parts around one sheet named 代课, and each builder adds its own xl/worksheets/sheet1.xml and
 * builds the archive. FramedTemplate writes a large, mostly empty bordered sheet stored as it is,
 * while FormattedCells writes a deflated one, then pads the archive with random bytes up to a
 * requested size.
 */
#include "FormattedSheets.h"

#include "StoredZip.h"

#include <QRandomGenerator>
#include <QString>

#include <algorithm>

namespace {

// Shared by the workbook, style and sheet parts, each of which opens its root element with this
// default namespace.
const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The parts of an .xlsx around its sheet and style sheet, as openpyxl names them.
StoredZip Workbook(const QByteArray& styles) {
    StoredZip zip;
    zip.AddPacked(QStringLiteral("_rels/.rels"),
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                  "Type=\"" + kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.AddPacked(QStringLiteral("xl/workbook.xml"), "<workbook " + kMain + " xmlns:r=\"" + kRel +
                                                         "\"><sheets><sheet name=\"代课\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // rId1 points at /xl/worksheets/sheet1.xml, so each caller must add its sheet under exactly
    // that name or the workbook has no sheet.
    zip.AddPacked(QStringLiteral("xl/_rels/workbook.xml.rels"),
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                  "Type=\"" + kRel + "/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + kRel +
                      "/styles\" Target=\"styles.xml\"/></Relationships>");
    // The caller's style body goes inside styleSheet as given; the s indexes in the sheets refer
    // to its cellXfs entries.
    zip.AddPacked(QStringLiteral("xl/styles.xml"), "<styleSheet " + kMain + ">" + styles + "</styleSheet>");
    return zip;
}

}  // namespace

QByteArray FramedTemplate() {
    const auto text = [](const char* utf8) {
        QByteArray escaped;
        // Each UTF-16 unit becomes a decimal character reference, so the sheet markup stays ASCII.
        for (const QChar c : QString::fromUtf8(utf8))
            escaped += "&#" + QByteArray::number(c.unicode()) + ";";
        return "t=\"inlineStr\"><is><t>" + escaped + "</t></is></c>";
    };
    // Fifteen significant digits keep whole numbers such as 45356 free of exponents.
    const auto number = [](double n) { return "t=\"n\"><v>" + QByteArray::number(n, 'g', 15) + "</v></c>"; };
    static const char* headers[] = {"代课教师", "被代教师", "班级", "课节", "科目", "原因", "代课日期", "代课性质", "周次"};
    QByteArray sheet =
        "<worksheet " + kMain + "><sheetPr><outlinePr summaryBelow=\"1\" "
        "summaryRight=\"1\"/><pageSetUpPr/></sheetPr><dimension ref=\"A1:Z100000\"/><sheetViews><sheetView workbookViewId=\"0\">"
        "<selection activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews><sheetFormatPr baseColWidth=\"8\" "
        "defaultRowHeight=\"15\"/><sheetData>";
    // Reserving 72 MiB up front lets the roughly 70 MB of appended rows grow without repeated
    // reallocation.
    sheet.reserve(72 << 20);
    for (int r = 1; r <= 100000; ++r) {
        const QByteArray row = QByteArray::number(r);
        sheet += "<row r=\"" + row + "\">";
        for (int c = 0; c < 26; ++c) {
            // Single letters reach only A to Z, which is why there are 26 columns; column G below
            // the header takes style 2, the yyyy-mm-dd format.
            sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + row + "\" s=\"" + (c == 6 && r > 1 ? "2" : "1") + "\" ";
            // Row 1 holds the nine headers, rows 2 to 11 the ten filled rows, and every other cell
            // is an empty numeric cell.
            if (r == 1 && c < 9) sheet += text(headers[c]);
            else if (r > 11 || c >= 9) sheet += "t=\"n\"/>";
            else if (c == 3) sheet += number(100 + r);
            else if (c == 6) sheet += number(45355 + r);
            else if (c == 8) sheet += number(3);
            else sheet += text(c == 0 ? "胡洋" : c == 1 ? "孙霞静" : c == 2 ? "1班" : c == 4 ? "语文" : c == 5 ? "病假" : "02");
        }
        sheet += "</row>";
    }
    sheet += "</sheetData><pageMargins left=\"0.75\" right=\"0.75\" top=\"1\" bottom=\"1\" header=\"0.5\" footer=\"0.5\"/></worksheet>";
    // Style 0 is plain, 1 adds the thin border, and 2 adds the border with number format 164.
    StoredZip zip = Workbook(
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts><fonts count=\"1\"><font>"
        "<sz val=\"11\"/></font></fonts><fills count=\"1\"><fill><patternFill/></fill></fills><borders count=\"2\"><border/>"
        "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/><bottom style=\"thin\"/></border></borders>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" borderId=\"0\"/><xf numFmtId=\"0\" borderId=\"1\" applyBorder=\"1\"/>"
        "<xf numFmtId=\"164\" borderId=\"1\" applyBorder=\"1\"/></cellXfs>");
    zip.AddPacked(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    return zip.Build();
}

QByteArray FormattedCells(qint64 padTo, const QByteArray& cell) {
    StoredZip zip = Workbook("<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"0\" borderId=\"1\"/></cellXfs>");
    QByteArray row = "<row>";
    for (int c = 0; c < 1000; ++c) row += cell;
    row += "</row>";
    // With the default 10-byte cell a row is 10011 bytes, so it is given with 104857600 / 10011 =
    // 10474, which stays just under 100 MiB of markup.
    zip.AddDeflated(QStringLiteral("xl/worksheets/sheet1.xml"),
                    {{"<worksheet " + kMain + "><sheetData>"}, {row, (100 << 20) / row.size()}, {"</sheetData></worksheet>"}});
    // Bytes that do not pack make the file as long as asked.
    QRandomGenerator random(20261214u);
    // Building once measures the archive; when it already reaches padTo the size clamps to 0 and
    // no padding part is added.
    QByteArray noise(qsizetype(std::max<qint64>(0, padTo - zip.Build().size())), '\0');
    // The fixed seed makes every build identical, and random bytes do not compress, so the padding
    // counts at full size.
    for (char& c : noise) c = char(random.bounded(256));
    if (!noise.isEmpty()) zip.Add(QStringLiteral("xl/media/image1.bin"), noise);
    return zip.Build();
}
