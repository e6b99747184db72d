#include "BoundSchool.h"

#include "../entry/LinkDriving.h"
#include "../entry/SubjectTypeDriving.h"

#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"
#include "../scheduling/TimetableInvariants.h"

#include "platform/db/DbError.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CHebankeDlg.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"

#include <QTemporaryDir>

#include <functional>
#include <random>

using namespace selection_test;
using namespace platform::ui;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

// A whole run as the scheduling dialog starts it, every class ticked and the lessons already
// placed kept, then saved.
void RunTheScheduler(CourseFixture& course) {
    paike_test::FixedTick tick(20261214);
    const std::unique_ptr<CPaikeEngine> engine = paike_test::OpenEngine(course);
    ASSERT_TRUE(engine->CourseTablesLoaded());
    paike_test::TickEveryClass(*engine);
    engine->BeginRun();
    engine->SchedulingThread();
    ASSERT_TRUE(engine->SaveSchedulingResult());
}

// A sheet of cells written where the file dialogs will choose it.
QString WriteSheet(const QTemporaryDir& dir, const std::vector<std::tuple<int, int, platform::Variant>>& cells) {
    platform::sheet::Workbook book;
    for (const auto& [row, column, value] : cells)
        book.Worksheets(1).Cells(row, column).SetValue2(value);
    const QString path = dir.path() + "/sheet.xlsx";
    EXPECT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    return path;
}


}  // namespace

// Whatever a clerk does in the selection dialogs and their imports, a scheduling run afterwards
// gives no class more lessons of a subject than its grade gives, and the stored timetable breaks
// none of its own rules. Each route is what the user clicks, 是 to every warning, then a save.
TEST(SelectionRunInvariant, NoRouteGivesAClassMoreThanItsGrade) {
    CCourseFileDlg::Chooser previous;
    QString chosen;
    previous = CCourseFileDlg::SetTestChooser([&](const CCourseFileDlg&) -> std::optional<QString> { return chosen; });
    QTemporaryDir files;
    using platform::Variant;
    struct Route {
        const char* name;
        std::function<void(CourseFixture&)> clicks;
    };
    const std::vector<Route> routes = {
        {"年级选课 lowers 数学 under what the classes have", [](CourseFixture& c) {
             GradeDialog grade(c);
             grade.PickGrade("高一");
             grade.ChangePeriods("数学", 5);
             if (grade.dlg.m_GradeSubjectDelete.GetSize() > 0)
                 grade.Click(1052);  // refused: the clerk takes the deletion back
             grade.Click(1051);
         }},
        {"年级选课 deletes 体育 after 合班课 could not be read", [](CourseFixture& c) {
             c.Db().Execute(S("ALTER TABLE HebankeB RENAME TO HebankeB_away"));
             GradeDialog grade(c);
             c.Db().Execute(S("ALTER TABLE HebankeB_away RENAME TO HebankeB"));
             grade.PickGrade("高一");
             grade.ClickRow("体育");
             grade.Click(1036);
             grade.Click(1051);
         }},
        {"年级选课 deletes 自习", [](CourseFixture& c) {
             GradeDialog grade(c);
             grade.PickGrade("高一");
             grade.ClickRow("自习");
             grade.Click(1036);
             grade.Click(1051);
         }},
        {"年级选课 lowers 自习 to 2", [](CourseFixture& c) {
             GradeDialog grade(c);
             grade.PickGrade("高一");
             grade.ChangePeriods("自习", 2);
             grade.Click(1051);
         }},
        {"年级选课 imports 数学 back with 5 after deleting it", [&](CourseFixture& c) {
             chosen = WriteSheet(files, {{1, 2, Variant(S("数学\r\n002"))}, {2, 1, Variant(S("高一\r\n001"))}, {2, 2, Variant(5)}});
             GradeDialog grade(c);
             grade.PickGrade("高一");
             grade.ClickRow("数学");
             grade.Click(1036);
             grade.Click(1015);
             grade.Click(1051);
         }},
        {"教师选课 gives 高敏's 体育 1 beside a combined class of 2, 王老师 takes what is open", [](CourseFixture& c) {
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("高敏", "高一(1)班", "体育");
             teacher.AddAssignment("高敏", "高一(1)班", "体育", 1);
             if (teacher.dlg.m_TeacherSubjectDelete.GetSize() > 0)
                 teacher.AddAssignment("高敏", "高一(1)班", "体育", 2);  // refused: the least it may have
             teacher.AddAssignment("王老师", "高一(1)班", "体育", 3);
             teacher.Click(1038);
         }},
        {"教师选课 cuts 张老师's 语文 to 4, 王老师 takes the 2 freed", [](CourseFixture& c) {
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("张老师", "高一(1)班", "语文");
             teacher.AddAssignment("张老师", "高一(1)班", "语文 (正课)", 4);
             teacher.AddAssignment("王老师", "高一(1)班", "语文 (正课)", 2);
             teacher.Click(1038);
         }},
        {"教师选课 cuts 张老师's 语文 under his pair side, 李老师 takes what is open", [](CourseFixture& c) {
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("张老师", "高二(1)班", "语文");
             teacher.AddAssignment("张老师", "高二(1)班", "语文 (正课)", 1);
             if (teacher.dlg.m_TeacherSubjectDelete.GetSize() > 0)
                 teacher.AddAssignment("张老师", "高二(1)班", "语文 (正课)", 2);
             if (teacher.Offers("语文 (正课)"))
                 teacher.AddAssignment("李老师", "高二(1)班", "语文 (正课)", 2);
             teacher.Click(1038);
         }},
        {"导入选课 adds 王老师's 6 of 语文 on top of 张老师's 6", [&](CourseFixture& c) {
             chosen = WriteSheet(files, {{1, 2, Variant(S("语文\r\n001"))},
                                         {2, 1, Variant(S("高一(1)班\r\n00101"))},
                                         {2, 2, Variant(S("王老师"))},
                                         {2, 3, Variant(6)}});
             TeacherDialog teacher(c);
             teacher.Click(1092);
             teacher.Click(1038);
         }},
        {"合班课 deletes the combined class, 教师选课 then lowers 高敏's 体育 and gives the rest away", [](CourseFixture& c) {
             DeleteFromSchoolList<CHebankeDlg>(c.Db(), 1047, "000");
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("高敏", "高一(1)班", "体育");
             teacher.AddAssignment("高敏", "高一(1)班", "体育", 1);
             teacher.AddAssignment("王老师", "高一(1)班", "体育", 2);
             teacher.Click(1038);
         }},
        {"单双周课 deletes the pair, 教师选课 then lowers 张老师's 语文 and gives the rest away", [](CourseFixture& c) {
             DeleteFromSchoolList<CDanshuangkeDlg>(c.Db(), 1065, "001");
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("张老师", "高二(1)班", "语文");
             teacher.AddAssignment("张老师", "高二(1)班", "语文 (正课)", 1);
             teacher.AddAssignment("李老师", "高二(1)班", "语文 (正课)", 2);
             teacher.Click(1038);
         }},
        {"合班课 joins 张老师's 语文 of 高一(1)班, all six of it placed, with 高二(1)班", [](CourseFixture& c) {
             CHebankeDlg dlg(&c.Db());
             dlg.Create();
             dlg.show();
             auto* classes = dlg.Item<QListWidget>(1049);
             test_support::ClickListText(dlg.Item<QListWidget>(1057), "张老师");
             test_support::ClickListText(dlg.Item<QListWidget>(1058), "语文 (正课)");
             test_support::ClickListRow(classes, test_support::RowOfText(classes, "高一(1)班"), Qt::ControlModifier);
             test_support::ClickListRow(classes, test_support::RowOfText(classes, "高二(1)班"), Qt::ControlModifier);
             QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
             EXPECT_EQ(c.Count(S("HebankeTS")), 2);
         }},
        {"单双周课 pairs 张老师's 语文 of 高一(1)班, all six of it placed, with 李老师's 数学", [](CourseFixture& c) {
             CDanshuangkeDlg dlg(&c.Db());
             dlg.Create();
             dlg.show();
             const auto side = [&](const char* subject, const char* teacher, int button) {
                 test_support::ClickListText(dlg.Item<QListWidget>(1058), subject);
                 test_support::ClickListText(dlg.Item<QListWidget>(1057), teacher);
                 test_support::TypeInto(dlg.Item<QLineEdit>(1060), S("1"));
                 QTest::mouseClick(dlg.Item<QPushButton>(button), Qt::LeftButton);
             };
             test_support::ClickListText(dlg.Item<QListWidget>(1049), "高一(1)班");
             side("语文 (正课)", "张老师", 1015);
             side("数学 (正课)", "李老师", 1063);
             QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
             QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
             EXPECT_EQ(c.Count(S("DanshuangkeB")), 2);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        CourseFixture course;
        BoundSchool(course);
        {
            MessageBoxRecorder boxes;  // every warning answered 是, every message noted
            for (int i = 0; i < 20; ++i)
                boxes.Answer(IDYES);
            route.clicks(course);
        }
        EXPECT_EQ(paike_test::GradeBoundViolations(course.Db()), QStringList()) << "after the edits";
        RunTheScheduler(course);
        EXPECT_EQ(paike_test::GradeBoundViolations(course.Db()), QStringList()) << "after the run";
        EXPECT_EQ(paike_test::TimetableViolations(course.Db()), QStringList()) << "after the run";
    }
    CCourseFileDlg::SetTestChooser(previous);
}

namespace {

// The bound school with a subject of every type in use and a unit of every kind the phases
// place: 语文早读 (早读) linked to 语文, taught by 张老师 in 高一(1)班 (one lesson placed at
// morning reading) and, in 高二(1)班, as the morning-reading pair 002 of 张老师 and 王老师 whose
// main pair is pair 001; 晚自习 of 李老师 in both classes of 高一 (one lesson placed in
// 高一(1)班), one period of it as the evening combined class 003, and in 高二(1)班 as the evening
// pair 003 of 李老师 and 王老师; 信息技术 (正课) of 王老师 in both classes of 高一, one lesson
// each; 历史 and 历史早读, linked, of 赵敏 in both classes of 高一 as the combined class 001 and
// the morning-reading combined class 002 that rests on it.
void TypedSchool(CourseFixture& c) {
    BoundSchool(c);
    c.Subject(S("005"), S("语文早读"), 3).Subject(S("006"), S("晚自习"), 4).Subject(S("007"), S("信息技术"), 1);
    c.Subject(S("008"), S("历史"), 1).Subject(S("009"), S("历史早读"), 3).Teacher(S("005"), S("赵敏"));
    c.GradeSubject(S("001"), S("005"), 2)
        .GradeSubject(S("001"), S("006"), 2)
        .GradeSubject(S("001"), S("007"), 1)
        .GradeSubject(S("001"), S("008"), 2)
        .GradeSubject(S("001"), S("009"), 1)
        .GradeSubject(S("002"), S("005"), 2)
        .GradeSubject(S("002"), S("006"), 2);
    c.Assign(S("001"), S("005"), S("00101"), 2)
        .Assign(S("002"), S("006"), S("00101"), 2)
        .Assign(S("002"), S("006"), S("00102"), 2)
        .Assign(S("003"), S("007"), S("00101"), 1)
        .Assign(S("003"), S("007"), S("00102"), 1)
        .Assign(S("001"), S("005"), S("00201"), 1)
        .Assign(S("003"), S("005"), S("00201"), 1)
        .Assign(S("002"), S("006"), S("00201"), 1)
        .Assign(S("003"), S("006"), S("00201"), 1);
    for (const char* banji : {"00101", "00102"})
        c.Assign(S("005"), S("008"), S(banji), 2).Assign(S("005"), S("009"), S(banji), 1);
    c.ZhukeZaodu(S("001"), S("005")).ZhukeZaodu(S("008"), S("009"));
    c.Danshuang(S("002"), S("00201"), 1, S("001"), S("005"), S("003"), S("005"));
    c.Danshuang(S("003"), S("00201"), 1, S("002"), S("006"), S("003"), S("006"));
    c.Heban(S("001"), S("005"), S("008"), 2, {S("00101"), S("00102")})
        .Heban(S("002"), S("005"), S("009"), 1, {S("00101"), S("00102")})
        .Heban(S("003"), S("002"), S("006"), 1, {S("00101"), S("00102")});
    c.Lesson(test_support::MakeLesson(S("00101"), S("00101"), S("005"), S("001"), 101));
    c.Lesson(test_support::MakeLesson(S("00102"), S("00101"), S("006"), S("002"), 131));
    c.Lesson(test_support::MakeLesson(S("00103"), S("00101"), S("007"), S("003"), 313));
    c.Lesson(test_support::MakeLesson(S("00104"), S("00102"), S("007"), S("003"), 314));
}

// The subjects of the typed school and the types 科目信息 offers.
const char* const kTypedSubjects[] = {"语文", "数学", "体育", "自习", "语文早读", "晚自习", "信息技术", "历史", "历史早读"};
const char* const kOfferedTypes[] = {"正课", "早读", "晚自习", "自习"};

// Everything a type change must keep, checked after the edit, after a scheduling run saved, and
// on the course opened again as a clerk opens it.
void ExpectTheCourseKeepsItsRules(CourseFixture& course) {
    const auto faults = [](const QStringList& lines) { return lines.join(u'\n').toStdString(); };
    EXPECT_EQ(faults(paike_test::GradeBoundViolations(course.Db())), "") << "after the edits";
    EXPECT_EQ(faults(paike_test::SubjectTypeViolations(course.Db())), "") << "after the edits";
    RunTheScheduler(course);
    EXPECT_EQ(faults(paike_test::GradeBoundViolations(course.Db())), "") << "after the run";
    EXPECT_EQ(faults(paike_test::TimetableViolations(course.Db())), "") << "after the run";
    EXPECT_EQ(faults(paike_test::SubjectTypeViolations(course.Db())), "") << "after the run";
    try {
        const std::unique_ptr<platform::db::Connection> reopened = OpenCourseConnection(course.Path());
        EXPECT_EQ(faults(paike_test::GradeBoundViolations(*reopened)), "") << "reopened";
        EXPECT_EQ(faults(paike_test::SubjectTypeViolations(*reopened)), "") << "reopened";
    } catch (const platform::db::DbError& error) {
        ADD_FAILURE() << "the course does not open: " << error.Description().toStdString();
    }
}

// An entry dialog's clicks on the course as the main frame opens it, 是 to every warning.
void InEntryDialog(CourseFixture& course, const std::function<void()>& clicks) {
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        clicks();
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

// 科目信息: the changes clicked, 保存, 是 to the warning.
void ChangeTypes(CourseFixture& course, const std::vector<std::pair<QString, QString>>& changes) {
    InEntryDialog(course, [&] { entry_test::ChangeSubjectTypes(changes); });
}

// The rows of a query of names, each as its columns' texts.
std::vector<QStringList> NameRows(CourseFixture& course, const char* sql) {
    std::vector<QStringList> rows;
    for (platform::db::Recordset rs(course.Db(), S(sql)); !rs.IsEOF(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < int(rs.Columns().size()); ++i)
            row << VariantToString(rs.GetCollectAt(i));
        rows.push_back(row);
    }
    return rows;
}

// One edit of a random route: what it is, and its clicks ending with 保存 and 是.
struct Step {
    QString said;
    std::function<void(CourseFixture&)> clicks;
};

// A type change of one or two subjects, or the deletion of a link (关联早读), an assignment
// (教师选课), a grade's subject (年级选课) or a subject (科目信息), drawn among what the course
// holds.
Step DrawStep(CourseFixture& course, std::mt19937& draw) {
    const auto pick = [&](const char* sql) {
        const std::vector<QStringList> rows = NameRows(course, sql);
        return rows.empty() ? QStringList() : rows[draw() % rows.size()];
    };
    switch (draw() % 5) {
    case 1:
        if (const QStringList link = pick("SELECT a.Quancheng, b.Quancheng FROM Zhuke_Zaodu z JOIN SubjectInfo a ON "
                                          "a.ID = z.ZhukeID JOIN SubjectInfo b ON b.ID = z.ZaoduID ORDER BY 1, 2");
            !link.isEmpty())
            return {"关联早读 deletes " + link.join("–"), [link](CourseFixture& c) {
                        InEntryDialog(c, [&] { entry_test::DeleteLinkAndSave(link[0], link[1]); });
                    }};
        break;
    case 2:
        if (const QStringList a = pick("SELECT t.Quancheng, b.Quancheng, s.Quancheng FROM TeacherSubject x JOIN "
                                       "TeacherInfo t ON t.ID = x.TeacherID JOIN BanjiInfo b ON b.ID = x.BanjiID JOIN "
                                       "SubjectInfo s ON s.ID = x.SubjectID ORDER BY 1, 2, 3");
            !a.isEmpty())
            return {"教师选课 deletes " + a.join(" "), [a](CourseFixture& c) {
                        MessageBoxRecorder boxes;
                        for (int i = 0; i < 5; ++i)
                            boxes.Answer(IDYES);
                        TeacherDialog teacher(c);
                        teacher.DeleteAssignment(a[0].toUtf8().constData(), a[1].toUtf8().constData(),
                                                 a[2].toUtf8().constData());
                        teacher.Click(1038);
                    }};
        break;
    case 3:
        if (const QStringList g = pick("SELECT g.Quancheng, s.Quancheng FROM GradeSubject x JOIN GradeInfo g ON "
                                       "g.ID = x.GradeID JOIN SubjectInfo s ON s.ID = x.SubjectID ORDER BY 1, 2");
            !g.isEmpty())
            return {"年级选课 deletes " + g.join(" "), [g](CourseFixture& c) {
                        MessageBoxRecorder boxes;
                        for (int i = 0; i < 5; ++i)
                            boxes.Answer(IDYES);
                        GradeDialog grade(c);
                        grade.PickGrade(g[0].toUtf8().constData());
                        grade.ClickRow(g[1].toUtf8().constData());
                        grade.Click(1036);
                        grade.Click(1051);
                    }};
        break;
    case 4:
        if (const QStringList subject = pick("SELECT Quancheng FROM SubjectInfo ORDER BY 1"); !subject.isEmpty())
            return {"科目信息 deletes " + subject[0], [subject](CourseFixture& c) {
                        InEntryDialog(c, [&] { entry_test::DeleteSubjects({subject[0]}); });
                    }};
        break;
    default: break;
    }
    std::vector<std::pair<QString, QString>> changes;
    const int count = 1 + int(draw() % 2);
    for (int i = 0; i < count; ++i) {
        const QString subject = S(kTypedSubjects[draw() % std::size(kTypedSubjects)]);
        if (std::none_of(changes.begin(), changes.end(), [&](const auto& c) { return c.first == subject; }))
            changes.push_back({subject, S(kOfferedTypes[draw() % std::size(kOfferedTypes)])});
    }
    QStringList said;
    for (const auto& [subject, type] : changes)
        said << subject + "→" + type;
    return {"科目信息 changes " + said.join(", "), [changes](CourseFixture& c) { ChangeTypes(c, changes); }};
}

}  // namespace

// Changing a subject's type, from every type to every other the dialog offers, and chains of
// edits drawn at random (type changes, and deletions of links, assignments, grades' subjects
// and subjects), each followed by a scheduling run and an opening of the course: no class gets
// more of a subject than its grade gives, nothing is left that a type cannot have, and no pair
// is left that no phase places.
TEST(SelectionRunInvariant, TypeChangesOfEveryKindKeepTheCourseWithinItsRules) {
    for (const char* subject : kTypedSubjects)
        for (const char* type : kOfferedTypes) {
            CourseFixture course;
            TypedSchool(course);
            ASSERT_TRUE(paike_test::SubjectTypeViolations(course.Db()).isEmpty());
            platform::db::Recordset stored(course.Db(), S("SELECT Type FROM SubjectInfo WHERE Quancheng=?"), {S(subject)});
            if (CSubjectInfoDlg::TypeText(VariantToInt(stored.GetCollect("Type"))) == S(type))
                continue;  // no change
            SCOPED_TRACE(std::string(subject) + " → " + type);
            ChangeTypes(course, {{S(subject), S(type)}});
            ExpectTheCourseKeepsItsRules(course);
        }
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 draw(seed);
        CourseFixture course;
        TypedSchool(course);
        for (int step = 0; step < 4; ++step) {
            const Step next = DrawStep(course, draw);
            SCOPED_TRACE(QString("seed %1 step %2: %3").arg(seed).arg(step).arg(next.said).toStdString());
            next.clicks(course);
            ExpectTheCourseKeepsItsRules(course);
        }
    }
}

// 教师选课 after a type change counts what the class is given: a subject turned 自习 is held
// without teacher and offered to no one; a 自习 turned 正课 keeps no self-study lesson, and all
// of its periods are open to the teachers, no more.
TEST(SelectionRunInvariant, TeacherSelectionAfterTypeChangesGivesWhatTheGradeGives) {
    CourseFixture course;
    TypedSchool(course);
    ChangeTypes(course, {{S("信息技术"), S("自习")}, {S("自习"), S("正课")}});
    {
        MessageBoxRecorder boxes;
        TeacherDialog teacher(course);
        teacher.ClickTeacher("王老师");
        teacher.PickClass("高一(1)班");
        EXPECT_FALSE(teacher.Offers("信息技术 (自习)"));
        ASSERT_TRUE(teacher.Offers("自习 (正课)"));
        teacher.PickSubject("自习 (正课)");
        teacher.TypePeriods(9);
        teacher.Click(1009);
        teacher.Click(1038);
    }
    EXPECT_EQ(AssignedNum(course, "003", "004", "00101"), 4);  // all the grade gives, not 9
    EXPECT_EQ(LessonCounts(course).count("00101/004/4"), 0u);
    ExpectTheCourseKeepsItsRules(course);
    EXPECT_EQ(LessonCounts(course)["00101/007/4"], 1);  // 信息技术 held once, without teacher
    EXPECT_EQ(LessonCounts(course)["00101/004/1"], 4);
}

// The random routes above judge what no phase places by the table of what rests on what, as the
// saves, the opening warning and a run's total do. The typed school holds a unit of every row; with
// any row left out, the routes' check finds the school at fault and a run's total, under the
// option for morning reading the row holds under, no longer counts the units of that row.
TEST(SelectionRunInvariant, EveryRowOfTheTableOfWhatRestsOnWhatIsRead) {
    const auto totalOf = [](CourseFixture& course, ReadingOption option) {
        const std::unique_ptr<CPaikeEngine> engine = paike_test::OpenEngine(course);
        engine->m_MorningReading = option == ReadingOption::AnyPeriod ? 0 : 1;
        paike_test::TickEveryClass(*engine);
        engine->CollectCheckedClasses();
        EXPECT_TRUE(engine->LoadSchedulingInput());
        return engine->m_Progress.nTotal.load();
    };
    CourseFixture whole;
    TypedSchool(whole);
    ASSERT_EQ(paike_test::SubjectTypeViolations(whole.Db()).join(u'\n').toStdString(), "");
    const int total[] = {totalOf(whole, ReadingOption::JoinFirst), totalOf(whole, ReadingOption::AnyPeriod)};
    const std::vector<UnitRule> rows = UnitRules();
    ASSERT_EQ(rows.size(), UnitRuleRowCount());
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(std::string("without the row of ") + rows[row].placedBy + " " + std::to_string(row));
        UnitRuleOff off(row);
        CourseFixture course;
        TypedSchool(course);
        EXPECT_FALSE(paike_test::SubjectTypeViolations(course.Db()).isEmpty());
        if (rows[row].under != Under::AnyReadingPeriod) {
            EXPECT_LT(totalOf(course, ReadingOption::JoinFirst), total[0]);
        }
        if (rows[row].under != Under::JoiningFirst) {
            EXPECT_LT(totalOf(course, ReadingOption::AnyPeriod), total[1]);
        }
    }
}
