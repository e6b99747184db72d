#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/PairPhase.h"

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
    EXPECT_EQ(PairsNoPhasePlaces(pairs, subjects), (std::vector<QString>{"000", "003"}));
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "001"), PairPhase::Regular);
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "002"), PairPhase::Evening);
    EXPECT_EQ(PhaseOfPair(pairs, subjects, "004"), PairPhase::None);
}
