// A workbook may unpack to a bound that grows with its size. Calc packs the markup of a
// substitution register's rows, which differ little, far more than other writers pack theirs:
// its registers of tens of thousands of rows must read, however the size falls. A template
// framed far below its data unpacks to markup of empty cells, which must read too.
#include "FormattedSheets.h"
#include "StoredZip.h"
#include "platform/sheet/SheetReader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace platform::sheet;

namespace {

QString Corpus(const QString& name) { return QStringLiteral(TOLVARI_SHEET_CORPUS "/") + name; }

QByteArray Cell(const QByteArray& style, const QByteArray& type, const QByteArray& value, const QByteArray& shown) {
    QByteArray cell = "<table:table-cell";
    if (!style.isEmpty()) cell += " table:style-name=\"" + style + "\"";
    cell += " office:value-type=\"" + type + "\"";
    if (type == "float") cell += " office:value=\"" + value + "\"";
    if (type == "date") cell += " office:date-value=\"" + value + "\"";
    return cell + " calcext:value-type=\"" + type + "\"><text:p>" + shown + "</text:p></table:table-cell>";
}
QByteArray Text(const char* text, const QByteArray& style = {}) { return Cell(style, "string", {}, text); }
QByteArray Number(int n, const QByteArray& style = {}) {
    return Cell(style, "float", QByteArray::number(n), QByteArray::number(n));
}

// The register the program exports, of `rows` substitutions, opened and saved by Calc as .ods:
// its markup as Calc writes it (the centred cells, the date and the text-formatted nature each
// with its style, every row ending in the empty cells to the sheet's last column, the rest of the
// sheet one repeated row), packed as Calc packs it. Four teachers cover each other's lessons in
// turn, one week after another from Monday 2 September 2024, eight lessons a day.
QByteArray CalcRegister(int rows) {
    static const int codes[] = {1, 11, 12, 13, 14, 21, 22, 23};
    static const char* teachers[] = {"张三", "李四", "王五", "赵六"};
    const QByteArray end = "<table:table-cell table:number-columns-repeated=\"16375\"/></table:table-row>";
    QByteArray content =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" office:version=\"1.3\">"
        "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\" table:style-name=\"ta1\">"
        "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"9\" "
        "table:default-cell-style-name=\"Default\"/><table:table-row table:style-name=\"ro1\">";
    for (const char* header : {"代课教师", "被代教师", "班级", "课节", "科目", "原因", "代课日期", "代课性质", "周次"})
        content += Text(header, "ce1");
    content += end;
    const QDate first(2024, 9, 2);
    for (int i = 0; i < rows; ++i) {
        const int slot = (i % 40 / 8 + 1) * 100 + codes[i % 8];
        const QDate day = first.addDays(7 * (i / 40) + slot / 100 - 1);
        const QByteArray date = day.toString(Qt::ISODate).toLatin1();
        content += "<table:table-row table:style-name=\"ro1\">" + Text(teachers[i % 4], "ce1") +
                   Text(teachers[(i + 1) % 4], "ce1") + Text(i % 2 ? "高一(2)班" : "高一(1)班") + Number(slot) +
                   Text(i % 2 ? "数学" : "语文") + Text("病假") + Cell("ce2", "date", date, date) + Text("01", "ce3") +
                   Number(i / 40 + 1, "ce1") + end;
    }
    content += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"" +
               QByteArray::number(1048575 - rows) +
               "\"><table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"
               "</table:table></office:spreadsheet></office:body></office:document-content>";
    StoredZip zip;
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    zip.AddPacked(QStringLiteral("content.xml"), content);
    return zip.Build();
}

SheetResult ReadBytes(const QByteArray& bytes, SheetData& data, const ReadLimits& limits, ReadCounters& counters) {
    const QString path = QDir::temp().filePath(QStringLiteral("tolvari-pack-ratio-%1.ods").arg(QCoreApplication::applicationPid()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return SheetResult::Failed(QStringLiteral("unwritten"));
    f.close();
    const SheetResult r = ReadFirstWorksheet(path, data, limits, &counters);
    QFile::remove(path);
    return r;
}

}  // namespace

// Registers of 40,000 and 45,000 rows, of some 600 KB, that unpack to more than 40 MB: read whole.
TEST(SheetPackRatioTest, CalcRegistersOfTensOfThousandsOfRowsRead) {
    for (const int rows : {40000, 45000}) {
        SCOPED_TRACE(rows);
        const QByteArray bytes = CalcRegister(rows);
        SheetData data;
        ReadCounters counters;
        const SheetResult r = ReadBytes(bytes, data, {}, counters);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_LT(bytes.size(), 1 << 20);
        EXPECT_GT(counters.bytesUnpacked, 40 << 20);
        EXPECT_EQ(data.ValueCount(), std::size_t(rows + 1) * 9);
        EXPECT_EQ(data.Item(rows + 1, 9).realValue(), double((rows - 1) / 40 + 1));
    }
}

// A register Calc saved whose rows repeat one another more than any school's: one substitute
// holding the lessons of two classes for many absent teachers. Packed beyond a hundred times, it
// reads on its size alone, with no allowance for small files, and its values earn its markup
// from the start: none is spared but the styles and the first piece of the content, unpacked
// before the parser has read a value.
TEST(SheetPackRatioTest, TheMostPackedRegisterCalcWritesReadsOnItsSizeAlone) {
    const QString path = Corpus(QStringLiteral("libreoffice-packed-register.ods"));
    ReadLimits limits;
    limits.minUnpackBudget = 0;
    limits.unearnedUnpackBytes = 256 * 1024;
    SheetData data;
    ReadCounters counters;
    const SheetResult r = ReadFirstWorksheet(path, data, limits, &counters);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_GT(counters.bytesUnpacked, 100 * QFile(path).size());
    EXPECT_EQ(data.ColumnsCount(), 9);
    EXPECT_EQ(data.Item(2, 6).text(), QStringLiteral("产假"));
}

// The framed template reads within the bounds, however little its values earn: its empty cells
// raise the floor, the framed range is the used range, and the ten substitutions are there. Let
// them raise it less, and it is refused for those cells, in words that say how to mend it.
TEST(SheetPackRatioTest, ATemplateFramedFarBelowItsDataReadsOrSaysToDeleteTheEmptyRows) {
    const QByteArray bytes = FramedTemplate();
    EXPECT_LT(bytes.size(), 5 << 20);
    SheetData data;
    ReadCounters counters;
    const SheetResult r = ReadBytes(bytes, data, {}, counters);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_GT(counters.bytesUnpacked, 64 << 20);
    EXPECT_EQ(data.RowsCount(), 100000);
    EXPECT_EQ(data.ColumnsCount(), 26);
    EXPECT_EQ(data.ValueCount(), 9u * 11);
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("代课教师"));
    EXPECT_EQ(data.Item(11, 2).text(), QStringLiteral("孙霞静"));
    EXPECT_EQ(data.Item(11, 7).realValue(), 45366.0);

    ReadLimits less;
    less.unearnedUnpackBytes = less.formattedCellsEarnAtMost = 8 << 20;
    const SheetResult refused = ReadBytes(bytes, data, less, counters);
    ASSERT_FALSE(refused.ok);
    EXPECT_TRUE(refused.detail.contains(QStringLiteral("带格式的空单元格太多"))) << refused.detail.toStdString();
    EXPECT_TRUE(refused.detail.contains(QStringLiteral("删除数据下方和右侧的空行、空列,或把数据复制到一个新工作表")));
    EXPECT_EQ(data.ValueCount(), 0u);
}
