/*
 * Tests the teacher-mode move checks of a Scene, CheckTeacherOrdinaryEmpty and
 * CheckTeacherOrdinaryOrdinary, which return "OK" or a refusal text. Each test builds a fresh
 * Scene, places lessons at slots S(day, part, period), sets tags, limits and switches, then
 * compares the text with a literal or with Scene::Reason naming the pair it expects to be blamed.
 * Moving a lesson to a slot in its class displaces whatever that class has there, so several tests
 * check which lesson the refusal names.
 */
#include "AdjustScene.h"

#include <gtest/gtest.h>

// Teacher mode: a move of one of the teacher's lessons is a swap inside the lesson's class.

using namespace adjust_test;

namespace {

// k1 and k2 start with g1, the grade code the SubjectTag calls use; k3 does not.
const QString k1 = QStringLiteral("00101");
const QString k2 = QStringLiteral("00102");
const QString k3 = QStringLiteral("00201");
const QString g1 = QStringLiteral("001");
const QString yuwen = QStringLiteral("001");
const QString shuxue = QStringLiteral("002");
const QString yingyu = QStringLiteral("003");
const QString wuli = QStringLiteral("004");
const QString zixi = QStringLiteral("009");
const QString zhang = QStringLiteral("001");
const QString li = QStringLiteral("002");
const QString wang = QStringLiteral("003");

TEST(TeacherModeChecks, OpeningTextsWhateverTheSwitches) {
    struct Case {
        tagTIMESLICE p, q;
        QString expected;
    };
    const Case cases[] = {
        {S(1, 1, 1), S(1, 1, 1), "同一节课不必调."},
        {S(1, 1, 1), S(2, 3, 1), "正课只能安排在上午或下午"},
        {S(1, 2, 1), S(2, 0, 1), "正课只能安排在上午或下午"},
        {S(1, 3, 1), S(2, 1, 1), "只有晚自习才能安排在晚上"},
        {S(1, 0, 1), S(2, 2, 1), "早读只能安排在早读时间"},
    };
    // The opening texts must come out the same whether SetAllConstraints gets 0 or 1.
    for (int on : {0, 1}) {
        for (const Case& c : cases) {
            Scene m;
            m.SetAllConstraints(on);
            const tagCOURSEALL p = m.Add(Lesson("p", k1, yuwen, zhang, c.p));
            EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(p, Empty(c.q)), c.expected);
            // The same expected text holds for an empty target and for zhang's own lesson in k2 at
            // that slot.
            EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(p, Lesson("q", k2, yuwen, zhang, c.q)), c.expected);
        }
    }
}

TEST(TeacherModeChecks, CombinedAndOddEvenLessonsAreNotDisplaced) {
    Scene m;
    const tagCOURSEALL p = m.Add(Lesson("p", k1, yuwen, zhang, S(1, 1, 1)));
    m.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(2, 1, 1));
    m.AddOddEven(QStringLiteral("0001"), k1, yingyu, wang, wuli, li, S(3, 1, 1));
    const tagCOURSEALL q2 = m.Add(Lesson("q2", k3, yuwen, zhang, S(2, 1, 1)));
    const tagCOURSEALL q3 = m.Add(Lesson("q3", k3, yuwen, zhang, S(3, 1, 1)));
    // p's class k1 holds the combined lesson at (2,1,1) and the odd/even lesson at (3,1,1), so
    // those are what p would displace. Ordinary targets and empty targets give slightly different
    // texts.
    EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(p, q2), "暂不支持合班课");
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(p, Empty(S(2, 1, 1))), "暂不支持合班");
    EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(p, q3), "暂不支持单双课");
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(p, Empty(S(3, 1, 1))), "暂不支持单双");
}

TEST(TeacherModeChecks, OneClassOneSubjectLeavesOnlyTheFixedTest) {
    Scene m;
    const tagCOURSEALL p = m.Add(Lesson("p", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL q = m.Add(Lesson("q", k1, yuwen, zhang, S(2, 2, 3)));
    // Tag value 4 on the teacher and on the subject at both slots does not refuse a same-class,
    // same-subject, same-teacher pair; only the fixed test is still run.
    m.TeacherTag(zhang, S(2, 2, 3), 4);
    m.SubjectTag(g1, yuwen, S(2, 2, 3), 4);
    m.SubjectTag(g1, yuwen, S(1, 1, 1), 4);
    EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(p, q), "OK");
    // A fixed lesson still stays where it is.
    Scene n;
    const tagCOURSEALL p2 = n.Add(Lesson("p", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL q2 = n.Add(Lesson("q", k1, yuwen, zhang, S(2, 2, 3)));
    // With tag value 2 at q's slot, the reason is Fixed for the pair p2, q2.
    n.SubjectTag(g1, yuwen, S(2, 2, 3), 2);
    EXPECT_EQ(n.CheckTeacherOrdinaryOrdinary(p2, q2), n.Reason(0, AdjustReason::Fixed, p2, q2));
}

TEST(TeacherModeChecks, TwoClassesTwoPassesAndTheTimetableBeforeTheMove) {
    Scene m;
    m.SetAllConstraints(0);
    const tagCOURSEALL p = m.Add(Lesson("p", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL q = m.Add(Lesson("q", k2, yuwen, zhang, S(2, 1, 1)));
    // What 一班 has at Q's slot and 二班 at P's slot: both 王's, who would only trade slots.
    const tagCOURSEALL y1 = m.Add(Lesson("y1", k1, shuxue, wang, S(2, 1, 1)));
    m.Add(Lesson("y2", k2, shuxue, wang, S(1, 1, 1)));
    // First pass: y1 would go to p's slot, where wang already has y2. This refuses even with every
    // switch off.
    EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(p, q), m.Reason(0, AdjustReason::TeacherBusy, p, y1));

    // The second pass alone refuses: 二班's displaced lesson is fixed.
    Scene n;
    const tagCOURSEALL p2 = n.Add(Lesson("p", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL q2 = n.Add(Lesson("q", k2, yuwen, zhang, S(2, 1, 1)));
    const tagCOURSEALL y2 = n.Add(Lesson("y2", k2, shuxue, li, S(1, 1, 1)));
    n.SubjectTag(g1, shuxue, S(1, 1, 1), 2);
    // Only the second pass, q2 moving within k2 and displacing y2, sees the fixed tag, so the
    // reason names q2 and y2.
    EXPECT_EQ(n.CheckTeacherOrdinaryOrdinary(p2, q2), n.Reason(0, AdjustReason::Fixed, q2, y2));
}

TEST(TeacherModeChecks, WholeDayFlagOfTheDailyTests) {
    struct Case {
        const char* name;
        tagTIMESLICE target;
        bool refused;
    };
    const Case cases[] = {
        {"same day, other part: flag 0", S(1, 2, 1), false},
        {"other day: flag 1", S(2, 1, 1), true},
        {"same day and part: no test", S(1, 1, 3), false},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL x = m.Add(Lesson("x", k1, yuwen, zhang, S(1, 1, 1)));
        m.Add(Lesson("o", k2, yuwen, zhang, S(1, 1, 2)));
        m.Add(Lesson("t", k2, yuwen, zhang, S(2, 2, 1)));
        m.TeacherDay(zhang, 1, 1, 0, 0, 2);
        m.TeacherDay(zhang, 2, 0, 0, 0, 1);
        // x sits at day 1, part 1; zhang also has o later in that part and t on day 2. Each case's
        // expected outcome follows from where the target falls against those lessons and zhang's
        // two TeacherDay rows.
        const tagCOURSEALL q = Empty(c.target);
        const QString expected =
            c.refused ? m.Reason(1, AdjustReason::TeacherDaily, x, q) : QStringLiteral("OK");
        EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, q), expected) << c.name;
    }
}

TEST(TeacherModeChecks, DisplacedSelfStudyAndTheMovingTeacher) {
    Scene m;
    const tagCOURSEALL x = m.Add(Lesson("x", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL ss = m.Add(SelfStudy("s", k1, zixi, S(2, 1, 1)));
    // With no tags, the self-study ss can simply take x's slot.
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, Empty(S(2, 1, 1))), "OK");
    m.SubjectTag(g1, zixi, S(1, 1, 1), 4);
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, Empty(S(2, 1, 1))), m.Reason(0, AdjustReason::SubjectUnavailable, x, ss));
    m.TeacherTag(zhang, S(2, 1, 1), 4);
    // The teacher tag at the target is reported instead of the subject tag that refused just
    // before.
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, Empty(S(2, 1, 1))), m.Reason(1, AdjustReason::TeacherUnavailable, x, ss));
    // In the ordinary-ordinary check the moving teacher is not tested.
    const tagCOURSEALL q = m.Add(Lesson("q", k2, yuwen, zhang, S(2, 1, 1)));
    // With the subject check off, the teacher tag at (2,1,1) still stands, yet the check passes,
    // so the moving teacher is not tested here.
    m.m_bSubjectAvailable = 0;
    EXPECT_EQ(m.CheckTeacherOrdinaryOrdinary(x, q), "OK");
}

TEST(TeacherModeChecks, DisplacedOrdinaryLessonInAnEmptyCellOfTheTeacher) {
    Scene m;
    const tagCOURSEALL x = m.Add(Lesson("x", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL y = m.Add(Lesson("y", k1, shuxue, li, S(3, 2, 2)));
    const tagCOURSEALL q = Empty(S(3, 2, 2));
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, q), "OK");
    // With every switch off the displaced teacher's clash still refuses.
    m.SetAllConstraints(0);
    // z puts li at (1,1,1), where y would land.
    m.Add(Lesson("z", k3, shuxue, li, S(1, 1, 1)));
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, q), m.Reason(0, AdjustReason::TeacherBusy, x, y));
    // z is removed so the period limits below are tested alone.
    m.m_CourseAll.RemoveByID(QStringLiteral("z"));
    m.SetAllConstraints(1);
    // T4 tests the displaced teacher before the moving one.
    m.TeacherPeriodMost(zhang, 2, 2, 1);
    m.Add(Lesson("w", k2, yuwen, zhang, S(5, 2, 2)));
    m.TeacherPeriodMost(li, 1, 1, 1);
    m.Add(Lesson("v", k2, shuxue, li, S(5, 1, 1)));
    // Both teachers break a period limit, but the reason names y, so li's limit is tested first.
    EXPECT_EQ(m.CheckTeacherOrdinaryEmpty(x, q), m.Reason(0, AdjustReason::TeacherPeriodWeekly, x, y));
}

}  // namespace
