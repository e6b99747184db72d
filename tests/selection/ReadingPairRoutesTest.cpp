// Every save that removes what a morning-reading pair or combined class depends on (a link, its
// main pair or group, an assignment, a grade's subject, a subject, or a type) removes that unit
// too, with its lessons, after a question that names it; 否 writes nothing and keeps the work
// pending. Driven with clicks on a generated school, each followed by a scheduling run and an
// opening of the course.
#include "BoundSchool.h"
#include "ScheduledSchool.h"

#include "../entry/LinkDriving.h"
#include "../entry/SubjectTypeDriving.h"
#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"
#include "../scheduling/TimetableInvariants.h"

#include "platform/db/DbError.h"
#include "selection/CHebankeDlg.h"
#include "scheduling/engine/PaikeEngine.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>

#include <functional>

using namespace selection_test;
using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

const QString kPair = S("0005");
const QString kReadingsLeft = S("以下早读任课在“每天早读设置”为“尽量与第一节衔接”(排课开始时的选择)时不会安排");

int PairRows(platform::db::Connection& db) {
    return Rows(db, S("FROM DanshuangkeB WHERE ID=?"), {kPair}) + Rows(db, S("FROM DanshuangkeTS WHERE ID=?"), {kPair}) +
           Rows(db, S("FROM CourseAll WHERE DanshuangID=?"), {kPair});
}

const QString kGroup = S("0004");
int GroupRows(platform::db::Connection& db) {
    return Rows(db, S("FROM HebankeTS WHERE ID=?"), {kGroup}) + Rows(db, S("FROM HebankeB WHERE ID=?"), {kGroup}) +
           Rows(db, S("FROM CourseAll WHERE HebanID=?"), {kGroup});
}

struct Route {
    const char* name;
    // What the course held before (an older save's leftovers), written straight into it.
    const char* before;
    // The clicks, ending with 保存; whether the dialog still holds pending work afterwards.
    std::function<bool(platform::db::Connection&)> clicks;
    QString question;  // the one question of the save, naming the pair or group
};

std::vector<Route> Routes() {
    const QString pair = S("早读单双课1个(") + kPairShown + S(")");
    return {
        {"关联早读: 物理–物理早读 删除关联 → 保存", "",
         [](platform::db::Connection&) { return entry_test::DeleteLinkAndSave(S("物理"), S("物理早读")); },
         S("发现有删除关联操作,执行后将删除依赖所删关联的") + pair + S(",且不可恢复。\r\n是否继续?")},
        {"教师选课: 刘杰 高一(4)班 化学 删除 → 保存", "",
         [](platform::db::Connection& db) {
             TeacherDialog teacher(db);
             teacher.DeleteAssignment("刘杰", "高一(4)班", "化学");
             teacher.Click(1038);
             return teacher.dlg.HasPending();
         },
         S("发现有删除教师操作,执行后将删除与此选课相关的所有内容(合班课,单双课,总课表),以及依赖它们的") + pair +
             S(",且不可恢复。\r\n是否继续?")},
        {"年级选课: 高一 化学 删除 → 保存", "",
         [](platform::db::Connection& db) {
             GradeDialog grade(db);
             grade.PickGrade("高一");
             grade.ClickRow("化学");
             grade.Click(1036);
             grade.Click(1051);
             return grade.dlg.HasPending();
         },
         S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,以及依赖它们的") + pair +
             S(",且不可恢复。\r\n是否继续?")},
        {"科目信息: 化学 删除 → 保存", "",
         [](platform::db::Connection&) {
             CSubjectInfoDlg dlg;
             dlg.Create();
             dlg.show();
             entry_test::ClickSubjectRow(dlg, S("化学"));
             QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
             return dlg.HasPendingChanges();
         },
         S("发现有删除科目操作,执行后将删除与此科目相关的所有内容,以及依赖它们的") + pair +
             S(",且不可恢复。\r\n是否继续?")},
        {"科目信息: 化学早读 早读→晚自习 → 保存, after an older save left the pair without its link",
         "DELETE FROM Zhuke_Zaodu WHERE ZaoduID IN (SELECT ID FROM SubjectInfo WHERE Quancheng='化学早读')",
         [](platform::db::Connection&) {
             CSubjectInfoDlg dlg;
             dlg.Create();
             dlg.show();
             entry_test::ClickSubjectRow(dlg, S("化学早读"));
             test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(S("晚自习")));
             QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
             return dlg.HasPendingChanges();
         },
         S("发现有修改科目类型操作(化学早读 早读→晚自习),执行后将删除新类型不能有的单双周课1个(") + kPairShown +
             S("),且不可恢复。\r\n是否继续?")},
    };
}

// The course as a clerk opens it again: it opens, warns of no pair that is never placed, and
// keeps every rule of a stored timetable and of the subject types.
void ExpectItReopensWhole(const QString& path) {
    MessageBoxRecorder boxes;
    try {
        const std::unique_ptr<platform::db::Connection> reopened = OpenCourseAsClerk(path);
        ASSERT_TRUE(reopened);
        WarnOfPairsNeverPlaced(*reopened);
        EXPECT_EQ(paike_test::SubjectTypeViolations(*reopened).join(u'\n').toStdString(), "");
        EXPECT_EQ(paike_test::TimetableViolations(*reopened).join(u'\n').toStdString(), "");
    } catch (const platform::db::DbError& error) {
        ADD_FAILURE() << "the course does not open: " << error.Description().toStdString();
    }
    // No pair or group is left that no run places; the readings whose pair or group went with
    // their main unit stay as ordinary readings, which only 每天早读设置 随便 places, and are
    // named as such.
    for (const QString& text : boxes.Texts())
        EXPECT_TRUE(text.startsWith(kReadingsLeft)) << text.toStdString();
}

// A route clicked on a copy of the scheduled school and answered: 是 removes the unit in the same
// save, with its lessons, and the next run and the next opening find nothing amiss; 否 writes
// nothing and the dialog keeps its work.
void ExpectTheRouteTakesTheUnitAlong(const Route& route, int answer, const std::function<int(platform::db::Connection&)>& unitRows) {
    SCOPED_TRACE(std::string(route.name) + (answer == IDYES ? " → 是" : " → 否"));
    QTemporaryDir dir;
    const QString path = CopyOfScheduledSchool(dir.path());
    platform::db::Connection& db = OpenAsTheCourse(path);
    if (*route.before)
        db.Execute(S(route.before));
    ASSERT_GT(unitRows(db), 0);
    const QString before = Dump(db);
    {
        MessageBoxRecorder boxes;
        boxes.Answer(answer);
        const bool pending = route.clicks(db);
        EXPECT_EQ(pending, answer == IDNO) << "否 keeps the work pending";
        const std::vector<QString> said = boxes.Texts();
        // The question of the route, with the readings it leaves to 随便 named before its end.
        ASSERT_EQ(said.size(), 1u);
        const QString ask = S("是否继续?");
        const QString head = route.question.left(route.question.size() - ask.size());
        EXPECT_TRUE(said.front().startsWith(head) && said.front().endsWith(ask)) << said.front().toStdString();
        const QString between = said.front().mid(head.size(), said.front().size() - head.size() - ask.size());
        EXPECT_TRUE(between.isEmpty() || between.mid(4).startsWith(kReadingsLeft)) << said.front().toStdString();
    }
    if (answer == IDNO) {
        EXPECT_EQ(Dump(db), before) << "否 writes nothing";
    } else {
        EXPECT_EQ(unitRows(db), 0) << "the unit went with its lessons";
        ScheduleAndSave(db, 2);
        ExpectItReopensWhole(path);
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

// The placed lessons of 历史 in the morning and afternoon, which a 晚自习 cannot hold (those of
// the main group 0003 among them).
int DayLessonsOfHistory() {
    platform::db::Connection db;
    db.Open(ScheduledSchool());
    return Rows(db, S("FROM CourseAll WHERE SubjectID IN (SELECT ID FROM SubjectInfo WHERE Quancheng='历史') AND "
                      "(Timeslice / 10) % 10 <> 3"));
}

std::vector<Route> GroupRoutes() {
    const QString group = S("早读合班课1个(") + kGroupShown + S(")");
    return {
        {"关联早读: 历史–历史早读 删除关联 → 保存", "",
         [](platform::db::Connection&) { return entry_test::DeleteLinkAndSave(S("历史"), S("历史早读")); },
         S("发现有删除关联操作,执行后将删除依赖所删关联的") + group + S(",且不可恢复。\r\n是否继续?")},
        {"教师选课: 赵敏 高一(1)班 历史 删除 → 保存", "",
         [](platform::db::Connection& db) {
             TeacherDialog teacher(db);
             teacher.DeleteAssignment("赵敏", "高一(1)班", "历史");
             teacher.Click(1038);
             return teacher.dlg.HasPending();
         },
         S("发现有删除教师操作,执行后将删除与此选课相关的所有内容(合班课,单双课,总课表),以及依赖它们的") + group +
             S(",且不可恢复。\r\n是否继续?")},
        {"年级选课: 高一 历史 删除 → 保存", "",
         [](platform::db::Connection& db) {
             GradeDialog grade(db);
             grade.PickGrade("高一");
             grade.ClickRow("历史");
             grade.Click(1036);
             grade.Click(1051);
             return grade.dlg.HasPending();
         },
         S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,以及依赖它们的") + group +
             S(",且不可恢复。\r\n是否继续?")},
        {"科目信息: 历史 删除 → 保存", "",
         [](platform::db::Connection&) {
             CSubjectInfoDlg dlg;
             dlg.Create();
             dlg.show();
             entry_test::ClickSubjectRow(dlg, S("历史"));
             QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
             return dlg.HasPendingChanges();
         },
         S("发现有删除科目操作,执行后将删除与此科目相关的所有内容,以及依赖它们的") + group +
             S(",且不可恢复。\r\n是否继续?")},
        {"科目信息: 历史 正课→晚自习 → 保存", "",
         [](platform::db::Connection&) {
             CSubjectInfoDlg dlg;
             dlg.Create();
             dlg.show();
             entry_test::ClickSubjectRow(dlg, S("历史"));
             test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(S("晚自习")));
             QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
             return dlg.HasPendingChanges();
         },
         S("发现有修改科目类型操作(历史 正课→晚自习),执行后将删除新类型不能有的关联早读1条、已排的课%1节,以及依赖它们的")
                 .arg(DayLessonsOfHistory()) +
             group + S(",且不可恢复。\r\n是否继续?")},
    };
}

}  // namespace

TEST(ReadingPairRoutes, ASaveRemovingWhatAReadingPairNeedsRemovesThePairAfterNamingIt) {
    for (const Route& route : Routes())
        for (const int answer : {IDYES, IDNO})
            ExpectTheRouteTakesTheUnitAlong(route, answer, PairRows);
}

// The same for the morning-reading combined class 0004, on every route that takes what it rests
// on.
TEST(ReadingPairRoutes, ASaveRemovingWhatAReadingGroupNeedsRemovesTheGroupAfterNamingIt) {
    for (const Route& route : GroupRoutes())
        for (const int answer : {IDYES, IDNO})
            ExpectTheRouteTakesTheUnitAlong(route, answer, GroupRows);
}

// 合班课设置 treats a main group as 单双周课 treats a main pair: deleting 0003, on which the
// reading group 0004 rests, is refused naming 0004; nothing is pending and nothing written. Once
// 0004 is deleted, 0003 may go.
TEST(ReadingPairRoutes, TheMainGroupOfAReadingGroupIsNotDeletedBeforeIt) {
    QTemporaryDir dir;
    const QString path = CopyOfScheduledSchool(dir.path());
    platform::db::Connection db;
    db.Open(path);
    const QString before = Dump(db);
    CHebankeDlg dlg(&db);
    dlg.Create();
    dlg.show();
    auto* list = dlg.Item<platform::ui::ListCtrl>(1047);
    const auto deleteGroup = [&](const QString& id) {
        const int row = RowWith(list, id);
        ASSERT_GE(row, 0) << id.toStdString();
        test_support::ClickRow(list, row);
        QTest::mouseClick(dlg.Item<QPushButton>(1037), Qt::LeftButton);
    };
    {
        MessageBoxRecorder boxes;
        deleteGroup(S("0003"));
        const std::vector<QString> said = boxes.Texts();
        EXPECT_EQ(QStringList(said.begin(), said.end()),
                  QStringList{S("早读合班课0004只排在这门合班课之前的早读,删除这门合班课后它就排不上了!请先删除合班课0004。")});
    }
    EXPECT_FALSE(dlg.HasPending());
    EXPECT_GE(RowWith(list, S("0003")), 0);
    QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    EXPECT_EQ(Dump(db), before) << "nothing written";
    {
        MessageBoxRecorder boxes;
        deleteGroup(S("0004"));
        deleteGroup(S("0003"));
        EXPECT_TRUE(boxes.Texts().empty());
    }
    EXPECT_LT(RowWith(list, S("0003")), 0);
}

// A course that an older save left with the reading group 0004 stranded names it on opening, with
// what it lacks, and a run leaves it out of its total.
TEST(ReadingPairRoutes, AStrandedReadingGroupIsNamedOnOpeningAndLeftOutOfTheTotal) {
    struct Case {
        const char* what;
        const char* sql;
        QString reason;
        const char* restore;  // what gives the group its place again, its other rows as they are
    };
    const std::vector<Case> cases = {
        {"the link gone", "DELETE FROM Zhuke_Zaodu WHERE ZaoduID IN (SELECT ID FROM SubjectInfo WHERE Quancheng='历史早读')",
         S("科目“历史早读”没有关联主科"),
         "INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) SELECT a.ID, b.ID FROM SubjectInfo a, SubjectInfo b "
         "WHERE a.Quancheng='历史' AND b.Quancheng='历史早读'"},
        {"the main group gone", "DELETE FROM HebankeB WHERE ID='0003'; DELETE FROM HebankeTS WHERE ID='0003'; "
                                "DELETE FROM CourseAll WHERE HebanID='0003'",
         S("这些班没有“历史 赵敏”的合班课"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = CopyOfScheduledSchool(dir.path());
        {
            platform::db::Connection db;
            db.Open(path);
            db.ExecuteScript(S(c.sql));
            // Its lessons unplaced, so that the run has them to count.
            db.Execute(S("DELETE FROM CourseAll WHERE HebanID='0004'"));
        }
        MessageBoxRecorder boxes;
        const std::unique_ptr<platform::db::Connection> reopened = OpenCourseAsClerk(path);
        ASSERT_TRUE(reopened);
        WarnOfPairsNeverPlaced(*reopened);
        const std::vector<QString> said = boxes.Texts();
        EXPECT_EQ(QStringList(said.begin(), said.end()),
                  QStringList{S("以下合班课自动排课不会安排,也不计入总课时(括号中是原因;早读合班课只排在同一教师、同样"
                                "班级的主科合班课之前的早读):\r\n") +
                              kGroupShown + S("(") + c.reason +
                              S(")\r\n请在“关联早读”或“合班课设置”中补上所缺,或删除它们后重新设置。")});
        // A fresh run's total is what it is with the group's place given back, less its two
        // lessons. (A run keeping the timetable leaves the group out either way: its main group's
        // lessons all stand outside 上午 period 1.)
        const auto total = [&] { return RunTotal(*reopened, false); };
        if (!*c.restore)
            continue;
        const int stranded = total();
        reopened->Execute(S(c.restore));
        EXPECT_EQ(stranded + 2, total());
    }
}

// 合班课设置 refuses to add a morning-reading group that no phase would place, as 单双周课 refuses
// such a pair, naming the main group the classes lack: 赵秀平's 语文早读 for 高一(1)班 and
// 高一(2)班 without a 语文 group of hers for them; and 赵敏's 历史早读 again once 0004 and its main
// group 0003 are gone. Nothing is added, the save writes only what was pending before, the run's
// total is that of the school without those groups, and the course opens without a warning.
TEST(ReadingPairRoutes, AReadingGroupWithoutItsMainGroupIsNotAdded) {
    struct Case {
        const char* what;
        std::vector<QString> deletedFirst;  // groups deleted before the adding, and saved after it
        const char* teacher;
        const char* subject;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"语文早读 赵秀平", {}, "赵秀平", "语文早读 (早读)",
         S("这些班没有“语文 赵秀平”的合班课!早读合班课只排在它的主科合班课之前的早读,请先设置这门合班课。")},
        {"历史早读 赵敏 after 0004 and 0003 went", {S("0004"), S("0003")}, "赵敏", "历史早读 (早读)",
         S("这些班没有“历史 赵敏”的合班课!早读合班课只排在它的主科合班课之前的早读,请先设置这门合班课。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = CopyOfScheduledSchool(dir.path());
        // The same school with the deleted groups removed, as the save of the deletions leaves it.
        const QString expected = CopyOfScheduledSchool(dir.path(), QStringLiteral("expected.db"));
        int expectedTotal = 0;
        QString expectedDump;
        {
            platform::db::Connection db;
            db.Open(expected);
            for (const QString& id : c.deletedFirst)
                for (const char* sql : {"DELETE FROM CourseAll WHERE HebanID=?", "DELETE FROM HebankeB WHERE ID=?",
                                        "DELETE FROM HebankeTS WHERE ID=?"})
                    db.Execute(S(sql), {id});
            expectedTotal = RunTotal(db);
            expectedDump = Dump(db);
        }
        platform::db::Connection db;
        db.Open(path);
        {
            CHebankeDlg dlg(&db);
            dlg.Create();
            dlg.show();
            auto* groups = dlg.Item<platform::ui::ListCtrl>(1047);
            for (const QString& id : c.deletedFirst) {
                test_support::ClickRow(groups, RowWith(groups, id));
                QTest::mouseClick(dlg.Item<QPushButton>(1037), Qt::LeftButton);
            }
            auto* classes = dlg.Item<QListWidget>(1049);
            test_support::ClickListText(dlg.Item<QListWidget>(1057), c.teacher);
            test_support::ClickListText(dlg.Item<QListWidget>(1058), c.subject);
            for (const char* banji : {"高一(1)班", "高一(2)班"})
                test_support::ClickListRow(classes, test_support::RowOfText(classes, banji), Qt::ControlModifier);
            auto* count = dlg.Item<QLineEdit>(1060);
            count->setFocus();
            count->selectAll();
            QTest::keyClicks(count, "3");
            MessageBoxRecorder boxes;
            boxes.Answer(IDYES);
            QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
            EXPECT_EQ(boxes.Texts(), std::vector<QString>{c.refusal});
            EXPECT_EQ(dlg.HasPending(), !c.deletedFirst.empty()) << "nothing added";
            QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
            EXPECT_FALSE(dlg.HasPending());
        }
        EXPECT_EQ(Dump(db), expectedDump);
        EXPECT_EQ(RunTotal(db), expectedTotal);
        ScheduleAndSave(db, 2);
        ExpectItReopensWhole(path);
    }
}
