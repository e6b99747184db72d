// The open course changed or replaced by another program: a backup of it is refused with the box
// that offers to open the course again, and nothing is written at the backup's place. 否 keeps
// refusing; 是 opens the course again as the file now is, after every child window has gone
// without asking about unsaved work, and the backup is then a copy of what the file holds.
#include "MainFrameFixture.h"

#include "shell/CourseChangedBox.h"
#include "shell/CourseFile.h"
#include "shell/ShowComError.h"

#include "platform/db/FileWatch.h"
#include "platform/db/Recordset.h"
#include "support/MessageBoxRecorder.h"
#include "support/OtherProgram.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QFile>
#include <QTest>

using namespace platform::ui;
using test_support::FileBytes;

namespace {

class ChangedCourse : public shell_test::MainFrameTest {
protected:
    void OpenHeld() {
        const QString path = NewCourse("当前.db");
        auto opened = OpenCourseAsClerk(path);
        ASSERT_TRUE(opened && opened->HoldsFile());
        g_pConnection->TakeOver(*opened);
        g_strCoursePath = path;
        g_strCourseName = "当前";
    }
    static QString Grades(const QString& path) {
        platform::db::Connection own;
        platform::db::Recordset rs(shell_test::ReadingConnection(path, own),
                                   "SELECT group_concat(Quancheng, ' ') AS g FROM GradeInfo");
        return rs.GetCollect("g").text();
    }
    void BackUpWithTheKeys() {
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        QTest::keyClick(frame.get(), Qt::Key_B, Qt::ControlModifier);  // 文件 → 备份当前课程
    }
};

}  // namespace

TEST_F(ChangedCourse, ABackupOfAChangedCourseIsRefusedUntilTheCourseIsOpenedAgain) {
    OpenHeld();
    const QString path = g_strCoursePath;
    RegisterTestChildren();
    frame->OnDaike();
    ASSERT_EQ(made.size(), 1u);
    made[0]->unsaved = true;

    const QByteArray other = test_support::ChangedCopy(
        FileBytes(path),
        "INSERT INTO GradeInfo (ID, Quancheng, Jiancheng, Banjishu, Tianshu) VALUES ('001', '高一', '高一', 0, 5)");
    test_support::PutOver(path, other, test_support::PutBy::Copy);
    const QString target = Path("备份.db");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        Choose(target);
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(answer);
        BackUpWithTheKeys();
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{CourseChangedText(path)});
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(FileBytes(path), other);
        if (answer == IDYES)
            ASSERT_TRUE(QTest::qWaitFor([&] { return !g_pConnection->FileChangedElsewhere() && !made[0]; },
                                        test_support::kHangBoundMs));
        else
            EXPECT_TRUE(made[0]) << "否 leaves the windows as they are";
        EXPECT_EQ(boxes.Texts().size(), 1u) << "the child window with unsaved work is not asked";
    }
    EXPECT_TRUE(g_pConnection->HoldsFile());
    EXPECT_EQ(Grades(path), QStringLiteral("高一"));

    Choose(target);
    test_support::MessageBoxRecorder boxes;
    BackUpWithTheKeys();
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Grades(target), QStringLiteral("高一"));
}

// The box itself: 是 asks the main window to open the course again, 否 leaves everything.
TEST_F(ChangedCourse, OnlyYesAsksForTheCourseToBeOpenedAgain) {
    int asked = 0;
    SetCourseReopener([&] { ++asked; });
    for (int answer : {IDNO, IDYES}) {
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(answer);
        ShowComError(platform::db::FileChangedError(Path("课程.db")));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, CourseChangedText(Path("课程.db")));
        EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(asked, answer == IDYES ? 1 : 0);
    }
    SetCourseReopener(nullptr);
}
