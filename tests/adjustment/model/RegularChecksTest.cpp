/*
 * Tests the check methods for a lesson of the morning or afternoon (ordinary, combined or
 * odd/even) and for a self-study lesson, each against every kind of target cell. Each test builds
 * a Scene, adds lessons and slot marks, and compares the returned text with "OK", a fixed message,
 * or the text Reason gives for the expected refusal. Slots are written S(day, part, period), and
 * the cases treat part 0 as morning reading and part 3 as evening.
 */
#include "AdjustScene.h"

#include <gtest/gtest.h>

// The pair checks of the morning and afternoon, and the self-study checks of every group.

using namespace adjust_test;

namespace {

using Check = QString (CTiaokeModel::*)(tagCOURSEALL, tagCOURSEALL) const;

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
const QString zhao = QStringLiteral("004");

// These are the two refusals a regular lesson gets when either side would land in an evening or a
// morning-reading slot.
const QString kNotEvening = QStringLiteral("正课不能安排在晚上!");
const QString kNotReading = QStringLiteral("正课不能安排在早读课上!");

// Puts one side's teacher and subject of a pair on the copy, so that the expected Reason text
// names that side.
tagCOURSEALL withSide(tagCOURSEALL l, const QString& teacher, const QString& subject) {
    l.TeacherID = teacher;
    l.SubjectID = subject;
    return l;
}

// These refusals come before any constraint test, and either side can cause them. In
// "morning-reading first" the pair itself sits in part 0. In the last two cases the self-study
// cell is in the evening, so the regular lesson would move there.
TEST(RegularChecks, SameSlotAndPartOfTheDay) {
    Scene m;
    const tagCOURSEALL a = Lesson("a", k1, yuwen, zhang, S(1, 1, 1));
    tagCOURSEALL pair = Lesson("d", k1, shuxue, li, S(1, 0, 1), LessonOddEven);
    pair.DanshuangID = QStringLiteral("0001");
    tagCOURSEALL combined = Lesson("h", k1, shuxue, li, S(1, 0, 2), LessonCombined);
    combined.HebanID = QStringLiteral("01");
    struct Case {
        const char* name;
        Check check;
        tagCOURSEALL first, second;
        QString expected;
    };
    const Case cases[] = {
        {"own cell", &CTiaokeModel::CheckRegularOrdinaryOrdinary, a, a, "同一节课!"},
        {"evening lesson", &CTiaokeModel::CheckRegularOrdinaryOrdinary, a, Lesson("b", k1, shuxue, li, S(2, 3, 1)),
         kNotEvening},
        {"morning-reading lesson", &CTiaokeModel::CheckRegularOrdinaryOrdinary, a,
         Lesson("b", k1, shuxue, li, S(2, 0, 1)), kNotReading},
        {"morning-reading first", &CTiaokeModel::CheckRegularOrdinaryOddEven, a, pair, kNotReading},
        {"evening empty", &CTiaokeModel::CheckRegularOrdinaryEmpty, a, Empty(S(2, 3, 2)), kNotEvening},
        {"odd/even to an evening cell", &CTiaokeModel::CheckRegularOddEvenEmpty,
         [&] {
             tagCOURSEALL p = pair;
             p.Timeslice = S(1, 1, 3);
             return p;
         }(),
         Empty(S(2, 3, 2)), kNotEvening},
        {"morning-reading odd/even, selected empty cell", &CTiaokeModel::CheckRegularOddEvenEmpty, pair,
         Empty(S(2, 0, 2)), kNotReading},
        {"morning-reading combined, selected empty cell", &CTiaokeModel::CheckRegularCombinedEmpty, combined,
         Empty(S(2, 1, 2)), kNotReading},
        {"self-study of the evening", &CTiaokeModel::CheckRegularOddEvenSelfStudy,
         [&] {
             tagCOURSEALL p = pair;
             p.Timeslice = S(1, 2, 3);
             return p;
         }(),
         SelfStudy("s", k1, zixi, S(3, 3, 1)), kNotEvening},
        {"self-study of the evening, combined", &CTiaokeModel::CheckRegularCombinedSelfStudy,
         [&] {
             tagCOURSEALL c = combined;
             c.Timeslice = S(1, 2, 3);
             return c;
         }(),
         SelfStudy("s", k1, zixi, S(3, 3, 1)), kNotEvening},
    };
    for (const Case& c : cases)
        EXPECT_EQ((m.*c.check)(c.first, c.second), c.expected) << c.name;
}

// With every switch at 0, marks of 4 at the target no longer refuse; only a fixed lesson and a
// real teacher clash do.
TEST(RegularChecks, WithEverySwitchOffOnlyClashAndFixedRefuse) {
    Scene m;
    m.SetAllConstraints(0);
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL b = m.Add(Lesson("b", k1, shuxue, li, S(2, 2, 3)));
    m.TeacherTag(zhang, S(2, 2, 3), 4);
    m.SubjectTag(g1, yuwen, S(2, 2, 3), 4);
    EXPECT_EQ(m.CheckRegularOrdinaryOrdinary(a, b), "OK");
    // A mark of 2 on 数学 at b's own slot makes b fixed, and that is refused even with the switches
    // off.
    m.SubjectTag(g1, shuxue, S(2, 2, 3), 2);
    EXPECT_EQ(m.CheckRegularOrdinaryOrdinary(a, b), m.Reason(0, AdjustReason::Fixed, a, b));
    // 李 now teaches 二班 at a's slot, so moving b there is a clash.
    m.Add(Lesson("c", k2, wuli, li, S(1, 1, 1)));
    EXPECT_EQ(m.CheckRegularOrdinaryOrdinary(a, b), m.Reason(0, AdjustReason::TeacherBusy, a, b));
    // One teacher for both: no teacher test at all.
    const tagCOURSEALL b2 = Lesson("b", k1, wuli, zhang, S(2, 2, 3));
    // Both lessons are 张's, so his mark of 4 at a's slot is not tested, and the refusal that comes
    // is a subject one.
    m.SetAllConstraints(1);
    m.TeacherTag(zhang, S(1, 1, 1), 4);
    EXPECT_EQ(m.CheckRegularOrdinaryOrdinary(a, b2), m.Reason(1, AdjustReason::SubjectUnavailable, a, b2));
}

// Day 1's morning holds two 语文 (a and x), and day 2 holds two more (y in the morning, z in the
// afternoon). Moving to day 1's afternoon meets only that part's maximum. Moving to day 2 would
// make three there, so the daily test refuses. A move within the same morning tests no day at all.
TEST(RegularChecks, WholeDayFlagFollowsTheDay) {
    struct Case {
        const char* name;
        tagTIMESLICE target;
        const char* expected;  // "OK" or "2"
    };
    const Case cases[] = {
        {"another part of the day: only the part's maximum", S(1, 2, 1), "OK"},
        {"another day: the whole day too", S(2, 1, 1), "2"},
        {"another period of the same part: no daily test", S(1, 1, 3), "OK"},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 1, 1)));
        m.Add(Lesson("x", k1, yuwen, li, S(1, 1, 2)));
        m.Add(Lesson("y", k1, yuwen, li, S(2, 1, 2)));
        m.Add(Lesson("z", k1, yuwen, li, S(2, 2, 1)));
        m.SubjectDay(g1, yuwen, 1, 2, 0, 0, 2);  // the lesson's own morning is full
        m.SubjectDay(g1, yuwen, 2, 0, 0, 0, 2);
        const tagCOURSEALL empty = Empty(c.target);
        const QString expected = QString::fromUtf8(c.expected) == "OK"
                                     ? QStringLiteral("OK")
                                     : m.Reason(1, AdjustReason::SubjectDaily, a, empty);
        EXPECT_EQ(m.CheckRegularOrdinaryEmpty(a, empty), expected) << c.name;
    }
}

// a fills the one 英语 allowed in period 2 of part 1. Swapping with b in that same period keeps the
// week's count and is let through, but swapping with a pair in that period is still refused.
TEST(RegularChecks, WeeklyPeriodTestsSkipTheSamePeriodExceptForTheOrdinaryLessonAgainstAPair) {
    Scene m;
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yingyu, zhang, S(1, 1, 2)));
    m.SubjectPeriodMost(g1, yingyu, 1, 2, 1);  // the lesson itself fills its period
    const tagCOURSEALL b = m.Add(Lesson("b", k1, shuxue, li, S(3, 1, 2)));
    EXPECT_EQ(m.CheckRegularOrdinaryOrdinary(a, b), "OK");
    const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, wang, wuli, zhao, S(4, 1, 2));
    EXPECT_EQ(m.CheckRegularOrdinaryOddEven(a, pair), m.Reason(1, AdjustReason::SubjectPeriodWeekly, a, pair));
}

TEST(RegularChecks, EachMemberClassKeepsItsOwnSubjectLimits) {
    // The move re-creates the combined lesson in every member class: 二班's full morning of
    // 数学 on Tuesday refuses it, though 一班 (the class on show) has room.
    Scene m;
    const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 1, 1));
    m.Add(Lesson("x", k2, shuxue, wang, S(2, 1, 2)));
    m.SubjectDay(g1, shuxue, 2, 1, 0, 0, 0);
    const tagCOURSEALL empty = Empty(S(2, 1, 1));
    // The reason is built for 二班's copy, because the check names the member class at fault.
    tagCOURSEALL member = combined;
    member.BanjiID = k2;
    const QString expected = m.Reason(1, AdjustReason::SubjectDaily, member, empty);
    EXPECT_TRUE(expected.startsWith(QStringLiteral("二班 数学"))) << expected.toStdString();
    EXPECT_EQ(m.CheckRegularCombinedEmpty(combined, empty), expected);
    EXPECT_EQ(m.CheckEveningCombinedEmpty(
                  m.AddCombined(QStringLiteral("02"), shuxue, li, {k1, k2}, S(3, 3, 1)), Empty(S(2, 3, 1))),
              "OK");
}

TEST(RegularChecks, CombinedAgainstOrdinaryOfItsOwnTeacher) {
    Scene m;
    const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 1, 1));
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, li, S(2, 1, 1)));
    tagCOURSEALL member = combined;
    member.BanjiID = k2;
    // 二班 is free at the ordinary lesson's slot, where 李 still teaches 一班.
    EXPECT_EQ(m.CheckRegularOrdinaryCombined(a, combined),
              m.Reason(1, AdjustReason::TeacherBusy, member, Empty(S(2, 1, 1))));
    // With 二班 holding its own ordinary lesson there, that pair is judged with it first.
    Scene n;
    const tagCOURSEALL c2 = n.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 1, 1));
    const tagCOURSEALL other = n.Add(Lesson("o", k2, yuwen, zhang, S(2, 1, 1)));
    // Moving the combined lesson to S(2,1,1) sends 二班's lesson o back to S(1,1,1), where 张 is
    // marked 4. The refusal names o and 二班's copy.
    n.TeacherTag(zhang, S(1, 1, 1), 4);
    tagCOURSEALL m2 = c2;
    m2.BanjiID = k2;
    EXPECT_EQ(n.CheckRegularCombinedEmpty(c2, Empty(S(2, 1, 1))),
              n.Reason(1, AdjustReason::TeacherUnavailable, other, m2));
    // A second combined lesson holding 二班 at the target gets a fixed refusal text. So does 二班's
    // odd/even lesson that sits behind a self-study cell of 一班.
    n.AddCombined(QStringLiteral("02"), wuli, zhao, {k2, k3}, S(3, 1, 1));
    EXPECT_EQ(n.CheckRegularCombinedEmpty(c2, Empty(S(3, 1, 1))), "不可排.\r\n不支持合班课与合班!");
    n.AddOddEven(QStringLiteral("0001"), k2, wuli, zhao, yingyu, wang, S(4, 1, 1));
    EXPECT_EQ(n.CheckRegularCombinedSelfStudy(c2, SelfStudy("s", k1, zixi, S(4, 1, 1))),
              "不可排.\r\n不支持合班课与单双课!");
}

TEST(RegularChecks, OrdinaryAgainstAPairAndTwoPairs) {
    struct Case {
        const char* name;
        QString teacher;
        bool secondRow;
        bool expectBusy;
    };
    // teacher is a's teacher, and secondRow gives that teacher a 二班 lesson at the pair's slot,
    // where a would go. When a's teacher teaches both sides of the pair, no teacher test is made,
    // so even that lesson does not refuse.
    const Case cases[] = {
        {"both sides his, another class too", zhang, true, false},
        {"one side his", li, false, false},
        {"one side his, another class too", li, true, true},
        {"neither side, another class", wang, true, true},
    };
    for (const Case& c : cases) {
        Scene n;
        const bool both = c.teacher == zhang;
        const tagCOURSEALL p = n.AddOddEven(QStringLiteral("0001"), k1, yuwen, both ? zhang : li, shuxue,
                                            both ? zhang : zhao, S(1, 2, 1));
        const tagCOURSEALL a = n.Add(Lesson("a", k1, yingyu, c.teacher, S(2, 2, 1)));
        if (c.secondRow)
            n.Add(Lesson("x", k2, yingyu, c.teacher, S(1, 2, 1)));
        const QString expected = c.expectBusy ? n.Reason(1, AdjustReason::TeacherBusy, a, p) : QStringLiteral("OK");
        EXPECT_EQ(n.CheckRegularOrdinaryOddEven(a, p), expected) << c.name;
    }

    // A side teacher who teaches both sides of the other pair: no clash, no teacher test; its
    // subject is still tested.
    Scene m;
    // Both of p2's sides are 张's, so 张's lesson x and his mark at p2's slot do not refuse. 语文's
    // mark there does, and it is named with p1's 张/语文 side. With the switches off, 李's lesson y in
    // another class at that slot still clashes, and it is named with p1's 李/数学 side.
    const tagCOURSEALL p1 = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 1, 1));
    const tagCOURSEALL p2 = m.AddOddEven(QStringLiteral("0002"), k1, yingyu, zhang, wuli, zhang, S(2, 1, 1));
    m.Add(Lesson("x", k2, yuwen, zhang, S(2, 1, 1)));
    m.TeacherTag(zhang, S(2, 1, 1), 4);
    EXPECT_EQ(m.CheckRegularOddEvenOddEven(p1, p2), "OK");
    m.SubjectTag(g1, yuwen, S(2, 1, 1), 4);
    EXPECT_EQ(m.CheckRegularOddEvenOddEven(p1, p2),
              m.Reason(1, AdjustReason::SubjectUnavailable, withSide(p1, zhang, yuwen), p2));
    m.SetAllConstraints(0);
    m.Add(Lesson("y", k3, wuli, li, S(2, 1, 1)));
    EXPECT_EQ(m.CheckRegularOddEvenOddEven(p1, p2),
              m.Reason(1, AdjustReason::TeacherBusy, withSide(p1, li, shuxue), p2));
}

// Marks of 2 on both of the pair's subjects at its slot make it fixed, yet only the self-study
// check refuses it.
TEST(RegularChecks, FixedOddEvenLessonRefusedOnlyAgainstSelfStudy) {
    Scene m;
    const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 1, 1));
    m.SubjectTag(g1, yuwen, S(1, 1, 1), 2);
    m.SubjectTag(g1, shuxue, S(1, 1, 1), 2);
    const tagCOURSEALL other = m.AddOddEven(QStringLiteral("0002"), k1, yingyu, wang, wuli, zhao, S(2, 1, 1));
    const tagCOURSEALL ss = m.Add(SelfStudy("s", k1, zixi, S(3, 1, 1)));
    EXPECT_EQ(m.CheckRegularOddEvenEmpty(pair, Empty(S(4, 1, 1))), "OK");
    EXPECT_EQ(m.CheckRegularOddEvenOddEven(pair, other), "OK");
    EXPECT_EQ(m.CheckRegularOddEvenSelfStudy(pair, ss), m.Reason(1, AdjustReason::Fixed, pair, ss));
}

// expected is "OK", a literal text, or one digit giving the AdjustReason value, which is turned
// into Reason's text below. Unlike a regular lesson, a self-study lesson may go into an evening or
// morning-reading empty cell.
TEST(SelfStudyChecks, OnlyFixedLessonsAndSubjectTests) {
    struct Case {
        const char* name;
        bool selfStudyCell;    // else an empty cell
        QString otherSubject;  // of the cell's self-study lesson
        tagTIMESLICE target;
        int ownState;     // slot state of 自习 at the lesson's own slot
        int targetState;  // at the target
        bool subjectSwitches;
        QString expected;  // "OK", a text, or "<code>"
    };
    const tagTIMESLICE own = S(1, 1, 1);
    const Case cases[] = {
        {"own cell", true, zixi, own, 0, 0, true, "是同一节课!!!没调的必要."},
        {"same subject", true, zixi, S(2, 3, 1), 0, 4, true, "OK"},
        {"same subject, fixed", true, zixi, S(2, 3, 1), 2, 0, true, "0"},
        {"evening empty cell", false, {}, S(2, 3, 1), 0, 0, true, "OK"},
        {"morning-reading empty cell", false, {}, S(2, 0, 1), 0, 0, true, "OK"},
        {"fixed, forbidden target", false, {}, S(2, 3, 1), 2, 4, true, "1"},
        {"fixed, forbidden target, switches off", false, {}, S(2, 3, 1), 2, 4, false, "0"},
        {"switches off", true, yuwen, S(2, 3, 1), 0, 4, false, "OK"},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL a = m.Add(SelfStudy("a", k1, zixi, own));
        m.SubjectTag(g1, zixi, own, c.ownState);
        m.SubjectTag(g1, zixi, c.target, c.targetState);
        // Only the subject switches are turned off. In the last two cases this turns the target's
        // refusal (code 1) into the fixed one (code 0).
        if (!c.subjectSwitches)
            m.m_bSubjectAvailable = m.m_bSubjectDaily = m.m_bSubjectSimultaneous = m.m_bSubjectPeriodWeekly =
                m.m_bSubjectPartWeekly = 0;
        const tagCOURSEALL b = c.selfStudyCell ? m.Add(SelfStudy("b", k1, c.otherSubject, c.target)) : Empty(c.target);
        QString expected = c.expected;
        if (expected.size() == 1)
            expected = m.Reason(1, AdjustReason(expected.toInt()), a, b);
        const QString got = c.selfStudyCell ? m.CheckSelfStudySelfStudy(a, b) : m.CheckSelfStudyEmpty(a, b);
        EXPECT_EQ(got, expected) << c.name;
    }
}

// a fills the one 自习 allowed in period 3 of part 2. The empty cell in that period on day 4 is
// refused by the weekly period test, but a swap with b's self-study there is let through.
TEST(SelfStudyChecks, WeeklyTestsOfAMoveIntoTheSamePeriodOfAnotherDay) {
    Scene m;
    const tagCOURSEALL a = m.Add(SelfStudy("a", k1, zixi, S(1, 2, 3)));
    m.SubjectPeriodMost(g1, zixi, 2, 3, 1);  // the lesson itself fills its period
    const tagCOURSEALL empty = Empty(S(4, 2, 3));
    EXPECT_EQ(m.CheckSelfStudyEmpty(a, empty), m.Reason(1, AdjustReason::SubjectPeriodWeekly, a, empty));
    const tagCOURSEALL b = m.Add(SelfStudy("b", k1, yuwen, S(4, 2, 3)));
    EXPECT_EQ(m.CheckSelfStudySelfStudy(a, b), "OK");
}

// Part 3 already holds its one 自习 (c) and part 1 its one 语文 (d), so the swap breaks both part
// limits, and the refusal is named with a. Once 自习 is marked 4 at b's slot, the availability
// refusal is reported instead.
TEST(SelfStudyChecks, BothWaysWithTheSelfStudyCellNamedFirstForTheWeeklyTests) {
    Scene m;
    const tagCOURSEALL a = m.Add(SelfStudy("a", k1, zixi, S(1, 1, 1)));
    const tagCOURSEALL b = m.Add(SelfStudy("b", k1, yuwen, S(2, 3, 1)));
    m.SubjectPartMost(g1, zixi, 3, 1);
    m.Add(SelfStudy("c", k1, zixi, S(3, 3, 2)));
    m.SubjectPartMost(g1, yuwen, 1, 1);
    m.Add(Lesson("d", k1, yuwen, zhang, S(4, 1, 2)));
    EXPECT_EQ(m.CheckSelfStudySelfStudy(a, b), m.Reason(0, AdjustReason::SubjectPartWeekly, a, b));
    m.SubjectTag(g1, zixi, S(2, 3, 1), 4);
    EXPECT_EQ(m.CheckSelfStudySelfStudy(a, b), m.Reason(1, AdjustReason::SubjectUnavailable, a, b));
}

}  // namespace
