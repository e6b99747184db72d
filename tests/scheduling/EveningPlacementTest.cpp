#include "PlacementScene.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

using paike_test::KeysPreferring;
using paike_test::PlacementScene;
using paike_test::ScriptedRand;

namespace {

const QString T1 = QStringLiteral("T1");
const QString T2 = QStringLiteral("T2");
const QString WZX = QStringLiteral("005");  // 晚自习
const QString ZK = QStringLiteral("001");   // 正课
const QString C1 = QStringLiteral("00101");
const QString C2 = QStringLiteral("00102");
const QString G = QStringLiteral("001");

using Codes = std::vector<int>;

// Evening placed of days 1 to 3 with three evening periods, in week order.
const Codes kEvenings3 = {131, 132, 133, 231, 232, 233, 331, 332, 333};

struct EveningSchool : PlacementScene {
    explicit EveningSchool(int evening, std::vector<int> days = {1, 2, 3}) : PlacementScene(std::move(days), 0, 1, 0, evening) {
        Subject(WZX, 4).Subject(ZK, 1).Class(C1).Class(C2);
    }
};

}  // namespace

TEST(EveningOrdinaryEngine, WholeEveningsOnly) {
    struct Case {
        const char* name;
        int due;
        Codes expected;
        int result;
        int left;
    };
    const Case cases[] = {
        {"seven lessons, three periods: two evenings, the seventh stays", 7, {131, 132, 133, 231, 232, 233}, 0, 1},
        {"fewer lessons than periods: nothing", 2, {}, 0, 2},
        {"exactly one evening", 3, {231, 232, 233}, 1, 0},
    };
    for (const Case& c : cases) {
        EveningSchool s(3);
        s.Assign(T1, WZX, C1, c.due);
        // Preference: day 2, then day 1, then day 3.
        ScriptedRand rand(KeysPreferring(kEvenings3, {231, 131, 331}));
        EXPECT_EQ(s.e.PlaceLessonCandidatesWanzixi(T1, C1, WZX, c.due), c.result) << c.name;
        EXPECT_EQ(s.SlotsOf(C1), c.expected) << c.name;
        EXPECT_EQ(s.Due(T1, WZX, C1), c.left) << c.name;
        EXPECT_EQ(s.e.m_Progress.nPlaced.load(), int(c.expected.size())) << c.name;
    }
}

TEST(EveningOrdinaryEngine, AnEveningThatFailsGoesBackAsAUnit) {
    EveningSchool s(3);
    s.Assign(T1, WZX, C1, 3);
    s.TeacherState(T1, 132, 4);  // day 1 refuses period 2
    // 132 is drawn last (level 0 "either"); day 1 is tried first.
    ScriptedRand rand({100, 0, 90, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(s.e.PlaceLessonCandidatesWanzixi(T1, C1, WZX, 3), 1);
    EXPECT_EQ(s.SlotsOf(C1), (Codes{231, 232, 233}));
    EXPECT_EQ(s.e.m_Progress.nPlaced.load(), 3);
    EXPECT_EQ(s.e.m_CourseInsert.GetCount(), 3);
    // The IDs of the evening taken back were given out again.
    EXPECT_EQ(s.LessonAt(C1, 231).ID, QStringLiteral("00000"));
}

TEST(EveningOrdinaryEngine, BothModesTryThePreferredFirst) {
    // One evening period on three days: the teacher prefers day 1 and avoids day 2.
    for (const int mode : {1, 0}) {
        EveningSchool s(1);
        s.Assign(T1, WZX, C1, 2);
        s.TeacherState(T1, 131, 1).TeacherState(T1, 231, 3);
        s.e.m_EveningStudy = mode;
        ScriptedRand rand({}, true);
        EXPECT_EQ(s.e.PlaceLessonCandidatesWanzixi(T1, C1, WZX, 1), 1);
        EXPECT_EQ(s.SlotsOf(C1), (Codes{131})) << mode;
    }
    // 随便 with two lessons: the 可排 evening before the 尽量不排 one.
    EveningSchool s(1);
    s.Assign(T1, WZX, C1, 2);
    s.TeacherState(T1, 131, 1).TeacherState(T1, 231, 3);
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({}, true);
    EXPECT_EQ(s.e.PlaceLessonCandidatesWanzixi(T1, C1, WZX, 2), 1);
    EXPECT_EQ(s.SlotsOf(C1), (Codes{131, 331}));
}

TEST(EveningOrdinaryEngine, AnyModePutsSeveralLessonsOnOneEvening) {
    EveningSchool s(3, {1});
    s.Assign(T1, WZX, C1, 2);
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({}, true);
    EXPECT_EQ(s.e.PlaceLessonCandidatesWanzixi(T1, C1, WZX, 2), 1);
    EXPECT_EQ(s.SlotsOf(C1).size(), 2u);
    EXPECT_EQ(s.Due(T1, WZX, C1), 0);
}

TEST(EveningOrdinaryDriver, OnlyEveningSubjectsAndNothingWithoutEvenings) {
    {
        EveningSchool s(2);
        s.Assign(T1, WZX, C1, 2).Assign(T2, ZK, C1, 3);
        ScriptedRand rand({}, true);
        s.e.PlaceEveningOrdinaryLessons();
        EXPECT_EQ(s.Due(T1, WZX, C1), 0);
        EXPECT_EQ(s.Due(T2, ZK, C1), 3);
        EXPECT_EQ(s.SlotsOf(C1, WZX).size(), 2u);
    }
    {
        EveningSchool s(0);
        s.Assign(T1, WZX, C1, 2);
        s.e.PlaceEveningOrdinaryLessons();
        EXPECT_EQ(s.Due(T1, WZX, C1), 2);
    }
}

namespace {

struct HebanEvening : EveningSchool {
    explicit HebanEvening(int jieshu) : EveningSchool(2, {1, 2}) {
        e.m_Hebanke.InsertTS(tagHEBANKETS{QStringLiteral("H1"), T1, WZX, jieshu});
        e.m_Hebanke.InsertB(tagHEBANKEBANJIE{QStringLiteral("H1"), C1});
        e.m_Hebanke.InsertB(tagHEBANKEBANJIE{QStringLiteral("H1"), C2});
    }
};

}  // namespace

TEST(EveningHeban, WholeEveningOneRowPerMemberClass) {
    HebanEvening s(3);
    ScriptedRand rand({}, true);
    s.e.PlaceEveningHebanLessons();
    // E = 2, three periods due: one evening, the third period stays unplaced.
    const Codes c1 = s.SlotsOf(C1);
    ASSERT_EQ(c1.size(), 2u);
    EXPECT_EQ(s.SlotsOf(C2), c1);
    EXPECT_EQ(c1[0] / 100, c1[1] / 100);  // one day
    const tagCOURSEALL row = s.LessonAt(C2, c1[0]);
    EXPECT_EQ(row.Type, 2);
    EXPECT_EQ(row.HebanID, QStringLiteral("H1"));
    EXPECT_EQ(row.TeacherID, T1);
    EXPECT_EQ(s.e.m_Progress.nPlaced.load(), 4);
    EXPECT_EQ(s.e.m_Hebanke.GetTSByID(QStringLiteral("H1")).Jieshu, 1);
}

TEST(EveningHeban, AMemberBusyInPeriodTwoRollsTheWholeEveningBack) {
    HebanEvening s(2);
    s.Lesson(test_support::MakeLesson(QStringLiteral("90000"), C2, ZK, T2, 132));
    // Day 1 first in the order of trial.
    ScriptedRand rand({0, 100, 50, 0, 0}, false);  // the thrown-away draw, then 131 132 231 232
    EXPECT_EQ(s.e.PlaceEveningHebanGroup(QStringLiteral("H1")), 1);
    EXPECT_EQ(s.SlotsOf(C1), (Codes{231, 232}));
    EXPECT_EQ(s.SlotsOf(C2), (Codes{132, 231, 232}));  // its own lesson and the evening of day 2
    EXPECT_EQ(s.e.m_Progress.nPlaced.load(), 4);
    EXPECT_EQ(s.e.m_CourseInsert.GetCount(), 4);
    EXPECT_FALSE(s.e.m_Hebanke.ContainsID(QStringLiteral("H1")));  // all placed: the group left
}

TEST(EveningHeban, OneSlotAtATimeAndOnlyEveningSubjects) {
    HebanEvening s(3);
    s.e.m_Hebanke.InsertTS(tagHEBANKETS{QStringLiteral("H2"), T2, ZK, 2});
    s.e.m_Hebanke.InsertB(tagHEBANKEBANJIE{QStringLiteral("H2"), C1});
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({}, true);
    s.e.PlaceEveningHebanLessons();
    EXPECT_EQ(s.SlotsOf(C1, WZX).size(), 3u);
    EXPECT_EQ(s.SlotsOf(C2, WZX).size(), 3u);
    EXPECT_FALSE(s.e.m_Hebanke.ContainsID(QStringLiteral("H1")));
    EXPECT_EQ(s.e.m_Hebanke.GetTSByID(QStringLiteral("H2")).Jieshu, 2);  // not an evening subject
}

namespace {

struct PairEvening : EveningSchool {
    PairEvening(int jieshu, const QString& evenSubject) : EveningSchool(2, {1, 2}) {
        e.m_Danshuangke.InsertB(tagDANSHUANGKEB{QStringLiteral("D1"), C1, jieshu});
        e.m_Danshuangke.InsertTS(tagDANSHUANGKETS{QStringLiteral("D1"), T1, WZX, 1});
        e.m_Danshuangke.InsertTS(tagDANSHUANGKETS{QStringLiteral("D1"), T2, evenSubject, 2});
    }
};

}  // namespace

TEST(EveningDanshuang, OneWholeEveningFourRows) {
    PairEvening s(2, QStringLiteral("006"));
    s.Subject(QStringLiteral("006"), 4);
    ScriptedRand rand({}, true);
    s.e.PlaceEveningDanshuangLessons();
    const Codes placed = s.SlotsOf(C1);
    ASSERT_EQ(placed.size(), 4u);  // two periods, two sides each
    EXPECT_EQ(placed[0], placed[1]);
    EXPECT_EQ(placed[2], placed[3]);
    EXPECT_EQ(placed[0] / 100, placed[2] / 100);
    int odd = 0, even = 0;
    for (const tagCOURSEALL& l : s.e.m_CourseAll.ByID()) {
        EXPECT_EQ(l.Type, 3);
        EXPECT_EQ(l.DanshuangID, QStringLiteral("D1"));
        (l.DS == 1 ? odd : even) += 1;
        EXPECT_EQ(l.TeacherID, l.DS == 1 ? T1 : T2);
    }
    EXPECT_EQ(odd, 2);
    EXPECT_EQ(even, 2);
    EXPECT_EQ(s.e.m_Progress.nPlaced.load(), 4);
    EXPECT_EQ(s.e.m_Danshuangke.GetBByID(QStringLiteral("D1")).Jieshu, 0);  // the pair left
}

TEST(EveningDanshuang, APairWithASideOfAnotherTypeIsNotThisPhases) {
    PairEvening s(2, ZK);
    ScriptedRand rand({}, true);
    s.e.PlaceEveningDanshuangLessons();
    EXPECT_EQ(s.e.m_CourseAll.GetCount(), 0);
    EXPECT_EQ(s.e.m_Danshuangke.GetBByID(QStringLiteral("D1")).Jieshu, 2);
}

TEST(EveningDanshuang, ASideTeacherBusyRefusesTheSlotForBothSides) {
    PairEvening s(1, QStringLiteral("006"));
    s.Subject(QStringLiteral("006"), 4);
    s.Lesson(test_support::MakeLesson(QStringLiteral("90000"), C2, WZX, T2, 131));
    EXPECT_EQ(s.e.CheckEveningDanshuangSlot(QStringLiteral("D1"), paike_test::Slot(131)), 0);
    EXPECT_EQ(s.e.CheckEveningDanshuangSlot(QStringLiteral("D1"), paike_test::Slot(132)), 1);
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({}, true);
    EXPECT_EQ(s.e.PlaceEveningDanshuangPair(QStringLiteral("D1")), 1);
    EXPECT_TRUE(s.e.m_CourseAll.FindFirstByBanjiIDAndTimeslice(C1, paike_test::Slot(131)) < 0);
    EXPECT_EQ(s.SlotsOf(C1).size(), 2u);
}

TEST(EveningOrdinaryDriver, StopEndsThePhaseAfterTheItemInHand) {
    EveningSchool s(1);
    s.Assign(T1, WZX, C1, 1).Assign(T2, WZX, C2, 1);
    s.TeacherState(T2, 131, 4);  // T2 has the least slack: its turn comes first
    s.e.m_EveningStudy = 0;
    s.e.m_Progress.bStop = 1;
    ScriptedRand rand({}, true);
    s.e.PlaceEveningOrdinaryLessons();
    EXPECT_EQ(s.Due(T2, WZX, C2), 0);
    EXPECT_EQ(s.Due(T1, WZX, C1), 1);
}

TEST(EveningOrdinaryDriver, TwoRowsOfOneAssignmentEachHaveOneTurnWithTheirOwnLessons) {
    // A course file may hold one teacher, subject and class twice. Each row is one item: its
    // lessons are placed once, neither dropped nor placed twice, whichever comes first.
    for (const int speed : {0, 1}) {
        EveningSchool s(3);
        s.Assign(T1, WZX, C1, 1).Assign(T1, WZX, C1, 3);
        s.e.m_EveningStudy = 0;
        s.e.m_Speed = speed;
        ScriptedRand rand({}, true);
        s.e.PlaceEveningOrdinaryLessons();
        EXPECT_EQ(s.SlotsOf(C1, WZX).size(), 4u) << speed;
    }
}

TEST(EveningOrdinaryDriver, SlacksAreMeasuredAgainOnlyWhenTheBatchEnds) {
    // Six days of one evening period. A (T1, class 1) has one slot, slack 0; C (T3, class 2)
    // three slots, slack 2; B (T2, class 1, three lessons) six slots, slack 3: the first batch
    // hands over A, C, B. A takes B's class at 331, so measured again B and C both have slack 2
    // and B, later in the teacher order, is taken first. Whether C or B comes second shows where
    // the first batch ended: 5 lessons in all.
    struct Case {
        int speed;
        QString second;
    };
    const Case cases[] = {
        {0, T2},                    // 正常
        {1, QStringLiteral("T3")},  // B = 2: after A 2 <= 2 - floor(2 * 2 / 5) goes on
        {2, QStringLiteral("T3")},  // B = 4: 2 <= 4 - floor(4 * 2 / 5)
        {3, T2},                    // B = 5 / 10 = 0
    };
    const QString T3 = QStringLiteral("T3");
    const QString WZX2 = QStringLiteral("006");
    for (const Case& c : cases) {
        EveningSchool s(1, {1, 2, 3, 4, 5, 6});
        s.Subject(WZX2, 4);
        s.Assign(T1, WZX, C1, 1).Assign(T2, WZX2, C1, 3).Assign(T3, WZX, C2, 1);
        for (const int code : {131, 231, 431, 531, 631})
            s.TeacherState(T1, code, 4);
        for (const int code : {131, 231, 631})
            s.TeacherState(T3, code, 4);
        s.e.m_EveningStudy = 0;
        s.e.m_Speed = c.speed;
        ScriptedRand rand({}, true);
        s.e.PlaceEveningOrdinaryLessons();
        QString second;
        for (const tagCOURSEALL& l : s.e.m_CourseAll.ByID())
            if (l.ID == QStringLiteral("00001"))
                second = l.TeacherID;
        EXPECT_EQ(s.LessonAt(C1, 331).TeacherID, T1) << c.speed;
        EXPECT_EQ(second, c.second) << c.speed;
        EXPECT_EQ(s.e.m_TeacherSubjects.GetSize(), 0) << c.speed;
    }
}

TEST(EveningHeban, OneSlotAtATimeInTheOrderOfPreferenceAfterTheThrownAwayDraw) {
    // Evening slots 131 132 231 232. 231: teacher and subject preferred (level 1 "both"); 132:
    // the teacher alone (level 1 "either"); 131 and 232 level 0 "both". The keys after the
    // thrown-away draw put 131 before 232; without that draw 232 would come first.
    HebanEvening s(3);
    s.TeacherState(T1, 231, 1).TeacherState(T1, 132, 1);
    s.SubjectState(G, WZX, 231, 1);
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({0, 0, 0, 30, 10});
    EXPECT_EQ(s.e.PlaceEveningHebanGroup(QStringLiteral("H1")), 1);
    EXPECT_EQ(ScriptedRand::Drawn(), 5u);
    EXPECT_EQ(s.SlotsOf(C1), (Codes{131, 132, 231}));
    EXPECT_EQ(s.SlotsOf(C2), (Codes{131, 132, 231}));
}

TEST(EveningDanshuang, OneSlotAtATimeBothSidesPreferredFirstAfterTheThrownAwayDraw) {
    // As for combined classes: 231 preferred by both sides' teachers and subjects, 132 by the
    // second side's teacher only, then 131 and 232 by their keys.
    PairEvening s(3, QStringLiteral("006"));
    s.Subject(QStringLiteral("006"), 4);
    s.TeacherState(T1, 231, 1).TeacherState(T2, 231, 1).TeacherState(T2, 132, 1);
    s.SubjectState(G, WZX, 231, 1).SubjectState(G, QStringLiteral("006"), 231, 1);
    s.e.m_EveningStudy = 0;
    ScriptedRand rand({0, 0, 0, 30, 10});
    EXPECT_EQ(s.e.PlaceEveningDanshuangPair(QStringLiteral("D1")), 1);
    EXPECT_EQ(ScriptedRand::Drawn(), 5u);
    EXPECT_EQ(s.SlotsOf(C1), (Codes{131, 131, 132, 132, 231, 231}));
}
