/*
 * Drives the subject constraint dialog against a fixture course and checks what it shows, what it
 * files into its work, insert and update tables, and what reaches the database. In each test a
 * course is built, CSubjectResDlg is created on its connection, and lists, combos, grid cells,
 * edits and commands are then worked as a user would. A subject and then a grade must be chosen
 * before a grid click or a typed limit files anything, and 全校 spreads them to every listed grade.
 * MessageBoxRecorder captures each box and gives the answer to the close and undo questions, and
 * database triggers make a save fail where a test needs that.
 */
#include "ConstraintFixture.h"

#include "constraints/CSubjectResDlg.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "support/MessageBoxRecorder.h"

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

// Afternoon and evening limits are 0, and Tongshi 2 and QuantianMost 6 are fixed, so a test that
// shows this row reads 2 in edit 1072 and 6 in edit 1076.
void resMostRow(CourseFixture& c, const QString& grade, const QString& subject, int xingqi, int morMost) {
    c.Row(QStringLiteral("SubjectResMost"), {{"GradeID", grade}, {"SubjectID", subject}, {"Xingqi", xingqi},
                                             {"MorMostNum", morMost}, {"AftMostNum", 0}, {"EveMostNum", 0},
                                             {"MorLeastNum", 1}, {"AftLeastNum", 0}, {"EveLeastNum", 0},
                                             {"Tongshi", 2}, {"QuantianMost", 6}});
}

QString text(CSubjectResDlg& dlg, int id) { return dlg.GetDlgItemText(id); }
QLineEdit* edit(CSubjectResDlg& dlg, int id) { return dlg.Item<QLineEdit>(id); }

// Gives -1 when the grid has no cell for the code, so a missing cell can't pass for state 0.
int cellState(CSubjectResDlg& dlg, int code) {
    CRestrictedButton* cell = dlg.m_Grid.FindCellPtr(SplitTimeslice(code));
    return cell ? cell->m_nState : -1;
}

// The subject 语文 with grade 高一 (or 全校) on display.
void showChinese(CSubjectResDlg& dlg, const char* grade = "高一") {
    // The subject goes first because the grade list stays empty until a subject is chosen, so a
    // grade chosen earlier would find no row.
    ChooseRow(dlg.m_SubjectList, S("语文 (正课)"));
    ChooseRow(dlg.m_GradeList, S(grade));
}

}  // namespace

TEST(SubjectResDlg, OpeningFillsListsCombosAndGrid) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), S("科目约束设置"));
    EXPECT_EQ(dlg.m_bInitialized, 1);
    // Ascending by code unit, with the suffix of the type; type 2 and unknown types have none.
    EXPECT_EQ(ListTexts(dlg.m_SubjectList),
              QStringList({S("其他"), S("数学 (正课)"), S("晚自习 (晚自习)"), S("美术"), S("英语早读 (早读)"),
                           S("语文 (正课)")}));
    EXPECT_EQ(dlg.m_SubjectList->currentRow(), -1);
    EXPECT_EQ(dlg.m_GradeList->count(), 0);
    EXPECT_EQ(ComboTexts(dlg.m_TypeCombo), QStringList({S("早读"), S("晚自习"), S("正课"), S("自习")}));
    // The texts are sorted by name while each item keeps its type number as data, so index 2 (正课)
    // carries type 1.
    EXPECT_EQ(ComboData(dlg.m_TypeCombo), QList<int>({3, 4, 1, 5}));
    EXPECT_EQ(dlg.m_TypeCombo->currentIndex(), -1);
    EXPECT_EQ(ComboTexts(dlg.m_DayCombo),
              QStringList({S("全周"), S("星期一"), S("星期二"), S("星期三"), S("星期四"), S("星期五")}));
    EXPECT_EQ(dlg.m_DayCombo->currentIndex(), 0);
    EXPECT_EQ(ComboTexts(dlg.m_PartCombo), QStringList({S("早读"), S("上午"), S("下午"), S("晚上")}));
    EXPECT_EQ(ComboData(dlg.m_PeriodPartCombo), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(dlg.m_PartCombo->currentIndex(), -1);
    EXPECT_EQ(dlg.m_PeriodPartCombo->currentIndex(), -1);
    EXPECT_EQ(dlg.m_PeriodCombo->count(), 0);
    // SmallCourse has five school days of ten periods, so the grid and cell cache hold 5 × 10 = 50
    // entries and the period cache holds 10.
    EXPECT_EQ(dlg.m_Grid.m_Cells.size(), 50u);
    EXPECT_EQ(dlg.m_CellCache.size(), 50u);
    EXPECT_EQ(dlg.m_PeriodCache.size(), 10u);
    // Each limit edit shows 0 while no subject is on display.
    for (int id : {1067, 1068, 1069, 1072, 1076, 1078, 1081})
        EXPECT_EQ(text(dlg, id), S("0")) << id;
    for (int id : {1073, 1074, 1075, 1079, 1084})
        EXPECT_FALSE(dlg.GetDlgItem(id)->isVisibleTo(&dlg)) << id;
    EXPECT_EQ(dlg.Item<platform::ui::SpinButton>(1038)->GetUpper(), 100);
    EXPECT_EQ(dlg.Item<platform::ui::SpinButton>(1021)->GetUpper(), 50);
    EXPECT_EQ(dlg.Item<platform::ui::SpinButton>(1019)->GetUpper(), 10);
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST(SubjectResDlg, DaysInAnyOrderAndAWeekWithoutMorningReading) {
    CourseFixture course;
    // Days are stored as 5, 1, 3 with period counts 0, 4, 3, 2, so the grid holds 3 × (0 + 4 + 3 +
    // 2) = 27 cells. The day combo sorts the days while the day cache keeps the stored order, and
    // a count of 0 leaves 早读 out of the part combo.
    course.Week({5, 1, 3}, 0, 4, 3, 2);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    EXPECT_EQ(ComboTexts(dlg.m_DayCombo), QStringList({S("全周"), S("星期一"), S("星期三"), S("星期五")}));
    EXPECT_EQ(ComboData(dlg.m_DayCombo), QList<int>({0, 1, 3, 5}));
    EXPECT_EQ(dlg.m_DayCache[0].Xingqi, 5);
    EXPECT_EQ(ComboTexts(dlg.m_PartCombo), QStringList({S("上午"), S("下午"), S("晚上")}));
    EXPECT_EQ(dlg.m_Grid.m_Cells.size(), 27u);
}

TEST(SubjectResDlg, AnEmptyCourseOpensWithEmptyLists) {
    CourseFixture course;
    course.Week({}, 0, 0, 0, 0);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    EXPECT_EQ(dlg.m_bInitialized, 1);
    EXPECT_EQ(dlg.m_SubjectList->count(), 0);
    EXPECT_EQ(ComboTexts(dlg.m_DayCombo), QStringList({S("全周")}));
    EXPECT_TRUE(dlg.m_Grid.m_Cells.empty());
    EXPECT_TRUE(dlg.m_CellCache.empty());
    // A click nobody can make and an edit without a subject change nothing.
    edit(dlg, 1067)->setText(S("3"));
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST(SubjectResDlg, ALoadingErrorLeavesTheDialogInertButOpen) {
    CourseFixture course;
    SmallCourse(course);
    course.SubjectRes(S("001"), S("01"), 112, 4);
    // The dropped table makes loading fail after the subject list and the one stored timeslice row
    // are in, but before the type combo fills. m_bInitialized stays 0, so later edits are ignored
    // and the dialog stays open.
    course.Db().Execute(QStringLiteral("DROP TABLE SubjectResMost"));
    MessageBoxRecorder boxes;
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("ADO访问出错:")));
    EXPECT_EQ(dlg.m_bInitialized, 0);
    EXPECT_EQ(dlg.m_SubjectList->count(), 6);
    EXPECT_EQ(dlg.m_ResTimesliceWork.GetSize(), 1);
    EXPECT_EQ(dlg.m_TypeCombo->count(), 0);
    EXPECT_TRUE(dlg.m_Grid.m_Cells.empty());
    showChinese(dlg);
    edit(dlg, 1067)->setText(S("3"));
    edit(dlg, 1078)->setText(S("3"));
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(dlg.IsEnded());
}

TEST(SubjectResDlg, ChoosingASubjectAndAGradeShowsItsConstraints) {
    CourseFixture course;
    SmallCourse(course);
    course.SubjectRes(S("001"), S("01"), 112, 4).SubjectRes(S("002"), S("01"), 213, 2);
    resMostRow(course, S("001"), S("01"), 1, 3);
    course.Row(QStringLiteral("SubjectWubieMost"),
               {{"GradeID", S("001")}, {"SubjectID", S("01")}, {"Wubie", 2}, {"MostNum", 5}, {"LeastNum", 0}});
    course.Row(QStringLiteral("SubjectTimesliceMost"), {{"GradeID", S("001")}, {"SubjectID", S("01")}, {"Wubie", 1},
                                                        {"Kejie", 1}, {"MostNum", 4}, {"LeastNum", 0}});
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    // PartCombo index 2 (下午) matches the stored Wubie 2 row, so 1078 shows its MostNum 5.
    // PeriodPartCombo 1 with its first period matches Wubie 1, Kejie 1, so 1081 shows 4.
    Choose(dlg.m_PartCombo, 2);        // 下午
    Choose(dlg.m_PeriodPartCombo, 1);  // 上午
    ChooseRow(dlg.m_SubjectList, S("语文 (正课)"));
    // Grades ascending by ID whatever order they were stored in; 全校 shows the first.
    EXPECT_EQ(ListTexts(dlg.m_GradeList), QStringList({S("全校"), S("高一"), S("高二"), S("高三")}));
    EXPECT_EQ(dlg.m_GradeList->currentRow(), 0);
    EXPECT_EQ(cellState(dlg, 112), 4);
    EXPECT_EQ(cellState(dlg, 213), 0);
    EXPECT_EQ(text(dlg, 1067), S("3")) << "全周 shows Monday";
    EXPECT_EQ(text(dlg, 1072), S("2"));
    EXPECT_EQ(text(dlg, 1076), S("6"));
    EXPECT_EQ(text(dlg, 1078), S("5"));
    EXPECT_EQ(ComboTexts(dlg.m_PeriodCombo), QStringList({S("第1节"), S("第2节"), S("第3节"), S("第4节")}));
    EXPECT_EQ(dlg.m_PeriodCombo->currentIndex(), 0);
    EXPECT_EQ(text(dlg, 1081), S("4"));
    Choose(dlg.m_DayCombo, 2);  // 星期二: nothing stored
    EXPECT_EQ(text(dlg, 1067), S("0"));

    // Grade 002 has only its own timeslice row, 213 with state 2, and no weekly or period rows, so
    // both limit edits fall back to 0.
    ChooseRow(dlg.m_GradeList, S("高二"));
    EXPECT_EQ(cellState(dlg, 112), 0);
    EXPECT_EQ(cellState(dlg, 213), 2);
    EXPECT_EQ(text(dlg, 1078), S("0"));
    EXPECT_EQ(text(dlg, 1081), S("0"));
    EXPECT_FALSE(dlg.HasPendingChanges()) << "looking is no edit";

    // A subject no grade has: the grade list empties and the rest stays.
    ChooseRow(dlg.m_SubjectList, S("美术"));
    EXPECT_EQ(dlg.m_GradeList->count(), 0);
    EXPECT_EQ(cellState(dlg, 213), 2);

    // The type filter: ascending names of the type, nothing selected.
    Choose(dlg.m_TypeCombo, 2);  // 正课
    EXPECT_EQ(ListTexts(dlg.m_SubjectList), QStringList({S("数学 (正课)"), S("语文 (正课)")}));
    EXPECT_EQ(dlg.m_SubjectList->currentRow(), -1);
}

TEST(SubjectResDlg, APartWithTwelvePeriodsListsBlanksAfterTheNinth) {
    CourseFixture course;
    course.Week({1}, 0, 12, 0, 0);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    Choose(dlg.m_PeriodPartCombo, 0);
    // The labels stop at 第9节. Items 10 to 12 show a blank but still carry their period numbers as
    // data, so item 11 holds 12.
    EXPECT_EQ(dlg.m_PeriodCombo->count(), 12);
    EXPECT_EQ(dlg.m_PeriodCombo->itemText(8), S("第9节"));
    EXPECT_EQ(dlg.m_PeriodCombo->itemText(9), S(" "));
    EXPECT_EQ(dlg.m_PeriodCombo->itemData(11).toInt(), 12);
}

// Clicks move a cell along 0, 4, 2, 1, 3 and each click files the whole grid.
TEST(SubjectResDlg, GridClicksFollowTheCycleIntoTheWorkingTable) {
    // Starting from 0, six clicks go 4, 2, 1, 3, 0, 4. Insert stays at 50 because each click
    // refiles the same 50 cells and adds no rows.
    const int expected[] = {4, 2, 1, 3, 0, 4};
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    CRestrictedButton* cell = dlg.m_Grid.FindCellPtr(SplitTimeslice(112));
    ASSERT_NE(cell, nullptr);
    for (int click = 0; click < 6; ++click) {
        cell->OnLButtonDown(0, QPoint(1, 1));
        EXPECT_EQ(dlg.m_ResTimesliceWork.GetTag(S("001"), S("01"), SplitTimeslice(112)), expected[click]) << click;
        EXPECT_EQ(dlg.m_ResTimesliceInsert.GetSize(), 50) << click;
        EXPECT_EQ(dlg.m_ResTimesliceUpdate.GetSize(), 0) << click;
    }
    EXPECT_EQ(dlg.m_ResTimesliceWork.GetTag(S("002"), S("01"), SplitTimeslice(112)), 0) << "one grade only";
}

TEST(SubjectResDlg, WithWholeSchoolEveryListedGradeTakesTheShownGrid) {
    CourseFixture course;
    SmallCourse(course);
    course.SubjectRes(S("001"), S("01"), 213, 3);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg, "全校");
    dlg.m_Grid.FindCellPtr(SplitTimeslice(112))->OnLButtonDown(0, QPoint());
    for (const char* grade : {"001", "002", "003"}) {
        EXPECT_EQ(dlg.m_ResTimesliceWork.GetTag(S(grade), S("01"), SplitTimeslice(112)), 4) << grade;
        EXPECT_EQ(dlg.m_ResTimesliceWork.GetTag(S(grade), S("01"), SplitTimeslice(213)), 3) << grade;
    }
    // Grade 001 already stored cell 213, so that row is an update and the other 3 × 50 − 1 = 149
    // cells are inserts. The state 3 shown from the first grade is copied to grades 002 and 003.
    EXPECT_EQ(dlg.m_ResTimesliceUpdate.GetSize(), 1);
    EXPECT_EQ(dlg.m_ResTimesliceInsert.GetSize(), 149);
    // A grid click with no subject chosen (after a type filter) files nothing.
    Choose(dlg.m_TypeCombo, 2);
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    EXPECT_EQ(dlg.m_ResTimesliceInsert.GetSize(), 149);
}

TEST(SubjectResDlg, TypedLimitsReachTheirDaysPartsAndPeriods) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    Choose(dlg.m_DayCombo, 2);  // 星期二
    // A Tuesday edit creates rows for all five school days at once, so insert holds 5. Retyping
    // changes the same work row, so the count stays 5.
    edit(dlg, 1067)->setText(S("3"));
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 5);
    EXPECT_EQ(dlg.m_ResMostUpdate.GetSize(), 0);
    edit(dlg, 1067)->setText(S("34"));
    EXPECT_EQ(dlg.m_ResMostInsert.GetSize(), 5);
    const auto tuesday = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), S("01"), 2));
    EXPECT_EQ(tuesday.MorMostNum, 34) << "beyond the spin's range, stored as typed";
    EXPECT_EQ(dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), S("01"), 3)).MorMostNum, 0);

    Choose(dlg.m_DayCombo, 0);  // 全周: shows Monday, writes every day
    EXPECT_EQ(text(dlg, 1067), S("0"));
    edit(dlg, 1072)->setText(S("2"));
    // Under 全周 every edit writes all shown values into every day, so Tuesday's 34 is overwritten
    // by Monday's shown 0.
    for (int day = 1; day <= 5; ++day) {
        const auto r = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), S("01"), day));
        EXPECT_EQ(r.Tongshi, 2) << day;
        EXPECT_EQ(r.MorMostNum, 0) << day;
    }

    Choose(dlg.m_PeriodPartCombo, 1);  // 上午, 第1节
    edit(dlg, 1081)->setText(S("2"));
    // One row per period of the course: 10.
    EXPECT_EQ(dlg.m_TimesliceMostInsert.GetSize(), 10);
    EXPECT_EQ(dlg.m_TimesliceMostWork.GetAt(dlg.m_TimesliceMostWork.Find(S("001"), S("01"), 1, 1)).MostNum, 2);
    Choose(dlg.m_PartCombo, 3);  // 晚上
    edit(dlg, 1078)->setText(S("1"));
    // One row per part: 4. PartCombo 3 (晚上) files as Wubie 3.
    EXPECT_EQ(dlg.m_WubieMostInsert.GetSize(), 4);
    EXPECT_EQ(dlg.m_WubieMostWork.GetAt(dlg.m_WubieMostWork.Find(S("001"), S("01"), 3)).MostNum, 1);

    // A spin arrow types into its edit; the weekly spins stop at their upper end, the daily
    // ones wrap around.
    dlg.Item<platform::ui::SpinButton>(1089)->Step(1);
    EXPECT_EQ(dlg.m_WubieMostWork.GetAt(dlg.m_WubieMostWork.Find(S("001"), S("01"), 3)).MostNum, 2);
    edit(dlg, 1078)->setText(S("10"));
    // 10 is the top of the 1089 spin, so the step leaves the edit at 10.
    dlg.Item<platform::ui::SpinButton>(1089)->Step(1);
    EXPECT_EQ(text(dlg, 1078), S("10"));
    edit(dlg, 1069)->setText(S("10"));
    // The 1037 spin wraps: from 10 a step up gives 0 and a step back gives 10. Under 全周 that 10
    // reaches every day, and day 4 is checked.
    dlg.Item<platform::ui::SpinButton>(1037)->Step(1);
    EXPECT_EQ(text(dlg, 1069), S("0"));
    dlg.Item<platform::ui::SpinButton>(1037)->Step(-1);
    EXPECT_EQ(dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), S("01"), 4)).EveMostNum, 10);
}

TEST(SubjectResDlg, ATextThatIsNoNumberStopsTheReadingThere) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    Choose(dlg.m_DayCombo, 2);
    edit(dlg, 1068)->setText(S("4"));
    MessageBoxRecorder boxes;
    {
        // The blocker sets 1067 to 5 without its change handler running, so only a later read of
        // all the edits picks it up.
        const QSignalBlocker quiet(edit(dlg, 1067));
        edit(dlg, 1067)->setText(S("5"));
    }
    // Emptying 1068 starts a read of the edits in turn. 1067 is read as 5, and then the empty text
    // stops the reading with one box, leaving AftMostNum at 4.
    edit(dlg, 1068)->setText(QString());
    ASSERT_EQ(boxes.Texts(), std::vector<QString>({S("请输入一个整数。")}));
    const auto tuesday = dlg.m_ResMostWork.GetAt(dlg.m_ResMostWork.Find(S("001"), S("01"), 2));
    EXPECT_EQ(tuesday.MorMostNum, 5) << "read before the bad box";
    EXPECT_EQ(tuesday.AftMostNum, 4) << "keeps its previous value";
}

TEST(SubjectResDlg, SaveButtonWritesAndKeepsTheDialogOpen) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    dlg.m_Grid.FindCellPtr(SplitTimeslice(112))->OnLButtonDown(0, QPoint());
    // Command 1087 writes the 50 grid rows, clears what is pending and keeps the window. A second
    // save adds no rows.
    dlg.SendCommand(1087);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResTimeslice")), 50);
    dlg.SendCommand(1087);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResTimeslice")), 50);
    dlg.SendCommand(platform::ui::IDOK);  // Enter
    EXPECT_FALSE(dlg.IsEnded());
}

// The close question, however the dialog is closed, and what each answer does.
TEST(SubjectResDlg, CloseQuestionAnswers) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    struct Case {
        const char* name;
        int answer;
        bool failingSave;
        bool closed;
        int rowsWritten;
        bool stillPending;  // in memory; a closed window drops them
    };
    // Under 全周 the weekly part edit gives one row per part, so a good save writes 4 rows.
    const Case cases[] = {
        {"是 saves and closes", IDYES, false, true, 4, false},
        {"否 closes without writing", IDNO, false, true, 0, true},
        {"取消 keeps the window and the changes", IDCANCEL, false, false, 0, true},
        {"是 with a failing save keeps the window", IDYES, true, false, 0, true},
    };
    for (const Case& c : cases) {
        // how picks the way of closing: 0 is the 关闭 command, 1 is reject (Escape), 2 is the close
        // box. Every way must ask the same question.
        for (int how = 0; how < 3; ++how) {
            CourseFixture course;
            SmallCourse(course);
            CSubjectResDlg dlg(&course.Db());
            dlg.Create();
            showChinese(dlg);
            Choose(dlg.m_PartCombo, 1);
            edit(dlg, 1078)->setText(S("2"));  // only a weekly part limit
            // The trigger refuses inserts into SubjectWubieMost, so the 是 save fails. A second box
            // titled 错误提示 follows, and the window and the changes stay.
            if (c.failingSave)
                course.Db().ExecuteScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON SubjectWubieMost "
                                                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
            MessageBoxRecorder boxes;
            boxes.Answer(c.answer);
            if (how == 0)
                dlg.SendCommand(IDCANCEL);  // 关闭
            else if (how == 1)
                dlg.reject();  // Escape
            else
                dlg.close();  // the close box
            const auto shown = boxes.Boxes();
            ASSERT_FALSE(shown.empty()) << c.name;
            EXPECT_EQ(shown[0].text, S("设置信息已被更改,是否保存?")) << c.name;
            EXPECT_EQ(shown[0].caption, S("提示")) << c.name;
            EXPECT_EQ(shown[0].type, unsigned(platform::ui::MB_YESNOCANCEL)) << c.name;
            if (c.failingSave) {
                ASSERT_EQ(shown.size(), 2u) << c.name;
                EXPECT_EQ(shown[1].caption, S("错误提示")) << c.name;
            }
            EXPECT_EQ(dlg.IsEnded(), c.closed) << c.name << " " << how;
            if (c.closed) {
                // A closed dialog ends with IDCANCEL whether or not it saved.
                EXPECT_EQ(dlg.Result(), IDCANCEL) << c.name;
            }
            EXPECT_EQ(course.Count(QStringLiteral("SubjectWubieMost")), c.rowsWritten) << c.name;
            EXPECT_EQ(dlg.HasPendingChanges(), c.stillPending) << c.name;
        }
    }
}

TEST(SubjectResDlg, NothingPendingClosesWithoutAQuestion) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    // Showing a subject alone leaves nothing pending, so IDCANCEL ends the dialog without a box.
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDCANCEL);
}

TEST(SubjectResDlg, UndoChangesDropsWhatIsUnsavedAfterAQuestion) {
    CourseFixture course;
    SmallCourse(course);
    course.SubjectRes(S("001"), S("01"), 112, 2);
    resMostRow(course, S("001"), S("01"), 1, 3);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    // The stored state 2 moves one step along the cycle to 1.
    dlg.m_Grid.FindCellPtr(SplitTimeslice(112))->OnLButtonDown(0, QPoint());
    edit(dlg, 1067)->setText(S("5"));
    ASSERT_EQ(cellState(dlg, 112), 1);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        // Command 1015 asks before undoing. 否 keeps the click and the edit pending.
        dlg.SendCommand(1015);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(dlg.HasPendingChanges());
    }
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        // 是 drops the unsaved click and edit and shows the stored state 2 and morning limit 3
        // again. The work table goes back to its single stored row.
        dlg.SendCommand(1015);
    }
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(cellState(dlg, 112), 2);
    EXPECT_EQ(text(dlg, 1067), S("3"));
    EXPECT_EQ(dlg.m_ResTimesliceWork.GetSize(), 1);
    // Nothing pending: no question.
    dlg.SendCommand(1015);
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
}

TEST(SubjectResDlg, WithoutAnOpenCourseTheDialogSaysSoAndStaysInert) {
    MessageBoxRecorder boxes;
    // With no connection the dialog shows one box and stays uninitialized. OnSave returns false
    // and IDCANCEL still ends the dialog.
    CSubjectResDlg dlg(static_cast<platform::db::Connection*>(nullptr));
    dlg.Create();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>({S("请打开一个课程!")}));
    EXPECT_EQ(dlg.m_bInitialized, 0);
    EXPECT_FALSE(dlg.OnSave());
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
}

TEST(SubjectResDlg, EnterInALimitEditNeitherSavesNorCloses) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    showChinese(dlg);
    edit(dlg, 1067)->setText(S("2"));
    // Return in a limit edit keeps the typed value pending and writes nothing.
    QTest::keyClick(edit(dlg, 1067), Qt::Key_Return);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_TRUE(dlg.HasPendingChanges());
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResMost")), 0);
}

TEST(SubjectResDlg, TabbingIntoTheListsChoosesNothingUntilAnArrowKeyDoes) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResDlg dlg(&course.Db());
    dlg.Create();
    test_support::FocusWidget(dlg.m_TypeCombo);
    // Tab moves the focus into the subject list without choosing a row, so no grades fill and a
    // grid click files nothing.
    ASSERT_EQ(test_support::PressTab(), dlg.m_SubjectList);
    EXPECT_EQ(platform::ui::SelectedRow(dlg.m_SubjectList), -1);
    EXPECT_EQ(dlg.m_GradeList->count(), 0) << "no subject chosen, no grades";
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    EXPECT_FALSE(dlg.HasPendingChanges());

    // The Down key chooses a subject, and the grade list then selects 全校 at row 0, so the same
    // click is now filed.
    QTest::keyClick(dlg.m_SubjectList, Qt::Key_Down);
    ASSERT_GE(platform::ui::SelectedRow(dlg.m_SubjectList), 0);
    ASSERT_EQ(platform::ui::SelectedRow(dlg.m_GradeList), 0) << "a chosen subject shows 全校";
    dlg.m_Grid.FindCellPtr(SplitTimeslice(111))->OnLButtonDown(0, QPoint());
    EXPECT_TRUE(dlg.HasPendingChanges());
}
