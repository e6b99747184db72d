/*
 * Tests the engine's two fixed-lesson passes on a small two-day school. PlaceSubjectFixedLessons
 * turns a grade's fixed state (2) for a subject at a slot into a lesson for each ticked class. It
 * first checks that the subject's type suits that part of the day, then picks a teacher by the
 * teacher's own state at the slot and lowers that teacher's due count. PlaceTeacherFixedLessons
 * starts from a teacher who is fixed at a slot and chooses one of that teacher's assignments to
 * fill it. Each test builds a fresh FixedSchool, sets states, runs one pass and then inspects the
 * lessons, the due counts and the collected messages.
 */
#include "PlacementScene.h"

#include "scheduling/engine/ZixiCounts.h"

#include <gtest/gtest.h>

using paike_test::PlacementScene;
using paike_test::Slot;

namespace {

const QString G = QStringLiteral("001");
const QString C1 = QStringLiteral("00101");
const QString C2 = QStringLiteral("00102");
const QString C3 = QStringLiteral("00103");
const QString YW = QStringLiteral("001");  // 语文, main
const QString TY = QStringLiteral("002");  // 体育, minor
const QString ZD = QStringLiteral("003");  // 早读
const QString WZX = QStringLiteral("004"); // 晚自习
const QString ZX = QStringLiteral("005");  // 自习
const QString SX = QStringLiteral("006");  // 数学, main
const QString T1 = QStringLiteral("T1");
const QString T2 = QStringLiteral("T2");
const QString T3 = QStringLiteral("T3");

using Codes = std::vector<int>;

// Two days, one morning-reading, four morning, two afternoon and two evening periods; grade 001
// with three classes of which 00101 and 00102 are ticked.
struct FixedSchool : PlacementScene {
    // Slot codes below read day*100 + part*10 + period, where part 0 is morning reading, 1
    // morning, 2 afternoon and 3 evening. For example, 112 is day 1, second morning period, and
    // 201 is day 2's morning reading.
    FixedSchool() : PlacementScene({1, 2}, 1, 4, 2, 2) {
        // The number after each ID is the subject type that the passes check against the part of
        // the day: 1 main, 2 minor, 3 morning reading, 4 evening study, 5 self-study.
        Subject(YW, 1, QStringLiteral("语文")).Subject(TY, 2, QStringLiteral("体育")).Subject(ZD, 3, QStringLiteral("早读"));
        Subject(WZX, 4, QStringLiteral("晚自习")).Subject(ZX, 5, QStringLiteral("自习")).Subject(SX, 1, QStringLiteral("数学"));
        Class(C1, QStringLiteral("高一(1)班")).Class(C2, QStringLiteral("高一(2)班"));
        // C3 goes straight into the class table rather than through Class(), so assignments to it
        // exist but the passes skip it.
        e.m_Classes.Insert(tagBANJIINFO{C3, QStringLiteral("高一(3)班"), {}});  // not ticked
        Teacher(T1, QStringLiteral("张老师")).Teacher(T2, QStringLiteral("李老师")).Teacher(T3, QStringLiteral("王老师"));
    }
};

}  // namespace

// T1's due count falls from 3 to 2, one per placed lesson. C3 gets nothing even though T3 owes it
// three lessons.
TEST(SubjectFixedLessons, OneLessonPerTickedClassWithItsOwnTeacher) {
    FixedSchool s;
    s.Assign(T1, YW, C1, 3).Assign(T2, YW, C2, 1).Assign(T3, YW, C3, 3);
    s.SubjectState(G, YW, 112, 2);
    s.e.PlaceSubjectFixedLessons();
    EXPECT_EQ(s.LessonAt(C1, 112).TeacherID, T1);
    EXPECT_EQ(s.LessonAt(C2, 112).TeacherID, T2);
    EXPECT_EQ(s.LessonAt(C1, 112).Type, 1);
    EXPECT_TRUE(s.SlotsOf(C3).empty());
    EXPECT_EQ(s.Due(T1, YW, C1), 2);
    EXPECT_EQ(s.e.m_TeacherSubjects.Find(T2, YW, C2), -1);  // its last lesson: the row left
    EXPECT_TRUE(s.messages.empty());
}

// Each case pairs a subject with a part of the day its type may not use. The pass reports once per
// ticked class, C2 before C1, places nothing and leaves T1's due count at 2.
TEST(SubjectFixedLessons, MisplacedFixedSlotsOneMessagePerTickedClassInDescendingOrder) {
    struct Case {
        QString subject;
        int slot;
        QString reason;
    };
    const Case cases[] = {
        {TY, 112, QStringLiteral("只有正课才能安排在上午或下午!")},
        {YW, 131, QStringLiteral("只有晚自习才能安排在晚上!")},
        {WZX, 201, QStringLiteral("只有早读科目才能安排在早读时间!")},
        {QStringLiteral("099"), 121, QStringLiteral("只有正课才能安排在上午或下午!")},  // no such subject
    };
    for (const Case& c : cases) {
        FixedSchool s;
        s.Assign(T1, c.subject, C1, 2).Assign(T1, c.subject, C2, 2);
        s.SubjectState(G, c.subject, c.slot, 2);
        s.e.PlaceSubjectFixedLessons();
        const QString name = s.e.m_Subjects.GetByID(c.subject).Quancheng;
        // The expected message ends with two spaces, the subject's full name, two more spaces and
        // the slot text.
        const QString tail = QStringLiteral("  ") + name + QStringLiteral("  ") + TimesliceText(Slot(c.slot));
        ASSERT_EQ(s.messages.size(), 2u) << c.slot;
        EXPECT_EQ(s.messages[0], QStringLiteral("错误|科目固定课设置有误!\r\n\r\n") + c.reason +
                                     QStringLiteral("\r\n\r\n高一(2)班") + tail);
        EXPECT_EQ(s.messages[1], QStringLiteral("错误|科目固定课设置有误!\r\n\r\n") + c.reason +
                                     QStringLiteral("\r\n\r\n高一(1)班") + tail);
        EXPECT_EQ(s.e.m_CourseAll.GetCount(), 0);
        EXPECT_EQ(s.Due(T1, c.subject, C1), 2);
    }
}

// Evening study at 132 and morning reading at 201 are accepted. Self-study gets no teacher and is
// drawn from the class's m_Zixike quota: the three fixed slots use up the quota of 3, and the
// emptied entry is removed.
TEST(SubjectFixedLessons, PartsOfTheDayThatSuitTheType) {
    FixedSchool s;
    s.Assign(T1, WZX, C1, 2).Assign(T2, ZD, C1, 2);
    s.SubjectState(G, WZX, 132, 2).SubjectState(G, ZD, 201, 2);
    s.e.m_Zixike.Insert(tagZixike{C1, ZX, 3});
    // Self-study may be fixed in any part of the day.
    s.SubjectState(G, ZX, 101, 2).SubjectState(G, ZX, 114, 2).SubjectState(G, ZX, 231, 2);
    s.e.PlaceSubjectFixedLessons();
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(s.LessonAt(C1, 132).TeacherID, T1);
    EXPECT_EQ(s.LessonAt(C1, 201).TeacherID, T2);
    for (const int code : {101, 114, 231}) {
        const tagCOURSEALL l = s.LessonAt(C1, code);
        EXPECT_EQ(l.Type, 4) << code;
        EXPECT_TRUE(l.TeacherID.isEmpty()) << code;
        EXPECT_EQ(l.SubjectID, ZX) << code;
    }
    EXPECT_EQ(GetZixiEntry(s.e.m_Zixike, tagZixike{C1, ZX, 0}).Num, 0);
    EXPECT_EQ(s.e.m_Zixike.GetSize(), 0);
}

// In each case placement stops without a message. The cases are: the only teacher forbidden (4) at
// the slot, the teacher busy in C3, a lesson already in C1 at 112, no assignment row left, and a
// slot outside the school's two days or outside the afternoon's two periods.
TEST(SubjectFixedLessons, NothingPlacedWithoutAMessage) {
    struct Case {
        const char* name;
        int slot;
        std::function<void(FixedSchool&)> setUp;
    };
    const Case cases[] = {
        {"the only teacher may not teach then", 112, [](FixedSchool& s) { s.TeacherState(T1, 112, 4); }},
        {"the teacher teaches another class then", 112,
         [](FixedSchool& s) { s.Lesson(test_support::MakeLesson(QStringLiteral("9"), C3, YW, T1, 112)); }},
        {"the lesson is already there (kept from an earlier run)", 112,
         [](FixedSchool& s) { s.Lesson(test_support::MakeLesson(QStringLiteral("9"), C1, YW, T2, 112)); }},
        {"no lesson of the subject due", 112, [](FixedSchool& s) { s.e.m_TeacherSubjects.RemoveByKey(T1, YW, C1); }},
        {"a day the school no longer teaches", 312, [](FixedSchool&) {}},
        {"a period the school no longer teaches", 126, [](FixedSchool&) {}},
    };
    for (const Case& c : cases) {
        FixedSchool s;
        s.Assign(T1, YW, C1, 2);
        s.SubjectState(G, YW, c.slot, 2);
        c.setUp(s);
        const int before = s.e.m_CourseAll.GetCount();
        s.e.PlaceSubjectFixedLessons();
        EXPECT_EQ(s.e.m_CourseAll.GetCount(), before) << c.name;
        // When setUp removed the assignment row, Due reports 0. Otherwise the count must stay at
        // 2.
        EXPECT_EQ(s.Due(T1, YW, C1), s.e.m_TeacherSubjects.Find(T1, YW, C1) < 0 ? 0 : 2) << c.name;
        EXPECT_TRUE(s.messages.empty()) << c.name;
    }
}

// The teacher's own state at the slot ranks them. Fixed (2) beats everything and preferred (1)
// beats allowed (0). An avoided (3) teacher can still be chosen, but a forbidden (4) one never is.
// Equal states go to the higher ID, as {0,0,0} choosing T3 shows.
TEST(SubjectFixedLessons, TeachersByTheirOwnStateThenHigherIDFirst) {
    struct Case {
        int stateT1, stateT2, stateT3;
        QString chosen;
    };
    const Case cases[] = {
        {0, 0, 0, T3},  // equal states: the higher teacher ID
        {2, 0, 1, T1},  // 一定排 first
        {3, 1, 0, T2},  // then 尽量排
        {3, 4, 3, T3},  // 不可排 never
        {4, 4, 4, QString()},
    };
    for (const Case& c : cases) {
        FixedSchool s;
        s.Assign(T1, YW, C1, 1).Assign(T2, YW, C1, 1).Assign(T3, YW, C1, 1);
        s.SubjectState(G, YW, 121, 2);
        s.TeacherState(T1, 121, c.stateT1).TeacherState(T2, 121, c.stateT2).TeacherState(T3, 121, c.stateT3);
        s.e.PlaceSubjectFixedLessons();
        EXPECT_EQ(s.LessonAt(C1, 121).TeacherID, c.chosen) << c.stateT1 << c.stateT2 << c.stateT3;
    }
}

// Both subjects are fixed for the grade at 113. SX, with the higher ID, takes the slot, and YW is
// dropped with no message and no change to T1's due count.
TEST(SubjectFixedLessons, TwoSubjectsFixedAtOneSlotTheHigherIDWins) {
    FixedSchool s;
    s.Assign(T1, YW, C1, 2).Assign(T2, SX, C1, 2);
    s.SubjectState(G, YW, 113, 2).SubjectState(G, SX, 113, 2);
    s.e.PlaceSubjectFixedLessons();
    EXPECT_EQ(s.LessonAt(C1, 113).SubjectID, SX);
    EXPECT_EQ(s.Due(T1, YW, C1), 2);
    EXPECT_TRUE(s.messages.empty());
}

// T1 is fixed at 122 and fills it with one assignment, ranked by the grade's subject state there.
// Preferred comes first and allowed comes before avoided; fixed and forbidden are excluded. Ties
// go to the higher subject ID, then the higher class ID.
TEST(TeacherFixedLessons, CandidatesBySubjectStateThenSubjectAndClassDescending) {
    struct Case {
        const char* name;
        int stateYWC1, stateYWC2, stateSXC1;
        QString banji, subject;
    };
    const Case cases[] = {
        {"equal states: higher subject, then higher class", 0, 0, 0, C1, SX},
        {"preferred first", 0, 1, 0, C2, YW},
        {"allowed before avoided", 3, 0, 3, C2, YW},
        {"fixed and forbidden are never candidates", 2, 4, 3, C1, SX},
    };
    for (const Case& c : cases) {
        FixedSchool s;
        // At 3 the same-subject neighbour preference of the next test stays off, so only states
        // and IDs decide.
        s.e.m_SubjectPerDay = 3;
        s.Assign(T1, YW, C1, 2).Assign(T1, YW, C2, 2).Assign(T1, SX, C1, 2);
        s.TeacherState(T1, 122, 2);
        s.SubjectState(G, YW, 122, c.stateYWC1);
        // One grade: the states of YW for C1 and C2 are the same row, so C2 takes grade 002.
        s.e.m_TeacherSubjects.RemoveByKey(T1, YW, C2);
        const QString c2 = QStringLiteral("00201");
        s.Class(c2, QStringLiteral("高二(1)班")).Assign(T1, YW, c2, 2);
        s.SubjectState(QStringLiteral("002"), YW, 122, c.stateYWC2);
        s.SubjectState(G, SX, 122, c.stateSXC1);
        s.e.PlaceTeacherFixedLessons();
        const QString banji = c.banji == C2 ? c2 : c.banji;
        EXPECT_EQ(s.LessonAt(banji, 122).SubjectID, c.subject) << c.name;
        EXPECT_EQ(s.LessonAt(banji, 122).TeacherID, T1) << c.name;
        EXPECT_EQ(s.e.m_CourseAll.GetCount(), 1) << c.name;
        EXPECT_TRUE(s.messages.empty()) << c.name;
    }
}

// T1 is fixed at 113 and may teach YW in C1 or C2. The YW lesson already in C1 at 114 decides the
// choice only when m_SubjectPerDay is 1.
TEST(TeacherFixedLessons, NeighbourOfTheSameSubjectFirstUnderConsecutivePeriods) {
    for (const int subjectPerDay : {1, 3}) {
        FixedSchool s;
        s.e.m_SubjectPerDay = subjectPerDay;
        s.Assign(T1, YW, C1, 2).Assign(T1, YW, C2, 2);
        s.TeacherState(T1, 113, 2);
        s.SubjectState(G, YW, 113, 0);
        s.Lesson(test_support::MakeLesson(QStringLiteral("9"), C1, YW, T2, 114));  // C1 has 语文 next
        s.e.PlaceTeacherFixedLessons();
        // Without the option the first candidate (higher class) wins.
        EXPECT_EQ(s.LessonAt(subjectPerDay == 1 ? C1 : C2, 113).TeacherID, T1) << subjectPerDay;
    }
}

// A message naming the teacher and slot appears only when classes still owe the teacher lessons
// but none can take the slot. A teacher who is already busy, or who owes nothing, is skipped
// silently. The lesson count never changes.
TEST(TeacherFixedLessons, MessageWhenNoCandidateFits) {
    struct Case {
        const char* name;
        int slot;
        std::function<void(FixedSchool&)> setUp;
        bool message;
    };
    const Case cases[] = {
        {"every class busy", 111,
         [](FixedSchool& s) {
             s.Lesson(test_support::MakeLesson(QStringLiteral("8"), C1, SX, T2, 111));
             s.Lesson(test_support::MakeLesson(QStringLiteral("9"), C2, SX, T3, 111));
         },
         true},
        {"an evening slot and no evening subject", 131, [](FixedSchool&) {}, true},
        {"the subject's weekly maximum for the period is reached", 111,
         [](FixedSchool& s) {
             // Both classes already have YW in day 2's first morning period. The row then caps
             // grade 001's YW at one lesson a week in morning period 1, so 111 is refused.
             for (const QString& c : {C1, C2})
                 s.Lesson(test_support::MakeLesson(QStringLiteral("9") + c, c, YW, T2, 211));
             tagSUBJECTTIMESLICEMOST most;
             most.GradeID = G;
             most.SubjectID = YW;
             most.Wubie = 1;
             most.Kejie = 1;
             most.MostNum = 1;
             s.e.m_SubjectTimesliceMost.Insert(most);
         },
         true},
        {"the teacher already teaches then: left out silently", 111,
         [](FixedSchool& s) { s.Lesson(test_support::MakeLesson(QStringLiteral("9"), C3, YW, T1, 111)); }, false},
        {"nothing due in the ticked classes: silent", 111,
         [](FixedSchool& s) {
             s.e.m_TeacherSubjects.RemoveByKey(T1, YW, C1);
             s.e.m_TeacherSubjects.RemoveByKey(T1, YW, C2);
         },
         false},
    };
    for (const Case& c : cases) {
        FixedSchool s;
        s.Assign(T1, YW, C1, 2).Assign(T1, YW, C2, 2);
        s.TeacherState(T1, c.slot, 2);
        c.setUp(s);
        const int before = s.e.m_CourseAll.GetCount();
        s.e.PlaceTeacherFixedLessons();
        EXPECT_EQ(s.e.m_CourseAll.GetCount(), before) << c.name;
        if (c.message) {
            ASSERT_EQ(s.messages.size(), 1u) << c.name;
            EXPECT_EQ(s.messages[0], QStringLiteral("|排教师固定课错误 \r\n\r\n张老师   ") + TimesliceText(Slot(c.slot)))
                << c.name;
        } else {
            EXPECT_TRUE(s.messages.empty()) << c.name;
        }
    }
}

// C1 has YW at 114, the last morning period, and at 122, the last afternoon period. The slots 113
// and 121 sit beside them. 111 and 112 have no YW neighbour, and 122 looks back only at the empty
// 121.
TEST(TeacherFixedLessons, AdjacencyOfTheSameSubjectWithinOnePart) {
    FixedSchool s;
    s.Lesson(test_support::MakeLesson(QStringLiteral("1"), C1, YW, T2, 114));
    s.Lesson(test_support::MakeLesson(QStringLiteral("2"), C1, YW, T2, 122));
    struct Case {
        int slot;
        bool next;
    };
    // Period 1 looks at period 2 only; the last period at the one before; no crossing of parts.
    for (const Case& c : {Case{113, true}, Case{121, true}, Case{111, false}, Case{112, false}, Case{122, false}}) {
        tagCOURSEALL l;
        l.BanjiID = C1;
        l.SubjectID = YW;
        l.Timeslice = Slot(c.slot);
        EXPECT_EQ(s.e.IsNextToSameSubject(l), c.next) << c.slot;
    }
    // Only day 1 holds YW lessons, so the first period of day 2 has no neighbour of that subject.
    EXPECT_FALSE(s.e.IsNextToSubjectLesson(YW, C1, Slot(211)));
}
