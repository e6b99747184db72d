/*
 * Builds in memory the hostile .xlsx, .ods and .xls workbooks declared in the header, each a name,
 * a description, its bytes and the refusal text expected. Xlsx and Ods assemble a minimal package
 * through StoredZip, packing the part that carries the hostile markup with AddDeflated from
 * pieces, and can add random padding so the file reaches a target size. Repeated, Attributes,
 * LongValue and Joined make the repetitive markup those pieces hold. HostileSheets and
 * MarkupHostileSheets build every file on each call, while the dense kinds sit in a table of
 * builder functions run only when asked for. Ebcdic, Utf7 and Utf16 re-encode markup for the
 * encoding cases.
 */
#include "HostileSheets.h"

#include "LegacyXlsBuilder.h"
#include "StoredZip.h"

#include <QRandomGenerator>
#include <QString>

namespace {

using Pieces = std::vector<StoredZip::Piece>;

const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const QByteArray kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Sheet head and tail leave sheetData open between them, so a case can put rows, or unclosed
// nesting, in the middle.
const QByteArray kSheetHead = "<worksheet " + kMain + "><sheetData>";
const QByteArray kSheetTail = "</sheetData></worksheet>";
// The table is named and left open; kOdsTail closes it together with the spreadsheet, body and
// document.
const QByteArray kOdsHead =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
    "<table:table table:name=\"S\">";
const QByteArray kOdsTail = "</table:table></office:spreadsheet></office:body></office:document-content>";

// A piece repeated until it is about `bytes` long.
QByteArray Repeated(const QByteArray& piece, qint64 bytes) {
    QByteArray out;
    // The reserve covers the overshoot of the last append, so the loop never reallocates.
    out.reserve(qsizetype(bytes) + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

// Bytes that do not pack, making a file about `bytes` long: the unpack budget grows with the
// file's size, as a large real workbook needs.
void Pad(StoredZip& zip, qint64 bytes) {
    // A target already met by the unpadded file, or exceeded, adds no part.
    if (bytes <= 0) return;
    // A fixed seed gives the same noise, and so the same file, on every run.
    QRandomGenerator random(20261214u);
    QByteArray noise(qsizetype(bytes), '\0');
    for (char& c : noise) c = char(random.bounded(256));
    // Added with Add rather than AddDeflated, so the noise is stored as it is.
    zip.Add(QStringLiteral("xl/media/image1.bin"), noise);
}

// An .xlsx whose sheet (and workbook part, style sheet and shared strings, when given) are
// packed pieces, padded to about `padTo` bytes.
QByteArray Xlsx(const Pieces& sheet, const Pieces& workbook = {}, const Pieces& styles = {}, qint64 padTo = 0,
                const Pieces& strings = {}) {
    StoredZip zip;
    zip.Add(QStringLiteral("_rels/.rels"),
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + kRel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // Relationships to styles and shared strings are listed only when those parts are given, so a
    // reader never follows a relationship to a missing part.
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (!styles.empty()) rels += "<Relationship Id=\"rId2\" Type=\"" + kRel + "/styles\" Target=\"styles.xml\"/>";
    if (!strings.empty())
        rels += "<Relationship Id=\"rId3\" Type=\"" + kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels + "</Relationships>");
    // The default workbook names the one sheet through rId1; a given workbook replaces it whole,
    // which lets a case leave it unfinished.
    zip.AddDeflated(QStringLiteral("xl/workbook.xml"),
                    !workbook.empty() ? workbook
                                      : Pieces{{"<workbook " + kMain + " xmlns:r=\"" + kRel +
                                                "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"}});
    if (!styles.empty()) zip.AddDeflated(QStringLiteral("xl/styles.xml"), styles);
    if (!strings.empty()) zip.AddDeflated(QStringLiteral("xl/sharedStrings.xml"), strings);
    zip.AddDeflated(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
    // The package is built once to measure it and again after the padding part is added; the
    // padding's own entry headers are not counted, so the result runs a little over padTo.
    if (padTo > 0) Pad(zip, padTo - zip.Build().size());
    return zip.Build();
}

// An .ods whose content part is packed pieces, padded to about `padTo` bytes.
QByteArray Ods(const Pieces& content, qint64 padTo = 0) {
    StoredZip zip;
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    zip.AddDeflated(QStringLiteral("content.xml"), content);
    if (padTo > 0) Pad(zip, padTo - zip.Build().size());
    return zip.Build();
}

// ` a0="" a1="" …`: attributes of distinct names.
QByteArray Attributes(int count) {
    QByteArray out;
    // Names a0, a1, … are all different, so no attribute repeats; Attributes(3) gives ` a0=""
    // a1="" a2=""`.
    for (int i = 0; i < count; ++i) out += " a" + QByteArray::number(i) + "=\"\"";
    return out;
}

// A cell holding `characters` of `fill` in its value, in pieces that pack well.
Pieces LongValue(int row, const QByteArray& type, const QByteArray& fill, qint64 characters) {
    // For a one-byte fill the piece is exactly 65,536 bytes; for "1234567890<!---->" (17 bytes) it
    // is 3,856 copies, 65,552 bytes.
    const QByteArray piece = Repeated(fill, 65536);
    // The count is characters / piece.size(), rounded down: 8,000,000 digits of "9" become 122
    // pieces, 7,995,392 digits; 60,000,000 with the 17-byte fill become 915 pieces.
    return {{"<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) + "\"" + type + "><v>"},
            {piece, characters / piece.size()},
            {"</v></c></row>"}};
}

// Concatenates the piece lists in the order given.
Pieces Joined(std::initializer_list<Pieces> parts) {
    Pieces out;
    for (const Pieces& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

// Each entry pairs a file with the part of the refusal expected; an empty expectation marks a file
// that must read.
std::vector<HostileSheet> HostileSheets() {
    constexpr qint64 kMegabyte = 1 << 20;
    // 60,000 bytes of "<a>": 20,000 unclosed tags per piece.
    const QByteArray nest = Repeated("<a>", 60000);
    // Built once and shared by the three attribute cases.
    const QByteArray someAttributes = Attributes(200000);
    // A single valid cell, so files whose hostile markup lies elsewhere still have a sheet to
    // read.
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>甲</t></is></c></row>";

    Pieces numbers;
    for (int row = 1; row <= 11; ++row) {
        // Rows 1 to 11 each hold 122 pieces of "9"; rows differ so no two cells share a reference.
        const Pieces value = LongValue(row, {}, "9", 8'000'000);
        numbers.insert(numbers.end(), value.begin(), value.end());
    }
    Pieces errors;
    for (int row = 1; row <= 13; ++row) {
        // 7,000,000 / 65,536 gives 106 pieces of "#" per error cell, 6,946,816 characters, over 13
        // rows.
        const Pieces value = LongValue(row, " t=\"e\"", "#", 7'000'000);
        errors.insert(errors.end(), value.begin(), value.end());
    }
    Pieces odsNumbers{{kOdsHead}};
    for (int i = 0; i < 11; ++i) {
        odsNumbers.push_back({"<table:table-row><table:table-cell office:value-type=\"float\" office:value=\""});
        // 122 pieces of 65,536 sevens give each ODS value 7,995,392 digits, matching the .xlsx
        // digits case.
        odsNumbers.push_back({QByteArray(65536, '7'), 122});
        odsNumbers.push_back({"\"/></table:table-row>"});
    }
    odsNumbers.push_back({kOdsTail});

    LegacyXlsBuilder xls;
    // A workbook counting dates from 1904, with one number format of 4,000 zeros, shown by 40,000
    // number cells in column 0, rows 0 to 39,999, each holding its row index.
    xls.Date1904();
    xls.NumberFormat(QString(4000, QLatin1Char('0')));
    for (int row = 0; row < 40000; ++row) xls.Number(row, 0, row);

    // Padded files aim at kMegabyte - 4096 so they stay near a megabyte. elements.xlsx unpacks
    // 1,440 pieces of 65,536 bytes of "<x/>", 94,371,840 bytes; the formats case names one format
    // from 20,000 cell formats.
    return {
        {"deep-sheet.xlsx", "5 million elements nested in the sheet", Xlsx({{kSheetHead}, {nest, 84}}), "嵌套过深"},
        {"deep-cell.xlsx", "5 million elements nested in a cell",
         Xlsx({{kSheetHead + "<row r=\"1\"><c r=\"A1\">"}, {nest, 84}}), "嵌套过深"},
        {"deep-workbook.xlsx", "5 million elements nested in the workbook part",
         Xlsx({{kSheetHead + cell + kSheetTail}}, {{"<workbook " + kMain + "><sheets>"}, {nest, 84}}), "嵌套过深"},
        {"deep-padded.xlsx", "the same, the file padded to 400 KB", Xlsx({{kSheetHead}, {nest, 84}}, {}, {}, 400 * 1024),
         "嵌套过深"},
        {"deep.ods", "5 million elements nested in the table", Ods({{kOdsHead}, {nest, 84}}), "嵌套过深"},
        {"attributes-cell.xlsx", "200,000 attributes on a cell",
         Xlsx({{kSheetHead + "<row r=\"1\"><c r=\"A1\"" + someAttributes + "/></row>" + kSheetTail}}), "属性过多"},
        {"attributes-ignored.xlsx", "200,000 attributes on an element the reader ignores",
         Xlsx({{"<worksheet " + kMain + "><sheetPr" + someAttributes + "/><sheetData>" + cell + kSheetTail}}), "属性过多"},
        {"attributes.ods", "200,000 attributes on a cell",
         Ods({{kOdsHead + "<table:table-row><table:table-cell" + someAttributes + "/></table:table-row>" + kOdsTail}}),
         "属性过多"},
        {"formats.xlsx", "20,000 cell formats naming one number format of 8 million characters",
         Xlsx({{kSheetHead + "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>" + kSheetTail}}, {},
              {{"<styleSheet " + kMain + "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\""},
               {QByteArray(65536, '0'), 122},
               {"\"/></numFmts><cellXfs count=\"20000\">"},
               {"<xf numFmtId=\"164\"/>", 20000},
               {"</cellXfs></styleSheet>"}}),
         ""},
        {"formats-1904.xls", "40,000 numbers of a workbook counting from 1904 in one long format", xls.Build(), ""},
        {"digits.xlsx", "11 numbers of 8 million digits, the file padded to 1 MB",
         Xlsx(Joined({{{kSheetHead}}, numbers, {{kSheetTail}}}), {}, {}, kMegabyte - 4096), "数值过长"},
        {"digits-comments.xlsx", "a number of 60 million digits split by comments",
         Xlsx(Joined({{{kSheetHead}}, LongValue(1, {}, "1234567890<!---->", 60'000'000), {{kSheetTail}}})), "数值过长"},
        {"digits.ods", "11 values of 8 million digits, the file padded to 1 MB", Ods(odsNumbers, kMegabyte - 4096),
         "数值过长"},
        {"elements.xlsx", "90 MB of tiny elements, the file padded to 1 MB",
         Xlsx({{kSheetHead + cell}, {Repeated("<x/>", 65536), 1440}, {kSheetTail}}, {}, {}, kMegabyte - 4096), "无法导入"},
        {"elements.ods", "the same in an OpenDocument table",
         Ods({{kOdsHead}, {Repeated("<table:table-row/>", 65536), 1440}, {kOdsTail}}, kMegabyte - 4096), "无法导入"},
        {"texts.xlsx", "90 MB of cells of 1,000 characters, the file padded to 1 MB",
         Xlsx({{kSheetHead}, {Repeated("<row><c t=\"inlineStr\"><is><t>" + QByteArray(1000, 'a') + "</t></is></c></row>", 65536), 1440},
               {kSheetTail}},
              {}, {}, kMegabyte - 4096),
         "无法导入"},
        {"errors.xlsx", "13 error cells of 7 million characters, the file padded to 1 MB",
         Xlsx(Joined({{{kSheetHead}}, errors, {{kSheetTail}}}), {}, {}, kMegabyte - 4096), "过长"},
    };
}

namespace {

// `rows` rows repeating a row of 1,000 cells alike, the cell's element begun by `cell`.
QByteArray RowsOf(int rows, const QByteArray& cell) {
    // No table:number-columns-repeated is written here: every cell markup passed in brings its
    // own, so a row holds 1,000 cells and RowsOf(2000, …) makes 2,000,000.
    return "<table:table-row table:number-rows-repeated=\"" + QByteArray::number(rows) + "\">" + cell +
           "</table:table-row>";
}

// A self-closing number cell repeated over 1,000 columns; the caller adds the element name, so it
// serves both ordinary and covered cells.
const QByteArray kNumbers = " office:value-type=\"float\" office:value=\"1\" table:number-columns-repeated=\"1000\"/>";
const QByteArray kTexts =
    " office:value-type=\"string\" table:number-columns-repeated=\"1000\"><text:p>甲</text:p></table:table-cell>";
// Names shared string 0, the only one SharedCells defines.
const QByteArray kSharedCell = "<c t=\"s\"><v>0</v></c>";

// `rows` rows of 1,000 cells naming the first shared string, "甲".
QByteArray SharedCells(int rows) {
    // Repeating 1,000 times the cell's length gives exactly 1,000 cells per row; 1,990 rows make
    // 1,990,000 cells and 2,100 rows make 2,100,000.
    return Xlsx({{kSheetHead}, {"<row>" + Repeated(kSharedCell, 1000 * kSharedCell.size()) + "</row>", rows}, {kSheetTail}}, {},
                {}, 0, {{"<sst " + kMain + "><si><t>甲</t></si></sst>"}});
}

// One entry of the dense table, its builder run only when its sheet is asked for.
struct DenseKind {
    const char* name;
    const char* why;
    const char* says;
    // Captureless lambdas convert to this plain function pointer, so the table holds no state and
    // can be a constant array.
    QByteArray (*build)();
};

const DenseKind kDenseKinds[] = {
    {"repeated-text.ods", "222,221 rows repeated of three cells repeating one text of 1,048,000 characters", "文字过多",
     [] {
         // 222,221 rows of 3 cells, each text 16 pieces of 65,500 bytes: 1,048,000 characters.
         return Ods({{kOdsHead + "<table:table-row table:number-rows-repeated=\"222221\"><table:table-cell "
                                 "office:value-type=\"string\" table:number-columns-repeated=\"3\"><text:p>"},
                     {QByteArray(65500, 'a'), 16},
                     {"</text:p></table:table-cell></table:table-row>" + kOdsTail}});
     }},
    {"shared-text.xlsx", "2,000 cells naming one shared string of 1,000,000 characters", "文字过多",
     [] {
         // 2,000 cells all naming string 0, which is 16 pieces of 62,500 bytes, 1,000,000
         // characters.
         return Xlsx({{kSheetHead + "<row>"}, {kSharedCell, 2000}, {"</row>" + kSheetTail}}, {}, {}, 0,
                     {{"<sst " + kMain + "><si><t>"}, {QByteArray(62500, 'a'), 16}, {"</t></si></sst>"}});
     }},
    {"shared-text.xls", "600 cells naming one shared string of 65,535 characters", "文字过多",
     [] {
         LegacyXlsBuilder xls;
         // 600 rows in column 0, each text 65,535 characters long.
         for (int row = 0; row < 600; ++row) xls.Text(row, 0, QString(65535, QLatin1Char('a')));
         return xls.Build();
     }},
    {"shared-cells.xlsx", "1,990,000 cells naming one shared string", "", [] { return SharedCells(1990); }},
    {"shared-cells-over.xlsx", "2,100,000 cells naming one shared string", "无法导入", [] { return SharedCells(2100); }},
    {"numbers-over.xlsx", "2,100,000 cells of one number", "数据过多",
     [] { return Xlsx({{kSheetHead}, {"<row>" + Repeated("<c><v>1</v></c>", 1000 * 15) + "</row>", 2100}, {kSheetTail}}); }},
    {"repeated-values.ods", "2,000,000 numbers from one cell repeated over rows and columns", "",
     [] { return Ods({{kOdsHead + RowsOf(2000, "<table:table-cell" + kNumbers) + kOdsTail}}); }},
    {"repeated-texts.ods", "2,000,000 texts from one cell repeated over rows and columns", "",
     [] { return Ods({{kOdsHead + RowsOf(2000, "<table:table-cell" + kTexts) + kOdsTail}}); }},
    {"covered-values.ods", "2,000,000 numbers in covered cells", "",
     [] { return Ods({{kOdsHead + RowsOf(2000, "<table:covered-table-cell" + kNumbers) + kOdsTail}}); }},
    {"repeated-over.ods", "2,001,000 numbers from one cell repeated over rows and columns", "数据过多",
     [] { return Ods({{kOdsHead + RowsOf(2001, "<table:table-cell" + kNumbers) + kOdsTail}}); }},
};

}  // namespace

// Only names are read; no builder runs.
std::vector<std::string> DenseSheetNames() {
    std::vector<std::string> names;
    for (const DenseKind& kind : kDenseKinds) names.emplace_back(kind.name);
    return names;
}

// Builds only the kind whose name matches exactly; an unknown name yields an entry of empty name,
// description and bytes.
HostileSheet DenseSheet(const std::string& name) {
    for (const DenseKind& kind : kDenseKinds)
        if (name == kind.name) return {kind.name, kind.why, kind.build(), kind.says};
    return {"", "", {}, ""};
}

std::vector<HostileSheet> DenseSheets() {
    std::vector<HostileSheet> sheets;
    // Runs every builder in table order, so this call costs the whole set of dense files.
    for (const DenseKind& kind : kDenseKinds) sheets.push_back({kind.name, kind.why, kind.build(), kind.says});
    return sheets;
}

namespace {

// The printable ASCII characters in IBM037 (EBCDIC).
QByteArray Ebcdic(const QByteArray& ascii) {
    // Indexed by character code minus 0x20.
    static const char kTable[] =
        "\x40\x5A\x7F\x7B\x5B\x6C\x50\x7D\x4D\x5D\x5C\x4E\x6B\x60\x4B\x61\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\x7A\x5E"
        "\x4C\x7E\x6E\x6F\x7C\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xE2\xE3\xE4\xE5\xE6"
        "\xE7\xE8\xE9\xBA\xE0\xBB\xB0\x6D\x79\x81\x82\x83\x84\x85\x86\x87\x88\x89\x91\x92\x93\x94\x95\x96\x97\x98\x99\xA2"
        "\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xC0\x4F\xD0\xA1";
    QByteArray out = ascii;
    // Each byte indexes the table by its code minus 0x20, so callers pass only printable ASCII;
    // all callers here pass ASCII markup.
    for (char& c : out) c = kTable[static_cast<unsigned char>(c) - 0x20];
    return out;
}

// ASCII markup in UTF-7, its brackets written as the encoding may write them.
QByteArray Utf7(const QByteArray& ascii) {
    QByteArray out = ascii;
    // Only angle brackets are rewritten; quotes, equals signs and letters stay as they are.
    return out.replace("<", "+ADw-").replace(">", "+AD4-");
}

QByteArray Utf16(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    // A byte-order mark FF FE, then the string's 16-bit units, two bytes each, as QString holds
    // them.
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

std::vector<HostileSheet> MarkupHostileSheets() {
    constexpr qint64 kMegabyte = 1 << 20;
    const QByteArray cell = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>甲</t></is></c></row>";
    // `<!-->` opens a comment that ends only at the next `-->`: the end tags between are its text.
    const QByteArray open = Repeated("<a>", 750), close = Repeated("</a>", 1000);
    // 750 bytes of "<a>" give 250 open tags, 1,000 of "</a>" give 250 end tags; all 250 end tags
    // are comment text, so each repeat leaves 250 more elements open.
    const QByteArray comment = open + "<!-->" + close + "-->";
    // 60,000 tags per piece; 45 pieces make 2,700,000 nested elements.
    const QByteArray deep = Repeated("<a>", 180000);
    const QByteArray hundredThousand = Attributes(100000);
    QByteArray entities;
    // 300,000 declarations of empty entities e0, e1, …, all distinct.
    for (int i = 0; i < 300000; ++i) entities += "<!ENTITY e" + QByteArray::number(i) + " \"\">";
    const QByteArray doctype = "<!DOCTYPE d [" + entities + "]>";
    QByteArray names;
    // 100,000 empty elements named n0 to n99999, each a name not seen before.
    for (int i = 0; i < 100000; ++i) names += "<n" + QByteArray::number(i) + "/>";
    // %1 is replaced by the encoding on a copy, since QByteArray::replace changes the array it is
    // called on.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"%1\"?>";
    // The -closed cases append the 250 end tags again after each comment, so nesting stays shallow
    // and only size remains. attributes-row keeps cell from its 12th byte, dropping its 11-byte
    // `<row r="1">` for a row tag with attributes. attributes-declared turns a0 into xmlns:a0 with
    // value "u", since a prefix may not be bound to an empty name. comment-long turns every "--"
    // into "-x" so no two hyphens meet in 60 pieces of a megabyte, and only the last "-->" ends
    // the comment.
    return {
        {"comments.xlsx", "(250 tags, <!-->, 250 end tags, -->) x 19,500 in the sheet",
         Xlsx({{kSheetHead}, {comment, 19500}, {kSheetTail}}), "嵌套过深"},
        {"comments.ods", "the same in the table", Ods({{kOdsHead}, {comment, 19500}, {kOdsTail}}), "嵌套过深"},
        {"comments-closed.xlsx", "the same, each closed again after the comment",
         Xlsx({{kSheetHead}, {comment + close, 19500}, {kSheetTail}}), "无法导入"},
        {"comments-closed.ods", "the same in the table", Ods({{kOdsHead}, {comment + close, 19500}, {kOdsTail}}),
         "无法导入"},
        {"ibm037.xlsx", "a sheet in IBM037 nesting 2.7 million elements",
         Xlsx({{Ebcdic(QByteArray(declaration).replace("%1", "IBM037") + kSheetHead)}, {Ebcdic(deep), 45}}), "字符编码"},
        {"utf7.xlsx", "a sheet in UTF-7 nesting 2.7 million elements",
         Xlsx({{QByteArray(declaration).replace("%1", "UTF-7") + Utf7(kSheetHead)}, {Utf7(deep), 45}}), "字符编码"},
        {"utf7-attributes.ods", "a row of 100,000 attributes in UTF-7",
         Ods({{QByteArray(declaration).replace("%1", "UTF-7") +
               Utf7(kOdsHead + "<table:table-row" + hundredThousand + "/>" + kOdsTail)}}),
         "字符编码"},
        {"doctype.xlsx", "a document type of 300,000 entity declarations before the sheet",
         Xlsx({{doctype + kSheetHead + cell + kSheetTail}}), "文档类型"},
        {"doctype.ods", "the same before the table", Ods({{doctype + kOdsHead + kOdsTail}}), "文档类型"},
        {"attributes-row.xlsx", "a row of 100,000 attributes",
         Xlsx({{kSheetHead + "<row r=\"1\"" + hundredThousand + ">" + cell.mid(11) + kSheetTail}}), "属性过多"},
        {"attributes-row-utf16.xlsx", "the same in UTF-16",
         Xlsx({{Utf16(QByteArray(declaration).replace("%1", "UTF-16") + kSheetHead + "<row r=\"1\"" + hundredThousand + ">" +
                      cell.mid(11) + kSheetTail)}}),
         "属性过多"},
        {"attributes-declared.ods", "a cell of 100,000 namespace declarations",
         Ods({{kOdsHead + "<table:table-row><table:table-cell" + QByteArray(hundredThousand).replace(" a", " xmlns:a").replace("\"\"", "\"u\"") +
               "/></table:table-row>" + kOdsTail}}),
         "属性过多"},
        {"names.xlsx", "100,000 elements of distinct names", Xlsx({{kSheetHead + cell + names + kSheetTail}}), "名称过多"},
        {"comment-long.xlsx", "a comment of 60 MB, the file padded to 1 MB",
         Xlsx({{kSheetHead + cell + "<!--"}, {QByteArray(kMegabyte, '-').replace("--", "-x"), 60}, {"-->" + kSheetTail}}, {}, {},
              kMegabyte - 4096),
         "过长的标记"},
    };
}
