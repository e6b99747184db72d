#include "BoundSchool.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "shell/CCourseFileDlg.h"
#include "support/MessageBoxRecorder.h"

#include <QTemporaryDir>

#include <ostream>

// Readable failures for texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
QT_END_NAMESPACE

using namespace selection_test;
using namespace platform::ui;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

const QString kRefusedAfterFailedLoad = S("数据未能完整读取,不能保存。请关闭后重新打开。");

QStringList Said(const MessageBoxRecorder& boxes) {
    QStringList out;
    for (const auto& box : boxes.Boxes())
        out << box.caption + ":" + box.text;
    return out;
}

}  // namespace

// 年级选课 opened while 合班课's member table could not be read: deleting 体育 would miss the
// combined class, so the save is refused as the entry dialogs refuse it, and nothing is written.
TEST(SelectionBounds, GradeSelectionRefusesToSaveAfterAFailedLoad) {
    CourseFixture course;
    BoundSchool(course);
    course.Db().Execute(S("ALTER TABLE HebankeB RENAME TO HebankeB_away"));
    std::unique_ptr<GradeDialog> grade;
    {
        MessageBoxRecorder boxes;
        grade = std::make_unique<GradeDialog>(course);
        ASSERT_EQ(boxes.Boxes().size(), 1u);  // the load error
        EXPECT_EQ(boxes.Boxes()[0].caption, S("错误提示"));
    }
    course.Db().Execute(S("ALTER TABLE HebankeB_away RENAME TO HebankeB"));
    grade->PickGrade("高一");
    grade->ClickRow("体育");
    grade->Click(1036);
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    grade->Click(1051);
    EXPECT_EQ(Said(boxes), QStringList{S("提示:") + kRefusedAfterFailedLoad});
    EXPECT_TRUE(grade->dlg.HasPending());
    EXPECT_EQ(GradeNum(course, "001", "003"), 3);
    EXPECT_EQ(course.Count(S("HebankeTS")), 1);
    EXPECT_EQ(course.Count(S("HebankeB")), 2);
    EXPECT_EQ(course.Count(S("TeacherSubject")), 8);
    // Closing asks; 是 cannot save, so the dialog stays; 否 closes with nothing written.
    boxes.Clear();
    boxes.Answer(IDYES);
    grade->dlg.SendCommand(IDCANCEL);
    EXPECT_FALSE(grade->dlg.IsEnded());
    boxes.Answer(IDNO);
    grade->dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(grade->dlg.IsEnded());
    EXPECT_EQ(GradeNum(course, "001", "003"), 3);
}

// 教师选课 opened while the assignments could not be read: a new assignment would be weighed
// against none of the stored ones, so the save is refused.
TEST(SelectionBounds, TeacherSelectionRefusesToSaveAfterAFailedLoad) {
    CourseFixture course;
    BoundSchool(course);
    course.Db().Execute(S("ALTER TABLE TeacherSubject RENAME TO TeacherSubject_away"));
    std::unique_ptr<TeacherDialog> teacher;
    {
        MessageBoxRecorder boxes;
        teacher = std::make_unique<TeacherDialog>(course);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
    }
    course.Db().Execute(S("ALTER TABLE TeacherSubject_away RENAME TO TeacherSubject"));
    MessageBoxRecorder boxes;
    teacher->AddAssignment("王老师", "高一(1)班", "语文 (正课)", 6);
    ASSERT_TRUE(teacher->dlg.HasPending());
    teacher->Click(1038);
    EXPECT_EQ(Said(boxes), QStringList{S("提示:") + kRefusedAfterFailedLoad});
    EXPECT_EQ(AssignedNum(course, "003", "001", "00101"), -1);
    EXPECT_TRUE(teacher->dlg.HasPending());
}

// An assignment never goes below what its combined class takes: deleting 高敏's 体育 in 高一(1)班
// and adding it back with 1 period is refused, naming the combined class; with 2 it is taken.
// Once a save has deleted the assignment with its combined class, 1 period is fine.
TEST(SelectionBounds, AnAssignmentNeverFallsBelowItsCombinedClasses) {
    CourseFixture course;
    BoundSchool(course);
    TeacherDialog teacher(course);
    MessageBoxRecorder boxes;
    teacher.DeleteAssignment("高敏", "高一(1)班", "体育");
    teacher.AddAssignment("高敏", "高一(1)班", "体育", 1);
    EXPECT_EQ(Said(boxes),
              QStringList{S("提示:高敏在高一(1)班的体育已有合班课000(高一(1)班,高一(2)班)2节,节数不能少于2节。")});
    EXPECT_EQ(teacher.dlg.m_TeacherSubjectUpdate.GetSize(), 0);
    EXPECT_EQ(teacher.dlg.m_TeacherSubjectDelete.GetSize(), 1);
    boxes.Clear();
    teacher.AddAssignment("高敏", "高一(1)班", "体育", 2);
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(teacher.dlg.m_TeacherSubjectUpdate.GetSize(), 1);
    EXPECT_EQ(teacher.dlg.m_TeacherSubjectDelete.GetSize(), 0);
    // The period freed is one: another teacher can take it and no more.
    teacher.ClickTeacher("王老师");
    teacher.PickClass("高一(1)班");
    teacher.PickSubject("体育");
    EXPECT_EQ(teacher.dlg.GetDlgItemText(1027), S("1"));
    teacher.Click(1038);
    EXPECT_EQ(AssignedNum(course, "004", "003", "00101"), 2);
    EXPECT_EQ(course.Count(S("HebankeTS")), 1);

    // Deleted and saved, the combined class goes with it; added back, nothing holds it up.
    teacher.DeleteAssignment("高敏", "高一(1)班", "体育");
    boxes.Answer(IDYES);
    teacher.Click(1038);
    EXPECT_EQ(course.Count(S("HebankeTS")), 0);
    boxes.Clear();
    teacher.AddAssignment("高敏", "高一(1)班", "体育", 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    teacher.Click(1038);
    EXPECT_EQ(AssignedNum(course, "004", "003", "00101"), 1);
}

// The same for a side of an odd/even pair: 张老师's 语文 in 高二(1)班 keeps the 2 its odd weeks take.
TEST(SelectionBounds, AnAssignmentNeverFallsBelowItsPairSides) {
    CourseFixture course;
    BoundSchool(course);
    TeacherDialog teacher(course);
    MessageBoxRecorder boxes;
    teacher.DeleteAssignment("张老师", "高二(1)班", "语文");
    teacher.AddAssignment("张老师", "高二(1)班", "语文 (正课)", 1);
    EXPECT_EQ(Said(boxes), QStringList{S("提示:张老师在高二(1)班的语文已有单双周课001(单周)2节,节数不能少于2节。")});
    boxes.Clear();
    teacher.AddAssignment("张老师", "高二(1)班", "语文 (正课)", 2);
    EXPECT_TRUE(boxes.Boxes().empty());
    teacher.Click(1038);
    EXPECT_EQ(AssignedNum(course, "001", "001", "00201"), 2);
    EXPECT_EQ(course.Count(S("DanshuangkeB")), 1);
}

// Lowering an assignment takes the placed ordinary lessons above its new periods (besides what
// its combined class takes) in the same save, the latest first; the combined lessons stay.
TEST(SelectionBounds, LoweringAnAssignmentTakesItsOrdinaryLessonsAbove) {
    struct Case {
        const char* name;
        const char* teacher;
        const char* subject;      // its ID
        const char* listName;     // as the teacher's list shows it
        const char* comboText;    // as the subject combo offers it
        int periods;
        std::map<QString, int> lessons;  // what 高一(1)班 keeps of the subject, by type
        QStringList placedAt;              // the slots of its ordinary lessons
    };
    const std::vector<Case> cases = {
        {"语文 from 6 to 4", "张老师", "001", "语文", "语文 (正课)", 4, {{S("00101/001/1"), 4}},
         {S("111"), S("112"), S("113"), S("114")}},
        {"体育 from 3 to 2 beside a combined class of 2", "高敏", "003", "体育", "体育", 2, {{S("00101/003/2"), 1}}, {}},
        {"语文 from 6 to 6 keeps all", "张老师", "001", "语文", "语文 (正课)", 6, {{S("00101/001/1"), 6}},
         {S("111"), S("112"), S("113"), S("114"), S("211"), S("212")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseFixture course;
        BoundSchool(course);
        TeacherDialog teacher(course);
        MessageBoxRecorder boxes;
        teacher.DeleteAssignment(c.teacher, "高一(1)班", c.listName);
        teacher.AddAssignment(c.teacher, "高一(1)班", c.comboText, c.periods);
        teacher.Click(1038);
        EXPECT_TRUE(boxes.Boxes().empty()) << Said(boxes).join(S("|")).toStdString();
        std::map<QString, int> kept;
        for (const auto& [key, n] : LessonCounts(course))
            if (key.startsWith(S("00101/") + S(c.subject) + "/"))
                kept[key] = n;
        EXPECT_EQ(kept, c.lessons);
        QStringList placed;
        platform::db::Recordset rs(course.Db(),
                                   S("SELECT Timeslice FROM CourseAll WHERE BanjiID='00101' AND SubjectID=? AND Type=1 "
                                     "ORDER BY Timeslice"),
                                   {S(c.subject)});
        for (; !rs.IsEOF(); rs.MoveNext())
            placed << VariantToString(rs.GetCollect("Timeslice"));
        EXPECT_EQ(placed, c.placedAt);
        // Nothing of another class or subject goes.
        EXPECT_EQ(LessonCounts(course)[S("00102/003/2")], 1);
        EXPECT_EQ(LessonCounts(course)[S("00101/004/4")], 4);
    }
}

// A grade's periods never fall below what a class of it already has assigned: lowering 数学 of
// 高一 to 6 is refused naming 高一(2)班, which has 4 + 3; 7 is taken.
TEST(SelectionBounds, AGradesPeriodsNeverFallBelowAClassesAssignments) {
    CourseFixture course;
    BoundSchool(course);
    GradeDialog grade(course);
    grade.PickGrade("高一");
    MessageBoxRecorder boxes;
    grade.ChangePeriods("数学", 6);
    EXPECT_EQ(Said(boxes), QStringList{S("提示:高一(2)班已安排数学7节,高一的数学不能少于7节。")});
    EXPECT_EQ(RowWith(grade.dlg.Item<platform::ui::ListCtrl>(1028), S("数学")), -1);
    boxes.Clear();
    grade.TypePeriods(7);
    grade.Click(1009);
    EXPECT_TRUE(boxes.Boxes().empty());
    grade.Click(1051);
    EXPECT_TRUE(boxes.Boxes().empty());  // an update alone: no warning
    EXPECT_EQ(GradeNum(course, "001", "002"), 7);
    EXPECT_EQ(course.Count(S("TeacherSubject")), 8);
    // Down to what the classes have, or up, is taken.
    grade.ChangePeriods("体育", 3);
    grade.ChangePeriods("语文", 8);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Deleting a subject from a grade takes its self-study lessons in the grade's classes; lowering
// it leaves each class no more than the new periods. Another grade keeps its own.
TEST(SelectionBounds, SelfStudyLessonsFollowTheGrade) {
    struct Case {
        const char* name;
        int periods;  // 0: deleted
        int kept;
    };
    for (const Case& c : {Case{"deleted", 0, 0}, Case{"lowered to 2", 2, 2}, Case{"raised to 5", 5, 4}}) {
        SCOPED_TRACE(c.name);
        CourseFixture course;
        BoundSchool(course);
        GradeDialog grade(course);
        grade.PickGrade("高一");
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        if (c.periods == 0) {
            grade.ClickRow("自习");
            grade.Click(1036);
        } else {
            grade.ChangePeriods("自习", c.periods);
        }
        grade.Click(1051);
        const auto counts = LessonCounts(course);
        const auto count = [&](const char* key) { return counts.count(S(key)) ? counts.at(S(key)) : 0; };
        EXPECT_EQ(count("00101/004/4"), c.kept);
        EXPECT_EQ(count("00102/004/4"), c.kept);
        EXPECT_EQ(count("00201/004/4"), 2);
        EXPECT_EQ(count("00101/001/1"), 6);
    }
}

namespace {

// The file dialogs answer with `chosen`.
class SelectionBoundImports : public ::testing::Test {
protected:
    void SetUp() override {
        previous = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg&) -> std::optional<QString> {
            return chosen;
        });
    }
    void TearDown() override { CCourseFileDlg::SetTestChooser(previous); }

    // Writes the cells (row, column, value) as a workbook and has the file dialogs choose it.
    void Sheet(const std::vector<std::tuple<int, int, platform::Variant>>& cells) {
        platform::sheet::Workbook book;
        for (const auto& [row, column, value] : cells)
            book.Worksheets(1).Cells(row, column).SetValue2(value);
        chosen = files.path() + "/sheet.xlsx";
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, chosen).ok);
    }

    CCourseFileDlg::Chooser previous;
    QString chosen;
    QTemporaryDir files;
};

}  // namespace

// 导入选课 takes no more than the grade leaves the class after the other teachers: 王老师's 6 of
// 语文 in 高一(1)班, where 张老师 has all 6, is skipped and counted; in 高一(2)班 it is taken, but
// not his 4 of 体育 there, more than the grade gives at all. 高敏's 体育, deleted in the dialog,
// does not come back below its combined class.
TEST_F(SelectionBoundImports, TheTeacherImportTakesNoMoreThanIsLeft) {
    using platform::Variant;
    Sheet({{1, 2, Variant(S("语文 (正课)\r\n001"))},
           {1, 3, Variant(S("节数"))},
           {1, 4, Variant(S("体育\r\n003"))},
           {1, 5, Variant(S("节数"))},
           {2, 1, Variant(S("高一(1)班\r\n00101"))},
           {2, 2, Variant(S("王老师"))},
           {2, 3, Variant(6)},
           {2, 4, Variant(S("高敏"))},
           {2, 5, Variant(1)},
           {3, 1, Variant(S("高一(2)班\r\n00102"))},
           {3, 2, Variant(S("王老师"))},
           {3, 3, Variant(6)},
           {3, 4, Variant(S("王老师"))},
           {3, 5, Variant(4)}});
    CourseFixture course;
    BoundSchool(course);
    TeacherDialog teacher(course);
    teacher.DeleteAssignment("高敏", "高一(1)班", "体育");
    MessageBoxRecorder boxes;
    teacher.Click(1092);
    EXPECT_EQ(Said(boxes), QStringList{S("Tolvari:共导入成功1门任课\r\n有0门任课已有\r\n有2门任课超出班级剩余节数,未导入"
                                         "\r\n有1门任课少于其合班课、单双周课节数,未导入")});
    boxes.Answer(IDYES);
    teacher.Click(1038);
    EXPECT_EQ(AssignedNum(course, "003", "001", "00101"), -1);
    EXPECT_EQ(AssignedNum(course, "003", "001", "00102"), 6);
    EXPECT_EQ(AssignedNum(course, "003", "003", "00102"), -1);
    EXPECT_EQ(AssignedNum(course, "004", "003", "00101"), -1);  // the deletion was saved
}

// The grade import does not bring a grade's periods below a class's assignments: 数学 deleted
// in the dialog and imported with 5 is skipped and counted; 语文 of 高二 is taken.
TEST_F(SelectionBoundImports, TheGradeImportKeepsTheGradeAboveItsClasses) {
    using platform::Variant;
    Sheet({{1, 2, Variant(S("数学 (正课)\r\n002"))},
           {1, 3, Variant(S("体育\r\n003"))},
           {2, 1, Variant(S("高一\r\n001"))},
           {2, 2, Variant(5)},
           {3, 1, Variant(S("高二\r\n002"))},
           {3, 3, Variant(2)}});
    CourseFixture course;
    BoundSchool(course);
    GradeDialog grade(course);
    grade.PickGrade("高一");
    grade.ClickRow("数学");
    grade.Click(1036);
    MessageBoxRecorder boxes;
    grade.Click(1015);
    EXPECT_EQ(Said(boxes),
              QStringList{S("Tolvari:共导入成功1门任课\r\n有0门任课已有\r\n有1门选课少于班级已选节数,未导入")});
    EXPECT_EQ(grade.dlg.m_GradeSubjectUpdate.GetSize(), 0);
    EXPECT_EQ(grade.dlg.m_GradeSubjectDelete.GetSize(), 1);
    EXPECT_EQ(grade.dlg.m_GradeSubjectInsert.GetSize(), 1);
}

// An assignment deleted in the dialog and imported back with fewer periods is lowered like one
// added back by hand: the save takes its placed lessons above the new count.
TEST_F(SelectionBoundImports, AnImportedLowerCountTakesThePlacedLessonsAbove) {
    using platform::Variant;
    Sheet({{1, 2, Variant(S("语文 (正课)\r\n001"))},
           {2, 1, Variant(S("高一(1)班\r\n00101"))},
           {2, 2, Variant(S("张老师"))},
           {2, 3, Variant(3)}});
    CourseFixture course;
    BoundSchool(course);
    TeacherDialog teacher(course);
    teacher.DeleteAssignment("张老师", "高一(1)班", "语文");
    MessageBoxRecorder boxes;
    teacher.Click(1092);
    EXPECT_EQ(Said(boxes), QStringList{S("Tolvari:共导入成功1门任课\r\n有0门任课已有")});
    teacher.Click(1038);
    EXPECT_EQ(AssignedNum(course, "001", "001", "00101"), 3);
    EXPECT_EQ(LessonCounts(course)[S("00101/001/1")], 3);
}
