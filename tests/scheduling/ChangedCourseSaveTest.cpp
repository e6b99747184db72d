// 排课 open while another program puts another version of the course in its place (another
// school's copy that lacks a class, a copy SQLite takes for the file it read, a file renamed over
// it): neither 保存排课结果 nor 删除选中班级的课 writes anything. The box says why and offers to open
// the course again; the file stays byte for byte the other program's, at every later try too.
#include "EngineFixture.h"

#include "platform/db/Connection.h"
#include "scheduling/CPaikeDlg.h"
#include "support/RefusedSaves.h"
#include "support/Waiting.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace paike_test;
using namespace platform::ui;

TEST(ChangedCourseSave, ARunsSaveAndDeletionWriteNothingIntoAnotherVersionOfTheCourse) {
    const auto versions = test_support::OtherVersions(
        QStringLiteral("DELETE FROM BanjiInfo WHERE ID = '00103'; UPDATE GradeInfo SET Banjishu = 2;"),
        QStringLiteral("UPDATE TeacherInfo SET Num = 1 WHERE ID = '001'"));
    const struct {
        const char* what;
        int button;
        std::vector<int> asked;  // the answers to its own questions
    } actions[] = {{"保存排课结果", 1038, {}}, {"删除选中班级的课", 1063, {IDYES}}};
    for (const auto& version : versions) {
        for (const auto& action : actions) {
            SCOPED_TRACE(std::string(version.what) + ", " + action.what);
            test_support::CourseFixture course;
            SmallSchool(course);
            course.Assign(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("00101"), 3)
                .Assign(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("00103"), 3);
            course.Lesson(test_support::MakeLesson(QStringLiteral("00001"), QStringLiteral("00101"), QStringLiteral("001"),
                                                   QStringLiteral("001"), 111));
            platform::db::Connection held;
            held.Open(course.Path(), platform::db::Connection::OpenMode::ExistingOnly,
                      platform::db::Connection::Sharing::Held);
            ASSERT_TRUE(held.HoldsFile());

            CPaikeDlg dlg(&held);
            dlg.Create();
            dlg.show();
            const auto click = [&](int id) { QTest::mouseClick(dlg.Item<QAbstractButton>(id), Qt::LeftButton); };
            {
                test_support::MessageBoxRecorder boxes;
                click(1111);  // 保留原有的课程 off
                click(1064);  // every class
                boxes.Answer(IDYES);
                QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
                click(1096);
                ASSERT_TRUE(test_support::WaitForSignals(finished));
            }
            ASSERT_TRUE(dlg.Engine().HasPendingChanges());
            test_support::ExpectSavesRefused(course.Path(), version, [&] { click(action.button); }, action.asked);

            test_support::MessageBoxRecorder boxes;
            boxes.Answer(IDNO);  // closing: the run's result is not saved
            dlg.SendCommand(IDCANCEL);
            EXPECT_TRUE(dlg.IsEnded());
        }
    }
}
