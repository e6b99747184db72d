#include "AdjustScene.h"

#include <gtest/gtest.h>

using namespace adjust_test;

namespace {

const QString k1 = QStringLiteral("00101");
const QString k2 = QStringLiteral("00102");
const QString k3 = QStringLiteral("00201");
const QString g1 = QStringLiteral("001");
const QString yuwen = QStringLiteral("001");
const QString shuxue = QStringLiteral("002");
const QString zhang = QStringLiteral("001");

TEST(ConstraintPredicates, SlotStatesRefuseOnlyForbiddenAndAnswerStatePlusOne) {
    struct Case {
        int tag;  // -1: no row stored
        int expected;
    };
    for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 0}}) {
        Scene m;
        if (c.tag >= 0) {
            m.SubjectTag(g1, yuwen, S(2, 1, 3), c.tag);
            m.TeacherTag(zhang, S(2, 1, 3), c.tag);
        }
        EXPECT_EQ(m.IsSubjectAvailable(yuwen, k1, S(2, 1, 3)), c.expected) << c.tag;
        EXPECT_EQ(m.IsTeacherAvailable(zhang, S(2, 1, 3)), c.expected) << c.tag;
        // Another grade, another slot: no row.
        EXPECT_EQ(m.IsSubjectAvailable(yuwen, k3, S(2, 1, 3)), 1);
        EXPECT_EQ(m.IsTeacherAvailable(zhang, S(2, 1, 4)), 1);
    }
}

TEST(ConstraintPredicates, SimultaneousCountsClassesOfEveryGradeAndEachCombinedMember) {
    struct Case {
        const char* name;
        int others;  // classes other than 00101 with the subject at the slot
        bool combined;
        int tongshi;
        int day;  // the day of the limit row
        int expected;
    };
    const Case cases[] = {
        {"no limit", 2, false, 0, 3, 1},
        {"one other of two", 1, false, 2, 3, 1},
        {"two others of two", 2, false, 2, 3, 0},
        {"combined class counts per member", 2, true, 2, 3, 0},
        {"a whole-week row limits nothing", 2, false, 2, 0, 1},
    };
    for (const Case& c : cases) {
        Scene m;
        m.SubjectDay(g1, yuwen, c.day, 0, 0, 0, 0, c.tongshi);
        const tagTIMESLICE slot = S(3, 2, 1);
        if (c.combined) {
            m.AddCombined(QStringLiteral("01"), yuwen, zhang, {k2, k3}, slot);
        } else {
            if (c.others >= 1)
                m.Add(Lesson("a", k3, yuwen, zhang, slot));  // another grade
            if (c.others >= 2)
                m.Add(Lesson("b", k2, yuwen, QStringLiteral("002"), slot));
        }
        EXPECT_EQ(m.CheckSubjectSimultaneous(yuwen, k1, slot), c.expected) << c.name;
    }
}

TEST(ConstraintPredicates, WeeklyPeriodMaximumCountsTheDaysAtThatPeriod) {
    for (const auto& [most, expected] : std::vector<std::pair<int, int>>{{0, 1}, {4, 0}, {5, 1}}) {
        Scene m;
        for (int day = 1; day <= 4; ++day)
            m.Add(Lesson(QStringLiteral("L%1").arg(day), k1, yuwen, zhang, S(day, 1, 3)));
        if (most)
            m.SubjectPeriodMost(g1, yuwen, 1, 3, most);
        m.TeacherPeriodMost(zhang, 1, 3, most);
        EXPECT_EQ(m.CheckSubjectPeriodWeekly(yuwen, k1, S(5, 1, 3)), expected) << most;
        EXPECT_EQ(m.CheckTeacherPeriodWeekly(zhang, S(5, 1, 3)), expected) << most;
        // Another period of the morning is not counted.
        EXPECT_EQ(m.CheckSubjectPeriodWeekly(yuwen, k1, S(5, 1, 2)), 1);
    }
}

TEST(ConstraintPredicates, WeeklyPartMaximum) {
    struct Case {
        const char* name;
        int evenum;
        int lessons;  // evening lessons of the subject and teacher, one per day
        int most;
        int expected;
    };
    const Case cases[] = {
        {"no limit", 2, 3, 0, 1},
        {"below", 2, 2, 3, 1},
        {"reached", 2, 3, 3, 0},
        {"no evening periods count nothing", 0, 3, 1, 1},
    };
    for (const Case& c : cases) {
        Scene m;
        m.m_School.Evenum = m.m_School.WubieJieshu[3] = c.evenum;
        for (int day = 1; day <= c.lessons; ++day)
            m.Add(Lesson(QStringLiteral("E%1").arg(day), k1, yuwen, zhang, S(day, 3, 1)));
        m.SubjectPartMost(g1, yuwen, 3, c.most);
        m.TeacherPartMost(zhang, 3, c.most);
        EXPECT_EQ(m.CheckSubjectPartWeekly(yuwen, k1, S(5, 3, 2)), c.expected) << c.name;
        EXPECT_EQ(m.CheckTeacherPartWeekly(zhang, S(5, 3, 2)), c.expected) << c.name;
    }
}

TEST(ConstraintPredicates, DailyMaximaOfThePartAndOfTheWholeDay) {
    struct Case {
        const char* name;
        std::vector<tagTIMESLICE> taken;  // the class's 语文 lessons (张老师) on day 2
        int mor, aft, eve, whole;
        int rowDay;
        tagTIMESLICE target;
        int wholeDay;
        int expected;
    };
    const Case cases[] = {
        {"evening maximum reached", {S(2, 3, 2)}, 0, 0, 1, 0, 2, S(2, 3, 1), 1, 0},
        {"evening ignores the whole day", {S(2, 1, 1), S(2, 1, 2)}, 0, 0, 1, 2, 2, S(2, 3, 1), 1, 1},
        {"morning maximum with flag 0", {S(2, 1, 1)}, 1, 0, 0, 0, 2, S(2, 1, 3), 0, 0},
        {"whole day not asked with flag 0", {S(2, 1, 1), S(2, 2, 1), S(2, 2, 2)}, 0, 0, 0, 3, 2, S(2, 1, 3), 0, 1},
        {"whole day with flag 1", {S(2, 1, 1), S(2, 2, 1), S(2, 2, 2)}, 0, 0, 0, 3, 2, S(2, 1, 3), 1, 0},
        {"whole day counts no evening", {S(2, 1, 1), S(2, 2, 1), S(2, 3, 1)}, 0, 0, 0, 3, 2, S(2, 1, 3), 1, 1},
        {"morning reading never refused", {S(2, 0, 1)}, 1, 1, 1, 1, 2, S(2, 0, 2), 1, 1},
        {"whole-week row limits nothing", {S(2, 3, 2)}, 0, 0, 1, 0, 0, S(2, 3, 1), 1, 1},
        {"another day's row limits nothing", {S(2, 3, 2)}, 0, 0, 1, 0, 3, S(2, 3, 1), 1, 1},
    };
    for (const Case& c : cases) {
        Scene m;
        int n = 0;
        for (const tagTIMESLICE& slot : c.taken)
            m.Add(Lesson(QStringLiteral("D%1").arg(n++), k1, yuwen, zhang, slot));
        m.SubjectDay(g1, yuwen, c.rowDay, c.mor, c.aft, c.eve, c.whole);
        m.TeacherDay(zhang, c.rowDay, c.mor, c.aft, c.eve, c.whole);
        EXPECT_EQ(m.CheckSubjectDaily(yuwen, k1, c.target, c.wholeDay), c.expected) << c.name;
        EXPECT_EQ(m.CheckTeacherDaily(zhang, c.target, c.wholeDay), c.expected) << c.name;
    }
}

TEST(ConstraintPredicates, SlotsAreCountedNotRows) {
    Scene m;
    // A combined lesson of three classes is one slot of its teacher; an odd/even slot whose
    // odd side has the subject is one slot of the class.
    m.AddCombined(QStringLiteral("01"), shuxue, zhang, {k1, k2, k3}, S(1, 3, 1));
    m.AddOddEven(QStringLiteral("0001"), k1, yuwen, QStringLiteral("002"), yuwen, QStringLiteral("003"), S(1, 3, 2));
    m.TeacherDay(zhang, 1, 0, 0, 2, 0);
    m.SubjectDay(g1, yuwen, 1, 0, 0, 2, 0);
    EXPECT_EQ(m.CheckTeacherDaily(zhang, S(1, 3, 2), 0), 1);
    EXPECT_EQ(m.CheckSubjectDaily(yuwen, k1, S(1, 3, 1), 0), 1);
    m.SubjectDay(g1, shuxue, 1, 0, 0, 0, 0, 3);
    EXPECT_EQ(m.CheckSubjectSimultaneous(shuxue, k1, S(1, 3, 1)), 0);
}

TEST(ConstraintPredicates, AMoveIsSeenAtOnce) {
    Scene m;
    m.SubjectDay(g1, yuwen, 4, 1, 0, 0, 0);
    EXPECT_EQ(m.CheckSubjectDaily(yuwen, k1, S(4, 1, 1), 0), 1);
    m.Add(Lesson("x", k1, yuwen, zhang, S(4, 1, 4)));
    EXPECT_EQ(m.CheckSubjectDaily(yuwen, k1, S(4, 1, 1), 0), 0);
    m.m_CourseAll.RemoveByID(QStringLiteral("x"));
    EXPECT_EQ(m.CheckSubjectDaily(yuwen, k1, S(4, 1, 1), 0), 1);
}

}  // namespace
