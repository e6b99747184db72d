/*
 * Drives CGradeInfoDlg through its list, edit boxes and command buttons, on a course holding three
 * grades, their class rows, and one assignment and one lesson. Commands are sent with SendCommand
 * or as real mouse and key events. MessageBoxRecorder captures each message box and hands back the
 * queued answers in order. The tests cover list order, choice of new IDs, the duplicate-name and
 * count questions, and the deletion warning at save time with the cascade it writes. They also
 * cover discarding, closing with unsaved changes, and the refusal to save after a failed load.
 * Grid and Stored read the list and the stored table back as '|'-joined rows for comparison.
 */
#include "EntryFixture.h"
#include "WeekGradeRows.h"

#include "entry/CGradeInfoDlg.h"

#include "platform/ui/SpinButton.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::ui;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

// Grades delivered as 002, 000, 001 (初三 2 classes 6 days, 初一 3 classes 5 days, 初二 2 classes
// 5 days), with their class rows and one assignment and lesson in class 00102.
class GradeDlg : public entry_test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // Grades are created as 002, 000, 001, and the opened list shows them reversed as 001,
        // 000, 002; the row indices used in later tests rely on this.
        course.Grade("002", "初三", 2, 6).Grade("000", "初一", 3, 5).Grade("001", "初二", 2, 5);
        for (const char* id : {"00001", "00002", "00003", "00101", "00102", "00201", "00202"})
            course.Banji(id, QString("班") + id);
        // Class 00102 belongs to grade 001 and gets the assignment and the lesson, so deleting 初二
        // or cutting its class count has cascade rows to remove.
        course.Assign("000", "000", "00102", 4).Lesson(MakeLesson("L1", "00102", "000", "000", 111));
    }
    // The list's rows top to bottom, "ID|全称|简称|班数|天数".
    static QStringList Grid(const CGradeInfoDlg& dlg) {
        QStringList rows;
        for (int i = 0; i < dlg.m_List->GetItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << dlg.m_List->GetItemText(i, c);
            rows << cells.join('|');
        }
        return rows;
    }
    // Fills the full-name, short-name and class-count edits. The day count is never typed, so an
    // added row takes whatever day count the dialog is showing.
    static void Type(CGradeInfoDlg& dlg, const QString& full, const QString& shortName, int classes) {
        dlg.SetDlgItemText(1001, full);
        dlg.SetDlgItemText(1002, shortName);
        dlg.SetDlgItemInt(1016, classes);
    }
    static void Select(CGradeInfoDlg& dlg, int row) { dlg.m_List->SetItemSelected(row, true); }
    static bool Enabled(const CGradeInfoDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }
    // Counts a grade's stored classes by matching the first three characters of the class ID.
    int Classes(const QString& grade) {
        platform::db::Recordset rs(course.Db(), "SELECT count(*) AS n FROM BanjiInfo WHERE substr(ID, 1, 3)=?", {grade});
        return rs.GetCollect("n").intBits();
    }
};

}  // namespace

TEST_F(GradeDlg, OpensWithTheStoredGradesInReverseOrderAndTheCascadeTablesLoaded) {
    CGradeInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "年级基本信息录入");
    EXPECT_EQ(Grid(dlg), (QStringList{"001|初二|初二|2|5", "000|初一|初一|3|5", "002|初三|初三|2|6"}));
    EXPECT_EQ(dlg.m_List->horizontalHeaderItem(3)->text(), "班数");
    EXPECT_EQ(dlg.m_List->horizontalHeaderItem(4)->text(), "天数");
    EXPECT_EQ(dlg.m_TeacherSubject.GetSize(), 1);
    // Both spin ranges are set only after a successful load; the load-failure test checks that the
    // day range is then not 7.
    EXPECT_EQ(dlg.Item<SpinButton>(1019)->GetUpper(), 100);
    EXPECT_EQ(dlg.Item<SpinButton>(1020)->GetUpper(), 7);
    EXPECT_EQ(dlg.GetDlgItemText(1016), "0");
    QTest::keyClick(dlg.GetDlgItem(1016), Qt::Key_Up);
    EXPECT_EQ(dlg.GetDlgItemText(1016), "1") << "the arrow keys step the class count";
    // With nothing selected and nothing pending, the day edit 1017, the save command 1012 and the
    // discard command 1015 start disabled.
    EXPECT_FALSE(Enabled(dlg, 1017));
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));

    Select(dlg, 2);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "初三");
    EXPECT_EQ(dlg.m_nBanjishu, 2);
    EXPECT_EQ(dlg.GetDlgItemText(1017), "6");
    // The selected row gets the colour pair yellow and blue, and an unselected row gets black and
    // white.
    EXPECT_EQ(dlg.OnCustomDrawList(2, 0, true), (std::pair{QColor(255, 255, 0), QColor(0, 0, 255)}));
    EXPECT_EQ(dlg.OnCustomDrawList(1, 0, false), (std::pair{QColor(0, 0, 0), QColor(255, 255, 255)}));
}

TEST_F(GradeDlg, ANewGradeTakesTheLowestIDFreeInBothTablesAndTheDayCountShown) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Select(dlg, 2);  // 初三, 6 days
    // Because 002 is still taken while its deletion is pending, the first add gets 003.
    dlg.SendCommand(1011);  // 删除 002: its ID stays taken until the save
    // The spaces around " 高一 " are trimmed when the row is added, as the grid shows 高一.
    Type(dlg, " 高一 ", "高1", 4);
    dlg.SendCommand(1009);
    EXPECT_EQ(Grid(dlg).last(), "003|高一|高1|4|5") << "the day count of the row that was current last";
    EXPECT_EQ(dlg.GetDlgItemText(1016), "4") << "the count edits keep the new grade's values";
    EXPECT_TRUE(Enabled(dlg, 1012));

    // The arrows of the disabled day edit still set the day count of the next grade.
    dlg.Item<SpinButton>(1020)->Step(+1);
    // Stepping the day spin once raises the shown day count from 5 to 6, and the next add picks up
    // that 6.
    EXPECT_EQ(dlg.GetDlgItemText(1017), "6");
    Type(dlg, "高二", "高2", 1);
    dlg.SendCommand(1009);
    EXPECT_EQ(Grid(dlg).last(), "004|高二|高2|1|6");

    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    // The save asks once because 002 is being deleted. 是 lets it write: 002's two classes go and
    // grade 003 gets four classes.
    dlg.SendCommand(1012);
    EXPECT_EQ(Classes("002"), 0);
    EXPECT_EQ(Classes("003"), 4);
    // After the save 002 is free again.
    Type(dlg, "高三", "高3", 0);
    dlg.SendCommand(1009);
    // Only the ID is checked, read as the first '|' field of the last row.
    EXPECT_EQ(Grid(dlg).last().section('|', 0, 0), "002");
}

TEST_F(GradeDlg, DuplicateNamesAskAndOnlyYesGoesOn) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Type(dlg, "初一", "x", 1);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        // 初一 already exists, so adding it raises the Yes/No/Cancel question. 否 adds nothing and
        // leaves nothing pending.
        dlg.SendCommand(1009);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "此年级名已存在是否继续添加?\n请尽量不要有重复的年级名.");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL));
    }
    EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    EXPECT_FALSE(dlg.HasPendingChanges());

    // Changing only the counts or the short name of a grade asks nothing.
    Select(dlg, 0);  // 初二
    // Keeping the full name 初二 while changing the short name and class count raises no question,
    // and the pending update carries the new count 4.
    Type(dlg, "初二", "二", 4);
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1010);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(Grid(dlg)[0], "001|初二|二|4|5");
    EXPECT_EQ(dlg.m_GradeUpdate.GetByID("001").Banjishu, 4);
    Type(dlg, "初一", "二", 4);
    MessageBoxRecorder boxes;
    boxes.Answer(IDCANCEL);
    // Renaming to the existing 初一 asks again, worded for a modify. 取消 leaves the row as it was
    // after the last modify.
    dlg.SendCommand(1010);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"此年级名已存在是否继续修改?\n请尽量不要有重复的年级名."});
    EXPECT_EQ(Grid(dlg)[0], "001|初二|二|4|5");
}

TEST_F(GradeDlg, DeletingAnUnsavedGradeLeavesNothingPendingButTheButtonsStayEnabled) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Type(dlg, "高一", "高一", 2);
    dlg.SendCommand(1009);
    // Deleting the row that was just added cancels its insertion, so nothing is pending, yet save
    // and discard stay enabled.
    dlg.SendCommand(1011);  // the new row is current
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    EXPECT_TRUE(Enabled(dlg, 1012));
    EXPECT_TRUE(Enabled(dlg, 1015));
}

TEST_F(GradeDlg, DiscardingShowsTheStoredGradesInAscendingIDOrder) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Select(dlg, 1);
    dlg.SendCommand(1011);
    Type(dlg, "高一", "高一", 2);
    dlg.SendCommand(1009);
    // Discarding after a delete and an add drops every pending change. The list reloads in
    // ascending ID order, unlike the reversed order shown on opening.
    dlg.SendCommand(1015);
    EXPECT_EQ(Grid(dlg), (QStringList{"000|初一|初一|3|5", "001|初二|初二|2|5", "002|初三|初三|2|6"}));
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
}

TEST_F(GradeDlg, TheDeletionWarningComesFirstAndNoWritesNothing) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Select(dlg, 0);
    dlg.SendCommand(1011);  // 初二 with the lesson and assignment of 00102
    Type(dlg, "高一", "高一", 2);
    dlg.SendCommand(1009);
    const auto before = week_grade_test::Rows(course.Db());
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        // The deletion warning is the first and only box, and the dialog owns it. 否 stops the save
        // with the database unchanged, and both the deletion and the insertion stay pending.
        dlg.SendCommand(1012);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CGradeInfoDlg::DeletionWarning());
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNO));
        EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    }
    EXPECT_EQ(week_grade_test::Rows(course.Db()), before);
    EXPECT_EQ(dlg.m_GradeDelete.GetSize(), 1);
    EXPECT_EQ(dlg.m_GradeInsert.GetSize(), 1);
    EXPECT_TRUE(Enabled(dlg, 1012));

    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    // 是 deletes grade 001's classes together with its lesson and assignment, keeps grade 000's
    // three classes, and clears the pending state.
    dlg.SendCommand(1012);
    EXPECT_EQ(Classes("001"), 0);
    EXPECT_EQ(course.Count("CourseAll"), 0);
    EXPECT_EQ(course.Count("TeacherSubject"), 0);
    EXPECT_EQ(Classes("000"), 3);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
}

TEST_F(GradeDlg, ALoweredCountIsAskedAboutDuringTheSave) {
    CGradeInfoDlg dlg;
    dlg.Create();
    Select(dlg, 0);  // 初二, 2 classes
    Type(dlg, "初二", "初二", 1);
    // Lowering 初二 from 2 classes to 1 raises no question at the modify; the warning comes only
    // when saving.
    dlg.SendCommand(1010);
    const auto before = week_grade_test::Rows(course.Db());
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        dlg.SendCommand(1012);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{CGradeInfoDlg::DeletionWarning()});
    }
    EXPECT_EQ(week_grade_test::Rows(course.Db()), before) << "no grade stays stored below its remaining classes";
    EXPECT_TRUE(dlg.HasPendingChanges());

    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.SendCommand(1012);
    // 是 keeps class 00101 and removes 00102 along with its lesson.
    EXPECT_EQ(Classes("001"), 1);
    EXPECT_EQ(course.Count("CourseAll"), 0) << "class 00102's lesson went with it";
}

TEST_F(GradeDlg, ClosingAsksWithChangesAndClosesOnlyOnceSaved) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    {
        CGradeInfoDlg dlg;
        dlg.Create();
        MessageBoxRecorder boxes;
        // Closing with no changes asks nothing and ends the dialog.
        dlg.SendCommand(IDCANCEL);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(dlg.IsEnded());
    }
    // A trigger makes every GradeInfo insertion fail, so the save attempted on closing throws.
    course.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON GradeInfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CGradeInfoDlg dlg;
    dlg.Create();
    Type(dlg, "高一", "高一", 2);
    dlg.SendCommand(1009);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDCANCEL);
        // 取消 to the save question keeps the dialog open.
        dlg.SendCommand(IDCANCEL);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"年级信息已被更改,是否保存?"});
        EXPECT_FALSE(dlg.IsEnded());
    }
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        // 是 tries to save. The failure is reported in a second box carrying the database error,
        // and the dialog stays open with its changes.
        dlg.SendCommand(IDCANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].caption, "错误提示");
        EXPECT_TRUE(boxes.Boxes()[1].text.startsWith("ADO访问出错:"));
        EXPECT_FALSE(dlg.IsEnded()) << "a failed save keeps the dialog and its changes";
        EXPECT_TRUE(dlg.HasPendingChanges());
    }
    course.Db().Execute("DROP TRIGGER refuse");
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    // With the trigger gone, 是 saves grade 003 with two classes and the dialog ends.
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(Classes("003"), 2);
    EXPECT_EQ(course.Count("GradeInfo"), 4);
}

TEST_F(GradeDlg, OKDoesNothing) {
    CGradeInfoDlg dlg;
    dlg.Create();
    // IDOK is ignored and the dialog does not end.
    dlg.SendCommand(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
}

TEST_F(GradeDlg, ALoadFailureShowsTheDialogsOwnBoxAndLeavesTheRangesUnset) {
    // Dropping TeacherSubject makes the load fail. The dialog reports this in its own box but
    // still lists the three grades.
    course.Db().Execute("DROP TABLE TeacherSubject");
    MessageBoxRecorder boxes;
    CGradeInfoDlg dlg;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("访问出错:"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    EXPECT_NE(dlg.Item<SpinButton>(1020)->GetUpper(), 7);
}

// A deleted grade's ID stays taken while a stored teacher names it, so a new grade never
// collects that teacher; the teacher keeps the dangling ID.
TEST_F(GradeDlg, ANewGradeNeverTakesAnIDThatAStoredTeacherNames) {
    // Teacher 000 names grade 000 as its GradeID.
    course.Teacher("000", "张老师", {}, "000");
    CGradeInfoDlg dlg;
    dlg.Create();
    dlg.show();
    test_support::ClickRow(dlg.m_List, 1);  // 000 初一
    // Deletes 000 初一, and the save that follows, answered with 是, writes it.
    QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
        ASSERT_FALSE(dlg.HasPendingChanges());
    }
    test_support::TypeInto(dlg.Item<QLineEdit>(1001), "体育年级");
    QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
    // 001 and 002 are stored and 000 is still named by the teacher, so the new grade gets 003.
    EXPECT_EQ(dlg.m_List->GetItemText(dlg.m_List->GetItemCount() - 1, 0), "003");
    dlg.SendCommand(1012);
    platform::db::Recordset teacher(course.Db(), "SELECT GradeID FROM TeacherInfo");
    // After the deletion the teacher still holds GradeID 000.
    EXPECT_EQ(teacher.GetCollect("GradeID").text(), "000");
    EXPECT_EQ(Stored("GradeInfo"), (QStringList{"001|初二|初二", "002|初三|初三", "003|体育年级|初二"}));  // 简称 as the row above left it
}

// The counts are read with the names, in the order the user sees them: a count that is not a
// number is told before the duplicate-name question; a class count beyond what the dialog
// takes is refused with a message, before any question, and nothing is added or changed.
TEST_F(GradeDlg, CountsAreCheckedBeforeTheDuplicateQuestionAndAClassCountTooLargeIsRefused) {
    CGradeInfoDlg dlg;
    dlg.Create();
    dlg.show();
    auto* classes = dlg.Item<QLineEdit>(1016);
    {
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), "初一");
        classes->setFocus();
        classes->selectAll();
        // Clearing the class count leaves it not a number. The integer prompt comes before the
        // duplicate-name question, and 否 to that question adds nothing.
        QTest::keyClick(classes, Qt::Key_Backspace);
        MessageBoxRecorder boxes;
        boxes.Answer(IDOK);
        boxes.Answer(IDNO);
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
        const std::vector<QString> said = boxes.Texts();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0], "请输入一个整数。");
        EXPECT_EQ(said[1], "此年级名已存在是否继续添加?\n请尽量不要有重复的年级名.");
        EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    }
    // Both the add command 1009 and the modify command 1010 refuse 250 classes with the range
    // message alone. The duplicate question never comes and the list is unchanged.
    for (const int command : {1009, 1010}) {
        test_support::ClickRow(dlg.m_List, 0);  // 001 初二, 2 classes
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), "初一");
        classes->setFocus();
        classes->selectAll();
        QTest::keyClicks(classes, "250");
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        QTest::mouseClick(dlg.Item<QPushButton>(command), Qt::LeftButton);
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{"班级数应在0到100之间。"}) << command;
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(Grid(dlg), (QStringList{"001|初二|初二|2|5", "000|初一|初一|3|5", "002|初三|初三|2|6"})) << command;
        EXPECT_FALSE(dlg.HasPendingChanges()) << command;
    }
    // 100 classes is what the arrows reach, and is taken.
    classes->selectAll();
    // 100 is the spin's upper bound and is accepted. Row 0 is still current, so the modify stores
    // the new full name 初四 with the count 100.
    QTest::keyClicks(classes, "100");
    test_support::TypeInto(dlg.Item<QLineEdit>(1001), "初四");
    QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
    EXPECT_EQ(Grid(dlg)[0], "001|初四|初二|100|5");
}

// When a table could not be read, saving is refused: the cascade would miss the combined
// classes it never loaded and leave their rows behind.
TEST_F(GradeDlg, NoSaveAfterAFailedLoad) {
    // A combined class over classes 00102 and 00201 is stored, then its class table is renamed so
    // that the dialog's load fails.
    course.Heban("000", "000", "000", 2, {"00102", "00201"});
    course.Db().Execute("ALTER TABLE HebankeB RENAME TO HebankeB_away");
    CGradeInfoDlg dlg;
    {
        MessageBoxRecorder boxes;
        dlg.Create();
        ASSERT_EQ(boxes.Boxes().size(), 1u);  // the load error
    }
    // Restoring the table does not matter: the dialog keeps track of the failed load and refuses
    // to save with its own message.
    course.Db().Execute("ALTER TABLE HebankeB_away RENAME TO HebankeB");
    dlg.show();
    test_support::ClickRow(dlg.m_List, 1);  // 000 初一
    QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
    ASSERT_EQ(boxes.Texts(), std::vector<QString>{"数据未能完整读取,不能保存。请关闭后重新打开。"});
    EXPECT_TRUE(dlg.HasPendingChanges());
    EXPECT_EQ(Stored("GradeInfo").size(), 3);
    // The combined class rows are left untouched.
    EXPECT_EQ(course.Count("HebankeTS"), 1);
    EXPECT_EQ(course.Count("HebankeB"), 2);
    // Closing asks; 是 cannot save, so the dialog stays; 否 closes with nothing written.
    boxes.Clear();
    boxes.Answer(IDYES);
    // 是 to the close question cannot save, so the dialog stays open; 否 then ends it without
    // writing anything.
    dlg.SendCommand(IDCANCEL);
    EXPECT_FALSE(dlg.IsEnded());
    boxes.Answer(IDNO);
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(Stored("GradeInfo").size(), 3);
}
