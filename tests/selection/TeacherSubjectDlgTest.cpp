/*
 * Drives the teacher-subject dialog against a small course database and checks what its lists,
 * combos, spin range and summary text show after each user step. Each test builds an Opened, which
 * seeds the fixture, lets the test add rows through its callback, and only then constructs and
 * creates the dialog, so the dialog loads everything seeded. Commands go in by control ID or by
 * real clicks. The dialog keeps a working set (m_TeacherSubjectAll) and a queue of deletions
 * (m_TeacherSubjectDelete); 1038 writes them to the database after a question and 1048 drops them.
 * Message boxes are answered in advance through MessageBoxRecorder.
 */
#include "DialogDriving.h"
#include "SelectionFixture.h"

#include "platform/ui/ListCtrl.h"
#include "platform/ui/SpinButton.h"
#include "selection/CTeacherSubjectDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include "platform/db/Recordset.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::ui::ListCtrl;
using platform::ui::SpinButton;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

// Opened builds the fixture in its constructor. The optional callback runs after the shared seed
// rows and before the dialog is created, so any rows it adds are loaded when the dialog opens.
struct Opened {
    CourseFixture course;
    std::unique_ptr<CTeacherSubjectDlg> dlg;
    explicit Opened(const std::function<void(CourseFixture&)>& more = {}) {
        SmallSchool(course);
        // Grade 001 offers subject 001 for 5 periods, 002 for 4 and 006 for 3. Teacher 002 then
        // takes 3 periods of subject 001 in class 00101, which leaves 2 of the 5 open there.
        course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 4).GradeSubject(S("001"), S("006"), 3)
            .GradeSubject(S("002"), S("001"), 6);
        course.Assign(S("002"), S("001"), S("00101"), 3);
        if (more)
            more(course);
        dlg = std::make_unique<CTeacherSubjectDlg>(&course.Db());
        dlg->Create();
    }
    // Each accessor fetches its control by dialog ID on every call rather than caching a pointer.
    QListWidget* teachers() { return dlg->Item<QListWidget>(1057); }
    QComboBox* classes() { return dlg->Item<QComboBox>(1045); }
    QComboBox* subjects() { return dlg->Item<QComboBox>(1031); }
    QComboBox* groups() { return dlg->Item<QComboBox>(1091); }
    ListCtrl* teacherView() { return dlg->Item<ListCtrl>(1044); }
    ListCtrl* classView() { return dlg->Item<ListCtrl>(1046); }
    SpinButton* spin() { return dlg->Item<SpinButton>(1050); }
    QStringList teacherNames() {
        QStringList out;
        for (int i = 0; i < teachers()->count(); ++i)
            out << teachers()->item(i)->text();
        return out;
    }
    void chooseTeacher(const QString& name) { test_support::ClickListText(teachers(), name.toUtf8().constData()); }
    // Joins the first four cells of each row with '|', so an empty cell shows as two adjacent
    // bars, as in '自习||3|自习'.
    static QStringList rows(ListCtrl* list) {
        QStringList out;
        for (int i = 0; i < list->GetItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list->GetItemText(i, c);
            out << cells.join("|");
        }
        return out;
    }
    // Sets the period text directly; the expectations read it back to see how the dialog clamps it
    // to the spin range.
    void typePeriods(const QString& text) { dlg->Item<QLineEdit>(1027)->setText(text); }
};

}  // namespace

TEST(TeacherSubjectDlg, OpeningFillsTheGroupsTeachersAndClassesWithNothingChosen) {
    // The extra teacher shares a name with a seeded one, so the list must show both equal names.
    Opened o([](CourseFixture& c) { c.Teacher(S("004"), S("张老师"), S("00")); });
    EXPECT_EQ(o.dlg->windowTitle(), S("教师选课"));
    EXPECT_EQ(ComboTexts(o.groups()), QStringList({S("全校"), S("语文组"), S("数学组")}));
    EXPECT_EQ(o.groups()->currentIndex(), -1);
    // Ascending full names by code unit; equal names both shown.
    QStringList expected = {S("张老师"), S("张老师"), S("李老师"), S("王老师")};
    // The expected order is computed with QString::compare rather than written out, because it
    // follows the UTF-16 code-unit order of the names.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    EXPECT_EQ(o.teacherNames(), expected);
    EXPECT_TRUE(o.teachers()->selectedItems().isEmpty());
    // The two-space entry sits between the grades and is a separator, not a class.
    EXPECT_EQ(ComboTexts(o.classes()), QStringList({S("高一(1)班"), S("高一(2)班"), S("  "), S("高二(1)班")}));
    EXPECT_EQ(o.classes()->currentIndex(), -1);
    EXPECT_EQ(o.subjects()->count(), 0);
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("1"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1109), S("教师:"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1110), S("班级:"));
    for (int id : {1010, 1038, 1048})
        EXPECT_FALSE(o.dlg->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(o.dlg->GetDlgItem(1009)->isEnabled());
    EXPECT_FALSE(o.dlg->GetDlgItem(1049)->isVisibleTo(o.dlg.get()));
}

TEST(TeacherSubjectDlg, ChoosingAClassShowsItsOpenSubjectsItsRowsAndTheTotals) {
    Opened o;
    // Choose returns false when the text is absent, so ASSERT stops the test here instead of
    // checking an unchanged dialog.
    ASSERT_TRUE(Choose(o.classes(), S("高一(1)班")));
    EXPECT_EQ(ComboTexts(o.subjects()), QStringList({S("语文 (正课)"), S("数学 (正课)")}));
    // Class 00101 holds the self-study row with no teacher and 李老师's 3 periods of 语文; 3 + 3 gives
    // the 6 in the summary below.
    EXPECT_EQ(Opened::rows(o.classView()), QStringList({S("自习||3|自习"), S("语文|李老师|3|正课")}));
    EXPECT_EQ(o.dlg->GetDlgItemText(1110), S("班级:高一(1)班"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("高一(1)班已选课:6 节\r\n全校已选课:9 节"));
    // A separator empties the subject combo and leaves the rest.
    ASSERT_TRUE(Choose(o.classes(), S("  ")));
    EXPECT_EQ(o.subjects()->count(), 0);
    EXPECT_EQ(o.dlg->GetDlgItemText(1110), S("班级:高一(1)班"));
    EXPECT_EQ(o.classView()->GetItemCount(), 2);
}

TEST(TeacherSubjectDlg, TheGroupFilterNarrowsTheTeacherList) {
    Opened o([](CourseFixture& c) { c.Teacher(S("004"), S("赵老师"), S("99")); });
    // Under 数学组 only two names remain; 全校 brings back all four, including the one added here.
    Choose(o.groups(), S("数学组"));
    EXPECT_EQ(o.teacherNames().size(), 2);
    EXPECT_TRUE(o.teacherNames().contains(S("李老师")));
    EXPECT_TRUE(o.teacherNames().contains(S("王老师")));
    Choose(o.groups(), S("全校"));
    EXPECT_EQ(o.teacherNames().size(), 4);
}

TEST(TeacherSubjectDlg, AddingAnAssignmentWithinWhatTheGradeLeavesOpen) {
    Opened o;
    o.chooseTeacher(S("张老师"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1109), S("教师:张老师"));
    // The summary in 1093 changes layout with the selection: teacher alone, then teacher and class
    // joined by a tab, with the school-wide count on a second line after CRLF.
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("张老师已选:0 节\r\n全校教师已选:9 节"));
    Choose(o.classes(), S("高一(1)班"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("张老师已选课:0 节\t    高一(1)班已选课:6 节\r\n全校已选课:9 节"));
    Choose(o.subjects(), S("语文 (正课)"));
    // Choosing 语文 sets the periods to what is still open: the grade's 5 minus the 3 held by 李老师
    // leaves 2, which is also the spin's upper bound.
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("2"));
    EXPECT_EQ(o.spin()->GetLower(), 1);
    EXPECT_EQ(o.spin()->GetUpper(), 2);
    // 9 is clamped down to the upper bound 2, and 0 is clamped up to the lower bound 1.
    o.typePeriods(S("9"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("2"));
    o.typePeriods(S("0"));
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("1"));
    o.typePeriods(S("2"));
    // 1009 adds the entry. The new row is selected, and the periods keep the typed 2.
    o.dlg->SendCommand(1009);
    EXPECT_EQ(Opened::rows(o.teacherView()), QStringList({S("高一(1)班|语文|2|正课")}));
    EXPECT_EQ(o.teacherView()->GetSelectedItems(), std::vector<int>({0}));
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("2"));
    // 语文 is used up in the class and leaves the subject combo.
    EXPECT_EQ(ComboTexts(o.subjects()), QStringList({S("数学 (正课)")}));
    EXPECT_EQ(o.subjects()->currentIndex(), -1);
    // The class total (6 + 2 = 8) and the school total (9 + 2 = 11) already count the unsaved
    // addition.
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("张老师已选:2 节\t高一(1)班已选课:8 节\r\n全校已选课:11 节"));
    // A pending change enables both 1038 and 1048.
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    EXPECT_TRUE(o.dlg->GetDlgItem(1048)->isEnabled());
}

TEST(TeacherSubjectDlg, SelectingARowShowsItsPeriodsWithTheRoomTheGradeLeaves) {
    // 张老师 already holds 1 period of 语文 in 00101.
    Opened o([](CourseFixture& c) { c.Assign(S("001"), S("001"), S("00101"), 1); });
    o.chooseTeacher(S("张老师"));
    o.teacherView()->SetItemSelected(0, true);
    EXPECT_EQ(o.dlg->GetDlgItemText(1027), S("1"));
    // The grade gives 5; the other teacher holds 3 of them.
    EXPECT_EQ(o.spin()->GetUpper(), 2);
}

TEST(TeacherSubjectDlg, DeletingAndDiscarding) {
    // 张老师 gets 2 periods of 语文 in 00102 and 1 period of 数学 in 00101.
    Opened o([](CourseFixture& c) { c.Assign(S("001"), S("001"), S("00102"), 2).Assign(S("001"), S("002"), S("00101"), 1); });
    o.chooseTeacher(S("张老师"));
    Choose(o.classes(), S("高一(2)班"));
    // Both rows show although a class is chosen, so the teacher view lists every class of the
    // teacher.
    EXPECT_EQ(o.teacherView()->GetItemCount(), 2);
    o.teacherView()->SetItemSelected(0, true);
    o.teacherView()->SetItemSelected(1, true);
    // 1037 removes the selected teacher rows and queues both in m_TeacherSubjectDelete.
    o.dlg->SendCommand(1037);
    EXPECT_EQ(o.teacherView()->GetItemCount(), 0);
    // The class of the topmost selected row: 高一(2)班 holds 语文 00102 and sorts first.
    EXPECT_EQ(o.dlg->GetDlgItemText(1093), S("张老师已选:0 节\t高一(2)班已选课:0 节\r\n全校已选课:9 节"));
    EXPECT_EQ(o.dlg->m_TeacherSubjectDelete.GetSize(), 2);
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    // 1048 discards the pending change: both rows return, nothing is pending, and both commands
    // turn off again.
    o.dlg->SendCommand(1048);
    EXPECT_EQ(o.teacherView()->GetItemCount(), 2);
    EXPECT_FALSE(o.dlg->HasPending());
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
    EXPECT_FALSE(o.dlg->GetDlgItem(1048)->isEnabled());
}

TEST(TeacherSubjectDlg, DeletingAClassesRowsSkipsSelfStudyAndDeletingAllEmptiesTheWorkingSet) {
    // 张老师 teaches 数学 in 00101, so the class view holds self-study, 李老师's 语文 and this row.
    Opened o([](CourseFixture& c) { c.Assign(S("001"), S("002"), S("00101"), 1); });
    Choose(o.classes(), S("高一(1)班"));
    ASSERT_EQ(o.classView()->GetItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        o.classView()->SetItemSelected(i, true);
    // 1039 deletes the selected class rows but keeps the self-study row, so only 2 rows are
    // queued.
    o.dlg->SendCommand(1039);
    EXPECT_EQ(Opened::rows(o.classView()), QStringList({S("自习||3|自习")}));
    EXPECT_EQ(o.dlg->m_TeacherSubjectDelete.GetSize(), 2);
    o.dlg->SendCommand(1048);
    // After 1048 restores the rows, 1164 empties the working set and queues the same two rows
    // again; the self-study row is still shown.
    o.dlg->SendCommand(1164);
    EXPECT_EQ(o.dlg->m_TeacherSubjectAll.GetSize(), 0);
    EXPECT_EQ(o.dlg->m_TeacherSubjectDelete.GetSize(), 2);
    EXPECT_EQ(Opened::rows(o.classView()), QStringList({S("自习||3|自习")}));
}

TEST(TeacherSubjectDlg, SavingAsksBeforeDeletionsAndWritesInOneGo) {
    Opened o;
    // 李老师's only row is the seeded 语文 entry.
    o.chooseTeacher(S("李老师"));
    o.teacherView()->SetItemSelected(0, true);
    o.dlg->SendCommand(1037);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDNO);
    // Because a deletion is pending, saving asks first. 否 writes nothing and leaves the save
    // command enabled.
    o.dlg->SendCommand(1038);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("警告"));
    EXPECT_EQ(boxes.Boxes()[0].owner, o.dlg.get());
    EXPECT_EQ(boxes.Boxes()[0].text,
              S("发现有删除教师操作,执行后将删除与此选课相关的所有内容(合班课,单双课,总课表),且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(o.course.Count(S("TeacherSubject")), 1);
    EXPECT_TRUE(o.dlg->GetDlgItem(1038)->isEnabled());
    boxes.Answer(platform::ui::IDYES);
    // 是 writes the deletion, which leaves no TeacherSubject rows, and disables saving.
    o.dlg->SendCommand(1038);
    EXPECT_EQ(o.course.Count(S("TeacherSubject")), 0);
    EXPECT_FALSE(o.dlg->GetDlgItem(1038)->isEnabled());
    // After a completed save closing asks nothing.
    o.dlg->SendCommand(platform::ui::IDCANCEL);
    // The count stays at 2, so closing opened no third box.
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_TRUE(o.dlg->IsEnded());
}

TEST(TeacherSubjectDlg, TheCloseQuestionsAnswers) {
    struct Case {
        const char* name;
        int answer;
        bool closed;
        int stored;
    };
    using namespace platform::ui;
    // Each case starts a fresh dialog with one unsaved 数学 entry for 张老师 in 高一(2)班. The fixture's
    // one stored row plus that entry gives 2 only when 是 saves.
    for (const Case& c : std::vector<Case>{{"cancel", IDCANCEL, false, 1}, {"no", IDNO, true, 1}, {"yes", IDYES, true, 2}}) {
        Opened o;
        o.chooseTeacher(S("张老师"));
        Choose(o.classes(), S("高一(2)班"));
        Choose(o.subjects(), S("数学 (正课)"));
        o.dlg->SendCommand(1009);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        o.dlg->SendCommand(IDCANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].text, S("年级选课信息已被更改,是否保存?"));
        // The close question has no owner window, unlike the save warning, whose owner is the
        // dialog.
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(o.dlg->IsEnded(), c.closed) << c.name;
        EXPECT_EQ(o.course.Count(S("TeacherSubject")), c.stored) << c.name;
    }
}

TEST(TeacherSubjectDlg, TheOkCommandNeverEndsTheDialog) {
    Opened o;
    // IDOK arrives as a command, and the dialog still stays open.
    o.dlg->SendCommand(platform::ui::IDOK);
    EXPECT_FALSE(o.dlg->IsEnded());
}

// A click on one of the teacher's rows for another class widens the spin range; 增加 still takes
// no more than the grade leaves open for the chosen class and subject.
TEST(TeacherSubjectDlg, AddingNeverExceedsWhatTheGradeLeavesOpenWhateverTheSpinShows) {
    // 张老师's 1 period of 语文 in 00102 gives the teacher view a row for another class.
    Opened o([](CourseFixture& c) { c.Assign(S("001"), S("001"), S("00102"), 1); });
    // The dialog is shown so that real mouse and key events reach its widgets.
    o.dlg->show();
    test_support::ClickRow(o.teachers(), int(o.teacherNames().indexOf(S("张老师"))));
    Choose(o.classes(), S("高一(1)班"));
    Choose(o.subjects(), S("语文 (正课)"));
    ASSERT_EQ(o.spin()->GetUpper(), 2);  // the grade gives 5, 李老师 holds 3 in 高一(1)班
    ASSERT_EQ(Opened::rows(o.teacherView()), QStringList({S("高一(2)班|语文|1|正课")}));
    test_support::ClickRow(o.teacherView(), 0);
    // No other teacher holds 语文 in that row's class, so the range becomes the grade's full 5.
    ASSERT_EQ(o.spin()->GetUpper(), 5);
    auto* periods = o.dlg->Item<QLineEdit>(1027);
    periods->setFocus();
    periods->selectAll();
    // Typing 4 with key clicks asks for more than the 2 still open in 高一(1)班.
    QTest::keyClicks(periods, "4");
    ASSERT_EQ(periods->text(), S("4"));
    QTest::mouseClick(o.dlg->Item<QPushButton>(1009), Qt::LeftButton);
    // Only 2 periods are added, so 李老师's 3 and these 2 reach the grade's 5 and no more.
    EXPECT_EQ(Opened::rows(o.teacherView()), QStringList({S("高一(1)班|语文|2|正课"), S("高一(2)班|语文|1|正课")}));
    EXPECT_EQ(o.dlg->m_TeacherSubjectAll.SumNumByBanjiIDAndSubjectID(S("00101"), S("001")), 5);
    // With nothing left open, 增加 adds nothing.
    Choose(o.classes(), S("高一(1)班"));
    EXPECT_EQ(ComboTexts(o.subjects()).indexOf(S("语文 (正课)")), -1);
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    // Saves with the question answered 是, then reads the stored row to confirm it holds 2 periods.
    o.dlg->SendCommand(1038);
    platform::db::Recordset rs(o.course.Db(), S("SELECT Num FROM TeacherSubject WHERE TeacherID='001' AND BanjiID='00101'"));
    EXPECT_EQ(rs.GetCollect(S("Num")).intBits(), 2);
}
