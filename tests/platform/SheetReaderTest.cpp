/*
 * Tests for ReadFirstWorksheet, which reads a workbook's first sheet into SheetData. Each test
 * builds a workbook in one of four ways: WriteXlsx, hand-written markup packed by StoredZip, the
 * external zip tool for .ods, or LegacyXlsBuilder for .xls. It writes the file into the fixture's
 * temporary folder, reads it back, and checks the used range, each value's place and type, and the
 * failure messages. On failure the tests expect ok to be false, detail to be non-empty and the
 * data to hold no values, even when it held values before the read.
 */
#include "LegacyXlsBuilder.h"
#include "StoredZip.h"
#include "platform/sheet/SheetReader.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::sheet;
using platform::Variant;

namespace {

// A failed open marks the test failed but returns only from this helper, so the calling test goes
// on; the count of bytes written is not checked.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An unreadable file gives empty bytes, so the later left() and mid() cuts of a workbook yield
// nothing rather than stopping the test.
QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh QTemporaryDir, removed with the fixture, so files of the same name in
// different tests never meet.
class SheetReaderTest : public ::testing::Test {
protected:
    // Many names passed here are Chinese, so the reader is also exercised on non-ASCII paths.
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Writes the book and reads it back, failing the test when either step fails.
    SheetData RoundTrip(const Workbook& book) {
        // Every round trip in a test writes to this one path, each replacing the last.
        const QString path = Path(QStringLiteral("往返.xlsx"));
        const SheetResult written = WriteXlsx(book, path);
        EXPECT_TRUE(written.ok) << written.detail.toStdString();
        SheetData data;
        const SheetResult read = ReadFirstWorksheet(path, data);
        EXPECT_TRUE(read.ok) << read.detail.toStdString();
        return data;
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(SheetReaderTest, ValuesSurviveTheRoundTrip) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    const QString quoted = QStringLiteral("他说\"好\"、'行' <&> 教师");
    const QString lines = QStringLiteral("语文\r\n张三");  // written with a line feed alone
    ws.Cells(1, 1).SetValue2(QStringLiteral("教师全称"));
    ws.Cells(1, 2).SetValue2(quoted);
    ws.Cells(1, 3).SetValue2(lines);
    ws.Cells(2, 1).SetValue2(30);
    ws.Cells(2, 2).SetValue2(12.5);
    ws.Cells(2, 3).SetValue2(-3.25);
    ws.Cells(3, 1).SetValue2(Variant::Bool(true));
    ws.Cells(3, 2).SetValue2(Variant::Bool(false));
    ws.Cells(3, 3).SetValue2(QStringLiteral("  前后有空格  "));
    // A text that literally holds an escape-like sequence must come back exactly as written, as
    // the case for (3,4) below checks.
    ws.Cells(3, 4).SetValue2(QStringLiteral("_x000D_ 照原样"));
    // Only the first two characters are bold, so the cell holds formatted runs; the reader must
    // give back their plain text as one string.
    ws.Cells(4, 1).SetValue2(QStringLiteral("合并标题")).Characters(1, 2).SetBold(true);
    ws.RangeOf(4, 1, 5, 3).Merge();

    const SheetData data = RoundTrip(book);
    // The fourth column comes from the text at (3,4); the merge reaching row 5 does not widen the
    // range.
    EXPECT_EQ(data.Used(), (CellRange{1, 1, 4, 4}));
    EXPECT_EQ(data.RowsCount(), 4) << "the merged cells below the title hold no value";
    EXPECT_EQ(data.ColumnsCount(), 4);
    // Each case checks the variant type as well as equality, so the integer 30 must read back as
    // the double 30.0, and (9,9), outside the used range, as an empty variant.
    struct Case { int row; int column; Variant expected; };
    for (const Case& c : {Case{1, 1, Variant(QStringLiteral("教师全称"))}, Case{1, 2, Variant(quoted)},
                          Case{1, 3, Variant(QStringLiteral("语文\n张三"))}, Case{2, 1, Variant(30.0)}, Case{2, 2, Variant(12.5)},
                          Case{2, 3, Variant(-3.25)}, Case{3, 1, Variant::Bool(true)}, Case{3, 2, Variant::Bool(false)},
                          Case{3, 3, Variant(QStringLiteral("  前后有空格  "))},
                          Case{3, 4, Variant(QStringLiteral("_x000D_ 照原样"))},
                          Case{4, 1, Variant(QStringLiteral("合并标题"))}, Case{4, 2, Variant()}, Case{9, 9, Variant()}}) {
        const Variant v = data.Item(c.row, c.column);
        EXPECT_EQ(v.vt(), c.expected.vt()) << c.row << ',' << c.column;
        EXPECT_TRUE(v == c.expected) << c.row << ',' << c.column << ": " << v.text().toStdString();
    }
}

// Item counts from the used range's top-left corner: with Used {3,3,7,5} there are 7-3+1 = 5 rows
// and 5-3+1 = 3 columns, so Item(1,1) is C3 and Item(5,3) is E7.
TEST_F(SheetReaderTest, ItemsCountFromTheUsedRangeNotFromA1) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(3, 3).SetValue2(QStringLiteral("班级"));
    ws.Cells(7, 5).SetValue2(4);
    const SheetData data = RoundTrip(book);
    EXPECT_EQ(data.Used(), (CellRange{3, 3, 7, 5}));
    EXPECT_EQ(data.RowsCount(), 5);
    EXPECT_EQ(data.ColumnsCount(), 3);
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("班级"));
    EXPECT_EQ(data.Item(5, 3).realValue(), 4.0);
    EXPECT_TRUE(data.Item(0, 0).isEmpty());
    EXPECT_TRUE(data.Item(-5, 1).isEmpty());
}

// Cells may come in any order, and a position may be written twice (the later one counts):
// each value is read at its place, shared strings among the others.
TEST_F(SheetReaderTest, CellsInAnyOrderReadAtTheirPlaces) {
    // The shared strings are index 0 = 乙 and index 1 = 丙. Tracing the markup: B3 is string 1 (丙)
    // and A3 is 3. C1 is first string 0, then the number 7, which stands. A1 is first the inline
    // 甲, then string 1 (丙), which stands. That leaves four values.
    const QString path = Path(QStringLiteral("order.xlsx"));
    WriteBytes(path, StoredZip::Xlsx(R"(<row r="3"><c r="B3" t="s"><v>1</v></c><c r="A3"><v>3</v></c></row>)"
                                     R"(<row r="1"><c r="C1" t="s"><v>0</v></c><c r="A1" t="inlineStr"><is><t>甲</t></is></c>)"
                                     R"(<c r="C1"><v>7</v></c><c r="A1" t="s"><v>1</v></c></row>)",
                                     "<si><t>乙</t></si><si><t>丙</t></si>"));
    SheetData data;
    const SheetResult r = ReadFirstWorksheet(path, data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Used(), (CellRange{1, 1, 3, 3}));
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("丙"));
    EXPECT_EQ(data.Item(1, 3).realValue(), 7.0);
    EXPECT_EQ(data.Item(3, 1).realValue(), 3.0);
    EXPECT_EQ(data.Item(3, 2).text(), QStringLiteral("丙"));
    EXPECT_TRUE(data.Item(2, 1).isEmpty());
    EXPECT_TRUE(data.Item(3, 3).isEmpty());
    EXPECT_EQ(data.ValueCount(), 4u);
    // Values() yields positions in row-then-column order, whatever order the cells came in.
    std::vector<std::pair<int, int>> positions;
    for (const auto& [position, value] : data.Values()) positions.push_back(position);
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{1, 1}, {1, 3}, {3, 1}, {3, 2}}));
}

// Only the borders reach A1 and C3; the two texts alone would give a range starting at row 1,
// column 1 but ending at B2.
TEST_F(SheetReaderTest, FormattedEmptyCellsBelongToTheUsedRange) {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.RangeOf(1, 1, 3, 3).Borders().SetColor(11141120).SetWeight(xlThin);
    ws.Cells(1, 2).SetValue2(QStringLiteral("语文"));
    ws.Cells(2, 1).SetValue2(QStringLiteral("高一(1)班"));
    const SheetData data = RoundTrip(book);
    EXPECT_EQ(data.Used(), (CellRange{1, 1, 3, 3}));
    // A1 has borders but no value, so it reads empty even though it anchors the used range.
    EXPECT_TRUE(data.Item(1, 1).isEmpty());
    EXPECT_EQ(data.Item(1, 2).text(), QStringLiteral("语文"));
    EXPECT_EQ(data.Item(2, 1).text(), QStringLiteral("高一(1)班"));
}

// With no values and no formatting, the range falls back to A1 rather than being empty, so
// RowsCount is 1, not 0.
TEST_F(SheetReaderTest, AnEmptySheetIsTheSingleCellA1) {
    const SheetData data = RoundTrip(Workbook());
    EXPECT_EQ(data.Used(), (CellRange{1, 1, 1, 1}));
    EXPECT_EQ(data.RowsCount(), 1);
    EXPECT_TRUE(data.Item(1, 1).isEmpty());
}

TEST_F(SheetReaderTest, ReadsAnOpenDocumentSpreadsheet) {
    // The archive is built with the external zip tool, so the test is skipped rather than failed
    // where the tool is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) GTEST_SKIP() << "zip is not installed";
    const QString root = Path(QStringLiteral("ods"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/META-INF")));
    WriteBytes(root + QStringLiteral("/mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    WriteBytes(root + QStringLiteral("/META-INF/manifest.xml"),
               R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>)");
    WriteBytes(root + QStringLiteral("/content.xml"), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
 <office:body><office:spreadsheet>
  <table:table table:name="教师">
   <table:table-row><table:table-cell/><table:table-cell/></table:table-row>
   <table:table-row>
    <table:table-cell/>
    <table:table-cell office:value-type="string"><text:p>教师全称</text:p></table:table-cell>
    <table:table-cell office:value-type="float" office:value="12.6"><text:p>12.6</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell/>
    <table:table-cell office:value-type="string"><text:p>王 老师</text:p></table:table-cell>
    <table:table-cell office:value-type="date" office:date-value="2025-12-14"><text:p>2025-12-14</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="第二张"><table:table-row><table:table-cell office:value-type="string"><text:p>不读</text:p></table:table-cell></table:table-row></table:table>
 </office:spreadsheet></office:body>
</office:document-content>)").toUtf8());
    const QString ods = Path(QStringLiteral("教师.ods"));
    QProcess zip;
    zip.setWorkingDirectory(root);
    // -X leaves out extra file attributes, and mimetype is listed first so that it is the
    // archive's first entry.
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-r"), ods,
                                      QStringLiteral("mimetype"), QStringLiteral("META-INF"), QStringLiteral("content.xml")});
    // The wait is bounded so a stuck zip fails the test instead of hanging it.
    ASSERT_TRUE(zip.waitForFinished(test_support::kHangBoundMs));
    ASSERT_EQ(zip.exitCode(), 0);

    SheetData data;
    const SheetResult read = ReadFirstWorksheet(ods, data);
    ASSERT_TRUE(read.ok) << read.detail.toStdString();
    // The first row and the first cell of each later row are plain empty cells with no style, so
    // they do not widen the range; the second table is never read.
    EXPECT_EQ(data.Used(), (CellRange{2, 2, 3, 3}));
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师全称"));
    EXPECT_EQ(data.Item(1, 2).vt(), platform::VT_R8);
    EXPECT_EQ(data.Item(1, 2).realValue(), 12.6);
    EXPECT_EQ(data.Item(2, 1).text(), QStringLiteral("王 老师"));
    // A date reads as its serial number, as from the other formats.
    EXPECT_EQ(data.Item(2, 2).vt(), platform::VT_R8);
    // 46005 is the count of days from 1899-12-30 to 2025-12-14: 2025-01-01 is 45658, and 14
    // December is 347 days later.
    EXPECT_EQ(data.Item(2, 2).realValue(), 46005.0);
}

TEST_F(SheetReaderTest, ReadsALegacyWorkbook) {
    // The builder's rows and columns count from 0: Text(1,1) lands in B2 and Text(3,2) in C4,
    // which gives Used {2,2,4,3}.
    LegacyXlsBuilder xls;
    xls.Text(1, 1, QStringLiteral("教师全称"));
    xls.Text(1, 2, QStringLiteral("任课节数"));
    xls.Text(2, 1, QStringLiteral("张 三"));
    xls.Number(2, 2, 12.5);
    xls.Text(3, 1, QStringLiteral("教师全称"));
    xls.Text(3, 2, QString());  // an empty text is a value like any other
    const QString path = Path(QStringLiteral("教师信息.xls"));
    WriteBytes(path, xls.Build());
    SheetData data;
    const SheetResult r = ReadFirstWorksheet(path, data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Used(), (CellRange{2, 2, 4, 3}));
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师全称"));
    EXPECT_EQ(data.Item(2, 1).text(), QStringLiteral("张 三"));
    EXPECT_EQ(data.Item(2, 2).vt(), platform::VT_R8);
    EXPECT_EQ(data.Item(2, 2).realValue(), 12.5);
    EXPECT_EQ(data.Item(3, 1).text(), QStringLiteral("教师全称"));
    EXPECT_EQ(data.Item(3, 2).vt(), platform::VT_BSTR);
    EXPECT_EQ(data.Item(3, 2).text(), QString());

    // A declared size beyond the bounds is refused before the cells are taken in.
    xls.DeclareDimensions(65536, 256);
    WriteBytes(path, xls.Build());
    ReadLimits limits;
    limits.maxScannedCells = 1'000'000;
    const SheetResult huge = ReadFirstWorksheet(path, data, limits);
    EXPECT_FALSE(huge.ok);
    EXPECT_TRUE(huge.detail.contains(QStringLiteral("过大"))) << huge.detail.toStdString();
    EXPECT_EQ(data.ValueCount(), 0u);
}

TEST_F(SheetReaderTest, DamagedLegacyWorkbooksGiveMessages) {
    LegacyXlsBuilder xls;
    xls.Text(0, 0, QStringLiteral("教师全称"));
    xls.Number(1, 0, 3);
    // good is the undamaged file from which each damaged copy below is made.
    const QByteArray good = xls.Build();
    QByteArray badDirectory = good;
    // Counting from the file's last 512-byte sector, this writes bytes 116 to 119 of its second
    // 128-byte entry. In a compound-file directory entry these hold the stream's start sector.
    badDirectory.replace(good.size() - 512 + 128 + 116, 4, QByteArray("\x40\x00\x00\x00", 4));  // stream start
    // Damage found by mutating this file, on which the library read outside its buffers.
    LegacyXlsBuilder many;
    for (int r = 0; r < 40; ++r) {
        many.Text(r, 0, QStringLiteral("教师%1").arg(r));
        many.Number(r, 1, r * 1.5);
        many.Text(r, 2, QStringLiteral("组"));
    }
    QByteArray outOfBounds = many.Build();
    // These bytes are overwritten as given; the test asks only that the read finishes with a
    // result or a message.
    for (auto [at, value] : {std::pair{980, 0}, {981, 1}, {982, 0}, {983, 0}, {1506, 1}, {3548, 0}, {4307, 30}})
        outOfBounds[at] = char(value);
    QByteArray badSize = good;
    // Offset 120 of the same entry holds the stream size; it is set here far beyond what the
    // file's sectors hold.
    badSize.replace(good.size() - 512 + 128 + 120, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));  // stream size
    struct Case { const char* why; QByteArray bytes; };
    // The first 512 bytes of a compound file are its header, so "header only" leaves a header
    // pointing at sectors that are not there.
    for (const Case& c : {Case{"cut in half", good.left(good.size() / 2)}, Case{"header only", good.left(512)},
                          Case{"stream start outside the file", badDirectory}}) {
        const QString path = Path(QStringLiteral("damaged.xls"));
        WriteBytes(path, c.bytes);
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_FALSE(r.detail.isEmpty()) << c.why;
    }
    // Damage that once led a reader outside its buffers: whatever it reads, it reads within them.
    {
        const QString path = Path(QStringLiteral("misleading.xls"));
        WriteBytes(path, outOfBounds);
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        // Either outcome passes; what matters is that the read returns.
        EXPECT_TRUE(r.ok || !r.detail.isEmpty());
    }
    // A stream size beyond its sectors is read as far as the sectors go.
    const QString path = Path(QStringLiteral("oversized.xls"));
    WriteBytes(path, badSize);
    SheetData data;
    ASSERT_TRUE(ReadFirstWorksheet(path, data).ok);
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师全称"));
}

TEST_F(SheetReaderTest, BadFilesGiveMessagesNotCrashes) {
    // A valid workbook to cut up, and one whose used range reaches the sheet's far corner.
    const QString good = Path(QStringLiteral("good.xlsx"));
    Workbook book;
    book.Worksheets(1).Cells(1, 1).SetValue2(QStringLiteral("教师全称"));
    ASSERT_TRUE(WriteXlsx(book, good).ok);
    const QByteArray goodBytes = ReadBytes(good);
    Workbook far;
    far.Worksheets(1).Cells(1, 1).SetValue2(1);
    // A value at the sheet's last row and column stretches the used range to the whole sheet,
    // which the default limits refuse as too large.
    far.Worksheets(1).Cells(kMaxRows, kMaxColumns).SetValue2(2);
    const QString huge = Path(QStringLiteral("huge.xlsx"));
    ASSERT_TRUE(WriteXlsx(far, huge).ok);

    QByteArray noise(4096, '\0');
    // A fixed seed gives the same noise on every run, so a failure can be reproduced.
    QRandomGenerator random(20261214);
    for (char& c : noise) c = char(random.bounded(256));
    // The compound-file and zip local-header signatures get the noise past a check of the first
    // bytes into the format parsers.
    QByteArray oleNoise = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + noise;
    QByteArray zipNoise = QByteArray("PK\x03\x04", 4) + noise;

    struct Case { const char* why; QString name; QByteArray bytes; };
    const Case cases[] = {
        {"empty file", QStringLiteral("空.xlsx"), QByteArray()},
        {"random bytes", QStringLiteral("random.xlsx"), noise},
        {"text renamed", QStringLiteral("文本.xlsx"), QByteArray("教师全称,简称\n张三,张\n")},
        {"truncated workbook", QStringLiteral("cut.xlsx"), goodBytes.left(goodBytes.size() / 2)},
        {"workbook with its middle overwritten", QStringLiteral("torn.xlsx"),
         goodBytes.left(200) + noise.left(800) + goodBytes.mid(1000)},
        {"zip magic then noise", QStringLiteral("zipnoise.xlsx"), zipNoise},
        {"old-format magic then noise", QStringLiteral("noise.xls"), oleNoise},
    };
    for (const Case& c : cases) {
        const QString path = Path(c.name);
        WriteBytes(path, c.bytes);
        SheetData data;
        // A value put in before the read shows that a failed read clears the data rather than
        // leaving what was there.
        data.Put(1, 1, Variant(1.0));
        const SheetResult r = ReadFirstWorksheet(path, data);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_FALSE(r.detail.isEmpty()) << c.why;
        EXPECT_EQ(data.ValueCount(), 0u) << c.why;
    }

    SheetData data;
    SheetResult r = ReadFirstWorksheet(huge, data);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detail.contains(QStringLiteral("过大"))) << r.detail.toStdString();
    r = ReadFirstWorksheet(Path(QStringLiteral("不存在.xlsx")), data);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.detail.contains(QStringLiteral("不存在")));
    // The fixture's folder itself exists but is not a file, and must be refused too.
    r = ReadFirstWorksheet(m_dir.path(), data);
    EXPECT_FALSE(r.ok) << "a folder is not a file";
}

// The parser's own document model aborted the program when a formatted text broke off midway;
// ours must turn it into a message.
TEST_F(SheetReaderTest, AFormattedTextBrokenMidwayIsAMessage) {
    // The test unpacks one entry with unzip and repacks it with zip, so it is skipped if either
    // tool is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "zip or unzip is not installed";
    Workbook book;
    book.Worksheets(1).Cells(1, 1).SetValue2(QStringLiteral("高一(1)班 课程表"));
    book.Worksheets(1).Cells(1, 1).Characters(1, 6).SetBold(true);
    const QString path = Path(QStringLiteral("broken.xlsx"));
    ASSERT_TRUE(WriteXlsx(book, path).ok);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(test_support::kHangBoundMs));
    QByteArray strings = unzip.readAllStandardOutput();
    // The last family element belongs to the second run. "<family val=" is 12 characters long, so
    // cut + 11 is its '='.
    const qsizetype cut = strings.lastIndexOf("<family val=");
    ASSERT_GT(cut, 0) << strings.toStdString();
    // 0xF6 alone is not valid UTF-8, so the XML breaks inside the second run's properties after
    // the first run has been read.
    strings[cut + 11] = '\xF6';  // an attribute's '=' in the second run, after the first run was taken
    const QString root = Path(QStringLiteral("broken"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/xl")));
    WriteBytes(root + QStringLiteral("/xl/sharedStrings.xml"), strings);
    QProcess zip;
    zip.setWorkingDirectory(root);
    // zip given an existing archive replaces that entry, so the rest of the written workbook stays
    // as WriteXlsx made it.
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), path, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(zip.waitForFinished(test_support::kHangBoundMs));
    ASSERT_EQ(zip.exitCode(), 0);

    SheetData data;
    const SheetResult r = ReadFirstWorksheet(path, data);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.detail.isEmpty());
}

TEST_F(SheetReaderTest, LimitsRefuseWhatWouldNotFit) {
    const QString path = Path(QStringLiteral("limits.xlsx"));
    Workbook book;
    // Twenty numbers in A1:A20: a 20 × 1 rectangle of 20 values.
    for (int r = 1; r <= 20; ++r) book.Worksheets(1).Cells(r, 1).SetValue2(r);
    ASSERT_TRUE(WriteXlsx(book, path).ok);
    struct Case { const char* why; ReadLimits limits; };
    // Each limit is set just below what this file needs: 100 bytes is less than any such .xlsx, 10
    // values and 19 cells are fewer than its 20.
    ReadLimits fileBytes;
    fileBytes.maxFileBytes = 100;
    ReadLimits unpacked;
    unpacked.maxUnpackedBytes = 1000;
    ReadLimits values;
    values.maxValues = 10;
    ReadLimits scanned;
    scanned.maxScannedCells = 19;
    for (const Case& c : {Case{"file size", fileBytes}, Case{"unpacked size", unpacked}, Case{"values", values},
                          Case{"rectangle", scanned}}) {
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data, c.limits);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_EQ(data.ValueCount(), 0u) << c.why;
    }
    SheetData data;
    // The same file reads whole under the default limits, so each refusal above comes from its one
    // tightened limit.
    EXPECT_TRUE(ReadFirstWorksheet(path, data).ok);
    EXPECT_EQ(data.RowsCount(), 20);
}

// Excel 5 and 95 workbooks (and programs that still write their format) hold texts as bytes in
// the workbook's code page: a Chinese one reads with GBK, a western one with its own.
TEST_F(SheetReaderTest, ReadsExcel95WorkbooksInTheirCodePage) {
    struct Case {
        std::uint16_t codePage;
        QString text;
    };
    // 936 is the Simplified Chinese code page and 1252 the Western European one; each text must
    // decode with the page the workbook declares.
    for (const Case& c : {Case{936, QStringLiteral("张三 外出培训")}, Case{1252, QStringLiteral("Müller café")}}) {
        SCOPED_TRACE(c.codePage);
        LegacyXlsBuilder xls;
        xls.Biff5(c.codePage);
        xls.Text(0, 1, QStringLiteral("Name"));
        xls.Text(1, 1, c.text);
        xls.Number(1, 2, 12.5);
        // The blank cell in A3 widens the range to column A and row 3, giving Used {1,1,3,3},
        // although the values sit only in columns B and C.
        xls.Blank(2, 0);
        const QString path = Path(QStringLiteral("excel95.xls"));
        WriteBytes(path, xls.Build());
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.Used(), (CellRange{1, 1, 3, 3}));
        EXPECT_EQ(data.Item(1, 2).text(), QStringLiteral("Name"));
        EXPECT_EQ(data.Item(2, 2).text(), c.text);
        EXPECT_EQ(data.Item(2, 3).realValue(), 12.5);
    }
}

// Cells with a format but no value (BLANK and MULBLANK records) belong to the used range, as
// formatted empty cells do in .xlsx and .ods: a framed empty first column is column 1.
TEST_F(SheetReaderTest, FormattedEmptyCellsOfALegacyWorkbookBelongToTheUsedRange) {
    LegacyXlsBuilder xls;
    xls.Blank(0, 0);
    xls.Text(0, 1, QStringLiteral("教师"));
    xls.Blank(1, 0);
    xls.Text(1, 1, QStringLiteral("张三"));
    // The run of blanks reaches column D while the values stop at column B, so the range is four
    // columns wide.
    xls.Blank(2, 0, 3);  // a row of them, reaching past the values
    const QString path = Path(QStringLiteral("framed.xls"));
    WriteBytes(path, xls.Build());
    SheetData data;
    const SheetResult r = ReadFirstWorksheet(path, data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Used(), (CellRange{1, 1, 3, 4}));
    EXPECT_EQ(data.Item(1, 2).text(), QStringLiteral("教师"));
    EXPECT_EQ(data.Item(2, 2).text(), QStringLiteral("张三"));
    // Blank records widen the range but add no values: only the two texts count.
    EXPECT_EQ(data.ValueCount(), 2u);
}

// A workbook saved with a password is a compound document holding the encrypted package: it is
// reported as protected, not as damaged, whatever its name says.
TEST_F(SheetReaderTest, APasswordProtectedWorkbookIsSaidToBeProtected) {
    // Either stream name alone is enough for the workbook to be reported as protected.
    for (const char* stream : {"EncryptedPackage", "EncryptionInfo"}) {
        LegacyXlsBuilder xls;
        xls.Text(0, 0, QStringLiteral("教师"));
        xls.StreamName(QString::fromLatin1(stream));
        // The .xlsx name does not match the compound-document contents; the message must still
        // speak of a password, not of damage.
        const QString path = Path(QStringLiteral("密码.xlsx"));
        WriteBytes(path, xls.Build());
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        EXPECT_FALSE(r.ok) << stream;
        EXPECT_TRUE(r.detail.contains(QStringLiteral("密码保护"))) << r.detail.toStdString();
        EXPECT_FALSE(r.detail.contains(QStringLiteral("损坏"))) << r.detail.toStdString();
    }
}
