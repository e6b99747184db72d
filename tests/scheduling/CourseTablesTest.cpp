/*
 * Loads a small school's course tables from a fixture database. It checks that the engine's
 * tables, its slot list and its constraint checks reflect the rows written. It then shows what a
 * load that fails part way leaves behind.
 */
#include "EngineFixture.h"

#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// Builds a QString from a UTF-8 literal, so non-ASCII names such as 李老师 compare exactly.
QString S(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The opening reads the school week in day order and the per-day limits with their maxima by
// part of the day, so that the daily checks work on rows that come from the file.
TEST(CourseTables, OpeningReadsTheWeekAndTheDailyMaximaByPart) {
    CourseFixture course;
    SmallSchool(course);
    // Three days are given, out of order; the engine must store them sorted. The slot count is 3
    // days times 1 + 2 + 2 + 1 periods, 18 in all, running from 101 to 531.
    course.Week({5, 1, 3}, 1, 2, 2, 1)
        .Row(S("TeacherResMost"), {{S("TeacherID"), S("001")}, {S("Xingqi"), 1}, {S("MorMostNum"), 1},
                                   {S("AftMostNum"), 2}, {S("EveMostNum"), 3}, {S("QuantianMost"), 4}})
        .Row(S("SubjectResMost"), {{S("GradeID"), S("001")}, {S("SubjectID"), S("001")}, {S("Xingqi"), 3},
                                   {S("MorMostNum"), 5}, {S("AftMostNum"), 6}, {S("EveMostNum"), 7},
                                   {S("Tongshi"), 2}, {S("QuantianMost"), 8}})
        .Row(S("TeacherWubieMost"), {{S("TeacherID"), S("001")}, {S("Wubie"), 2}, {S("Mostnum"), 3}})
        .Row(S("SubjectTimesliceMost"), {{S("GradeID"), S("001")}, {S("SubjectID"), S("001")}, {S("Wubie"), 1},
                                         {S("Kejie"), 2}, {S("Mostnum"), 1}})
        .TeacherRes(S("001"), 312, 4)
        .SubjectRes(S("001"), S("002"), 521, 2);
    auto e = OpenEngine(course);
    ASSERT_TRUE(e->CourseTablesLoaded());

    EXPECT_EQ(e->m_School.XingqiList, std::vector<int>({1, 3, 5}));
    ASSERT_EQ(e->m_Timeslices.size(), size_t(3 * (1 + 2 + 2 + 1)));
    EXPECT_EQ(e->m_Timeslices.front().Code(), 101);
    EXPECT_EQ(e->m_Timeslices[1].Code(), 111);
    EXPECT_EQ(e->m_Timeslices.back().Code(), 531);
    EXPECT_EQ(e->m_Subjects.GetByID(S("004")).Type, 3);
    EXPECT_EQ(e->m_Teachers.GetByID(S("002")).Quancheng, S("李老师"));
    EXPECT_EQ(e->m_Grades.GetByID(S("001")).Banjishu, 3);
    EXPECT_EQ(e->m_Classes.GetSize(), 3);

    const tagTEACHERRESMOST teacher = LookupTeacherResMost(e->m_TeacherResMost, S("001"), 1);
    // MorMostNum, AftMostNum and EveMostNum from the file land in MostByWubie at indexes 1 to 3,
    // with index 0 left at 0.
    EXPECT_EQ(teacher.MostByWubie[0], 0);
    EXPECT_EQ(teacher.MostByWubie[1], 1);
    EXPECT_EQ(teacher.MostByWubie[2], 2);
    EXPECT_EQ(teacher.MostByWubie[3], 3);
    EXPECT_EQ(teacher.QuantianMost, 4);
    const tagSUBJECTRESMOST subject = LookupSubjectResMost(e->m_SubjectResMost, S("001"), S("001"), 3);
    EXPECT_EQ(subject.MostByWubie[1], 5);
    EXPECT_EQ(subject.MostByWubie[2], 6);
    EXPECT_EQ(subject.MostByWubie[3], 7);
    EXPECT_EQ(subject.Tongshi, 2);
    EXPECT_EQ(subject.QuantianMost, 8);

    // The checks read what was loaded.
    EXPECT_EQ(e->IsTeacherAvailable(S("001"), Slot(312)), 0);
    // The stored tag 2 comes back as 3, the tag plus one.
    EXPECT_EQ(e->IsSubjectAvailable(S("002"), S("00101"), Slot(521)), 3);
    // Lessons are inserted straight into m_CourseAll after the load. The arguments are ID, class,
    // subject, teacher and slot code.
    e->m_CourseAll.Insert(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    EXPECT_EQ(e->CheckTeacherDaily(S("001"), Slot(112), 0), 0);  // morning maximum 1 on day 1
    EXPECT_EQ(e->CheckTeacherDaily(S("001"), Slot(121), 0), 1);
    // The subject's weekly maximum is 1 lesson in morning period 2, so the lesson at 111 does not
    // count and 312 stays open until 112 is added.
    EXPECT_EQ(e->CheckSubjectPeriodWeekly(S("001"), S("00101"), Slot(312)), 1);
    e->m_CourseAll.Insert(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 112));
    EXPECT_EQ(e->CheckSubjectPeriodWeekly(S("001"), S("00101"), Slot(312)), 0);
    // These lessons are in class 00102, yet they are the same teacher's. With 121, 122 and 321 the
    // teacher reaches the weekly afternoon maximum of 3 from the file.
    e->m_CourseAll.Insert(MakeLesson(S("00003"), S("00102"), S("001"), S("001"), 121));
    e->m_CourseAll.Insert(MakeLesson(S("00004"), S("00102"), S("001"), S("001"), 122));
    e->m_CourseAll.Insert(MakeLesson(S("00005"), S("00102"), S("001"), S("001"), 321));
    EXPECT_EQ(e->CheckTeacherPartWeekly(S("001"), Slot(522)), 0);  // 3 afternoon lessons
}

// Dropping SubjectResTimeslice makes the load fail. The error reporter runs once, the load returns
// false, and tables read earlier keep their rows. The slot list stays empty.
TEST(CourseTables, AFailureKeepsTheTablesBeforeItAndNoSlots) {
    CourseFixture course;
    SmallSchool(course);
    course.TeacherRes(S("001"), 111, 4);
    course.Db().ExecuteScript(QStringLiteral("DROP TABLE SubjectResTimeslice;"));
    // Built directly rather than through OpenEngine, because OpenEngine loads at once; this way
    // the error reporter is in place before LoadCourseTables runs.
    auto e = std::make_unique<CPaikeEngine>(&course.Db());
    int errors = 0;
    e->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
    EXPECT_FALSE(e->LoadCourseTables());
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(e->CourseTablesLoaded());
    EXPECT_EQ(e->m_Classes.GetSize(), 3);
    EXPECT_EQ(e->IsTeacherAvailable(S("001"), Slot(111)), 0);  // loaded before the failure
    EXPECT_TRUE(e->m_Timeslices.empty());
}
