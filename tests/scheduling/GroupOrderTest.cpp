// The order in which the combined-class, odd/even-week and self-study phases try slots and take
// their items, pinned with a scripted generator: the thrown-away draw, the walk through the order
// of trial, whose slot states count, and which item goes first; and where each phase looks at a
// stop request.
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

#include <set>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// SmallSchool with a second grade of three classes and six more teachers.
void TwoGrades(CourseFixture& course) {
    SmallSchool(course);
    course.Grade(S("002"), S("高二"), 3)
        .Banji(S("00201"), S("高二(1)班"), S("1班"))
        .Banji(S("00202"), S("高二(2)班"), S("2班"))
        .Banji(S("00203"), S("高二(3)班"), S("3班"));
    for (int t = 4; t <= 9; ++t)
        course.Teacher(QString::asprintf("%03d", t), QString::asprintf("老师%d", t));
}

const QStringList kEveryClass = {S("00101"), S("00102"), S("00103"), S("00201"), S("00202"), S("00203")};

std::unique_ptr<CPaikeEngine> Prepared(CourseFixture& course, const QStringList& ticked = kEveryClass) {
    auto e = OpenEngine(course);
    Tick(*e, ticked);
    EXPECT_TRUE(e->LoadSchedulingInput());
    return e;
}

// The lessons a phase added, in the order they were recorded (ascending lesson ID).
std::vector<tagCOURSEALL> Placed(const CPaikeEngine& e) {
    std::vector<tagCOURSEALL> lessons = e.m_CourseInsert.ByID();
    std::reverse(lessons.begin(), lessons.end());
    return lessons;
}

// The slot of every recorded lesson, in recording order.
std::vector<int> SlotSequence(const CPaikeEngine& e) {
    std::vector<int> codes;
    for (const tagCOURSEALL& l : Placed(e))
        codes.push_back(l.Timeslice.Code());
    return codes;
}

// The order in which groups or pairs first appear among the recorded lessons.
std::vector<QString> FirstAppearance(const CPaikeEngine& e, bool byPair) {
    std::vector<QString> order;
    for (const tagCOURSEALL& l : Placed(e)) {
        const QString id = byPair ? l.DanshuangID : l.HebanID;
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    }
    return order;
}

// Script values: `size` zeros after the given positions are set.
std::vector<int> Keys(size_t size, std::initializer_list<std::pair<size_t, int>> set) {
    std::vector<int> values(size, 0);
    for (const auto& [at, value] : set)
        values[at] = value;
    return values;
}

// Forbids a teacher every morning and afternoon slot of the week but `open` of them.
void TeacherOpenIn(CourseFixture& course, const QString& teacher, int open) {
    int seen = 0;
    for (int day = 1; day <= 5; ++day)
        for (const auto& [wubie, periods] : {std::pair{1, 4}, std::pair{2, 3}})
            for (int k = 1; k <= periods; ++k)
                if (seen++ >= open)
                    course.TeacherRes(teacher, day * 100 + wubie * 10 + k, 4);
}

}  // namespace

// A group of classes of two grades: level 1 "both" needs the teacher and the subject for every
// member's grade at 1 (212), level 1 "either" takes a slot where only the second member's grade
// has it (314); then level 0 in descending key. The first draw after seeding is thrown away.
TEST(GroupOrder, CombinedClassTriesBothThenEitherOverEveryMemberThenHighestKeyAfterTheDiscardedDraw) {
    CourseFixture course;
    TwoGrades(course);
    course.Heban(S("H1"), S("001"), S("003"), 3, {S("00101"), S("00201")})
        .TeacherRes(S("001"), 212, 1)
        .SubjectRes(S("001"), S("003"), 212, 1)
        .SubjectRes(S("002"), S("003"), 212, 1)
        .SubjectRes(S("001"), S("003"), 314, 1);  // 00101 is the second member row (descending IDs)
    auto e = Prepared(course);
    // Draws: the discarded one, 212, 314, then the 33 slots of level 0 in the week's order, of
    // which the 26th is 423.
    ScriptedRand rand(Keys(36, {{0, 9}, {1, 7}, {2, 7}, {28, 500}}));
    e->PlaceHebanGroup(S("H1"));
    EXPECT_EQ(ScriptedRand::Drawn(), 36u);
    EXPECT_EQ(SlotSequence(*e), (std::vector<int>{212, 212, 314, 314, 423, 423}));
}

// The odd/even-week engine walks its order as every engine does: the highest key first, and
// among equal keys the slot later in the week. The first draw after seeding is thrown away.
TEST(GroupOrder, PairTriesHighestKeyFirstAfterTheDiscardedDraw) {
    CourseFixture course;
    TwoGrades(course);
    course.Danshuang(S("D1"), S("00101"), 2, S("001"), S("001"), S("002"), S("002"));
    auto e = Prepared(course);
    // Draws: the discarded one, then the 35 regular slots; the 11th is 214.
    std::vector<int> keys(36, 500);
    keys[11] = 900;
    ScriptedRand rand(keys);
    EXPECT_EQ(e->PlaceDanshuangPair(S("D1")), 1);
    EXPECT_EQ(SlotSequence(*e), (std::vector<int>{214, 214, 523, 523}));
}

// Self-study takes any part of the day, one group per level, highest key first, after the
// thrown-away draw.
TEST(GroupOrder, SelfStudyTriesEveryPartHighestKeyFirstAfterTheDiscardedDraw) {
    CourseFixture course;
    TwoGrades(course);
    course.GradeSubject(S("001"), S("006"), 2);
    auto e = Prepared(course, {S("00101")});
    // Draws: the discarded one, then the 50 slots of the week: 101 first, 132 tenth.
    ScriptedRand rand(Keys(51, {{0, 32000}, {1, 800}, {10, 900}}));
    EXPECT_EQ(e->PlaceZixiItem(tagZixike{S("00101"), S("006"), 2}), 1);
    EXPECT_EQ(SlotSequence(*e), (std::vector<int>{132, 101}));
}

// The drivers of groups and pairs sort once by slack and take the items from the end: the
// fewest spare slots first, whatever the order of the IDs.
TEST(GroupOrder, DriversPlaceTheGroupOrPairWithTheFewestSpareSlotsFirst) {
    {
        CourseFixture course;
        TwoGrades(course);
        course.Heban(S("H1"), S("001"), S("003"), 1, {S("00101"), S("00102")})  // 34 spare
            .Heban(S("H2"), S("002"), S("003"), 1, {S("00103"), S("00201")})     // 2 spare
            .Heban(S("H3"), S("003"), S("003"), 1, {S("00202"), S("00203")});    // 19 spare
        TeacherOpenIn(course, S("002"), 3);
        TeacherOpenIn(course, S("003"), 20);
        FixedTick tick(17);
        auto e = Prepared(course);
        e->PlaceHebanLessons();
        EXPECT_EQ(FirstAppearance(*e, false), (std::vector<QString>{S("H2"), S("H3"), S("H1")}));
    }
    {
        CourseFixture course;
        TwoGrades(course);
        course.Danshuang(S("P1"), S("00101"), 1, S("001"), S("001"), S("004"), S("002"))   // 34 spare
            .Danshuang(S("P2"), S("00102"), 1, S("002"), S("001"), S("005"), S("002"))     // 2 spare
            .Danshuang(S("P3"), S("00103"), 1, S("003"), S("001"), S("006"), S("002"));    // 19 spare
        TeacherOpenIn(course, S("002"), 3);
        TeacherOpenIn(course, S("003"), 20);
        FixedTick tick(17);
        auto e = Prepared(course);
        e->PlaceDanshuangLessons();
        EXPECT_EQ(FirstAppearance(*e, true), (std::vector<QString>{S("P2"), S("P3"), S("P1")}));
    }
}

// With a stop requested, the self-study and the ordinary morning-reading phases finish the item
// in hand and end; the combined-class and odd/even-week phases do not look at the flag.
TEST(GroupOrder, StopEndsSelfStudyAndMorningReadingAfterTheItemInHandOnly) {
    CourseFixture course;
    TwoGrades(course);
    course.GradeSubject(S("001"), S("006"), 1)
        .ZhukeZaodu(S("001"), S("004"))
        .Assign(S("001"), S("004"), S("00101"), 1)
        .Assign(S("002"), S("004"), S("00102"), 1)
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00102"), S("001"), S("002"), 211))
        .Heban(S("H1"), S("003"), S("003"), 1, {S("00201"), S("00202")})
        .Danshuang(S("D1"), S("00203"), 1, S("004"), S("001"), S("005"), S("002"));
    FixedTick tick(3);
    auto e = Prepared(course);
    e->m_MorningReading = 1;
    e->m_Progress.bStop = 1;

    e->PlaceOrdinaryZaodu();  // the class order from its end: 00101 first
    ASSERT_EQ(Placed(*e).size(), 1u);
    EXPECT_EQ(Placed(*e)[0].BanjiID, S("00101"));
    EXPECT_EQ(Placed(*e)[0].Timeslice.Code(), 101);

    e->PlaceZixiLessons();  // 00103, the class without a lesson, has the most spare slots
    ASSERT_EQ(Placed(*e).size(), 2u);
    EXPECT_EQ(Placed(*e)[1].BanjiID, S("00103"));
    EXPECT_EQ(Placed(*e)[1].SubjectID, S("006"));

    e->PlaceHebanLessons();
    e->PlaceDanshuangLessons();
    EXPECT_EQ(Placed(*e).size(), 6u);  // two member rows and two sides
    EXPECT_EQ(e->m_Hebanke.FindTSByID(S("H1")), -1);
    EXPECT_EQ(e->m_Danshuangke.FindBByID(S("D1")), -1);
}
