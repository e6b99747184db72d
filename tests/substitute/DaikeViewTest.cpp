#include "SubstituteFixture.h"

#include "data/SchoolRecordCheck.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SpinButton.h"
#include "shell/Globals.h"
#include "substitute/CAddDaikeCtrl.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "support/MessageBoxRecorder.h"
#include "support/PaintedTexts.h"
#include "platform/ui/ListBox.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace substitute_test;
using platform::ui::ListCtrl;
using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

namespace {

QStringList listTexts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList comboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

int rowOf(const QListWidget* list, const char* text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == S(text))
            return i;
    return -1;
}

struct Window {
    FixedClock clock;
    CourseFixture course;
    QPointer<CDaikeFrame> frame;
    CDaikeView* view = nullptr;

    explicit Window(bool withTeachers = true, bool breakDaike = false,
                    const std::function<void(CourseFixture&)>& adjust = {}) {
        if (withTeachers) {
            SmallSchool(course);
        } else {
            course.Jiaoyanzu(S("01"), S("语文组"));
        }
        course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 312));
        course.Lesson(MakeLesson(S("00002"), S("00102"), S("002"), S("002"), 313));
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        StoreDaike(course, Record("王五", "赵六", 213, Day(2024, 3, 5), "02", "生病"));
        if (breakDaike)
            course.Db().ExecuteScript(S("DROP TABLE QingjiaXingzhi;"));
        if (adjust)
            adjust(course);
        g_pConnection->Open(course.Path());
        frame = new CDaikeFrame;
        view = new CDaikeView;
        frame->SetView(view);
        frame->resize(1200, 700);
        frame->OnInitialUpdate();
    }
    ~Window() {
        if (frame)
            frame->DestroyWindow();
        delete frame.data();
        g_pConnection->Close();
    }
    ListCtrl* records() const { return view->m_RecordList; }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < records()->GetItemCount(); ++i)
            out << records()->GetItemText(i, 0) + "/" + records()->GetItemText(i, 1) + "/" + records()->GetItemText(i, 4);
        return out;
    }
    CAddDaikeDlg& dlg() const { return view->m_AddDlg; }
    // Opens the add dialog with 张三's lesson of slot 312 chosen, and the substitute.
    CAddDaikeDlg& addDialogFor312(const char* substitute) const {
        view->SendCommand(1015);
        CAddDaikeDlg& d = dlg();
        test_support::ClickListText(d.m_TeacherList, "张三");
        QTest::mouseClick(cell(312), Qt::LeftButton);
        test_support::ClickListText(d.m_SubstituteList, substitute);
        return d;
    }
    CAddDaikeButton* cell(int code) const {
        const int k = dlg().m_Grid->FindCell(tagTIMESLICE{code / 100, code % 10, (code % 100) / 10});
        return k < 0 ? nullptr : dlg().m_Grid->m_Cells[k];
    }
};

}  // namespace

// Choosing 全校 in the group combo, the entry it shows right after opening, refills the teacher
// list: the teachers the other way round, 全校 on top, nothing chosen.
TEST(DaikeView, ChoosingWholeSchoolAgainRefillsTheTeacherList) {
    Window w;
    ASSERT_EQ(w.view->m_GroupCombo->currentText(), S("全校"));
    test_support::ChooseComboRow(w.view->m_GroupCombo, 0);
    EXPECT_EQ(w.view->m_GroupCombo->currentText(), S("全校"));
    EXPECT_EQ(listTexts(w.view->m_TeacherList), QStringList({S("全校"), S("张三"), S("李四"), S("王五"), S("赵六")}));
    EXPECT_TRUE(w.view->m_TeacherList->selectedItems().isEmpty());
}

TEST(DaikeView, OpensWithTheFiltersAndTheListOfThisYear) {
    Window w;
    EXPECT_EQ(listTexts(w.view->m_TeacherList), QStringList({S("全校"), S("赵六"), S("王五"), S("李四"), S("张三")}));
    EXPECT_EQ(w.view->m_TeacherList->currentRow(), 0);
    EXPECT_EQ(comboTexts(w.view->m_GroupCombo), QStringList({S("全校"), S("语文组"), S("数学组")}));
    EXPECT_EQ(comboTexts(w.view->m_NatureCombo), QStringList({S("全部"), S("公假"), S("病假")}));
    EXPECT_EQ(w.view->m_NatureCombo->currentIndex(), 0);
    EXPECT_EQ(w.view->m_StartPicker->date(), QDate(2024, 1, 1));
    EXPECT_EQ(w.view->m_EndPicker->date(), QDate(2024, 3, 6));
    EXPECT_EQ(w.rows(), QStringList({S("李四/张三/2024-03-04"), S("赵六/王五/2024-03-05")}));
    EXPECT_EQ(w.records()->GetColumnCount(), 7);
    EXPECT_FALSE(w.view->GetDlgItem(1017)->isEnabled());
    EXPECT_FALSE(w.view->GetDlgItem(1066)->isEnabled());
    EXPECT_TRUE(w.dlg().isHidden());
    EXPECT_EQ(w.view->m_bLayoutReady, 1);
    EXPECT_EQ(comboTexts(w.view->m_NatureCodeCombo), QStringList({S("忽略"), S("公假"), S("事假"), S("病假")}));
}

TEST(DaikeView, WithoutTeachersTheListStaysEmpty) {
    Window w(false);
    EXPECT_EQ(w.view->m_TeacherList->count(), 0);
    EXPECT_EQ(w.records()->GetItemCount(), 0);
    EXPECT_EQ(comboTexts(w.view->m_GroupCombo), QStringList({S("全校"), S("语文组")}));
    EXPECT_EQ(comboTexts(w.view->m_NatureCombo), QStringList({S("全部")}));
}

TEST(DaikeView, ADatabaseErrorAtOpeningShowsTheBoxAndLeavesTheFormAsItIs) {
    MessageBoxRecorder boxes;
    Window w(true, true);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(S("ADO访问出错:")));
    EXPECT_EQ(w.view->m_TeacherList->count(), 0);
    EXPECT_EQ(w.view->m_bLayoutReady, 0);
    const QPoint before = w.view->GetDlgItem(1015)->pos();
    w.frame->resize(1900, 900);
    w.view->OnSize(0, 0, 0);
    EXPECT_EQ(w.view->GetDlgItem(1015)->pos(), before);
}

TEST(DaikeView, FiltersByTeacherGroupAndDate) {
    Window w;
    test_support::ClickListText(w.view->m_TeacherList, "赵六");
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    // Choosing a group refills the teachers, selects none and leaves the list alone.
    test_support::ChooseComboRow(w.view->m_GroupCombo, 1);
    EXPECT_EQ(listTexts(w.view->m_TeacherList), QStringList({S("张三"), S("李四")}));
    EXPECT_TRUE(w.view->m_TeacherList->selectedItems().isEmpty());
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    w.view->OnFilterChange();  // 全部 chosen again
    EXPECT_TRUE(w.rows().isEmpty());
    // 全校 again: the teachers in the reverse of the opening order.
    test_support::ChooseComboRow(w.view->m_GroupCombo, 0);
    EXPECT_EQ(listTexts(w.view->m_TeacherList), QStringList({S("全校"), S("张三"), S("李四"), S("王五"), S("赵六")}));
    test_support::ClickListRow(w.view->m_TeacherList, 0);
    w.view->m_StartPicker->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    w.view->m_EndPicker->setDate(QDate(2024, 3, 4));
    EXPECT_TRUE(w.rows().isEmpty());
}

// A clerk clicks on the month or the day of a date and types its digits; the list follows.
TEST(DaikeView, TypedDatesFilterTheList) {
    Window w;
    w.frame->show();
    QApplication::setActiveWindow(w.frame);
    auto typeAt = [](QDateEdit* picker, const char* before, const char* digits) {
        auto* text = picker->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        const int x = 2 + text->fontMetrics().horizontalAdvance(QString::fromLatin1(before));
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        QTest::keyClicks(picker, digits);
    };
    typeAt(w.view->m_StartPicker, "2024-0", "03");
    EXPECT_EQ(w.view->m_StartPicker->date(), QDate(2024, 3, 1));
    typeAt(w.view->m_StartPicker, "2024-03-0", "05");
    EXPECT_EQ(w.view->m_StartPicker->date(), QDate(2024, 3, 5));
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    typeAt(w.view->m_EndPicker, "2024-03-0", "04");
    EXPECT_EQ(w.view->m_EndPicker->date(), QDate(2024, 3, 4));
    EXPECT_TRUE(w.rows().isEmpty());
    typeAt(w.view->m_PrintDatePicker, "20", "2025");
    EXPECT_EQ(w.view->m_PrintDatePicker->date(), QDate(2025, 3, 6));
}

TEST(DaikeView, SelectedRowsAreDrawnInTheirOwnColours) {
    Window w;
    const auto colours = w.records()->GetColorProvider()(0, 2, true);
    EXPECT_EQ(colours.first, QColor(200, 200, 200));
    EXPECT_EQ(colours.second, QColor(0, 50, 150));
    // Other rows keep the list's own colours.
    const auto plain = w.records()->GetColorProvider()(1, 2, false);
    EXPECT_EQ(plain.first, w.records()->palette().color(QPalette::Text));
    EXPECT_EQ(plain.second, w.records()->palette().color(QPalette::Base));
}

TEST(DaikeView, DeleteSaveAndUndoDriveTheButtons) {
    MessageBoxRecorder boxes;
    Window w;
    w.records()->SetItemSelected(0, true);
    w.view->SendCommand(1016);
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-3-5")}));
    EXPECT_TRUE(w.view->GetDlgItem(1017)->isEnabled());
    w.view->SendCommand(1066);
    EXPECT_EQ(w.rows().size(), 2);
    EXPECT_FALSE(w.view->GetDlgItem(1017)->isEnabled());
    w.records()->SetItemSelected(1, true);
    w.view->SendCommand(1016);
    w.view->SendCommand(1017);
    EXPECT_EQ(w.course.Count(S("Daike")), 1);
    EXPECT_FALSE(w.view->GetDlgItem(1066)->isEnabled());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DaikeView, TheCloseQuestionKeepsDropsOrSaves) {
    struct Case {
        int answer;
        bool closed;
        int storedAfter;
    } cases[] = {{platform::ui::IDCANCEL, false, 2}, {platform::ui::IDNO, true, 2}, {platform::ui::IDYES, true, 1}};
    for (const Case& c : cases) {
        MessageBoxRecorder boxes;
        Window w;
        w.records()->SetItemSelected(0, true);
        w.view->SendCommand(1016);
        boxes.Answer(c.answer);
        w.frame->close();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, S("代课信息已被更改,是否保存?"));
        EXPECT_EQ(boxes.Boxes()[0].caption, S("提示"));
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(platform::ui::MB_YESNOCANCEL));
        EXPECT_EQ(w.frame->IsClosing(), c.closed) << c.answer;
        EXPECT_EQ(w.course.Count(S("Daike")), c.storedAfter) << c.answer;
        if (!c.closed) {
            EXPECT_EQ(w.view->m_DaikeDeleted.GetSize(), 1);
        }
    }
}

TEST(DaikeView, AYesWhoseSaveFailsKeepsTheWindow) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    MessageBoxRecorder boxes;
    Window w;
    w.records()->SetItemSelected(0, true);
    w.view->SendCommand(1016);
    w.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE DELETE ON Daike BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    boxes.Answer(platform::ui::IDYES);
    w.frame->close();
    EXPECT_FALSE(w.frame->IsClosing());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, S("错误提示"));
    EXPECT_EQ(w.view->m_DaikeDeleted.GetSize(), 1);
    EXPECT_EQ(w.course.Count(S("Daike")), 2);
}

TEST(DaikeView, LaysOutTheBottomRowFromTheWindowSize) {
    Window w;
    w.view->resize(1800, 900);
    w.view->OnSize(0, 0, 0);
    const int bottom = w.view->maximumViewportSize().height();
    EXPECT_EQ(w.view->GetDlgItem(1015)->y(), bottom - 50);
    EXPECT_EQ(w.view->GetDlgItem(1161)->y(), bottom - 45);
    EXPECT_EQ(w.view->GetDlgItem(1098)->y(), bottom - 70);
    EXPECT_EQ(w.view->GetDlgItem(1158)->y(), bottom - 75);
    EXPECT_EQ(w.view->GetDlgItem(1158)->height(), 2);
    // Smaller than 1680 x 480: the page keeps that size and scrolls.
    w.view->resize(800, 300);
    w.view->OnSize(0, 0, 0);
    EXPECT_EQ(w.view->Page()->width(), 1680);
    EXPECT_EQ(w.view->Page()->height(), 480);
    EXPECT_EQ(w.view->GetDlgItem(1015)->y(), 430);
}

// A reason or remark keeps no more than a course may hold, however much is typed or pasted.
TEST(DaikeView, TheAddDialogKeepsAReasonAndRemarkACourseMayHold) {
    MessageBoxRecorder boxes;
    Window w;
    CAddDaikeDlg& d = w.addDialogFor312("王五");
    d.m_NatureCombo->setCurrentIndex(1);
    d.SetDlgItemText(1078, QString(kMaxRemarkLength + 100, u'因'));
    test_support::TypeInto(d.Item<QLineEdit>(1079), QString(kMaxRemarkLength + 100, u'注'));
    d.SendCommand(1015);
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(w.view->m_DaikeAdded.GetSize(), 1);
    const tagDAIKE added = w.view->m_DaikeAdded.GetAtByAbsent(0);
    EXPECT_EQ(added.Yuanyin, QString(kMaxRemarkLength, u'因'));
    EXPECT_EQ(added.Beizhu, QString(kMaxRemarkLength, u'注'));
}

// A character beyond the basic plane counts once, as the course counts it: a reason of the bound
// that ends in one is kept whole, and a remark typed beyond the bound keeps the bound's count of
// characters, none cut in half.
TEST(DaikeView, TheAddDialogCountsReasonAndRemarkInCharacters) {
    MessageBoxRecorder boxes;
    Window w;
    CAddDaikeDlg& d = w.addDialogFor312("王五");
    d.m_NatureCombo->setCurrentIndex(1);
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString reason = QString(kMaxRemarkLength - 1, u'因') + face;
    auto* reasonEdit = d.Item<QPlainTextEdit>(1078);
    ASSERT_NE(reasonEdit, nullptr);
    reasonEdit->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(reason);
    QCoreApplication::sendEvent(reasonEdit, &commit);
    test_support::TypeInto(d.Item<QLineEdit>(1079), face.repeated(kMaxRemarkLength + 20));
    d.SendCommand(1015);
    EXPECT_TRUE(boxes.Texts().empty());
    ASSERT_EQ(w.view->m_DaikeAdded.GetSize(), 1);
    const tagDAIKE added = w.view->m_DaikeAdded.GetAtByAbsent(0);
    EXPECT_TRUE(added.Yuanyin == reason) << added.Yuanyin.size() << " units";
    EXPECT_TRUE(added.Beizhu == face.repeated(kMaxRemarkLength)) << added.Beizhu.size() << " units";
}

TEST(DaikeView, TheAddDialogAddsOneRecordPerChosenLesson) {
    MessageBoxRecorder boxes;
    Window w;
    w.view->SendCommand(1015);
    CAddDaikeDlg& d = w.dlg();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(listTexts(d.m_TeacherList), QStringList({S("赵六"), S("王五"), S("李四"), S("张三")}));
    EXPECT_EQ(comboTexts(d.m_NatureCombo), QStringList({S("公假"), S("病假")}));
    EXPECT_EQ(d.m_NatureCombo->currentIndex(), -1);
    EXPECT_EQ(d.GetDlgItemText(1081), S("1"));

    // Nothing chosen yet.
    d.SendCommand(1015);
    test_support::ClickListText(d.m_TeacherList, "张三");
    ASSERT_NE(w.cell(312), nullptr);
    EXPECT_EQ(w.cell(312)->m_nKind, 1);
    EXPECT_EQ(w.cell(312)->m_CellText.half1.line1, S("语文"));
    d.SendCommand(1063);
    QTest::mouseClick(w.cell(311), Qt::LeftButton);  // an empty cell counts for nothing
    d.SendCommand(1063);
    QTest::mouseClick(w.cell(312), Qt::LeftButton);
    EXPECT_EQ(w.cell(312)->m_bSelected, 1);
    d.SendCommand(1063);
    EXPECT_EQ(listTexts(d.m_SubstituteList), QStringList({S("李四"), S("王五"), S("赵六")}));
    d.SendCommand(1015);
    test_support::ClickListText(d.m_SubstituteList, "王五");
    d.SendCommand(1015);
    d.m_NatureCombo->setCurrentIndex(1);
    d.SetDlgItemText(1078, S("出差"));
    d.SendCommand(1015);
    const std::vector<QString> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], S("请选择被代课教师!"));
    EXPECT_EQ(texts[1], S("请至少选择一门有效的课程!"));
    EXPECT_EQ(texts[2], S("请至少选择一门有效的课程!"));
    EXPECT_EQ(texts[3], S("请选择代课教师!"));
    EXPECT_EQ(texts[4], S("请选择代课性质!"));

    ASSERT_EQ(w.view->m_DaikeAdded.GetSize(), 1);
    const tagDAIKE added = w.view->m_DaikeAdded.GetAtByAbsent(0);
    EXPECT_EQ(added.YTeacher, S("张三"));
    EXPECT_EQ(added.MTeacher, S("王五"));
    EXPECT_EQ(added.Riqi.Format(S("%Y-%m-%d")), S("2024-03-06"));
    EXPECT_EQ(added.Xingzhi, S("02"));
    EXPECT_EQ(added.Yuanyin, S("出差"));
    EXPECT_EQ(added.Banji, S("1班"));
    EXPECT_EQ(added.Zhouci, 1);
    EXPECT_TRUE(w.view->GetDlgItem(1017)->isEnabled());
    EXPECT_TRUE(w.rows().contains(S("王五/张三/2024-03-06")));

    // The same again: the register refuses it with its own box, owned by the dialog.
    d.SendCommand(1015);
    ASSERT_EQ(boxes.Boxes().size(), 6u);
    EXPECT_EQ(boxes.Boxes()[5].text, S("您增加的代课已经存在了!"));
    EXPECT_EQ(boxes.Boxes()[5].caption, S("出错了"));
    EXPECT_EQ(boxes.Boxes()[5].owner, &d);
    // Now 王五 covers that lesson: the filter leaves him out.
    d.SendCommand(1063);
    EXPECT_EQ(listTexts(d.m_SubstituteList), QStringList({S("李四"), S("赵六")}));
    // 李四 has a lesson on Wednesday period 3, 张三's second chosen lesson is not his: add 313? no,
    // choosing the teacher again (a click on the selected entry) clears every selection.
    test_support::ClickListText(d.m_TeacherList, "张三");
    EXPECT_EQ(w.cell(312)->m_bSelected, 0);
}

TEST(DaikeView, TheAddDialogRefusesABadWeekAndABusySubstitute) {
    MessageBoxRecorder boxes;
    Window w;
    CAddDaikeDlg& d = w.addDialogFor312("李四");
    d.m_NatureCombo->setCurrentIndex(0);
    d.SetDlgItemText(1081, S("0"));
    d.SendCommand(1015);
    d.SetDlgItemText(1081, S(""));
    d.SendCommand(1015);
    d.SetDlgItemText(1081, S("2"));
    // 李四 teaches on Wednesday period 3 only; move 张三's chosen lesson there to make him busy.
    w.cell(312)->m_bSelected = 0;
    w.cell(313)->m_Course = w.cell(312)->GetCourse();
    w.cell(313)->m_Course.Timeslice = tagTIMESLICE{3, 3, 1};
    w.cell(313)->m_bSelected = 1;
    d.SendCommand(1015);
    const std::vector<QString> texts = boxes.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], S("请填入正确的周次!"));
    EXPECT_EQ(texts[1], S("请输入一个整数。"));
    EXPECT_EQ(texts[2], S("李四老师 星期三上午第3节 已有课!\r\n\t请选择其他老师"));
    EXPECT_FALSE(w.view->HasPending());
}

TEST(DaikeView, TheAddDialogHidesAndKeepsItsEntries) {
    Window w;
    w.view->SendCommand(1015);
    CAddDaikeDlg& d = w.dlg();
    test_support::ClickListText(d.m_TeacherList, "张三");
    d.SendCommand(platform::ui::IDCANCEL);
    EXPECT_TRUE(d.isHidden());
    d.SendCommand(platform::ui::IDOK);  // Enter does nothing
    w.view->SendCommand(1015);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.m_TeacherList->currentItem()->text(), S("张三"));
    d.close();
    EXPECT_TRUE(d.isHidden());
    // A group refills the list in ascending order without a selection.
    d.OnSelchangeGroup();  // 全校 chosen again
    EXPECT_EQ(listTexts(d.m_TeacherList), QStringList({S("张三"), S("李四"), S("王五"), S("赵六")}));
    EXPECT_TRUE(d.m_TeacherList->selectedItems().isEmpty());
}

// Right after opening both lists run in descending order; choosing 全校 in a group combo, the
// entry it already shows, refills that list in ascending order, and leaves the other as it was.
// The substitute's combo takes text, so its drop-down opens from the arrow.
TEST(DaikeView, ChoosingWholeSchoolAgainListsTheTeachersAscending) {
    Window w;
    QTest::mouseClick(w.view->GetDlgItem(1015), Qt::LeftButton);
    CAddDaikeDlg& d = w.dlg();
    ASSERT_TRUE(d.isVisible());
    const QStringList descending{S("赵六"), S("王五"), S("李四"), S("张三")};
    const QStringList ascending{S("张三"), S("李四"), S("王五"), S("赵六")};
    ASSERT_EQ(listTexts(d.m_TeacherList), descending);
    ASSERT_EQ(listTexts(d.m_SubstituteList), descending);

    struct Case {
        int combo;
        QListWidget* list;
        QListWidget* other;
    };
    for (const Case& c : {Case{1040, d.m_TeacherList, d.m_SubstituteList},
                          Case{1080, d.m_SubstituteList, d.m_TeacherList}}) {
        SCOPED_TRACE(c.combo);
        auto* combo = d.Item<QComboBox>(c.combo);
        ASSERT_EQ(combo->currentText(), S("全校"));
        const QStringList otherBefore = listTexts(c.other);
        test_support::ChooseComboRow(combo, 0);
        EXPECT_EQ(combo->currentText(), S("全校"));
        EXPECT_EQ(listTexts(c.list), ascending);
        EXPECT_TRUE(c.list->selectedItems().isEmpty());
        EXPECT_EQ(listTexts(c.other), otherBefore);
    }
}

// The arrows sit on the week number's right edge: the "周" after the number stays in sight, and
// a click on the number or on an arrow reaches it.
TEST(DaikeView, TheWeekSpinCountsDownwardsAndWraps) {
    Window w;
    QTest::mouseClick(w.view->GetDlgItem(1015), Qt::LeftButton);
    auto* spin = w.dlg().Item<platform::ui::SpinButton>(1019);
    ASSERT_NE(spin, nullptr);
    QWidget* number = w.dlg().GetDlgItem(1081);
    const QLabel* unit = nullptr;
    for (const QLabel* label : w.dlg().findChildren<QLabel*>())
        if (label->text() == S("周"))
            unit = label;
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(spin->geometry().intersects(unit->geometry()));
    EXPECT_EQ(spin->geometry().left(), number->geometry().right() + 1);
    EXPECT_EQ(w.dlg().childAt(number->geometry().center()), number);
    const auto arrows = spin->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(w.dlg().GetDlgItemText(1081), S("0"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(w.dlg().GetDlgItemText(1081), S("100"));
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(w.dlg().GetDlgItemText(1081), S("0"));
}

TEST(DaikeView, TheSubstitutesTimetableFollowsTheChoiceAndTheBox) {
    Window w;
    w.view->SendCommand(1015);
    CAddDaikeDlg& d = w.dlg();
    test_support::ClickListText(d.m_SubstituteList, "李四");
    ASSERT_EQ(d.m_Xiaokebiao.m_TeacherTables.size(), 1u);
    ASSERT_TRUE(d.m_Xiaokebiao.m_TeacherTables[0]);
    EXPECT_TRUE(d.m_Xiaokebiao.m_TeacherTables[0]->windowTitle().startsWith(S("李四")));
    test_support::ClickListText(d.m_SubstituteList, "王五");
    ASSERT_EQ(d.m_Xiaokebiao.m_TeacherTables.size(), 1u);
    EXPECT_TRUE(d.m_Xiaokebiao.m_TeacherTables[0]->windowTitle().startsWith(S("王五")));
    d.Item<QAbstractButton>(1111)->click();  // unticked: the timetable goes
    EXPECT_TRUE(d.m_Xiaokebiao.m_TeacherTables.empty());
    d.Item<QAbstractButton>(1111)->click();
    EXPECT_EQ(d.m_Xiaokebiao.m_TeacherTables.size(), 1u);
    // The close box hides the dialog and closes its timetables; 关闭 only hides it.
    d.close();
    EXPECT_TRUE(d.m_Xiaokebiao.m_TeacherTables.empty());
}

TEST(DaikeView, ACellReportsAPressBeforeItsSelectionChanges) {
    Window w;
    w.view->SendCommand(1015);
    CAddDaikeDlg& d = w.dlg();
    test_support::ClickListText(d.m_TeacherList, "张三");
    std::vector<std::pair<unsigned, int>> seen;
    QObject::connect(d.m_Grid, &CAddDaikeCtrl::CellNotify, [&](int, const NMCOURSEBUTTON& block) {
        seen.push_back({block.hdr.code, block.sender->m_bSelected});
    });
    QTest::mouseClick(w.cell(312), Qt::LeftButton);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, 0x1393u);
    EXPECT_EQ(seen[0].second, 0);  // not yet selected when the press is reported
    EXPECT_EQ(seen[1].first, 0x1394u);
    EXPECT_EQ(seen[1].second, 1);
    EXPECT_EQ(w.cell(312)->GetCourse().Timeslice.Code(), 312);
    EXPECT_EQ(w.cell(311)->GetCourse().Timeslice.Code(), 311);  // an empty cell carries its slot
}

// Clicking the absent teacher who is already chosen starts the lesson choice afresh, as
// choosing any other teacher does.
TEST(DaikeView, ChoosingTheSameAbsentTeacherAgainClearsTheChosenLessons) {
    MessageBoxRecorder boxes;
    Window w;
    w.view->SendCommand(1015);
    CAddDaikeDlg& d = w.dlg();
    ASSERT_TRUE(d.isVisible());
    QListWidget* list = d.m_TeacherList;
    const auto clickTeacher = [list](const char* name) {
        const QRect rect = list->visualItemRect(list->item(rowOf(list, name)));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    };
    clickTeacher("张三");
    ASSERT_EQ(list->currentItem()->text(), S("张三"));
    QTest::mouseClick(w.cell(312), Qt::LeftButton);
    ASSERT_EQ(w.cell(312)->m_bSelected, 1);
    clickTeacher("张三");
    EXPECT_EQ(list->currentItem()->text(), S("张三"));
    EXPECT_EQ(w.cell(312)->m_bSelected, 0);
    EXPECT_EQ(w.cell(312)->m_CellText.half1.line1, S("语文"));  // the lessons stay shown
    // A click on the chosen lesson again selects it as before.
    QTest::mouseClick(w.cell(312), Qt::LeftButton);
    EXPECT_EQ(w.cell(312)->m_bSelected, 1);
}

// The record list's columns are reordered by dragging a header with the mouse; the rows keep
// their texts in their own columns.
TEST(DaikeView, TheRecordColumnsMoveByDraggingTheirHeaders) {
    Window w;
    w.frame->show();
    QHeaderView* header = w.records()->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    const auto sectionPoint = [header](int logical, int quarters) {
        return QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) * quarters / 4,
                      header->height() / 2);
    };
    QWidget* viewport = header->viewport();
    const QPoint from = sectionPoint(0, 2);
    const QPoint to = sectionPoint(2, 3);  // past the middle of 课程内容
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    EXPECT_EQ(header->visualIndex(0), 2) << "代课教师 now stands third";
    EXPECT_EQ(header->logicalIndex(0), 1);
    EXPECT_EQ(w.records()->GetItemText(0, 0), w.view->m_DaikeShown.GetAtBySubstitute(int(w.records()->GetItemData(0))).MTeacher);
}

TEST(DaikeView, TheTeacherListFollowsTheKeyboardAndAClickOnTheSelectedEntry) {
    Window w;
    const QStringList opened = w.rows();  // 全校 chosen
    test_support::FocusWidget(w.view->m_TeacherList);
    QTest::keyClick(w.view->m_TeacherList, Qt::Key_Down);
    ASSERT_EQ(platform::ui::SelectedRow(w.view->m_TeacherList), 1);
    EXPECT_EQ(w.view->m_TeacherList->item(1)->text(), S("赵六"));
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    // A click on 赵六 again lists his records afresh.
    w.view->m_RecordList->DeleteAllItems();
    test_support::ClickListText(w.view->m_TeacherList, "赵六");
    EXPECT_EQ(w.rows(), QStringList({S("赵六/王五/2024-03-05")}));
    QTest::keyClick(w.view->m_TeacherList, Qt::Key_Home);
    EXPECT_EQ(platform::ui::SelectedRow(w.view->m_TeacherList), 0);
}

// In the add dialog's grid the subject and the class of each lesson are drawn at a size a clerk
// can read, "(1)" apart from "(2)"; what does not fit is cut at the cell's edge.
TEST(DaikeView, TheAddDialogsLessonCellsAreDrawnLegibly) {
    platform::gdi::InstallFontSubstitutions();
    MessageBoxRecorder boxes;
    // A week as schools keep it: thirteen periods a day in the dialog's grid; classes known by
    // their full names.
    Window w(true, false, [](CourseFixture& c) {
        c.Week({1, 2, 3, 4, 5}, 1, 5, 4, 3);
        c.Db().Execute(S("UPDATE BanjiInfo SET Jiancheng=Quancheng"));
    });
    w.frame->resize(1366, 768 - 140);
    w.frame->show();
    QTest::mouseClick(static_cast<QAbstractButton*>(w.view->GetDlgItem(1015)), Qt::LeftButton);
    CAddDaikeDlg& d = w.dlg();
    ASSERT_TRUE(d.isVisible());
    QStringList texts;
    for (const char* teacher : {"张三", "李四"}) {
        test_support::ClickListText(d.m_TeacherList, teacher);
        for (int code : {312, 313}) {
            ASSERT_NE(w.cell(code), nullptr);
            for (const test_support::PaintedText& t : test_support::PaintedTexts(w.cell(code))) {
                texts << t.text;
                EXPECT_GE(t.pixelSize, platform::gdi::LegiblePixels()) << teacher << " " << code << ": " << t.text.toStdString();
            }
        }
    }
    EXPECT_TRUE(texts.contains(S("高一(1)班"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(S("高一(2)班"))) << texts.join('|').toStdString();
}

// In a school of many periods a day the add dialog's cells are low: every text of a lesson is
// still drawn at the legible size, the subject whole enough to read (an em of it at least), the
// class under it at that size too, cut at the cell's edge; a subject name too long for the cell
// shows how it begins, from the cell's left edge inside its frame, not its middle.
TEST(DaikeView, TheAddDialogsLowCellsDrawEveryTextLegiblyFromItsBeginning) {
    platform::gdi::InstallFontSubstitutions();
    MessageBoxRecorder boxes;
    Window w(true, false, [](CourseFixture& c) {
        c.Week({1, 2, 3, 4, 5}, 2, 9, 9, 9);
        c.Db().Execute(S("UPDATE SubjectInfo SET Quancheng='信息技术与通用技术综合实践活动课' WHERE ID='001'"));
    });
    w.frame->show();
    QTest::mouseClick(static_cast<QAbstractButton*>(w.view->GetDlgItem(1015)), Qt::LeftButton);
    CAddDaikeDlg& d = w.dlg();
    ASSERT_TRUE(d.isVisible());
    const int em = platform::gdi::LegiblePixels();
    const struct {
        const char* teacher;
        int code;
        const char* subject;
        const char* banji;
    } lessons[] = {{"张三", 312, "信息技术与通用技术综合实践活动课", "1班"}, {"李四", 313, "数学", "2班"}};
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.teacher);
        test_support::ClickListText(d.m_TeacherList, lesson.teacher);
        CAddDaikeButton* cell = w.cell(lesson.code);
        ASSERT_NE(cell, nullptr);
        ASSERT_LT(cell->height(), 20) << "a low cell";
        std::map<QString, test_support::PaintedText> painted;
        for (const test_support::PaintedText& t : test_support::PaintedTexts(cell))
            painted.emplace(t.text, t);
        ASSERT_EQ(painted.count(S(lesson.subject)), 1u);
        ASSERT_EQ(painted.count(S(lesson.banji)), 1u);
        const test_support::PaintedText& subject = painted.at(S(lesson.subject));
        EXPECT_GE(subject.pixelSize, em);
        EXPECT_GE(subject.shown.height(), em);
        EXPECT_GE(painted.at(S(lesson.banji)).pixelSize, em);
        // The frame line is the cell's first column; the texts go right of it, a pixel clear.
        if (subject.shown.width() >= cell->width() - 2)
            EXPECT_EQ(subject.at.x(), 2) << "the long name begins at the cell's left edge, inside the frame";
        else
            EXPECT_EQ(subject.shown.left(), 2 + (cell->width() - 2 - subject.shown.width()) / 2) << "a short one is centred";
    }
}

// The block labels of the add dialog's grid read whole, also where a part of one or two periods
// in a long week leaves its block too low to stack the characters.
TEST(DaikeView, TheAddDialogsBlockLabelsReadWhole) {
    platform::gdi::InstallFontSubstitutions();
    MessageBoxRecorder boxes;
    for (const std::vector<int>& counts : {std::vector<int>{2, 9, 9, 1}, std::vector<int>{0, 1, 2, 9}}) {
        SCOPED_TRACE(counts[1] * 100 + counts[2] * 10 + counts[3]);
        Window w(true, false, [&](CourseFixture& c) { c.Week({1, 2, 3, 4, 5, 6, 7}, counts[0], counts[1], counts[2], counts[3]); });
        w.frame->show();
        QTest::mouseClick(static_cast<QAbstractButton*>(w.view->GetDlgItem(1015)), Qt::LeftButton);
        CAddDaikeCtrl* grid = w.dlg().m_Grid;
        ASSERT_TRUE(grid->isVisible());
        EXPECT_EQ(test_support::ReadWhole(grid->m_pMorningBlock).toStdString(), "上午");
        EXPECT_EQ(test_support::ReadWhole(grid->m_pAfternoonBlock).toStdString(), "下午");
        EXPECT_EQ(test_support::ReadWhole(grid->m_pEveningBlock).toStdString(), "晚自习");
    }
}

// 张三 teaches the odd side of a pair whose even side is 李四's: his cell shows that side in its
// left half, whole and clear of the cell's frame, the right half empty.
TEST(AddDaikeGrid, OneSideOfAnOddEvenPairShowsWholeInItsHalf) {
    platform::gdi::InstallFontSubstitutions();  // the faces the program draws with
    Window w(true, false, [](CourseFixture& c) {
        c.Banji(S("00103"), S("高一(3)班"), S("高一(2)"));
        c.Lesson(MakeLesson(S("00003"), S("00103"), S("001"), S("001"), 211, 3, {}, S("01"), 1));
        c.Lesson(MakeLesson(S("00004"), S("00103"), S("002"), S("002"), 211, 3, {}, S("01"), 2));
    });
    w.frame->show();
    w.view->SendCommand(1015);
    test_support::ClickListText(w.dlg().m_TeacherList, "张三");
    CAddDaikeButton* cell = w.cell(211);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->m_nKind, 3);
    ASSERT_EQ(cell->m_CellText.half1.line2, S("高一(2)(单)"));
    ASSERT_TRUE(cell->m_CellText.half2.line1.isEmpty());
    // The cell as the dialog lays it out, and as it lays it out in smaller windows, where the
    // class's name no longer fits its half at the legible size.
    const QSize laidOut = cell->size();
    for (const double scale : {1.0, 0.8, 0.6, 0.45}) {
        cell->resize(QSize(int(laidOut.width() * scale), int(laidOut.height() * scale)));
        const QImage image = cell->grab().toImage();
        const int W = image.width(), H = image.height(), q4 = int(0.4 * H);
        SCOPED_TRACE(testing::Message() << W << "x" << H);
        // Text is black on the cell's cyan gradient: the ink of each line inside the frame.
        for (const auto& [top, bottom] : {std::pair{1, H - q4}, std::pair{H - q4, H - 1}}) {
            QRect ink;
            for (int y = top; y < bottom; ++y)
                for (int x = 1; x < W - 1; ++x)
                    if (qGray(image.pixel(x, y)) < 40)
                        ink |= QRect(x, y, 1, 1);
            ASSERT_FALSE(ink.isEmpty()) << top;
            EXPECT_GT(ink.left(), 1) << "rows " << top << "-" << bottom;
            EXPECT_LT(ink.right(), W / 2 + 1) << "rows " << top << "-" << bottom;
        }
        // The frame line is the cell's first column: each line starts a pixel clear of it, its
        // first character whole, and one too wide for the half is cut at its end, not its beginning.
        for (const test_support::PaintedText& t : test_support::PaintedTexts(cell)) {
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_GE(t.line.left(), 2);
            EXPECT_EQ(t.shown.left(), t.line.left());
            if (t.text == S("高一(2)(单)") && t.line.width() > W / 2)
                EXPECT_EQ(t.line.left(), 2) << "a name too wide for its half begins beside the frame";
        }
    }
}
