#include "AdjustScene.h"

#include <gtest/gtest.h>

// The pair checks of the evening and morning-reading groups: ordinary, combined and odd/even
// lessons.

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

const QString kEvening = QStringLiteral("晚自习只能在晚上!");
const QString kMorning = QStringLiteral("早读只能在早上早读时间段!");

tagCOURSEALL withSide(tagCOURSEALL l, const QString& teacher, const QString& subject) {
    l.TeacherID = teacher;
    l.SubjectID = subject;
    return l;
}

TEST(GroupChecks, SameSlotComesFirstAndThenThePartOfTheDay) {
    Scene m;
    const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 3, 1), false);
    tagCOURSEALL oddEven = Lesson("d", k1, yuwen, zhang, S(1, 3, 1), LessonOddEven);
    oddEven.DanshuangID = QStringLiteral("0001");
    struct Case {
        const char* name;
        Check check;
        tagCOURSEALL first;
        tagCOURSEALL second;
        QString expected;
    };
    const tagCOURSEALL eve = Lesson("a", k1, yuwen, zhang, S(1, 3, 1));
    const tagCOURSEALL mr = Lesson("m", k1, yuwen, zhang, S(1, 0, 1));
    const Case cases[] = {
        {"evening O-O same slot", &CTiaokeModel::CheckEveningOrdinaryOrdinary, eve, eve, "同一节课!"},
        {"evening O-E same slot", &CTiaokeModel::CheckEveningOrdinaryEmpty, eve, Empty(S(1, 3, 1)), "同一节课!"},
        {"evening C-E same slot", &CTiaokeModel::CheckEveningCombinedEmpty, combined, Empty(S(1, 3, 1)), "同一节课!"},
        {"evening OE-OE same slot", &CTiaokeModel::CheckEveningOddEvenOddEven, oddEven, oddEven, "同一节课!"},
        {"evening O-E morning reading", &CTiaokeModel::CheckEveningOrdinaryEmpty, eve, Empty(S(2, 0, 1)), kEvening},
        {"evening O-O morning", &CTiaokeModel::CheckEveningOrdinaryOrdinary, eve,
         Lesson("b", k1, shuxue, li, S(2, 1, 1)), kEvening},
        {"evening O-E afternoon", &CTiaokeModel::CheckEveningOrdinaryEmpty, eve, Empty(S(2, 2, 1)), kEvening},
        {"evening OE-E afternoon", &CTiaokeModel::CheckEveningOddEvenEmpty, oddEven, Empty(S(2, 2, 1)), kEvening},
        {"evening O-OE afternoon", &CTiaokeModel::CheckEveningOrdinaryOddEven,
         Lesson("b", k1, shuxue, li, S(2, 2, 1)), oddEven, kEvening},
        {"evening C-E morning", &CTiaokeModel::CheckEveningCombinedEmpty, combined, Empty(S(2, 1, 1)), kEvening},
        {"morning reading O-E morning", &CTiaokeModel::CheckMorningReadingOrdinaryEmpty, mr, Empty(S(2, 1, 1)),
         kMorning},
        {"morning reading O-E evening", &CTiaokeModel::CheckMorningReadingOrdinaryEmpty, mr, Empty(S(2, 3, 1)),
         kMorning},
        {"morning reading O-O afternoon", &CTiaokeModel::CheckMorningReadingOrdinaryOrdinary, mr,
         Lesson("b", k1, shuxue, li, S(2, 2, 1)), kMorning},
        // A self-study lesson selected in the morning, an evening lesson in the cell.
        {"evening O-SS self-study of the morning", &CTiaokeModel::CheckEveningOrdinarySelfStudy, eve,
         SelfStudy("s", k1, zixi, S(2, 1, 1)), kEvening},
        {"evening C-SS self-study of the morning", &CTiaokeModel::CheckEveningCombinedSelfStudy, combined,
         SelfStudy("s", k1, zixi, S(2, 1, 1)), kEvening},
        {"evening OE-SS self-study of the morning", &CTiaokeModel::CheckEveningOddEvenSelfStudy, oddEven,
         SelfStudy("s", k1, zixi, S(2, 1, 1)), kEvening},
        {"morning reading OE-SS evening self-study", &CTiaokeModel::CheckMorningReadingOddEvenSelfStudy, oddEven,
         SelfStudy("s", k1, zixi, S(2, 3, 1)), kMorning},
    };
    for (const Case& c : cases)
        EXPECT_EQ((m.*c.check)(c.first, c.second), c.expected) << c.name;
}

TEST(GroupChecks, OrdinaryPairsTestTeachersOnlyWhenTheyDifferAndSubjectsOnlyWhenTheyDiffer) {
    Scene m;
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 3, 1)));
    const tagCOURSEALL sameTeacher = m.Add(Lesson("b", k1, shuxue, zhang, S(2, 3, 1)));
    // The teacher is "busy" at the other slot with the other lesson itself, and at his limit.
    m.TeacherTag(zhang, S(2, 3, 1), 4);
    EXPECT_EQ(m.CheckEveningOrdinaryOrdinary(a, sameTeacher), "OK");

    const tagCOURSEALL sameSubject = m.Add(Lesson("c", k1, yuwen, li, S(3, 3, 1)));
    m.SubjectTag(g1, yuwen, S(3, 3, 1), 4);
    EXPECT_EQ(m.CheckEveningOrdinaryOrdinary(a, sameSubject), "OK");
    // The fixed-lesson test runs all the same.
    m.SubjectTag(g1, yuwen, S(1, 3, 1), 2);
    EXPECT_EQ(m.CheckEveningOrdinaryOrdinary(a, sameSubject), m.Reason(1, AdjustReason::Fixed, a, sameSubject));
}

TEST(GroupChecks, BusyTeacherBeforeFixedLessonInOrdinaryPairsOnly) {
    Scene m;
    m.SetAllConstraints(0);
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 3, 1)));
    m.SubjectTag(g1, yuwen, S(1, 3, 1), 2);
    m.Add(Lesson("z", k2, yuwen, zhang, S(2, 3, 1)));
    const tagCOURSEALL b = m.Add(Lesson("b", k1, shuxue, li, S(2, 3, 1)));
    const tagCOURSEALL empty = Empty(S(2, 3, 1));
    const tagCOURSEALL selfStudy = SelfStudy("s", k1, zixi, S(2, 3, 1));
    EXPECT_EQ(m.CheckEveningOrdinaryOrdinary(a, b), m.Reason(1, AdjustReason::TeacherBusy, a, b));
    EXPECT_EQ(m.CheckEveningOrdinaryEmpty(a, empty), m.Reason(1, AdjustReason::Fixed, a, empty));
    EXPECT_EQ(m.CheckEveningOrdinarySelfStudy(a, selfStudy), m.Reason(1, AdjustReason::Fixed, a, selfStudy));
}

TEST(GroupChecks, SlotConditionsOfTheDailyAndWeeklyTests) {
    struct Case {
        const char* name;
        tagTIMESLICE from, to;
        bool periodLimit;
        QString expected;  // "4" for a refusal with reason 4
    };
    const Case cases[] = {
        // Within one evening: no daily test (the lesson itself would fill the day), but the
        // weekly maximum of the other period.
        {"same evening, other period", S(1, 3, 1), S(1, 3, 2), false, "OK"},
        {"same evening, other period, period limit", S(1, 3, 1), S(1, 3, 2), true, "4"},
        {"same period, other day", S(1, 3, 2), S(3, 3, 2), true, "OK-daily"},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, c.from));
        m.SubjectDay(g1, yuwen, c.from.Xingqi, 0, 0, 1, 0);
        m.SubjectDay(g1, yuwen, c.to.Xingqi == c.from.Xingqi ? 5 : c.to.Xingqi, 0, 0, 1, 0);
        m.Add(Lesson("x", k1, yuwen, zhang, S(4, 3, 2)));  // fills (evening, 2) once
        if (c.to.Xingqi != c.from.Xingqi)
            m.Add(Lesson("y", k1, yuwen, li, S(c.to.Xingqi, 3, 1)));  // fills the target's evening
        if (c.periodLimit)
            m.SubjectPeriodMost(g1, yuwen, 3, 2, c.from.Kejie == 2 ? 3 : 1);
        const tagCOURSEALL empty = Empty(c.to);
        QString expected = c.expected;
        if (expected == "4")
            expected = m.Reason(1, AdjustReason::SubjectPeriodWeekly, a, empty);
        if (expected == "OK-daily")
            expected = m.Reason(1, AdjustReason::SubjectDaily, a, empty);
        EXPECT_EQ(m.CheckEveningOrdinaryEmpty(a, empty), expected) << c.name;
        EXPECT_EQ(m.CheckMorningReadingOrdinaryEmpty(
                      Lesson("a", k1, yuwen, zhang, S(c.from.Xingqi, 0, 1)), Empty(S(c.to.Xingqi, 0, 2))),
                  "OK")
            << c.name << ": morning reading has no daily maximum";
    }
}

TEST(GroupChecks, WhoIsNamedWhenBothBreakTheirPeriodMaximum) {
    Scene m;
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 3, 1)));
    m.Add(Lesson("x", k1, yuwen, wang, S(3, 3, 2)));
    m.SubjectPeriodMost(g1, yuwen, 3, 2, 1);
    m.Add(SelfStudy("y", k1, zixi, S(4, 3, 1)));
    m.SubjectPeriodMost(g1, zixi, 3, 1, 1);
    m.Add(Lesson("z", k1, shuxue, wang, S(4, 3, 1)));
    m.SubjectPeriodMost(g1, shuxue, 3, 1, 1);
    const tagCOURSEALL selfStudy = m.Add(SelfStudy("s", k1, zixi, S(2, 3, 2)));
    const tagCOURSEALL ordinary = Lesson("o", k1, shuxue, li, S(2, 3, 2));
    EXPECT_EQ(m.CheckEveningOrdinarySelfStudy(a, selfStudy),
              m.Reason(0, AdjustReason::SubjectPeriodWeekly, a, selfStudy));
    EXPECT_EQ(m.CheckEveningOrdinaryOrdinary(a, ordinary), m.Reason(1, AdjustReason::SubjectPeriodWeekly, a, ordinary));
}

TEST(GroupChecks, EveningMoveKeepsTheSubjectsEveningMaximumPerDay) {
    Scene m;
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(1, 3, 1)));
    m.Add(Lesson("x", k1, yuwen, li, S(2, 3, 2)));
    m.SubjectDay(g1, yuwen, 2, 0, 0, 1, 0);
    const tagCOURSEALL empty = Empty(S(2, 3, 1));
    EXPECT_EQ(m.CheckEveningOrdinaryEmpty(a, empty), m.Reason(1, AdjustReason::SubjectDaily, a, empty));
    m.m_bSubjectDaily = 0;
    EXPECT_EQ(m.CheckEveningOrdinaryEmpty(a, empty), "OK");
}

TEST(GroupChecks, CombinedLessonsAreCheckedForEveryMemberClass) {
    struct Case {
        const char* name;
        int k2HasAtSlot;  // what 二班 has at the ordinary lesson's slot: 0 nothing, 2 combined, 3 odd/even
        bool liBusy;      // 李 teaches 三班 at the ordinary lesson's slot
        QString expected;
    };
    const Case cases[] = {
        {"every member free", 0, false, "OK"},
        {"member with a combined lesson", 2, false, "不可排.\r\n不支持合班课与合班!"},
        {"member with an odd/even lesson", 3, false, "不可排.\r\n不支持合班课与单双课!"},
        {"member free but the teacher busy", 0, true, "busy"},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 3, 1));
        const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(2, 3, 1)));
        if (c.k2HasAtSlot == 2)
            m.AddCombined(QStringLiteral("02"), wuli, zhao, {k2, k3}, S(2, 3, 1));
        if (c.k2HasAtSlot == 3)
            m.AddOddEven(QStringLiteral("0001"), k2, wuli, zhao, yingyu, wang, S(2, 3, 1));
        if (c.liBusy)
            m.Add(Lesson("l", k3, shuxue, li, S(2, 3, 1)));
        QString expected = c.expected;
        if (expected == "busy") {
            // 二班 comes first among the members; its empty cell takes the combined lesson.
            tagCOURSEALL member = combined;
            member.BanjiID = k2;
            expected = m.Reason(1, AdjustReason::TeacherBusy, member, Empty(S(2, 3, 1)));
            EXPECT_TRUE(expected.startsWith(QStringLiteral("二班 李老师"))) << expected.toStdString();
        }
        EXPECT_EQ(m.CheckEveningOrdinaryCombined(a, combined), expected) << c.name;
        EXPECT_EQ(m.CheckEveningCombinedEmpty(combined, Empty(S(2, 3, 1))), c.k2HasAtSlot || c.liBusy ? expected : "OK")
            << c.name;
    }
}

TEST(GroupChecks, CombinedLessonWithoutMembersAndWithSelfStudy) {
    Scene m;
    tagCOURSEALL lonely = Lesson("h", k1, shuxue, li, S(1, 3, 1), LessonCombined);
    lonely.HebanID = QStringLiteral("77");
    EXPECT_EQ(m.CheckEveningCombinedEmpty(lonely, Empty(S(2, 3, 1))), "OK");
    const tagCOURSEALL selfStudy = m.Add(SelfStudy("s", k1, zixi, S(2, 3, 1)));
    EXPECT_EQ(m.CheckEveningCombinedSelfStudy(lonely, selfStudy), "OK");
    m.SubjectTag(g1, zixi, S(2, 3, 1), 2);
    EXPECT_EQ(m.CheckEveningCombinedSelfStudy(lonely, selfStudy), m.Reason(0, AdjustReason::Fixed, lonely, selfStudy));

    // With members: the last member refuses although the first passes.
    Scene n;
    const tagCOURSEALL combined = n.AddCombined(QStringLiteral("01"), shuxue, li, {k1, k2}, S(1, 3, 1));
    const tagCOURSEALL ss = n.Add(SelfStudy("s", k1, zixi, S(2, 3, 1)));
    n.Add(Lesson("x", k2, yuwen, zhang, S(2, 3, 1)));
    n.TeacherTag(zhang, S(1, 3, 1), 4);
    tagCOURSEALL member = combined;
    member.BanjiID = k2;
    const tagCOURSEALL k2Lesson = Lesson("x", k2, yuwen, zhang, S(2, 3, 1));
    EXPECT_EQ(n.CheckEveningCombinedSelfStudy(combined, ss),
              n.Reason(1, AdjustReason::TeacherUnavailable, k2Lesson, member));
}

// ---- Odd/even-week lessons --------------------------------------------------------------------

TEST(OddEvenGroupChecks, EmptyCellTestsEverySideWithItsOwnTeacher) {
    Scene m;
    const tagCOURSEALL odd = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 3, 1));
    tagCOURSEALL even = odd;
    even.ID = QStringLiteral("00012");
    even.SubjectID = shuxue;
    even.TeacherID = li;
    const tagCOURSEALL empty = Empty(S(2, 3, 1));
    // Fixed at its own slot: not refused for it here.
    m.SubjectTag(g1, yuwen, S(1, 3, 1), 2);
    EXPECT_EQ(m.CheckEveningOddEvenEmpty(odd, empty), "OK");
    m.SetAllConstraints(0);
    m.Add(Lesson("l", k3, shuxue, li, S(2, 3, 1)));
    const QString expected = m.Reason(1, AdjustReason::TeacherBusy, withSide(odd, li, shuxue), empty);
    EXPECT_TRUE(expected.contains(QStringLiteral("李老师")));
    EXPECT_EQ(m.CheckEveningOddEvenEmpty(odd, empty), expected);
    EXPECT_EQ(m.CheckEveningOddEvenEmpty(even, empty), expected);
}

TEST(OddEvenGroupChecks, OrdinaryAgainstAPairLeavesOutTheTeachersOfItsSides) {
    struct Case {
        const char* name;
        QString oddTeacher, evenTeacher;
        QString teacher;    // of the ordinary lesson
        bool secondRow;     // the ordinary lesson's teacher teaches 二班 at the pair's slot
        bool unavailable;   // and may not teach there
        const char* expected;  // "OK", "10" or "7"
    };
    const Case cases[] = {
        {"both sides his, second row", zhang, zhang, zhang, true, true, "OK"},
        {"one side his", zhang, li, zhang, false, true, "OK"},
        {"one side his, second row", zhang, li, zhang, true, false, "10"},
        {"neither side", li, wang, zhang, false, false, "OK"},
        {"neither side, busy", li, wang, zhang, true, false, "10"},
        {"neither side, unavailable", li, wang, zhang, false, true, "7"},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL pair =
            m.AddOddEven(QStringLiteral("0001"), k1, yuwen, c.oddTeacher, shuxue, c.evenTeacher, S(1, 3, 1));
        const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, c.teacher, S(2, 3, 1)));
        if (c.secondRow)
            m.Add(Lesson("x", k2, yingyu, c.teacher, S(1, 3, 1)));
        if (c.unavailable)
            m.TeacherTag(c.teacher, S(1, 3, 1), 4);
        QString expected = c.expected;
        if (expected == "10")
            expected = m.Reason(1, AdjustReason::TeacherBusy, a, pair);
        if (expected == "7")
            expected = m.Reason(1, AdjustReason::TeacherUnavailable, a, pair);
        EXPECT_EQ(m.CheckEveningOrdinaryOddEven(a, pair), expected) << c.name;
    }
}

TEST(OddEvenGroupChecks, OrdinaryAgainstAPairTestsItsSubjectWhateverTheSlots) {
    struct Case {
        const char* name;
        QString subject;  // of the ordinary lesson
        int partMost, periodMost;
        int expectedCode;  // -1: OK
    };
    const Case cases[] = {
        {"evening maximum reached", yingyu, 1, 0, 5},
        {"period maximum reached", yingyu, 0, 1, 4},
        {"a side's subject is not tested", yuwen, 1, 1, -1},
    };
    for (const Case& c : cases) {
        Scene m;
        const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, li, shuxue, wang, S(1, 3, 1));
        const tagCOURSEALL a = m.Add(Lesson("a", k1, c.subject, zhang, S(2, 3, 1)));
        m.SubjectPartMost(g1, c.subject, 3, c.partMost);
        m.SubjectPeriodMost(g1, c.subject, 3, 1, c.periodMost);
        const QString expected =
            c.expectedCode < 0 ? QStringLiteral("OK") : m.Reason(1, AdjustReason(c.expectedCode), a, pair);
        EXPECT_EQ(m.CheckEveningOrdinaryOddEven(a, pair), expected) << c.name;
    }
    // The other side's subject is still tested at the ordinary lesson's slot.
    Scene m;
    const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, li, shuxue, wang, S(1, 3, 1));
    const tagCOURSEALL a = m.Add(Lesson("a", k1, yuwen, zhang, S(2, 3, 1)));
    m.SubjectTag(g1, shuxue, S(2, 3, 1), 4);
    EXPECT_EQ(m.CheckEveningOrdinaryOddEven(a, pair),
              m.Reason(0, AdjustReason::SubjectUnavailable, a, withSide(pair, wang, shuxue)));
}

TEST(OddEvenGroupChecks, TwoPairsCountTeachersOfEitherWeek) {
    Scene m;
    const tagCOURSEALL p1 = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 3, 1));
    // 李 teaches the even side of the first pair and the odd side of the second.
    const tagCOURSEALL p2 = m.AddOddEven(QStringLiteral("0002"), k1, yingyu, li, wuli, wang, S(2, 3, 1));
    m.TeacherTag(li, S(2, 3, 1), 4);
    EXPECT_EQ(m.CheckEveningOddEvenOddEven(p1, p2), "OK");
    m.Add(Lesson("x", k2, shuxue, li, S(2, 3, 1)));
    EXPECT_EQ(m.CheckEveningOddEvenOddEven(p1, p2), m.Reason(1, AdjustReason::TeacherBusy, withSide(p1, li, shuxue), p2));

    Scene n;
    const tagCOURSEALL q1 = n.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 0, 1));
    const tagCOURSEALL q2 = n.AddOddEven(QStringLiteral("0002"), k1, yingyu, zhao, wuli, wang, S(2, 0, 1));
    n.Add(Lesson("x", k2, wuli, wang, S(1, 0, 1)));
    const QString expected = n.Reason(0, AdjustReason::TeacherBusy, q1, withSide(q2, wang, wuli));
    EXPECT_TRUE(expected.startsWith(QStringLiteral("一班 王老师"))) << expected.toStdString();
    EXPECT_EQ(n.CheckMorningReadingOddEvenOddEven(q1, q2), expected);
}

TEST(OddEvenGroupChecks, SelfStudySubjectIsTestedOnceAndIsNeverFixed) {
    Scene m;
    const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yuwen, zhang, shuxue, li, S(1, 3, 1));
    const tagCOURSEALL ss = m.Add(SelfStudy("s", k1, zixi, S(2, 3, 1)));
    m.SubjectTag(g1, zixi, S(2, 3, 1), 2);
    EXPECT_EQ(m.CheckEveningOddEvenSelfStudy(pair, ss), "OK");
    m.SubjectTag(g1, zixi, S(1, 3, 1), 4);
    EXPECT_EQ(m.CheckEveningOddEvenSelfStudy(pair, ss), m.Reason(0, AdjustReason::SubjectUnavailable, pair, ss));
    // The pair's own fixed state refuses.
    m.SubjectTag(g1, yuwen, S(1, 3, 1), 2);
    EXPECT_EQ(m.CheckEveningOddEvenSelfStudy(pair, ss), m.Reason(1, AdjustReason::Fixed, pair, ss));
}

}  // namespace
