// A formula cell reads as the result the file holds beside it, and as no value where the file
// holds none: a formula alone (save an empty text as Calc writes it), an empty result of a type
// other than text, or any result of a workbook whose writer left its formulas to be computed on
// opening. Such cells are listed, in
// every format, so that an import can refuse what it cannot read.
#include "LegacyXlsBuilder.h"
#include "StoredZip.h"
#include "ShownValue.h"
#include "platform/sheet/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::sheet;
using platform::Variant;

namespace {

using Positions = std::vector<std::pair<int, int>>;

LegacyXlsBuilder LegacyFormulas(bool uncalced) {
    LegacyXlsBuilder xls;
    xls.Text(1, 0, QStringLiteral("甲"));
    xls.Formula(0, 0, 24);
    xls.Formula(0, 1, 0, 0x0002);  // to be computed on opening, as a writer that cannot compute marks it
    xls.Formula(0, 2, 7, 0x0001);  // computed at every change (NOW()): its result stands
    if (uncalced) xls.Uncalced();
    return xls;
}

}  // namespace

TEST(SheetFormulaTest, FormulasWithoutTheirResultAreListedNotRead) {
    const QByteArray xlsxCells =
        R"(<row r="1"><c r="A1"><f>1+1</f><v>2</v></c><c r="B1" t="str"><f>""</f><v></v></c>)"
        R"(<c r="C1"><f>1+1</f><v></v></c><c r="D1"><f>1+1</f></c><c r="E1" t="str"><f>A1&amp;"x"</f></c>)"
        R"(<c r="F1" t="b"><f>TRUE()</f><v/></c><c r="G1" t="e"><f>1/0</f><v>#DIV/0!</v></c></row>)"
        R"(<row r="2"><c r="A2"><f t="shared" ref="A2:A3" si="0">1+2</f><v>3</v></c><c r="B2"><v>5</v></c></row>)";
    const QByteArray libraryCells = R"(<row r="1"><c r="A1"><f>1+1</f><v>0</v></c><c r="B1" t="str"><f>"x"</f><v>0</v></c>)"
                                    R"(<c r="C1"><v>5</v></c><c r="D1" t="inlineStr"><is><t>甲</t></is></c></row>)";
    const QByteArray odsCells =
        R"(<table:table-row><table:table-cell table:formula="of:=1+1" office:value-type="float" office:value="2"/>)"
        R"(<table:table-cell table:formula="of:=1+1"/><table:table-cell table:formula="of:=1+1" office:value-type="float"/>)"
        R"(<table:table-cell table:formula="of:=&quot;&quot;" office:value-type="string" office:string-value=""><text:p/></table:table-cell>)"
        R"(<table:table-cell table:formula="of:=[.A1]" table:number-columns-repeated="2"/>)"
        R"(<table:table-cell table:formula="of:=[.A1]&amp;&quot;x&quot;" office:value-type="string"><text:p>2x</text:p></table:table-cell>)"
        // A text formula as odfpy writes it: neither its value nor a paragraph. An empty paragraph
        // is an empty text. A date formula without its date.
        R"(<table:table-cell table:formula="of:=[.A1]&amp;&quot;请假&quot;" office:value-type="string"/>)"
        R"(<table:table-cell table:formula="of:=&quot;&quot;" office:value-type="string"><text:p/></table:table-cell>)"
        R"(<table:table-cell table:formula="of:=[.A1]+45000" office:value-type="date"/>)"
        R"(</table:table-row>)";
    struct Case {
        const char* name;
        QByteArray bytes;
        std::vector<std::pair<std::pair<int, int>, Variant>> cells;  // (row, column) from A1
        Positions uncomputed;
    };
    const Case cases[] = {
        {"computed.xlsx", StoredZip::Xlsx(xlsxCells),
         {{{1, 1}, Variant(2.0)}, {{1, 2}, Variant(QString())}, {{1, 3}, {}}, {{1, 4}, {}}, {{1, 5}, {}}, {{1, 6}, {}},
          {{1, 7}, Variant(QStringLiteral("#DIV/0!"))}, {{2, 1}, Variant(3.0)}},
         {{1, 3}, {1, 4}, {1, 5}, {1, 6}}},
        // libxlsxwriter writes 0 for every formula and marks the workbook to be computed on
        // opening, as openpyxl does (with empty results): what stands beside them is no result.
        {"library.xlsx", StoredZip::Xlsx(libraryCells, {}, false, R"(<calcPr calcId="124519" fullCalcOnLoad="1"/>)"),
         {{{1, 1}, {}}, {{1, 2}, {}}, {{1, 3}, Variant(5.0)}, {{1, 4}, Variant(QStringLiteral("甲"))}},
         {{1, 1}, {1, 2}}},
        {"calc-off.xlsx", StoredZip::Xlsx(libraryCells, {}, false, R"(<calcPr fullCalcOnLoad="0"/>)"),
         {{{1, 1}, Variant(0.0)}, {{1, 2}, Variant(QStringLiteral("0"))}},
         {}},
        {"formulas.ods", StoredZip::Ods(odsCells),
         {{{1, 1}, Variant(2.0)}, {{1, 2}, {}}, {{1, 3}, {}}, {{1, 4}, Variant(QString())}, {{1, 5}, {}}, {{1, 6}, {}},
          {{1, 7}, Variant(QStringLiteral("2x"))}, {{1, 8}, {}}, {{1, 9}, Variant(QString())}, {{1, 10}, {}}},
         {{1, 2}, {1, 3}, {1, 5}, {1, 6}, {1, 8}, {1, 10}}},
        // Calc writes a formula whose result is an empty text as the formula alone, and the result
        // of every other: saved by Calc, such a cell is empty, not listed.
        {"calc.ods", StoredZip::Ods(odsCells, "LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2"),
         {{{1, 1}, Variant(2.0)}, {{1, 2}, {}}, {{1, 3}, {}}, {{1, 5}, {}}, {{1, 8}, {}}, {{1, 9}, Variant(QString())}},
         {{1, 3}, {1, 8}, {1, 10}}},
        {"formulas.xls", LegacyFormulas(false).Build(),
         {{{1, 1}, Variant(24.0)}, {{1, 2}, {}}, {{1, 3}, Variant(7.0)}, {{2, 1}, Variant(QStringLiteral("甲"))}},
         {{1, 2}}},
        {"uncalced.xls", LegacyFormulas(true).Build(),
         {{{1, 1}, {}}, {{1, 2}, {}}, {{1, 3}, {}}, {{2, 1}, Variant(QStringLiteral("甲"))}},
         {{1, 1}, {1, 2}, {1, 3}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        SheetData data;
        ReadCounters counters;
        const SheetResult r = ReadFirstWorksheet(path, data, {}, &counters);
        ASSERT_TRUE(r.ok) << r.detail.toStdString();
        EXPECT_EQ(data.Used().top, 1);
        EXPECT_EQ(data.Used().left, 1);
        for (const auto& [at, value] : c.cells)
            EXPECT_EQ(Show(data.Item(at.first, at.second)), Show(value)) << at.first << ',' << at.second;
        EXPECT_EQ(data.Uncomputed(), c.uncomputed);
        EXPECT_EQ(counters.formulasUncomputed, qint64(c.uncomputed.size()));
    }
}
