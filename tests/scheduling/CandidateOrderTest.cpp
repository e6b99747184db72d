#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "scheduling/engine/CandidateOrder.h"

#include <gtest/gtest.h>

#include <random>

using paike_test::ScriptedRand;
using paike_test::Slot;

namespace {

std::vector<int> codes(const std::vector<tagTIMESLICE>& list) {
    std::vector<int> out;
    for (const tagTIMESLICE& s : list)
        out.push_back(s.Code());
    return out;
}

std::vector<int> keys(const std::vector<TS_LONG>& list) {
    std::vector<int> out;
    for (const TS_LONG& e : list)
        out.push_back(e.key);
    return out;
}

}  // namespace

TEST(CandidateList, InsertKeepsDescendingKeysNewestFirstAmongEquals) {
    std::vector<TS_LONG> list;
    EXPECT_EQ(InsertCandidateSlot(list, {Slot(111), 5}), 0);
    EXPECT_EQ(InsertCandidateSlot(list, {Slot(112), 9}), 0);
    EXPECT_EQ(InsertCandidateSlot(list, {Slot(113), 1}), 2);  // smaller than all: appended
    EXPECT_EQ(InsertCandidateSlot(list, {Slot(114), 5}), 1);  // before the equal key
    EXPECT_EQ(keys(list), (std::vector<int>{9, 5, 5, 1}));
    EXPECT_EQ(list[1].slot.Code(), 114);
    EXPECT_EQ(list[2].slot.Code(), 111);
}

TEST(CandidateList, SortingAGroupGivesTheListInsertionBuilds) {
    // Few distinct keys, so that equal keys are common.
    std::mt19937 random(5);
    for (const int size : {0, 1, 2, 7, 40, 90}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::vector<TS_LONG> items;
            for (int i = 0; i < size; ++i)
                items.push_back({tagTIMESLICE{1 + i / 10, 1 + i % 10, 1}, int(random() % 6)});
            std::vector<TS_LONG> inserted;
            for (const TS_LONG& item : items)
                InsertCandidateSlot(inserted, item);
            SortCandidateSlots(items);
            ASSERT_EQ(items.size(), inserted.size());
            for (size_t k = 0; k < items.size(); ++k)
                ASSERT_TRUE(items[k].key == inserted[k].key && items[k].slot.Code() == inserted[k].slot.Code())
                    << size << " items, place " << k;
        }
    }
}

TEST(CandidateList, FindMatchesTheWholeSlotCode) {
    std::vector<TS_LONG> list;
    EXPECT_EQ(FindCandidateSlot(list, Slot(111)), -1);
    list = {{Slot(111), 3}, {Slot(121), 2}, {Slot(211), 1}};
    EXPECT_EQ(FindCandidateSlot(list, Slot(121)), 1);
    EXPECT_EQ(FindCandidateSlot(list, Slot(112)), -1);  // another period
    EXPECT_EQ(FindCandidateSlot(list, Slot(131)), -1);  // another part
    EXPECT_EQ(FindCandidateSlot(list, Slot(311)), -1);  // another day
}

namespace {

// One day of eight morning, four afternoon and one evening period; the subject 001 of grade
// 001 and teacher T with the states of the table below.
struct OrderScene {
    CPaikeEngine e{nullptr};
    const QString T = QStringLiteral("T");
    const QString C = QStringLiteral("00101");
    const QString S = QStringLiteral("001");

    OrderScene() {
        e.m_School.XingqiList = {1};
        e.m_School.WubieJieshu[1] = 8;
        e.m_School.WubieJieshu[2] = 4;
        e.m_School.WubieJieshu[3] = 1;
        e.m_School.BuildTimeslices();
        e.m_Timeslices = e.m_School.TimesliceList;
        // slot: subject state, teacher state
        const int table[][3] = {
            {111, 1, 1},  // level 1 both
            {112, 1, 3},  // level 1 either
            {113, 0, 0},  // level 0 both
            {114, 0, 0},  // level 0 both
            {115, 0, 0},  // level 0 both
            {116, 3, 0},  // level 0 either
            {117, 2, 2},  // never
            {118, 4, 2},  // never
            {121, 3, 3},  // level 3 both
            {122, 2, 3},  // level 3 either
            {123, 4, 4},  // never
            {124, 2, 4},  // never
            {131, 1, 1},  // evening: not admitted by the regular engine
        };
        for (const auto& row : table) {
            tagSUBJECTRESTIMESLICE s;
            s.SubjectID = S;
            s.GradeID = QStringLiteral("001");
            s.Timeslice = Slot(row[0]);
            s.Tag = row[1];
            e.m_SubjectResTimeslice.Insert(s);
            e.m_TeacherResTimeslice.Insert(tagTEACHERRESTIMESLICE{T, Slot(row[0]), row[2]});
        }
    }
};

}  // namespace

TEST(CandidateOrder, LevelsOneZeroThreeBothBeforeEitherKeysDescending) {
    OrderScene scene;
    // Keys in the order the slots are drawn: 111 | 112 | 113 114 115 | 116 | 121 | 122.
    ScriptedRand rand({5, 7, 10, 30, 10, 1, 2, 3});
    const auto order = scene.e.BuildLessonCandidateOrder(scene.T, scene.C, scene.S, {1, 2});
    EXPECT_EQ(ScriptedRand::Drawn(), 8u);
    // Equal keys 10: the later slot of the week (115) comes before 113.
    EXPECT_EQ(codes(CandidateSequence(order, CandidateWalk::FromLast)),
              (std::vector<int>{111, 112, 114, 115, 113, 116, 121, 122}));
    EXPECT_EQ(codes(CandidateSequence(order, CandidateWalk::FromFirst)),
              (std::vector<int>{122, 121, 116, 113, 115, 114, 112, 111}));
    // The order of trial itself is read from its end.
    EXPECT_EQ(order.back().Code(), 111);
}

TEST(CandidateOrder, DiscardedDrawsAndEveningFilter) {
    OrderScene scene;
    ScriptedRand rand({99, 4});
    const auto order = scene.e.BuildCandidateOrderFor(
        {[&](const tagTIMESLICE& s) { return scene.e.SubjectSlotState(scene.S, scene.C, s); },
         [&](const tagTIMESLICE& s) { return scene.e.TeacherSlotState(scene.T, s); }},
        {3}, true, 1);
    EXPECT_EQ(codes(order), (std::vector<int>{131}));
    EXPECT_EQ(ScriptedRand::Drawn(), 2u);  // the thrown-away draw and one key
}

TEST(CandidateOrder, OnePartyWithoutEitherGroup) {
    OrderScene scene;
    ScriptedRand rand({});
    // The subject's state alone, every part of the day: 112 joins level 1; 116 and 121 level 3.
    const auto order = scene.e.BuildCandidateOrderFor(
        {[&](const tagTIMESLICE& s) { return scene.e.SubjectSlotState(scene.S, scene.C, s); }}, {}, false, 0);
    // All keys 0: within a group the later slot of the week comes first.
    EXPECT_EQ(codes(CandidateSequence(order, CandidateWalk::FromLast)),
              (std::vector<int>{131, 112, 111, 115, 114, 113, 121, 116}));
}

TEST(CandidateOrder, SeveralPartiesBothMeansEveryOneEitherMeansAnyOne) {
    // A combined class: teacher T, the subject for two classes of different grades.
    OrderScene scene;
    tagSUBJECTRESTIMESLICE other;
    other.SubjectID = scene.S;
    other.GradeID = QStringLiteral("002");
    other.Timeslice = Slot(111);
    other.Tag = 3;  // the second class's grade avoids 111
    scene.e.m_SubjectResTimeslice.Insert(other);
    ScriptedRand rand({});
    const QString c2 = QStringLiteral("00201");
    const auto order = scene.e.BuildCandidateOrderFor(
        {[&](const tagTIMESLICE& s) { return scene.e.TeacherSlotState(scene.T, s); },
         [&](const tagTIMESLICE& s) { return scene.e.SubjectSlotState(scene.S, scene.C, s); },
         [&](const tagTIMESLICE& s) { return scene.e.SubjectSlotState(scene.S, c2, s); }},
        {1}, true, 0);
    // Level 1: no slot where all three are 1; 111 (teacher) and 112 (first grade) "either".
    // Level 0: 113 to 115 "both"; the second grade's state 0 makes 117 and 118 "either"
    // candidates although teacher and first grade are 2 and 4 there (the checks refuse them).
    EXPECT_EQ(codes(CandidateSequence(order, CandidateWalk::FromLast)),
              (std::vector<int>{112, 111, 115, 114, 113, 118, 117, 116}));
}

TEST(CandidateOrder, SameTickSameOrderWithTheRealGenerator) {
    OrderScene scene;
    const auto a = scene.e.BuildCandidateOrderFor({}, {1, 2}, true, 0);
    EXPECT_TRUE(a.empty());  // no party: nothing can match a level
    CandidateOrderRule rule;
    rule.parties = {[](const tagTIMESLICE&) { return 0; }};
    const auto first = BuildCandidateOrder(scene.e.m_Timeslices, rule, 1234u);
    const auto second = BuildCandidateOrder(scene.e.m_Timeslices, rule, 1234u);
    EXPECT_EQ(codes(first), codes(second));
    EXPECT_EQ(first.size(), scene.e.m_Timeslices.size());  // no state anywhere: level 0 "both"
    paike_test::FixedTick tick(1234u);
    EXPECT_EQ(codes(BuildCandidateOrder(scene.e.m_Timeslices, rule)), codes(first));
}
