#include "data/GroupPhase.h"
#include "data/HebankeIndex.h"
#include "data/EntityIndex.h"
#include "data/RestsOn.h"
#include "data/ZhukeZaoduMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The table read as the phases place: which phase takes a unit of each kind with subjects of
// these types, and what it needs beyond them. Types 0 (a subject not found) and 5 go to the
// morning and afternoon with the regular ones; a pair whose sides the phases place in different
// parts of the day, and self-study of another type, match no row.
TEST(RestsOn, EachKindOfUnitGoesToThePhaseOfItsTypes) {
    struct Case {
        UnitKind kind;
        std::vector<int> types;
        const char* placedBy;  // empty: no phase
        unsigned needs;
    };
    const std::vector<Case> cases = {
        {UnitKind::Assignment, {1}, "PlaceOrdinaryLessons", kNeedsNothing},
        {UnitKind::Assignment, {2}, "PlaceOrdinaryLessons", kNeedsNothing},
        {UnitKind::Assignment, {0}, "PlaceOrdinaryLessons", kNeedsNothing},
        {UnitKind::Assignment, {3}, "PlaceOrdinaryZaodu", kNeedsNothing},
        {UnitKind::Assignment, {4}, "PlaceEveningOrdinaryLessons", kNeedsNothing},
        {UnitKind::Group, {1}, "PlaceHebanLessons", kNeedsNothing},
        {UnitKind::Group, {5}, "PlaceHebanLessons", kNeedsNothing},
        {UnitKind::Group, {3}, "PlaceHebanZaodu", kNeedsLinkOfEachReading | kNeedsMainGroup},
        {UnitKind::Group, {4}, "PlaceEveningHebanLessons", kNeedsNothing},
        {UnitKind::Pair, {1, 5}, "PlaceDanshuangLessons", kNeedsNothing},
        {UnitKind::Pair, {2, 1}, "PlaceDanshuangLessons", kNeedsNothing},
        {UnitKind::Pair, {3, 3}, "PlaceDanshuangZaodu", kNeedsLinkOfEachReading | kNeedsMainPair},
        {UnitKind::Pair, {4, 4}, "PlaceEveningDanshuangLessons", kNeedsNothing},
        {UnitKind::Pair, {3, 1}, "", kNeedsNothing},
        {UnitKind::Pair, {5, 4}, "", kNeedsNothing},
        {UnitKind::Pair, {3, 4}, "", kNeedsNothing},
        {UnitKind::SelfStudy, {5}, "PlaceZixiLessons", kNeedsNothing},
        {UnitKind::SelfStudy, {1}, "", kNeedsNothing},
    };
    for (const Case& c : cases) {
        std::string what = c.placedBy;
        for (int t : c.types)
            what += " " + std::to_string(t);
        SCOPED_TRACE(what);
        const UnitRule* rule = c.types.size() == 1 ? FindUnitRule(c.kind, {c.types[0]})
                                                   : FindUnitRule(c.kind, {c.types[0], c.types[1]});
        if (!*c.placedBy) {
            EXPECT_EQ(rule, nullptr);
            continue;
        }
        ASSERT_NE(rule, nullptr);
        EXPECT_STREQ(rule->placedBy, c.placedBy);
        EXPECT_EQ(rule->needs, c.needs);
    }
}

// A morning-reading combined class needs its reading linked and a main group of the linked
// subject with the same teacher and exactly the same classes, placed in the morning and
// afternoon; groups of other types need nothing beyond their members.
TEST(RestsOn, AReadingGroupRestsOnItsLinkAndItsMainGroup) {
    CSubjectIndex subjects;
    subjects.Load(std::vector<tagSUBJECTINFO>{{"001", S("历史"), {}, 1},
                                              {"002", S("历史早读"), {}, 3},
                                              {"003", S("晚自习"), {}, 4},
                                              {"004", S("地理早读"), {}, 3}});
    CZhukeZaoduMap links;
    links.Load({{"001", "002"}, {"003", "004"}});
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
