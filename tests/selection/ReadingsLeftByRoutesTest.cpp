// Each route that leaves ordinary readings to 每天早读设置 随便 alone names them in its question,
// judged on the course as the save leaves it: a deleted link with the reading 合班课 or 单双课 that
// goes with it, a deleted reading 合班课 or 单双课 whose readings fall back to ordinary ones, and a
// reading added in 教师选课 while its teacher's main lesson is deleted in the same session. 否
// leaves the course file byte for byte; after 是 a fresh run's summary names exactly those
// readings, the default run places none of them, and 随便 counts them. A run that keeps the
// stored timetable leaves out, and names, the reading 合班课 and 单双课 whose main lessons it
// keeps outside 上午 period 1. Clicked on the generated school.
#include "BoundSchool.h"
#include "ScheduledSchool.h"

#include "../entry/LinkDriving.h"
#include "../scheduling/ScriptedRand.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListCtrl.h"
#include "scheduling/CPaikeDlg.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CHebankeDlg.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/Waiting.h"
#include "support/ReadingWords.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace selection_test;
using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The unit lines of a text after `heading`, up to the paragraph's end, sorted.
QStringList NamedAfter(const QString& text, const QString& heading) {
    const qsizetype at = text.indexOf(heading);
    if (at < 0)
        return {};
    QStringList lines = text.mid(at + heading.size()).split(S("\r\n"));
    lines.removeFirst();  // what follows the heading on its own line
    QStringList named;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == S("是否继续?") || line.startsWith(S("以下")) || line.startsWith(S("本次排课")))
            break;
        named << line;
    }
    named.sort();
    return named;
}

// The periods of an assignment as stored, by names; 0 when there is none.
int Periods(platform::db::Connection& db, const QString& banji, const QString& subject, const QString& teacher) {
    platform::db::Recordset rs(
        db,
        S("SELECT Num FROM TeacherSubject WHERE BanjiID=(SELECT ID FROM BanjiInfo WHERE Quancheng=?) AND "
          "SubjectID=(SELECT ID FROM SubjectInfo WHERE Quancheng=?) AND TeacherID=(SELECT ID FROM TeacherInfo WHERE Quancheng=?)"),
        {banji, subject, teacher});
    return rs.IsEOF() ? 0 : VariantToInt(rs.GetCollect(S("Num")));
}

// The periods of 高一(4)班's main pair 0004 a week.
int MainPairPeriods(platform::db::Connection& db) {
    platform::db::Recordset rs(db, S("SELECT Jieshu FROM DanshuangkeB WHERE ID='0004'"));
    return rs.IsEOF() ? 0 : VariantToInt(rs.GetCollect(S("Jieshu")));
}

struct RunSeen {
    QString log;
    int placed = 0;
    int total = 0;
    QStringList placedUnits;  // "class subject teacher" of every lesson placed
};

// The scheduling dialog as a clerk starts a fresh run: 每天早读设置 as chosen, 保留原有的课程
// off, every class, 开始排课, 是 to the deletion question. Not saved.
RunSeen FreshRun(platform::db::Connection& db, int morningReadingButton) {
    paike_test::FixedTick tick(1);
    CPaikeDlg dlg(&db);
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.Item<QAbstractButton>(morningReadingButton)->click();
    dlg.Item<QAbstractButton>(1111)->click();  // 保留原有的课程 off
    dlg.Item<QAbstractButton>(1064)->click();  // every class
    QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
    dlg.Item<QAbstractButton>(1096)->click();
    EXPECT_TRUE(test_support::WaitForSignals(finished));
    const CPaikeEngine& e = dlg.Engine();
    RunSeen run{dlg.GetDlgItemText(1078), e.m_Progress.nPlaced.load(), e.m_Progress.nTotal.load(), {}};
    for (const tagCOURSEALL& lesson : e.m_CourseInsert.ByID())
        run.placedUnits << S("%1 %2 %3").arg(e.m_Classes.GetByID(lesson.BanjiID).Quancheng,
                                             e.m_Subjects.GetByID(lesson.SubjectID).Quancheng,
                                             e.m_Teachers.GetByID(lesson.TeacherID).Quancheng);
    boxes.Answer(IDNO);
    dlg.SendCommand(IDCANCEL);  // 否 to saving
    return run;
}

struct Route {
    const char* name;
    std::function<void(platform::db::Connection&)> before;  // an earlier session, answered 是
    std::function<void(platform::db::Connection&)> clicks;  // ending with 保存
    QStringList named;                                      // the readings it leaves to 随便
};

QString Line(const char* unit, const char* reason) { return S(unit) + S("(") + S(reason) + S(")"); }

// The class, subject and teacher a line names.
QStringList UnitOf(const QString& line) {
    QStringList unit = line.split(u' ').mid(0, 3);
    unit[2] = unit[2].left(unit[2].indexOf(u'('));
    return unit;
}

std::vector<Route> Routes() {
    const char* noHistory = "该教师在本班没有关联主科“历史”的课(合班课和单双课不算)";
    return {
        {"关联早读: 历史–历史早读 删除关联, with 合班课0004", {},
         [](platform::db::Connection&) { entry_test::DeleteLinkAndSave(S("历史"), S("历史早读")); },
         {Line("高一(1)班 历史早读 赵敏", "科目“历史早读”没有关联主科"),
          Line("高一(2)班 历史早读 赵敏", "科目“历史早读”没有关联主科")}},
        {"关联早读: 物理–物理早读 删除关联, with 单双课0005", {},
         [](platform::db::Connection&) { entry_test::DeleteLinkAndSave(S("物理"), S("物理早读")); },
         {Line("高一(4)班 物理早读 何敏伟", "科目“物理早读”没有关联主科")}},
        {"合班课设置: 合班课0004 删除", {},
         [](platform::db::Connection& db) { DeleteFromSchoolList<CHebankeDlg>(db, 1047, "0004"); },
         {Line("高一(1)班 历史早读 赵敏", noHistory), Line("高一(2)班 历史早读 赵敏", noHistory)}},
        // 何敏伟 and 刘杰 give 高一(4)班 物理 and 化学 beyond the main pair: their readings stay placed.
        {"单双周课设置: 单双课0005 删除", {},
         [](platform::db::Connection& db) { DeleteFromSchoolList<CDanshuangkeDlg>(db, 1065, "0005"); },
         {}},
        {"单双周课设置: 单双课0005 删除, after 教师选课 left 何敏伟's 物理 all to the main pair",
         [](platform::db::Connection& db) {
             TeacherDialog teacher(db);
             teacher.DeleteAssignment("何敏伟", "高一(4)班", "物理");
             teacher.AddAssignment("何敏伟", "高一(4)班", "物理 (正课)", MainPairPeriods(db));
             teacher.Click(1038);
         },
         [](platform::db::Connection& db) { DeleteFromSchoolList<CDanshuangkeDlg>(db, 1065, "0005"); },
         {Line("高一(4)班 物理早读 何敏伟", "该教师在本班没有关联主科“物理”的课(合班课和单双课不算)")}},
        {"教师选课: 赵秀平 高一(1)班 语文早读 增加, 语文 删除, in one session",
         [](platform::db::Connection& db) {
             TeacherDialog teacher(db);
             teacher.DeleteAssignment("赵秀平", "高一(1)班", "语文早读");
             teacher.Click(1038);
         },
         [](platform::db::Connection& db) {
             TeacherDialog teacher(db);
             teacher.AddAssignment("赵秀平", "高一(1)班", "语文早读 (早读)", 9);
             teacher.DeleteAssignment("赵秀平", "高一(1)班", "语文");
             teacher.Click(1038);
         },
         {Line("高一(1)班 语文早读 赵秀平", "该教师在本班没有关联主科“语文”的课(合班课和单双课不算)")}},
    };
}

}  // namespace

TEST(ReadingsLeftByRoutes, EachRouteNamesTheReadingsItLeavesToAnyPeriodAsTheFreshRunThenLeavesThemOut) {
    for (const Route& route : Routes()) {
        for (const int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(route.name) + (answer == IDYES ? " → 是" : " → 否"));
            QTemporaryDir dir;
            const QString path = CopyOfScheduledSchool(dir.path());
            platform::db::Connection& db = OpenAsTheCourse(path);
            // The periods each reading has, as the course held them before the route.
            std::map<QString, int> periods;
            for (const QString& line : route.named) {
                const QStringList unit = UnitOf(line);
                periods[line] = Periods(db, unit[0], unit[1], unit[2]);
            }
            if (route.before) {
                MessageBoxRecorder boxes;
                boxes.Answer(IDYES);
                route.before(db);
            }
            const QByteArray before = Bytes(path);
            {
                MessageBoxRecorder boxes;
                boxes.Answer(answer);
                route.clicks(db);
                const std::vector<QString> said = boxes.Texts();
                ASSERT_EQ(said.size(), 1u) << QStringList(said.begin(), said.end()).join(S("\n----\n")).toStdString();
                EXPECT_TRUE(said.front().endsWith(S("\r\n是否继续?"))) << said.front().toStdString();
                EXPECT_EQ(NamedAfter(said.front(), test_support::kOnlyAnyPeriodHeading), route.named)
                    << said.front().toStdString();
            }
            if (answer == IDNO) {
                EXPECT_EQ(Bytes(path), before) << "否 writes nothing";
                continue;
            }
            // The summary of a fresh run under the default option names exactly them, and the run
            // places none of them; 随便 counts them.
            const RunSeen joined = FreshRun(db, 1107);
            EXPECT_EQ(NamedAfter(joined.log, test_support::kRunOnlyAnyPeriodHeading), route.named) << joined.log.toStdString();
            int theirs = 0;
            for (const QString& line : route.named) {
                EXPECT_FALSE(joined.placedUnits.contains(UnitOf(line).join(u' '))) << line.toStdString();
                theirs += periods[line];
            }
            EXPECT_LE(joined.placed, joined.total);
            const RunSeen any = FreshRun(db, 1108);
            EXPECT_FALSE(any.log.contains(test_support::kRunOnlyAnyPeriodHeading)) << any.log.toStdString();
            EXPECT_EQ(any.total - joined.total, theirs) << "what is named is what the default run leaves out";
            EXPECT_LE(any.placed, any.total);
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

// The school as scheduled, run again keeping its timetable (the dialog's default): the reading
// 合班课 and 单双课 whose main lessons all stand outside 上午 period 1 are left out of the total
// and named with why, so that the run ends complete rather than at 0%.
TEST(ReadingsLeftByRoutes, ARunKeepingTheScheduledSchoolNamesTheReadingUnitsItCannotPlace) {
    QTemporaryDir dir;
    platform::db::Connection& db = OpenAsTheCourse(CopyOfScheduledSchool(dir.path()));
    // The premise: no lesson of the main units 合班课0003 and 单双课0004 is in 上午 period 1.
    EXPECT_EQ(Rows(db, S("FROM CourseAll WHERE HebanID='0003' AND Timeslice % 100 = 11")), 0);
    EXPECT_EQ(Rows(db, S("FROM CourseAll WHERE DanshuangID='0004' AND Timeslice % 100 = 11")), 0);
    paike_test::FixedTick tick(1);
    CPaikeDlg dlg(&db);
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    dlg.Item<QAbstractButton>(1064)->click();  // every class
    QSignalSpy finished(&dlg, &CPaikeDlg::runFinished);
    dlg.Item<QAbstractButton>(1096)->click();  // keeping the stored timetable: no question
    ASSERT_TRUE(test_support::WaitForSignals(finished));
    EXPECT_TRUE(boxes.Texts().empty());
    const QString log = dlg.GetDlgItemText(1078);
    const CPaikeEngine& e = dlg.Engine();
    // 赵秀平's 语文早读 in 高一(2)班 still has a lesson due; both her 语文 lessons kept in period 1
    // have her reading before them already.
    EXPECT_TRUE(log.contains(S("\r\n高一(2)班 语文早读 赵秀平(该教师在本班的“语文”课已全部排在保留的课表中,"
                               "没有一节在上午第1节且前面的早读还能排)\r\n")))
        << log.toStdString();
    EXPECT_EQ(e.m_Progress.nPlaced.load(), e.m_Progress.nTotal.load()) << log.toStdString();
    EXPECT_TRUE(log.contains(S("完成度:100%"))) << log.toStdString();
    EXPECT_EQ(NamedAfter(log, S("本次排课保留了原有的课程,以下早读合班课和早读单双课本次不会安排,也不计入总课时(括号中是原因);"
                                "它们仍然保留,把它们的主科课调到上午第1节,或不保留原有的课程重新排课后,它们才会再排:")),
              (QStringList{kGroupShown + S("(“历史 赵敏”的合班课已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排)"),
                           kPairShown + S("(本班单周为“物理 何敏伟”、双周为“化学 刘杰”的单双课已全部排在保留的课表中,"
                                          "没有一节在上午第1节且前面的早读还能排)")}))
        << log.toStdString();
    g_pConnection = std::make_unique<platform::db::Connection>();
}

namespace {

// 合班课设置: 赵军英's 英语 for 高一(1)班 and 高一(2)班, with the periods the dialog offers (all
// she has left there), 增加.
void AddWholeEnglishGroup(CHebankeDlg& dlg) {
    auto* classes = dlg.Item<QListWidget>(1049);
    test_support::ClickListText(dlg.Item<QListWidget>(1057), "赵军英");
    test_support::ClickListText(dlg.Item<QListWidget>(1058), "英语 (正课)");
    test_support::ClickListRow(classes, test_support::RowOfText(classes, "高一(1)班"), Qt::ControlModifier);
    test_support::ClickListRow(classes, test_support::RowOfText(classes, "高一(2)班"), Qt::ControlModifier);
    QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
}

// 单双周课设置: 高一(3)班, 单周 王芳秀's 语文 and 双周 陈丽丽's 英语, all six of each, 增加.
void AddWholeChineseEnglishPair(CDanshuangkeDlg& dlg) {
    const auto side = [&](const char* subject, const char* teacher, int button) {
        test_support::ClickListText(dlg.Item<QListWidget>(1058), subject);
        test_support::ClickListText(dlg.Item<QListWidget>(1057), teacher);
        test_support::TypeInto(dlg.Item<QLineEdit>(1060), S("6"));
        QTest::mouseClick(dlg.Item<QPushButton>(button), Qt::LeftButton);
    };
    test_support::ClickListText(dlg.Item<QListWidget>(1049), "高一(3)班");
    side("语文 (正课)", "王芳秀", 1015);
    side("英语 (正课)", "陈丽丽", 1063);
    QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
}

// The dialog opened on the course, the addition clicked, then 保存 or the close box with 否 to
// its question.
template <class Dlg>
void AddThen(platform::db::Connection& db, const std::function<void(Dlg&)>& add, bool save) {
    Dlg dlg(&db);
    dlg.Create();
    dlg.show();
    add(dlg);
    if (save) {
        QTest::mouseClick(dlg.template Item<QPushButton>(1038), Qt::LeftButton);
        return;
    }
    test_support::MessageBoxRecorder closing;
    closing.Answer(IDNO);
    dlg.close();
    EXPECT_EQ(closing.Texts().size(), 1u);
}

}  // namespace

// A 合班课 or 单双课 that takes all of a teacher's main lessons in a class leaves her ordinary
// reading there to 随便: the notice at 增加 names it; saved, a fresh run's summary names the same
// and 随便 counts them; not saved, the course file is as it was.
TEST(ReadingsLeftByRoutes, AGroupOrPairTakingEveryMainLessonIsAddedWithANoticeNamingTheReadings) {
    const auto own = [](const char* unit, const char* main) {
        return S(unit) + S("(该教师在本班没有关联主科“") + S(main) + S("”的课(合班课和单双课不算))");
    };
    const struct {
        const char* name;
        std::function<void(platform::db::Connection&, bool)> clicks;
        QStringList named;
    } cases[] = {
        {"合班课设置: 赵军英 英语 高一(1)班 高一(2)班",
         [](platform::db::Connection& db, bool save) { AddThen<CHebankeDlg>(db, AddWholeEnglishGroup, save); },
         {own("高一(1)班 英语早读 赵军英", "英语"), own("高一(2)班 英语早读 赵军英", "英语")}},
        {"单双周课设置: 高一(3)班 单周 语文 王芳秀, 双周 英语 陈丽丽",
         [](platform::db::Connection& db, bool save) { AddThen<CDanshuangkeDlg>(db, AddWholeChineseEnglishPair, save); },
         {own("高一(3)班 英语早读 陈丽丽", "英语"), own("高一(3)班 语文早读 王芳秀", "语文")}},
    };
    for (const auto& c : cases) {
        for (const bool save : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (save ? " → 保存" : " → closed, 否"));
            QTemporaryDir dir;
            const QString path = CopyOfScheduledSchool(dir.path());
            platform::db::Connection& db = OpenAsTheCourse(path);
            const QByteArray before = Bytes(path);
            int theirs = 0;
            for (const QString& line : c.named) {
                const QStringList unit = UnitOf(line);
                theirs += Periods(db, unit[0], unit[1], unit[2]);
            }
            {
                MessageBoxRecorder boxes;
                c.clicks(db, save);
                const std::vector<QString> said = boxes.Texts();
                ASSERT_GE(said.size(), 1u);
                EXPECT_TRUE(said.front().startsWith(S("已增加,但") + test_support::kOnlyAnyPeriodHeading))
                    << said.front().toStdString();
                EXPECT_EQ(NamedAfter(said.front(), test_support::kOnlyAnyPeriodHeading), c.named)
                    << said.front().toStdString();
                EXPECT_EQ(said.size(), 1u) << "保存 asks nothing without a deletion";
            }
            if (!save) {
                EXPECT_EQ(Bytes(path), before);
                continue;
            }
            const RunSeen joined = FreshRun(db, 1107);
            EXPECT_EQ(NamedAfter(joined.log, test_support::kRunOnlyAnyPeriodHeading), c.named) << joined.log.toStdString();
            const RunSeen any = FreshRun(db, 1108);
            EXPECT_EQ(any.total - joined.total, theirs);
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}
