/*
 * Tests the adjustment view end to end: what it opens with, how a class or a teacher fills the
 * grid and the strip, and moving a lesson from a cell or from the strip. It also covers saving,
 * the close question, database failures, layout and list selection. Every test builds a fresh
 * Window, so no state carries over between tests. Slots() reads the stored timeslices, which shows
 * that moves stay in m_CourseUpdate, m_CourseInsert and m_CourseDelete until 保存 or a Yes to the
 * close question writes them. MessageBoxRecorder answers boxes in the order given and keeps each
 * box's text and caption.
 */
#include "TiaokeWindow.h"
#include "controls/CCourseCtrl.h"
#include "controls/CourseNoCtrl.h"
#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "shell/ChildFrameMessages.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using test_support::CourseFixture;
using test_support::MakeLesson;
using test_support::MessageBoxRecorder;

using namespace tiaoke_test;

// The class list keeps a two-space blank row between the grades. The group combo holds 全校 and two
// groups, and boxes 1110 to 1118 all start checked.
TEST(TiaokeView, OpensWithTheListsTheEmptyGridAndEveryBoxChecked) {
    Window w;
    EXPECT_EQ(texts(w.view->m_ClassList),
              QStringList({S("高一(1)班"), S("高一(2)班"), S("高一(3)班"), S("  "), S("高二(1)班")}));
    EXPECT_EQ(texts(w.view->m_TeacherList), QStringList({S("张三"), S("李四"), S("王五"), S("赵六")}));
    EXPECT_EQ(w.view->m_GroupCombo->itemText(0), S("全校"));
    EXPECT_EQ(w.view->m_GroupCombo->count(), 3);
    EXPECT_EQ(w.view->m_Timeslices.size(), 50u);
    EXPECT_EQ(w.view->m_CourseAll.GetCount(), 8);
    EXPECT_EQ(w.view->m_nAdjustMode, 0);
    EXPECT_EQ(w.view->m_Strip->GetCount(), 0);
    for (int id = 1110; id <= 1118; ++id)
        EXPECT_TRUE(w.view->Item<QAbstractButton>(id)->isChecked()) << id;
    EXPECT_EQ(w.view->m_bLayoutReady, 1);
    // 3 ordinary 语文 left: 5 less the odd week of the pair.
    EXPECT_EQ(w.view->m_TeacherSubject.GetNum(S("001"), S("00101"), S("001")), 4);
    EXPECT_EQ(w.view->m_TeacherSubject.GetSize(), 2);  // 音乐 all combined, 英语 all odd/even
}

// Cell kinds are 1 ordinary, 2 combined, 3 odd/even, 4 self-study and 0 empty. An empty cell still
// carries its own slot code, 113 here.
TEST(TiaokeView, AClassShowsEveryKindOfLessonAndTheLessonsLeftInTheStrip) {
    Window w;
    w.ShowClass("高一(1)班");
    EXPECT_EQ(w.view->m_nAdjustMode, 1);
    EXPECT_EQ(w.Cell(111)->m_nKind, 1);
    EXPECT_EQ(w.Cell(111)->m_CellText.half1.line1, S("语文"));
    EXPECT_EQ(w.Cell(111)->m_CellText.half1.line2, S("张三"));
    EXPECT_EQ(w.Cell(121)->m_nKind, 2);
    EXPECT_EQ(w.Cell(121)->m_CellText.half1.line2, S("王五(合班)"));
    EXPECT_EQ(w.Cell(211)->m_nKind, 3);
    EXPECT_EQ(w.Cell(211)->m_CellText.half1.line2, S("张三(单)"));
    EXPECT_EQ(w.Cell(211)->m_CellText.half2.line1, S("英语"));
    EXPECT_EQ(w.Cell(211)->m_CellText.half2.line2, S("赵六(双)"));
    EXPECT_EQ(w.Cell(311)->m_nKind, 4);
    EXPECT_EQ(w.Cell(311)->m_CellText.half1.line1, S("自习"));
    EXPECT_EQ(w.Cell(113)->m_nKind, 0);
    EXPECT_EQ(w.Cell(113)->GetCourse().Timeslice.Code(), 113);

    // 语文 4-1, 数学 4-1, the combined class 2-1, the pair 1-1, self-study 2-1.
    std::vector<int> kinds;
    QStringList subjects;
    // A strip button holds its position from 1 in place of a slot code. The odd/even pair is 1
    // total and 1 placed, so no kind 3 appears among the eight leftovers.
    for (int i = 0; i < w.view->m_Strip->GetCount(); ++i) {
        kinds.push_back(w.view->m_Strip->GetButton(i)->m_nKind);
        subjects << w.view->m_Strip->GetButton(i)->m_CellText.half1.line1;
        EXPECT_EQ(w.view->m_Strip->GetButton(i)->GetCourse().Timeslice.Code(), i + 1);
    }
    EXPECT_EQ(kinds, std::vector<int>({1, 1, 1, 1, 1, 1, 2, 4}));
    EXPECT_EQ(subjects, QStringList({S("语文"), S("语文"), S("语文"), S("数学"), S("数学"), S("数学"), S("音乐"),
                                     S("自习")}));
}

// In teacher mode a combined lesson's second line lists its member classes in short form, each
// followed by a space, and the strip button shows the same list. Row 3 is the blank separator;
// clicking it keeps teacher mode and the grid.
TEST(TiaokeView, ATeacherShowsTheClassesOfACombinedLessonAndTheSeparatorChangesNothing) {
    Window w;
    w.ShowTeacher("王五");
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.Cell(121)->m_nKind, 2);
    EXPECT_EQ(w.Cell(121)->m_CellText.half1.line2, S("一3 一2 一1 "));
    EXPECT_EQ(w.view->m_Strip->GetCount(), 1);
    EXPECT_EQ(w.view->m_Strip->GetButton(0)->m_CellText.half1.line2, S("一3 一2 一1 "));
    test_support::ClickListRow(w.view->m_ClassList, 3);  // the blank between the grades
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.Cell(121)->m_CellText.half1.line2, S("一3 一2 一1 "));
}

// Changing the group narrows only the teacher list; the class shown, the mode and the grid stay.
// Index 0, 全校, brings all four teachers back.
TEST(TiaokeView, TheGroupFilterNarrowsTheTeachersAndLeavesTheGrid) {
    Window w;
    w.ShowClass("高一(1)班");
    w.view->m_GroupCombo->setCurrentIndex(1);  // 语文组
    EXPECT_EQ(texts(w.view->m_TeacherList), QStringList({S("张三"), S("王五")}));
    EXPECT_EQ(w.view->m_nAdjustMode, 1);
    EXPECT_EQ(w.Cell(111)->m_nKind, 1);
    w.view->m_GroupCombo->setCurrentIndex(0);
    EXPECT_EQ(w.view->m_TeacherList->count(), 4);
}

// Selecting marks every cell 1 for allowed or 2 for refused. The move is kept as one entry in
// m_CourseUpdate and clears all marks, and the database keeps slot 111 until 保存 is clicked.
TEST(TiaokeView, ClickingALessonThenAnAllowedCellMovesItAndSavingWritesIt) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    EXPECT_EQ(w.view->m_nSelState, 1);
    EXPECT_EQ(w.Cell(111)->m_bSelected, 1);
    EXPECT_EQ(w.Cell(111)->m_nMark, 2);  // the lesson itself is refused
    ASSERT_EQ(w.Cell(113)->m_nMark, 1);
    w.Click(w.Cell(113));
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.Cell(113)->m_nKind, 1);
    EXPECT_EQ(w.Cell(113)->GetCourse().ID, S("10001"));
    EXPECT_EQ(w.Cell(111)->m_nKind, 0);
    for (CCourseButton* cell : w.view->m_Grid->m_Cells)
        EXPECT_EQ(cell->m_nMark, 0);
    EXPECT_EQ(w.view->m_CourseUpdate.GetCount(), 1);
    EXPECT_EQ(w.Slots().at(S("10001")), 111);  // nothing written before 保存

    w.Click(w.view->m_SaveButton);
    EXPECT_EQ(w.Slots().at(S("10001")), 113);
    EXPECT_FALSE(w.view->HasPendingChanges());
}

// A click on the selected lesson's own cell, which is refused, cancels: nothing moves and no
// change is pending.
TEST(TiaokeView, ASecondClickOnARefusedCellOnlyEndsTheSelection) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    w.Click(w.Cell(111));
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.view->m_pSelButton, nullptr);
    EXPECT_EQ(w.Cell(111)->m_bSelected, 0);
    EXPECT_EQ(w.Cell(111)->GetCourse().ID, S("10001"));
    EXPECT_FALSE(w.view->HasPendingChanges());
}

// A placed strip lesson gets ID 0000 and one entry in m_CourseInsert, and the strip drops from 8
// buttons to 7.
TEST(TiaokeView, AStripLessonIsPlacedWithANewIdAndTheStripShrinks) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.view->m_Strip->GetButton(0));  // 语文
    EXPECT_EQ(w.view->m_nSelState, 2);
    ASSERT_EQ(w.Cell(114)->m_nMark, 1);
    EXPECT_EQ(w.Cell(131)->m_nMark, 2);  // a main lesson never goes to the evening
    EXPECT_EQ(w.Cell(101)->m_nMark, 2);  // nor to the morning reading
    w.Click(w.Cell(114));
    EXPECT_EQ(w.Cell(114)->GetCourse().ID, S("0000"));
    EXPECT_EQ(w.view->m_Strip->GetCount(), 7);
    EXPECT_EQ(w.view->m_CourseInsert.GetCount(), 1);
    // A second strip click cancels a strip selection.
    w.Click(w.view->m_Strip->GetButton(0));
    w.Click(w.view->m_Strip->GetButton(1));
    EXPECT_EQ(w.view->m_nSelState, 0);
}

// Each answer gets a fresh window with one pending move. Cancel keeps the window and slot 111, No
// closes without writing, and Yes writes 113 and closes. WM_TIAOKE_CLOSED is posted exactly when
// the frame closes, and processEvents runs anything deferred by the close before the checks.
TEST(TiaokeView, TheCloseQuestionKeepsTheWindowOnCancelDiscardsOnNoAndSavesOnYes) {
    struct Case {
        int answer;
        bool closes;
        int slotAfter;
    };
    for (const Case c : {Case{platform::ui::IDCANCEL, false, 111}, Case{platform::ui::IDNO, true, 111},
                         Case{platform::ui::IDYES, true, 113}}) {
        Window w;
        w.ShowClass("高一(1)班");
        w.Click(w.Cell(111));
        w.Click(w.Cell(113));
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        bool posted = false;
        QObject::connect(&MainWindowMessages::Instance(), &MainWindowMessages::posted, w.frame,
                         [&](unsigned message, quintptr, qintptr, quintptr) { posted |= message == WM_TIAOKE_CLOSED; });
        EXPECT_EQ(w.frame->close(), c.closes) << c.answer;
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, S("课程信息已被更改,是否保存?"));
        EXPECT_EQ(boxes.Boxes()[0].caption, S("提示"));
        EXPECT_EQ(w.Slots().at(S("10001")), c.slotAfter);
        EXPECT_EQ(posted, c.closes);
    }
}

TEST(TiaokeView, WithoutChangesClosingAsksNothing) {
    Window w;
    MessageBoxRecorder boxes;
    EXPECT_TRUE(w.frame->close());
    EXPECT_TRUE(boxes.Texts().empty());
}

// Renaming CourseAll makes the save fail. After Yes, a second box shows the database error, close
// returns false and the move stays pending.
TEST(TiaokeView, AFailedSaveShowsTheErrorKeepsTheChangesAndTheWindow) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    w.Click(w.Cell(113));
    w.course.Db().ExecuteScript(S("ALTER TABLE CourseAll RENAME TO Gone;"));
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    EXPECT_FALSE(w.frame->close());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].caption, S("错误提示"));
    EXPECT_TRUE(boxes.Boxes()[1].text.startsWith(S("ADO访问出错:")));
    EXPECT_TRUE(w.view->HasPendingChanges());
}

// The recorder is created before the Window because the error box appears while the Window is
// built. m_bLayoutReady then stays 0 and the class list stays empty.
TEST(TiaokeView, ABrokenCourseShowsTheErrorAndLaysNothingOut) {
    MessageBoxRecorder boxes;
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.Db().ExecuteScript(S("DROP TABLE HebankeTS;"));
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    EXPECT_EQ(w.view->m_bLayoutReady, 0);
    EXPECT_EQ(w.view->m_ClassList->count(), 0);
}

// In teacher mode 114 holds another 张三 lesson of the same class. A move there swaps the two
// lessons instead of refusing.
TEST(TiaokeView, TeacherModeExchangesTwoLessonsOfOneClass) {
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.Lesson(MakeLesson(S("10009"), S("00101"), S("001"), S("001"), 114));
    });
    w.ShowTeacher("张三");
    w.Click(w.Cell(111));
    EXPECT_EQ(w.view->m_nSelState, 1);
    ASSERT_EQ(w.Cell(114)->m_nMark, 1);
    w.Click(w.Cell(114));
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.Cell(114)->GetCourse().ID, S("10001"));
    EXPECT_EQ(w.Cell(111)->GetCourse().ID, S("10009"));
}

// Unchecking box 1117 while a lesson is selected recomputes the marks without ending the
// selection, so 113 goes from refused (2) to allowed (1).
TEST(TiaokeView, UncheckingABoxWhileSelectedMarksTheGridAgain) {
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.TeacherRes(S("001"), 113, 4);  // 张三 may not teach at 113
    });
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    EXPECT_EQ(w.Cell(113)->m_nMark, 2);
    w.Click(w.view->Item<QAbstractButton>(1117));  // 教师是否可排 off
    EXPECT_EQ(w.view->m_bTeacherAvailable, 0);
    EXPECT_EQ(w.view->m_nSelState, 1);
    EXPECT_EQ(w.Cell(113)->m_nMark, 1);
}

// At 2400x1600 no scroll range is needed and the fixed gaps hold: the grid ends 5 px above the
// strip, the save button 3 px above the show-changes button, and the strip 17 px above the
// viewport's bottom. At 300x200 both scroll extents become positive.
TEST(TiaokeView, TheLayoutScrollsOnlyWhenTheWindowIsSmallerThanTheGrid) {
    Window w;
    w.frame->resize(2400, 1600);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.view->m_szScroll, QSize(0, 0));
    const QRect strip = w.view->m_Strip->geometry();
    EXPECT_EQ(w.view->m_Grid->y() + w.view->m_Grid->height(), strip.top() - 5);
    EXPECT_EQ(w.view->m_SaveButton->y() + w.view->m_SaveButton->height(), w.view->m_ShowChangesButton->y() - 3);
    EXPECT_EQ(strip.y() + strip.height(), w.view->viewport()->height() - 17);
    w.frame->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_GT(w.view->m_szScroll.width(), 0);
    EXPECT_GT(w.view->m_szScroll.height(), 0);
}

// Command 1063 belongs to a hidden button. It asks the save question and saves on Yes, but the
// frame stays open.
TEST(TiaokeView, TheHiddenCloseButtonAsksButNeverCloses) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    w.Click(w.Cell(113));
    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    w.view->SendCommand(1063);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_FALSE(w.view->HasPendingChanges());
    EXPECT_TRUE(w.frame->isVisible());
    EXPECT_FALSE(w.view->GetDlgItem(1063)->isVisible());
}

// In teacher mode a strip click selects nothing: the state stays 0 and no button is held.
TEST(TiaokeView, InTeacherModeAStripClickOnlyTakesTheHighlightOff) {
    Window w;
    w.ShowTeacher("王五");
    ASSERT_EQ(w.view->m_Strip->GetCount(), 1);
    w.Click(w.view->m_Strip->GetButton(0));
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.view->m_pSelButton, nullptr);
}

TEST(TiaokeView, TheListsShowWhatTheMouseAndTheKeyboardSelect) {
    Window w;
    w.ShowClass("高一(1)班");  // a mouse click on the entry
    EXPECT_EQ(w.view->m_nAdjustMode, 1);
    EXPECT_EQ(w.Cell(111)->m_nKind, 1);
    w.ShowTeacher("李四");
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.Cell(111)->m_nKind, 0);

    // The class is still selected: a click on it shows it again.
    ASSERT_EQ(w.view->m_ClassList->selectedItems().size(), 1);
    // Clicking the class that is still selected shows it again, so coming back from teacher mode
    // needs no fresh selection.
    w.ShowClass("高一(1)班");
    EXPECT_EQ(w.view->m_nAdjustMode, 1);
    EXPECT_EQ(w.Cell(111)->m_nKind, 1);

    // Tab from the group filter through both lists chooses nothing; an arrow key does.
    test_support::FocusWidget(w.view->m_GroupCombo);
    // PressTab returns the widget that took the focus, and the mode stays 1 while the focus passes
    // through the lists.
    EXPECT_EQ(test_support::PressTab(), w.view->m_ClassList);
    EXPECT_EQ(test_support::PressTab(), w.view->m_TeacherList);
    EXPECT_EQ(w.view->m_nAdjustMode, 1);
    // Down moves the teacher selection from 李四 to the next row, 王五, and that selection alone
    // switches to teacher mode.
    QTest::keyClick(w.view->m_TeacherList, Qt::Key_Down);
    ASSERT_EQ(w.view->m_TeacherList->selectedItems().size(), 1);
    EXPECT_EQ(w.view->m_TeacherList->selectedItems().front()->text(), S("王五"));
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.Cell(121)->m_nKind, 2);
}
