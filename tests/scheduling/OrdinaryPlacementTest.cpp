#include "PlacementScene.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

using paike_test::KeysPreferring;
using paike_test::PlacementScene;
using paike_test::ScriptedRand;
using paike_test::Slot;

namespace {

const QString T1 = QStringLiteral("T1");
const QString T2 = QStringLiteral("T2");
const QString T3 = QStringLiteral("T3");
const QString S1 = QStringLiteral("001");
const QString C1 = QStringLiteral("00101");
const QString C2 = QStringLiteral("00102");
const QString C3 = QStringLiteral("00103");
const QString G = QStringLiteral("001");

using Codes = std::vector<int>;

}  // namespace

TEST(OrdinaryBatches, BatchSizesOfTheFourSpeeds) {
    struct Case {
        int speed, items, regular, lessons, evening;
    };
    const Case cases[] = {
        {0, 50, 0, 50, 0},
        {1, 50, 4, 50, 2},
        {2, 19, 0, 19, 4},  // fewer than 20 items: every item ends its batch, as with 正常
        {2, 40, 2, 40, 4},
        {3, 9, 4, 9, 0},
        {3, 25, 12, 25, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPaikeEngine::OrdinaryBatchSize(c.speed, c.items), c.regular) << c.speed << " " << c.items;
        EXPECT_EQ(CPaikeEngine::EveningBatchSize(c.speed, c.lessons), c.evening) << c.speed << " " << c.lessons;
    }
}

TEST(OrdinaryBatches, BatchEndsAsTheShareHandedOverGrows) {
    struct Case {
        bool evening;
        int n, batch;
        long long done, total;
        bool ends;
    };
    const Case cases[] = {
        {false, 1, 0, 1, 10, true},      // B 0: one item per batch
        {false, 1, 4, 2, 100, false},    // 稍快 early: four items per batch
        {false, 3, 4, 10, 100, false},
        {false, 4, 4, 12, 100, true},
        {false, 1, 4, 73, 100, false},   // trunc(0.74 * 4) = 2: a second item
        {false, 2, 4, 73, 100, true},
        {false, 1, 4, 74, 100, true},    // trunc(0.75 * 4) = 3: one item per batch
        {false, 1, 4, 0, 0, true},       // nothing to hand over
        {true, 1, 2, 8, 20, false},      // 稍快 in the evening: a second item while done + 1 < 10
        {true, 1, 2, 9, 20, true},
        {true, 2, 2, 0, 20, true},       // never a third
        {true, 1, 0, 0, 9, true},
    };
    for (const Case& c : cases) {
        const bool ends = c.evening ? CPaikeEngine::EveningBatchEnds(c.n, c.batch, c.done, c.total)
                                    : CPaikeEngine::BatchEnds(c.n, c.batch, c.done, c.total);
        EXPECT_EQ(ends, c.ends) << (c.evening ? "evening " : "regular ") << c.n << " " << c.batch << " " << c.done
                                << "/" << c.total;
    }
}

namespace {

// One day of four morning periods: three classes, one teacher each.
struct ThreeClasses : PlacementScene {
    ThreeClasses() : PlacementScene({1}, 0, 4, 0, 0) {
    PlacementScene& s = *this;
    s.Subject(S1, 1).Subject(QStringLiteral("009"), 4).Class(C1).Class(C2).Class(C3);
    s.Assign(T1, S1, C1, 1).Assign(T2, S1, C2, 1).Assign(T3, S1, C3, 1);
    s.Assign(T1, QStringLiteral("009"), C1, 2);  // an evening subject: not this phase's
    s.e.m_Speed = 0;
    }
};

}  // namespace

TEST(OrdinaryDriver, LeastSlackFirstThenAscendingKeysAmongEqualSlacks) {
    ThreeClasses s;
    for (const int code : {111, 112, 113})
        s.TeacherState(T3, code, 4);  // T3 has one slot: slack 0
    ScriptedRand rand({}, true);
    s.e.PlaceOrdinaryLessons();
    EXPECT_EQ(s.LessonAt(C3, 114).ID, QStringLiteral("00000"));
    // Equal slacks: handed over in ascending (teacher, subject, class).
    EXPECT_EQ(s.e.m_CourseAll.GetAtByTeacherID(s.e.m_CourseAll.FindFirstByTeacherID(T1)).ID, QStringLiteral("00001"));
    EXPECT_EQ(s.e.m_CourseAll.GetAtByTeacherID(s.e.m_CourseAll.FindFirstByTeacherID(T2)).ID, QStringLiteral("00002"));
    EXPECT_EQ(s.Due(T1, QStringLiteral("009"), C1), 2);  // never an item here
    EXPECT_EQ(s.Due(T1, S1, C1), 0);
}

TEST(OrdinaryDriver, StopEndsThePhaseAfterTheItemInHand) {
    ThreeClasses s;
    s.TeacherState(T2, 111, 4);  // T2 has the least slack
    s.e.m_Speed = 1;
    s.e.m_Progress.bStop = 1;
    ScriptedRand rand({}, true);
    s.e.PlaceOrdinaryLessons();
    EXPECT_EQ(s.e.m_CourseAll.GetCount(), 1);
    EXPECT_EQ(s.Due(T2, S1, C2), 0);
    EXPECT_EQ(s.Due(T1, S1, C1), 1);
    EXPECT_EQ(s.Due(T3, S1, C3), 1);
}

TEST(OrdinaryDriver, NoMorningAndNoAfternoonNothingToDo) {
    PlacementScene s({1, 2}, 1, 0, 0, 2);
    s.Subject(S1, 1).Class(C1).Assign(T1, S1, C1, 2);
    s.e.PlaceOrdinaryLessons();
    EXPECT_EQ(s.e.m_CourseAll.GetCount(), 0);
    EXPECT_EQ(s.Due(T1, S1, C1), 2);
}

namespace {

// One day of four morning and two afternoon periods; one assignment T1, S1, C1.
struct OneAssignment : PlacementScene {
    OneAssignment(int due, int subjectPerDay, int teacherPerDay) : PlacementScene({1}, 0, 4, 2, 0) {
        Subject(S1, 1).Class(C1).Assign(T1, S1, C1, due);
        e.m_SubjectPerDay = subjectPerDay;
        e.m_TeacherPerDay = teacherPerDay;
    }
};

const Codes kRegularSlots = {111, 112, 113, 114, 121, 122};

}  // namespace

TEST(OrdinaryEngine, DoublePeriodsAndTheirTakeBack) {
    struct Case {
        const char* name;
        int due;
        std::vector<int> forbidden;  // the teacher's 不可排 slots
        std::vector<int> keys;       // in draw order
        Codes expected;
        QString firstID;
    };
    const Case cases[] = {
        {"period 2 free: a double period", 2, {}, KeysPreferring(kRegularSlots, {111, 113}), {111, 112},
         QStringLiteral("00000")},
        // 112 forbidden: drawn last, in level 0 "either". 111 alone is taken back and its ID given
        // out again to the run at 113 and 114.
        {"period 2 refused: the lone lesson goes back", 2, {112}, {100, 90, 80, 0, 0, 0}, {113, 114},
         QStringLiteral("00000")},
        {"never into the afternoon's neighbour part", 3, {}, KeysPreferring(kRegularSlots, {121, 111}),
         {111, 121, 122}, QStringLiteral("00002")},
        {"one lesson: no run", 1, {}, KeysPreferring(kRegularSlots, {113}), {113}, QStringLiteral("00000")},
        {"never longer than the lessons due", 2, {}, KeysPreferring(kRegularSlots, {112}), {111, 112},
         QStringLiteral("00001")},
    };
    for (const Case& c : cases) {
        OneAssignment s(c.due, 1, 3);
        for (const int code : c.forbidden)
            s.TeacherState(T1, code, 4);
        ScriptedRand rand(c.keys);
        EXPECT_EQ(s.e.PlaceLessonCandidates(T1, C1, S1, c.due), 1) << c.name;
        EXPECT_EQ(s.SlotsOf(C1), c.expected) << c.name;
        EXPECT_EQ(s.LessonAt(C1, 111).ID.isEmpty() ? s.LessonAt(C1, c.expected.front()).ID : s.LessonAt(C1, 111).ID,
                  c.firstID)
            << c.name;
        EXPECT_EQ(s.e.m_Progress.nPlaced.load(), c.due) << c.name;
        EXPECT_EQ(s.Due(T1, S1, C1), 0) << c.name;
        EXPECT_EQ(s.e.m_CourseInsert.GetCount(), c.due) << c.name;
    }
}

TEST(OrdinaryEngine, NextToTheTeacherAfterEachPlainLesson) {
    // Order of trial 111, 113, then the rest. Without 教师每天设置 尽量连排 the second lesson
    // goes to 113; with it, next to the first at 112.
    for (const int teacherPerDay : {3, 1}) {
        OneAssignment s(2, 3, teacherPerDay);
        ScriptedRand rand(KeysPreferring(kRegularSlots, {111, 113}));
        EXPECT_EQ(s.e.PlaceLessonCandidates(T1, C1, S1, 2), 1);
        EXPECT_EQ(s.SlotsOf(C1), teacherPerDay == 1 ? (Codes{111, 112}) : (Codes{111, 113})) << teacherPerDay;
    }
}

TEST(OrdinaryEngine, NoSlotLeftKeepsTheCountWithoutRelocation) {
    OneAssignment s(2, 1, 1);
    for (const int code : kRegularSlots)
        s.Lesson(test_support::MakeLesson(QStringLiteral("9") + QString::number(code), C1, QStringLiteral("002"), T2,
                                          code));
    s.e.m_RaiseSuccessRate = 0;
    ScriptedRand rand({}, true);
    EXPECT_EQ(s.e.PlaceLessonCandidates(T1, C1, S1, 2), 0);
    EXPECT_EQ(s.Due(T1, S1, C1), 2);
    EXPECT_EQ(s.e.m_CourseInsert.GetCount(), 0);
}

TEST(OrdinaryEngine, AdjacencyWithinOnePartOfTheDay) {
    OneAssignment s(1, 1, 1);
    s.Lesson(test_support::MakeLesson(QStringLiteral("1"), C2, S1, T1, 114));
    s.Lesson(test_support::MakeLesson(QStringLiteral("2"), C2, S1, T2, 121));
    struct Case {
        QString teacher;
        int slot;
        bool next;
    };
    const Case cases[] = {
        {T1, 113, true}, {T1, 121, false},  // 121 is not next to the last morning period
        {T1, 112, false}, {T2, 122, true}, {T2, 114, false}, {T2, 111, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.e.IsNextToTeacherLesson(c.teacher, Slot(c.slot)), c.next) << c.teacher.toStdString() << c.slot;
}

TEST(OrdinaryEngine, EveryCheckOfTheSlotTest) {
    OneAssignment s(1, 1, 1);
    s.Class(C2);
    const tagTEACHERSUBJECT a{T1, C1, S1, 1};
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(111), a), 1);
    s.Lesson(test_support::MakeLesson(QStringLiteral("1"), C2, S1, T1, 111));  // teacher busy
    s.Lesson(test_support::MakeLesson(QStringLiteral("2"), C1, S1, T2, 112));  // class busy
    s.TeacherState(T1, 113, 4);
    s.SubjectState(G, S1, 114, 4);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(111), a), 0);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(112), a), 0);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(113), a), 0);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(114), a), 0);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(121), a), 1);
    tagSUBJECTRESMOST most;
    most.GradeID = G;
    most.SubjectID = S1;
    most.Xingqi = 1;
    most.Tongshi = 1;  // C2 already has the subject at 111; at 121 nobody yet
    s.e.m_SubjectResMost.Insert(most);
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(121), a), 1);
    s.Lesson(test_support::MakeLesson(QStringLiteral("3"), C2, S1, T3, 121));
    EXPECT_EQ(s.e.CanPlaceOrdinaryAt(Slot(121), a), 0);
}

namespace {

// The teacher of the lesson with this ID, empty when there is none.
QString teacherOfLesson(const CPaikeEngine& e, const QString& id) {
    for (const tagCOURSEALL& l : e.m_CourseAll.ByID())
        if (l.ID == id)
            return l.TeacherID;
    return {};
}

}  // namespace

TEST(OrdinaryDriver, SlacksAreMeasuredAgainOnlyWhenTheBatchEnds) {
    // One day of four morning periods. A (T1, class 1) has one slot, slack 0; C (T3, class 2)
    // two slots, slack 1; B (T2, class 1, two lessons) slack 2: the first batch hands over A,
    // C, B. A takes B's class at 113, so measured again B and C both have slack 1 and B, later
    // in the teacher order, is taken first. Whether C or B comes second shows where the first
    // batch ended: 3 items, 4 lessons.
    struct Case {
        int speed;
        QString second;
    };
    const Case cases[] = {
        {0, T2},  // 正常: every item ends its batch
        {1, T3},  // 稍快: B = 4; after A 2 <= 4 - trunc(2 / 4 * 4) goes on, after C it ends
        {2, T2},  // 较快: 3 / 20 = 0
        {3, T2},  // 最快: 3 / 2 = 1; 2 > 1 - trunc(2 / 4 * 1)
    };
    const QString S2 = QStringLiteral("002");
    for (const Case& c : cases) {
        PlacementScene s({1}, 0, 4, 0, 0);
        s.Subject(S1, 1).Subject(S2, 1).Class(C1).Class(C2);
        s.Assign(T1, S1, C1, 1).Assign(T2, S2, C1, 2).Assign(T3, S1, C2, 1);
        for (const int code : {111, 112, 114})
            s.TeacherState(T1, code, 4);
        for (const int code : {113, 114})
            s.TeacherState(T3, code, 4);
        s.e.m_Speed = c.speed;
        ScriptedRand rand({}, true);
        s.e.PlaceOrdinaryLessons();
        EXPECT_EQ(teacherOfLesson(s.e, QStringLiteral("00000")), T1) << c.speed;
        EXPECT_EQ(teacherOfLesson(s.e, QStringLiteral("00001")), c.second) << c.speed;
        EXPECT_EQ(s.e.m_TeacherSubjects.GetSize(), 0) << c.speed;
    }
}
