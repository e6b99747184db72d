// A run that keeps the stored timetable (保留原有的课程, on by default) leaves out of its total a
// reading whose main lessons are all kept, none in 上午 period 1: the assignments alone would let
// it place the reading, so no question names it. The summary at the end of the run does, and
// says what would place it. Under 随便 the run counts an ordinary reading so left and names
// nothing; a reading 合班课 or 单双课 goes only before its main unit under either option.
// Clicked through the dialog.
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "scheduling/CPaikeDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"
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

const QString kHeading = S("本次排课保留了原有的课程,以下早读任课在“每天早读设置”为“尽量与第一节衔接”时本次不会安排,"
                           "也不计入总课时(括号中是原因);它们仍然保留,把该主科的课调到上午第1节后可再排,或") +
                         test_support::kWhatAnyPeriodDoes + S(":");
const QString kGroupsHeading = S("本次排课保留了原有的课程,以下早读合班课和早读单双课本次不会安排,也不计入总课时(括号中是原因);"
                                 "它们仍然保留,把它们的主科课调到上午第1节,或不保留原有的课程重新排课后,它们才会再排:");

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

// The lines the summary names after the heading, up to the paragraph's end, sorted.
QStringList NamedAfterHeading(const QString& log, const QString& heading = kHeading) {
    const qsizetype at = log.indexOf(heading);
    if (at < 0)
        return {};
    QStringList lines = log.mid(at + heading.size()).split(S("\r\n"));
    lines.removeFirst();
    QStringList named;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(S("本次排课")) || line.startsWith(S("以下")))
            break;
        named << line;
    }
    named.sort();
    return named;
}

// 开始排课 clicked with the dialog's options, every class ticked; the log once the run ended.
QString RunKeeping(CPaikeDlg& dlg, int morningReadingButton) {
    dlg.Item<QAbstractButton>(morningReadingButton)->click();
    dlg.Item<QAbstractButton>(1064)->click();  // every class
    QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
    dlg.Item<QAbstractButton>(1096)->click();  // keeping the stored timetable: no question
    EXPECT_TRUE(test_support::WaitForSignals(finished));
    return dlg.GetDlgItemText(1078);
}

}  // namespace

TEST(KeptReadingsSummary, TheEndOfARunKeepingTheTimetableNamesTheReadingsItLeftOut) {
    const QString zhang =
        S("高一(1)班 语文早读 张老师(该教师在本班的“语文”课已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排)");
    const QString wang =
        S("高一(1)班 英语早读 王老师(该教师在本班的“英语”课已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排)");
    const struct {
        const char* option;
        int button;  // 每天早读设置
        bool slotTaken;  // Wednesday's 早读 of 高一(1)班 kept for another lesson
        QStringList named;
        int total;
    } cases[] = {
        {"尽量与第一节衔接", 1107, false, {zhang}, 3},  // 王老师's reading, 李老师's 语文 and her reading in 高一(2)班
        {"随便", 1108, false, {}, 6},  // and 张老师's two readings and 李老师's in 高一(3)班
        // 王老师's 英语 in period 1 has no free 早读 before it.
        {"尽量与第一节衔接, Wednesday's 早读 taken", 1107, true, {wang, zhang}, 2},
        {"随便, Wednesday's 早读 taken", 1108, true, {}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        CourseFixture course;
        Course(course);
        if (c.slotTaken)
            course.Lesson(MakeLesson(S("00006"), S("00101"), S("004"), S("002"), 301));
        FixedTick tick(1);
        CPaikeDlg dlg(&course.Db());
        dlg.Create();
        test_support::MessageBoxRecorder boxes;
        const QString log = RunKeeping(dlg, c.button);
        EXPECT_TRUE(boxes.Texts().empty());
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
        EXPECT_EQ(placed[S("003|00101|007")], c.named.contains(wang) ? 0 : 1);
    }
}

// 李老师's 数学 of 高一(1)班 and 高一(2)班 is 合班课000, and her 数学早读 there 合班课001; 高一(3)班
// has the main pair 000 (单周 李老师's 数学, 双周 王老师's 英语) and the reading pair 001 of
// 数学早读 and 英语早读. Every main lesson is kept: the group's in 上午 periods 2, the pair's in 上午
// periods 3, unless one of each stands in period 1 (the group's on Tuesday, the pair's on
// Wednesday). Nothing else is due.
void GroupAndPairCourse(CourseFixture& course, bool onePerDayOne) {
    SmallSchool(course);
    course.Subject(S("007"), S("数学早读"), 3)
        .Subject(S("008"), S("英语早读"), 3)
        .ZhukeZaodu(S("002"), S("007"))
        .ZhukeZaodu(S("003"), S("008"))
        .Assign(S("002"), S("002"), S("00101"), 2)
        .Assign(S("002"), S("002"), S("00102"), 2)
        .Assign(S("002"), S("007"), S("00101"), 1)
        .Assign(S("002"), S("007"), S("00102"), 1)
        .Heban(S("000"), S("002"), S("002"), 2, {S("00101"), S("00102")})
        .Heban(S("001"), S("002"), S("007"), 1, {S("00101"), S("00102")})
        .Assign(S("002"), S("002"), S("00103"), 2)
        .Assign(S("003"), S("003"), S("00103"), 2)
        .Assign(S("002"), S("007"), S("00103"), 1)
        .Assign(S("003"), S("008"), S("00103"), 1)
        .Danshuang(S("000"), S("00103"), 2, S("002"), S("002"), S("003"), S("003"))
        .Danshuang(S("001"), S("00103"), 1, S("002"), S("007"), S("003"), S("008"));
    const int tuesday = onePerDayOne ? 211 : 212;
    int n = 0;
    const auto id = [&] { return QString::asprintf("%05d", ++n); };
    for (const int code : {112, tuesday})
        for (const QString& banji : {S("00101"), S("00102")})
            course.Lesson(MakeLesson(id(), banji, S("002"), S("002"), code, 2, S("000")));
    for (const int code : {113, onePerDayOne ? 311 : 313}) {
        course.Lesson(MakeLesson(id(), S("00103"), S("002"), S("002"), code, 3, {}, S("000"), 1));
        course.Lesson(MakeLesson(id(), S("00103"), S("003"), S("003"), code, 3, {}, S("000"), 2));
    }
}

TEST(KeptReadingsSummary, AReadingGroupOrPairWhoseMainLessonsAreKeptOutsidePeriodOneIsLeftOutAndNamed) {
    const QStringList named = {
        S("合班课001:数学早读 李老师,高一(1)班 高一(2)班(“数学 李老师”的合班课已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排)"),
        S("高一(3)班 单双课001:单周 数学早读,双周 英语早读(本班单周为“数学 李老师”、双周为“英语 王老师”的单双课"
          "已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排)")};
    const struct {
        const char* what;
        int button;  // 每天早读设置
        bool onePerDayOne;
    } cases[] = {{"尽量与第一节衔接, all kept outside period 1", 1107, false},
                 {"随便, all kept outside period 1", 1108, false},
                 {"尽量与第一节衔接, one of each in period 1", 1107, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CourseFixture course;
        GroupAndPairCourse(course, c.onePerDayOne);
        FixedTick tick(1);
        CPaikeDlg dlg(&course.Db());
        dlg.Create();
        test_support::MessageBoxRecorder boxes;
        const QString log = RunKeeping(dlg, c.button);
        EXPECT_TRUE(boxes.Texts().empty());
        // Left out: nothing is due and the run is complete. Placed before the main lessons in
        // period 1: the group's two lessons and the pair's two sides.
        const QString counted = c.onePerDayOne ? S("已完成排课/总节数:4 / 4") : S("已完成排课/总节数:0 / 0");
        EXPECT_TRUE(log.startsWith(counted)) << log.toStdString();
        EXPECT_TRUE(log.contains(S("完成度:100%"))) << log.toStdString();
        EXPECT_EQ(NamedAfterHeading(log, kGroupsHeading), c.onePerDayOne ? QStringList{} : named) << log.toStdString();
        EXPECT_FALSE(log.contains(kHeading)) << log.toStdString();
    }
}
