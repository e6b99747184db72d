// A course selection sheet can never make the course unopenable: cells whose periods the course
// cannot hold are skipped and counted, and the saved course opens again; periods typed
// full-width are read as typed; every other cell left out is counted with its reason.
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "selection/SheetKeys.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "support/MessageBoxRecorder.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::Variant;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

using Cells = std::vector<std::tuple<int, int, Variant>>;

class SelectionImportRules : public ::testing::Test {
protected:
    void SetUp() override {
        SmallSchool(course);
        previous = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg&) { return std::optional<QString>(path); });
    }
    void TearDown() override { CCourseFileDlg::SetTestChooser(previous); }

    // The cells written by the program's workbook writer into an .xlsx file that the import reads.
    void WriteSheet(const Cells& cells) {
        platform::sheet::Workbook book;
        for (const auto& [row, column, value] : cells)
            book.Worksheets(1).Cells(row, column).SetValue2(value);
        path = files.path() + "/选课表.xlsx";
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    }
    // The user clicks the import button, reads the summary, clicks 保存; nothing else is said.
    template <class Dlg>
    void ImportAndSave(Dlg& dlg, int importButton, int saveButton, const QString& summary) {
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.template Item<QPushButton>(importButton), Qt::LeftButton);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], summary);
        ASSERT_TRUE(dlg.GetDlgItem(saveButton)->isEnabled());
        QTest::mouseClick(dlg.template Item<QPushButton>(saveButton), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    }
    QStringList Stored(const QString& sql) {
        QStringList out;
        for (platform::db::Recordset rs(course.Db(), sql); !rs.IsEOF(); rs.MoveNext())
            out << VariantToString(rs.GetCollect("k")) + "=" + VariantToString(rs.GetCollect("n"));
        return out;
    }

    CourseFixture course;
    CCourseFileDlg::Chooser previous;
    QTemporaryDir files;
    QString path;
};

Variant Label(const char* name, const char* id) { return Variant(selection::SheetLabel(S(name), S(id))); }

}  // namespace

TEST_F(SelectionImportRules, GradeSelectionsWithPeriodsOutOfRangeAreSkipped) {
    WriteSheet({{1, 2, Label("语文", "001")}, {1, 3, Label("数学", "002")},
                {2, 1, Label("高一", "001")}, {2, 2, 5},   {2, 3, 9999},
                {3, 1, Label("高二", "002")}, {3, 2, 253}, {3, 3, 252}});
    CGradeSubjectDlg dlg(&course.Db());
    ImportAndSave(dlg, 1015, 1051, S("共导入成功2门任课\r\n有0门任课已有\r\n有2门任课的节数超出允许的范围,未导入"));
    EXPECT_EQ(Stored("SELECT GradeID || '/' || SubjectID AS k, Num AS n FROM GradeSubject ORDER BY 1"),
              (QStringList{"001/001=5", "002/002=252"}));
    EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
}

TEST_F(SelectionImportRules, AssignmentsWithPeriodsOutOfRangeAreSkipped) {
    course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 4);
    WriteSheet({{1, 2, Label("语文", "001")},       {1, 3, S("节数")}, {1, 4, Label("数学", "002")}, {1, 5, S("节数")},
                {2, 1, Label("高一(1)班", "00101")}, {2, 2, S("张老师")}, {2, 3, 5},   {2, 4, S("李老师")}, {2, 5, 9999},
                {3, 1, Label("高一(2)班", "00102")}, {3, 2, S("王老师")}, {3, 3, 253}});
    CTeacherSubjectDlg dlg(&course.Db());
    ImportAndSave(dlg, 1092, 1038, S("共导入成功1门任课\r\n有0门任课已有\r\n有2门任课的节数超出允许的范围,未导入"));
    EXPECT_EQ(Stored("SELECT TeacherID || '/' || SubjectID || '/' || BanjiID AS k, Num AS n FROM TeacherSubject"),
              QStringList{"001/001/00101=5"});
    EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
}

// Periods typed with a Chinese input method are the numbers they show.
TEST_F(SelectionImportRules, GradeSelectionsTypedFullWidthAreRead) {
    WriteSheet({{1, 2, Label("语文", "001")}, {1, 3, Label("数学", "002")},
                {2, 1, Label("高一", "001")}, {2, 2, S("５")}, {2, 3, S("\u3000１２ ")},
                {3, 1, Label("高二", "002")}, {3, 2, S("6")}, {3, 3, S("－１")}});
    CGradeSubjectDlg dlg(&course.Db());
    // A negative count is no number of periods: left out and told.
    ImportAndSave(dlg, 1015, 1051, S("共导入成功3门任课\r\n有0门任课已有\r\n有1门任课的节数超出允许的范围,未导入"));
    EXPECT_EQ(Stored("SELECT GradeID || '/' || SubjectID AS k, Num AS n FROM GradeSubject ORDER BY 1"),
              (QStringList{"001/001=5", "001/002=12", "002/001=6"}));
}

// Whatever a grade selection sheet holds that the import leaves out is counted by its reason: a
// row of a grade the course lacks, a column of a subject it lacks, periods that read as no
// number. Empty cells, cells of 0 and rows and columns with nothing in them are no selection.
TEST_F(SelectionImportRules, GradeSelectionCellsLeftOutAreCountedByReason) {
    WriteSheet({{1, 2, Label("语文", "001")}, {1, 3, Label("物理", "099")}, {1, 4, Label("数学", "002")},
                {1, 5, Label("化学", "098")},
                {2, 1, Label("高一", "001")}, {2, 2, 5},  {2, 3, 3},   {2, 4, S("五节")},
                {3, 1, Label("高三", "003")}, {3, 2, 5},  {3, 4, 2},
                {4, 1, S("高二")},            {4, 2, 6},
                {5, 1, Label("高二", "002")}, {5, 2, 0},  {5, 4, S("4节")},
                {6, 1, Label("初一", "009")}});
    CGradeSubjectDlg dlg(&course.Db());
    ImportAndSave(dlg, 1015, 1051,
                  S("共导入成功2门任课\r\n有0门任课已有\r\n有2行的年级无法识别,未导入\r\n有1列的科目无法识别,未导入\r\n"
                    "有1门选课的节数不是数字,未导入"));
    EXPECT_EQ(Stored("SELECT GradeID || '/' || SubjectID AS k, Num AS n FROM GradeSubject ORDER BY 1"),
              (QStringList{"001/001=5", "002/002=4"}));
}

// Whatever a teacher selection sheet holds that the import leaves out is counted by its reason,
// each once: a row of a class the course lacks, a column pair of a subject it lacks, a name no
// teacher bears (named), periods without a teacher, a teacher without periods above 0, a subject
// the class's grade does not have.
TEST_F(SelectionImportRules, TeacherSelectionCellsLeftOutAreCountedByReason) {
    course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("002"), S("001"), 5).GradeSubject(S("002"), S("002"), 5);
    WriteSheet({{1, 2, Label("语文", "001")},       {1, 3, S("节数")}, {1, 4, Label("数学", "002")}, {1, 5, S("节数")},
                {1, 6, Label("物理", "099")},       {1, 7, S("节数")},
                {2, 1, Label("高一(1)班", "00101")}, {2, 2, S("张老师")}, {2, 3, 5}, {2, 4, S("李老师")}, {2, 5, 4},
                {2, 6, S("王老师")},                 {2, 7, 2},
                {3, 1, Label("高一(2)班", "00102")}, {3, 2, S("赵老师")}, {3, 3, 5},
                {3, 4, S("\u3000")},                {3, 5, 4},
                {4, 1, Label("高二(1)班", "00201")}, {4, 2, S("李老师")}, {4, 3, S("五")}, {4, 4, S("王老师")}, {4, 5, 0},
                {5, 1, Label("高三(1)班", "00301")}, {5, 2, S("张老师")}, {5, 3, 5}});
    CTeacherSubjectDlg dlg(&course.Db());
    ImportAndSave(dlg, 1092, 1038,
                  S("共导入成功1门任课\r\n有0门任课已有\r\n有1门任课的教师找不到(赵老师),未导入\r\n"
                    "有1门任课没有填写教师,未导入\r\n有1门任课的科目不是该班年级的选课,未导入\r\n"
                    "有1行的班级无法识别,未导入\r\n有1列的科目无法识别,未导入\r\n"
                    "有2门任课的节数没有填写或不是正数,未导入"));
    EXPECT_EQ(Stored("SELECT TeacherID || '/' || SubjectID || '/' || BanjiID AS k, Num AS n FROM TeacherSubject"),
              QStringList{"001/001/00101=5"});
}
