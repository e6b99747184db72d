#include "data/StrandedPairs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Class 00101 (高一(1)班): main pair 000 (t1 语文 odd, t2 数学 even) and its reading pair 001
// (t1 语文早读, t2 数学早读); pair 002 of two readings whose 英语早读 has no main subject, placed
// by no phase already; pair 003 of 英语 and 体育, which needs no link. Classes 00101 and 00102
// (高一(2)班) together: main group 100 of t1's 语文 and its reading group 101 of t1's 语文早读;
// group 102 of t3's 英语早读, placed by no phase already.
PairCourse Course() {
    PairCourse c;
    c.subjects.Load(std::vector<tagSUBJECTINFO>{{"001", S("语文"), {}, 1},
                                                {"002", S("数学"), {}, 1},
                                                {"003", S("英语"), {}, 1},
                                                {"004", S("语文早读"), {}, 3},
                                                {"005", S("数学早读"), {}, 3},
                                                {"006", S("英语早读"), {}, 3},
                                                {"007", S("体育"), {}, 2},
                                                {"008", S("晚读"), {}, 4}});
    c.links.Load({{"001", "004"}, {"002", "005"}});
    c.pairs.Load({{"000", "00101", 1}, {"001", "00101", 1}, {"002", "00101", 1}, {"003", "00101", 1}},
                 {{"000", "t1", "001", 1}, {"000", "t2", "002", 2}, {"001", "t1", "004", 1}, {"001", "t2", "005", 2},
                  {"002", "t1", "004", 1}, {"002", "t3", "006", 2}, {"003", "t3", "003", 1}, {"003", "t4", "007", 2}});
    c.groups.Load({{"100", "t1", "001", 2}, {"101", "t1", "004", 1}, {"102", "t3", "006", 1}},
                  {{"100", "00101"}, {"100", "00102"}, {"101", "00101"}, {"101", "00102"}, {"102", "00101"},
                   {"102", "00102"}});
    c.classes.Load(std::vector<tagINFO>{{"00101", S("高一(1)班"), S("1班")}, {"00102", S("高一(2)班"), S("2班")}});
    c.teachers.Load(std::vector<tagTEACHERINFO>{{"t1", S("赵敏")}});
    return c;
}

}  // namespace

// A save strands the pairs and groups it leaves that no phase places, of those one placed before
// it or that it retypes; what was out of the rules before and stays untouched is not its doing.
TEST(StrandedPairs, WhatEachRemovalLeavesUnplaced) {
    struct Case {
        const char* name;
        PairCourseChange change;
        std::vector<QString> pairs;
        std::vector<QString> groups;
    };
    const auto links = [](std::vector<typeZHUKE_ZAODU> gone, std::vector<typeZHUKE_ZAODU> added = {}) {
        PairCourseChange c;
        c.linksGone = std::move(gone);
        c.linksAdded = std::move(added);
        return c;
    };
    const auto change = [](auto set) {
        PairCourseChange c;
        set(c);
        return c;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}},
        {"the link of the odd reading, which the reading group rests on too", links({{"001", "004"}}), {"001"},
         {"101"}},
        {"a link deleted and added back", links({{"001", "004"}}, {{"001", "004"}}), {}, {}},
        {"a link replaced by one to another main subject", links({{"001", "004"}}, {{"003", "004"}}), {"001"},
         {"101"}},
        {"the main pair", change([](PairCourseChange& c) { c.pairsGone = {"000"}; }), {"001"}, {}},
        {"the main group", change([](PairCourseChange& c) { c.groupsGone = {"100"}; }), {}, {"101"}},
        {"an assignment the main pair is built on",
         change([](PairCourseChange& c) { c.assignmentsGone = {{"t2", "00101", "002", 3}}; }), {"001"}, {}},
        {"an assignment the main group is built on",
         change([](PairCourseChange& c) { c.assignmentsGone = {{"t1", "00102", "001", 3}}; }), {}, {"101"}},
        {"the same assignment in another class",
         change([](PairCourseChange& c) { c.assignmentsGone = {{"t2", "00102", "002", 3}}; }), {}, {}},
        {"the reading pair's and group's own assignment takes them itself",
         change([](PairCourseChange& c) { c.assignmentsGone = {{"t1", "00101", "004", 1}}; }), {}, {}},
        {"a main subject, with its link and the main pair",
         change([](PairCourseChange& c) { c.subjectsGone = {"002"}; }), {"001"}, {}},
        {"语文, with its link, the main pair and the main group",
         change([](PairCourseChange& c) { c.subjectsGone = {"001"}; }), {"001"}, {"101"}},
        {"a main side retyped 副科 still goes to the morning and afternoon",
         change([](PairCourseChange& c) { c.newTypes = {{"002", 2}}; }), {}, {}},
        {"语文 retyped 晚自习 takes the main pair apart and the main group to the evening",
         change([](PairCourseChange& c) { c.newTypes = {{"001", 4}}; }), {"000", "001"}, {"101"}},
        {"the broken pair's reading retyped 晚自习 is judged anew; its group goes to the evening",
         change([](PairCourseChange& c) { c.newTypes = {{"006", 4}}; }), {"002"}, {}},
        {"体育 retyped 早读 strands its pair beside a 正课",
         change([](PairCourseChange& c) { c.newTypes = {{"007", 3}}; }), {"003"}, {}},
        {"语文早读 retyped 正课 strands its pairs beside 早读 and leaves its group placed in the day",
         change([](PairCourseChange& c) { c.newTypes = {{"004", 1}}; }), {"001", "002"}, {}},
    };
    const PairCourse before = Course();
    for (const Case& c : cases) {
        const StrandedUnits units = UnitsStrandedBy(before, c.change);
        EXPECT_EQ(units.pairs, c.pairs) << c.name;
        EXPECT_EQ(units.groups, c.groups) << c.name;
    }
}

// The pairs and groups are named as the course is read on opening, and the warning keeps its own
// end.
TEST(StrandedPairs, TheWarningNamesThemBeforeItsEnd) {
    const PairCourse course = Course();
    EXPECT_EQ(PairShown(course, "001"), S("高一(1)班 单双课001:单周 语文早读,双周 数学早读"));
    EXPECT_EQ(GroupShown(course, "101"), S("合班课101:语文早读 赵敏,高一(1)班 高一(2)班"));
    const QString warning = S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,且不可恢复。\r\n是否继续?");
    EXPECT_EQ(WarningNamingStranded(warning, course, {{"001", "002"}, {}}),
              S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,以及依赖它们的早读单双课2个(高一(1)班 "
                "单双课001:单周 语文早读,双周 数学早读;高一(1)班 单双课002:单周 语文早读,双周 英语早读),"
                "且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(WarningNamingStranded(warning, course, {{"001"}, {"101"}}),
              S("发现有删除教师操作,执行后将删除与此选课相关的所有内容,以及依赖它们的早读单双课1个(高一(1)班 "
                "单双课001:单周 语文早读,双周 数学早读)、早读合班课1个(合班课101:语文早读 赵敏,高一(1)班 高一(2)班),"
                "且不可恢复。\r\n是否继续?"));
    EXPECT_EQ(WarningNamingStranded(warning, course, {}), warning);
}
