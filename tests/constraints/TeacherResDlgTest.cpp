/*
 * Drives the teacher constraint dialog against a fixture course, checking lists, combos, the grid,
 * typed limits, saving and the close question. Choosing a teacher shows that teacher's stored
 * cells and limits. Choosing 全校 copies the shown values to every teacher the group filter lists.
 * Edits made with no teacher chosen, or in a group without teachers, leave nothing pending. Saves
 * and closes go through commands 1051, IDOK and IDCANCEL, and a trigger makes a save fail.
 */
#include "ConstraintFixture.h"

#include "constraints/CTeacherResDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "support/MessageBoxRecorder.h"
#include "support/PaintedTexts.h"
#include "platform/gdi/FontSubstitution.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace constraints_test;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDYES;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

QLineEdit* edit(CTeacherResDlg& dlg, int id) { return dlg.Item<QLineEdit>(id); }

// Gives -1 when the grid has no cell for the code, so a missing cell can't pass for state 0.
int cellState(CTeacherResDlg& dlg, int code) {
    CRestrictedButton* cell = dlg.m_Grid.FindCellPtr(SplitTimeslice(code));
    return cell ? cell->m_nState : -1;
}

}  // namespace

TEST(TeacherResDlg, OpeningFillsListsCombosAndGrid) {
    CourseFixture course;
    SmallCourse(course);
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), S("教师约束设置"));
    EXPECT_EQ(dlg.m_bInitialized, 1);
    EXPECT_EQ(ListTexts(dlg.m_TeacherList), QStringList({S("全校"), S("张老师"), S("李老师"), S("王老师")}));
    // 全校 heads the list ahead of the teachers, and its item data is -100.
    EXPECT_EQ(dlg.m_TeacherList->item(0)->data(Qt::UserRole).toInt(), -100);
    EXPECT_EQ(dlg.m_TeacherList->currentRow(), -1);
    EXPECT_EQ(ComboTexts(dlg.m_GroupCombo), QStringList({S("全部"), S("语文组"), S("数学组")}));
    EXPECT_EQ(dlg.m_GroupCombo->currentIndex(), 0);
    EXPECT_EQ(ComboTexts(dlg.m_DayCombo).size(), 6);
    EXPECT_EQ(ComboData(dlg.m_PartCombo), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(dlg.m_PartCombo->currentIndex(), -1);
    EXPECT_EQ(dlg.m_CellCache.size(), 50u);
    EXPECT_EQ(dlg.m_CellCache[0].Xingqi, 1);
    EXPECT_EQ(dlg.Item<platform::ui::SpinButton>(1084)->GetUpper(), 50);
    // Command 1051 is the button labelled 保存, which the save tests send.
    EXPECT_EQ(dlg.GetDlgItemText(1051), S("保存"));
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), S("取消"));
}

// The block labels of the grid read whole, also where a part of one or two periods in a long
// week leaves its block too low to stack the characters.
TEST(TeacherResDlg, TheGridsBlockLabelsReadWhole) {
    platform::gdi::InstallFontSubstitutions();
    for (const std::vector<int>& counts : {std::vector<int>{2, 9, 9, 1}, std::vector<int>{0, 1, 2, 9}}) {
        // Counts are for 早读, 上午, 下午 and 晚上 over a seven-day week. The trace packs the last three
        // counts into one number: 991 for {2, 9, 9, 1} and 129 for {0, 1, 2, 9}.
        SCOPED_TRACE(counts[1] * 100 + counts[2] * 10 + counts[3]);
        CourseFixture course;
        SmallCourse(course);
        course.Week({1, 2, 3, 4, 5, 6, 7}, counts[0], counts[1], counts[2], counts[3]);
        CTeacherResDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid.m_pMorningBlock).toStdString(), "上午");
        EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid.m_pAfternoonBlock).toStdString(), "下午");
        EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid.m_pEveningBlock).toStdString(), "晚自习");
    }
}

TEST(TeacherResDlg, ACourseWithoutSchoolRowOrDaysOpensEmpty) {
    CourseFixture course;
    // With no SchoolInfo row and a lone day 8, the day is labelled 星期8 from its number. With no
    // periods, the grid and part combo stay empty and only 全校 and 全部 are listed.
    course.Db().Execute(QStringLiteral("DELETE FROM SchoolInfo"));
    course.Row(QStringLiteral("SchoolXingqi"), {{"Xingqi", 8}});
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    EXPECT_EQ(dlg.m_bInitialized, 1);
    EXPECT_EQ(ComboTexts(dlg.m_DayCombo), QStringList({S("全周"), S("星期8")}));
    EXPECT_TRUE(dlg.m_Grid.m_Cells.empty());
    EXPECT_EQ(dlg.m_PartCombo->count(), 0);
    EXPECT_EQ(ListTexts(dlg.m_TeacherList), QStringList({S("全校")}));
    EXPECT_EQ(ComboTexts(dlg.m_GroupCombo), QStringList({S("全部")}));
}

TEST(TeacherResDlg, ALoadingErrorStopsTheOpening) {
    CourseFixture course;
    SmallCourse(course);
    // The dropped table makes loading fail after the four teacher rows are listed but before the
    // group combo fills. m_bInitialized stays 0, so later edits leave nothing pending.
    course.Db().Execute(QStringLiteral("DROP TABLE TeacherResMost"));
    MessageBoxRecorder boxes;
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("ADO访问出错:")));
    EXPECT_EQ(dlg.m_bInitialized, 0);
    EXPECT_EQ(dlg.m_TeacherList->count(), 4);
    EXPECT_EQ(dlg.m_GroupCombo->count(), 0);
    EXPECT_TRUE(dlg.m_Grid.m_Cells.empty());
    ChooseRow(dlg.m_TeacherList, S("王老师"));
    edit(dlg, 1067)->setText(S("3"));
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST(TeacherResDlg, GroupFilterAndShowingATeacher) {
    CourseFixture course;
    SmallCourse(course);
    course.TeacherRes(S("001"), 112, 2);
    course.Row(QStringLiteral("TeacherWubieMost"), {{"TeacherID", S("001")}, {"Wubie", 1}, {"MostNum", 3}, {"LeastNum", 0}});
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    // Part 1 is chosen so edit 1078 can show 王老师's stored Wubie 1 MostNum of 3.
    Choose(dlg.m_PartCombo, 1);
    ChooseRow(dlg.m_TeacherList, S("王老师"));
    EXPECT_EQ(cellState(dlg, 112), 2);
    EXPECT_EQ(dlg.GetDlgItemText(1078), S("3"));
    ChooseRow(dlg.m_TeacherList, S("李老师"));  // a teacher without any constraint or assignment
    EXPECT_EQ(cellState(dlg, 112), 0);
    EXPECT_EQ(dlg.GetDlgItemText(1078), S("0"));
    EXPECT_EQ(dlg.GetDlgItemText(1067), S("0"));

    // The 数学组 filter lists 全部 and 李老师 only and clears the selection.
    Choose(dlg.m_GroupCombo, 2);  // 数学组
    EXPECT_EQ(ListTexts(dlg.m_TeacherList), QStringList({S("全部"), S("李老师")}));
    EXPECT_EQ(dlg.m_TeacherList->currentRow(), -1);
    // No teacher selected: a cell change reaches nobody.
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST(TeacherResDlg, EditsReachTheSelectedTeacherOrEveryListedOne) {
    CourseFixture course;
    SmallCourse(course);
    course.Row(QStringLiteral("TeacherResMost"),
               {{"TeacherID", S("003")}, {"Xingqi", 1}, {"MorMostNum", 2}, {"AftMostNum", 0}, {"EveMostNum", 0},
                {"MorLeastNum", 1}, {"AftLeastNum", 0}, {"EveLeastNum", 0}, {"Tongshi", 4}, {"QuantianMost", 0}});
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();

    // One teacher, 星期二: a row for every school day.
    ChooseRow(dlg.m_TeacherList, S("李老师"));
    // 李老师 is teacher 002. A Tuesday edit creates rows for all five days, and retyping updates them
    // in place.
    Choose(dlg.m_DayCombo, 2);
    edit(dlg, 1067)->setText(S("3"));
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 5);
    edit(dlg, 1067)->setText(S("34"));
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 5);
    EXPECT_EQ(dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("002"), 2)).MorMostNum, 34);

    // 全校 with 全周: every listed teacher gets the first listed teacher's days (张老师, 003),
    // hidden minimums and 同时上课节数 included.
    ChooseRow(dlg.m_TeacherList, S("全校"));
    EXPECT_EQ(dlg.GetDlgItemText(1067), S("0")) << "张老师 has no Tuesday";
    Choose(dlg.m_DayCombo, 0);
    EXPECT_EQ(dlg.GetDlgItemText(1067), S("2")) << "全周 shows Monday";
    edit(dlg, 1068)->setText(S("1"));
    for (const char* teacher : {"001", "002", "003"}) {
        const auto monday = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S(teacher), 1));
        EXPECT_EQ(monday.MorMostNum, 2) << teacher;
        EXPECT_EQ(monday.AftMostNum, 1) << teacher;
        EXPECT_EQ(monday.MorLeastNum, 1) << teacher;
        EXPECT_EQ(monday.Tongshi, 4) << teacher << ": no edit shows it, it travels unchanged";
        EXPECT_EQ(dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S(teacher), 3)).AftMostNum, 1) << teacher;
    }
    // Teacher 003's stored Monday row is the one update. 002's five rows were already inserts, and
    // 001's five plus 003's other four are new: 5 + 5 + 4 = 14.
    EXPECT_EQ(dlg.m_ResMostUpdate.GetSize(), 1);
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 14);

    dlg.m_Grid.FindCellPtr(SplitTimeslice(221))->OnLButtonDown(0, QPoint());
    // 3 teachers × 50 cells = 150 inserts.
    EXPECT_EQ(dlg.m_ResTimesliceInsert.GetSize(), 150);
    Choose(dlg.m_PeriodPartCombo, 3);
    edit(dlg, 1081)->setText(S("1"));
    // 3 teachers × 10 periods = 30.
    EXPECT_EQ(dlg.m_TimesliceMostInsert.GetSize(), 30);
    Choose(dlg.m_PartCombo, 0);
    edit(dlg, 1078)->setText(S("5"));
    // 3 teachers × 4 parts = 12.
    EXPECT_EQ(dlg.m_WubieMostInsert.GetSize(), 12);
    EXPECT_EQ(dlg.m_WubieMostWork.GetAt(dlg.m_WubieMostWork.Find(S("002"), 0)).MostNum, 5);
}

TEST(TeacherResDlg, AGroupWithoutTeachersTakesNoEdit) {
    CourseFixture course;
    SmallCourse(course);
    course.Jiaoyanzu(S("03"), S("音乐组"));
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    Choose(dlg.m_GroupCombo, 3);
    ASSERT_EQ(ListTexts(dlg.m_TeacherList), QStringList({S("全部")}));
    // A group with no teachers lists only 全部. Clicking that row chooses no teacher, so the click
    // and edit below reach nobody.
    test_support::ClickListRow(dlg.m_TeacherList, 0);
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    edit(dlg, 1067)->setText(S("3"));
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST(TeacherResDlg, SaveAndCloseQuestion) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    struct Case {
        const char* name;
        int answer;
        bool closed;
        int rowsWritten;
    };
    const Case cases[] = {
        {"是 saves and closes", IDYES, true, 4},
        {"否 closes without writing", IDNO, true, 0},
        {"取消 keeps the window", IDCANCEL, false, 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallCourse(course);
        CTeacherResDlg dlg(&course.Db());
        dlg.Create();
        ChooseRow(dlg.m_TeacherList, S("王老师"));
        Choose(dlg.m_PartCombo, 2);
        edit(dlg, 1078)->setText(S("2"));
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        // Each answer is given to a reject. 是 writes one weekly part row per part, so 4 rows.
        dlg.reject();
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.Boxes()[0].text, S("设置信息已被更改,是否保存?")) << c.name;
        EXPECT_EQ(dlg.IsEnded(), c.closed) << c.name;
        EXPECT_EQ(course.Count(QStringLiteral("TeacherWubieMost")), c.rowsWritten) << c.name;
    }

    CourseFixture course;
    SmallCourse(course);
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    ChooseRow(dlg.m_TeacherList, S("王老师"));
    dlg.m_Grid.FindCellPtr(SplitTimeslice(112))->OnLButtonDown(0, QPoint());
    // The trigger refuses TeacherResTimeslice inserts, so the next save shows one 错误提示 box and
    // keeps the grid click pending. Once the trigger is dropped, the same save writes all 50 rows.
    course.Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON TeacherResTimeslice BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1051);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    }
    EXPECT_TRUE(dlg.HasPendingChanges());
    course.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    dlg.SendCommand(1051);
    EXPECT_EQ(course.Count(QStringLiteral("TeacherResTimeslice")), 50);
    EXPECT_FALSE(dlg.HasPendingChanges());
    // IDOK leaves the window open. With nothing pending, IDCANCEL then ends it without a question.
    dlg.SendCommand(platform::ui::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
}

TEST(TeacherResDlg, TabbingIntoTheTeacherListChoosesNobodyUntilAnArrowKeyDoes) {
    CourseFixture course;
    SmallCourse(course);
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    test_support::FocusWidget(dlg.m_GroupCombo);
    ASSERT_EQ(test_support::PressTab(), dlg.m_TeacherList);
    EXPECT_EQ(platform::ui::SelectedRow(dlg.m_TeacherList), -1) << "the cursor on 全校 is no choice";
    edit(dlg, 1067)->setText(S("3"));
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 0);

    // Down moves from 全校 to a teacher row, so the edit reaches one teacher's five days.
    QTest::keyClick(dlg.m_TeacherList, Qt::Key_Down);
    const int row = platform::ui::SelectedRow(dlg.m_TeacherList);
    ASSERT_GT(row, 0);
    edit(dlg, 1067)->setText(S("2"));
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 5) << "one teacher's days";
}

// In a week without Monday, "全周" shows the first school day of the teacher clicked, so an edit
// there writes that teacher's own values into every day, never the previous teacher's.
TEST(TeacherResDlg, WholeWeekWithoutMondayShowsAndWritesTheClickedTeachersValues) {
    CourseFixture course;
    SmallCourse(course);
    // School days are 2, 3 and 4 only, so 全周 can't show a Monday.
    course.Week({2, 3, 4}, 1, 4, 3, 2);
    for (int day : {2, 3, 4})
        course.Row(QStringLiteral("TeacherResMost"),
                   {{"TeacherID", S("001")}, {"Xingqi", day}, {"MorMostNum", 3}, {"AftMostNum", 2}, {"EveMostNum", 0},
                    {"MorLeastNum", 0}, {"AftLeastNum", 0}, {"EveLeastNum", 0}, {"Tongshi", 0}, {"QuantianMost", 0}});
    CTeacherResDlg dlg(&course.Db());
    dlg.Create();
    dlg.show();
    ASSERT_EQ(dlg.m_DayCombo->currentIndex(), 0);  // 全周
    // Clicks at the row's centre so the list's own mouse handling chooses the teacher, as a user's
    // click does.
    const auto click = [&](const QString& name) {
        for (int i = 0; i < dlg.m_TeacherList->count(); ++i)
            if (dlg.m_TeacherList->item(i)->text() == name) {
                const QRect rect = dlg.m_TeacherList->visualItemRect(dlg.m_TeacherList->item(i));
                QTest::mouseClick(dlg.m_TeacherList->viewport(), Qt::LeftButton, {}, rect.center());
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    };
    click(S("王老师"));
    EXPECT_EQ(dlg.GetDlgItemText(1067), S("3"));
    EXPECT_EQ(dlg.GetDlgItemText(1068), S("2"));
    click(S("李老师"));
    EXPECT_EQ(dlg.GetDlgItemText(1067), S("0")) << "李老师 has no limits stored";
    auto* afternoon = edit(dlg, 1068);
    afternoon->setFocus();
    afternoon->selectAll();
    // selectAll makes the typed 1 replace the shown 0.
    QTest::keyClicks(afternoon, S("1"));
    for (int day : {2, 3, 4}) {
        const auto li = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("002"), day));
        EXPECT_EQ(li.MorMostNum, 0) << day;
        EXPECT_EQ(li.AftMostNum, 1) << day;
        const auto wang = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), day));
        EXPECT_EQ(wang.MorMostNum, 3) << day;
        EXPECT_EQ(wang.AftMostNum, 2) << day;
    }
    // Only 李老师's three days are inserted. 王老师's stored rows are untouched, so nothing is updated.
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 3);
    EXPECT_EQ(dlg.m_ResMostUpdate.GetSize(), 0);
}
