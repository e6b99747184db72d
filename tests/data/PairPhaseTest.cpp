#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/PairPhase.h"
#include "data/ZhukeZaoduMap.h"

#include <gtest/gtest.h>

#include <vector>

// Which phase places a pair follows from its two sides' subject types alone: morning reading
// with morning reading, evening study with evening study, and the other types among
// themselves; a morning-reading or evening-study side beside anything else has no phase.
TEST(PairPhase, TheSideTypesThatShareAPhase) {
    using P = PairPhase;
    const P R = P::Regular, M = P::MorningReading, E = P::Evening, N = P::None;
    // Rows: the first side's type 0 (not found) to 5; columns: the last side's type 0 to 5.
    const P expected[6][6] = {
        {R, R, R, N, N, R},
        {R, R, R, N, N, R},
        {R, R, R, N, N, R},
        {N, N, N, M, N, N},
        {N, N, N, N, E, N},
        {R, R, R, N, N, R},
    };
    for (int first = 0; first < 6; ++first)
        for (int last = 0; last < 6; ++last) {
            EXPECT_EQ(PhaseOfPairSides(first, last), expected[first][last]) << first << "/" << last;
            EXPECT_EQ(PairSidesPlacedTogether(first, last), expected[first][last] != N) << first << "/" << last;
        }
}

TEST(PairPhase, PairsOfATableThatNoPhasePlaces) {
    CSubjectIndex subjects;
    subjects.Load(std::vector<tagSUBJECTINFO>{{"001", "语文", "语", 1},
                                              {"004", "语文早读", "早", 3},
                                              {"005", "晚自习", "晚", 4},
                                              {"006", "自习", "自", 5}});
    CDanshuangkeIndex pairs;
    pairs.Load({{"000", "00101", 1}, {"001", "00101", 1}, {"002", "00101", 1}, {"003", "00102", 2}, {"004", "00102", 1}},
               {{"000", "t1", "004", 1}, {"000", "t2", "006", 2},    // 早读 with 自习
                {"001", "t1", "001", 1}, {"001", "t2", "006", 2},    // 正课 with 自习
                {"002", "t1", "005", 1}, {"002", "t2", "005", 2},    // 晚自习 with 晚自习
                {"003", "t1", "006", 1}, {"003", "t2", "005", 2}});  // 自习 with 晚自习; 004 has no side
    EXPECT_EQ(PairsNoPhasePlaces(pairs, subjects, CZhukeZaoduMap()), (std::vector<QString>{"000", "003"}));
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "001"), PairPhase::Regular);
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "002"), PairPhase::Evening);
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "004"), PairPhase::None);
}

namespace {

// 语文 and 数学 with their readings linked, 英语 with a reading of no main subject; class 00101
// holds the main pair 000 (t1 语文 odd, t2 数学 even).
struct Readings {
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CZhukeZaoduMap links;
    CDanshuangkeIndex pairs;
    Readings() {
        subjects.Load(std::vector<tagSUBJECTINFO>{{"001", "语文", "语", 1}, {"002", "数学", "数", 1},
                                                  {"003", "英语", "英", 1}, {"004", "语文早读", "语早", 3},
                                                  {"007", "数学早读", "数早", 3}, {"008", "英语早读", "英早", 3}});
        teachers.Load(std::vector<tagTEACHERINFO>{{"t1", "张老师"}, {"t2", "李老师"}, {"t3", "王老师"}});
        links.Load({{"001", "004"}, {"002", "007"}});
        pairs.Load({{"000", "00101", 1}}, {{"000", "t1", "001", 1}, {"000", "t2", "002", 2}});
    }
    PairSurroundings around() const { return {subjects, links, pairs}; }
};

}  // namespace

// A pair of two morning readings is placed only in the morning reading before its main pair:
// both readings need a linked main subject, and the class a pair of those main subjects with
// the readings' teachers, week by week.
TEST(PairPhase, AMorningReadingPairNeedsItsLinksAndItsMainPair) {
    struct Case {
        const char* banji;
        tagDANSHUANGKETS odd, even;
        PairGap gap;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"00101", {"", "t1", "004", 1}, {"", "t2", "007", 2}, PairGap::None, ""},
        {"00101", {"", "t1", "008", 1}, {"", "t2", "007", 2}, PairGap::OddReadingUnlinked, "单周科目“英语早读”没有关联主科"},
        {"00101", {"", "t1", "004", 1}, {"", "t2", "008", 2}, PairGap::EvenReadingUnlinked, "双周科目“英语早读”没有关联主科"},
        {"00101", {"", "t1", "008", 1}, {"", "t2", "008", 2}, PairGap::BothReadingsUnlinked,
         "单周科目“英语早读”和双周科目“英语早读”都没有关联主科"},
        // The teachers must be those of the main pair, each in its own week.
        {"00101", {"", "t3", "004", 1}, {"", "t2", "007", 2}, PairGap::NoMainPair,
         "本班没有单周为“语文 王老师”、双周为“数学 李老师”的单双课"},
        {"00101", {"", "t2", "004", 1}, {"", "t1", "007", 2}, PairGap::NoMainPair,
         "本班没有单周为“语文 李老师”、双周为“数学 张老师”的单双课"},
        // The weeks must be those of the main pair: 数学 odd and 语文 even is another pair.
        {"00101", {"", "t2", "007", 1}, {"", "t1", "004", 2}, PairGap::NoMainPair,
         "本班没有单周为“数学 李老师”、双周为“语文 张老师”的单双课"},
        // Another class's pair is no main pair.
        {"00102", {"", "t1", "004", 1}, {"", "t2", "007", 2}, PairGap::NoMainPair,
         "本班没有单周为“语文 张老师”、双周为“数学 李老师”的单双课"},
        // Side types come first; other phases need no links.
        {"00101", {"", "t1", "004", 1}, {"", "t2", "001", 2}, PairGap::SideTypes, "早读只能与早读、晚自习只能与晚自习配成单双课"},
        {"00101", {"", "t1", "003", 1}, {"", "t2", "001", 2}, PairGap::None, ""},
    };
    const Readings r;
    for (const Case& c : cases) {
        const std::vector<tagDANSHUANGKETS> sides{c.odd, c.even};
        const PairGap gap = GapOfPairSides(c.banji, sides, r.around());
        EXPECT_EQ(gap, c.gap) << c.reason;
        EXPECT_EQ(PairGapReason(gap, sides, r.around(), r.teachers), QString::fromUtf8(c.reason));
    }
}

// What a morning-reading pair relies on is read from the tables as they are: a link deleted or
// a main pair deleted after the pair was made leaves a pair no phase places.
TEST(PairPhase, ThePairsOfATableAreJudgedByTheLinksAndPairsAsTheyAre) {
    Readings r;
    r.pairs.InsertB({"001", "00101", 1});
    r.pairs.InsertTS({"001", "t1", "004", 1});
    r.pairs.InsertTS({"001", "t2", "007", 2});
    EXPECT_TRUE(PairsNoPhasePlaces(r.pairs, r.subjects, r.links).empty());
    EXPECT_EQ(GapOfPair(r.pairs, "001", r.around()), PairGap::None);

    CZhukeZaoduMap fewerLinks = r.links;
    fewerLinks.Remove({"002", "007"});
    EXPECT_EQ(PairsNoPhasePlaces(r.pairs, r.subjects, fewerLinks), std::vector<QString>{"001"});

    CDanshuangkeIndex withoutMain = r.pairs;
    withoutMain.RemoveByID("000");
    EXPECT_EQ(PairsNoPhasePlaces(withoutMain, r.subjects, r.links), std::vector<QString>{"001"});
    EXPECT_EQ(GapOfPair(withoutMain, "001", {r.subjects, r.links, withoutMain}), PairGap::NoMainPair);

    // A main pair that is itself never placed in the morning (its 数学 side now a reading)
    // cannot stand before the readings either.
    CSubjectIndex retyped = r.subjects;
    retyped.Update({"002", "数学", "数", 3});
    EXPECT_EQ(GapOfPair(r.pairs, "001", {retyped, r.links, r.pairs}), PairGap::NoMainPair);
}
