#include "data/AssignmentPhase.h"
#include "data/DanshuangkeIndex.h"
#include "data/GroupPhase.h"
#include "data/PairPhase.h"
#include "data/PeriodNeeds.h"
#include "data/SchoolRecord.h"
#include "data/HebankeIndex.h"
#include "data/EntityIndex.h"
#include "data/RestsOn.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// 历史 with its reading linked, and 晚自习 with 地理早读 linked to it.
struct HistoryAndEvening {
    CSubjectIndex subjects;
    CZhukeZaoduMap links;
    HistoryAndEvening() {
        subjects.Load(std::vector<tagSUBJECTINFO>{{"001", S("历史"), {}, 1},
                                                  {"002", S("历史早读"), {}, 3},
                                                  {"003", S("晚自习"), {}, 4},
                                                  {"004", S("地理早读"), {}, 3}});
        links.Load({{"001", "002"}, {"003", "004"}});
    }
};

}  // namespace

// The table read as the phases place: which phase takes a unit of each kind with subjects of
// these types under each option for morning reading, and what it needs beyond them, of other
// units and of the school's week. Types 0 (a subject not found) and 5 go to the morning and
// afternoon with the regular ones; a pair whose sides the phases place in different parts of the
// day, and self-study of another type, match no row.
TEST(RestsOn, EachKindOfUnitGoesToThePhaseOfItsTypes) {
    constexpr unsigned kDay = kNeedsSchoolDay | kNeedsDayPeriod;
    constexpr unsigned kReading = kNeedsSchoolDay | kNeedsReadingPeriod;
    constexpr unsigned kEvening = kNeedsSchoolDay | kNeedsEveningPeriod;
    constexpr unsigned kMainReading = kNeedsLinkOfEachReading;
    struct Case {
        UnitKind kind;
        std::vector<int> types;
        const char* placedBy;  // empty: no phase
        unsigned needs;
        unsigned periods;
        // the needs of an ordinary reading under 随便, where they differ from 尽量与第一节衔接
        unsigned needsAnyPeriod = ~0u, periodsAnyPeriod = ~0u;
    };
    const std::vector<Case> cases = {
        {UnitKind::Assignment, {1}, "PlaceOrdinaryLessons", kNeedsNothing, kDay},
        {UnitKind::Assignment, {2}, "PlaceOrdinaryLessons", kNeedsNothing, kDay},
        {UnitKind::Assignment, {0}, "PlaceOrdinaryLessons", kNeedsNothing, kDay},
        // 尽量与第一节衔接: a link, the teacher's own main lessons in the class and two 上午
        // periods; 随便: an 早读 period only.
        {UnitKind::Assignment, {3}, "PlaceOrdinaryZaodu", kMainReading | kNeedsOwnMainLessons,
         kReading | kNeedsTwoMorningPeriods, kNeedsNothing, kReading},
        {UnitKind::Assignment, {4}, "PlaceEveningOrdinaryLessons", kNeedsNothing, kEvening},
        {UnitKind::Group, {1}, "PlaceHebanLessons", kNeedsNothing, kDay},
        {UnitKind::Group, {5}, "PlaceHebanLessons", kNeedsNothing, kDay},
        {UnitKind::Group, {3}, "PlaceHebanZaodu", kMainReading | kNeedsMainGroup, kReading | kNeedsFirstMorningPeriod},
        {UnitKind::Group, {4}, "PlaceEveningHebanLessons", kNeedsNothing, kEvening},
        {UnitKind::Pair, {1, 5}, "PlaceDanshuangLessons", kNeedsNothing, kDay},
        {UnitKind::Pair, {2, 1}, "PlaceDanshuangLessons", kNeedsNothing, kDay},
        {UnitKind::Pair, {3, 3}, "PlaceDanshuangZaodu", kMainReading | kNeedsMainPair, kReading | kNeedsFirstMorningPeriod},
        {UnitKind::Pair, {4, 4}, "PlaceEveningDanshuangLessons", kNeedsNothing, kEvening},
        {UnitKind::Pair, {3, 1}, "", kNeedsNothing, 0},
        {UnitKind::Pair, {5, 4}, "", kNeedsNothing, 0},
        {UnitKind::Pair, {3, 4}, "", kNeedsNothing, 0},
        {UnitKind::SelfStudy, {5}, "PlaceZixiLessons", kNeedsNothing, kNeedsSchoolDay | kNeedsAnyPeriod},
        {UnitKind::SelfStudy, {1}, "", kNeedsNothing, 0},
    };
    for (const Case& c : cases) {
        for (const ReadingOption option : {ReadingOption::JoinFirst, ReadingOption::AnyPeriod}) {
            std::string what = c.placedBy;
            for (int t : c.types)
                what += " " + std::to_string(t);
            SCOPED_TRACE(what + (option == ReadingOption::JoinFirst ? " 尽量与第一节衔接" : " 随便"));
            const std::optional<UnitRule> rule = c.types.size() == 1
                                                     ? FindUnitRule(c.kind, {c.types[0]}, option)
                                                     : FindUnitRule(c.kind, {c.types[0], c.types[1]}, option);
            if (!*c.placedBy) {
                EXPECT_FALSE(rule);
                continue;
            }
            ASSERT_TRUE(rule);
            const bool other = option == ReadingOption::AnyPeriod && c.needsAnyPeriod != ~0u;
            EXPECT_STREQ(rule->placedBy, c.placedBy);
            EXPECT_EQ(rule->needs, other ? c.needsAnyPeriod : c.needs);
            EXPECT_EQ(rule->periods, other ? c.periodsAnyPeriod : c.periods);
        }
    }
}

// A morning-reading combined class needs its reading linked and a main group of the linked
// subject with the same teacher and exactly the same classes, placed in the morning and
// afternoon; groups of other types need nothing beyond their members.
TEST(RestsOn, AReadingGroupRestsOnItsLinkAndItsMainGroup) {
    const HistoryAndEvening school;
    const CSubjectIndex& subjects = school.subjects;
    const CZhukeZaoduMap& links = school.links;
    struct Case {
        const char* what;
        std::vector<tagHEBANKETS> heads;
        std::vector<tagHEBANKEBANJIE> members;
        GroupGap gap;  // of group R
    };
    const std::vector<tagHEBANKEBANJIE> twoClasses{{"R", "00101"}, {"R", "00102"}};
    const auto with = [&](std::vector<tagHEBANKEBANJIE> more) {
        more.insert(more.end(), twoClasses.begin(), twoClasses.end());
        return more;
    };
    const std::vector<Case> cases = {
        {"main group", {{"R", "t1", "002", 1}, {"M", "t1", "001", 2}}, with({{"M", "00101"}, {"M", "00102"}}),
         GroupGap::None},
        {"no main group", {{"R", "t1", "002", 1}}, twoClasses, GroupGap::NoMainGroup},
        {"main group of another teacher", {{"R", "t1", "002", 1}, {"M", "t2", "001", 2}},
         with({{"M", "00101"}, {"M", "00102"}}), GroupGap::NoMainGroup},
        {"main group of one class less", {{"R", "t1", "002", 1}, {"M", "t1", "001", 2}}, with({{"M", "00101"}}),
         GroupGap::NoMainGroup},
        {"main group of one class more", {{"R", "t1", "002", 1}, {"M", "t1", "001", 2}},
         with({{"M", "00101"}, {"M", "00102"}, {"M", "00103"}}), GroupGap::NoMainGroup},
        {"main group in the evening", {{"R", "t1", "004", 1}, {"M", "t1", "003", 2}},
         with({{"M", "00101"}, {"M", "00102"}}), GroupGap::NoMainGroup},
        {"no members", {{"R", "t1", "002", 1}}, {}, GroupGap::NoMembers},
        {"an evening group needs nothing", {{"R", "t1", "003", 1}}, twoClasses, GroupGap::None},
    };
    for (const Case& c : cases) {
        CHebankeIndex groups;
        groups.Load(c.heads, c.members);
        EXPECT_EQ(GapOfGroup(groups, "R", {subjects, links, groups}), c.gap) << c.what;
    }
    CZhukeZaoduMap noLinks;
    CHebankeIndex groups;
    groups.Load({{"R", "t1", "002", 1}, {"M", "t1", "001", 2}}, with({{"M", "00101"}, {"M", "00102"}}));
    EXPECT_EQ(GapOfGroup(groups, "R", {subjects, noLinks, groups}), GroupGap::ReadingUnlinked);
    EXPECT_EQ(GroupsNoPhasePlaces(groups, subjects, noLinks), std::vector<QString>{"R"});
    // Without the row of morning-reading groups no phase places one at all.
    for (size_t row = 0; row < UnitRuleRowCount(); ++row)
        if (std::string(UnitRules()[row].placedBy) == "PlaceHebanZaodu") {
            UnitRuleOff off(row);
            EXPECT_EQ(GapOfGroup(groups, "R", {subjects, links, groups}), GroupGap::NoPhase);
        }
}

namespace {

// A week of five days with every part of the day; `lacking` takes away what one need asks.
CSchoolRecord WeekLacking(unsigned lacking) {
    CSchoolRecord week;
    week.XingqiList = {1, 2, 3, 4, 5};
    int counts[4] = {1, 4, 3, 2};
    if (lacking & kNeedsSchoolDay)
        week.XingqiList.clear();
    if (lacking & kNeedsReadingPeriod)
        counts[0] = 0;
    if (lacking & kNeedsDayPeriod)
        counts[1] = counts[2] = 0;
    if (lacking & kNeedsFirstMorningPeriod)
        counts[1] = 0;
    if (lacking & kNeedsTwoMorningPeriods)
        counts[1] = 1;
    if (lacking & kNeedsEveningPeriod)
        counts[3] = 0;
    if (lacking & kNeedsAnyPeriod)
        counts[0] = counts[1] = counts[2] = counts[3] = 0;
    std::copy(std::begin(counts), std::end(counts), week.WubieJieshu);
    week.zaonum = counts[0];
    week.Mornum = counts[1];
    week.Aftnum = counts[2];
    week.Evenum = counts[3];
    week.BuildTimeslices();
    return week;
}

// A school with a unit of every row: 语文 and 数学 with their readings linked, 晚自习 and 自习; the
// combined classes M (语文), R (语文早读, resting on M) and E (晚自习), and in 00101 the pairs P
// (语文/数学), Q (语文早读/数学早读, resting on P) and V (晚自习/晚自习).
struct EveryRow {
    CSubjectIndex subjects;
    CZhukeZaoduMap links;
    CHebankeIndex groups;
    CDanshuangkeIndex pairs;
    EveryRow() {
        subjects.Load(std::vector<tagSUBJECTINFO>{{"001", S("语文"), {}, 1},
                                                  {"002", S("语文早读"), {}, 3},
                                                  {"003", S("晚自习"), {}, 4},
                                                  {"004", S("自习"), {}, 5},
                                                  {"005", S("数学"), {}, 1},
                                                  {"006", S("数学早读"), {}, 3}});
        links.Load({{"001", "002"}, {"005", "006"}});
        groups.Load({{"M", "t1", "001", 1}, {"R", "t1", "002", 1}, {"E", "t1", "003", 1}},
                    {{"M", "00101"}, {"M", "00102"}, {"R", "00101"}, {"R", "00102"}, {"E", "00101"}, {"E", "00102"}});
        pairs.Load({{"P", "00101", 1}, {"Q", "00101", 1}, {"V", "00101", 1}},
                   {{"P", "t1", "001", 1}, {"P", "t2", "005", 2}, {"Q", "t1", "002", 1}, {"Q", "t2", "006", 2},
                    {"V", "t1", "003", 1}, {"V", "t2", "003", 2}});
    }
    // Whether the unit of the row is placed with this week: judged where its kind is.
    bool placed(const UnitRule& row, const CSchoolRecord& week) const {
        const bool reading = row.types == kTypeMorningReading, evening = row.types == kTypeEveningStudy;
        switch (row.kind) {
        case UnitKind::Assignment:
        case UnitKind::SelfStudy: {
            const QString subject = reading ? "002" : evening ? "003" : row.kind == UnitKind::SelfStudy ? "004" : "001";
            const ReadingOption option =
                row.under == Under::AnyReadingPeriod ? ReadingOption::AnyPeriod : ReadingOption::JoinFirst;
            return GapOfSubjectUnit(row.kind, subject, {subjects, links, week}, option) == SubjectUnitGap::None;
        }
        case UnitKind::Group:
            return GapOfGroup(groups, reading ? "R" : evening ? "E" : "M", {subjects, links, groups, &week}) ==
                   GroupGap::None;
        case UnitKind::Pair:
            return GapOfPair(pairs, reading ? "Q" : evening ? "V" : "P", {subjects, links, pairs, &week}) ==
                   PairGap::None;
        }
        return false;
    }
};

}  // namespace

// Each row asks of the school's week what its phase checks before placing anything: a unit of
// the row is placed with a whole week and with none that lacks one of its needs, and each need
// matters: switched off, the week lacking it places the unit again.
TEST(RestsOn, EachRowNeedsOfTheSchoolsWeekWhatItsPhaseChecks) {
    const EveryRow school;
    const CSchoolRecord whole = WeekLacking(0);
    const std::vector<UnitRule> rows = UnitRules();
    for (size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE(std::string("the row of ") + rows[row].placedBy + " " + std::to_string(row));
        ASSERT_TRUE(school.placed(rows[row], whole));
        ASSERT_NE(rows[row].periods & kNeedsSchoolDay, 0u) << "every slot is on a day taught";
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            if ((rows[row].periods & bit) == 0)
                continue;
            SCOPED_TRACE("need " + std::to_string(bit));
            const CSchoolRecord lacking = WeekLacking(bit);
            EXPECT_FALSE(school.placed(rows[row], lacking));
            PeriodNeedOff off(row, PeriodNeed(bit));
            EXPECT_TRUE(school.placed(UnitRules()[row], lacking));
        }
    }
}

// The clerk's words for what the week lacks, as the question and the opening name it.
TEST(RestsOn, WhatTheWeekLacksIsSaidInAWord) {
    EXPECT_EQ(PeriodsLackingText(PeriodsLacking(kNeedsSchoolDay | kNeedsReadingPeriod, WeekLacking(kNeedsReadingPeriod))),
              S("学校没有早读课节"));
    EXPECT_EQ(PeriodsLackingText(PeriodsLacking(kNeedsEveningPeriod, WeekLacking(kNeedsEveningPeriod))),
              S("学校没有晚自习课节"));
    EXPECT_EQ(PeriodsLackingText(PeriodsLacking(kNeedsFirstMorningPeriod, WeekLacking(kNeedsFirstMorningPeriod))),
              S("学校没有上午的课节"));
    EXPECT_EQ(PeriodsLackingText(PeriodsLacking(kNeedsSchoolDay | kNeedsDayPeriod, WeekLacking(kNeedsSchoolDay))),
              S("学校没有上课的日子"));
    EXPECT_EQ(PeriodsLackingText(PeriodsLacking(kNeedsSchoolDay | kNeedsDayPeriod, WeekLacking(0))), QString());
}

// An ordinary reading under 尽量与第一节衔接 goes only before a lesson of its main subject that
// its own teacher gives its class as a lesson of the assignment's own, one the phase of the
// morning and afternoon places; 随便 asks none of that.
TEST(RestsOn, AnOrdinaryReadingRestsOnItsTeachersOwnMainLessonsUnderTheFirstOption) {
    const HistoryAndEvening school;
    const CZhukeZaoduMap& links = school.links;
    CSchoolRecord week;
    week.XingqiList = {1, 2, 3, 4, 5};
    const int counts[4] = {1, 4, 3, 2};
    std::copy(std::begin(counts), std::end(counts), week.WubieJieshu);
    week.Mornum = 4;
    week.BuildTimeslices();
    struct Case {
        const char* what;
        std::vector<tagTEACHERSUBJECT> assignments;
        std::vector<tagHEBANKETS> heads;
        std::vector<tagHEBANKEBANJIE> members;
        tagTEACHERSUBJECT reading;
        SubjectUnitGap gap;  // under 尽量与第一节衔接
    };
    const tagTEACHERSUBJECT reading{"t1", "00101", "002", 2};
    const std::vector<Case> cases = {
        {"own main lessons", {{"t1", "00101", "001", 3}}, {}, {}, reading, SubjectUnitGap::None},
        {"no main assignment", {}, {}, {}, reading, SubjectUnitGap::NoOwnMainLessons},
        {"main of another teacher", {{"t2", "00101", "001", 3}}, {}, {}, reading, SubjectUnitGap::NoOwnMainLessons},
        {"main in another class", {{"t1", "00102", "001", 3}}, {}, {}, reading, SubjectUnitGap::NoOwnMainLessons},
        {"main all in a combined class", {{"t1", "00101", "001", 2}}, {{"G", "t1", "001", 2}},
         {{"G", "00101"}, {"G", "00102"}}, reading, SubjectUnitGap::NoOwnMainLessons},
        {"main partly in a combined class", {{"t1", "00101", "001", 3}}, {{"G", "t1", "001", 2}},
         {{"G", "00101"}, {"G", "00102"}}, reading, SubjectUnitGap::None},
        {"main of the evening", {{"t1", "00101", "003", 3}}, {}, {}, {"t1", "00101", "004", 2},
         SubjectUnitGap::NoOwnMainLessons},
        {"no link", {{"t1", "00101", "001", 3}}, {}, {}, {"t1", "00101", "005", 2}, SubjectUnitGap::ReadingUnlinked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTeacherSubjectIndex assignments;
        assignments.Load(c.assignments);
        CHebankeIndex groups;
        groups.Load(c.heads, c.members);
        const CDanshuangkeIndex pairs;
        CSubjectIndex withUnlinked = school.subjects;
        withUnlinked.Insert({"005", S("政治早读"), {}, 3});
        const SubjectUnitSurroundings around{withUnlinked, links, week, OwnLessonsOf(assignments, groups, pairs)};
        EXPECT_EQ(GapOfAssignment(c.reading, around, ReadingOption::JoinFirst), c.gap);
        EXPECT_EQ(GapOfAssignment(c.reading, around, ReadingOption::AnyPeriod), SubjectUnitGap::None);
        EXPECT_EQ(GapOfAssignmentOnlyAnyPeriodPlaces(c.reading, around), c.gap);
    }
}
