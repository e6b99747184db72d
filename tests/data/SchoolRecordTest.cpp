/*
 * Checks that `CSchoolRecord::Load` reads the school row and school days from a course, and that
 * `BuildTimeslices` turns the counts into slot codes of the form day×100 + part×10 + period. For
 * example, day 1 with one early period and four morning periods gives 101, then 111 to 114. Other
 * tests cover edge cases of the week, loading without a school row, and copy and assignment.
 */
#include "data/SchoolRecord.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

namespace {

// Flattens the slot list into its codes, in list order, so that whole sequences compare at once.
std::vector<int> codes(const CSchoolRecord& r) {
    std::vector<int> out;
    for (const auto& s : r.TimesliceList)
        out.push_back(s.Code());
    return out;
}

}  // namespace

TEST(SchoolRecord, LoadsAndBuildsTheWeekInOrder) {
    test_support::CourseFixture course;
    // The arguments are days, then early, morning, afternoon and evening period counts. That gives
    // 1+4+3+2 = 10 slots per day, and 50 slots for five days.
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2);
    CSchoolRecord r;
    r.Load(course.Db());
    EXPECT_EQ(r.Quancheng, "测试学校");
    EXPECT_EQ(r.WubieJieshu[0], 1);
    EXPECT_EQ(r.Mornum, 4);
    ASSERT_EQ(r.TimesliceList.size(), 50u);
    const std::vector<int> all = codes(r);
    const std::vector<int> first(all.begin(), all.begin() + 11);
    // The first ten codes are day 1's slots, part by part (early 0, morning 1, afternoon 2,
    // evening 3). Day 2 then starts at 201.
    EXPECT_EQ(first, (std::vector<int>{101, 111, 112, 113, 114, 121, 122, 123, 131, 132, 201}));
}

TEST(SchoolRecord, EdgeCasesOfTheWeek) {
    struct Case {
        std::vector<int> days;
        int zao, mor, aft, eve;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{5, 1, 3}, 0, 1, 0, 0, {111, 311, 511}},      // days sorted on load
        {{2}, 1, 2, 0, 0, {201, 211, 212}},              // no afternoon or evening
        {{}, 1, 4, 4, 2, {}},                            // no school days
        {{1}, 0, 0, 0, 0, {}},                           // no periods
        {{1}, 0, 0, 0, 1, {131}},                        // evening only
    };
    for (const Case& c : cases) {
        test_support::CourseFixture course;
        course.Week(c.days, c.zao, c.mor, c.aft, c.eve);
        CSchoolRecord r;
        r.Load(course.Db());
        EXPECT_EQ(codes(r), c.expected);
    }
}

// The school days still load after the `SchoolInfo` rows are deleted, so they are read from
// elsewhere. With no school row the period counts stay zero and no slots are built.
TEST(SchoolRecord, NoSchoolRowKeepsDefaults) {
    test_support::CourseFixture course;
    course.Db().Execute("DELETE FROM SchoolInfo");
    course.Week({1, 2}, 1, 1, 1, 1);
    course.Db().Execute("DELETE FROM SchoolInfo");
    CSchoolRecord r;
    r.Load(course.Db());
    EXPECT_TRUE(r.Quancheng.isEmpty());
    EXPECT_EQ(r.XingqiList, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.TimesliceList.empty());
}

// Building twice must clear the list first. The copy constructor copies the day list and counts
// but leaves the slot list empty. Assignment copies counts and days but keeps the target's own
// slots, here day 3's early slot 301. Self-assignment leaves the days intact.
TEST(SchoolRecord, CopyAndAssignmentLeaveSlotListsAlone) {
    CSchoolRecord built;
    built.XingqiList = {1};
    built.WubieJieshu[1] = 2;
    built.BuildTimeslices();
    built.BuildTimeslices();
    EXPECT_EQ(codes(built), (std::vector<int>{111, 112})) << "building twice keeps one copy";

    CSchoolRecord copy(built);
    EXPECT_TRUE(copy.TimesliceList.empty());
    EXPECT_EQ(copy.XingqiList, built.XingqiList);
    copy.BuildTimeslices();
    EXPECT_EQ(codes(copy), codes(built));

    CSchoolRecord other;
    other.XingqiList = {3};
    other.WubieJieshu[0] = 1;
    other.BuildTimeslices();
    other = built;
    EXPECT_EQ(codes(other), (std::vector<int>{301})) << "assignment keeps the old slot list";
    EXPECT_EQ(other.WubieJieshu[1], 2);
    other = other;
    EXPECT_EQ(other.XingqiList, (std::vector<int>{1}));
}
