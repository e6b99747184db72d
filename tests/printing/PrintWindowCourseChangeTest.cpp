// The print window shows the course it loaded: opening or creating another course closes every
// print window first, so nothing of the old course is printed under the new course's name.
#include "../shell/MainFrameFixture.h"
#include "printing/CDayingCourseFrame.h"
#include "printing/CDayingCourseView.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class PrintWindowCourseChange : public shell_test::MainFrameTest {
protected:
    QList<CDayingCourseView*> PrintViews() const { return frame->findChildren<CDayingCourseView*>(); }
    // A second print frame in the main window's area, as the change report of 调课 opens one.
    void OpenChangeReportFrame() {
        auto* printFrame = new CDayingCourseFrame;
        printFrame->SetView(new CDayingCourseView);
        QMdiSubWindow* sub = frame->findChild<QMdiArea*>()->addSubWindow(printFrame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        printFrame->OnInitialUpdate();
    }
};

TEST_F(PrintWindowCourseChange, OpeningOrCreatingACourseClosesThePrintWindows) {
    shell::RegisterChild<CDayingCourseFrame, CDayingCourseView>(shell::ChildKind::Daying);
    OpenCourse();
    g_pConnection->Execute("UPDATE SchoolInfo SET Quancheng='旧学校'");
    for (const bool create : {false, true}) {
        SCOPED_TRACE(create ? "new course" : "open course");
        frame->OnDayingCourse();
        OpenChangeReportFrame();
        Settle();
        ASSERT_EQ(PrintViews().size(), 2);
        EXPECT_EQ(PrintViews()[0]->m_SchoolRecord.Quancheng, "旧学校");

        const QString next = create ? Path("新建.db") : NewCourse("另一个.db", "新学校");
        Choose(next);
        if (create)
            frame->OnNewCourse();
        else
            frame->OnOpenCourse();
        Settle();
        ASSERT_EQ(g_pConnection->Path(), next);
        EXPECT_TRUE(PrintViews().isEmpty());

        // 打印 > 课程表 opens a window on the course now open.
        frame->OnDayingCourse();
        Settle();
        ASSERT_EQ(PrintViews().size(), 1);
        EXPECT_EQ(PrintViews()[0]->m_SchoolRecord.Quancheng, create ? g_strSchoolName : QStringLiteral("新学校"));
        g_pConnection->Execute("UPDATE SchoolInfo SET Quancheng='旧学校'");
        frame->findChild<QMdiArea*>()->closeAllSubWindows();
        Settle();
    }
}

}  // namespace
