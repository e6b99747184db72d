// A run that keeps the stored timetable (保留原有的课程, on by default) under 尽量与第一节衔接
// leaves out of its total a reading whose teacher's main lessons in the class are all kept, none
// in 上午 period 1: the assignments alone would let it place the reading, so no question names
// it. The summary at the end of the run does, and says what would place it; under 随便 the run
// counts it and names nothing. Clicked through the dialog.
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "scheduling/CPaikeDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waiting.h"

#include <QAbstractButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

const QString kHeading = S("本次排课保留了原有的课程,以下早读任课在“每天早读设置”为“尽量与第一节衔接”时不会安排,也不计入总课时;"
                           "它们仍然保留,在排课时选“随便”或把该主科的课调到上午第1节即可安排(括号中是原因):");

// 语文–语文早读 and 英语–英语早读 linked. 张老师's two 语文 lessons in 高一(1)班 are kept in
// 上午 period 2: his reading there has nothing to go before. 王老师's 英语 there is kept in
// period 1 on Wednesday: her reading goes before it. 李老师 has one 语文 lesson of 高一(2)班
// kept and one still due: the run may put it first, so her reading stays counted. Her reading in
// 高一(3)班, where she gives no 语文, is named by the course's questions already.
void Course(CourseFixture& course) {
    SmallSchool(course);
    course.Subject(S("007"), S("英语早读"), 3)
        .ZhukeZaodu(S("001"), S("004"))
        .ZhukeZaodu(S("003"), S("007"))
        .Assign(S("001"), S("001"), S("00101"), 2)
        .Assign(S("001"), S("004"), S("00101"), 2)
        .Assign(S("003"), S("003"), S("00101"), 2)
        .Assign(S("003"), S("007"), S("00101"), 1)
        .Assign(S("002"), S("001"), S("00102"), 2)
        .Assign(S("002"), S("004"), S("00102"), 1)
        .Assign(S("002"), S("004"), S("00103"), 1)
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 112))
        .Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 212))
        .Lesson(MakeLesson(S("00003"), S("00101"), S("003"), S("003"), 311))
        .Lesson(MakeLesson(S("00004"), S("00101"), S("003"), S("003"), 412))
        .Lesson(MakeLesson(S("00005"), S("00102"), S("001"), S("002"), 213));
}

// The lines the summary names after the heading.
QStringList NamedAfterHeading(const QString& log) {
    const qsizetype at = log.indexOf(kHeading);
    if (at < 0)
        return {};
    QStringList named = log.mid(at + kHeading.size()).split(S("\r\n"));
    named.removeFirst();
    named.removeAll(QString());
    return named;
}

}  // namespace

TEST(KeptReadingsSummary, TheEndOfARunKeepingTheTimetableNamesTheReadingsItLeftOut) {
    const struct {
        const char* option;
        int button;  // 每天早读设置
        QStringList named;
        int total;
    } cases[] = {
        {"尽量与第一节衔接", 1107,
         {S("高一(1)班 语文早读 张老师(该教师在本班的“语文”课已全部排在保留的课表中,都不在上午第1节)")},
         3},  // 王老师's reading, 李老师's 语文 and her reading in 高一(2)班
        {"随便", 1108, {}, 6},  // and 张老师's two readings and 李老师's in 高一(3)班
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        CourseFixture course;
        Course(course);
        FixedTick tick(1);
        CPaikeDlg dlg(&course.Db());
        dlg.Create();
        test_support::MessageBoxRecorder boxes;
        dlg.Item<QAbstractButton>(c.button)->click();
        dlg.Item<QAbstractButton>(1064)->click();  // every class
        QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
        dlg.Item<QAbstractButton>(1096)->click();  // 开始排课, keeping the stored timetable: no question
        ASSERT_TRUE(test_support::WaitForSignals(finished));
        EXPECT_TRUE(boxes.Texts().empty());
        const QString log = dlg.GetDlgItemText(1078);
        EXPECT_EQ(NamedAfterHeading(log), c.named) << log.toStdString();
        EXPECT_EQ(log.contains(kHeading), !c.named.isEmpty()) << log.toStdString();

        // The total is what the run can place: 张老师's readings are placed only under 随便, 王老师's always.
        const CPaikeEngine& e = dlg.Engine();
        std::map<QString, int> placed;
        for (const tagCOURSEALL& lesson : e.m_CourseInsert.ByID())
            ++placed[lesson.TeacherID + u'|' + lesson.BanjiID + u'|' + lesson.SubjectID];
        EXPECT_EQ(e.m_Progress.nTotal.load(), c.total);
        EXPECT_LE(e.m_Progress.nPlaced.load(), e.m_Progress.nTotal.load());
        EXPECT_EQ(placed[S("001|00101|004")] > 0, c.named.isEmpty());
        EXPECT_EQ(placed[S("003|00101|007")], 1);
    }
}
