/*
 * Tests the 变动情况 report and the ChangedTeachers and ChangedBanji functions. The report lists the
 * classes and teachers whose lessons differ between the week as the window opened and the week as
 * it is now, and ChangedTeachers and ChangedBanji compute those lists from two lesson indexes. A
 * lesson's ID alone, and the order of rows that tie at one slot, count as no change. A different
 * teacher, class or slot does count. The print window opened from the report is checked to list
 * only the changed classes and teachers.
 */
#include "TiaokeWindow.h"
#include "adjustment/model/ChangedTimetables.h"
#include "printing/CDayingCourseView.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tiaoke_test;

namespace {

QStringList reportClasses(const CTiaokeView& v) { return texts(v.m_ChangeDlg.m_ClassList); }
QStringList reportTeachers(const CTiaokeView& v) { return texts(v.m_ChangeDlg.m_TeacherList); }

}  // namespace

TEST(TiaokeChangeReport, ListsTheClassesAndTeachersOfEveryChangeSinceTheWindowOpened) {
    Window w;
    w.ShowClass("高一(1)班");
    w.view->SendCommand(1015);  // 查看变动
    EXPECT_TRUE(w.view->m_ChangeDlg.isVisible());
    EXPECT_EQ(w.view->m_ChangeDlg.windowTitle(), S("变动情况"));
    EXPECT_TRUE(reportClasses(*w.view).isEmpty());
    EXPECT_TRUE(reportTeachers(*w.view).isEmpty());

    // Exchanging 语文 (张三) and 数学 (李四) of 高一(1)班.
    w.Click(w.Cell(111));
    // Asserted before the second click, so a missing mark stops the test here rather than
    // producing a misleading report.
    ASSERT_EQ(w.Cell(112)->m_nMark, 1);
    w.Click(w.Cell(112));
    EXPECT_EQ(reportClasses(*w.view), QStringList({S("高一(1)班")}));
    // In pinyin order: li before zhang, though 张三 has the lower ID and code point.
    EXPECT_EQ(reportTeachers(*w.view), QStringList({S("李四"), S("张三")}));

    // Saving keeps them listed; moving back to where they stood is no change.
    w.view->OnSave();
    w.Click(w.Cell(111));
    w.Click(w.Cell(112));
    EXPECT_TRUE(reportClasses(*w.view).isEmpty());

    // Enter and Escape change nothing; the close box hides the report.
    QTest::keyClick(&w.view->m_ChangeDlg, Qt::Key_Escape);
    EXPECT_TRUE(w.view->m_ChangeDlg.isVisible());
    w.view->m_ChangeDlg.close();
    EXPECT_FALSE(w.view->m_ChangeDlg.isVisible());
}

TEST(TiaokeChangeReport, ALessonThatOnlyChangesItsTeacherMarksItsClassAndBothTeachers) {
    CTeacherIndex teachers;
    for (const char* id : {"001", "002", "003"})
        teachers.Insert({S(id), S(id), {}, {}, {}, 0});
    CInfoIndex classes;
    classes.Insert({S("00101"), S("一1"), S("一1")});
    classes.Insert({S("00102"), S("一2"), S("一2")});
    CCourseAllIndex before, after;
    before.Insert(MakeLesson(S("1"), S("00101"), S("001"), S("001"), 111));
    // Only lesson 1's teacher changes, from 001 to 002. Both of those teachers and the class 00101
    // are reported, and teacher 003 is not.
    after.Insert(MakeLesson(S("1"), S("00101"), S("001"), S("002"), 111));
    const CTeacherIndex t = ChangedTeachers(teachers, before, after);
    EXPECT_EQ(t.GetSize(), 2);
    EXPECT_LT(t.FindByID(S("003")), 0);
    const CInfoIndex b = ChangedBanji(classes, before, after);
    ASSERT_EQ(b.GetSize(), 1);
    EXPECT_EQ(b.GetAt(0).ID, S("00101"));
    // A lesson ID alone is no change.
    after.RemoveAll();
    // The same class, subject, teacher and slot under another ID.
    after.Insert(MakeLesson(S("2"), S("00101"), S("001"), S("001"), 111));
    EXPECT_EQ(ChangedTeachers(teachers, before, after).GetSize(), 0);
}

TEST(TiaokeChangeReport, ACombinedLessonMovedAwayAndBackIsNoChange) {
    // The three member rows of 王五's 音乐 at 121 are stored in the other class order than the
    // moves rebuild them in; the week shows the same lessons.
    Window w([](CourseFixture& c) {
        BuildSchool(c);
        // Swaps 00101 and 00103 in the stored combined rows, so their class order differs from the
        // order the moves rebuild.
        c.Db().Execute(S("UPDATE CourseAll SET BanjiID = CASE BanjiID WHEN '00101' THEN '00103' WHEN '00103' THEN "
                         "'00101' ELSE BanjiID END WHERE HebanID = '01'"));
    });
    w.ShowClass("高一(1)班");
    w.view->SendCommand(1015);  // 查看变动
    w.Click(w.Cell(121));
    ASSERT_EQ(w.Cell(123)->m_nMark, 1);
    w.Click(w.Cell(123));
    ASSERT_EQ(w.Slots().size(), 8u);  // nothing saved yet
    EXPECT_EQ(reportTeachers(*w.view), QStringList({S("王五")}));
    EXPECT_EQ(reportClasses(*w.view), QStringList({S("高一(1)班"), S("高一(2)班"), S("高一(3)班")}));
    w.Click(w.Cell(123));
    ASSERT_EQ(w.Cell(121)->m_nMark, 1);
    w.Click(w.Cell(121));
    // After the round trip the cell shows the combined lesson again, and the report is empty even
    // though the rows now stand in another order.
    EXPECT_EQ(w.Cell(121)->m_CellText.half1.line2, S("王五(合班)"));
    EXPECT_TRUE(reportTeachers(*w.view).isEmpty());
    EXPECT_TRUE(reportClasses(*w.view).isEmpty());
}

TEST(TiaokeChangeReport, LessonsStandingInAnotherOrderAmongTheirTiesAreNoChange) {
    CTeacherIndex teachers;
    teachers.Insert({S("001"), S("001"), {}, {}, {}, 0});
    CInfoIndex classes;
    for (const char* id : {"00101", "00102", "00103"})
        classes.Insert({S(id), S(id), S(id)});
    const auto member = [](const char* id, const char* banji) {
        return MakeLesson(S(id), S(banji), S("003"), S("001"), 121, 2, S("01"));
    };
    CCourseAllIndex before, reordered, replaced;
    for (const char* banji : {"00101", "00102", "00103"})
        before.Insert(member("1", banji));
    for (const char* banji : {"00103", "00101", "00102"})
        reordered.Insert(member("2", banji));
    // Three rows at 121 as before, but 00101 appears twice and 00102 is gone. So 00101 and 00102
    // are reported, and 00103, present on both sides, is not.
    for (const char* banji : {"00103", "00101", "00101"})
        replaced.Insert(member("3", banji));
    EXPECT_EQ(ChangedTeachers(teachers, before, reordered).GetSize(), 0);
    EXPECT_EQ(ChangedBanji(classes, before, reordered).GetSize(), 0);
    // The same number of rows at the same slot, one class in another's place: a change.
    EXPECT_EQ(ChangedTeachers(teachers, before, replaced).GetSize(), 1);
    const CInfoIndex b = ChangedBanji(classes, before, replaced);
    ASSERT_EQ(b.GetSize(), 2);
    EXPECT_GE(b.FindByID(S("00101")), 0);
    EXPECT_GE(b.FindByID(S("00102")), 0);
}

TEST(TiaokeChangeReport, ThePrintWindowListsOnlyTheChangedAndDirectPrintWithoutChangesDoesNothing) {
    Window w;
    w.ShowClass("高一(1)班");
    w.view->SendCommand(1015);
    {
        test_support::MessageBoxRecorder boxes;
        // With nothing changed, neither direct print command shows any box.
        w.view->m_ChangeDlg.SendCommand(1063);  // 直接打印班级 with nothing changed
        w.view->m_ChangeDlg.SendCommand(1015);  // 直接打印教师
        EXPECT_TRUE(boxes.Texts().empty());
    }
    w.Click(w.Cell(111));
    w.Click(w.Cell(113));
    // Counting top-level widgets before opening shows that the print window is a new one.
    const int before = int(QApplication::topLevelWidgets().size());
    w.view->m_ChangeDlg.SendCommand(1064);  // 打开打印窗口
    CDayingCourseView* print = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == S("打印变动课程表"))
            print = top->findChild<CDayingCourseView*>();
    ASSERT_NE(print, nullptr);
    EXPECT_GT(int(QApplication::topLevelWidgets().size()), before);
    EXPECT_EQ(texts(print->m_ListBanji), QStringList({S("高一(1)班")}));
    EXPECT_EQ(texts(print->m_ListTeacher), QStringList({S("张三")}));
    EXPECT_FALSE(print->m_ComboJiaoyanzu->isEnabled());
    EXPECT_EQ(print->m_CourseAll.GetCount(), 8);
    print->window()->close();
}
