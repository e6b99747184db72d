#include "../shell/MainFrameFixture.h"
#include "TiaokeWindow.h"
#include "support/MessageBoxRecorder.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace tiaoke_test;

namespace {

class TiaokeInMainFrame : public shell_test::MainFrameTest {
protected:
    CourseFixture course;

    void SetUp() override {
        MainFrameTest::SetUp();
        BuildSchool(course);
        g_pConnection->Open(course.Path());
        shell::RegisterChild<CTiaokeFrame, CTiaokeView>(shell::ChildKind::Tiaoke);
        shell::RegisterDialogCommand(32771, [] {});  // a command that needs the adjustment ended
    }
    CTiaokeView* View() const {
        auto* tiaoke = qobject_cast<CTiaokeFrame*>(frame->m_hWndTiaoke.data());
        return tiaoke ? tiaoke->View() : nullptr;
    }
    // Moves 语文 of 高一(1)班 from 111 to 113 in the working timetable.
    void MoveOneLesson() {
        CTiaokeView* v = View();
        test_support::ClickListText(v->m_ClassList, "高一(1)班");
        CCourseButton* from = v->m_Grid->GetCellButton(SplitTimeslice(111));
        CCourseButton* to = v->m_Grid->GetCellButton(SplitTimeslice(113));
        QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(v->HasPendingChanges());
    }
    int StoredSlot() {
        platform::db::Recordset r(course.Db(), S("SELECT * FROM CourseAll WHERE ID='10001'"));
        return VariantToInt(r.GetCollect("Timeslice"));
    }
};

}  // namespace

TEST_F(TiaokeInMainFrame, TheCommandOpensTheWindowOnceWithTheCourseLoaded) {
    frame->OnTiaoke();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(frame->m_hWndTiaoke->windowTitle(), S("调课"));
    EXPECT_EQ(View()->m_CourseAll.GetCount(), 8);
    QPointer<platform::ui::MdiChildFrame> first = frame->m_hWndTiaoke;
    frame->OnTiaoke();
    EXPECT_EQ(frame->m_hWndTiaoke, first);
}

TEST_F(TiaokeInMainFrame, EndingTheAdjustmentFromTheMainFrameAsksTheWindowsOwnQuestionFirst) {
    frame->OnTiaoke();
    MoveOneLesson();
    {
        // 是 to the main frame's question, 取消 to the window's: the command does not run.
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDYES);
        boxes.Answer(platform::ui::IDCANCEL);
        frame->OnCommand(32771);
        ASSERT_EQ(boxes.Texts().size(), 2u);
        EXPECT_EQ(boxes.Texts()[1], S("课程信息已被更改,是否保存?"));
        EXPECT_TRUE(frame->m_hWndTiaoke);
        EXPECT_TRUE(View()->HasPendingChanges());
    }
    {
        // 是 and 是: the changes are saved, then the window ends.
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDYES);
        boxes.Answer(platform::ui::IDYES);
        frame->OnCommand(32771);
        EXPECT_FALSE(frame->m_hWndTiaoke);
    }
    Settle();
    EXPECT_EQ(StoredSlot(), 113);
}

// The change report's print window opens maximised in the main window; restored, it has the
// size of a new child window beside the adjustment window, not a sliver of a caption.
TEST_F(TiaokeInMainFrame, TheChangeReportsPrintWindowRestoresToAUsefulSize) {
    frame->resize(1366, 768);
    frame->OnTiaoke();
    MoveOneLesson();
    QTest::mouseClick(View()->GetDlgItem(1015), Qt::LeftButton);  // 查看变动
    QTest::mouseClick(View()->m_ChangeDlg.GetDlgItem(1064), Qt::LeftButton);  // 打开打印窗口
    auto* area = frame->findChild<QMdiArea*>();
    QMdiSubWindow* print = area->activeSubWindow();
    ASSERT_NE(print, nullptr);
    ASSERT_EQ(print->widget()->windowTitle(), S("打印变动课程表"));
    ASSERT_TRUE(print->isMaximized());
    QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(controls, nullptr);
    QTest::mouseClick(controls, Qt::LeftButton, {}, controls->rect().center());  // restore
    ASSERT_FALSE(print->isMaximized());
    const QSize room = area->viewport()->size();
    EXPECT_GE(print->width(), room.width() / 2);
    EXPECT_GE(print->height(), room.height() / 2);
    EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(print->geometry()));
    print->close();
}
