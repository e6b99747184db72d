// 调课 open while another program puts another version of the course in its place (an older
// timetable of the same school, a copy SQLite takes for the file it read, a file renamed over it):
// 保存 writes nothing, and the box says why and offers to open the course again. 否 keeps the
// window and its moves, the file the other program's, and refuses every later save the same way;
// 是 closes the window without asking about its moves and opens the course again as the file now
// is, held as at any opening, and its saves are written again.
#include "../shell/MainFrameFixture.h"
#include "TiaokeWindow.h"

#include "platform/db/FileHold.h"
#include "support/RefusedSaves.h"
#include "support/Waiting.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tiaoke_test;
using test_support::FileBytes;
using test_support::MessageBoxRecorder;

namespace {

// Moves 语文 of 高一(1)班 from one slot to another, as the clerk clicks.
void Move(CTiaokeView* view, int from, int to) {
    test_support::ClickListText(view->m_ClassList, "高一(1)班");
    QTest::mouseClick(view->m_Grid->GetCellButton(SplitTimeslice(from)), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(view->m_Grid->GetCellButton(SplitTimeslice(to)), Qt::LeftButton, {}, QPoint(5, 5));
}

int StoredSlot(const char* id) {
    platform::db::Recordset r(*g_pConnection, S("SELECT Timeslice FROM CourseAll WHERE ID=?"), {S(id)});
    return r.IsEOF() ? -1 : VariantToInt(r.GetCollect("Timeslice"));
}

// An older timetable of the school: 语文 of 高一(1)班 at 114.
const QString kOlderTimetable = S("UPDATE CourseAll SET Timeslice = 114 WHERE ID = '10001'");

}  // namespace

TEST(ChangedCourseSave, AdjustmentsWriteNothingIntoAnotherVersionOfTheCourse) {
    for (const auto& version :
         test_support::OtherVersions(kOlderTimetable, S("UPDATE TeacherInfo SET Num = 1 WHERE ID = '001'"))) {
        SCOPED_TRACE(version.what);
        Window w(BuildSchool, platform::db::Connection::Sharing::Held);
        ASSERT_TRUE(g_pConnection->HoldsFile());
        Move(w.view, 111, 113);
        ASSERT_TRUE(w.view->HasPendingChanges());
        const QString path = w.course.Path();
        test_support::ExpectSavesRefused(path, version, [&] { w.Click(w.view->m_SaveButton); });
        EXPECT_TRUE(w.view->HasPendingChanges()) << "the clerk's moves stay in the window";
        const QByteArray other = FileBytes(path);
        MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDNO);  // closing: the moves are not saved
        EXPECT_TRUE(w.frame->close());
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("课程信息已被更改,是否保存?")});
        EXPECT_EQ(FileBytes(path), other);
    }
}

namespace {

class ChangedCourseInMainFrame : public shell_test::MainFrameTest {
protected:
    CourseFixture course;

    void SetUp() override {
        MainFrameTest::SetUp();
        BuildSchool(course);
        g_pConnection->Open(course.Path(), platform::db::Connection::OpenMode::ExistingOnly,
                            platform::db::Connection::Sharing::Held);
        g_strCoursePath = course.Path();
        g_strCourseName = S("课程");
        shell::RegisterChild<CTiaokeFrame, CTiaokeView>(shell::ChildKind::Tiaoke);
    }
    CTiaokeView* View() const {
        auto* tiaoke = qobject_cast<CTiaokeFrame*>(frame->m_hWndTiaoke.data());
        return tiaoke ? tiaoke->View() : nullptr;
    }
};

}  // namespace

TEST_F(ChangedCourseInMainFrame, YesClosesTheWindowsWithoutTheirQuestionAndOpensTheCourseAgainAsItNowIs) {
    const QString path = course.Path();
    frame->OnTiaoke();
    ASSERT_NE(View(), nullptr);
    Move(View(), 111, 113);
    const QByteArray other = test_support::ChangedCopy(FileBytes(path), kOlderTimetable);
    test_support::PutOver(path, other, test_support::PutBy::Rename);

    MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    QTest::mouseClick(View()->m_SaveButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_EQ(boxes.Texts()[0], CourseChangedText(path));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !frame->m_hWndTiaoke && g_pConnection->HoldsFile() && !g_pConnection->FileChangedElsewhere(); },
        test_support::kHangBoundMs));
    for (const QString& text : boxes.Texts())
        EXPECT_FALSE(text.contains(S("是否保存"))) << "the window's moves cannot be saved: nothing asks about them";
    EXPECT_EQ(g_strCoursePath, path);
    EXPECT_EQ(StoredSlot("10001"), 114) << "the course as the file now is";
    EXPECT_EQ(FileBytes(path), other) << "opening again writes nothing";
    {
        // Held as at any opening: no other copy gets the file meanwhile.
        platform::db::Connection second;
        EXPECT_THROW(second.Open(path, platform::db::Connection::OpenMode::ExistingOnly,
                                 platform::db::Connection::Sharing::Held),
                     platform::db::HoldRefusedError);
    }

    // And the saves are written again.
    boxes.Clear();
    frame->OnTiaoke();
    ASSERT_NE(View(), nullptr);
    Move(View(), 114, 113);
    QTest::mouseClick(View()->m_SaveButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{});
    EXPECT_EQ(StoredSlot("10001"), 113);
}
