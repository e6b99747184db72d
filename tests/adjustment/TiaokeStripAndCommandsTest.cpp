/*
 * Tests the placement checks for lessons taken from the strip, the hover tip that reports a check
 * over the cell under the mouse, and the commands of the right-click menu on grid cells. Each test
 * builds its own Window over the school fixture, sometimes adding lessons or constraints in the
 * builder lambda. It then shows a class or a teacher so the grid and strip are filled, and drives
 * the view with clicks, hand-built hover notifications or SendCommand. A check allows a placement
 * when it returns the literal text "OK"; any other text is the refusal the user reads.
 */
#include "TiaokeWindow.h"
#include "controls/ControlCodes.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace tiaoke_test;

namespace {

// Builds a lesson of class 00101 with no ID, slot argument 1 and the given subject and teacher
// codes. The type follows the cell kinds the tests use: 1 ordinary, 2 combined, 4 self-study.
tagCOURSEALL StripLesson(const char* subject, const char* teacher, int type = 1) {
    return MakeLesson({}, S("00101"), S(subject), S(teacher), 1, type);
}

// Builds the mouse-enter notification a grid cell sends, so OnLessonHover can be driven without
// moving the real mouse. It carries the cell's lesson and the cell itself as sender, and the tip
// position is taken from that sender.
NMCOURSEBUTTON Hover(CCourseButton* cell) {
    NMCOURSEBUTTON nm;
    nm.hdr.code = NM_COURSE_MOUSEENTER;
    nm.hdr.idFrom = 100;
    nm.course = cell->GetCourse();
    nm.sender = cell;
    return nm;
}

}  // namespace

// The strip checks against the cells of class 00101 (ordinary 语文/张三 at 111, 数学/李四 at 112,
// the combined 音乐 at 121, the odd/even pair at 211, 自习 at 311; one morning-reading and one
// evening period a day), with a few constraints of their own.
TEST(TiaokeStrip, PlacementChecksFollowThePartOfDayTheTeachersAndTheFixedLessons) {
    // Each added constraint gives exactly one case below its cause for refusal, so a wrong verdict
    // points at a single rule.
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.Lesson(MakeLesson(S("20001"), S("00102"), S("002"), S("002"), 113));  // 李四 busy at 113
        c.SubjectRes(S("001"), S("002"), 112, 2);                                 // 数学 fixed at 112
        c.TeacherRes(S("001"), 111, 4);                                          // 张三 not at 111
        c.TeacherRes(S("001"), 114, 4);                                          // nor at 114
    });
    w.ShowClass("高一(1)班");
    CTiaokeView& v = *w.view;
    const auto cell = [&](int code) { return w.Cell(code)->GetCourse(); };
    const QString ok = S("OK");
    // Keeping the check's text lets a failing case print the refusal it actually got next to its
    // description.
    struct Case {
        const char* what;
        QString text;
        bool allowed;
    };
    // Over 111 the cell already holds 张三's own lesson, so the teacher test is skipped there even
    // though 张三 is barred at 111. At 114 the same lesson is refused by that bar.
    const Case cases[] = {
        {"main lesson in the morning reading", v.CheckStripOrdinary(StripLesson("001", "001"), cell(101)), false},
        {"main lesson in the evening", v.CheckStripOrdinary(StripLesson("001", "001"), cell(131)), false},
        {"minor subject in the evening", v.CheckStripOrdinary(StripLesson("003", "004"), cell(131)), true},
        {"teacher busy in another class", v.CheckStripOrdinary(StripLesson("002", "002"), cell(113)), false},
        {"over his own lesson no teacher test", v.CheckStripOrdinary(StripLesson("001", "001"), cell(111)), true},
        {"teacher forbidden at the slot", v.CheckStripOrdinary(StripLesson("001", "001"), cell(114)), false},
        {"fixed lesson of another subject", v.CheckStripOrdinary(StripLesson("004", "004"), cell(112)), false},
        {"self-study over self-study", v.CheckStripSelfStudy(StripLesson("005", "", 4), cell(311)), true},
        {"self-study in the evening", v.CheckStripSelfStudy(StripLesson("005", "", 4), cell(131)), true},
    };
    // Only allowed versus refused is compared, so rewording a refusal fails no case; the exact
    // wording is checked once, for the first case, on the next line.
    for (const Case& c : cases)
        EXPECT_EQ(c.text == ok, c.allowed) << c.what << ": " << c.text.toStdString();
    EXPECT_EQ(cases[0].text, S("正课只能安排在正课(上午或下午)时间!"));

    // With the teacher's slot state switched off only the clash and the part of the day remain.
    v.m_bTeacherAvailable = 0;
    // 114 now passes although 张三 is still barred there, so m_bTeacherAvailable switches off only
    // the teacher's slot constraint.
    EXPECT_EQ(v.CheckStripOrdinary(StripLesson("001", "001"), cell(114)), ok);
}

// 00103 holds 李四's 数学 at 122, and 数学 is fixed at 122 for the grade. A combined lesson of 00101 is
// refused there, while 123, which holds no such lesson, is accepted.
TEST(TiaokeStrip, ACombinedStripLessonIsRefusedWhereAMemberClassIsHeld) {
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.Lesson(MakeLesson(S("20001"), S("00103"), S("002"), S("002"), 122));
        c.SubjectRes(S("001"), S("002"), 122, 2);  // 数学 fixed at 122 in 高一
    });
    w.ShowClass("高一(1)班");
    tagCOURSEALL strip = MakeLesson({}, S("00101"), S("003"), S("003"), 1, 2, S("01"));
    EXPECT_NE(w.view->CheckStripCombined(strip, w.Cell(122)->GetCourse()), S("OK"));
    EXPECT_EQ(w.view->CheckStripCombined(strip, w.Cell(123)->GetCourse()), S("OK"));
}

// With nothing selected no timer starts. After selecting 111, the hover over 131 is replaced by
// the hover over 113, so the last hover decides the tip's text and position.
TEST(TiaokeHover, ASelectedLessonsTipAppearsAt250msAboveTheHoveredCell) {
    Window w;
    w.ShowClass("高一(1)班");
    w.view->OnLessonHover(Hover(w.Cell(113)));
    EXPECT_FALSE(w.view->m_TipTimer.isActive());  // nothing selected: no tip
    w.Click(w.Cell(111));
    w.view->OnLessonHover(Hover(w.Cell(131)));
    w.view->OnLessonHover(Hover(w.Cell(113)));
    EXPECT_TRUE(w.view->m_TipTimer.isActive());
    EXPECT_EQ(w.view->m_TipTimer.interval(), 250);
    EXPECT_TRUE(w.view->m_TipTimer.isSingleShot());
    // An allowed cell: the checks' "OK" reads in Chinese.
    EXPECT_EQ(w.view->m_strTipText, S("可以调到这里"));
    // The tip sits 5 pixels right of and 30 pixels above the cell's top-left corner in global
    // coordinates: a cell at (200, 400) puts it at (205, 370).
    const QPoint corner = w.Cell(113)->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w.view->m_ptTip, QPoint(corner.x() + 5, corner.y() - 30));
    // Calling OnTimer(1011) by hand shows the pending balloon at once instead of waiting the 250
    // ms.
    w.view->OnTimer(1011);
    EXPECT_FALSE(w.view->m_TipTimer.isActive());
    EXPECT_TRUE(w.view->m_ToolTip.isVisible());
    EXPECT_EQ(w.view->m_ToolTip.m_strText, S("可以调到这里"));
    // A key press in the class list takes the balloon down again.
    QTest::keyClick(w.view->m_ClassList, Qt::Key_Down);
    EXPECT_FALSE(w.view->m_ToolTip.isVisible());
}

// A real mouse move starts the timer here. The moving click must stop it, or the balloon worked
// out for the layout before the move would appear over the moved lesson.
TEST(TiaokeHover, ATipStillPendingWhenTheClickMovesTheLessonNeverAppears) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    QTest::mouseMove(w.Cell(113), QPoint(6, 6));
    ASSERT_TRUE(w.view->m_TipTimer.isActive());
    // Clicked before the balloon is due: the lessons move, and no balloon of the hover before
    // the move shows up over the cell afterwards.
    w.Click(w.Cell(113));
    EXPECT_EQ(w.Cell(113)->m_CellText.half1.line1, S("语文"));
    EXPECT_FALSE(w.view->m_TipTimer.isActive());
    EXPECT_FALSE(w.view->m_ToolTip.isVisible());
}

// Four kinds are selected in turn (ordinary 111, combined 121, odd/even 211, self-study 311). Each
// is hovered over ten cells that cover morning reading, evening, occupied and empty slots. A Latin
// letter in any tip means a check text such as OK reached the user untranslated.
TEST(TiaokeHover, EveryTipReadsInChinese) {
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (int selected : {111, 121, 211, 311}) {
        Window w;
        w.ShowClass("高一(1)班");
        w.Click(w.Cell(selected));
        for (int code : {101, 111, 112, 113, 121, 122, 131, 211, 212, 311}) {
            QTest::mouseMove(w.Cell(code), QPoint(6, 6));
            w.view->OnTimer(1011);
            EXPECT_FALSE(w.view->m_ToolTip.m_strText.contains(latin))
                << selected << " over " << code << ": " << w.view->m_ToolTip.m_strText.toStdString();
        }
    }
}

// Strip button 0 is the first 语文 lesson. The evening cell 131 both carries the refused mark 2 and
// gets the ordinary check's part-of-day refusal as its tip.
TEST(TiaokeHover, AStripLessonsTipIsItsPlacementCheck) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.view->m_Strip->GetButton(0));
    w.view->OnLessonHover(Hover(w.Cell(131)));
    EXPECT_EQ(w.view->m_strTipText, S("正课只能安排在正课(上午或下午)时间!"));
    EXPECT_EQ(w.Cell(131)->m_nMark, 2);
}

// A right click only highlights the cell (m_bSelected 1) and starts no move, so m_nSelState stays
// 0. Command 4045 then opens the teacher mode of that cell's teacher, where the second line names
// the class in short form.
TEST(TiaokeCommands, RightClickHighlightsAndTheMenuGoesToTheTeachersTimetable) {
    Window w;
    w.ShowClass("高一(1)班");
    QTest::mouseClick(w.Cell(111), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.view->m_pSelButton, w.Cell(111));
    EXPECT_EQ(w.Cell(111)->m_bSelected, 1);
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_TRUE(w.view->m_TeacherMenu.isVisible());
    w.view->m_TeacherMenu.hide();
    w.view->SendCommand(4045);  // 转到教师课表
    EXPECT_EQ(w.view->m_nAdjustMode, 2);
    EXPECT_EQ(w.view->m_TeacherList->currentItem()->text(), S("张三"));
    EXPECT_EQ(w.Cell(111)->m_CellText.half1.line2, S("一1"));
}

// The right click with 111 selected is ignored, and the second left click on 111 ends that
// selection first. Deleting the combined lesson at 121 removes the rows of all three member
// classes, 8 lessons down to 5, records 3 deletions and returns one combined lesson to the strip,
// 8 buttons up to 9.
TEST(TiaokeCommands, DeletingACombinedLessonTakesEveryMemberClassAndRightClicksWaitForIdle) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.Cell(111));
    QTest::mouseClick(w.Cell(121), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.view->m_pSelButton, w.Cell(111));  // no menu while a lesson is selected
    w.Click(w.Cell(111));
    QTest::mouseClick(w.Cell(121), Qt::RightButton, {}, QPoint(5, 5));
    w.view->m_TeacherMenu.hide();
    w.view->SendCommand(4047);  // 删除此课程
    EXPECT_EQ(w.view->m_CourseAll.GetCount(), 5);
    EXPECT_EQ(w.view->m_CourseDelete.GetCount(), 3);
    EXPECT_EQ(w.Cell(121)->m_nKind, 0);
    EXPECT_EQ(w.view->m_Strip->GetCount(), 9);  // the combined lesson is back in the strip
    w.view->SendCommand(4049);                  // 删除此教师所有课程 does nothing
    EXPECT_EQ(w.view->m_CourseAll.GetCount(), 5);
}

// The class change drops the strip selection, the held button and every mark, so no mark from
// 高一(1)班 stays on 高一(2)班's grid.
TEST(TiaokeCommands, AStripSelectionIsEndedByAClassChange) {
    Window w;
    w.ShowClass("高一(1)班");
    w.Click(w.view->m_Strip->GetButton(0));
    EXPECT_EQ(w.view->m_nSelState, 2);
    w.ShowClass("高一(2)班");
    EXPECT_EQ(w.view->m_nSelState, 0);
    EXPECT_EQ(w.view->m_pSelButton, nullptr);
    for (CCourseButton* cell : w.view->m_Grid->m_Cells)
        EXPECT_EQ(cell->m_nMark, 0);
}

// 4046 on 111 opens one mini table for 张三. The empty cell 113 names no teacher, so the second 4046
// adds none, and moving the lesson updates the open table rather than opening another.
TEST(TiaokeCommands, ShowingATimetableOpensAMiniTimetableThatFollowsTheMoves) {
    Window w;
    w.ShowClass("高一(1)班");
    QTest::mouseClick(w.Cell(111), Qt::RightButton, {}, QPoint(5, 5));
    w.view->m_TeacherMenu.hide();
    w.view->SendCommand(4046);  // 查看教师课表
    ASSERT_EQ(w.view->m_MiniTables.m_TeacherTables.size(), 1u);
    QTest::mouseClick(w.Cell(113), Qt::RightButton, {}, QPoint(5, 5));  // an empty cell names nobody
    w.view->m_TeacherMenu.hide();
    w.view->SendCommand(4046);
    EXPECT_EQ(w.view->m_MiniTables.m_TeacherTables.size(), 1u);
    w.Click(w.Cell(111));
    w.Click(w.Cell(113));
    EXPECT_EQ(w.view->m_MiniTables.m_TeacherTables.size(), 1u);
}

// The refusal must quote the target slot 114 in TimesliceText's form, not the strip position 7
// held in the lesson's own Timeslice.
TEST(TiaokeStrip, ARefusalNamesTheStripLessonAtTheTargetSlot) {
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        c.TeacherRes(S("001"), 114, 4);
    });
    w.ShowClass("高一(1)班");
    tagCOURSEALL strip = StripLesson("001", "001");
    strip.Timeslice = SplitTimeslice(7);  // its place in the strip
    const QString text = w.view->CheckStripOrdinary(strip, w.Cell(114)->GetCourse());
    EXPECT_NE(text, S("OK"));
    EXPECT_TRUE(text.contains(TimesliceText(SplitTimeslice(114)))) << text.toStdString();
}
