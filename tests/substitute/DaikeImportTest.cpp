// The substitution import on a real course file stores only real records: dates to the day,
// rows that identify no substitution skipped and counted, numbers in text columns as digits;
// and a save whose deletion or change finds no stored row fails instead of passing.
#include "RegisterWindow.h"
#include "SubstituteFixture.h"

#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/ListCtrl.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "support/MessageBoxRecorder.h"

#include "RepeatedTextSheet.h"
#include "StoredZip.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cmath>
#include <functional>

using namespace substitute_test;
using platform::Variant;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

struct Import : RegisterWindow {
    FixedClock clock;
    CourseFixture course;
    QTemporaryDir dir;

    Import() {
        SmallSchool(course);
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        Open(course.Path());
    }
    ~Import() { Close(); }
    // Writes the rows under the layout's header and imports the file through the button.
    void importRows(const std::vector<std::vector<Variant>>& rows) {
        platform::sheet::Workbook book;
        platform::sheet::Worksheet& ws = book.Worksheets(1);
        const char* headers[] = {"代课教师", "请假教师", "班级", "节次", "科目", "原因", "日期", "性质", "周次"};
        for (int c = 0; c < 9; ++c)
            ws.Cells(1, c + 1).SetValue2(S(headers[c]));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    ws.Cells(int(r) + 2, int(c) + 1).SetValue2(rows[r][c]);
        const QString path = dir.filePath(S("代课表.xlsx"));
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        view->SendCommand(1180);
    }
    // The register list's rows, as texts.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < view->m_RecordList->GetItemCount(); ++i)
            out << view->m_RecordList->GetItemText(i, 0) + "/" + view->m_RecordList->GetItemText(i, 1);
        return out;
    }
    std::vector<double> storedDates() {
        std::vector<double> out;
        platform::db::Recordset rows(course.Db(), S("SELECT Riqi FROM Daike ORDER BY Riqi"));
        for (; !rows.IsEOF(); rows.MoveNext())
            out.push_back(rows.GetCollect(S("Riqi")).realValue());
        return out;
    }
};

Variant Serial(int y, int m, int d, double hours = 0) { return Variant(Day(y, m, d).m_dt + hours / 24); }

}  // namespace

// A date cell with a time of day (10:30) is stored as its day, so the record can later be
// deleted and changed like any other.
TEST(DaikeImport, DatesAreKeptToTheDaySoLaterDeletesFindTheRow) {
    MessageBoxRecorder boxes;
    Import s;
    s.importRows({{S("赵六"), S("王五"), S("1班"), 213, S("语文"), S("开会"), Serial(2024, 3, 5, 10.5), S("01"), 3}});
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], S("共导入成功1门代课\r\n有0门代课已有"));
    ASSERT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
    EXPECT_EQ(s.view->m_DaikeAdded.GetAtByAbsent(0).Riqi, Day(2024, 3, 5));
    s.view->SendCommand(1017);
    EXPECT_EQ(s.storedDates(), (std::vector<double>{Day(2024, 3, 4).m_dt, Day(2024, 3, 5).m_dt}));

    const int at = s.view->m_DaikeShown.FindBySubstitute(Record("王五", "赵六", 213, Day(2024, 3, 5)));
    ASSERT_GE(at, 0);
    s.view->DeleteShown({at});
    ASSERT_TRUE(s.view->SaveChanges());
    EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    EXPECT_EQ(s.course.Count(S("Daike")), 1);
}

// Rows without both teachers, a date and a slot are skipped and counted; nothing hidden is
// stored for them (no record dated 1899-12-30).
TEST(DaikeImport, RowsThatIdentifyNoSubstitutionAreSkippedAndCounted) {
    MessageBoxRecorder boxes;
    Import s;
    s.importRows({
        {S("赵六"), S("王五"), S("1班"), 213, S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {Variant(), S("王五"), S("1班"), 214, S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("赵六"), Variant(), S("1班"), 215, S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("赵六"), S("王五"), S("1班"), 216, S("语文"), S("开会"), Variant(), S("01"), 3},
        {S("赵六"), S("王五"), S("1班"), Variant(), S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("赵六"), S("王五"), S("1班"), 311, S("语文"), S("开会"), S("不是日期"), S("01"), 3},
        {Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), 3},
        // Rows that hold nothing are no records and are not counted: empty texts, white space,
        // and a note beside the layout's nine columns.
        {S(""), S(" "), S("\u3000"), S(""), S("\t"), S(""), S(""), S(""), S("")},
        {Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), S("备注")},
    });
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // The row of a date that reads as none is told apart from those lacking a value.
    EXPECT_EQ(boxes.Texts()[0], S("共导入成功1门代课\r\n有0门代课已有\r\n有5行缺少教师、日期或节次,未导入\r\n"
                                  "有1行的日期或节次无法识别,未导入"));
    EXPECT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
    s.view->SendCommand(1017);
    EXPECT_EQ(s.course.Count(S("Daike")), 2);
    for (double d : s.storedDates())
        EXPECT_GE(d, Day(2024, 1, 1).m_dt);
}

// A row repeating a substitution of an earlier row, or giving a teacher a second one at the same
// slot, counts as present; a stored record deleted before the import comes back as a change, and
// the save leaves the course as the sheet says.
TEST(DaikeImport, RowsClashingWithEarlierRowsArePresentAndADeletedRecordComesBack) {
    MessageBoxRecorder boxes;
    Import s;
    s.frame->show();
    s.view->RefreshShown({true, -100, false, -100});
    const int stored = s.view->m_DaikeShown.FindBySubstitute(Record("张三", "李四", 112, Day(2024, 3, 4)));
    ASSERT_GE(stored, 0);
    s.view->DeleteShown({stored});
    ASSERT_EQ(s.view->m_DaikeDeleted.GetSize(), 1);
    s.importRows({
        {S("李四"), S("张三"), S("1班"), 112, S("语文"), S("又开会"), Serial(2024, 3, 4), S("01"), 3},
        {S("赵六"), S("王五"), S("1班"), 213, S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("赵六"), S("王五"), S("1班"), 213, S("语文"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("赵六"), S("张三"), S("2班"), 213, S("数学"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
        {S("李四"), S("王五"), S("2班"), 213, S("数学"), S("开会"), Serial(2024, 3, 5), S("01"), 3},
    });
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("共导入成功2门代课\r\n有3门代课已有")});
    EXPECT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
    EXPECT_EQ(s.view->m_DaikeChanged.GetSize(), 1);
    EXPECT_EQ(s.view->m_DaikeDeleted.GetSize(), 0);
    EXPECT_EQ(s.view->m_DaikeWorking.GetSize(), 2);
    EXPECT_EQ(s.view->m_RecordList->GetItemCount(), 2);
    EXPECT_TRUE(s.view->GetDlgItem(1017)->isEnabled());
    QTest::mouseClick(s.view->GetDlgItem(1017), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(s.storedDates(), (std::vector<double>{Day(2024, 3, 4).m_dt, Day(2024, 3, 5).m_dt}));
}

// A class short name or a leave type that the spreadsheet took for a number reads as its digits.
TEST(DaikeImport, IntegralNumbersInTextColumnsReadAsDigits) {
    MessageBoxRecorder boxes;
    Import s;
    s.importRows({{S("赵六"), S("王五"), 1.0, 213.0, 2.0, 3.0, Serial(2024, 3, 5), 1.0, 3.0}});
    ASSERT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
    const tagDAIKE r = s.view->m_DaikeAdded.GetAtByAbsent(0);
    EXPECT_EQ(r.Banji, S("1"));
    EXPECT_EQ(r.Subject, S("2"));
    EXPECT_EQ(r.Yuanyin, S("3"));
    EXPECT_EQ(r.Xingzhi, S("1"));
    EXPECT_EQ(r.Timeslice.Code(), 213);
    EXPECT_EQ(r.Zhouci, 3);
}

// A deletion or a change whose row is gone from the file (removed by another user after the
// register was opened) fails the save: the error box shows, nothing is written, the changes
// stay pending.
TEST(DaikeImport, ADeleteOrUpdateMatchingNoRowFailsTheSave) {
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "delete");
        MessageBoxRecorder boxes;
        Import s;
        s.view->RefreshShown({true, -100, false, -100});
        const tagDAIKE stored = Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会");
        const int at = s.view->m_DaikeShown.FindBySubstitute(stored);
        ASSERT_GE(at, 0);
        s.view->DeleteShown({at});
        if (update)
            ASSERT_EQ(s.view->AddDaike(Record("张三", "李四", 112, Day(2024, 3, 4), "02", "改了")), 1);
        s.course.Db().Execute(S("DELETE FROM Daike"));
        s.course.Db().Execute(S("INSERT INTO Daike (YTeacher, MTeacher, Timeslice, Riqi) VALUES ('王五', '赵六', 111, 45000)"));
        EXPECT_FALSE(s.view->SaveChanges());
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(boxes.Texts()[0].contains(update ? S("无法修改代课记录") : S("无法删除代课记录")))
            << boxes.Texts()[0].toStdString();
        EXPECT_TRUE(s.view->HasPending());
        EXPECT_EQ(s.course.Count(S("Daike")), 1);
    }
}

// A file read to its end gives the summary, also when it held no row: an empty sheet and a sheet
// of the header alone import 0 and find 0. A file that is not a workbook shows why it was refused,
// and nothing more: no summary of an import that did not happen.
TEST(DaikeImport, EveryImportReadToItsEndEndsWithTheSummaryOfItsCounts) {
    const QString none = S("共导入成功0门代课\r\n有0门代课已有");
    struct Case {
        const char* file;
        std::function<bool(const QString& path)> write;
        QString refusal;  // what follows the path when the file is refused; none: the summary
    };
    const std::vector<Case> cases{
        {"空.xlsx", [](const QString& path) { return platform::sheet::WriteXlsx(platform::sheet::Workbook(), path).ok; },
         {}},
        {"表头.xlsx",
         [](const QString& path) {
             platform::sheet::Workbook book;
             book.Worksheets(1).Cells(1, 1).SetValue2(S("代课教师"));
             return platform::sheet::WriteXlsx(book, path).ok;
         },
         {}},
        {"说明.xls",
         [](const QString& path) {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write("this is not a workbook at all") > 0;
         },
         S("\n不是可以识别的电子表格文件(支持 .xlsx、.ods、.xls)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageBoxRecorder boxes;
        Import s;
        s.frame->show();
        const QStringList before = s.listed();
        const QString path = s.dir.filePath(S(c.file));
        ASSERT_TRUE(c.write(path));
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], c.refusal.isEmpty() ? none : S("无法导入此文件:\r\n") + path + c.refusal);
        EXPECT_FALSE(s.view->HasPending());
        EXPECT_EQ(s.listed(), before);
    }
}

// School systems export their tables under a .xls name as a web page, as text or as an XML
// spreadsheet of Excel 2003, in one encoding or another. Each is refused with what it is and
// how to make a workbook of it; nothing joins the register.
TEST(DaikeImport, AFileThatIsNoWorkbookSaysWhatItIsAndHowToMakeOne) {
    const auto utf16 = [](const char* text) {
        const QString s = S(text);
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : s)
            bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return bytes;
    };
    const QByteArray spreadsheet2003 =
        "<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
        "<Worksheet ss:Name=\"Sheet1\"><Table><Row><Cell><Data ss:Type=\"String\">代课教师</Data></Cell></Row></Table>"
        "</Worksheet></Workbook>";
    const QString webPage = S("网页(HTML 表格)");
    const QString text = S("文本(用逗号或制表符分隔的数据,如 CSV 文件)");
    const QString xml = S("以 XML 保存的电子表格(Excel 2003 XML 格式)");
    struct Case {
        const char* file;
        QByteArray bytes;
        QString is;
    };
    const std::vector<Case> cases{
        {"成绩.xls",
         "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\r\n"
         "<head><meta name=ProgId content=Excel.Sheet></head><body><table><tr><td>代课教师</td></tr></table></body></html>",
         webPage},
        {"代课表.xlsx", "\xEF\xBB\xBF\r\n<!-- 导出 -->\r\n<!DOCTYPE html>\r\n<HTML><BODY><TABLE><TR><TD>代课教师</TD></TR></TABLE>", webPage},
        {"代课表.xls", "\xB4\xFA\xBF\xCE\xBD\xCC\xCA\xA6,\xB1\xBB\xB4\xFA\xBD\xCC\xCA\xA6\r\n", text},  // GBK
        {"导出.xls", utf16("代课教师\t被代教师\r\n胡洋\t孙霞静\r\n"), text},                              // Unicode text
        {"代课表.xls", spreadsheet2003, xml},
        {"代课表.xlsx", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"), xml},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageBoxRecorder boxes;
        Import s;
        s.frame->show();
        const QString path = s.dir.filePath(S(c.file));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.bytes) == c.bytes.size());
        f.close();
        Import::Choose(path);
        QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("无法导入此文件:\r\n") + path + S("\n文件名是 .") +
                                                      QFileInfo(path).suffix() + S(",内容却是") + c.is +
                                                      S(",不是电子表格工作簿,不能直接导入。请用电子表格程序(如 WPS 表格、Excel、"
                                                        "LibreOffice Calc)打开它,另存为 .xlsx 格式的工作簿,再导入另存的文件。")});
        EXPECT_FALSE(s.view->HasPending());
    }
}

// Sheets written by LibreOffice whose cells hold formats or empty texts beyond their two records
// give the one summary of the two records, saved as .ods, .xlsx or .xls alike: a title row
// coloured across the sheet above the table at B2, a column formatted whole beside it, a
// drop-down list of leave types on H2:H200 (which .xls and .xlsx keep as 197 more rows of
// formatted empty cells), and a formula giving an empty text in K5.
TEST(DaikeImport, SheetsOfFormattedOrEmptyCellsImportTheirRecordsAloneFromEveryFormat) {
    for (const char* file : {"libreoffice-title.ods", "libreoffice-title.xlsx", "libreoffice-title.xls",
                             "libreoffice-column.ods", "libreoffice-column.xlsx", "libreoffice-column.xls",
                             "libreoffice-dropdown.ods", "libreoffice-dropdown.xlsx", "libreoffice-dropdown.xls",
                             "libreoffice-emptytext.ods", "libreoffice-emptytext.xlsx", "libreoffice-emptytext.xls"}) {
        SCOPED_TRACE(file);
        MessageBoxRecorder boxes;
        Import s;
        s.frame->show();
        const QString path = S(TOLVARI_SHEET_CORPUS "/") + QString::fromLatin1(file);
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], S("共导入成功2门代课\r\n有0门代课已有"));
        ASSERT_EQ(s.view->m_DaikeAdded.GetSize(), 2);
        const tagDAIKE first = s.view->m_DaikeAdded.GetAtByAbsent(0);
        const tagDAIKE second = s.view->m_DaikeAdded.GetAtByAbsent(1);
        EXPECT_EQ(QSet<QString>({first.MTeacher + first.YTeacher, second.MTeacher + second.YTeacher}),
                  QSet<QString>({S("赵六王五"), S("李四王五")}));
    }
}

// A file of 2 KB that delivers 666,663 cells of a million characters each ends at once: the
// reader counts the text of every cell it fills, refuses the file as holding too much text, and
// the import says so, and only so.
TEST(DaikeImport, AFileOfManyHugeTextsEndsAtOnce) {
    MessageBoxRecorder boxes;
    Import s;
    s.frame->show();
    const QString path = s.dir.filePath(S("代课表.ods"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_LT(file.write(RepeatedLongTextOds()), 4096);
    file.close();
    CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
    const std::vector<QString> said = boxes.Texts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].startsWith(S("无法导入此文件:\r\n") + path) && said[0].contains(S("文字过多")))
        << said[0].toStdString();
    EXPECT_FALSE(s.view->HasPending());
}

namespace {

// A register row of 赵六 for 王五 on 5 March 2024 whose 原因 is =A2&"请假" and 周次
// =WEEKNUM(G2)-9, in the shape openpyxl writes: texts inline, the formulas with empty results,
// the workbook marked to compute them on opening.
QByteArray OpenpyxlRegister() {
    auto text = [](const char* ref, const char* t) {
        return QByteArray("<c r=\"") + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
    };
    return StoredZip::Xlsx("<row r=\"1\">" + text("A1", "代课教师") + text("F1", "原因") + text("I1", "周次") +
                               "</row><row r=\"2\">" + text("A2", "赵六") + text("B2", "王五") + text("C2", "1班") +
                               R"(<c r="D2" t="n"><v>213</v></c>)" + text("E2", "语文") +
                               R"(<c r="F2"><f>A2&amp;"请假"</f><v></v></c><c r="G2" t="n"><v>45356</v></c>)" +
                               text("H2", "01") + R"(<c r="I2"><f>WEEKNUM(G2)-9</f><v/></c></row>)",
                           {}, false, R"(<calcPr calcId="124519" fullCalcOnLoad="1"/>)");
}

// The same written by libxlsxwriter, which writes 0 beside each formula.
bool WriteRegisterWithLibxlsxwriter(const QString& path) {
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "代课教师", nullptr);
    worksheet_write_string(sheet, 1, 0, "赵六", nullptr);
    worksheet_write_string(sheet, 1, 1, "王五", nullptr);
    worksheet_write_string(sheet, 1, 2, "1班", nullptr);
    worksheet_write_number(sheet, 1, 3, 213, nullptr);
    worksheet_write_string(sheet, 1, 4, "语文", nullptr);
    worksheet_write_formula(sheet, 1, 5, "=A2&\"请假\"", nullptr);
    worksheet_write_number(sheet, 1, 6, 45356, nullptr);
    worksheet_write_string(sheet, 1, 7, "01", nullptr);
    worksheet_write_formula(sheet, 1, 8, "=WEEKNUM(G2)-9", nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// A register whose 原因 and 周次 are formulas. Written by a library that cannot compute them, the
// file is refused, naming the cells, and nothing is imported: not 原因 "" or "0" and 周次 0. So
// is odfpy's .ods, whose text formulas hold neither a value nor a paragraph and count with its
// number formulas. The same register opened and saved by LibreOffice holds their results and
// imports them, in every format.
TEST(DaikeImport, FormulasImportTheirResultsOrTheFileIsRefused) {
    const QString none = S("共导入成功0门代课\r\n有0门代课已有");
    const QString refusal = S("文件中有2个公式没有计算结果,请用电子表格程序打开并保存后再导入\n(F2、I2)");
    struct Case {
        const char* file;
        std::function<bool(const QString& path)> write;  // none: the corpus file
        QString refused;                                  // none: the file imports
    };
    const std::vector<Case> cases{
        {"openpyxl.xlsx",
         [](const QString& path) {
             QFile f(path);
             const QByteArray bytes = OpenpyxlRegister();
             return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
         },
         refusal},
        {"libxlsxwriter.xlsx", WriteRegisterWithLibxlsxwriter, refusal},
        {"odfpy-register.ods", {}, S("文件中有4个公式没有计算结果,请用电子表格程序打开并保存后再导入\n(F2、I2、F3、I3)")},
        {"libreoffice-formulas.xlsx", {}, {}},
        {"libreoffice-formulas.ods", {}, {}},
        {"libreoffice-formulas.xls", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageBoxRecorder boxes;
        Import s;
        s.frame->show();
        const QStringList before = s.listed();
        const QString path = c.write ? s.dir.filePath(S(c.file)) : S(TOLVARI_SHEET_CORPUS "/") + S(c.file);
        if (c.write)
            ASSERT_TRUE(c.write(path));
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
        const std::vector<QString> said = boxes.Texts();
        if (!c.refused.isEmpty()) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_TRUE(said[0].contains(c.refused)) << said[0].toStdString();
            EXPECT_FALSE(s.view->HasPending());
            EXPECT_EQ(s.listed(), before);
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], S("共导入成功1门代课\r\n有0门代课已有"));
        ASSERT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
        const tagDAIKE added = s.view->m_DaikeAdded.GetAtByAbsent(0);
        EXPECT_EQ(added.MTeacher, S("赵六"));
        EXPECT_EQ(added.Yuanyin, S("赵六请假"));
        EXPECT_EQ(added.Zhouci, 1);
    }
}

// A register of 2,499 records saved by LibreOffice Calc as .ods, whose 原因 (=B2&"请假") and 周次
// (weeks from the first record's date) are formulas with their results beside them: its content
// is read in many pieces, and every record comes in whole, each formula's result with it.
TEST(DaikeImport, ALongCalcRegisterWithFormulaColumnsImportsWhole) {
    MessageBoxRecorder boxes;
    Import s;
    s.frame->show();
    const QString path = S(TOLVARI_SHEET_CORPUS "/libreoffice-register.ods");
    CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], S("共导入成功2499门代课\r\n有0门代课已有"));
    ASSERT_EQ(s.view->m_DaikeAdded.GetSize(), 2499);
    const double first = Day(2024, 9, 2).m_dt;
    QStringList wrong;  // records whose formula results are not what Calc computed
    for (int i = 0; i < s.view->m_DaikeAdded.GetSize(); ++i) {
        const tagDAIKE r = s.view->m_DaikeAdded.GetAtByAbsent(i);
        const int week = int(r.Riqi.m_dt - first) / 7 + 1;
        if (r.Yuanyin != r.YTeacher + S("请假") || r.Zhouci != week)
            wrong << QStringLiteral("%1 %2 %3").arg(r.YTeacher, r.Yuanyin).arg(r.Zhouci);
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.mid(0, 5).join(S("; ")).toStdString();
}
