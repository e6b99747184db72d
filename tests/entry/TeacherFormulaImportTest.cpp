// A teacher list whose short names and periods are formulas: a file holding their results
// imports them, a file written by a library that cannot compute them is refused whole, naming
// the cells, with nothing imported.
#include "entry/CTeacherInfoDlg.h"

#include "StoredZip.h"
#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>

using test_support::MessageBoxRecorder;

namespace {

// 李四 with 简称 =LEFT(A2,1) and 任课节数 =2*6 under the list's header, in the shape openpyxl
// writes (texts inline); `formulas` are the two formula cells, `workbookTail` ends the workbook part.
QByteArray OpenpyxlShaped(const QByteArray& formulas, const QByteArray& workbookTail) {
    // The sheet's first row holds only the header 教师全称 in A1. Row 2 holds 李四 in A2 followed by the
    // formula cells passed in, so the refused cells are B2 and E2.
    return StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>教师全称</t></is></c></row>)"
                           R"(<row r="2"><c r="A2" t="inlineStr"><is><t>李四</t></is></c>)" +
                               formulas + "</row>",
                           {}, false, workbookTail);
}

// Returns true only when the file opened and every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The same list written by libxlsxwriter, which writes 0 beside each formula.
bool WriteWithLibxlsxwriter(const QString& path) {
    // libxlsxwriter counts rows and columns from zero. (1,1) is B2 and (1,4) is E2, the two cells
    // named in the refusal.
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    worksheet_write_string(sheet, 0, 0, "教师全称", nullptr);
    worksheet_write_string(sheet, 1, 0, "李四", nullptr);
    worksheet_write_formula(sheet, 1, 1, "=LEFT(A2,1)", nullptr);
    worksheet_write_formula(sheet, 1, 4, "=2*6", nullptr);
    // The workbook goes to disk on close. Any error there fails the case's ASSERT before the
    // import runs.
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

TEST(TeacherFormulaImport, FormulasImportTheirResultsOrTheFileIsRefused) {
    // The count 2 and the cell list B2、E2 match the two formula cells every writer here produces.
    const QString refusal = QStringLiteral("文件中有2个公式没有计算结果,请用电子表格程序打开并保存后再导入\n(B2、E2)");
    struct Case {
        const char* why;
        std::function<bool(const QString& path)> write;
        bool imported;
    };
    // Only the first case holds cached results (李 and 12). The other two leave results to be
    // computed when the file is opened, so the import has no value to read.
    const Case cases[] = {
        {"results held, as a spreadsheet program saves them",
         [](const QString& path) {
             return WriteBytes(path, OpenpyxlShaped(R"(<c r="B2" t="str"><f>LEFT(A2,1)</f><v>李</v></c>)"
                                                    R"(<c r="E2"><f>2*6</f><v>12</v></c>)",
                                                    {}));
         },
         true},
        {"openpyxl: empty results, computed on opening",
         [](const QString& path) {
             return WriteBytes(path, OpenpyxlShaped(R"(<c r="B2"><f>LEFT(A2,1)</f><v></v></c><c r="E2"><f>2*6</f><v/></c>)",
                                                    R"(<calcPr calcId="124519" fullCalcOnLoad="1"/>)"));
         },
         false},
        {"libxlsxwriter: 0 written, computed on opening", WriteWithLibxlsxwriter, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test_support::CourseFixture course;
        // 张三 is there before the import, so the stored list has a fixed baseline whichever way the
        // import goes.
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0).Teacher("001", "张三");
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        const QString path = course.Dir() + "/教师信息.xlsx";
        ASSERT_TRUE(c.write(path));
        // The chooser answers the file dialog with this path. The previous chooser is kept and put
        // back once the dialog closes.
        const auto previous =
            CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
        {
            CTeacherInfoDlg dlg;
            dlg.Create();
            dlg.show();
            MessageBoxRecorder boxes;
            // 1170 is 导入. Either way it must raise exactly one box: the count of teachers imported
            // or the refusal.
            QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
            ASSERT_EQ(boxes.Texts().size(), 1u);
            if (c.imported) {
                EXPECT_EQ(boxes.Texts()[0], QStringLiteral("共导入成功1位教师\r\n有0位教师已有"));
                // 保存 is clicked only after a successful import. In a refused import, 1012 staying
                // disabled shows there is nothing to save.
                QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
            } else {
                // The file's fault, told as such over the dialog: no database box, no English word.
                EXPECT_EQ(boxes.Texts()[0], QStringLiteral("无法导入此文件:\r\n") + path + "\n" + refusal);
                EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("导入失败"));
                EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
                // A negative index means 李四 never reached the dialog's list.
                EXPECT_LT(dlg.m_TeacherAll.FindByName(QStringLiteral("李四")), 0);
                EXPECT_FALSE(dlg.Item<QPushButton>(1012)->isEnabled());
            }
        }
        CCourseFileDlg::SetTestChooser(previous);
        // Releases the dialog's connection before the stored rows are read directly from the file.
        g_pConnection = std::make_unique<platform::db::Connection>();
        QStringList stored;
        for (platform::db::Recordset rs(course.Db(), "SELECT Quancheng, Jiancheng, Num FROM TeacherInfo ORDER BY ID"); !rs.IsEOF();
             rs.MoveNext())
            stored << VariantToString(rs.GetCollect("Quancheng")) + "/" + VariantToString(rs.GetCollect("Jiancheng")) + "/" +
                          VariantToString(rs.GetCollect("Num"));
        // Sorting makes the comparison independent of the order of IDs.
        stored.sort();
        // 李 comes from LEFT(A2,1) on 李四 and 12 from 2*6. A refused file leaves only 张三, with no
        // teacher added.
        EXPECT_EQ(stored, c.imported ? QStringList({"张三/张三/0", "李四/李/12"}) : QStringList({"张三/张三/0"}));
    }
}
