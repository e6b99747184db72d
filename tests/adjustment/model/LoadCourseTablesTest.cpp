/*
 * Checks that LoadCourseTables fills the model's tables from a course database built by
 * CourseFixture, and that BuildTimeslices then turns the week settings into slots. The first test
 * reads a full course. It checks the days, the slot codes, the teacher–subject counts left after
 * combined and odd/even lessons are taken out, the self-study counts and the saved lessons. The
 * second test drops the lesson table and expects a DbError, while the tables read before it stay
 * filled.
 */
#include "adjustment/model/CTiaokeModel.h"
#include "platform/db/DbError.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

// Loading the adjustment's tables from a course file.

namespace {

using test_support::CourseFixture;
using test_support::MakeLesson;

void fillCourse(CourseFixture& fx) {
    // The days are given unsorted and come back sorted as {1, 3, 5}. The four counts per day add
    // up to 13 slots, so three days give 39.
    fx.Week({5, 1, 3}, 3, 4, 4, 2)
        .Grade("001", "高一", 2)
        .Banji("00101", "一班")
        .Banji("00102", "二班")
        .Subject("001", "语文", 1)
        .Subject("002", "数学", 1)
        .Subject("009", "自习", 5)
        .Teacher("001", "张老师")
        .Teacher("002", "李老师")
        .GradeSubject("001", "001", 5)
        .GradeSubject("001", "009", 3)
        // 张 teaches 一班 5 语文, of which 2 in a combined class and 1 in an odd/even pair.
        .Assign("001", "001", "00101", 5)
        .Assign("001", "001", "00102", 2)  // entirely combined
        .Assign("002", "002", "00101", 1)  // entirely odd/even
        .Heban("01", "001", "001", 2, {"00101", "00102"})
        .Danshuang("0001", "00101", 1, "001", "001", "002", "002")
        .Lesson(MakeLesson("0001", "00101", "001", "001", 111));
}

TEST(LoadCourseTables, TablesAssignmentsSelfStudyAndSlots) {
    CourseFixture fx;
    fillCourse(fx);
    CTiaokeModel m;
    m.LoadCourseTables(fx.Db());
    m.BuildTimeslices();

    EXPECT_EQ(m.m_School.XingqiList, (std::vector<int>{1, 3, 5}));
    ASSERT_EQ(m.m_Timeslices.size(), 39u);
    // The codes read as day, part and period: index 3 is 111, the first slot after the three of
    // part 0, and index 13 is 301, the first slot of the second day.
    EXPECT_EQ(m.m_Timeslices[0].Code(), 101);
    EXPECT_EQ(m.m_Timeslices[1].Code(), 102);
    EXPECT_EQ(m.m_Timeslices[2].Code(), 103);
    EXPECT_EQ(m.m_Timeslices[3].Code(), 111);
    EXPECT_EQ(m.m_Timeslices[13].Code(), 301);

    ASSERT_EQ(m.m_TeacherSubject.GetSize(), 1);
    // 张 has 5 lessons in 一班; taking away 2 combined and 1 odd/even leaves 2. 二班's 2 are all
    // combined and 李's 1 is all odd/even, so neither makes an entry.
    EXPECT_EQ(m.m_TeacherSubject.GetNum("001", "00101", "001"), 2);

    ASSERT_EQ(m.m_Zixike.GetSize(), 2);
    EXPECT_EQ(m.m_Zixike.Get("00101", "009").Num, 3);
    EXPECT_EQ(m.m_Zixike.Get("00102", "009").Num, 3);

    EXPECT_EQ(m.m_CourseSaved.GetCount(), 1);
    EXPECT_EQ(m.m_CourseAll.ByID(), m.m_CourseSaved.ByID());
    EXPECT_EQ(m.m_CourseInsert.GetCount() + m.m_CourseUpdate.GetCount() + m.m_CourseDelete.GetCount(), 0);
    EXPECT_EQ(m.m_Banji.GetByID("00102").Quancheng, "二班");
    EXPECT_EQ(m.m_Subject.GetByID("009").Type, 5);
}

TEST(LoadCourseTables, AFailureKeepsWhatWasRead) {
    CourseFixture fx;
    fillCourse(fx);
    // Teachers and combined lessons are read before the lesson table, so they survive the throw.
    fx.Db().Execute("DROP TABLE CourseAll");
    CTiaokeModel m;
    EXPECT_THROW(m.LoadCourseTables(fx.Db()), platform::db::DbError);
    EXPECT_EQ(m.m_Teacher.GetSize(), 2);
    EXPECT_EQ(m.m_Hebanke.GetTSSize(), 1);
    EXPECT_EQ(m.m_CourseAll.GetCount(), 0);
}

}  // namespace
