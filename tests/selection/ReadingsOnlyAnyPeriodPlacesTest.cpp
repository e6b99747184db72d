// The ordinary readings a run under 每天早读设置 尽量与第一节衔接 (the option 排课 starts with)
// cannot place, though 随便 can: a reading without a link, with one 上午 period, or whose
// teacher gives the class no lesson of its main subject of the assignment's own. Each route
// that leaves readings so names them in its question, saying what would place them; 否 writes
// nothing. After 是 the default run places none of them and leaves them out of its total, 随便
// places them and counts them, and the next opening names them. Clicked on the generated school.
#include "BoundSchool.h"
#include "ScheduledSchool.h"
#include "SelectionFixture.h"

#include "../entry/LinkDriving.h"
#include "../entry/SubjectTypeDriving.h"
#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"

#include "data/FieldReaders.h"
#include "entry/CSchoolDlg.h"
#include "platform/db/Recordset.h"
#include "scheduling/engine/PaikeEngine.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace selection_test;
using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

const QString kOnlyAnyPeriod = test_support::kOnlyAnyPeriodHeading;

// A whole run from scratch (保留原有的课程 off) under the morning-reading option, not saved.
struct RunResult {
    int placed = 0;
    int total = 0;
    std::map<QString, int> byAssignment;  // "teacher|class|subject" → its lessons placed
};

RunResult RunUnder(platform::db::Connection& db, int morningReading) {
    paike_test::FixedTick fixed(1);
    CPaikeEngine engine(&db);
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    EXPECT_TRUE(engine.LoadCourseTables());
    paike_test::TickEveryClass(engine);
    engine.m_KeepExisting = 0;
    engine.m_MorningReading = morningReading;
    engine.BeginRun();
    engine.SchedulingThread();
    RunResult run{engine.m_Progress.nPlaced.load(), engine.m_Progress.nTotal.load(), {}};
    for (const tagCOURSEALL& lesson : engine.m_CourseInsert.ByID())
        ++run.byAssignment[lesson.TeacherID + u'|' + lesson.BanjiID + u'|' + lesson.SubjectID];
    return run;
}

struct Unit {
    const char* banji;
    const char* subject;
    const char* teacher;
};

struct Route {
    const char* name;
    std::function<void()> clicks;
    std::vector<Unit> units;  // the readings it leaves to 随便
    QString reason;
};

// 学校信息 with 上午 stepped down to 1 by the keyboard, then 保存.
void MorningToOne() {
    CSchoolDlg dlg;
    dlg.Create();
    dlg.show();
    auto* count = dlg.Item<QLineEdit>(1066);
    count->setFocus();
    while (count->text() != S("1"))
        QTest::keyClick(count, Qt::Key_Down);
    QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
}

// 关联早读: the link of 语文早读 deleted, 地理 and 语文早读 linked instead, then 保存.
void RelinkToGeography() {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.show();
    for (int i = 0; i < dlg.m_LinkList->GetItemCount(); ++i)
        if (dlg.m_LinkList->GetItemText(i, 1) == S("语文早读")) {
            test_support::ClickRow(dlg.m_LinkList, i);
            break;
        }
    QTest::mouseClick(dlg.Item<QPushButton>(1036), Qt::LeftButton);
    test_support::ClickListText(dlg.m_ZhukeList, "地理");
    test_support::ClickListText(dlg.m_ZaoduList, "语文早读");
    QTest::mouseClick(dlg.Item<QPushButton>(1060), Qt::LeftButton);
    QTest::mouseClick(dlg.Item<QPushButton>(1051), Qt::LeftButton);
}

const std::vector<Unit> kChineseReadings = {{"高一(1)班", "语文早读", "赵秀平"},
                                            {"高一(2)班", "语文早读", "赵秀平"},
                                            {"高一(3)班", "语文早读", "王芳秀"},
                                            {"高一(4)班", "语文早读", "王芳秀"}};

std::vector<Route> Routes() {
    std::vector<Unit> everyReading = kChineseReadings;
    for (const Unit& u : std::vector<Unit>{{"高一(1)班", "英语早读", "赵军英"},
                                           {"高一(2)班", "英语早读", "赵军英"},
                                           {"高一(3)班", "英语早读", "陈丽丽"},
                                           {"高一(4)班", "英语早读", "陈丽丽"}})
        everyReading.push_back(u);
    return {
        {"关联早读: 语文–语文早读 删除关联", [] { entry_test::DeleteLinkAndSave(S("语文"), S("语文早读")); },
         kChineseReadings, S("科目“语文早读”没有关联主科")},
        {"关联早读: 语文早读 关联到 地理", RelinkToGeography, kChineseReadings,
         S("该教师在本班没有关联主科“地理”的课(合班课和单双课不算)")},
        {"学校信息: 上午 4 → 1", MorningToOne, everyReading, S("学校上午不足两节")},
        {"科目信息: 信息技术 副科 → 早读",
         [] { entry_test::ChangeSubjectTypes({{S("信息技术"), S("早读")}}); },
         {{"高一(1)班", "信息技术", "马超艳"},
          {"高一(2)班", "信息技术", "马超艳"},
          {"高一(3)班", "信息技术", "马超艳"},
          {"高一(4)班", "信息技术", "马超艳"}},
         S("科目“信息技术”没有关联主科")},
        {"教师选课: 赵敏 高一(1)班 历史 删除",
         [] {
             TeacherDialog teacher(*g_pConnection);
             teacher.DeleteAssignment("赵敏", "高一(1)班", "历史");
             teacher.Click(1038);
         },
         {{"高一(1)班", "历史早读", "赵敏"}}, S("该教师在本班没有关联主科“历史”的课(合班课和单双课不算)")},
    };
}

QString Key(platform::db::Connection& db, const Unit& u) {
    const auto id = [&](const char* table, const char* name) {
        platform::db::Recordset rs(db, S("SELECT ID FROM %1 WHERE Quancheng=?").arg(QLatin1String(table)), {S(name)});
        return rs.IsEOF() ? QString() : VariantToString(rs.GetCollect(S("ID")));
    };
    return id("TeacherInfo", u.teacher) + u'|' + id("BanjiInfo", u.banji) + u'|' + id("SubjectInfo", u.subject);
}

// The periods of the assignment of the key; 0 when there is none.
int PeriodsOf(platform::db::Connection& db, const QString& key) {
    const QStringList parts = key.split(u'|');
    platform::db::Recordset rs(db, S("SELECT Num FROM TeacherSubject WHERE TeacherID=? AND BanjiID=? AND SubjectID=?"),
                               {parts[0], parts[1], parts[2]});
    return rs.IsEOF() ? 0 : VariantToInt(rs.GetCollect(S("Num")));
}

// The lines a text names after the heading of readings only 随便 places, up to the next blank
// line or question.
QStringList NamedAfterHeading(const QString& text) {
    const qsizetype at = text.indexOf(kOnlyAnyPeriod);
    if (at < 0)
        return {};
    QStringList lines = text.mid(at + kOnlyAnyPeriod.size()).split(S("\r\n"));
    lines.removeFirst();  // what follows the heading on its own line
    QStringList named;
    for (const QString& line : lines) {
        if (line.isEmpty() || line == S("是否继续?") || line.startsWith(S("如要")))
            break;
        named << line;
    }
    named.sort();
    return named;
}

}  // namespace

TEST(ReadingsOnlyAnyPeriodPlaces, EachRouteNamesTheReadingsItLeavesToAnyPeriodAndTheRunsCountWhatTheyPlace) {
    for (const Route& route : Routes()) {
        for (const int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(route.name) + (answer == IDYES ? " → 是" : " → 否"));
            QTemporaryDir dir;
            const QString path = CopyOfScheduledSchool(dir.path());
            platform::db::Connection& db = OpenAsTheCourse(path);
            const QString before = Dump(db);
            QStringList expected;
            for (const Unit& u : route.units)
                expected << S("%1 %2 %3(%4)").arg(S(u.banji), S(u.subject), S(u.teacher), route.reason);
            expected.sort();
            {
                MessageBoxRecorder boxes;
                boxes.Answer(answer);
                route.clicks();
                const std::vector<QString> said = boxes.Texts();
                ASSERT_EQ(said.size(), 1u) << QStringList(said.begin(), said.end()).join(S("\n----\n")).toStdString();
                EXPECT_TRUE(said.front().endsWith(S("\r\n是否继续?"))) << said.front().toStdString();
                EXPECT_EQ(NamedAfterHeading(said.front()), expected) << said.front().toStdString();
            }
            if (answer == IDNO) {
                EXPECT_EQ(Dump(db), before) << "否 writes nothing";
                continue;
            }
            // The default run places none of them and leaves exactly their lessons out of its
            // total; 随便 places some of each and counts them.
            RunResult joined = RunUnder(db, 1);
            RunResult any = RunUnder(db, 0);
            int theirs = 0;
            for (const Unit& u : route.units) {
                const QString key = Key(db, u);
                SCOPED_TRACE(key.toStdString());
                theirs += PeriodsOf(db, key);
                EXPECT_EQ(joined.byAssignment[key], 0);
                EXPECT_GT(any.byAssignment[key], 0);
            }
            EXPECT_EQ(any.total - joined.total, theirs) << "the units named are what the default run leaves out";
            EXPECT_LE(joined.placed, joined.total);
            EXPECT_LE(any.placed, any.total);
            // The next opening names them, and says what would place them.
            const std::vector<QString> warned = OpeningWarnings(path);
            ASSERT_EQ(warned.size(), 1u);
            EXPECT_EQ(NamedAfterHeading(warned.front()), expected) << warned.front().toStdString();
            EXPECT_TRUE(warned.front().endsWith(S("\r\n如要按“尽量与第一节衔接”安排,请在“关联早读”、“教师选课”或“学校信息”中补上所缺。")));
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

// A course left with only unlinked 语文早读 assignments, two 早读 slots of which are fixed
// (一定排) for the grade: the default run leaves the readings out of its total but places the
// fixed lessons, and counts them; 随便 counts all of them. Neither run passes 100%.
TEST(ReadingsOnlyAnyPeriodPlaces, TheTotalHoldsTheFixedLessonsOfReadingsItLeavesOut) {
    QTemporaryDir dir;
    platform::db::Connection& db = OpenAsTheCourse(CopyOfScheduledSchool(dir.path()));
    db.ExecuteScript(S("DELETE FROM CourseAll; DELETE FROM HebankeB; DELETE FROM HebankeTS; DELETE FROM DanshuangkeB; "
                       "DELETE FROM DanshuangkeTS; DELETE FROM SubjectResTimeslice; DELETE FROM TeacherResTimeslice; "
                       "DELETE FROM GradeSubject WHERE SubjectID<>'014'; DELETE FROM TeacherSubject WHERE SubjectID<>'014'; "
                       "DELETE FROM Zhuke_Zaodu; "
                       "INSERT INTO SubjectResTimeslice(SubjectID,GradeID,Timeslice,Tag) VALUES('014','001',101,2),"
                       "('014','001',301,2);"));
    RunResult joined = RunUnder(db, 1);
    // Two fixed slots, each taken by both teachers, in one class each.
    EXPECT_EQ(joined.placed, 4);
    EXPECT_EQ(joined.total, 4);
    RunResult any = RunUnder(db, 0);
    EXPECT_EQ(any.total, 12);
    EXPECT_LE(any.placed, any.total);
    g_pConnection = std::make_unique<platform::db::Connection>();
}
