#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "support/XlsxInspector.h"
#include "support/Waiting.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace platform::sheet;
using platform::Variant;

namespace {

// The text of one member of the written package, through the system's unzip; empty when it
// is not there.
QString Member(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(test_support::kHangBoundMs)) return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

bool HaveUnzip() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

// A small sheet in the manner of the exports: a merged title in two fonts, a frozen header
// row, framed cells, a hidden separator row and a corner with its diagonal.
Workbook SampleBook() {
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(2, 2).Select();
    ws.FreezePanes(true);
    ws.RangeOf(1, 1, 1, 3).Merge().SetHorizontalAlignment(xlCenter);
    Range title = ws.Cells(1, 1);
    title.SetValue2(QStringLiteral("高一(1)班 课程表"));
    title.Characters(1, 6).SetBold(true).SetSize(16).SetName(QStringLiteral("黑体"));
    ws.Cells(2, 1).SetColumnWidth(12).SetValue2(QStringLiteral("教师全称"));
    ws.Cells(2, 2).SetColumnWidth(6).SetValue2(30);
    ws.Cells(2, 3).SetNumberFormatLocal("yyyy-mm-dd").SetValue2(46005.0);
    ws.RangeOf(2, 1, 3, 3).Borders().SetColor(11141120).SetWeight(xlThin);
    ws.Cells(3, 1).Borders(xlDiagonalDown).SetWeight(xlThin).SetColorIndex(xlColorIndexAutomatic).SetLineStyle(xlContinuous);
    ws.Cells(3, 1).SetVerticalAlignment(xlTop).SetRowHeight(20);
    ws.Cells(4, 1).SetRowHeight(0);
    return book;
}

}  // namespace

TEST(XlsxWriter, WritesMergesPanesSizesAndStyles) {
    if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("课程表.xlsx"));
    const SheetResult written = WriteXlsx(SampleBook(), path);
    ASSERT_TRUE(written.ok) << written.detail.toStdString();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".~tmp")));

    const QString sheet = Member(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"A1:C1\"/>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("topLeftCell=\"B2\" activePane=\"bottomRight\" state=\"frozen\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"4\" hidden=\"1\"/>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<row r=\"3\" spans=\"1:3\" ht=\"20\" customHeight=\"1\">")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col min=\"1\" max=\"1\" width=\"12.7109375\" customWidth=\"1\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>46005</v>")));

    const QString styles = Member(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("<color rgb=\"FF0000AA\"/>"))) << "the dark blue of the frame";
    EXPECT_TRUE(styles.contains(QStringLiteral("diagonalDown=\"1\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"yyyy-mm-dd\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<name val=\"宋体\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("vertical=\"top\"")));

    const QString strings = Member(path, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("<rFont val=\"黑体\"/>"))) << strings.toStdString();
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>高一(1)班</t>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t xml:space=\"preserve\"> 课程表</t>")));
}

TEST(XlsxWriter, FailuresAreReportedAndLeaveNoFile) {
    QTemporaryDir dir;
    struct Case { QString path; const char* why; };
    for (const Case& c : {Case{dir.filePath(QStringLiteral("无此文件夹/教师.xlsx")), "missing folder"},
                          Case{dir.path(), "a folder"}, Case{QString(), "no name"}}) {
        const SheetResult r = WriteXlsx(Workbook(), c.path);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_FALSE(r.detail.isEmpty()) << c.why;
    }
    // A text longer than a cell may hold, in one font or in two, fails the write and keeps the
    // earlier file.
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    ASSERT_TRUE(WriteXlsx(Workbook(), path).ok);
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    for (const bool runs : {false, true}) {
        Workbook big;
        big.Worksheets(1).Cells(1, 1).SetValue2(QString(40000, QChar(u'长')));
        if (runs) big.Worksheets(1).Cells(1, 1).Characters(1, 1).SetBold(true);
        EXPECT_FALSE(WriteXlsx(big, path).ok) << runs;
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before) << runs;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".~tmp"))) << runs;
    }
}

// Texts with CR LF show their lines one under the other: line feeds in the file, wrapping on,
// whether the cell holds plain text or runs in several fonts (a run may even end between the
// carriage return and the line feed). Both kinds read back as the same text.
TEST(XlsxWriter, LineBreaksAreLineFeedsInWrappingCells) {
    if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    ws.Cells(1, 1).SetValue2(QStringLiteral("数学\r\n王老师"));
    ws.Cells(2, 1).SetValue2(QStringLiteral("数学\r\n王老师"));
    ws.Cells(2, 1).Characters(1, 2).SetBold(true).SetSize(14);
    ws.Cells(2, 1).Characters(3, 5).SetSize(9);
    ws.Cells(3, 1).SetValue2(QStringLiteral("数学\r\n王老师"));
    ws.Cells(3, 1).Characters(1, 3).SetBold(true);
    ws.Cells(4, 1).SetValue2(QStringLiteral("上\r下\n"));
    ws.Cells(5, 1).SetValue2(QStringLiteral("一行"));
    ws.Cells(6, 1).SetValue2(QStringLiteral("\r\n"));
    ws.Cells(6, 1).Characters(2, 1).SetBold(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.xlsx"));
    ASSERT_TRUE(WriteXlsx(book, path).ok);

    const test_support::XlsxInspector x(path);
    const QString twoLines = QStringLiteral("数学\n王老师");
    struct Case { const char* ref; QString text; bool wrap; std::size_t runs; };
    for (const Case& c : {Case{"A1", twoLines, true, 0}, Case{"A2", twoLines, true, 2}, Case{"A3", twoLines, true, 2},
                          Case{"A4", QStringLiteral("上\n下\n"), true, 0}, Case{"A5", QStringLiteral("一行"), false, 0},
                          Case{"A6", QStringLiteral("\n"), true, 0}}) {
        EXPECT_EQ(x.Text(QString::fromLatin1(c.ref)), c.text) << c.ref;
        EXPECT_EQ(x.StyleOf(QString::fromLatin1(c.ref)).wrap, c.wrap) << c.ref;
        ASSERT_TRUE(x.At(QString::fromLatin1(c.ref))) << c.ref;
        EXPECT_EQ(x.At(QString::fromLatin1(c.ref))->runs.size(), c.runs) << c.ref;
    }
    const auto* runs = &x.At(QStringLiteral("A3"))->runs;
    EXPECT_EQ(runs->at(0).text, QStringLiteral("数学"));
    EXPECT_TRUE(runs->at(0).bold);
    EXPECT_EQ(runs->at(1).text, QStringLiteral("\n王老师"));
    EXPECT_EQ(x.At(QStringLiteral("A2"))->runs.at(1).size, 9);
    // A6 keeps only its bold line feed: the cell takes that font.
    EXPECT_TRUE(x.StyleOf(QStringLiteral("A6")).bold);
    EXPECT_FALSE(x.Member(QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("_x000D_")));

    SheetData read;
    ASSERT_TRUE(ReadFirstWorksheet(path, read).ok);
    for (int row : {1, 2, 3})
        EXPECT_EQ(read.Item(row, 1).text(), twoLines) << row;
}

namespace {

// Cells whose texts show in several fonts, of every kind the exports and imports may give.
void FillRichTexts(Worksheet& ws, int firstRow) {
    const std::vector<std::function<void(Range)>> cells = {
        // A lesson: the subject and the teacher in fonts of their own.
        [](Range c) {
            c.SetValue2(QStringLiteral("语文\n教师1号"));
            c.Characters(1, 2).SetBold(true).SetSize(14).SetName(QStringLiteral("黑体"));
            c.Characters(4, 4).SetSize(9);
        },
        [](Range c) {
            c.SetValue2(QStringLiteral("斜体单线 双线红色"));
            c.Characters(1, 4).SetItalic(true).SetUnderline(xlUnderlineStyleSingle);
            c.Characters(5, 5).SetUnderline(xlUnderlineStyleDouble).SetColor(255);
        },
        [](Range c) {
            c.SetValue2(QStringLiteral("会计单线会计双线黑色"));
            c.Characters(1, 4).SetUnderline(xlUnderlineStyleSingleAccounting).SetSize(10.5);
            c.Characters(5, 6).SetUnderline(xlUnderlineStyleDoubleAccounting).SetColor(0).SetSize(10.3);
        },
        [](Range c) {
            c.SetValue2(QStringLiteral("CalibriA&B \"x\" <y>无名字号极大"));
            c.Characters(1, 7).SetName(QStringLiteral("Calibri"));
            c.Characters(8, 11).SetName(QStringLiteral("A&B \"x\" <y>"));
            c.Characters(19, 2).SetName(QString());
            c.Characters(21, 4).SetSize(409);
        },
        // Spaces and line breaks at the ends of runs, characters XML escapes, a tab, a text that
        // looks like an escape, control characters.
        [](Range c) {
            c.SetValue2(QStringLiteral("甲 前后空格 &<>\"'\t_x0041_\n下") + QChar(1) + QStringLiteral("尾") + QChar(0x1f));
            c.Characters(2, 6).SetBold(true);
            c.Characters(8, 5).SetItalic(true);
            c.Characters(14, 7).SetSize(12);
            c.Characters(21, 2).SetBold(true);
        },
        // A bold cell with a run that is not.
        [](Range c) {
            c.SetValue2(QStringLiteral("粗体与常规"));
            c.Font().SetBold(true).SetSize(12);
            c.Characters(4, 2).SetBold(false);
        },
        // A plain text equal to a run's text, and the first text once more.
        [](Range c) { c.SetValue2(QStringLiteral("语文")); },
        [](Range c) {
            c.SetValue2(QStringLiteral("语文\n教师1号"));
            c.Characters(1, 2).SetBold(true).SetSize(14).SetName(QStringLiteral("黑体"));
            c.Characters(4, 4).SetSize(9);
        },
    };
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i](ws.Cells(firstRow + int(i), 2));
}

}  // namespace

// Texts in several fonts reach the file exactly as the library's own rich-string routine writes
// them: the shared strings, the sheets and the styles are the same bytes, on two sheets that
// share a text.
TEST(XlsxWriter, RichTextsAreTheBytesTheLibraryWrites) {
    if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    Workbook book;
    FillRichTexts(book.Worksheets(1), 1);
    Worksheet& second = book.AddWorksheet(QStringLiteral("第二页"));
    FillRichTexts(second, 3);
    second.Cells(1, 1).SetValue2(QStringLiteral("标题"));

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString library = dir.filePath(QStringLiteral("library.xlsx"));
    ASSERT_TRUE(detail::WriteXlsx(book, ours, detail::RichStrings::Ours).ok);
    ASSERT_TRUE(detail::WriteXlsx(book, library, detail::RichStrings::Library).ok);
    for (const char* member : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                               "xl/styles.xml", "xl/workbook.xml"}) {
        const QString written = Member(ours, QString::fromLatin1(member));
        EXPECT_FALSE(written.isEmpty()) << member;
        EXPECT_EQ(written, Member(library, QString::fromLatin1(member))) << member;
    }
    // Two sheets of eight texts, six of them in several fonts, the first written twice on each.
    EXPECT_TRUE(Member(ours, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("count=\"17\" uniqueCount=\"8\"")));
}

// What a spreadsheet program shows: runs that all share one font are a plain text in that font,
// runs in two fonts stay runs with their own texts and fonts, and every text reads back as it
// was, control characters and escape-like texts included.
TEST(XlsxWriter, RunsReadBackAsTextsInTheirFonts) {
    if (!HaveUnzip()) GTEST_SKIP() << "unzip is not installed";
    Workbook book;
    Worksheet& ws = book.Worksheets(1);
    const QString title = QStringLiteral("高一(1)班");
    ws.Cells(1, 1).SetValue2(title);
    ws.Cells(1, 1).Characters(1, 3).SetBold(true).SetSize(14).SetName(QStringLiteral("黑体"));
    ws.Cells(1, 1).Characters(4, 3).SetBold(true).SetSize(14).SetName(QStringLiteral("黑体"));
    const QString lesson = QStringLiteral("数学\n王老师");
    ws.Cells(2, 1).SetValue2(lesson);
    ws.Cells(2, 1).Characters(1, 2).SetBold(true).SetName(QStringLiteral("黑体"));
    const QString odd = QStringLiteral("a") + QChar(1) + QStringLiteral("b_x0041_c\td") + QChar(0x1f);
    ws.Cells(3, 1).SetValue2(odd);
    ws.Cells(3, 1).Characters(1, 2).SetItalic(true);
    ws.Cells(4, 1).SetValue2(QStringLiteral("全粗"));
    ws.Cells(4, 1).Font().SetBold(true);
    ws.Cells(4, 1).Characters(2, 1).SetBold(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("runs.xlsx"));
    ASSERT_TRUE(WriteXlsx(book, path).ok);

    const test_support::XlsxInspector x(path);
    ASSERT_TRUE(x.Ok());
    EXPECT_EQ(x.Text(QStringLiteral("A1")), title);
    EXPECT_TRUE(x.At(QStringLiteral("A1"))->runs.empty());
    const auto titleStyle = x.StyleOf(QStringLiteral("A1"));
    EXPECT_TRUE(titleStyle.bold);
    EXPECT_EQ(titleStyle.fontName, QStringLiteral("黑体"));
    EXPECT_EQ(titleStyle.fontSize, 14);
    EXPECT_TRUE(x.At(QStringLiteral("A4"))->runs.empty());
    EXPECT_TRUE(x.StyleOf(QStringLiteral("A4")).bold);

    const auto& runs = x.At(QStringLiteral("A2"))->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("数学"));
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].fontName, QStringLiteral("黑体"));
    EXPECT_EQ(runs[1].text, QStringLiteral("\n王老师"));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].fontName, QStringLiteral("宋体"));
    EXPECT_EQ(x.At(QStringLiteral("A3"))->runs.size(), 2u);
    EXPECT_EQ(x.Text(QStringLiteral("A3")), odd);

    SheetData read;
    ASSERT_TRUE(ReadFirstWorksheet(path, read).ok);
    EXPECT_EQ(read.Item(1, 1).text(), title);
    EXPECT_EQ(read.Item(2, 1).text(), lesson);
    EXPECT_EQ(read.Item(3, 1).text(), odd);
}
