#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetReader.h"
#include "platform/ui/ListCtrl.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "shell/CCourseFileDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace selection_test;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

QStringList Said(const MessageBoxRecorder& boxes) {
    QStringList out;
    for (const auto& box : boxes.Boxes())
        out << box.caption + ":" + box.text;
    return out;
}

QStringList Stored(CourseFixture& course, const QString& sql) {
    QStringList out;
    platform::db::Recordset rs(course.Db(), sql);
    for (; !rs.IsEOF(); rs.MoveNext())
        out << VariantToString(rs.GetCollect("a")) + "/" + VariantToString(rs.GetCollect("b")) + "/" +
                   VariantToString(rs.GetCollect("c")) + "=" + VariantToString(rs.GetCollect("n"));
    return out;
}

QStringList StoredGradeSubject(CourseFixture& course) {
    return Stored(course, "SELECT GradeID AS a, SubjectID AS b, '' AS c, Num AS n FROM GradeSubject ORDER BY 1, 2");
}

QStringList StoredAssignments(CourseFixture& course) {
    return Stored(course,
                  "SELECT TeacherID AS a, SubjectID AS b, BanjiID AS c, Num AS n FROM TeacherSubject ORDER BY 1, 2, 3");
}

// The file dialogs answer with `chosen` (nothing: cancelled) and note their texts; the desktop
// only notes what it was asked to show.
class SelectionSheets : public ::testing::Test {
protected:
    void SetUp() override {
        previous = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg& dlg) -> std::optional<QString> {
            dialogs << QString(dlg.IsOpenDialog() ? "open" : "save") + "/" + dlg.m_strCaption + "/" + dlg.m_strOkText +
                           "/" + dlg.InitialFileName();
            if (chosen.isEmpty())
                return std::nullopt;
            return chosen;
        });
    }
    void TearDown() override { CCourseFileDlg::SetTestChooser(previous); }

    static void School(CourseFixture& course) {
        SmallSchool(course);
        course.GradeSubject(S("001"), S("001"), 5)
            .GradeSubject(S("001"), S("002"), 4)
            .GradeSubject(S("001"), S("003"), 2)
            .GradeSubject(S("001"), S("006"), 3)
            .GradeSubject(S("002"), S("001"), 6);
    }

    CCourseFileDlg::Chooser previous;
    QString chosen;
    QStringList dialogs;
    std::vector<QString> opened;
    platform::sheet::DesktopOpenerOverride desktop{[this](const QString& path) {
        opened.push_back(path);
        return true;
    }};
    QTemporaryDir files;
};

}  // namespace

// Exported from one course and imported into another with the same grades and subjects but no
// selections: the save stores the same rows.
TEST_F(SelectionSheets, GradeSelectionsTravelThroughAFile) {
    CourseFixture from;
    School(from);
    chosen = files.path() + "/年级选课表.xls";
    {
        CGradeSubjectDlg dlg(&from.Db());
        dlg.Create();
        EXPECT_TRUE(dlg.GetDlgItem(1063)->isEnabled());
        MessageBoxRecorder boxes;
        dlg.SendCommand(1063);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], files.path() + "/年级选课表.xlsx");
    EXPECT_EQ(dialogs.last(), "save/导出年级选课/保存/年级选课表.xlsx");

    CourseFixture to;
    SmallSchool(to);
    chosen = opened[0];
    CGradeSubjectDlg dlg(&to.Db());
    dlg.Create();
    ASSERT_TRUE(Choose(dlg.Item<QComboBox>(1030), S("高一")));
    EXPECT_FALSE(dlg.GetDlgItem(1051)->isEnabled());
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1015);
        EXPECT_EQ(Said(boxes), QStringList{"Tolvari:共导入成功5门任课\r\n有0门任课已有"});
    }
    EXPECT_EQ(dialogs.last(), "open/导入年级选课/导入/年级选课表.xls");
    EXPECT_TRUE(dlg.GetDlgItem(1051)->isEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(1052)->isEnabled());
    // The grade shown lists the new rows and counts them.
    EXPECT_EQ(dlg.Item<platform::ui::ListCtrl>(1028)->GetItemCount(), 4);
    EXPECT_EQ(dlg.GetDlgItemText(1093), S("高一已选课总节数:14 节"));
    EXPECT_EQ(to.Count("GradeSubject"), 0);  // nothing stored before the save
    EXPECT_EQ(dlg.SaveChanges(), SaveOutcome::Saved);
    EXPECT_EQ(StoredGradeSubject(to), StoredGradeSubject(from));

    // The same file again: every cell is there already.
    MessageBoxRecorder boxes;
    dlg.SendCommand(1015);
    EXPECT_EQ(Said(boxes), QStringList{"Tolvari:共导入成功0门任课\r\n有5门任课已有"});
    EXPECT_FALSE(dlg.HasPending());
}

// A missing file, a file that is no spreadsheet and a sheet of other columns change nothing and
// say so (the sheet's unknown grade and subject counted); a cancelled file dialog says nothing.
TEST_F(SelectionSheets, BadFilesLeaveTheGradeSelectionAlone) {
    CourseFixture course;
    School(course);
    CGradeSubjectDlg dlg(&course.Db());
    dlg.Create();
    const QString junk = files.path() + "/junk.xls";
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no workbook");
    }
    const QString other = files.path() + "/other.xlsx";
    {
        platform::sheet::Workbook book;
        book.Worksheets(1).Cells(1, 2).SetValue2(platform::Variant(S("姓名")));
        book.Worksheets(1).Cells(2, 1).SetValue2(platform::Variant(S("高一")));
        book.Worksheets(1).Cells(2, 2).SetValue2(platform::Variant(3));
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, other).ok);
    }
    for (const QString& path : {QString(), files.path() + "/none.xls", junk, other}) {
        SCOPED_TRACE(path.toStdString());
        chosen = path;
        MessageBoxRecorder boxes;
        dlg.SendCommand(1015);
        const QStringList said = Said(boxes);
        if (path.isEmpty())
            EXPECT_TRUE(said.isEmpty());
        else if (path == junk) {
            // The failure is told; no summary claims an import that did not happen.
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].startsWith(S("导入失败:无法导入此文件:\r\n") + junk + "\n")) << said[0].toStdString();
        } else if (path == other)
            EXPECT_EQ(said, QStringList{"Tolvari:共导入成功0门任课\r\n有0门任课已有\r\n有1行的年级无法识别,未导入\r\n"
                                        "有1列的科目无法识别,未导入"});
        else
            EXPECT_EQ(said, QStringList{"Tolvari:" + path + " 不存在!"});
        EXPECT_FALSE(dlg.HasPending());
        EXPECT_FALSE(dlg.GetDlgItem(1051)->isEnabled());
    }
    // No spreadsheet program: nothing written, nothing shown.
    chosen.clear();
    dlg.SendCommand(1063);
    EXPECT_TRUE(opened.empty());
}

// The stored assignments go out in the form and come back into a course without them; the
// template is the form alone.
TEST_F(SelectionSheets, AssignmentsTravelThroughAFile) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture from;
    School(from);
    from.Assign(S("001"), S("001"), S("00101"), 5)
        .Assign(S("002"), S("002"), S("00101"), 4)
        .Assign(S("003"), S("003"), S("00102"), 2)
        .Assign(S("003"), S("001"), S("00201"), 6);
    chosen = files.path() + "/教师选课表.xls";
    {
        CTeacherSubjectDlg dlg(&from.Db());
        dlg.Create();
        MessageBoxRecorder boxes;
        dlg.SendCommand(1174);
        EXPECT_EQ(dialogs.last(), "save/导出教师选课/保存/教师选课表.xlsx");
        chosen = files.path() + "/模板.xlsx";
        dlg.SendCommand(1144);
        EXPECT_EQ(dialogs.last(), "save/生成模板/保存/教师选课表.xlsx");
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    ASSERT_EQ(opened.size(), 2u);
    platform::sheet::SheetData form;
    ASSERT_TRUE(platform::sheet::ReadFirstWorksheet(opened[1], form).ok);
    for (const auto& [pos, value] : form.Values())
        EXPECT_TRUE(pos.first == 1 || pos.second == 1) << pos.first << "," << pos.second;

    CourseFixture to;
    School(to);
    chosen = opened[0];
    CTeacherSubjectDlg dlg(&to.Db());
    dlg.Create();
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1092);
        EXPECT_EQ(Said(boxes), QStringList{"Tolvari:共导入成功4门任课\r\n有0门任课已有"});
    }
    EXPECT_EQ(dialogs.last(), "open/导入教师选课/导入/教师选课表.xls");
    EXPECT_TRUE(dlg.GetDlgItem(1038)->isEnabled());
    EXPECT_EQ(to.Count("TeacherSubject"), 0);
    // The imported rows are written together: one refused row stores none of them and keeps
    // them all pending for the next save.
    to.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON TeacherSubject WHEN NEW.BanjiID='00201' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        MessageBoxRecorder boxes;
        EXPECT_EQ(dlg.SaveChanges(), SaveOutcome::Failed);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    }
    EXPECT_EQ(to.Count("TeacherSubject"), 0);
    EXPECT_EQ(dlg.m_TeacherSubjectInsert.GetSize(), 4);
    to.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    EXPECT_EQ(dlg.SaveChanges(), SaveOutcome::Saved);
    EXPECT_EQ(StoredAssignments(to), StoredAssignments(from));

    // Bad files change nothing; an unreadable one is told as the file's fault, with no summary.
    const QString junk = files.path() + "/junk.xls";
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK not really");
    }
    chosen = junk;
    MessageBoxRecorder boxes;
    dlg.SendCommand(1092);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("导入失败"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("无法导入此文件:\r\n") + junk + "\n")) << boxes.Boxes()[0].text.toStdString();
    chosen = opened[1];  // the template: nothing to take
    dlg.SendCommand(1092);
    EXPECT_EQ(Said(boxes).last(), S("Tolvari:共导入成功0门任课\r\n有0门任课已有"));
    EXPECT_FALSE(dlg.HasPending());
    EXPECT_FALSE(dlg.GetDlgItem(1038)->isEnabled());
}

// An imported assignment shows in the chosen teacher's list and in the class view at once.
TEST_F(SelectionSheets, AnImportRefreshesBothViews) {
    CourseFixture course;
    School(course);
    platform::sheet::Workbook book;
    auto& sheet = book.Worksheets(1);
    sheet.Cells(1, 2).SetValue2(platform::Variant(S("数学\r\n002")));
    sheet.Cells(2, 1).SetValue2(platform::Variant(S("高一(1)班\r\n00101")));
    sheet.Cells(2, 2).SetValue2(platform::Variant(S("李老师")));
    sheet.Cells(2, 3).SetValue2(platform::Variant(4));
    chosen = files.path() + "/one.xlsx";
    ASSERT_TRUE(platform::sheet::WriteXlsx(book, chosen).ok);

    CTeacherSubjectDlg dlg(&course.Db());
    dlg.Create();
    auto* teachers = dlg.Item<QListWidget>(1057);
    test_support::ClickListText(teachers, "李老师");
    ASSERT_TRUE(Choose(dlg.Item<QComboBox>(1045), S("高一(1)班")));
    ASSERT_NE(dlg.Item<QComboBox>(1031)->findText(S("数学 (正课)")), -1);
    MessageBoxRecorder boxes;
    dlg.SendCommand(1092);
    EXPECT_EQ(dlg.Item<platform::ui::ListCtrl>(1044)->GetItemCount(), 1);
    // 数学 has no open periods left in the class, so it is no longer offered.
    EXPECT_EQ(dlg.Item<QComboBox>(1031)->findText(S("数学 (正课)")), -1);
    EXPECT_EQ(dlg.Item<platform::ui::ListCtrl>(1046)->GetItemCount(), 2);  // 数学 and the class's 自习
}

// The workload of the working set, with one message per assignment of a type it does not count.
TEST_F(SelectionSheets, TheWorkloadSheetIsSavedAndShown) {
    CourseFixture course;
    School(course);
    course.Assign(S("001"), S("001"), S("00101"), 5).Assign(S("001"), S("003"), S("00101"), 2);
    chosen = files.path() + "/工作量.xlsx";
    CTeacherSubjectDlg dlg(&course.Db());
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1015);
    EXPECT_EQ(Said(boxes), QStringList{"Tolvari:不支持的科目类型!"});
    ASSERT_EQ(opened.size(), 1u);
    platform::sheet::SheetData sheet;
    ASSERT_TRUE(platform::sheet::ReadFirstWorksheet(opened[0], sheet).ok);
    EXPECT_EQ(sheet.RowsCount(), 4);
    EXPECT_EQ(VariantToString(sheet.Item(4, 1)), S("张老师"));
    EXPECT_EQ(VariantToInt(sheet.Item(4, 2)), 5);
    EXPECT_EQ(VariantToInt(sheet.Item(4, 5)), 7);
}

// 删除班级任课 with nothing selected does nothing; with rows selected, the stored assignments
// among them become pending deletions and self-study rows stay.
TEST_F(SelectionSheets, DeletingTheClassSelection) {
    CourseFixture course;
    School(course);
    course.Assign(S("001"), S("001"), S("00101"), 5).Assign(S("002"), S("002"), S("00101"), 4);
    CTeacherSubjectDlg dlg(&course.Db());
    dlg.Create();
    ASSERT_TRUE(Choose(dlg.Item<QComboBox>(1045), S("高一(1)班")));
    auto* list = dlg.Item<platform::ui::ListCtrl>(1046);
    ASSERT_EQ(list->GetItemCount(), 3);
    dlg.SendCommand(1039);
    EXPECT_FALSE(dlg.HasPending());
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemSelected(i, true);
    dlg.SendCommand(1039);
    EXPECT_EQ(dlg.m_TeacherSubjectDelete.GetSize(), 2);
    EXPECT_EQ(list->GetItemCount(), 1);  // the class's 自习
    EXPECT_TRUE(dlg.GetDlgItem(1038)->isEnabled());
}
