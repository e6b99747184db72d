// Whatever a clerk deletes in the selection dialogs, and a scheduling run saved afterwards, the
// course opens again: no combined class or odd/even pair is left half or naming what is gone.
#include "BoundSchool.h"

#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"

#include "platform/db/DbError.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CHebankeDlg.h"
#include "shell/CourseFile.h"
#include "support/MessageBoxRecorder.h"

#include <functional>

using namespace selection_test;
using test_support::CourseFixture;

namespace {

// Returns the first column of the query's first row as an integer, or -1 when the query yields no
// row, so an empty result can never pass as a count of 0.
int CountOf(CourseFixture& course, const char* sql) {
    platform::db::Recordset rs(course.Db(), S(sql));
    return rs.IsEOF() ? -1 : VariantToInt(rs.GetCollectAt(0));
}

}  // namespace

TEST(SelectionKeepsCourseOpenable, EveryDeletionInTheSelectionDialogsLeavesACourseThatOpens) {
    struct Route {
        const char* name;
        // Each route drives its own dialogs on the course it is given, and any dialog built inside
        // the lambda is destroyed when the lambda returns.
        std::function<void(CourseFixture&)> clicks;
        const char* gone;  // counts what the route deleted: 0 afterwards
    };
    const std::vector<Route> routes = {
        {"年级选课 deletes 体育 of 高一, the subject of the combined class",
         [](CourseFixture& c) {
             GradeDialog grade(c);
             grade.PickGrade("高一");
             grade.ClickRow("体育");
             grade.Click(1036);
             // 1051 is the grade dialog's save button, as the import tests use it; without this
             // click the deletion would stay pending and the count would not fall to 0.
             grade.Click(1051);
         },
         "SELECT count(*) FROM HebankeTS"},
        {"年级选课 deletes 语文 of 高二, the subject of both sides of the pair",
         [](CourseFixture& c) {
             GradeDialog grade(c);
             grade.PickGrade("高二");
             grade.ClickRow("语文");
             grade.Click(1036);
             grade.Click(1051);
         },
         "SELECT count(*) FROM DanshuangkeB"},
        {"教师选课 deletes 王老师's side of the pair",
         [](CourseFixture& c) {
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("王老师", "高二(1)班", "语文");
             // 1038 is the teacher dialog's save button.
             teacher.Click(1038);
         },
         "SELECT count(*) FROM DanshuangkeTS"},
        {"教师选课 deletes 高敏's 体育 in one class of the combined class",
         [](CourseFixture& c) {
             TeacherDialog teacher(c);
             teacher.DeleteAssignment("高敏", "高一(2)班", "体育");
             teacher.Click(1038);
         },
         "SELECT count(*) FROM HebankeB"},
        {"合班课 deletes the combined class", [](CourseFixture& c) { DeleteFromSchoolList<CHebankeDlg>(c.Db(), 1047, "000"); },
         "SELECT count(*) FROM HebankeTS"},
        {"单双周课 deletes the pair", [](CourseFixture& c) { DeleteFromSchoolList<CDanshuangkeDlg>(c.Db(), 1065, "001"); },
         "SELECT count(*) FROM DanshuangkeTS"},
        {"排课 runs over every class and saves",
         [](CourseFixture& c) {
             paike_test::FixedTick tick(20261214);
             const std::unique_ptr<CPaikeEngine> engine = paike_test::OpenEngine(c);
             // A failed ASSERT here returns only from the lambda, so the loop still counts and
             // reopens the course for this route.
             ASSERT_TRUE(engine->CourseTablesLoaded());
             paike_test::TickEveryClass(*engine);
             engine->BeginRun();
             engine->SchedulingThread();
             ASSERT_TRUE(engine->SaveSchedulingResult());
         },
         "SELECT count(*) FROM CourseAll WHERE Timeslice IS NULL"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // Each route starts from a fresh bound course, so one route's deletions cannot change what
        // the next one starts from.
        CourseFixture course;
        BoundSchool(course);
        // Opening the course first shows that a later failure to open comes from the route and not
        // from the fixture.
        ASSERT_NO_THROW(OpenCourseConnection(course.Path())) << "the course opens before";
        {
            test_support::MessageBoxRecorder boxes;  // every warning answered 是
            // Twenty 是 answers are queued so that every confirmation a route raises lets it go on.
            for (int i = 0; i < 20; ++i)
                boxes.Answer(platform::ui::IDYES);
            route.clicks(course);
        }
        // A result of 0 shows the route's deletion reached the stored course, while -1 would mean
        // the count query returned no row.
        EXPECT_EQ(CountOf(course, route.gone), 0);
        // Only a DbError is turned into a recorded failure, so the remaining routes still run; any
        // other exception leaves the test.
        try {
            OpenCourseConnection(course.Path());
        } catch (const platform::db::DbError& error) {
            ADD_FAILURE() << "the saved course does not open: " << error.Description().toStdString();
        }
    }
}
