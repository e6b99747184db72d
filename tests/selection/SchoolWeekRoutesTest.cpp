// 学校信息: a change of the school's periods that leaves units without a period their phase needs
// names them in its question. 是 saves the week and keeps the units: runs leave them out of their
// total, as if they were removed, and each opening names them; 否 writes nothing. Clicked on the
// generated school, each followed by a run and an opening of the course.
#include "ScheduledSchool.h"
#include "SelectionFixture.h"

#include "../scheduling/TimetableInvariants.h"

#include "entry/CSchoolDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

const QString kRemoved = S("发现课节有删除,执行后将删除与这些课节相关的所有内容,且不可恢复。\r\n");
const QString kStaying = S("修改后,以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上课节后可再排):");
const QString kOnlyAnyPeriod = test_support::kOnlyAnyPeriodHeading;
// With 上午 below two periods the ordinary readings are left to 随便: each class's 语文早读 and
// 英语早读, in class order.
const QString kReadingsLeft =
    S("\r\n高一(1)班 语文早读 赵秀平(学校上午不足两节)\r\n高一(1)班 英语早读 赵军英(学校上午不足两节)"
      "\r\n高一(2)班 语文早读 赵秀平(学校上午不足两节)\r\n高一(2)班 英语早读 赵军英(学校上午不足两节)"
      "\r\n高一(3)班 语文早读 王芳秀(学校上午不足两节)\r\n高一(3)班 英语早读 陈丽丽(学校上午不足两节)"
      "\r\n高一(4)班 语文早读 王芳秀(学校上午不足两节)\r\n高一(4)班 英语早读 陈丽丽(学校上午不足两节)");

struct Change {
    const char* what;
    int edit;        // the count's edit: 1070 早读, 1066 上午, 1067 晚自习
    int type;        // the subject type of the units left without a place
    bool assignments;  // ordinary assignments of that type among them
    QString reason;
};

// The units of the change: groups and pairs of its type (those of 早读 resting on their main
// units), and, where they go too, the assignments of its type with lessons of their own.
int UnitsOf(platform::db::Connection& db, const Change& c) {
    int n = Rows(db, S("FROM HebankeTS h JOIN SubjectInfo s ON s.ID=h.SubjectID WHERE s.Type=?"), {c.type}) +
            Rows(db, S("FROM DanshuangkeB WHERE ID IN (SELECT d.ID FROM DanshuangkeTS d JOIN SubjectInfo s "
                       "ON s.ID=d.SubjectID WHERE s.Type=?)"),
                 {c.type});
    // An assignment counts with lessons beyond what its groups and pairs take.
    if (c.assignments)
        n += Rows(db,
                  S("FROM TeacherSubject t JOIN SubjectInfo s ON s.ID=t.SubjectID WHERE s.Type=? AND t.Num > "
                    "COALESCE((SELECT SUM(h.Jieshu) FROM HebankeTS h JOIN HebankeB b ON b.ID=h.ID WHERE "
                    "h.TeacherID=t.TeacherID AND h.SubjectID=t.SubjectID AND b.BanjiID=t.BanjiID), 0) + "
                    "COALESCE((SELECT SUM(d.Jieshu) FROM DanshuangkeB d JOIN DanshuangkeTS e ON e.ID=d.ID WHERE "
                    "d.BanjiID=t.BanjiID AND e.TeacherID=t.TeacherID AND e.SubjectID=t.SubjectID), 0)"),
                  {c.type});
    return n;
}

// Removes the units of the change with their lessons, as a deleting route would.
void RemoveUnitsOf(platform::db::Connection& db, const Change& c) {
    const QString groups = S("(SELECT h.ID FROM HebankeTS h JOIN SubjectInfo s ON s.ID=h.SubjectID WHERE s.Type=%1)")
                               .arg(c.type);
    const QString pairs =
        S("(SELECT d.ID FROM DanshuangkeTS d JOIN SubjectInfo s ON s.ID=d.SubjectID WHERE s.Type=%1)").arg(c.type);
    db.ExecuteScript(S("DELETE FROM CourseAll WHERE HebanID IN %1; DELETE FROM HebankeB WHERE ID IN %1; "
                       "DELETE FROM CourseAll WHERE DanshuangID IN %2; DELETE FROM DanshuangkeB WHERE ID IN %2; "
                       "DELETE FROM HebankeTS WHERE ID IN %1; DELETE FROM DanshuangkeTS WHERE ID IN %2;")
                         .arg(groups, pairs));
    if (c.assignments)
        db.Execute(S("DELETE FROM TeacherSubject WHERE SubjectID IN (SELECT ID FROM SubjectInfo WHERE Type=?)"),
                   {c.type});
}

// Steps the count down to 0 with the keyboard and clicks 保存, answering the question.
std::vector<QString> SetCountAndSave(int edit, int answer, bool& ended) {
    CSchoolDlg dlg;
    dlg.Create();
    dlg.show();
    auto* count = dlg.Item<QLineEdit>(edit);
    count->setFocus();
    // The counts are not typed: the down arrow steps the count, as the spin button's arrow does.
    for (int step = 0; step < 9; ++step)
        QTest::keyClick(count, Qt::Key_Down);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    MessageBoxRecorder boxes;
    boxes.Answer(answer);
    QTest::mouseClick(dlg.Item<QPushButton>(IDOK), Qt::LeftButton);
    ended = dlg.IsEnded();
    return boxes.Texts();
}

}  // namespace

TEST(SchoolWeekRoutes, APeriodChangeNamesTheUnitsItLeavesWithoutAPlaceAndKeepsThem) {
    const std::vector<Change> changes = {
        {"早读 1 → 0", 1070, 3, true, S("学校没有早读课节")},
        {"晚自习 → 0", 1067, 4, true, S("学校没有晚自习课节")},
        // Reading pairs and groups go only before their main unit in 上午 period 1; the rest of
        // the day still has the afternoon, and ordinary readings may go anywhere under 随便.
        {"上午 → 0", 1066, 3, false, S("学校没有上午的课节")},
    };
    for (const Change& c : changes) {
        for (const int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(c.what) + (answer == IDYES ? " → 是" : " → 否"));
            QTemporaryDir dir;
            const QString path = CopyOfScheduledSchool(dir.path());
            platform::db::Connection& db = OpenAsTheCourse(path);
            const QString before = Dump(db);
            const int units = UnitsOf(db, c);
            ASSERT_GT(units, 0);
            bool ended = false;
            const std::vector<QString> said = SetCountAndSave(c.edit, answer, ended);
            ASSERT_EQ(said.size(), 1u);
            const QString& question = said.front();
            EXPECT_TRUE(question.startsWith(kRemoved + kStaying)) << question.toStdString();
            EXPECT_TRUE(question.endsWith(S("\r\n是否继续?")));
            // The reading pair and group come first, then the assignments; ten named, then the count.
            EXPECT_TRUE(question.contains(S("\r\n") + kPairShown + S("(") + c.reason + S(")\r\n") + kGroupShown + S("(") +
                                          c.reason + S(")")) ||
                        c.type != 3)
                << question.toStdString();
            if (c.type == 3 && !c.assignments) {
                EXPECT_EQ(question, kRemoved + kStaying + S("\r\n") + kPairShown + S("(") + c.reason + S(")\r\n") +
                                        kGroupShown + S("(") + c.reason + S(")\r\n") + kOnlyAnyPeriod + kReadingsLeft +
                                        S("\r\n是否继续?"))
                    << question.toStdString();
            } else {
                EXPECT_EQ(question.count(S("\r\n")) - 2, std::min(units, 10) + (units > 10 ? 1 : 0));
                if (units > 10)
                    EXPECT_TRUE(question.contains(S("……共%1个").arg(units)));
            }
            EXPECT_EQ(ended, answer == IDYES);
            if (answer == IDNO) {
                EXPECT_EQ(Dump(db), before) << "否 writes nothing";
                continue;
            }
            EXPECT_EQ(UnitsOf(db, c), units) << "the units stay";
            // A run counts what it would with those units removed.
            const QString removed = dir.filePath(QStringLiteral("removed.db"));
            ASSERT_TRUE(QFile::copy(path, removed));
            {
                platform::db::Connection without;
                without.Open(removed);
                RemoveUnitsOf(without, c);
                EXPECT_EQ(RunTotal(db), RunTotal(without));
            }
            ScheduleAndSave(db, 2);
            EXPECT_EQ(paike_test::TimetableViolations(db).join(u'\n').toStdString(), "");
            // The next opening names them, and where to give them their place again.
            const std::vector<QString> warned = OpeningWarnings(path);
            ASSERT_EQ(warned.size(), 1u);
            EXPECT_TRUE(warned.front().contains(S("(") + c.reason + S(")"))) << warned.front().toStdString();
            EXPECT_TRUE(warned.front().contains(S("“学校信息”")));
            if (c.type != 3 || c.assignments)
                EXPECT_EQ(warned.front().count(S("\r\n")) - 1, std::min(units, 10) + (units > 10 ? 1 : 0));
            if (c.type == 3 && !c.assignments)
                EXPECT_EQ(warned.front(),
                          S("以下单双课和合班课自动排课不会安排,也不计入总课时(括号中是原因;早读单双课只排在本班主科单双课"
                            "之前的早读,早读合班课只排在同一教师、同样班级的主科合班课之前的早读):\r\n") +
                              kPairShown + S("(") + c.reason + S(")\r\n") + kGroupShown + S("(") + c.reason +
                              S(")\r\n请在“关联早读”、“单双周课设置”、“合班课设置”或“学校信息”中补上所缺,或删除它们后重新设置。"
                                "\r\n\r\n") +
                              kOnlyAnyPeriod + kReadingsLeft +
                              S("\r\n如要按“尽量与第一节衔接”安排,请在“关联早读”、“教师选课”或“学校信息”中补上所缺。"));
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}
