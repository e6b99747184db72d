// Files written by real spreadsheet programs (tests/platform/corpus, remade by make-corpus.sh):
// each must read with the cells its producer wrote, exactly.
#include "StoredZip.h"
#include "ReadingAsText.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::sheet;
using platform::Variant;

namespace {

QString Corpus(const QString& name) { return QStringLiteral(TOLVARI_SHEET_CORPUS "/") + name; }

struct Cell {
    int row;
    int column;
    Variant value;
};

// Cells are addressed from A1 (every corpus sheet uses A1).
// A later expectation for the same cell replaces an earlier one.
void ExpectCells(const QString& file, std::vector<Cell> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j)
            if (cells[i].row == cells[j].row && cells[i].column == cells[j].column) cells[i].value = cells[j].value;
    SheetData data;
    const SheetResult r = ReadFirstWorksheet(Corpus(file), data);
    ASSERT_TRUE(r.ok) << file.toStdString() << ": " << r.detail.toStdString();
    ASSERT_EQ(data.Used().top, 1) << file.toStdString();
    ASSERT_EQ(data.Used().left, 1) << file.toStdString();
    for (const Cell& c : cells) {
        const Variant v = data.Item(c.row, c.column);
        bool same = v.vt() == c.value.vt();
        if (same && v.vt() == platform::VT_R8) same = std::abs(v.realValue() - c.value.realValue()) < 1e-9;
        else if (same) same = v == c.value;
        EXPECT_TRUE(same) << file.toStdString() << " (" << c.row << ',' << c.column << "): read " << Show(v)
                          << ", written " << Show(c.value);
    }
}

const Variant kEmpty;
Variant T(const char16_t* s) { return Variant(QString::fromUtf16(s)); }
Variant N(double d) { return Variant(d); }
Variant B(bool b) { return Variant::Bool(b); }

// The formula cells whose results a file does not hold.
std::vector<std::pair<int, int>> Uncomputed(const QString& file) {
    SheetData data;
    EXPECT_TRUE(ReadFirstWorksheet(Corpus(file), data).ok) << file.toStdString();
    return data.Uncomputed();
}

}  // namespace

// The same sheet saved by LibreOffice Calc in its three formats: texts with leading, repeated
// and only blanks, several lines, an empty text, a text-formatted number, booleans, a date, an
// error, formula results of each kind, repeated rows and columns, merged formatted cells, and a
// second sheet that is not read.
TEST(SheetCorpusTest, LibreOfficeCalcFilesReadWhole) {
    const std::vector<Cell> cells = {
        {1, 1, T(u"教师全称")}, {1, 8, T(u"公式")},
        {2, 1, T(u"张三")}, {2, 2, T(u"001")}, {2, 3, N(12)}, {2, 4, B(true)}, {2, 5, N(46005)},
        {2, 6, T(u"语文\n数学")}, {2, 7, T(u"  前后  ")}, {2, 8, N(24)},
        {3, 1, T(u"李 四")}, {3, 2, T(u"")}, {3, 3, N(3.5)}, {3, 4, B(false)}, {3, 5, T(u"#DIV/0!")},
        {3, 6, T(u"a\nb\nc")}, {3, 7, T(u"   ")}, {3, 8, B(true)},
        {4, 1, T(u"王五")}, {4, 2, T(u"1")}, {4, 3, N(-7)}, {4, 4, kEmpty}, {4, 8, T(u"张三老师")},
        {5, 1, T(u"重复")}, {5, 2, T(u"重复")}, {6, 1, T(u"重复")}, {6, 2, T(u"重复")}, {6, 3, kEmpty},
        {7, 1, T(u"合并的标题")}, {7, 2, kEmpty}, {8, 1, kEmpty},
    };
    ExpectCells(QStringLiteral("libreoffice.ods"), cells);
    // In the two workbook formats Calc keeps a formula's boolean result as a number with a
    // boolean format, and in .xls no text result of a formula at all: read as stored.
    std::vector<Cell> xlsx = cells;
    xlsx.push_back({3, 8, N(1)});
    ExpectCells(QStringLiteral("libreoffice.xlsx"), xlsx);
    // Zipped again by Info-ZIP in its zip64 form: the same workbook.
    ExpectCells(QStringLiteral("infozip-zip64.xlsx"), xlsx);
    std::vector<Cell> xls = xlsx;
    xls.push_back({4, 8, N(0)});
    ExpectCells(QStringLiteral("libreoffice.xls"), xls);
    // Calc computes every formula it saves.
    for (const char* file : {"libreoffice.ods", "libreoffice.xlsx", "libreoffice.xls", "infozip-zip64.xlsx"})
        EXPECT_TRUE(Uncomputed(QString::fromLatin1(file)).empty()) << file;
}

// Calc writes a single trailing space, and the spaces of formatted runs, as characters and
// reads them back so: "外出培训 " keeps its space. Its first column is framed but empty; each
// format counts it into the used range, so every import finds the same cells in the same places.
TEST(SheetCorpusTest, SpacesAndAFramedEmptyColumnReadAlikeInEveryFormat) {
    const std::vector<Cell> cells = {
        {1, 1, kEmpty}, {1, 2, T(u"教师")}, {1, 3, T(u"原因")}, {1, 4, T(u"课节")}, {1, 5, T(u"备注")},
        {2, 1, kEmpty}, {2, 2, T(u"张三")}, {2, 3, T(u"外出培训 ")}, {2, 4, N(3)}, {2, 5, T(u"  两个前导空格")},
        {3, 2, T(u" 李四")}, {3, 3, T(u"病假  (两天)  完")}, {3, 4, N(5)}, {3, 5, T(u"甲乙")},
        {4, 2, T(u"王五")}, {4, 3, T(u"第一行 \n 第二行 ")}, {4, 4, N(7)}, {4, 5, T(u"末尾两个空格  ")},
    };
    for (const char* file : {"libreoffice-spaces.ods", "libreoffice-spaces.xlsx", "libreoffice-spaces.xls"}) {
        SCOPED_TRACE(file);
        ExpectCells(QString::fromLatin1(file), cells);
        SheetData data;
        ASSERT_TRUE(ReadFirstWorksheet(Corpus(QString::fromLatin1(file)), data).ok);
        EXPECT_EQ(data.Used(), (CellRange{1, 1, 5, 5}));
    }
}

// A title row coloured across every column of older Calc versions above a table at B2. Calc
// writes the row's format as a run of cells in .ods, as styled empty cells up to column 1024 in
// .xlsx, and not at all in .xls: a format of a whole row marks no cell, so every format reads
// the table alone. So does a column formatted whole beside the table, which .ods writes as the
// column's default style with the rows written to the sheet's last row.
TEST(SheetCorpusTest, ATitleRowFormattedAcrossTheSheetReadsAlikeInEveryFormat) {
    for (const char* file : {"libreoffice-title.ods", "libreoffice-title.xlsx", "libreoffice-title.xls",
                             "libreoffice-column.ods", "libreoffice-column.xlsx", "libreoffice-column.xls"}) {
        SCOPED_TRACE(file);
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(Corpus(QString::fromLatin1(file)), data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.Used(), (CellRange{2, 2, 4, 10}));
        EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("代课教师"));
        EXPECT_EQ(data.Item(3, 9).realValue(), 3.0);
    }
}

// A title typed into the second cell of that coloured row: the row's format marks no cell on
// either side of the title, so every format reads from the title's column.
TEST(SheetCorpusTest, ATitleTypedIntoAFormattedRowReadsAlikeInEveryFormat) {
    for (const char* file : {"libreoffice-titled.ods", "libreoffice-titled.xlsx", "libreoffice-titled.xls"}) {
        SCOPED_TRACE(file);
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(Corpus(QString::fromLatin1(file)), data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.Used(), (CellRange{1, 2, 4, 10}));
        EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("代课记录"));
        EXPECT_EQ(data.Item(2, 1).text(), QStringLiteral("代课教师"));
    }
}

// Workbooks Calc saved with a password: an .xlsx is then a compound document holding the
// encrypted package, an .xls has its records encrypted, an .ods its parts, as its manifest says.
// The message says they are protected, not damaged, the same in every format.
TEST(SheetCorpusTest, PasswordProtectedWorkbooksAreSaidToBeProtected) {
    for (const char* file : {"libreoffice-password.xlsx", "libreoffice-password.xls", "libreoffice-password.ods",
                             "libreoffice-teachers-password.xls"}) {
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(Corpus(QString::fromLatin1(file)), data);
        EXPECT_FALSE(r.ok) << file;
        EXPECT_TRUE(r.detail.endsWith(QStringLiteral("\n文件有密码保护,无法导入。请在电子表格程序中取消密码后再导入")))
            << file << ": " << r.detail.toStdString();
    }
}

// Calc saves an .xls whose workbook structure is protected (with or without a password for the
// structure) encrypted under the format's public default password, as other programs do, and
// every program opens it without asking: it reads as the same list saved as .xlsx.
TEST(SheetCorpusTest, AnXlsWithItsStructureProtectedReadsAsTheSameListUnprotected) {
    const std::vector<std::string> xlsx = Reading(Corpus(QStringLiteral("libreoffice-teachers.xlsx")));
    ASSERT_GT(xlsx.size(), 10u);
    for (const char* file : {"libreoffice-teachers-structure.xls", "libreoffice-teachers-structure-password.xls"})
        EXPECT_EQ(Reading(Corpus(QString::fromLatin1(file))), xlsx) << file;
}

// openpyxl (and pandas through it) names the worksheet by an absolute part path and writes
// every text inline; its formulas carry no result, and are listed as such.
TEST(SheetCorpusTest, OpenpyxlFilesReadWhole) {
    ExpectCells(QStringLiteral("openpyxl.xlsx"),
                {{1, 1, T(u"教师全称")}, {2, 1, T(u"张三")}, {2, 2, T(u"张")}, {2, 3, N(12)}, {2, 4, B(true)},
                 {2, 5, N(46005)}, {2, 6, T(u"语文\n数学")}, {2, 7, T(u"  前后  ")}, {2, 8, kEmpty},
                 {3, 1, T(u"李 四")}, {3, 2, T(u"")}, {3, 3, N(3.5)}, {3, 4, B(false)},
                 {3, 5, N(45351.0 + 8.5 / 24)}, {3, 6, T(u"a\nb\nc")}, {3, 7, T(u"   ")},
                 {4, 1, T(u"王五")}, {4, 2, T(u"1")}, {4, 3, N(-7)}, {6, 1, T(u"合并的标题")}, {8, 2, T(u"@文本")}});
    EXPECT_EQ(Uncomputed(QStringLiteral("openpyxl.xlsx")), (std::vector<std::pair<int, int>>{{2, 8}, {3, 8}, {4, 8}}));
}

// openpyxl with ISO dates writes its date cells as ISO 8601 texts, a time of day alone as
// "08:30:00": each reads as the number Calc shows, a time as a fraction of a day. A date cell
// holding something that is neither a date nor a time still refuses the file as damaged.
TEST(SheetCorpusTest, OpenpyxlIsoDatesAndTimesOfDayRead) {
    ExpectCells(QStringLiteral("openpyxl-iso.xlsx"), {{1, 1, T(u"时间")}, {2, 1, N(8.5 / 24)}, {2, 2, N(46005)},
                                                      {2, 3, N(45351.0 + 8.5 / 24)}, {2, 4, N(86399.5 / 86400)}});
    QTemporaryDir dir;
    for (const char* garbage : {"08:60:00", "24:30:00", "25:00", "08:30:00x", "T08:30", "2025-13-01", "noon"}) {
        SCOPED_TRACE(garbage);
        const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StoredZip::Xlsx(QByteArray(R"(<row r="1"><c r="A1" t="d"><v>)") + garbage + "</v></c></row>"));
        f.close();
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.detail.contains(QStringLiteral("中的日期无效"))) << r.detail.toStdString();
    }
}

// libxlsxwriter marks every workbook to have its formulas computed on opening: the results it
// writes beside them (0, or what the caller gave, as here) are not the program's, so its formula
// cells are listed as holding none.
TEST(SheetCorpusTest, LibxlsxwriterFilesReadWhole) {
    for (const char* file : {"libxlsxwriter.xlsx", "libxlsxwriter-inline.xlsx"}) {
        SCOPED_TRACE(file);
        ExpectCells(QString::fromLatin1(file),
                    {{1, 1, T(u"教师全称")}, {2, 1, T(u"张三")}, {2, 3, N(12)}, {2, 4, B(true)}, {2, 5, N(46005)},
                     {2, 6, T(u"语文\n数学")}, {2, 7, T(u"  前后  ")}, {2, 8, kEmpty}, {3, 1, T(u"高一(1)班")},
                     {3, 2, T(u"李四")}, {3, 8, kEmpty}, {5, 1, T(u"合并的标题")}, {5, 2, kEmpty}});
        EXPECT_EQ(Uncomputed(QString::fromLatin1(file)), (std::vector<std::pair<int, int>>{{2, 8}, {3, 8}}));
    }
}

// A workbook counting dates from 1904 gives the same serial numbers as one counting from 1900.
TEST(SheetCorpusTest, DatesOfThe1904SystemReadAsThe1900System) {
    for (const char* file : {"openpyxl-1904.xlsx", "libreoffice-1904.xlsx", "libreoffice-1904.ods", "libreoffice-1904.xls"}) {
        SCOPED_TRACE(file);
        ExpectCells(QString::fromLatin1(file), {{1, 1, N(46005)}, {1, 2, N(5)}});
    }
}

// Markup that other writers use: rich and phonetic runs in shared strings, empty shared
// strings, cells without references, formula results of each type, ISO dates, spans and line
// breaks in OpenDocument paragraphs.
TEST(SheetCorpusTest, MarkupOfOtherWritersReadsAsWritten) {
    QTemporaryDir dir;
    struct Case {
        const char* why;
        QByteArray bytes;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"shared strings with runs, phonetic runs and an empty string",
         StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>)",
                         "<si><t>张三</t></si><si><r><t>高一</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> (1)班</t></r>"
                         "<rPh sb=\"0\" eb=\"2\"><t>ガク</t></rPh></si><si><t/></si><si><t>_x000D_行_x005F_x000A_</t></si>"),
         {{1, 1, T(u"张三")}, {1, 2, T(u"高一 (1)班")}, {1, 3, T(u"")}, {1, 4, T(u"\r行_x000A_")}}},
        {"cells without references and cached formula results",
         StoredZip::Xlsx(R"(<row><c t="inlineStr"><is><r><t>甲</t></r><r><t>乙</t></r></is></c><c t="str"><f>A1</f><v>算出</v></c>)"
                         R"(<c t="b"><f>TRUE()</f><v>1</v></c><c t="e"><f>1/0</f><v>#DIV/0!</v></c><c><f>1+1</f><v>2</v></c></row>)"
                         R"(<row><c t="d"><v>2025-12-14T12:00:00</v></c><c t="inlineStr"><is><t></t></is></c></row>)"),
         {{1, 1, T(u"甲乙")}, {1, 2, T(u"算出")}, {1, 3, B(true)}, {1, 4, T(u"#DIV/0!")}, {1, 5, N(2)},
          {2, 1, N(46005.5)}, {2, 2, T(u"")}}},
        // White space written as characters is kept as written, as LibreOffice reads it, also
        // the line breaks and indentation of a paragraph laid out over several lines.
        // A table of shared strings named but left out of the file, as an R library writes
        // one: no cell needs it.
        {"a shared-string table named but missing",
         StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>张三</t></is></c><c r="B1"><v>3</v></c></row>)", "<si/>", true),
         {{1, 1, T(u"张三")}, {1, 2, N(3)}}},
        {"spans, tabs, line breaks and white space laid out in an OpenDocument cell",
         StoredZip::Ods(R"(<table:table-row><table:table-cell office:value-type="string"><text:p>
    甲<text:span>乙 <text:s text:c="2"/>丙</text:span><text:tab/>丁<text:line-break/>戊
  </text:p></table:table-cell><table:table-cell office:value-type="time" office:time-value="PT12H00M00S"/>
  <table:table-cell office:value-type="percentage" office:value="0.5"/></table:table-row>)"),
         {{1, 1, T(u"\n    甲乙   丙\t丁\n戊\n  ")}, {1, 2, N(0.5)}, {1, 3, N(0.5)}}},
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("case.") + (c.bytes.contains("content.xml") ? QStringLiteral("ods") : QStringLiteral("xlsx"));
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(f.fileName(), data);
        ASSERT_TRUE(r.ok) << c.why << ": " << r.detail.toStdString();
        for (const Cell& cell : c.cells) {
            const Variant v = data.Item(cell.row, cell.column);
            EXPECT_EQ(Show(v), Show(cell.value)) << c.why << " (" << cell.row << ',' << cell.column << ')';
        }
    }
}

// A writer may save the parts of an .xlsx in UTF-16, with a byte order mark, as the format
// allows: Calc's files with every part so re-encoded, in either byte order, read the same cells.
TEST(SheetCorpusTest, PartsInUtf16ReadAsInUtf8) {
    QTemporaryDir dir;
    for (const auto& [file, bigEndian] : {std::pair{"libreoffice.xlsx", false}, std::pair{"libreoffice-title.xlsx", true}}) {
        SCOPED_TRACE(file);
        QFile source(Corpus(QString::fromLatin1(file)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        platform::sheet::detail::ZipArchive zip;
        ASSERT_TRUE(zip.Open(source.readAll(), 1 << 26).ok);
        SheetData original;
        ASSERT_TRUE(ReadFirstWorksheet(source.fileName(), original).ok);
        StoredZip copy;
        for (const QString& name : zip.Names()) {
            QByteArray part;
            ASSERT_TRUE(zip.Read(name, part).ok);
            if (name.endsWith(QStringLiteral(".xml")) || name.endsWith(QStringLiteral(".rels"))) {
                const QString text = QString::fromUtf8(part).replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
                QByteArray utf16(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2);
                for (const QChar c : text) {
                    const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
                    utf16 += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
                }
                part = utf16;
            }
            copy.Add(name, part);
        }
        const QString path = dir.filePath(QStringLiteral("utf16.xlsx"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(copy.Build());
        f.close();
        SheetData data;
        const SheetResult r = ReadFirstWorksheet(path, data);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        ASSERT_EQ(data.Used(), original.Used());
        for (int row = 1; row <= original.Used().bottom; ++row)
            for (int column = 1; column <= original.Used().right; ++column)
                EXPECT_EQ(Show(data.Item(row, column)), Show(original.Item(row, column))) << row << ',' << column;
    }
}

// A long register as Calc writes it in .ods: 20,000 rows that differ little, every cell in the
// same verbose markup, pack some 75 times, and a file of a third of a megabyte holds 25 MB of
// content. It reads whole, like the same rows in .xlsx.
TEST(SheetCorpusTest, ALongRegisterInOpenDocumentReadsWhole) {
    const QByteArray text = R"(<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>%1</text:p></table:table-cell>)";
    const QByteArray number = R"(<table:table-cell office:value-type="float" office:value="%1" calcext:value-type="float"><text:p>%1</text:p></table:table-cell>)";
    QByteArray content =
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"代课\">";
    constexpr int kRows = 20000;
    for (int i = 0; i < kRows; ++i) {
        content += "<table:table-row table:style-name=\"ro1\">";
        content += QByteArray(number).replace("%1", QByteArray::number(i));
        for (const char* t : {"张三", "李四", "高一(1)班"}) content += QByteArray(text).replace("%1", t);
        content += QByteArray(number).replace("%1", QByteArray::number(1 + i % 2));
        for (const char* t : {"数学", "病假"}) content += QByteArray(text).replace("%1", t);
        content += QByteArray(number).replace("%1", "1");
        content += QByteArray(text).replace("%1", "无");
        content += QByteArray(number).replace("%1", "1");
        content += "</table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    StoredZip zip;
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    zip.AddDeflated(QStringLiteral("content.xml"), {{content}});
    const QByteArray bytes = zip.Build();
    ASSERT_LT(bytes.size(), 512 * 1024);
    ASSERT_GT(content.size(), 50 * bytes.size());
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("register.ods")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    SheetData data;
    const SheetResult r = ReadFirstWorksheet(f.fileName(), data);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(data.Used(), (CellRange{1, 1, kRows, 10}));
    EXPECT_EQ(data.Item(kRows, 1).realValue(), kRows - 1);
    EXPECT_EQ(data.Item(kRows, 4).text(), QStringLiteral("高一(1)班"));
}

// Two substitution registers whose 原因 (=B2&"请假") and 周次 are formulas. Saved by Calc, 2,499
// records read with every result, however the reader's buffers fall across the content. Written by
// odfpy, the formulas hold no result: its text formulas (value type and formula alone, no
// paragraph) are listed with its number formulas.
TEST(SheetCorpusTest, RegistersWithFormulaColumnsReadTheirResultsOrListTheirFormulas) {
    SheetData calc;
    ASSERT_TRUE(ReadFirstWorksheet(Corpus(QStringLiteral("libreoffice-register.ods")), calc).ok);
    EXPECT_EQ(calc.Used(), (CellRange{1, 1, 2500, 9}));
    EXPECT_TRUE(calc.Uncomputed().empty());
    ExpectCells(QStringLiteral("libreoffice-register.ods"),
                {{2, 2, T(u"李四")}, {2, 6, T(u"李四请假")}, {2, 9, N(1)},
                 {1250, 2, T(u"李四")}, {1250, 6, T(u"李四请假")}, {1250, 9, N(32)},
                 {2500, 2, T(u"赵六")}, {2500, 6, T(u"赵六请假")}, {2500, 9, N(63)}});
    ExpectCells(QStringLiteral("odfpy-register.ods"),
                {{2, 1, T(u"赵六")}, {2, 6, kEmpty}, {2, 7, N(45538)}, {2, 9, kEmpty}, {3, 4, N(321)}, {3, 6, kEmpty}});
    EXPECT_EQ(Uncomputed(QStringLiteral("odfpy-register.ods")),
              (std::vector<std::pair<int, int>>{{2, 6}, {2, 9}, {3, 6}, {3, 9}}));
}
