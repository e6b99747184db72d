#include "SelectionFixture.h"

#include "../scheduling/EngineFixture.h"

#include "scheduling/engine/PaikeEngine.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CHebankeDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace selection_test;
using test_support::CourseFixture;

namespace {

// After the clerk's edits, a whole run over every class: the lessons each class then holds of
// each subject, a lesson of a pair counting for its own side's subject.
std::map<std::pair<QString, QString>, int> LessonsAfterARun(CourseFixture& course) {
    CPaikeEngine engine(&course.Db());
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    EXPECT_TRUE(engine.LoadCourseTables());
    paike_test::TickEveryClass(engine);
    engine.BeginRun();
    engine.SchedulingThread();
    std::map<std::pair<QString, QString>, int> held;
    for (int i = 0; i < engine.m_CourseAll.GetCount(); ++i) {
        const tagCOURSEALL lesson = engine.m_CourseAll.GetAt(i);
        ++held[{lesson.BanjiID, lesson.SubjectID}];
    }
    return held;
}

}  // namespace

// The combined-class dialog and the odd/even-week dialog together never let a class be asked
// for more of a subject than its grade gives: 高一's one 音乐 period a week is, in 高一(1)班,
// already the odd week of a pair, so neither a combined class nor another pair side can take
// it again, and after a run the class holds one 音乐 lesson.
TEST(SelectionThenScheduling, NoClassHoldsMoreOfASubjectThanItsGradeGives) {
    CourseFixture course;
    SmallSchool(course);
    course.GradeSubject(S("001"), S("001"), 4)
        .GradeSubject(S("001"), S("003"), 1)
        .Assign(S("001"), S("001"), S("00101"), 4)
        .Assign(S("001"), S("001"), S("00102"), 4)
        .Assign(S("002"), S("003"), S("00101"), 1)
        .Assign(S("002"), S("003"), S("00102"), 1)
        .Danshuang(S("000"), S("00101"), 1, S("002"), S("003"), S("001"), S("001"));
    {
        // The clerk puts every class offered for 李's 音乐 into one combined class.
        CHebankeDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        test_support::ClickListText(dlg.Item<QListWidget>(1057), "李老师");
        test_support::ClickListText(dlg.Item<QListWidget>(1058), "音乐");
        auto* classes = dlg.Item<QListWidget>(1049);
        for (int row = 0; row < classes->count(); ++row)
            test_support::ClickListRow(classes, row, Qt::ControlModifier);
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
        QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    }
    {
        // And looks for 李 to give 高一(1)班's 音乐 to a second pair.
        CDanshuangkeDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        test_support::ClickListText(dlg.Item<QListWidget>(1049), "高一(1)班");
        test_support::ClickListText(dlg.Item<QListWidget>(1058), "音乐");
        EXPECT_EQ(dlg.Item<QListWidget>(1057)->count(), 0);
    }
    const auto held = LessonsAfterARun(course);
    for (const char* banji : {"00101", "00102"}) {
        EXPECT_EQ(held.count({S(banji), S("003")}) ? held.at({S(banji), S("003")}) : 0, 1) << banji << " 音乐";
        EXPECT_LE(held.count({S(banji), S("001")}) ? held.at({S(banji), S("001")}) : 0, 4) << banji << " 语文";
    }
}
