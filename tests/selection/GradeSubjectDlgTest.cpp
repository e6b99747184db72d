/*
 * Drives the grade-subject dialog through its controls by numeric ID. These are the grade combo
 * 1030, subject combo 1031, list 1028, periods edit 1027 and total label 1093, plus commands 1009
 * (add), 1036 (delete), 1051 (save), 1052 (discard) and IDCANCEL (close). Each test opens a new
 * dialog over a small school whose grade 001 stores 001=5 and 006=2. Answers to message boxes are
 * queued in a MessageBoxRecorder before the command that raises them, and the recorded caption and
 * text are checked afterwards. Most tests send commands directly. The last one shows the dialog
 * and uses real mouse clicks, and also checks that deleting a subject removes lessons.
 */
#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/SpinButton.h"
#include "selection/CGradeSubjectDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include "platform/db/Recordset.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::ui::ListCtrl;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

// Create() builds the controls without showing the dialog. That is enough for tests that act
// through SendCommand and setText.
struct Opened {
    CourseFixture course;
    std::unique_ptr<CGradeSubjectDlg> dlg;
    Opened() {
        SmallSchool(course);
        course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("006"), 2);
        dlg = std::make_unique<CGradeSubjectDlg>(&course.Db());
        dlg->Create();
    }
    // Typed accessors for the list, grade combo and subject combo, looked up by control ID on each
    // call.
    ListCtrl* list() { return dlg->Item<ListCtrl>(1028); }
    QComboBox* grades() { return dlg->Item<QComboBox>(1030); }
    QComboBox* subjects() { return dlg->Item<QComboBox>(1031); }
    // Joins the three columns of each list row with '|', for example "语文|正课|5".
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < list()->GetItemCount(); ++i)
            out << list()->GetItemText(i, 0) + "|" + list()->GetItemText(i, 1) + "|" + list()->GetItemText(i, 2);
        return out;
    }
    // Sets the text directly rather than typing it, so the dialog's own change handling applies
    // the clamping tested below.
    void typePeriods(const QString& text) { dlg->Item<QLineEdit>(1027)->setText(text); }
};

}  // namespace

// On opening, no grade is chosen, the list and total are blank, periods start at 1, and buttons
// 1051, 1052 and 1035 are disabled.
TEST(GradeSubjectDlg, OpensWithNothingChosenAndTheCombosInTextOrder) {
    Opened o;
    EXPECT_EQ(o.dlg->windowTitle(), S("年级选课"));
    EXPECT_EQ(o.grades()->currentIndex(), -1);
    EXPECT_EQ(o.list()->GetItemCount(), 0);
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), QString());
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("1"));
    EXPECT_FALSE(o.dlg->GetDlgItem(1051)->isEnabled());
    EXPECT_FALSE(o.dlg->GetDlgItem(1052)->isEnabled());
    EXPECT_FALSE(o.dlg->GetDlgItem(1035)->isEnabled());
    QStringList sortedSubjects = ComboTexts(o.subjects());
    EXPECT_TRUE(sortedSubjects.contains(S("自习 (自习)")));
    EXPECT_TRUE(sortedSubjects.contains(S("音乐")));
    EXPECT_TRUE(sortedSubjects.contains(S("语文 (正课)")));
    QStringList expected = sortedSubjects;
    // Ordinal code-point comparison, not locale order; the subject combo is expected to be sorted
    // this way.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    EXPECT_EQ(sortedSubjects, expected);
    EXPECT_EQ(ComboTexts(o.grades()), QStringList({S("高一"), S("高二")}));
}

// Subject 006 (自习) is listed before 001 (语文), and the total is 5+2=7. A grade with no stored rows
// shows an empty list and 0.
TEST(GradeSubjectDlg, ChoosingAGradeShowsItsRowsInDescendingSubjectOrderAndItsTotal) {
    Opened o;
    ASSERT_TRUE(Choose(o.grades(), S("高一")));
    EXPECT_EQ(o.rows(), QStringList({S("自习|自习|2"), S("语文|正课|5")}));
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("高一已选课总节数:7 节"));
    ASSERT_TRUE(Choose(o.grades(), S("高二")));
    EXPECT_EQ(o.rows(), QStringList());
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("高二已选课总节数:0 节"));
}

// Selecting row 1 chooses 语文 and copies its 5 periods. Choosing 数学, which the grade lacks, clears
// the selection but keeps 5. Choosing 自习 reselects row 0 and shows 2.
TEST(GradeSubjectDlg, ClickingARowChoosesItsSubjectAndChoosingAnAbsentSubjectClearsTheRow) {
    Opened o;
    Choose(o.grades(), S("高一"));
    o.list()->SetItemSelected(1, true);
    EXPECT_EQ(o.subjects()->currentText(), S("语文 (正课)"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("5"));
    Choose(o.subjects(), S("数学 (正课)"));
    EXPECT_EQ(o.list()->GetSelectedCount(), 0);
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("5"));
    Choose(o.subjects(), S("自习 (自习)"));
    EXPECT_EQ(o.list()->GetSelectedItems(), std::vector<int>({0}));
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("2"));
}

// The edit is clamped to 1..100: 0 becomes 1, 101 and 150 become 100, and 37 is kept. m_nJieshu
// follows the shown value.
TEST(GradeSubjectDlg, ThePeriodsEditKeepsToTheSpinRange) {
    Opened o;
    const std::vector<std::pair<const char*, const char*>> cases = {{"0", "1"}, {"101", "100"}, {"150", "100"}, {"37", "37"}};
    for (const auto& [typed, shown] : cases) {
        o.typePeriods(S(typed));
        EXPECT_EQ(o.dlg->GetDlgItemText(1027), S(shown)) << typed;
        EXPECT_EQ(o.dlg->m_nJieshu, S(shown).toInt()) << typed;
    }
}

// Adding 数学=4 places it between the existing rows, selects it, and raises the total from 7 to 11.
// The repeated add with 9 is ignored. Delete then removes the selected new row, which cancels the
// addition, so save and discard are disabled again.
TEST(GradeSubjectDlg, AddingAndDeletingDriveTheListTheTotalAndTheButtons) {
    Opened o;
    Choose(o.grades(), S("高一"));
    Choose(o.subjects(), S("数学 (正课)"));
    o.typePeriods(S("4"));
    o.dlg->SendCommand(1009);
    EXPECT_EQ(o.rows(), QStringList({S("自习|自习|2"), S("数学|正课|4"), S("语文|正课|5")}));
    EXPECT_EQ(o.list()->GetSelectedItems(), std::vector<int>({1}));
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("高一已选课总节数:11 节"));
    EXPECT_TRUE(o.dlg->GetDlgItem(1051)->isEnabled());
    EXPECT_TRUE(o.dlg->GetDlgItem(1052)->isEnabled());
    // The same subject again changes nothing.
    o.typePeriods(S("9"));
    o.dlg->SendCommand(1009);
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("高一已选课总节数:11 节"));
    o.dlg->SendCommand(1036);
    EXPECT_EQ(o.rows(), QStringList({S("自习|自习|2"), S("语文|正课|5")}));
    EXPECT_FALSE(o.dlg->GetDlgItem(1051)->isEnabled());
    EXPECT_FALSE(o.dlg->GetDlgItem(1052)->isEnabled());
}

// Deleting stored 语文 and then discarding brings back both stored rows and leaves no pending
// deletion.
TEST(GradeSubjectDlg, DiscardShowsTheStoredRowsAgain) {
    Opened o;
    Choose(o.grades(), S("高一"));
    Choose(o.subjects(), S("语文 (正课)"));
    o.dlg->SendCommand(1036);
    EXPECT_EQ(o.rows(), QStringList({S("自习|自习|2")}));
    o.dlg->SendCommand(1052);
    EXPECT_EQ(o.rows(), QStringList({S("自习|自习|2"), S("语文|正课|5")}));
    EXPECT_FALSE(o.dlg->GetDlgItem(1051)->isEnabled());
    EXPECT_FALSE(o.dlg->m_GradeSubjectDelete.GetSize());
}

// A save with pending deletions shows the 警告 box first. With No, nothing is written and save stays
// enabled. With Yes, the row is removed and save is disabled; the recorder now holds two boxes.
TEST(GradeSubjectDlg, SavingWithDeletionsAsksOnceAndNoWritesNothing) {
    Opened o;
    Choose(o.grades(), S("高一"));
    Choose(o.subjects(), S("语文 (正课)"));
    o.dlg->SendCommand(1036);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDNO);
    o.dlg->SendCommand(1051);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("警告"));
    EXPECT_EQ(boxes.Boxes()[0].text, S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(o.course.Count(S("GradeSubject")), 2);
    EXPECT_TRUE(o.dlg->GetDlgItem(1051)->isEnabled());
    boxes.Answer(platform::ui::IDYES);
    o.dlg->SendCommand(1051);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(o.course.Count(S("GradeSubject")), 1);
    EXPECT_FALSE(o.dlg->GetDlgItem(1051)->isEnabled());
}

// Only an addition (语文 at the default 1 period in grade 002) is pending, so Yes saves without a
// deletion warning. That is why one answer and one box suffice, and a saved row makes the count 3.
TEST(GradeSubjectDlg, TheCloseQuestionsAnswers) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool closed;
        int stored;
    };
    using namespace platform::ui;
    const std::vector<Case> cases = {
        {"cancel keeps the dialog", {IDCANCEL}, false, 2},
        {"no closes without writing", {IDNO}, true, 2},
        {"yes saves and closes", {IDYES}, true, 3},
    };
    for (const Case& c : cases) {
        Opened o;
        Choose(o.grades(), S("高二"));
        Choose(o.subjects(), S("语文 (正课)"));
        o.dlg->SendCommand(1009);
        MessageBoxRecorder boxes;
        for (int a : c.answers)
            boxes.Answer(a);
        o.dlg->SendCommand(platform::ui::IDCANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].text, S("年级选课信息已被更改,是否保存?"));
        EXPECT_EQ(boxes.Boxes()[0].caption, S("提示"));
        EXPECT_EQ(o.dlg->IsEnded(), c.closed) << c.name;
        EXPECT_EQ(o.course.Count(S("GradeSubject")), c.stored) << c.name;
    }
}

// The trigger refuses the insert, so after Yes a second, error box is shown. The dialog stays open
// with its pending change and save still enabled.
TEST(GradeSubjectDlg, YesToTheCloseQuestionKeepsTheDialogWhenTheSaveFails) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Opened o;
    Choose(o.grades(), S("高二"));
    Choose(o.subjects(), S("语文 (正课)"));
    o.dlg->SendCommand(1009);
    o.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON GradeSubject BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    o.dlg->SendCommand(platform::ui::IDCANCEL);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(S("ADO访问出错:")));
    EXPECT_FALSE(o.dlg->IsEnded());
    EXPECT_TRUE(o.dlg->HasPending());
    EXPECT_TRUE(o.dlg->GetDlgItem(1051)->isEnabled());
}

// With nothing pending, the close command ends the dialog without a question.
TEST(GradeSubjectDlg, ClosingWithoutChangesAsksNothing) {
    Opened o;
    o.dlg->SendCommand(platform::ui::IDCANCEL);
    EXPECT_TRUE(o.dlg->IsEnded());
}

// Deleting a grade's subject takes the assignments of that subject in the grade's classes and,
// with them, their lessons; nothing of another subject or grade goes.
TEST(GradeSubjectDlg, DeletingAGradesSubjectTakesTheLessonsOfItsAssignments) {
    // Grade 001 has classes 00101 and 00102, and 00201 belongs to grade 002. Four assignments
    // cover both subjects and both grades.
    CourseFixture course;
    SmallSchool(course);
    course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 5).GradeSubject(S("002"), S("001"), 5);
    course.Assign(S("001"), S("001"), S("00101"), 5).Assign(S("002"), S("001"), S("00102"), 5);
    course.Assign(S("001"), S("002"), S("00101"), 5).Assign(S("001"), S("001"), S("00201"), 5);
    course.Lesson(test_support::MakeLesson(S("L1"), S("00101"), S("001"), S("001"), 111));
    course.Lesson(test_support::MakeLesson(S("L2"), S("00102"), S("001"), S("002"), 112));
    course.Lesson(test_support::MakeLesson(S("L3"), S("00101"), S("002"), S("001"), 113));
    course.Lesson(test_support::MakeLesson(S("L4"), S("00201"), S("001"), S("001"), 114));
    CGradeSubjectDlg dlg(&course.Db());
    dlg.Create();
    // Shown, so that ClickRow and the mouse clicks reach real widgets.
    dlg.show();
    Choose(dlg.Item<QComboBox>(1030), S("高一"));
    auto* list = dlg.Item<ListCtrl>(1028);
    int row = -1;
    // Finds the 语文 row by its text rather than assuming a position.
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0).startsWith(S("语文")))
            row = i;
    ASSERT_GE(row, 0);
    test_support::ClickRow(list, row);
    QTest::mouseClick(dlg.Item<QPushButton>(1036), Qt::LeftButton);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    QTest::mouseClick(dlg.Item<QPushButton>(1051), Qt::LeftButton);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    QStringList lessons;
    for (platform::db::Recordset rs(course.Db(), S("SELECT ID FROM CourseAll ORDER BY ID")); !rs.IsEOF(); rs.MoveNext())
        lessons << rs.GetCollect(S("ID")).text();
    // L1 and L2 go with the subject-001 assignments in grade 001's classes. L3 (subject 002) and
    // L4 (grade 002's class) stay, and two of the four assignments are left.
    EXPECT_EQ(lessons, QStringList({S("L3"), S("L4")}));
    EXPECT_EQ(course.Count(S("TeacherSubject")), 2);
}
