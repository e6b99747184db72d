#include "AdjustScene.h"
#include "adjustment/model/StripChecks.h"

#include <gtest/gtest.h>

// Checks that judge a combined or odd/even lesson as the whole it moves as: the simultaneous
// limit with every member class in place, and a pair that has nothing to be rebuilt from.

using namespace adjust_test;

namespace {

const QString k1 = QStringLiteral("00101");
const QString k2 = QStringLiteral("00102");
const QString k3 = QStringLiteral("00201");
const QString shuxue = QStringLiteral("002");
const QString yingyu = QStringLiteral("003");
const QString phrase = QStringLiteral("  科目不满足同时上课节数");

bool refusedForSimultaneity(const QString& text) { return text.endsWith(phrase); }

}  // namespace

TEST(WholeGroupChecks, ACombinedLessonGoesOnlyWhereTheSimultaneousLimitHoldsWithAllItsMembers) {
    struct Case {
        const char* name;
        std::vector<QString> members;
        bool otherClassHasIt;  // 三班, when no member, has 数学 at the target already
        int limit;
        int simultaneousSwitch;
        bool refused;
    };
    const Case cases[] = {
        {"three members under a limit of 2", {k1, k2, k3}, false, 2, 1, true},
        {"three members under a limit of 3", {k1, k2, k3}, false, 3, 1, false},
        {"two members and another class under a limit of 2", {k1, k2}, true, 2, 1, true},
        {"two members and another class under a limit of 3", {k1, k2}, true, 3, 1, false},
        {"the switch off", {k1, k2, k3}, false, 2, 0, false},
    };
    for (const Case& c : cases) {
        for (int wubie : {1, 3}) {  // the regular and the evening group
            Scene m;
            const tagTIMESLICE from = S(1, wubie, 1);
            const tagTIMESLICE target = S(2, wubie, 1);
            for (const QString& grade : {QStringLiteral("001"), QStringLiteral("002")})
                m.SubjectDay(grade, shuxue, 2, 0, 0, 0, 0, c.limit);
            const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), shuxue, QStringLiteral("002"),
                                                        c.members, from);
            if (c.otherClassHasIt)
                m.Add(Lesson("x", k3, shuxue, QStringLiteral("005"), target));
            m.m_bSubjectSimultaneous = c.simultaneousSwitch;
            const QString text = wubie == 3 ? m.CheckEveningCombinedEmpty(combined, Empty(target))
                                            : m.CheckRegularCombinedEmpty(combined, Empty(target));
            if (c.refused)
                EXPECT_TRUE(refusedForSimultaneity(text)) << c.name << " part " << wubie << ": " << text.toStdString();
            else
                EXPECT_EQ(text, QStringLiteral("OK")) << c.name << " part " << wubie;

            // Placing the same combined lesson from the strip is judged the same way.
            Scene strip;
            for (const QString& grade : {QStringLiteral("001"), QStringLiteral("002")})
                strip.SubjectDay(grade, shuxue, 2, 0, 0, 0, 0, c.limit);
            tagCOURSEALL unplaced = strip.AddCombined(QStringLiteral("01"), shuxue, QStringLiteral("002"), c.members,
                                                      from, false);
            unplaced.Timeslice = SplitTimeslice(1);  // its place in the strip
            if (c.otherClassHasIt)
                strip.Add(Lesson("x", k3, shuxue, QStringLiteral("005"), target));
            strip.m_bSubjectSimultaneous = c.simultaneousSwitch;
            if (wubie == 1) {
                const QString placed = CheckStripCombined(strip, unplaced, Empty(target));
                if (c.refused)
                    EXPECT_TRUE(refusedForSimultaneity(placed)) << "strip " << c.name << ": " << placed.toStdString();
                else
                    EXPECT_EQ(placed, QStringLiteral("OK")) << "strip " << c.name;
            }
        }
    }
}

TEST(WholeGroupChecks, TheMembersLessonsThatChangePlacesWithACombinedLessonAreCountedTogether) {
    // 数学 of three classes at Monday 1st; each class has its own 英语 at Tuesday 1st. Swapping
    // brings three 英语 lessons to Monday 1st at once.
    for (int limit : {2, 3}) {
        Scene m;
        m.SubjectDay(QStringLiteral("001"), yingyu, 1, 0, 0, 0, 0, limit);
        m.SubjectDay(QStringLiteral("002"), yingyu, 1, 0, 0, 0, 0, limit);
        const tagCOURSEALL combined =
            m.AddCombined(QStringLiteral("01"), shuxue, QStringLiteral("002"), {k1, k2, k3}, S(1, 1, 1));
        const tagCOURSEALL own = m.Add(Lesson("e1", k1, yingyu, QStringLiteral("003"), S(2, 1, 1)));
        m.Add(Lesson("e2", k2, yingyu, QStringLiteral("004"), S(2, 1, 1)));
        m.Add(Lesson("e3", k3, yingyu, QStringLiteral("005"), S(2, 1, 1)));
        const QString text = m.CheckRegularOrdinaryCombined(own, combined);
        if (limit == 2)
            EXPECT_TRUE(refusedForSimultaneity(text)) << text.toStdString();
        else
            EXPECT_EQ(text, QStringLiteral("OK"));
    }
}

TEST(WholeGroupChecks, AnOddEvenLessonWithoutSidesIsRefusedWhereverItWouldMove) {
    Scene m;
    // The pair's rows stand in the timetable, but the course holds no side for it.
    tagCOURSEALL odd = Lesson("d1", k1, QStringLiteral("001"), QStringLiteral("001"), S(1, 1, 1), LessonOddEven);
    odd.DanshuangID = QStringLiteral("07");
    odd.DS = 1;
    m.Add(odd);
    tagCOURSEALL even = odd;
    even.ID = QStringLiteral("d2");
    even.DS = 2;
    m.Add(even);
    tagCOURSEALL eveningOdd = odd;
    eveningOdd.Timeslice = S(1, 3, 1);
    const tagCOURSEALL ordinary = m.Add(Lesson("o", k1, shuxue, QStringLiteral("002"), S(1, 1, 2)));
    const tagCOURSEALL eveningOrdinary = m.Add(Lesson("v", k1, shuxue, QStringLiteral("002"), S(1, 3, 2)));
    const QString damaged = DamagedOddEvenText();
    EXPECT_EQ(m.CheckRegularOddEvenEmpty(odd, Empty(S(2, 1, 1))), damaged);
    EXPECT_EQ(m.CheckRegularOrdinaryOddEven(ordinary, odd), damaged);
    EXPECT_EQ(m.CheckRegularOddEvenSelfStudy(odd, SelfStudy("s", k1, QStringLiteral("009"), S(3, 1, 1))), damaged);
    EXPECT_EQ(m.CheckEveningOddEvenEmpty(eveningOdd, Empty(S(2, 3, 1))), damaged);
    EXPECT_EQ(m.CheckEveningOrdinaryOddEven(eveningOrdinary, eveningOdd), damaged);
    EXPECT_EQ(CheckStripOddEven(m, odd, Empty(S(2, 1, 1))), damaged);
    // The lesson itself is still "the same lesson" first.
    EXPECT_EQ(m.CheckRegularOddEvenEmpty(odd, Empty(S(1, 1, 1))), QStringLiteral("同一节课!"));
}
