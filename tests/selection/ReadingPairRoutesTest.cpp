// Every save that removes what a morning-reading pair depends on (a link, its main pair, an
// assignment, a grade's subject, a subject, or a type) removes that pair too, with its lessons,
// after a question that names it; 否 writes nothing and keeps the work pending. Driven with
// clicks on a generated school, each followed by a scheduling run and an opening of the course.
#include "BoundSchool.h"
#include "SchoolGenerator.h"

#include "../entry/LinkDriving.h"
#include "../entry/SubjectTypeDriving.h"
#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"
#include "../scheduling/TimetableInvariants.h"

#include "platform/db/DbError.h"
#include "scheduling/engine/PaikeEngine.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace selection_test;
using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

// A whole run as the scheduling dialog starts it, every class ticked, then saved.
void ScheduleAndSave(platform::db::Connection& db, std::uint32_t tick) {
    paike_test::FixedTick fixed(tick);
    CPaikeEngine engine(&db);
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    ASSERT_TRUE(engine.LoadCourseTables());
    paike_test::TickEveryClass(engine);
    engine.BeginRun();
    engine.SchedulingThread();
    ASSERT_TRUE(engine.SaveSchedulingResult());
}

// The small generated school of seed 1, scheduled once with tick 1 and saved, as
// `paike_bench --generate small --school-seed 1` and `paike_bench --seed 1 --save` leave it.
// 高一(4)班 holds the main pair 0004 (何敏伟's 物理 odd, 刘杰's 化学 even) and the reading pair
// 0005 of 物理早读 and 化学早读, which rests on it and on the links 物理–物理早读 and
// 化学–化学早读. Made once, copied for each route.
const QString& ScheduledSchool() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("school.db"));
        school_generator::GenerateSchool(file, school_generator::SmallSchool(), 1);
        platform::db::Connection db;
        db.Open(file);
        ScheduleAndSave(db, 1);
        return file;
    }();
    return path;
}

const QString kPair = S("0005");
const QString kPairShown = S("高一(4)班 单双课0005:单周 物理早读,双周 化学早读");

int Rows(platform::db::Connection& db, const QString& sql, const platform::db::Params& params = {}) {
    platform::db::Recordset rs(db, QStringLiteral("SELECT COUNT(*) AS n ") + sql, params);
    return VariantToInt(rs.GetCollect("n"));
}
int PairRows(platform::db::Connection& db) {
    return Rows(db, S("FROM DanshuangkeB WHERE ID=?"), {kPair}) + Rows(db, S("FROM DanshuangkeTS WHERE ID=?"), {kPair}) +
           Rows(db, S("FROM CourseAll WHERE DanshuangID=?"), {kPair});
}

// Every row of the tables a save may touch, as one text.
QString Dump(platform::db::Connection& db) {
    QString text;
    for (const char* table : {"SubjectInfo", "Zhuke_Zaodu", "TeacherSubject", "GradeSubject", "HebankeTS", "HebankeB",
                              "DanshuangkeB", "DanshuangkeTS", "CourseAll"}) {
        platform::db::Recordset rows(db, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            for (const QString& column : rows.Columns())
                text += VariantToString(rows.GetCollect(column)) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

struct Route {
    const char* name;
    // What the course held before (an older save's leftovers), written straight into it.
    const char* before;
    // The clicks, ending with 保存; whether the dialog still holds pending work afterwards.
    std::function<bool(platform::db::Connection&)> clicks;
    QString question;  // the one question of the save, naming the pair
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
    const std::vector<QString> said = boxes.Texts();
    EXPECT_EQ(QStringList(said.begin(), said.end()), QStringList()) << "nothing to warn of on opening";
}

}  // namespace

// 是: the pair goes in the same save, with its lessons; the next run and the next opening find
// nothing amiss. 否: nothing is written and the dialog keeps its work.
TEST(ReadingPairRoutes, ASaveRemovingWhatAReadingPairNeedsRemovesThePairAfterNamingIt) {
    for (const Route& route : Routes())
        for (const int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(route.name) + (answer == IDYES ? " → 是" : " → 否"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("course.db"));
            ASSERT_TRUE(QFile::copy(ScheduledSchool(), path));
            g_pConnection = std::make_unique<platform::db::Connection>();
            g_pConnection->Open(path);
            platform::db::Connection& db = *g_pConnection;
            if (*route.before)
                db.Execute(S(route.before));
            ASSERT_EQ(Rows(db, S("FROM DanshuangkeTS WHERE ID=?"), {kPair}), 2);
            const QString before = Dump(db);
            {
                MessageBoxRecorder boxes;
                boxes.Answer(answer);
                const bool pending = route.clicks(db);
                EXPECT_EQ(pending, answer == IDNO) << "否 keeps the work pending";
                const std::vector<QString> said = boxes.Texts();
                EXPECT_EQ(QStringList(said.begin(), said.end()), QStringList{route.question});
            }
            if (answer == IDNO) {
                EXPECT_EQ(Dump(db), before) << "否 writes nothing";
            } else {
                EXPECT_EQ(PairRows(db), 0) << "the pair went with its lessons";
                ScheduleAndSave(db, 2);
                ExpectItReopensWhole(path);
            }
            g_pConnection = std::make_unique<platform::db::Connection>();
        }
}
