// Hostile and damaged workbooks end in a reading or a refusal with a message, never in a crash,
// a hang or an abort.
#include "FormattedSheets.h"
#include "HostileSheets.h"
#include "KeptStoreSheets.h"
#include "LegacyXlsBuilder.h"
#include "StoredZip.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <string>

using namespace platform::sheet;
using platform::Variant;

namespace {

class SheetHostileTest : public ::testing::Test {
protected:
    SheetResult Read(const QByteArray& bytes, const QString& name, SheetData& data, const ReadLimits& limits = {},
                     ReadCounters* counters = nullptr) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return ReadFirstWorksheet(path, data, limits, counters);
    }
    // Reads a workbook built to cost much: it reads, or is refused with what it says, within
    // the bounds every reading keeps (ExpectParserBounds). What the reading used is returned.
    ReadCounters ReadHostile(const HostileSheet& sheet, const ReadLimits& limits);
    QTemporaryDir m_dir;
};

QString Corpus(const QString& name) { return QStringLiteral(TOLVARI_SHEET_CORPUS "/") + name; }

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kOdsText = R"(<table:table-row><table:table-cell office:value-type="string"><text:p>%1</text:p></table:table-cell></table:table-row>)";

}  // namespace

TEST_F(SheetHostileTest, CharacterReferencesOutsideUnicodeAreRefused) {
    struct Case {
        const char* why;
        QByteArray bytes;
        const char* name;
    };
    const Case cases[] = {
        {"above U+10FFFF in shared strings",
         StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", "<si><t>教师&#x110000;</t></si>"), "a.xlsx"},
        {"above U+10FFFF in OpenDocument text", StoredZip::Ods(QByteArray(kOdsText).replace("%1", "教师&#x110000;")), "b.ods"},
        {"a malformed reference in an OpenDocument attribute",
         StoredZip::Ods(R"(<table:table-row><table:table-cell office:value-type="string" office:string-value="&#xZZ;"><text:p>x</text:p></table:table-cell></table:table-row>)"),
         "c.ods"},
        {"a reference to nothing in an inline text",
         StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>&#0;</t></is></c></row>)"), "d.xlsx"},
    };
    for (const Case& c : cases) {
        SheetData data;
        const SheetResult r = Read(c.bytes, QString::fromLatin1(c.name), data);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.detail.contains(QStringLiteral("文件已损坏"))) << c.why << ": " << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u) << c.why;
    }
}

TEST_F(SheetHostileTest, FilesBuiltToExhaustAreReadLinearlyOrRefused) {
    // 200,000 escapes decode in one pass.
    QByteArray escapes;
    for (int i = 0; i < 200000; ++i) escapes += "_x0041_";
    SheetData data;
    SheetResult r = Read(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", "<si><t>" + escapes + "</t></si>"),
                         QStringLiteral("escapes.xlsx"), data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QString(200000, QLatin1Char('A')));

    struct Case {
        const char* why;
        QByteArray bytes;
        const char* name;
        const char* says;
    };
    QByteArray deep;
    for (int i = 0; i < 5000; ++i) deep += "<text:span>";
    const Case cases[] = {
        {"a value repeated over every row of the sheet",
         StoredZip::Ods(R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell office:value-type="float" office:value="1" table:number-columns-repeated="16384"/></table:table-row>)"),
         "rows.ods", "过多"},
        {"a value beyond the last row",
         StoredZip::Ods(R"(<table:table-row table:number-rows-repeated="2000000"/><table:table-row><table:table-cell office:value-type="float" office:value="1"/></table:table-row>)"),
         "far.ods", "超出"},
        {"spans nested thousands deep", StoredZip::Ods(QByteArray(kOdsText).replace("%1", deep)), "deep.ods", "嵌套过深"},
        {"a shared string that does not exist", StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>7</v></c></row>)", "<si><t>甲</t></si>"),
         "index.xlsx", "文件已损坏"},
        {"a number that is not one", StoredZip::Xlsx(R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)"), "nan.xlsx", "文件已损坏"},
        {"a worksheet part that is missing",
         StoredZip().Add(QStringLiteral("xl/workbook.xml"), R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets><sheet name="S" sheetId="1" r:id="rId1" xmlns:r="r"/></sheets></workbook>)").Build(),
         "noparts.xlsx", "文件已损坏"},
        {"a workbook without worksheets",
         StoredZip().Add(QStringLiteral("xl/workbook.xml"), R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)").Build(),
         "nosheets.xlsx", "没有工作表"},
    };
    for (const Case& c : cases) {
        SheetData sheet;
        r = Read(c.bytes, QString::fromLatin1(c.name), sheet);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(c.says))) << c.why << ": " << r.detail.toStdString();
    }

    // An empty sheet is an empty sheet, not a failure.
    SheetData empty;
    r = Read(StoredZip::Ods({}), QStringLiteral("empty.ods"), empty);
    EXPECT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(empty.ValueCount(), 0u);
}

// Mutants of the corpus: bytes of the file and bytes of the XML inside it flipped, dropped,
// repeated or cut. Each must read or be refused with a message. TOLVARI_SHEET_MUTANTS and
// TOLVARI_SHEET_SEED run a longer search (see the README).
TEST_F(SheetHostileTest, MutantsOfTheCorpusReadOrAreRefused) {
    const int count = qEnvironmentVariableIsSet("TOLVARI_SHEET_MUTANTS") ? qEnvironmentVariableIntValue("TOLVARI_SHEET_MUTANTS") : 300;
    const quint32 seed = qEnvironmentVariableIsSet("TOLVARI_SHEET_SEED") ? quint32(qEnvironmentVariableIntValue("TOLVARI_SHEET_SEED")) : 20261214u;
    const QStringList files = QDir(QStringLiteral(TOLVARI_SHEET_CORPUS))
                                  .entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.ods"), QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 10);
    QRandomGenerator random(seed);
    auto mutate = [&random](QByteArray bytes) {
        const int edits = 1 + int(random.bounded(4));
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
            switch (random.bounded(5)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes[at] = char(bytes[at] ^ (1 << random.bounded(8))); break;
            case 2: bytes.remove(at, 1 + qsizetype(random.bounded(16))); break;
            case 3: bytes.insert(at, bytes.mid(qsizetype(random.bounded(quint32(bytes.size()))), 1 + qsizetype(random.bounded(16)))); break;
            default: bytes.truncate(at); break;
            }
        }
        return bytes;
    };
    int read = 0;
    for (int i = 0; i < count; ++i) {
        const QString file = files[int(random.bounded(quint32(files.size())))];
        const QByteArray original = Bytes(Corpus(file));
        QByteArray mutant;
        platform::sheet::detail::ZipArchive zip;
        if (!file.endsWith(QLatin1String(".xls")) && random.bounded(4) != 0 && zip.Open(original, 1 << 26).ok) {
            // Mostly the XML inside: damage to the packed bytes is caught by the checksum.
            StoredZip rebuilt;
            const QStringList names = zip.Names();
            const QString victim = names[int(random.bounded(quint32(names.size())))];
            for (const QString& name : names) {
                QByteArray content;
                zip.Read(name, content);
                rebuilt.Add(name, name == victim ? mutate(content) : content);
            }
            mutant = rebuilt.Build();
        } else {
            mutant = mutate(original);
        }
        SheetData data;
        const SheetResult r = Read(mutant, QStringLiteral("mutant.") + file.section(QLatin1Char('.'), -1), data);
        if (r.ok) ++read;
        else EXPECT_FALSE(r.detail.isEmpty()) << file.toStdString() << " mutant " << i;
        if (!r.ok) EXPECT_EQ(data.ValueCount(), 0u);
    }
    RecordProperty("read", read);
}

// Repeat counts as large as the attribute can hold pass each other without overflowing the
// position; the rows beyond the sheet are empty, so the sheet reads.
TEST_F(SheetHostileTest, HugeRepeatCountsDoNotOverflowThePosition) {
    const QByteArray huge = "9223372036854775807";
    const QByteArray rows = "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"7\"/>"
                            "<table:table-cell table:number-columns-repeated=\"" + huge + "\"/>"
                            "<table:table-cell table:number-columns-repeated=\"" + huge + "\"/></table:table-row>"
                            "<table:table-row table:number-rows-repeated=\"" + huge + "\"/>"
                            "<table:table-row table:number-rows-repeated=\"" + huge + "\"/>";
    SheetData data;
    SheetResult r = Read(StoredZip::Ods(rows), QStringLiteral("repeat.ods"), data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.ValueCount(), 1u);
    EXPECT_EQ(data.Item(1, 1).realValue(), 7.0);

    // A value after them lies beyond the sheet.
    SheetData beyond;
    r = Read(StoredZip::Ods(rows + "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/></table:table-row>"),
             QStringLiteral("beyond.ods"), beyond);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detail.contains(QStringLiteral("超出"))) << r.detail.toStdString();
}

// A space element of a few bytes stands for up to 65,535 spaces: the spaces count against the
// bound on a cell's text before they are made, so a small part cannot make gigabytes of them.
TEST_F(SheetHostileTest, RepeatedSpacesCountAgainstTheCellBound) {
    QByteArray spaces;
    for (int i = 0; i < 100; ++i) spaces += "<text:s text:c=\"65535\"/>";
    ReadLimits limits;
    limits.maxCellCharacters = 1 << 20;
    SheetData data;
    ReadCounters counters;
    SheetResult r = Read(StoredZip::Ods(QByteArray(kOdsText).replace("%1", "甲" + spaces + "乙")), QStringLiteral("spaces.ods"),
                         data, limits, &counters);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detail.contains(QStringLiteral("过长"))) << r.detail.toStdString();
    EXPECT_EQ(data.ValueCount(), 0u);
    EXPECT_LE(counters.longestCell, limits.maxCellCharacters + 65535);

    // A few spaces are read as they are meant.
    r = Read(StoredZip::Ods(QByteArray(kOdsText).replace("%1", "甲<text:s text:c=\"3\"/>乙")), QStringLiteral("few.ods"), data, limits);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("甲   乙"));
}

namespace {

// The archive with one member's content replaced by a packed text of repeated pieces.
QByteArray WithPacked(const QByteArray& archive, const QString& part, const std::vector<StoredZip::Piece>& pieces) {
    platform::sheet::detail::ZipArchive zip;
    EXPECT_TRUE(zip.Open(archive, 1 << 26).ok);
    StoredZip rebuilt;
    for (const QString& name : zip.Names()) {
        QByteArray content;
        zip.Read(name, content);
        if (name == part) rebuilt.AddDeflated(name, pieces);
        else rebuilt.Add(name, content);
    }
    return rebuilt.Build();
}

// A piece repeated until it is about `bytes` long.
QByteArray Repeated(const QByteArray& piece, qint64 bytes) {
    QByteArray out;
    out.reserve(qsizetype(bytes) + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

}  // namespace

// Formatted columns are looked up for every empty cell: a file of a hundred thousand column
// elements and as many empty cells is read in one pass, not in one pass per column for every
// cell. The empty cells of a formatted column belong to the used range; a run of empty cells
// reaching the last column of older LibreOffice versions takes the columns before it.
TEST_F(SheetHostileTest, ManyFormattedColumnsAreLookedUpByHalving) {
    constexpr qint64 kMany = 100000;
    const QByteArray head = "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>x</text:p>"
                            "</table:table-cell></table:table-row>";
    const QByteArray columns = "<table:table-column table:default-cell-style-name=\"ce1\"/>";
    const QByteArray emptyRow = "<table:table-row><table:table-cell/></table:table-row>";
    const QByteArray ods = StoredZip::Ods("@");
    platform::sheet::detail::ZipArchive zip;
    ASSERT_TRUE(zip.Open(ods, 1 << 26).ok);
    QByteArray content;
    ASSERT_TRUE(zip.Read(QStringLiteral("content.xml"), content).ok);
    const QByteArray before = content.left(content.indexOf('@'));
    const QByteArray after = content.mid(content.indexOf('@') + 1);
    struct Case {
        const char* why;
        qint64 emptyRows;
        QByteArray lastRow;
        int columns;
    };
    const Case cases[] = {
        {"empty cells of the first column", kMany, {}, 1},
        {"a run of empty cells to column 2000", 1000,
         "<table:table-row><table:table-cell table:number-columns-repeated=\"2000\"/></table:table-row>", 1023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetData data;
        const SheetResult r = Read(WithPacked(ods, QStringLiteral("content.xml"),
                                              {{before}, {columns, kMany}, {head}, {emptyRow, c.emptyRows}, {c.lastRow}, {after}}),
                                   QStringLiteral("columns.ods"), data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 1u);
        EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("x"));
        EXPECT_EQ(data.RowsCount(), c.emptyRows + 1 + (c.lastRow.isEmpty() ? 0 : 1));
        EXPECT_EQ(data.ColumnsCount(), c.columns);
    }
}

// Files of under a megabyte built to unpack to hundreds of megabytes of white space, spaces or
// text. Each part is unpacked as it is parsed and counted: the reading ends long before it holds
// more than a few times what the bounds allow, whatever the file says. The counters show it.
TEST_F(SheetHostileTest, SmallFilesThatUnpackToHundredsOfMegabytesStopEarly) {
    constexpr qint64 kMegabyte = 1 << 20;
    const QByteArray mega = QByteArray(kMegabyte, ' ');
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray cell = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>甲</t></is></c></row>)";
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    const QByteArray sheetHead = "<worksheet " + ns + "><sheetData>" + cell;
    const QByteArray sheetTail = "</sheetData></worksheet>";
    const QByteArray xlsx = StoredZip::Xlsx(cell, "<si><t>乙</t></si>");
    // The sheet named also as the shared strings and the style sheet: three readings of one part.
    QByteArray threeRoles;
    {
        platform::sheet::detail::ZipArchive zip;
        ASSERT_TRUE(zip.Open(xlsx, 1 << 26).ok);
        StoredZip rebuilt;
        for (const QString& name : zip.Names()) {
            QByteArray content;
            zip.Read(name, content);
            if (name == QLatin1String("xl/_rels/workbook.xml.rels"))
                content = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                          "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"worksheets/sheet1.xml\"/>"
                          "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
            if (name == sheetPart)
                rebuilt.AddDeflated(name, {{sheetHead}, {mega, 500}, {sheetTail}});
            else
                rebuilt.Add(name, content);
        }
        threeRoles = rebuilt.Build();
    }
    const QByteArray odsBase = StoredZip::Ods(QByteArray(kOdsText).replace("%1", "@"));
    QByteArray odsContent;
    {
        platform::sheet::detail::ZipArchive zip;
        ASSERT_TRUE(zip.Open(odsBase, 1 << 26).ok);
        ASSERT_TRUE(zip.Read(QStringLiteral("content.xml"), odsContent).ok);
    }
    const QByteArray odsHead = odsContent.left(odsContent.indexOf('@'));
    const QByteArray odsTail = odsContent.mid(odsContent.indexOf('@') + 1);
    const QByteArray space = "<text:s text:c=\"65535\"/>";
    const QByteArray spacedCell = QByteArray(kOdsText).replace("%1", Repeated(space, 10 * space.size()));
    const QByteArray strings = "<sst " + ns + "><si><t>";

    struct Case {
        const char* why;
        QByteArray bytes;
        const char* name;
    };
    const Case cases[] = {
        {"8,000 space elements of 65,535 spaces in one cell",
         WithPacked(odsBase, QStringLiteral("content.xml"), {{odsHead}, {Repeated(space, 1000 * space.size()), 8}, {odsTail}}),
         "spaces.ods"},
        {"space elements over thousands of cells",
         WithPacked(odsBase, QStringLiteral("content.xml"),
                    {{odsHead.left(odsHead.lastIndexOf("<table:table-row>"))}, {Repeated(spacedCell, 100 * spacedCell.size()), 100},
                     {"</table:table>" + odsTail.mid(odsTail.indexOf("</office:spreadsheet>"))}}),
         "cells.ods"},
        {"500 MB of white space in the sheet data", WithPacked(xlsx, sheetPart, {{sheetHead}, {mega, 500}, {sheetTail}}),
         "blank.xlsx"},
        {"the same, the sheet also named as shared strings and styles", threeRoles, "roles.xlsx"},
        {"400 MB of white space between elements",
         WithPacked(xlsx, sheetPart, {{sheetHead}, {Repeated("<x/>" + QByteArray(1000, ' '), kMegabyte), 400}, {sheetTail}}),
         "between.xlsx"},
        {"one shared string of 500 MB",
         WithPacked(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", "<si><t>乙</t></si>"),
                    QStringLiteral("xl/sharedStrings.xml"), {{strings}, {QByteArray(kMegabyte, 'a'), 500}, {"</t></si></sst>"}}),
         "string.xlsx"},
        {"400,000 shared strings, the last one used",
         WithPacked(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>399999</v></c></row>)", "<si><t>乙</t></si>"),
                    QStringLiteral("xl/sharedStrings.xml"),
                    {{"<sst " + ns + ">"}, {Repeated("<si><t>" + QByteArray(1000, 'a') + "</t></si>", kMegabyte), 400}, {"</sst>"}}),
         "strings.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_LT(c.bytes.size(), kMegabyte);
        const ReadLimits limits;
        SheetData data;
        ReadCounters counters;
        const SheetResult r = Read(c.bytes, QString::fromLatin1(c.name), data, limits, &counters);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QStringLiteral("无法导入")) || r.detail.contains(QStringLiteral("文件已损坏")))
            << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u);
        // Unpacked: what the file's size allows, read once.
        EXPECT_LE(counters.bytesUnpacked, UnpackBudget(limits, c.bytes.size()) + 65536);
        // Held at once: one stretch of the part the parser gathers, and the cells' text.
        EXPECT_LE(counters.longestMarkup, limits.maxMarkupBytes + 65536);
        EXPECT_LE(counters.longestCell, limits.maxCellCharacters + 65535);
        EXPECT_LE(counters.charactersRead, limits.maxTextCharacters + 65535);
        EXPECT_LE(2 * (counters.longestMarkup + counters.charactersRead), 200 * kMegabyte);
    }
}

// Empty cells with a format of their own raise the floor of what a sheet may unpack to, as far as
// they may and no further: to formattedCellsPackRatio times the file's size, and to
// formattedCellsEarnAtMost. A cell written again at its place raises nothing. Each sheet is
// refused once it passes, in words that tell what to do when the cells are the cause. Read with
// the floor, the ratio and the top scaled down.
TEST_F(SheetHostileTest, FormattedEmptyCellsRaiseTheFloorSoFarAndNoFurther) {
    ReadLimits limits;
    limits.unearnedUnpackBytes = 1 << 20;
    limits.formattedCellsPackRatio = 4;
    limits.formattedCellsEarnAtMost = 8 << 20;
    const QByteArray small = FormattedCells(0);
    struct Case {
        const char* why;
        QByteArray bytes;
        qint64 reaches;
        const char* says;
    };
    const Case cases[] = {
        {"a small file: four times its size", small, 4 * small.size(), "带格式的空单元格太多"},
        {"a file of 4 MB: the top", FormattedCells(4 << 20), limits.formattedCellsEarnAtMost, "带格式的空单元格太多"},
        {"one cell written again and again: the floor", FormattedCells(4 << 20, R"(<c r="A1" s="1"/>)"),
         limits.unearnedUnpackBytes, "文件解压后过大(与文件大小不相称)"},
    };
    ASSERT_LT(4 * small.size(), limits.formattedCellsEarnAtMost);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetData data;
        ReadCounters counters;
        const SheetResult r = Read(c.bytes, QStringLiteral("formatted.xlsx"), data, limits, &counters);
        ASSERT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(c.says))) << r.detail.toStdString();
        EXPECT_GT(counters.bytesUnpacked, c.reaches);
        EXPECT_LE(counters.bytesUnpacked, c.reaches + 2 * limits.buffers.pieceBytes);
    }
}

// A workbook names one shared-string table and one style sheet; relationships repeated
// thousands of times must not unpack and parse the same part again each time.
TEST_F(SheetHostileTest, RepeatedRelationshipsReadTheirPartOnce) {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray strings;
    for (int i = 0; i < 15; ++i) strings += "<si><t>" + QByteArray::number(i) + "</t></si>";
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                      "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    for (int i = 2; i < 4; ++i)
        rels += "<Relationship Id=\"rId" + QByteArray::number(i) + "\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    rels += "</Relationships>";
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray bytes =
        StoredZip()
            .Add(QStringLiteral("xl/workbook.xml"), "<workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
            .Add(QStringLiteral("xl/_rels/workbook.xml.rels"), rels)
            .Add(QStringLiteral("xl/sharedStrings.xml"), "<sst " + ns + ">" + strings + "</sst>")
            .Add(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet " + ns + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>14</v></c></row></sheetData></worksheet>")
            .Build();
    ReadLimits limits;
    limits.maxValues = 10;  // 15 strings fit the bound of twice the values once, not twice
    SheetData data;
    const SheetResult r = Read(bytes, QStringLiteral("rels.xlsx"), data, limits);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("14"));
}

// Numbers of a legacy workbook that are not finite (bits of NaN or infinity) are damage, as in
// the other formats, not a cell showing "nan".
TEST_F(SheetHostileTest, LegacyNumbersThatAreNotFiniteAreRefused) {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        LegacyXlsBuilder xls;
        xls.Text(0, 0, QStringLiteral("课时"));
        xls.Number(1, 0, bad);
        SheetData data;
        const SheetResult r = Read(xls.Build(), QStringLiteral("nan.xls"), data);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_TRUE(r.detail.contains(QStringLiteral("文件已损坏"))) << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u);
    }
}

// Entities declared in a document type multiply a few bytes into megabytes of text. The parts
// of a workbook never declare any, so a part that does is refused.
TEST_F(SheetHostileTest, DeclaredEntitiesAreRefused) {
    // The archive with a document type put before the root element of one part.
    auto withDoctype = [](const QByteArray& archive, const QString& part, const QByteArray& doctype) {
        platform::sheet::detail::ZipArchive zip;
        EXPECT_TRUE(zip.Open(archive, 1 << 26).ok);
        StoredZip rebuilt;
        for (const QString& name : zip.Names()) {
            QByteArray content;
            zip.Read(name, content);
            rebuilt.Add(name, name == part ? doctype + content : content);
        }
        return rebuilt.Build();
    };
    const QByteArray doctype = "<!DOCTYPE x [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>";
    QByteArray refs;
    for (int i = 0; i < 1000; ++i) refs += "&a;";
    const struct {
        QByteArray bytes;
        const char* name;
    } cases[] = {
        {withDoctype(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + refs + "</t></is></c></row>"),
                     QStringLiteral("xl/worksheets/sheet1.xml"), doctype),
         "laughs.xlsx"},
        {withDoctype(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", "<si><t>" + refs + "</t></si>"),
                     QStringLiteral("xl/sharedStrings.xml"), doctype),
         "strings.xlsx"},
        {withDoctype(StoredZip::Ods(QByteArray(kOdsText).replace("%1", refs)), QStringLiteral("content.xml"), doctype), "laughs.ods"},
        // Even one without entities: no writer of workbooks puts one there.
        {withDoctype(StoredZip::Ods(QByteArray(kOdsText).replace("%1", "甲")), QStringLiteral("content.xml"), "<!DOCTYPE x>"), "plain.ods"},
    };
    for (const auto& c : cases) {
        SheetData data;
        const SheetResult r = Read(c.bytes, QString::fromLatin1(c.name), data);
        EXPECT_FALSE(r.ok) << c.name << ": " << data.Item(1, 1).text().size() << " characters read";
        EXPECT_TRUE(r.detail.contains(QStringLiteral("文件已损坏"))) << c.name << ": " << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u) << c.name;
    }
}

// Thousands of members and thousands of relationships naming parts that do not exist: each
// lookup is one step, not a walk of the whole directory (which made this take minutes).
TEST_F(SheetHostileTest, ManyRelationshipsOverManyMembersReadPromptly) {
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (int i = 0; i < 30000; ++i)
        rels += "<Relationship Id=\"r" + QByteArray::number(i) + "\" Type=\"" + rel + "/officeDocument\" Target=\"Missing" +
                QByteArray::number(i) + ".xml\"/>";
    rels += "</Relationships>";
    platform::sheet::detail::ZipArchive zip;
    ASSERT_TRUE(zip.Open(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>甲</t></is></c></row>)"), 1 << 26).ok);
    StoredZip rebuilt;
    for (const QString& name : zip.Names()) {
        QByteArray content;
        zip.Read(name, content);
        rebuilt.Add(name, name == QLatin1String("_rels/.rels") ? rels : content);
    }
    for (int i = 0; i < 30000; ++i) rebuilt.Add(QStringLiteral("Filler%1").arg(i), {});
    // More members and relationships than a reading allows, allowed here: the lookups are timed.
    ReadLimits limits;
    limits.maxArchiveEntries = 40000;
    SheetData data;
    const SheetResult r = Read(rebuilt.Build(), QStringLiteral("many.xlsx"), data, limits);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("甲"));
}

// What a reading keeps on the way to the cells counts against its bounds, store by store, as the
// counters show: relationships of the kinds the reading does not follow are met, not kept, and
// a part listing more than a workbook has members is refused as it reaches them; a cell naming
// a shared string the table cannot hold is refused as soon as it is met, and only the strings
// cells name are kept, in .xlsx and .xls alike; an archive of more members than the bound is
// refused before any is kept.
TEST_F(SheetHostileTest, WhatTheReaderKeepsOnTheWayIsCounted) {
    ReadLimits small;
    small.maxArchiveEntries = 50;
    QByteArray rows;
    for (int i = 0; i < 100; ++i)
        rows += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) + "\" t=\"s\"><v>" +
                QByteArray::number(i % 5 * 200) + "</v></c></row>";
    QByteArray table;
    for (int i = 0; i < 1000; ++i) table += "<si><t>" + QByteArray::number(i) + "</t></si>";
    struct Case {
        const char* name;
        QByteArray bytes;
        ReadLimits limits;
        const char* says;  // empty when it reads
        std::function<void(const ReadCounters&)> check;
    };
    const Case cases[] = {
        {"relationships.xlsx", ManyRelationships(30, 40), {}, "",
         [](const ReadCounters& c) {
             EXPECT_EQ(c.relationshipsRead, 1 + 40 + 30);  // the package's one and the workbook's
             EXPECT_EQ(c.relationshipsKept, 1 + 30);
         }},
        {"relationships-over.xlsx", ManyRelationships(30, 40), small, "工作簿中的关系过多",
         [](const ReadCounters& c) { EXPECT_EQ(c.relationshipsRead, 1 + 51); }},
        {"indexes.xlsx", IndexesBeforeTheTable(1000), {}, "共享文字的序号无效",
         [](const ReadCounters& c) {
             // The one-string table takes some 100 bytes: no more than 20 strings fit.
             EXPECT_LE(c.stringReferences, 20);
             EXPECT_EQ(c.valuesDelivered, c.stringReferences);
             EXPECT_EQ(c.sharedStringsKept, 0);
         }},
        {"named.xlsx", StoredZip::Xlsx(rows, table), {}, "",
         [](const ReadCounters& c) {
             EXPECT_EQ(c.stringReferences, 100);
             EXPECT_EQ(c.sharedStringsKept, 5);
             EXPECT_EQ(c.charactersRead, 1 + 4 * 3);  // "0", "200", "400", "600", "800"
         }},
        {"unused.xls", UnusedLegacyStrings(5000), {}, "",
         [](const ReadCounters& c) {
             EXPECT_EQ(c.stringReferences, 1);
             EXPECT_EQ(c.sharedStringsKept, 1);
             EXPECT_EQ(c.charactersRead, 1);
         }},
        {"entries.xlsx", ManyDirectoryEntries(40), small, "", [](const ReadCounters& c) { EXPECT_EQ(c.archiveEntries, 44); }},
        {"entries-over.xlsx", ManyDirectoryEntries(60), small, "压缩文件中的文件过多",
         [](const ReadCounters& c) { EXPECT_EQ(c.archiveEntries, 0); }},
        {"entries-zip64.xlsx", ManyDirectoryEntries(70000), {}, "压缩文件中的文件过多",
         [](const ReadCounters& c) { EXPECT_EQ(c.archiveEntries, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetData data;
        ReadCounters counters;
        const SheetResult r = Read(c.bytes, QString::fromLatin1(c.name), data, c.limits, &counters);
        if (*c.says) {
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.detail.contains(QString::fromUtf8(c.says))) << r.detail.toStdString();
            EXPECT_EQ(data.ValueCount(), 0u);
        } else {
            ASSERT_TRUE(r.ok) << r.detail.toStdString();
        }
        c.check(counters);
    }
    // The strings kept are the ones the cells show.
    SheetData data;
    ASSERT_TRUE(Read(StoredZip::Xlsx(rows, table), QStringLiteral("named.xlsx"), data).ok);
    for (int row = 1; row <= 100; ++row) EXPECT_EQ(data.Item(row, 1).text(), QString::number((row - 1) % 5 * 200)) << row;
    ASSERT_TRUE(Read(UnusedLegacyStrings(5000), QStringLiteral("unused.xls"), data).ok);
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("甲"));
}

// A cell that needs a shared string from a table named but left out of the file: damage, said
// as such, not a cell read empty.
TEST_F(SheetHostileTest, ASharedStringFromAMissingTableIsRefused) {
    SheetData data;
    const SheetResult r = Read(StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", "<si><t>甲</t></si>", true),
                               QStringLiteral("nostrings.xlsx"), data);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detail.contains(QStringLiteral("文件已损坏(缺少 xl/sharedStrings.xml)"))) << r.detail.toStdString();
    EXPECT_EQ(data.ValueCount(), 0u);
}

namespace {

// What every reading holds to, whatever the file: the parts unpack to what the file's size
// allows, and the XML parser nests, holds unfinished markup and takes memory within its bounds.
void ExpectParserBounds(const ReadLimits& limits, const HostileSheet& sheet, const ReadCounters& counters) {
    EXPECT_LE(counters.bytesUnpacked, UnpackBudget(limits, sheet.bytes.size()) + 65536);
    EXPECT_LE(counters.deepestNesting, limits.maxNesting + 1);
    EXPECT_LE(counters.longestMarkup, limits.maxMarkupBytes + 65536);
    // The parser holds a piece of markup it has not seen the end of, and a copy of a tag's
    // attribute values once it has.
    EXPECT_LE(counters.parserBytes, 4 * limits.maxMarkupBytes);
}

ReadCounters SheetHostileTest::ReadHostile(const HostileSheet& sheet, const ReadLimits& limits) {
    EXPECT_LT(sheet.bytes.size(), 1 << 20);
    SheetData data;
    ReadCounters counters;
    const SheetResult r = Read(sheet.bytes, QString::fromLatin1(sheet.name), data, limits, &counters);
    if (*sheet.says) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(sheet.says))) << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u);
    } else {
        EXPECT_TRUE(r.ok) << r.detail.toStdString();
    }
    ExpectParserBounds(limits, sheet, counters);
    return counters;
}

}  // namespace

// Workbooks of under a megabyte built to cost much (HostileSheets): each is read or refused
// with a message, and the counters show that it was held to the bounds that no real sheet
// meets: nesting and attributes refused as the part unpacks, numbers as they grow, a number
// format examined once however many cell formats name it, and an error cell counted as text.
TEST_F(SheetHostileTest, BoundsNoSheetMeetsHoldForEveryKindOfHostileFile) {
    const ReadLimits limits;
    for (const HostileSheet& sheet : HostileSheets()) {
        SCOPED_TRACE(sheet.name);
        SCOPED_TRACE(sheet.why);
        const ReadCounters counters = ReadHostile(sheet, limits);
        EXPECT_LE(counters.formatCharacters, std::max<qint64>(counters.bytesUnpacked, sheet.bytes.size()));
        // Refused at the bound itself, not after holding the rest.
        const QByteArray name(sheet.name);
        if (name.startsWith("deep")) {
            EXPECT_EQ(counters.deepestNesting, limits.maxNesting + 1);
        } else if (name.startsWith("attributes")) {
            // The parser has a tag whole before it counts its attributes: a tag of 200,000 of
            // them is held once, within the bound on markup, and refused.
            EXPECT_GT(counters.mostAttributes, limits.maxAttributes);
        } else if (name == "digits-comments.xlsx") {
            // Text comes from the parser in pieces of some thousand characters.
            EXPECT_LE(counters.longestNumber, limits.maxNumberCharacters + 65536);
        } else if (name == "errors.xlsx") {
            EXPECT_GT(counters.longestCell, limits.maxCellCharacters);
            EXPECT_LE(counters.longestCell, 7 * limits.maxCellCharacters);
        }
    }
}

// Workbooks whose few bytes fill many cells (DenseSheets), one test each. Every cell counts
// against the bounds as often as it is filled: a text repeated over cells, or a shared string
// named by many, is refused once the cells' texts pass their bound, before they are made, in
// every format. A dense sheet within the bounds is read whole, a repeated text held once by all
// its cells.
class DenseSheetTest : public SheetHostileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DenseSheetTest, EveryCellCountsAsOftenAsItIsFilled) {
    const HostileSheet sheet = DenseSheet(GetParam());
    ASSERT_FALSE(sheet.bytes.isEmpty());
    SCOPED_TRACE(sheet.why);
    EXPECT_LT(sheet.bytes.size(), 1 << 20);
    const ReadLimits limits;
    SheetData data;
    ReadCounters counters;
    const SheetResult r = Read(sheet.bytes, QString::fromLatin1(sheet.name), data, limits, &counters);
    EXPECT_LE(counters.valuesDelivered, limits.maxValues);
    EXPECT_LE(counters.charactersDelivered, limits.maxTextCharacters);
    EXPECT_LE(counters.bytesUnpacked, UnpackBudget(limits, sheet.bytes.size()) + 65536);
    if (*sheet.says) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(sheet.says))) << r.detail.toStdString();
        EXPECT_EQ(data.ValueCount(), 0u);
        return;
    }
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_GE(data.ValueCount(), 1'990'000u);
    EXPECT_EQ(qint64(data.ValueCount()), counters.valuesDelivered);
    EXPECT_EQ(data.RowsCount() * qint64(data.ColumnsCount()), qint64(data.ValueCount()));
    const Variant first = data.Item(1, 1);
    const Variant last = data.Item(data.RowsCount(), data.ColumnsCount());
    EXPECT_EQ(first, last);
    if (first.vt() == platform::VT_BSTR) {
        EXPECT_EQ(counters.charactersDelivered, qint64(data.ValueCount()) * first.text().size());
        EXPECT_EQ(first.text().constData(), last.text().constData());
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, DenseSheetTest, ::testing::ValuesIn(DenseSheetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Every kind of cell goes through the bounds and counters: errors, inline texts and formula
// texts as texts; truth values, numbers and dates as numbers.
TEST_F(SheetHostileTest, EveryKindOfCellIsCountedAndBounded) {
    const QByteArray row = R"(<row r="1"><c r="A1" t="e"><v>#DIV/0!</v></c><c r="B1" t="inlineStr"><is><t>甲乙</t></is></c>)"
                           R"(<c r="C1" t="str"><f>A2</f><v>丙</v></c><c r="D1" t="b"><v>1</v></c><c r="E1"><v>12.5</v></c>)"
                           R"(<c r="F1" t="d"><v>2025-12-14</v></c></row>)";
    SheetData data;
    ReadCounters counters;
    SheetResult r = Read(StoredZip::Xlsx(row), QStringLiteral("kinds.xlsx"), data, {}, &counters);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("#DIV/0!"));
    EXPECT_EQ(counters.charactersRead, 7 + 2 + 1);
    EXPECT_EQ(counters.longestCell, 7);
    EXPECT_EQ(counters.longestNumber, 10);

    struct Case {
        const char* why;
        ReadLimits limits;
        const char* says;
    };
    ReadLimits shortCells;
    shortCells.maxCellCharacters = 3;
    ReadLimits shortNumbers;
    shortNumbers.maxNumberCharacters = 3;
    for (const Case& c : {Case{"an error longer than a cell may be", shortCells, "文字过长"},
                          Case{"a number longer than a number may be", shortNumbers, "数值过长"}}) {
        SCOPED_TRACE(c.why);
        r = Read(StoredZip::Xlsx(row), QStringLiteral("kinds.xlsx"), data, c.limits);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(c.says))) << r.detail.toStdString();
    }
}

namespace {

// "A", "B", …, "AMJ" for columns from 0.
QByteArray ColumnName(int column) {
    QByteArray name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) name.prepend(char('A' + (n - 1) % 26));
    return name;
}

// Empty cells of row 1 from `first` to `last` in style `style`.
QByteArray Styled(int first, int last, int style) {
    QByteArray cells;
    for (int c = first; c <= last; ++c)
        cells += "<c r=\"" + ColumnName(c) + "1\" s=\"" + QByteArray::number(style) + "\"/>";
    return cells;
}

}  // namespace

// The format of a whole row marks no cell: LibreOffice writes it as empty cells in one format up
// to column 1024, Excel on the row. Empty cells with a format of their own that stop short of it
// belong to the used range, and so does a cell holding a value wherever it is.
TEST_F(SheetHostileTest, WholeRowFormatsDoNotExtendTheUsedRange) {
    const QByteArray value = R"(<row r="2"><c r="B2" t="inlineStr"><is><t>教师</t></is></c></row>)";
    struct Case {
        const char* why;
        QByteArray row1;
        CellRange used;
    };
    const Case cases[] = {
        {"empty cells in one format up to column 1024", "<row r=\"1\">" + Styled(0, 1023, 1) + "</row>", {2, 2, 2, 2}},
        {"the same beyond it", "<row r=\"1\">" + Styled(0, 1999, 1) + "</row>", {2, 2, 2, 2}},
        {"a format on the row", R"(<row r="1" s="1" customFormat="1"/>)", {2, 2, 2, 2}},
        {"empty cells in one format up to column 1023", "<row r=\"1\">" + Styled(0, 1022, 1) + "</row>", {1, 1, 2, 1023}},
        {"a cell of another format before the run", "<row r=\"1\">" + Styled(0, 0, 2) + Styled(1, 1023, 1) + "</row>",
         {1, 1, 2, 2}},
        {"a value in the last column of the run",
         "<row r=\"1\">" + Styled(0, 1022, 1) + R"(<c r="AMJ1" s="1"><v>1</v></c></row>)", {1, 1, 2, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetData data;
        const SheetResult r = Read(StoredZip::Xlsx(c.row1 + value), QStringLiteral("row.xlsx"), data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.Used(), c.used);
    }
}

// Markup built against the parser (MarkupHostileSheets): a comment is a comment wherever the
// parser reads one, a part in another encoding or with a document type is refused before its
// body is read, and an element of 100,000 attributes or declarations is refused once the parser
// has its tag, which it holds within the bound on markup.
TEST_F(SheetHostileTest, TheParserKeepsTheBoundsAsItReads) {
    const ReadLimits limits;
    for (const HostileSheet& sheet : MarkupHostileSheets()) {
        SCOPED_TRACE(sheet.name);
        SCOPED_TRACE(sheet.why);
        ASSERT_TRUE(*sheet.says);
        const ReadCounters counters = ReadHostile(sheet, limits);
        const QByteArray name(sheet.name);
        if (name == "comments.xlsx" || name == "comments.ods") {
            EXPECT_EQ(counters.deepestNesting, limits.maxNesting + 1);
        } else if (name.startsWith("comments-closed")) {
            EXPECT_LT(counters.deepestNesting, limits.maxNesting);  // the end tags in the comments closed nothing
        } else if (name.startsWith("ibm037") || name.startsWith("utf7") || name.startsWith("doctype")) {
            EXPECT_LE(counters.bytesUnpacked, 128 * 1024);  // the first piece of the part
        }
    }
}

namespace {

QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        out += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return out;
}

}  // namespace

// A part is read in UTF-8 or UTF-16 (and in ASCII, which is UTF-8), told by its byte order mark
// or its declaration; a part in any other encoding is refused, naming it, whether the parser
// knows the encoding (Latin-1), does not (UTF-7, windows-1252) or the part shows it only in its
// first bytes (EBCDIC, UCS-4).
TEST_F(SheetHostileTest, PartsAreReadInUtf8OrUtf16Only) {
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    const QByteArray base = StoredZip::Xlsx("@");
    QByteArray sheet;
    {
        platform::sheet::detail::ZipArchive zip;
        ASSERT_TRUE(zip.Open(base, 1 << 26).ok);
        ASSERT_TRUE(zip.Read(sheetPart, sheet).ok);
    }
    const QString cell = QStringLiteral(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>%1</t></is></c></row>)");
    const QString markup = QString::fromUtf8(sheet).replace(QLatin1String("@"), cell.arg(QStringLiteral("教师")));
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>");
    const QByteArray ascii = (declared.arg(QStringLiteral("us-ascii")) +
                              QString::fromUtf8(sheet).replace(QLatin1String("@"), cell.arg(QStringLiteral("&#25945;&#24072;"))))
                                 .toLatin1();
    QByteArray ucs4;
    for (const QChar c : markup) ucs4 += QByteArray(3, '\0') + char(c.unicode() & 0x7F);
    struct Case {
        const char* why;
        QByteArray part;
        const char* encoding;  // named in the refusal; empty when the part reads
    };
    const Case cases[] = {
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + markup.toUtf8(), ""},
        {"UTF-16, little-endian", Utf16(declared.arg(QStringLiteral("UTF-16")) + markup, false), ""},
        {"UTF-16, big-endian", Utf16(markup, true), ""},
        {"ASCII, the characters as references", ascii, ""},
        {"Latin-1", (declared.arg(QStringLiteral("ISO-8859-1")) + markup).toUtf8(), "ISO-8859-1"},
        {"windows-1252", (declared.arg(QStringLiteral("windows-1252")) + markup).toUtf8(), "windows-1252"},
        {"UTF-7", (declared.arg(QStringLiteral("UTF-7")) + markup).toUtf8().replace("<w", "+ADw-w"), "UTF-7"},
        {"EBCDIC", QByteArray("\x4C\x6F\xA7\x94\x93\x40", 6), "EBCDIC"},
        {"UCS-4", ucs4, "UCS-4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SheetData data;
        const SheetResult r = Read(WithPacked(base, sheetPart, {{c.part}}), QStringLiteral("encoded.xlsx"), data);
        if (!*c.encoding) {
            ASSERT_TRUE(r.ok) << r.detail.toStdString();
            EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师"));
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QStringLiteral("xl/worksheets/sheet1.xml 使用的字符编码 %1 不受支持(只支持 UTF-8 和 UTF-16),无法导入")
                                          .arg(QString::fromLatin1(c.encoding))))
            << r.detail.toStdString();
    }
}

// OpenDocument markup is read by its namespaces, whatever prefixes a writer gives them; an
// element of the same name in another namespace is not a cell.
TEST_F(SheetHostileTest, OpenDocumentIsReadByNamespaceNotPrefix) {
    const QByteArray content =
        R"(<d:document-content xmlns:d="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:t="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:p="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
        R"(xmlns:table="urn:example:not-a-table"><d:body><d:spreadsheet><t:table t:name="S">)"
        R"(<t:table-row><t:table-cell d:value-type="string"><p:p>教师</p:p></t:table-cell>)"
        R"(<table:table-cell d:value-type="float" d:value="7"/>)"
        R"(<t:table-cell d:value-type="float" d:value="3"/></t:table-row></t:table></d:spreadsheet></d:body></d:document-content>)";
    SheetData data;
    const SheetResult r = Read(WithPacked(StoredZip::Ods({}), QStringLiteral("content.xml"), {{content}}), QStringLiteral("prefixes.ods"), data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师"));
    EXPECT_EQ(data.Item(1, 2).realValue(), 3.0);
    EXPECT_EQ(data.ValueCount(), 2u);
}

// Names are judged as the parser meets them: one longer than any writer's is refused, and so
// are more distinct names than any workbook part uses.
TEST_F(SheetHostileTest, NamesAreBoundedAsTheyAreRead) {
    const QByteArray longName(2000, 'n');
    QByteArray manyNames;
    for (int i = 0; i < 5000; ++i) manyNames += "<x a" + QByteArray::number(i) + "=\"\"/>";
    const struct {
        const char* why;
        QByteArray sheetData;
        const char* says;
    } cases[] = {
        {"an element name of 2,000 characters", "<" + longName + "/>", "中有过长的名称(超过 1024 字节),无法导入"},
        {"an attribute name of 2,000 characters", "<row " + longName + "=\"1\"/>", "中有过长的名称(超过 1024 字节),无法导入"},
        {"5,000 attribute names", manyNames, "中的名称过多(超过 4096 个),无法导入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SheetData data;
        const SheetResult r = Read(StoredZip::Xlsx(c.sheetData), QStringLiteral("names.xlsx"), data);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QStringLiteral("xl/worksheets/sheet1.xml ") + QString::fromUtf8(c.says))) << r.detail.toStdString();
    }
}

// Some writers give every size and offset of an archive in the zip64 fields, however small it
// is: such a workbook reads as any other. Zip64 fields that are missing or declare more than the
// bound are refused as a damaged or too large archive.
TEST_F(SheetHostileTest, ArchivesInTheZip64FormRead) {
    const QByteArray classic = StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>教师</t></is></c><c r="B1"><v>7</v></c></row>)");
    platform::sheet::detail::ZipArchive zip;
    ASSERT_TRUE(zip.Open(classic, 1 << 26).ok);
    StoredZip rebuilt;
    rebuilt.Zip64();
    for (const QString& name : zip.Names()) {
        QByteArray content;
        zip.Read(name, content);
        if (name.endsWith(QLatin1String("sheet1.xml"))) rebuilt.AddDeflated(name, {{content}});
        else rebuilt.Add(name, content);
    }
    const QByteArray zip64 = rebuilt.Build();
    ASSERT_LT(zip64.size(), 4096);
    SheetData data;
    SheetResult r = Read(zip64, QStringLiteral("zip64.xlsx"), data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师"));
    EXPECT_EQ(data.Item(1, 2).realValue(), 7.0);

    // The directory's zip64 fields: the first entry's extra field and its unpacked size.
    const qsizetype field = zip64.indexOf(QByteArray("\x01\x00\x18\x00", 4), zip64.indexOf(QByteArray("PK\x01\x02", 4)));
    ASSERT_GT(field, 0);
    QByteArray huge = zip64;
    huge.replace(field + 4, 8, QByteArray("\x00\x00\x00\x00\x00\x01\x00\x00", 8));  // 2^40 bytes
    QByteArray missing = zip64;
    missing.replace(field, 2, QByteArray("\x09\x00", 2));  // another kind of extra field
    for (const auto& [bytes, says] : {std::pair{huge, "文件解压后过大,无法导入"}, std::pair{missing, "文件已损坏(压缩目录无效)"}}) {
        SheetData refused;
        r = Read(bytes, QStringLiteral("zip64.xlsx"), refused);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QString::fromUtf8(says))) << r.detail.toStdString();
    }
}
