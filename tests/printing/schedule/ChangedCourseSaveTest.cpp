// 作息时间表 open while another program puts another version of the course in its place (a copy
// with a schedule of its own, a copy SQLite takes for the file it read, a file renamed over it):
// 保存 writes nothing, not even the window's older list over the copy's. The box says why and
// offers to open the course again; the file stays byte for byte the other program's, at every
// later save too.
#include "printing/schedule/CZuoxiShijianView.h"

#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/RefusedSaves.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(ChangedCourseSave, TheDailyScheduleWritesNothingIntoAnotherVersionOfTheCourse) {
    const auto versions = test_support::OtherVersions(
        QStringLiteral("INSERT INTO ZuoxiShijian (wubie, name, xuhao, Tstart, Tend) VALUES ('上午', '第一节', 0, 0, 0)"),
        QStringLiteral("UPDATE TeacherInfo SET Num = 1 WHERE ID = '001'"));
    for (const auto& version : versions) {
        SCOPED_TRACE(version.what);
        test_support::CourseFixture course(QStringLiteral("实验中学"));
        course.Teacher(QStringLiteral("001"), QStringLiteral("张三"));
        const QString path = course.Path();
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(path, platform::db::Connection::OpenMode::ExistingOnly,
                            platform::db::Connection::Sharing::Held);
        ASSERT_TRUE(g_pConnection->HoldsFile());
        {
            CZuoxiShijianView view;
            view.resize(1200, 800);
            view.Create();
            view.show();
            test_support::ExpectSavesRefused(path, version, [&] {
                QTest::mouseClick(view.Item<QPushButton>(1045), Qt::LeftButton);  // 保存
            });
        }
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
}
