// The substitute register open while another program puts another version of the course in its
// place (a copy with a substitution more, a copy SQLite takes for the file it read, a file renamed
// over it): 保存 writes nothing. The box says why and offers to open the course again; the file
// stays byte for byte the other program's, at every later save too, and the register keeps the
// clerk's changes.
#include "RegisterWindow.h"
#include "SubstituteFixture.h"

#include "platform/ui/ListCtrl.h"

#include "support/RefusedSaves.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace substitute_test;

TEST(ChangedCourseSave, TheRegisterWritesNothingIntoAnotherVersionOfTheCourse) {
    const auto versions = test_support::OtherVersions(
        S("INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, Xingzhi, Timeslice, Zhouci, Riqi) "
          "SELECT YTeacher, MTeacher, Subject, Banji, '开会', Beizhu, Xingzhi, 111, Zhouci, Riqi FROM Daike LIMIT 1"),
        S("UPDATE Daike SET Zhouci = 4 WHERE Timeslice = 112"));
    for (const auto& version : versions) {
        SCOPED_TRACE(version.what);
        FixedClock clock;
        test_support::CourseFixture course;
        SmallSchool(course);
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        StoreDaike(course, Record("王五", "赵六", 213, Day(2024, 3, 5), "02", "生病"));
        const QString path = course.Path();
        RegisterWindow window;
        window.Open(path, platform::db::Connection::Sharing::Held);
        ASSERT_TRUE(g_pConnection->HoldsFile());
        CDaikeView* view = window.view;
        const auto click = [&](int id) { QTest::mouseClick(view->Item<QAbstractButton>(id), Qt::LeftButton); };
        test_support::ClickRow(view->m_RecordList, 0);
        click(1016);  // 删除
        ASSERT_EQ(view->m_DaikeDeleted.GetSize(), 1);

        test_support::ExpectSavesRefused(path, version, [&] { click(1017); });  // 保存
        EXPECT_EQ(view->m_DaikeDeleted.GetSize(), 1) << "the clerk's deletion stays in the register";
        const QByteArray other = test_support::FileBytes(path);
        window.Close();
        EXPECT_EQ(test_support::FileBytes(path), other) << "closing writes nothing either";
    }
}
