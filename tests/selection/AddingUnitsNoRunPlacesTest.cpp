// 教师选课 and 年级选课: what 增加 or an import adds that no run can place (a reading when the
// school has no 早读, an evening study when it has no 晚自习) is told at once and stays added;
// an ordinary subject adds without a word. Clicked on the generated school.
#include "DialogDriving.h"
#include "ScheduledSchool.h"
#include "SelectionFixture.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/ReadingWords.h"
#include "support/UserInput.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using test_support::MessageBoxRecorder;

namespace {

const QString kKept = S("以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上课节后可再排):\r\n");

struct Week {
    const char* what;
    const char* change;  // what the school's week lacks, set before the dialog opens
    const char* subject; // a new subject the grade and its classes get, of the type that needs it
    int type;
    bool linked;         // a reading linked to 地理, as the default run option needs
    const char* reason;  // empty: some run places it
    int counted;         // of its two periods, in the total of a run under the default option
    // Why a run under 尽量与第一节衔接 does not place the teacher's assignment, though 随便
    // does; empty: it does, or no run does.
    const char* firstOptionLacks = "";
};

const Week kWeeks[] = {
    {"没有早读", "UPDATE SchoolInfo SET zaonum=0", "地理早读", 3, true, "学校没有早读课节", 0},
    {"没有晚自习", "UPDATE SchoolInfo SET Evenum=0", "周末晚自习", 4, false, "学校没有晚自习课节", 0},
    // 赵秀平 teaches 高一(1)班 no 地理, which the reading would go before.
    {"早读晚自习都有", "", "地理早读", 3, true, "", 0, "该教师在本班没有关联主科“地理”的课(合班课和单双课不算)"},
    // Linked to 语文, which 赵秀平 teaches 高一(1)班: nothing to tell. A run that keeps the stored
    // timetable still leaves it out, as it can place none: all of that 语文 is placed already,
    // none of it in 上午 period 1.
    {"早读关联到本班的语文", "DELETE FROM Zhuke_Zaodu WHERE ZhukeID='001'; INSERT INTO Zhuke_Zaodu(ZhukeID,ZaoduID) "
     "VALUES('001','021')", "地理早读", 3, false, "", 0},
    // A reading without a main subject still has its place under 随便, though not under the default.
    {"早读没有关联主科", "", "地理早读", 3, false, "", 0, "科目“地理早读”没有关联主科"},
};

const QString kOnlyAnyPeriod = test_support::kOnlyAnyPeriodHeading + S("\r\n");

// The generated school with the week changed, a new subject of the case's type (021) and the
// ordinary 书法 (022); with `graded`, 高一 gives each two periods.
platform::db::Connection& SchoolFor(const QTemporaryDir& dir, const Week& week, bool graded) {
    platform::db::Connection& db = OpenAsTheCourse(CopyOfScheduledSchool(dir.path()));
    if (*week.change)
        db.ExecuteScript(QString::fromUtf8(week.change));
    db.Execute(S("INSERT INTO SubjectInfo(ID,Quancheng,Jiancheng,Type) VALUES('021',?,?,?),('022','书法','书法',2)"),
               {QString::fromUtf8(week.subject), QString::fromUtf8(week.subject), week.type});
    if (week.linked)
        db.ExecuteScript(S("INSERT INTO Zhuke_Zaodu(ZhukeID,ZaoduID) VALUES('009','021');"));
    if (graded)
        db.ExecuteScript(S("INSERT INTO GradeSubject(GradeID,SubjectID,Num) VALUES('001','021',2),('001','022',2);"));
    return db;
}

// What the clerk is told after `lead` of the unit shown so; nothing for a unit some run places
// (under 尽量与第一节衔接 too, for a teacher's assignment).
std::vector<QString> Told(const Week& week, const QString& lead, const QString& shown, bool teachers = false) {
    if (teachers && *week.firstOptionLacks)
        return {lead + kOnlyAnyPeriod + shown + S("(") + QString::fromUtf8(week.firstOptionLacks) + S(")")};
    if (!*week.reason)
        return {};
    return {lead + kKept + shown + S("(") + QString::fromUtf8(week.reason) + S(")")};
}

// The import's summary of its two rows, then what it tells of them.
std::vector<QString> ImportSaid(const Week& week, const QString& shown, bool teachers = false) {
    std::vector<QString> said{S("共导入成功2门任课\r\n有0门任课已有")};
    for (const QString& told : Told(week, S("已导入,但"), shown, teachers))
        said.push_back(told);
    return said;
}

void Click(platform::ui::Dialog& dlg, int id) { QTest::mouseClick(dlg.Item<QPushButton>(id), Qt::LeftButton); }

// The file dialogs answer with the sheet written for the import.
class ChosenFile {
public:
    explicit ChosenFile(QString path)
        : m_previous(CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional(path); })) {}
    ~ChosenFile() { CCourseFileDlg::SetTestChooser(m_previous); }

private:
    CCourseFileDlg::Chooser m_previous;
};

QString WriteSheet(const QTemporaryDir& dir, const std::vector<std::tuple<int, int, platform::Variant>>& cells) {
    platform::sheet::Workbook book;
    auto& sheet = book.Worksheets(1);
    for (const auto& [row, column, value] : cells)
        sheet.Cells(row, column).SetValue2(value);
    const QString path = dir.filePath(QStringLiteral("import.xlsx"));
    EXPECT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    return path;
}

}  // namespace

TEST(AddingUnitsNoRunPlaces, TheGradeSelectionTellsWhatItAddsThatNoRunPlaces) {
    for (const Week& week : kWeeks) {
        SCOPED_TRACE(week.what);
        const QString subject = QString::fromUtf8(week.subject);
        const QString withType = subject + (week.type == 3 ? S(" (早读)") : S(" (晚自习)"));
        {
            SCOPED_TRACE("增加");
            QTemporaryDir dir;
            platform::db::Connection& db = SchoolFor(dir, week, false);
            CGradeSubjectDlg dlg(&db);
            dlg.Create();
            dlg.show();
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1030), S("高一")));
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), withType));
            MessageBoxRecorder boxes;
            Click(dlg, 1009);
            EXPECT_EQ(boxes.Texts(), Told(week, S("已增加,但"), S("高一 ") + subject));
            if (*week.reason)
                EXPECT_EQ(boxes.Boxes().front().caption, S("提示"));
            EXPECT_TRUE(dlg.m_GradeSubjectAll.ContainsGradeIDAndSubjectID(S("001"), S("021"))) << "it stays added";
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), S("书法")));
            Click(dlg, 1009);
            EXPECT_EQ(boxes.Texts().size(), Told(week, {}, {}).size()) << "an ordinary subject adds without a word";
            EXPECT_TRUE(dlg.m_GradeSubjectAll.ContainsGradeIDAndSubjectID(S("001"), S("022")));
        }
        {
            SCOPED_TRACE("导入");
            QTemporaryDir dir;
            platform::db::Connection& db = SchoolFor(dir, week, false);
            const ChosenFile chosen(WriteSheet(dir, {{1, 2, subject + S("\r\n021")},
                                                     {1, 3, S("书法\r\n022")},
                                                     {2, 1, S("高一\r\n001")},
                                                     {2, 2, 2},
                                                     {2, 3, 2}}));
            CGradeSubjectDlg dlg(&db);
            dlg.Create();
            MessageBoxRecorder boxes;
            Click(dlg, 1015);
            EXPECT_EQ(boxes.Texts(), ImportSaid(week, S("高一 ") + subject));
            EXPECT_EQ(dlg.m_GradeSubjectInsert.GetSize(), 2);
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

TEST(AddingUnitsNoRunPlaces, TheTeacherSelectionTellsWhatItAddsThatNoRunPlaces) {
    for (const Week& week : kWeeks) {
        SCOPED_TRACE(week.what);
        const QString subject = QString::fromUtf8(week.subject);
        const QString withType = subject + (week.type == 3 ? S(" (早读)") : S(" (晚自习)"));
        const QString shown = S("高一(1)班 ") + subject + S(" 赵秀平");
        {
            SCOPED_TRACE("增加");
            QTemporaryDir dir;
            platform::db::Connection& db = SchoolFor(dir, week, true);
            const int total = RunTotal(db);
            CTeacherSubjectDlg dlg(&db);
            dlg.Create();
            dlg.show();
            test_support::ClickListText(dlg.Item<QListWidget>(1057), "赵秀平");
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1045), S("高一(1)班")));
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), withType));
            MessageBoxRecorder boxes;
            Click(dlg, 1009);
            EXPECT_EQ(boxes.Texts(), Told(week, S("已增加,但"), shown, true));
            ASSERT_TRUE(PickInCombo(dlg.Item<QComboBox>(1031), S("书法")));
            Click(dlg, 1009);
            EXPECT_EQ(boxes.Texts().size(), Told(week, {}, {}, true).size()) << "an ordinary assignment adds without a word";
            Click(dlg, 1038);
            EXPECT_EQ(boxes.Texts().size(), Told(week, {}, {}, true).size());
            EXPECT_EQ(Rows(db, S("FROM TeacherSubject WHERE TeacherID='0001' AND BanjiID='00101' AND SubjectID IN "
                                 "('021','022') AND Num=2")),
                      2)
                << "both stay added";
            // What the clerk was told of is left out of the run's total; 书法 counts.
            EXPECT_EQ(RunTotal(db), total + 2 + week.counted);
        }
        {
            SCOPED_TRACE("导入");
            QTemporaryDir dir;
            platform::db::Connection& db = SchoolFor(dir, week, true);
            const ChosenFile chosen(WriteSheet(dir, {{1, 2, subject + S("\r\n021")},
                                                     {1, 4, S("书法\r\n022")},
                                                     {2, 1, S("高一(1)班\r\n00101")},
                                                     {2, 2, S("赵秀平")},
                                                     {2, 3, 2},
                                                     {2, 4, S("赵秀平")},
                                                     {2, 5, 2}}));
            CTeacherSubjectDlg dlg(&db);
            dlg.Create();
            MessageBoxRecorder boxes;
            Click(dlg, 1092);
            EXPECT_EQ(boxes.Texts(), ImportSaid(week, shown, true));
            EXPECT_EQ(dlg.m_TeacherSubjectInsert.GetSize(), 2);
        }
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}
