/*
 * Drives the school dialog through loading, editing and saving the week, and through the checks
 * that guard a save. The dialog keeps the stored week in m_SchoolSaved and the edited week in
 * m_SchoolEdit. Day boxes and four period-count spins change the edited week, and a preview grid
 * is rebuilt from it with days × (早读 + 上午 + 下午 + 晚上) cells. On OK, a week that drops days asks
 * before deleting their data, and an empty full name is asked for in a modal prompt. A refusal or
 * a failed write leaves the course unchanged and the dialog open. The fixture writes the course
 * and opens g_pConnection on it. MessageBoxRecorder and ModalScript capture and answer the boxes
 * and prompts the dialog raises.
 */
#include "WeekGradeRows.h"

#include "entry/CSchoolDlg.h"

#include "controls/CRestrictedCtrl.h"
#include "platform/db/Recordset.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"
#include "platform/sys/CourseSettings.h"
#include "platform/ui/SpinButton.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ModalScript.h"
#include "support/PaintedTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace platform::ui;
using namespace week_grade_test;
using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;
using test_support::ModalScript;

namespace {

// This is the question shown before a save deletes the data of dropped days. Tests compare it
// character for character.
const QString kRemovalWarning =
    QStringLiteral("发现课节有删除,执行后将删除与这些课节相关的所有内容,且不可恢复。\r\n是否继续?");

// A six-day week (早读 1, 上午 4, 下午 4, 晚上 2) opened on the shared connection, with a lesson on
// Monday and on Saturday.
class SchoolDlg : public ::testing::Test {
protected:
    // The course is created with full name 第一中学, which the dialog shows in edit 1001.
    CourseFixture course{QStringLiteral("第一中学")};

    void SetUp() override {
        // The arguments are the days, then the 早读, 上午, 下午 and 晚上 counts. That gives 6 × (1+4+4+2)
        // = 66 preview cells. The lessons' last values (111, 611) put one lesson on Monday and one
        // on Saturday.
        course.Week({1, 2, 3, 4, 5, 6}, 1, 4, 4, 2);
        course.Lesson(MakeLesson("L1", "00101", "000", "000", 111)).Lesson(MakeLesson("L6", "00101", "000", "000", 611));
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
    }
    // Leaves g_pConnection as a fresh, unopened connection rather than one on this test's file.
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    // The boxes are scanned from 1 to 7, so the days come back ascending.
    static std::vector<int> CheckedDays(const CSchoolDlg& dlg) {
        std::vector<int> days;
        for (int day = 1; day <= 7; ++day)
            if (dlg.IsDlgButtonChecked(CSchoolDlg::DayBoxID(day)))
                days.push_back(day);
        return days;
    }
    static size_t Cells(const CSchoolDlg& dlg) { return dlg.m_Grid->m_Cells.size(); }
    static void Click(CSchoolDlg& dlg, int day) { dlg.Item<QCheckBox>(CSchoolDlg::DayBoxID(day))->click(); }
    // Steps one at a time in the sign's direction, so the spin's bounds clamp each step. For
    // example, 20 steps up from 5 stop at 9.
    static void Spin(CSchoolDlg& dlg, int spinID, int steps) {
        for (int i = 0; i < std::abs(steps); ++i)
            dlg.Item<SpinButton>(spinID)->Step(steps > 0 ? 1 : -1);
    }
};

}  // namespace

TEST_F(SchoolDlg, OpensWithTheStoredWeekInDayOrder) {
    // Stored days 5, 1, 3, 3 arrive unordered and with Wednesday twice. The dialog offers each day
    // once, in order.
    course.Db().Execute("DELETE FROM SchoolXingqi");
    for (int day : {5, 1, 3, 3})
        course.Row("SchoolXingqi", {{"Xingqi", day}});
    course.Db().Execute("UPDATE SchoolInfo SET Jiancheng=?, Gradenum=?", {QString("一中"), 3});
    CSchoolDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.m_bInitialised, 1);
    // Only the edited week drops the duplicate. The saved week keeps it: 4 stored rows × 11 slots
    // give 44, against 3 × 11 = 33 cells.
    EXPECT_EQ(dlg.m_SchoolEdit.XingqiList, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(CheckedDays(dlg), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(dlg.GetDlgItemText(1001), "第一中学");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "一中");
    EXPECT_EQ(dlg.GetDlgItemText(1003), "3");
    EXPECT_EQ(dlg.GetDlgItemText(1070), "1");
    EXPECT_EQ(dlg.GetDlgItemText(1066), "4");
    EXPECT_EQ(dlg.GetDlgItemText(1065), "4");
    EXPECT_EQ(dlg.GetDlgItemText(1067), "2");
    // The grade combo offers Gradenum entries, 3 here.
    EXPECT_EQ(dlg.Item<QComboBox>(1069)->count(), 3);
    EXPECT_EQ(dlg.m_SchoolSaved.TimesliceList.size(), 44u) << "as stored, Wednesday twice";
    EXPECT_TRUE(dlg.m_SchoolEdit.TimesliceList.empty()) << "the edited week builds its slots when saving";
    EXPECT_EQ(Cells(dlg), 33u);
    // The grid is only a preview.
    EXPECT_FALSE(dlg.m_Grid->isEnabled());

    // Ticking 星期二 (box 1122) puts Tuesday in its place; clearing and ticking again changes nothing.
    Click(dlg, 2);
    // Tuesday slots into place rather than being appended, and 4 days × 11 give 44 cells.
    EXPECT_EQ(dlg.m_SchoolEdit.XingqiList, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(Cells(dlg), 44u);
    Click(dlg, 3);
    EXPECT_EQ(dlg.m_SchoolEdit.XingqiList, (std::vector<int>{1, 2, 5}));
    Click(dlg, 3);
    EXPECT_EQ(dlg.m_SchoolEdit.XingqiList, (std::vector<int>{1, 2, 3, 5}));

    // Adding a day removes nothing: no question, and each day is stored once.
    MessageBoxRecorder boxes;
    // The save writes the four edited days, so the stored duplicate of Wednesday is gone.
    dlg.SendCommand(IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(course.Count("SchoolXingqi"), 4);
}

TEST_F(SchoolDlg, PeriodCountsMoveOnlyWithinZeroToNineAndRebuildThePreview) {
    CSchoolDlg dlg;
    dlg.Create();
    // 6 days × 11 periods give 66 cells.
    ASSERT_EQ(Cells(dlg), 66u);
    // Ordered here as 1019 for 早读, 1020 for 上午, 1037 for 下午 and 1038 for 晚上. Each allows one digit
    // only, 0 to 9.
    for (int spin : {1019, 1020, 1037, 1038}) {
        EXPECT_EQ(dlg.Item<SpinButton>(spin)->GetLower(), 0);
        EXPECT_EQ(dlg.Item<SpinButton>(spin)->GetUpper(), 9);
    }
    Spin(dlg, 1037, 1);  // the afternoon
    EXPECT_EQ(dlg.GetDlgItemText(1065), "5");
    EXPECT_EQ(dlg.m_SchoolEdit.WubieJieshu[2], 5);
    // An afternoon of 5 gives 6 × (1+4+5+2) = 72 cells.
    EXPECT_EQ(Cells(dlg), 72u);
    Spin(dlg, 1037, 20);
    EXPECT_EQ(dlg.GetDlgItemText(1065), "9");
    EXPECT_EQ(dlg.m_SchoolEdit.WubieJieshu[2], 9);
    Spin(dlg, 1037, -20);
    EXPECT_EQ(dlg.GetDlgItemText(1065), "0");
    EXPECT_EQ(dlg.m_SchoolEdit.WubieJieshu[2], 0);
    // At the floor of 0 the afternoon gives 6 × (1+4+0+2) = 42 cells.
    EXPECT_EQ(Cells(dlg), 42u);

    // The arrow keys in a count's edit step it as the arrows do.
    QTest::keyClick(dlg.GetDlgItem(1065), Qt::Key_Up);
    QTest::keyClick(dlg.GetDlgItem(1065), Qt::Key_Up);
    // Up twice from 0 gives 2. Down then leaves 1, and 6 × (1+4+1+2) = 48 cells.
    EXPECT_EQ(dlg.GetDlgItemText(1065), "2");
    QTest::keyClick(dlg.GetDlgItem(1065), Qt::Key_Down);
    EXPECT_EQ(dlg.m_SchoolEdit.WubieJieshu[2], 1);
    EXPECT_EQ(Cells(dlg), 48u);
    // Back to an afternoon of 0 before the next step.
    Spin(dlg, 1037, -1);

    // A raised morning count is already taken in when a day is ticked next.
    Spin(dlg, 1020, 1);
    Click(dlg, 7);
    // The morning is now 5 and Sunday is added: 7 × 8 = 56 cells.
    EXPECT_EQ(Cells(dlg), 7u * (1 + 5 + 0 + 2));
}

TEST_F(SchoolDlg, AStoredCountBeyondOneDigitIsOfferedAsNine) {
    // The week is rewritten after SetUp with two days and a morning of 12.
    course.Week({1, 2}, 1, 12, 4, 2);
    CSchoolDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItemText(1066), "9");
    EXPECT_EQ(dlg.m_SchoolEdit.WubieJieshu[1], 9);
    // The edit clamps to 9 while the stored week keeps 12. The preview follows the edit: 2 ×
    // (1+9+4+2) = 32.
    EXPECT_EQ(dlg.m_SchoolSaved.WubieJieshu[1], 12);
    EXPECT_EQ(Cells(dlg), 2u * (1 + 9 + 4 + 2));
}

TEST_F(SchoolDlg, RemovingSlotsAsksFirstAndNoWritesNothing) {
    CSchoolDlg dlg;
    dlg.Create();
    // The short name is typed first, so it can be seen to survive the refused save and be written
    // by the later one.
    dlg.SetDlgItemText(1002, "一中");
    // Unticking Saturday drops its slots, which triggers the removal question.
    Click(dlg, 6);
    const auto before = Rows(course.Db());
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        dlg.SendCommand(IDOK);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, kRemovalWarning);
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNO));
        // The removal question has no owner, while the load failure box below is owned by the
        // dialog.
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    }
    EXPECT_EQ(Rows(course.Db()), before);
    EXPECT_FALSE(dlg.IsEnded());
    // A refusal keeps the unticked week in the edit, so the clerk can change it and save again.
    EXPECT_EQ(dlg.m_SchoolEdit.XingqiList, (std::vector<int>{1, 2, 3, 4, 5}));

    // Ticking Saturday again removes nothing: no question, and the save ends the dialog.
    Click(dlg, 6);
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(IDOK);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDOK);
    platform::db::Recordset school(course.Db(), "SELECT * FROM SchoolInfo");
    EXPECT_EQ(school.GetCollect("Jiancheng").text(), "一中");
}

TEST_F(SchoolDlg, YesRemovesTheDroppedDaysDataAndEndsTheDialog) {
    CSchoolDlg dlg;
    dlg.Create();
    Click(dlg, 6);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        dlg.SendCommand(IDOK);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{kRemovalWarning});
    }
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDOK);
    // Saying yes deletes the Saturday lesson L6 and keeps Monday's L1.
    EXPECT_EQ(course.Count("CourseAll"), 1) << "Saturday's lesson is gone, Monday's stays";
    EXPECT_EQ(course.Count("SchoolXingqi"), 5);
    platform::db::Recordset school(course.Db(), "SELECT * FROM SchoolInfo");
    EXPECT_EQ(school.GetCollect("Tianshu").intBits(), 5);
    // After the save the saved week is reloaded from what was written: 5 days × 11 = 55 slots.
    EXPECT_EQ(dlg.m_SchoolSaved.TimesliceList.size(), 55u);
}

TEST_F(SchoolDlg, ABlankFullNameWhoseQuestionIsCancelledIsRefusedAndASpacedOneSavedTrimmed) {
    const struct {
        QString stored;
        bool saved;
        QString written;
    } cases[] = {{"", false, ""}, {"   ", false, "   "}, {"  第一中学 ", true, "第一中学"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        course.Db().Execute("UPDATE SchoolInfo SET Quancheng=?", {c.stored});
        CSchoolDlg dlg;
        dlg.Create();
        std::vector<QString> asked;
        // Stands in for the name prompt: records its title and cancels it, which leads to the
        // refusal box.
        const ModalScript cancel([&](Dialog& name) {
            asked.push_back(name.windowTitle());
            return int(IDCANCEL);
        });
        MessageBoxRecorder boxes;
        dlg.show();
        QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
        EXPECT_EQ(dlg.IsEnded(), c.saved);
        if (!c.saved) {
            EXPECT_EQ(asked, std::vector<QString>{"学校名称"});
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "学校全称不能为空!");
            EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
            EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
        } else {
            EXPECT_TRUE(asked.empty());
        }
        platform::db::Recordset school(course.Db(), "SELECT * FROM SchoolInfo");
        // A refused save leaves the stored name as it was, spaces included.
        EXPECT_EQ(school.GetCollect("Quancheng").text(), c.written);
    }
}

TEST_F(SchoolDlg, ACourseWithoutASchoolRowOpensEmptyAndIsRefusedWhenNoNameIsGiven) {
    // With no SchoolInfo row the dialog opens with no name, zero counts and an empty grid.
    course.Db().Execute("DELETE FROM SchoolInfo");
    CSchoolDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItemText(1001), "");
    EXPECT_EQ(dlg.GetDlgItemText(1066), "0");
    EXPECT_EQ(Cells(dlg), 0u);
    const ModalScript cancel([](Dialog&) { return int(IDCANCEL); });
    MessageBoxRecorder boxes;
    dlg.show();
    QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"学校全称不能为空!"});
    EXPECT_FALSE(dlg.IsEnded());
    // The refusal inserts no row.
    EXPECT_EQ(course.Count("SchoolInfo"), 0);
}

// The full name cannot be typed in the school dialog. A course without one (made after the
// first start's question was cancelled, or an old one) asks for it when saved; the answer is the
// course's name and this installation's from then on.
TEST_F(SchoolDlg, AnEmptyFullNameIsAskedForAndServesTheCourseAndTheInstallation) {
    // Course settings go to a temporary folder, and the installation's name is kept so it can be
    // restored at the end.
    QTemporaryDir settings;
    platform::sys::SetSettingsFolderForTesting(settings.path());
    const QString previousName = g_strSchoolName;
    const struct {
        const char* what;
        QString installation;  // the installation's name when the dialog opens
        QString typed;         // typed over the offered name; empty: the offer is taken
        QString expected;
        bool withRow;
    } cases[] = {
        {"installation without a name", "", "  北山中学 ", "北山中学", true},
        {"installation named at a later start", "南湖中学", "", "南湖中学", true},
        {"a name typed over the offered one", "南湖中学", "南湖第二中学", "南湖第二中学", true},
        {"a course without a school row", "南湖中学", "", "南湖中学", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_strSchoolName = c.installation;
        // The installation's name is set both in memory and in the settings, since the test checks
        // both after the save.
        platform::sys::WriteCourseSetting("SchoolName", c.installation);
        course.Db().Execute("DELETE FROM SchoolInfo");
        if (c.withRow)
            course.Row("SchoolInfo", {{"Quancheng", QString()}, {"Jiancheng", QString("北中")}, {"zaonum", 1},
                                      {"Mornum", 4}, {"Aftnum", 4}, {"Evenum", 2}, {"Tianshu", 6}});
        CSchoolDlg dlg;
        dlg.Create();
        dlg.show();
        if (!c.withRow)  // a week for the new row
            Spin(dlg, 1020, 3);
        std::vector<QString> offered;
        const ModalScript answer([&](Dialog& name) {
            offered.push_back(name.GetDlgItemText(1000));
            name.show();
            // The prompt is shown and activated so that setFocus and the key clicks act on its
            // edit.
            QApplication::setActiveWindow(&name);
            bool prompted = false;
            for (const QLabel* label : name.findChildren<QLabel*>())
                prompted = prompted || label->text().startsWith("这个课程还没有学校全称");
            EXPECT_TRUE(prompted);
            if (!c.typed.isEmpty()) {
                QWidget* edit = name.GetDlgItem(1000);
                edit->setFocus();
                // Ctrl+A then Delete clears the offered name before the new one goes in.
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(edit, Qt::Key_Delete);
                QInputMethodEvent typed;  // what an input method delivers
                typed.setCommitString(c.typed);
                // The text arrives as an input-method commit rather than key clicks, as Chinese
                // input does. Its spaces are kept, so the trimming is the save's.
                QApplication::sendEvent(edit, &typed);
            }
            QTest::mouseClick(name.Item<QPushButton>(IDOK), Qt::LeftButton);
            // The prompt's own result is returned, so the dialog sees an accepted answer.
            return name.Result();
        });
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
        // The prompt offers the installation's name as it stood when the dialog opened.
        EXPECT_EQ(offered, std::vector<QString>{c.installation});
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(dlg.IsEnded());
        // The answer replaces the dialog's full name, the stored row, the global name and the
        // setting.
        EXPECT_EQ(dlg.GetDlgItemText(1001), c.expected);
        platform::db::Recordset school(course.Db(), "SELECT * FROM SchoolInfo");
        ASSERT_FALSE(school.IsEOF());
        EXPECT_EQ(school.GetCollect("Quancheng").text(), c.expected);
        EXPECT_EQ(course.Count("SchoolInfo"), 1);
        EXPECT_EQ(school.GetCollect("Mornum").intBits(), c.withRow ? 4 : 3);
        EXPECT_EQ(g_strSchoolName, c.expected);
        EXPECT_EQ(platform::sys::ReadCourseSetting("SchoolName"), c.expected);

        // Opened again, the course saves without a question.
        CSchoolDlg again;
        again.Create();
        again.show();
        // The course now has a full name, so any further prompt fails the test.
        const ModalScript none([&](Dialog&) {
            ADD_FAILURE() << "asked again";
            return int(IDCANCEL);
        });
        QTest::mouseClick(again.Item<QPushButton>(IDOK), Qt::LeftButton);
        EXPECT_TRUE(again.IsEnded());
    }
    // Restores the global name and points settings away from the temporary folder, which is
    // deleted with `settings`.
    g_strSchoolName = previousName;
    platform::sys::SetSettingsFolderForTesting(QDir::tempPath() + "/tolvari-unused-settings");
}

TEST_F(SchoolDlg, AFailedSaveWritesNothingAndKeepsTheDialogOpen) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    // Inserting the days is refused, which happens after the removal question has been answered
    // yes.
    course.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON SchoolXingqi BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CSchoolDlg dlg;
    dlg.Create();
    Click(dlg, 6);
    const auto before = Rows(course.Db());
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        dlg.SendCommand(IDOK);
        // The second box is the write error. The first is the removal question.
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].caption, "错误提示");
        EXPECT_TRUE(boxes.Boxes()[1].text.startsWith("ADO访问出错:"));
    }
    // Nothing is written: the deletion of Saturday's data is undone with the refused insertion.
    EXPECT_EQ(Rows(course.Db()), before);
    EXPECT_FALSE(dlg.IsEnded());
    // The saved week still holds six days, so the next save still sees Saturday as dropped and
    // asks again.
    EXPECT_EQ(dlg.m_SchoolSaved.XingqiList.size(), 6u);

    // Once the course accepts the write, the same save asks again and goes through.
    course.Db().Execute("DROP TRIGGER refuse");
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.SendCommand(IDOK);
    // The second save asks the removal question once and shows no error.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{kRemovalWarning});
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(course.Count("CourseAll"), 1);
}

TEST_F(SchoolDlg, CloseEndsAtOnceWithoutWriting) {
    const auto before = Rows(course.Db());
    CSchoolDlg dlg;
    dlg.Create();
    Click(dlg, 1);
    Spin(dlg, 1020, -2);
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDCANCEL);
    // Cancel discards the ticked day and the lowered morning without asking.
    EXPECT_EQ(Rows(course.Db()), before);
}

TEST_F(SchoolDlg, ALoadFailureShowsTheDialogsOwnBox) {
    // Dropping SchoolXingqi makes loading the week fail.
    course.Db().Execute("DROP TABLE SchoolXingqi");
    MessageBoxRecorder boxes;
    CSchoolDlg dlg;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("访问出错:"));
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
    // This box is owned by the dialog, unlike the removal question.
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    // A failed load leaves the dialog marked as not initialised.
    EXPECT_EQ(dlg.m_bInitialised, 0);
}

// The grid's day headings, period labels, block labels and cell states are drawn at a size a
// clerk can read, however small the dialog's grid leaves their cells; what does not fit is cut.
TEST_F(SchoolDlg, TheGridsHeadingsAndCellsAreDrawnLegibly) {
    // Font substitutions are installed first so painted sizes are measured with the fonts the
    // program uses.
    platform::gdi::InstallFontSubstitutions();
    CSchoolDlg dlg;
    dlg.Create();
    dlg.show();
    const std::vector<test_support::PaintedText> painted = test_support::PaintedTexts(dlg.m_Grid);
    QStringList texts;
    for (const test_support::PaintedText& t : painted) {
        texts << t.text;
        // Every painted text must reach the legible size, checked one by one.
        EXPECT_GE(t.pixelSize, platform::gdi::LegiblePixels()) << t.text.toStdString();
    }
    for (const char* heading : {"星期一", "星期六", "第1节", "上", "午"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(heading))) << heading;
    // The evening block's label reads 晚自习 in full.
    EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid->m_pEveningBlock).toStdString(), "晚自习");
}

// The grid's corner (星期 above the diagonal, 课节 below it) is not cut to slivers where the grid
// is low: each text, at the legible size, shows at least an em high. The block label of a part
// with one period reads whole in a week of five, six or seven days: too low to stack 晚自习, it
// sets the characters side by side. The clerk sets the evening to one period with the arrow key
// and ticks the days.
TEST_F(SchoolDlg, TheCornerAndTheLabelOfAOnePeriodPartAreLegible) {
    platform::gdi::InstallFontSubstitutions();
    CSchoolDlg dlg;
    dlg.Create();
    dlg.show();
    // Down arrow in the evening edit lowers it from 2 to 1.
    QTest::keyClick(dlg.GetDlgItem(1067), Qt::Key_Down);
    ASSERT_EQ(dlg.m_SchoolEdit.WubieJieshu[3], 1);
    const int em = platform::gdi::LegiblePixels();
    const auto clickDay = [&](int day) {
        QTest::mouseClick(dlg.Item<QCheckBox>(CSchoolDlg::DayBoxID(day)), Qt::LeftButton);
    };
    // The day box clicked (none at first) and the days of the week then.
    for (const auto& [click, days] : {std::pair{0, 6}, std::pair{6, 5}, std::pair{6, 6}, std::pair{7, 7}}) {
        if (click)
            clickDay(click);
        SCOPED_TRACE(days);
        ASSERT_EQ(int(dlg.m_SchoolEdit.XingqiList.size()), days);
        std::map<QString, test_support::PaintedText> painted;
        for (const test_support::PaintedText& t : test_support::PaintedTexts(dlg.m_Grid))
            painted.emplace(t.text, t);  // the first of each text: the corner's
        for (const char* text : {"星期", "课节"}) {
            SCOPED_TRACE(text);
            ASSERT_EQ(painted.count(QString::fromUtf8(text)), 1u);
            const test_support::PaintedText& t = painted.at(QString::fromUtf8(text));
            EXPECT_GE(t.pixelSize, em);
            // The shown part of the line must be at least an em high, not cut to a sliver.
            EXPECT_GE(t.shown.height(), em) << "shown " << t.shown.height() << " of the line";
        }
        // The block is lower than three ems, yet it still reads whole.
        EXPECT_LT(dlg.m_Grid->m_pEveningBlock->height(), 3 * em) << "too low to stack three characters";
        EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid->m_pEveningBlock).toStdString(), "晚自习");
        EXPECT_EQ(test_support::ReadWhole(dlg.m_Grid->m_pMorningBlock).toStdString(), "上午");
    }
}
