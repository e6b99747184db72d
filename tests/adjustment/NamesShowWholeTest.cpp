#include "TiaokeWindow.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

using namespace tiaoke_test;

// A large school's class and teacher names show whole in the adjustment window's lists,
// whichever class or teacher the user shows, and in the report of what changed.
TEST(TiaokeWindow, NamesOfTheCourseShowWholeInItsLists) {
    platform::gdi::InstallFontSubstitutions();
    test_support::MessageBoxRecorder boxes;
    Window w([](CourseFixture& c) {
        test_support::LongNamesSchool(c);
        c.Lesson(MakeLesson(S("10001"), S("00110"), S("002"), S("001"), 111));
        c.Lesson(MakeLesson(S("10002"), S("00110"), S("001"), S("002"), 112));
        c.Lesson(MakeLesson(S("10003"), S("00211"), S("004"), S("003"), 121));
    });
    const QStringList cut = test_support::CutTextsWhileChoosing(w.frame);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();

    // Exchanging 信息技术 (欧阳明华) and 语文 (司马文静) of 高一(10)班.
    w.ShowClass("高一(10)班");
    w.view->SendCommand(1015);  // 查看变动
    w.Click(w.Cell(111));
    w.Click(w.Cell(112));
    ASSERT_EQ(w.view->m_ChangeDlg.m_ClassList->count(), 1);
    const QStringList cutInReport = test_support::CutTexts(&w.view->m_ChangeDlg);
    EXPECT_TRUE(cutInReport.isEmpty()) << cutInReport.join('\n').toStdString();
}
