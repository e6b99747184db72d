/*
 * Exercises the engine's group placement phases: combined-class groups (Heban) in regular periods
 * and at morning reading, odd/even-week pairs (Danshuang) in both, ordinary morning reading,
 * self-study items, and a run with almost no lesson IDs left. Each test builds a school in a
 * CourseFixture, fixes the tick where random choices matter, and gets a loaded engine from
 * Prepared. It then calls one phase, one group, or one slot test. Results are read back through
 * Placed and the remaining counts in m_Hebanke, m_Danshuangke, m_Zixike, m_TeacherSubjects and
 * m_Progress.
 */
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "platform/db/Command.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <set>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// Turns a UTF-8 literal into a QString so IDs and subject names compare equal to what the engine
// stores.
QString S(const char* text) { return QString::fromUtf8(text); }

// The three classes ticked by default; tests that pass a smaller list leave the other classes
// outside the run.
const QStringList kAllClasses = {QStringLiteral("00101"), QStringLiteral("00102"), QStringLiteral("00103")};
// Copies the list into a std::vector, the form that Heban takes for a group's member classes.
std::vector<QString> allClasses() { return {kAllClasses.begin(), kAllClasses.end()}; }

// An engine with the run's input loaded for the ticked classes; the tick, and with it every
// engine's seed, is fixed.
std::unique_ptr<CPaikeEngine> Prepared(CourseFixture& course, const QStringList& ticked = kAllClasses) {
    // Each test gets its own engine over its own fixture, so lessons added for one case never
    // reach another.
    auto e = OpenEngine(course);
    // Ticking comes before LoadSchedulingInput, since the loaded input is limited to the ticked
    // classes.
    Tick(*e, ticked);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(e->LoadSchedulingInput());
    return e;
}

// The lessons of the working timetable that a phase added, in the order of their IDs.
std::vector<tagCOURSEALL> Placed(const CPaikeEngine& e) {
    // Only rows in m_CourseInsert are returned; lessons given to the fixture before the run are
    // not in it.
    std::vector<tagCOURSEALL> lessons = e.m_CourseInsert.ByID();
    // After the reversal index 0 holds the lowest ID, the first row the phase wrote, which the
    // self-study test relies on.
    std::reverse(lessons.begin(), lessons.end());  // the ID order is descending
    return lessons;
}

// A set, so the rows of one group or pair that share a slot count once: three member rows in slot
// 213 give the single code 213.
std::set<int> SlotCodes(const std::vector<tagCOURSEALL>& lessons) {
    std::set<int> codes;
    for (const tagCOURSEALL& l : lessons)
        codes.insert(l.Timeslice.Code());
    return codes;
}

// Every morning and afternoon slot of days 1 to 5 with 4 + 3 periods, except those kept.
std::vector<int> RegularCodesExcept(const std::set<int>& kept) {
    std::vector<int> codes;
    for (int day = 1; day <= 5; ++day) {
        for (int k = 1; k <= 4; ++k)
            if (!kept.count(day * 100 + 10 + k))
                codes.push_back(day * 100 + 10 + k);
        for (int k = 1; k <= 3; ++k)
            if (!kept.count(day * 100 + 20 + k))
                codes.push_back(day * 100 + 20 + k);
    }
    return codes;
}

}  // namespace

// ---- combined classes in the morning and afternoon ------------------------------------------

TEST(HebanPhase, GroupOfThreeWritesOneRowPerMemberInOneSlotAndLowersItsCountOnce) {
    CourseFixture course;
    SmallSchool(course);
    // H1 has teacher 001, subject 003, two lessons, and all three classes as members.
    course.Heban(S("H1"), S("001"), S("003"), 2, allClasses());
    // the teacher can teach in one slot only
    for (const int code : RegularCodesExcept({213}))
        course.TeacherRes(S("001"), code, 4);
    // The fixed tick makes the engine's random choices repeat from run to run.
    FixedTick tick(7);
    auto e = Prepared(course);
    // One call places one lesson of the group: a row for each member class, all in the same slot.
    e->PlaceHebanGroup(S("H1"));

    const auto placed = Placed(*e);
    ASSERT_EQ(placed.size(), 3u);
    std::set<QString> classes;
    std::set<QString> ids;
    for (const tagCOURSEALL& l : placed) {
        EXPECT_EQ(l.Timeslice.Code(), 213);
        EXPECT_EQ(l.Type, 2);
        EXPECT_EQ(l.HebanID, S("H1"));
        EXPECT_EQ(l.TeacherID, S("001"));
        EXPECT_EQ(l.SubjectID, S("003"));
        EXPECT_TRUE(l.DanshuangID.isEmpty());
        EXPECT_EQ(l.DS, 0);
        classes.insert(l.BanjiID);
        ids.insert(l.ID);
    }
    EXPECT_EQ(classes.size(), 3u);
    EXPECT_EQ(ids.size(), 3u);  // each row its own lesson ID
    // The group's remaining count drops from 2 to 1 for the three rows, while nPlaced counts every
    // row.
    EXPECT_EQ(e->m_Hebanke.GetTSByID(S("H1")).Jieshu, 1);
    EXPECT_EQ(e->m_Progress.nPlaced.load(), 3);
}

TEST(HebanPhase, DriverPlacesRegularGroupsCompletelyAndLeavesMorningReadingAndEveningGroups) {
    CourseFixture course;
    SmallSchool(course);
    // H1 has two lessons for two classes. H2's subject 004 and H3's subject 005 are the
    // morning-reading and evening subjects the driver must skip.
    course.Heban(S("H1"), S("001"), S("003"), 2, {S("00101"), S("00102")})
        .Heban(S("H2"), S("002"), S("004"), 1, {S("00101"), S("00102")})   // 早读
        .Heban(S("H3"), S("003"), S("005"), 1, {S("00102"), S("00103")});  // 晚自习
    FixedTick tick(3);
    auto e = Prepared(course);
    e->PlaceHebanLessons();

    const auto placed = Placed(*e);
    // Two lessons times two member classes give four rows, and the two lessons must sit in
    // different slots.
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(SlotCodes(placed).size(), 2u);
    for (const tagCOURSEALL& l : placed) {
        EXPECT_EQ(l.HebanID, S("H1"));
        // Part 1 or 2 means morning or afternoon, never morning reading or evening.
        EXPECT_TRUE(l.Timeslice.Wubie == 1 || l.Timeslice.Wubie == 2);
    }
    EXPECT_EQ(e->m_Hebanke.FindTSByID(S("H1")), -1);  // fully placed: gone
    EXPECT_GE(e->m_Hebanke.FindTSByID(S("H2")), 0);
    EXPECT_GE(e->m_Hebanke.FindTSByID(S("H3")), 0);
}

TEST(HebanPhase, SlotTestRefusesTheWholeGroupForOneBusyMemberOrTheTeacher) {
    struct Case {
        const char* name;
        tagCOURSEALL lesson;
        int expected;
    };
    // The first lesson is at 322, not the tested 111. The second occupies member class 00103 at
    // 111. The third occupies the group's teacher at 111 in class 00201, which is not a member.
    const Case cases[] = {
        {"free slot", MakeLesson(S("00001"), S("00101"), S("001"), S("002"), 322), 1},
        {"one member class busy", MakeLesson(S("00001"), S("00103"), S("001"), S("002"), 111), 0},
        {"the teacher busy in another class", MakeLesson(S("00001"), S("00201"), S("001"), S("001"), 111), 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Heban(S("H1"), S("001"), S("003"), 2, allClasses()).Lesson(c.lesson);
        auto e = Prepared(course);
        // CanPlaceHebanAt returns 1 only when every member class and the teacher are free at the
        // slot.
        EXPECT_EQ(e->CanPlaceHebanAt(S("H1"), Slot(111)), c.expected) << c.name;
    }
}

TEST(HebanPhase, NothingWithoutMorningAndAfternoonPeriods) {
    CourseFixture course;
    SmallSchool(course);
    // The Week arguments give no morning or afternoon periods, so the regular phase has no slot to
    // try.
    course.Week({1, 2, 3, 4, 5}, 1, 0, 0, 2).Heban(S("H1"), S("001"), S("003"), 2, {S("00101"), S("00102")});
    auto e = Prepared(course);
    e->PlaceHebanLessons();
    EXPECT_TRUE(Placed(*e).empty());
}

// ---- combined classes at morning reading ----------------------------------------------------

TEST(HebanZaoduPhase, ReadingGoesBesideTheSameClassesMainGroupOnQualifyingDaysOnly) {
    struct Case {
        const char* name;
        std::vector<QString> mainMembers;
        const char* mainTeacher;
        std::set<int> expectedCodes;
    };
    // The reading follows G1 only when G1 has exactly the same member classes and the same
    // teacher. The last two cases break one of these and must place nothing.
    const Case cases[] = {
        {"same classes, same teacher", {S("00101"), S("00102"), S("00103")}, "001", {101, 301}},
        {"main group with one class fewer", {S("00102"), S("00103")}, "001", {}},
        {"main group of another teacher", {S("00101"), S("00102"), S("00103")}, "002", {}},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        // ZhukeZaodu links main subject 001 to reading subject 004. G2 asks for three reading
        // lessons for all three classes.
        course.ZhukeZaodu(S("001"), S("004"))
            .Heban(S("G1"), S(c.mainTeacher), S("001"), 2, c.mainMembers)
            .Heban(S("G2"), S("001"), S("004"), 3, allClasses());
        // the main group's lessons already stand in morning period 1 of Monday and Wednesday
        int id = 1;
        // One G1 row per member at Monday and Wednesday morning period 1, with teacher
        // c.mainTeacher.
        for (const int code : {111, 311})
            for (const QString& banji : c.mainMembers)
                course.Lesson(MakeLesson(QString::asprintf("%05d", id++), banji, S("001"), S(c.mainTeacher), code, 2,
                                         S("G1")));
        auto e = Prepared(course);
        EXPECT_EQ(e->m_Hebanke.FindTSByID(S("G1")), -1) << c.name;  // already complete, still known as loaded
        const int done = e->PlaceHebanGroupZaodu(S("G2"));

        const auto placed = Placed(*e);
        // When the reading qualifies it goes to 101 and 301, the morning-reading slots of the two
        // days that open with G1.
        EXPECT_EQ(SlotCodes(placed), c.expectedCodes) << c.name;
        // Three member rows per placed reading lesson.
        EXPECT_EQ(placed.size(), 3 * c.expectedCodes.size()) << c.name;
        for (const tagCOURSEALL& l : placed) {
            EXPECT_EQ(l.Type, 2);
            EXPECT_EQ(l.HebanID, S("G2"));
            EXPECT_EQ(l.SubjectID, S("004"));
        }
        EXPECT_EQ(done, 0) << c.name;  // a third lesson finds no day
        // The count left is 3 minus the lessons placed: 1 in the first case, 3 in the others.
        EXPECT_EQ(e->m_Hebanke.GetTSByID(S("G2")).Jieshu, 3 - int(c.expectedCodes.size())) << c.name;
    }
}

TEST(HebanZaoduPhase, ReadingWithoutLinkedMainSubjectPlacesNothing) {
    CourseFixture course;
    SmallSchool(course);
    // No ZhukeZaodu link is set, so subject 004 has no main subject to follow.
    course.Heban(S("G2"), S("001"), S("004"), 1, {S("00101"), S("00102")});
    auto e = Prepared(course);
    e->PlaceHebanZaodu();
    EXPECT_TRUE(Placed(*e).empty());
    EXPECT_EQ(e->PlaceHebanGroupZaodu(S("G2")), 0);
}

// ---- odd/even-week pairs in the morning and afternoon ---------------------------------------

TEST(DanshuangPhase, PairOfTwoSlotsWritesFourRowsInTwoSlots) {
    CourseFixture course;
    SmallSchool(course);
    // D1 in class 00101 has two lessons. Teacher 001 gives subject 001 in odd weeks (DS 1), and
    // teacher 002 gives subject 002 in even weeks (DS 2).
    course.Danshuang(S("D1"), S("00101"), 2, S("001"), S("001"), S("002"), S("002"));
    FixedTick tick(11);
    auto e = Prepared(course, {S("00101")});
    e->PlaceDanshuangLessons();

    const auto placed = Placed(*e);
    // Each of the two lessons writes one row per week, so four rows in two slots.
    ASSERT_EQ(placed.size(), 4u);
    const auto codes = SlotCodes(placed);
    ASSERT_EQ(codes.size(), 2u);
    for (const int code : codes) {
        std::set<int> weeks;
        for (const tagCOURSEALL& l : placed) {
            if (l.Timeslice.Code() != code)
                continue;
            EXPECT_EQ(l.Type, 3);
            EXPECT_EQ(l.DanshuangID, S("D1"));
            EXPECT_EQ(l.BanjiID, S("00101"));
            EXPECT_TRUE(l.HebanID.isEmpty());
            EXPECT_EQ(l.TeacherID, l.DS == 1 ? S("001") : S("002"));
            EXPECT_EQ(l.SubjectID, l.DS == 1 ? S("001") : S("002"));
            weeks.insert(l.DS);
        }
        // Each slot must hold both weeks, one row each.
        EXPECT_EQ(weeks, (std::set<int>{1, 2}));
    }
    // The pair leaves m_Danshuangke once both of its lessons are placed.
    EXPECT_EQ(e->m_Danshuangke.FindBByID(S("D1")), -1);
    EXPECT_EQ(e->m_Progress.nPlaced.load(), 4);
}

TEST(DanshuangPhase, TeacherMayHoldOnlyTheOtherWeekOfAnotherPair) {
    struct Case {
        const char* name;
        std::vector<tagCOURSEALL> held;  // the odd side's teacher 001 at slot 111, in class 00102
        int expected;
    };
    // Teacher 001 holding the even week of pair X leaves the odd week free for D1. The odd week,
    // an ordinary lesson, or two even-week lessons at the same slot all refuse it.
    const Case cases[] = {
        {"nothing held", {}, 1},
        {"even week of another pair", {MakeLesson(S("00001"), S("00102"), S("003"), S("001"), 111, 3, {}, S("X"), 2)}, 1},
        {"odd week of another pair", {MakeLesson(S("00001"), S("00102"), S("003"), S("001"), 111, 3, {}, S("X"), 1)}, 0},
        {"an ordinary lesson", {MakeLesson(S("00001"), S("00102"), S("003"), S("001"), 111)}, 0},
        {"two lessons",
         {MakeLesson(S("00001"), S("00102"), S("003"), S("001"), 111, 3, {}, S("X"), 2),
          MakeLesson(S("00002"), S("00103"), S("003"), S("001"), 111, 3, {}, S("Y"), 2)},
         0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Danshuang(S("D1"), S("00101"), 1, S("001"), S("001"), S("002"), S("002"));
        for (const tagCOURSEALL& l : c.held)
            course.Lesson(l);
        auto e = Prepared(course, {S("00101")});
        // D1 asks for one lesson, and slot 111 is tested directly, so no tick is needed.
        EXPECT_EQ(e->CanPlaceDanshuangAt(S("D1"), Slot(111)), c.expected) << c.name;
    }
}

TEST(DanshuangPhase, WishedForSlotsComeFirstAndReadingOrEveningPairsAreLeft) {
    CourseFixture course;
    SmallSchool(course);
    course.Danshuang(S("D1"), S("00101"), 1, S("001"), S("001"), S("002"), S("002"))
        .Danshuang(S("D2"), S("00102"), 1, S("001"), S("004"), S("002"), S("006"))   // 早读/自习
        .Danshuang(S("D3"), S("00103"), 1, S("003"), S("005"), S("003"), S("005"))   // 晚自习
        .SubjectRes(S("001"), S("001"), 214, 1)
        .SubjectRes(S("001"), S("002"), 322, 3);  // 尽量不排 for the even side only: level 3 "either"
    FixedTick tick(5);
    auto e = Prepared(course);
    e->PlaceDanshuangLessons();
    const auto placed = Placed(*e);
    // Only D1 is placed: one lesson, two rows in the same slot.
    ASSERT_EQ(placed.size(), 2u);
    // 尽量排 of the odd side's subject (level 1 "either") before every other slot.
    EXPECT_EQ(SlotCodes(placed), (std::set<int>{214}));
    EXPECT_GE(e->m_Danshuangke.FindBByID(S("D2")), 0);
    EXPECT_GE(e->m_Danshuangke.FindBByID(S("D3")), 0);
}

// ---- odd/even-week pairs at morning reading ---------------------------------------------------

TEST(DanshuangZaoduPhase, ReadingPairGoesBesideTheMainPairWithTheSameTeachers) {
    struct Case {
        const char* name;
        const char* evenReadingTeacher;
        std::set<int> expectedCodes;
    };
    const Case cases[] = {
        {"same teachers in both weeks", "002", {101, 301}},
        {"even week read by another teacher", "003", {}},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        // Subject 007 is the even-side reading subject, linked to main subject 002 as 004 is to
        // 001.
        course.Subject(S("007"), S("数学早读"), 3)
            .ZhukeZaodu(S("001"), S("004"))
            .ZhukeZaodu(S("002"), S("007"))
            .Danshuang(S("P1"), S("00101"), 2, S("001"), S("001"), S("002"), S("002"))
            .Danshuang(S("P2"), S("00101"), 3, S("001"), S("004"), S(c.evenReadingTeacher), S("007"));
        // the main pair stands in morning period 1 of Monday and Wednesday, both weeks
        int id = 1;
        for (const int code : {111, 311}) {
            // Each day gets both weeks of P1: teacher 001 with subject 001 in DS 1, and teacher
            // 002 with subject 002 in DS 2.
            course.Lesson(MakeLesson(QString::asprintf("%05d", id++), S("00101"), S("001"), S("001"), code, 3, {},
                                     S("P1"), 1));
            course.Lesson(MakeLesson(QString::asprintf("%05d", id++), S("00101"), S("002"), S("002"), code, 3, {},
                                     S("P1"), 2));
        }
        auto e = Prepared(course, {S("00101")});
        EXPECT_EQ(e->m_Danshuangke.FindBByID(S("P1")), -1) << c.name;  // complete: known only as loaded
        e->PlaceDanshuangZaodu();

        const auto placed = Placed(*e);
        EXPECT_EQ(SlotCodes(placed), c.expectedCodes) << c.name;
        // Two rows per placed reading lesson, one per week.
        EXPECT_EQ(placed.size(), 2 * c.expectedCodes.size()) << c.name;
        for (const tagCOURSEALL& l : placed) {
            EXPECT_EQ(l.Type, 3);
            EXPECT_EQ(l.DanshuangID, S("P2"));
            EXPECT_EQ(l.SubjectID, l.DS == 1 ? S("004") : S("007"));
        }
        // P2 asked for three lessons but only two days open with P1, so one lesson stays due at
        // best.
        EXPECT_EQ(e->m_Danshuangke.GetBByID(S("P2")).Jieshu, 3 - int(c.expectedCodes.size())) << c.name;
    }
}

// Unlike the regular periods, a teacher who already has any lesson at the morning-reading slot,
// even the other week of another pair, refuses the side.
TEST(DanshuangZaoduPhase, SlotTestRefusesATeacherWithAnyLessonThere) {
    struct Case {
        const char* name;
        std::vector<tagCOURSEALL> held;
        int expected;
    };
    const Case cases[] = {
        {"nothing held", {}, 1},
        {"the odd side's teacher has the even week of another pair",
         {MakeLesson(S("00001"), S("00102"), S("004"), S("001"), 101, 3, {}, S("X"), 2)},
         0},
        {"the even side's teacher has the odd week of another pair",
         {MakeLesson(S("00001"), S("00102"), S("004"), S("002"), 101, 3, {}, S("X"), 1)},
         0},
        {"the class has a lesson there", {MakeLesson(S("00001"), S("00101"), S("006"), {}, 101, 4)}, 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Subject(S("007"), S("数学早读"), 3)
            .Danshuang(S("P2"), S("00101"), 1, S("001"), S("004"), S("002"), S("007"));
        for (const tagCOURSEALL& l : c.held)
            course.Lesson(l);
        auto e = Prepared(course, {S("00101")});
        EXPECT_EQ(e->CanPlaceDanshuangZaoduAt(S("P2"), Slot(101)), c.expected) << c.name;
    }
}

// ---- ordinary morning reading -----------------------------------------------------------------

TEST(OrdinaryZaoduPhase, ReadingOnlyOnDaysWhoseFirstLessonIsTheMainSubjectOfTheSameTeacher) {
    CourseFixture course;
    SmallSchool(course);
    // Teacher 001 owes five readings of subject 004 in class 00101.
    course.ZhukeZaodu(S("001"), S("004"))
        .Assign(S("001"), S("004"), S("00101"), 5)
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 211))
        .Lesson(MakeLesson(S("00003"), S("00101"), S("001"), S("001"), 511))
        // Thursday: the main subject, but another teacher
        .Lesson(MakeLesson(S("00004"), S("00101"), S("001"), S("002"), 411))
        // Wednesday: a combined lesson of the main subject
        .Lesson(MakeLesson(S("00005"), S("00101"), S("001"), S("001"), 311, 2, S("H9")));
    auto e = Prepared(course, {S("00101")});
    e->PlaceOrdinaryZaodu();

    const auto placed = Placed(*e);
    // Only Monday, Tuesday and Friday open with an ordinary subject-001 lesson by teacher 001.
    // Thursday has another teacher, and Wednesday's lesson is combined, so neither gets a reading.
    EXPECT_EQ(SlotCodes(placed), (std::set<int>{101, 201, 501}));
    for (const tagCOURSEALL& l : placed) {
        EXPECT_EQ(l.Type, 1);
        EXPECT_EQ(l.TeacherID, S("001"));
        EXPECT_EQ(l.SubjectID, S("004"));
    }
    // Three readings placed out of five leaves 2.
    EXPECT_EQ(e->m_TeacherSubjects.GetNum(S("001"), S("00101"), S("004")), 2);
}

TEST(OrdinaryZaoduPhase, NothingIsPlacedInTheseSchoolsAndSettings) {
    struct Case {
        const char* name;
        int mornum;
        bool linked;
        int mode;
    };
    const Case cases[] = {
        {"one morning period", 1, true, 1},
        {"no linked main subject", 4, false, 1},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Week({1, 2, 3, 4, 5}, 1, c.mornum, 3, 2)
            .Assign(S("001"), S("004"), S("00101"), 2)
            .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
        if (c.linked)
            course.ZhukeZaodu(S("001"), S("004"));
        auto e = Prepared(course, {S("00101")});
        // The mode is set after loading and before the phase runs, so the phase sees this value.
        e->m_MorningReading = c.mode;
        e->PlaceOrdinaryZaodu();
        EXPECT_TRUE(Placed(*e).empty()) << c.name;
        // The assignment's count of 2 stays unchanged when nothing is placed.
        EXPECT_EQ(e->m_TeacherSubjects.GetNum(S("001"), S("00101"), S("004")), 2) << c.name;
    }
}

// ---- self-study -----------------------------------------------------------------------------------

TEST(ZixiPhase, NoTeacherAndTheItemWithMostSpareSlotsFirst) {
    CourseFixture course;
    SmallSchool(course);
    // One self-study lesson of subject 006 per class of grade 001.
    course.GradeSubject(S("001"), S("006"), 1);
    // class 00102 is full but for two slots: slack 1; class 00101 is empty: slack 49
    int id = 1;
    // Parts 0 to 3 have 1, 4, 3 and 2 periods, so ten slots a day and fifty a week. Friday's
    // second morning period is 5 * 100 + 1 * 10 + 2 = 512.
    for (int day = 1; day <= 5; ++day)
        for (const auto& [wubie, periods] : std::vector<std::pair<int, int>>{{0, 1}, {1, 4}, {2, 3}, {3, 2}})
            for (int k = 1; k <= periods; ++k) {
                const int code = day * 100 + wubie * 10 + k;
                // Skipping 512 and 532 leaves 00102 two free slots against one lesson due, a slack
                // of 1. Empty 00101 has 50 free against 1, a slack of 49.
                if (code == 512 || code == 532)
                    continue;
                course.Lesson(MakeLesson(QString::asprintf("%05d", id++), S("00102"), S("001"), S("001"), code));
            }
    FixedTick tick(9);
    auto e = Prepared(course, {S("00101"), S("00102")});
    e->PlaceZixiLessons();

    const auto placed = Placed(*e);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].BanjiID, S("00101"));  // most slack: first, so the lower lesson ID
    EXPECT_EQ(placed[1].BanjiID, S("00102"));
    // 512 and 532 are the only slots left for 00102.
    EXPECT_TRUE(placed[1].Timeslice.Code() == 512 || placed[1].Timeslice.Code() == 532);
    for (const tagCOURSEALL& l : placed) {
        EXPECT_EQ(l.Type, 4);
        EXPECT_TRUE(l.TeacherID.isEmpty());
        EXPECT_EQ(l.SubjectID, S("006"));
    }
    // Both items were fully placed, so none remain.
    EXPECT_EQ(e->m_Zixike.GetSize(), 0);
}

TEST(ZixiPhase, FixedAndForbiddenSlotsAreNeverCandidatesAndTheRestStaysDue) {
    CourseFixture course;
    SmallSchool(course);
    // Three self-study lessons are asked for class 00101.
    course.GradeSubject(S("001"), S("006"), 3);
    for (int day = 1; day <= 5; ++day)
        for (const auto& [wubie, periods] : std::vector<std::pair<int, int>>{{0, 1}, {1, 4}, {2, 3}, {3, 2}})
            for (int k = 1; k <= periods; ++k) {
                const int code = day * 100 + wubie * 10 + k;
                if (code == 231)
                    continue;  // the one open slot, in the evening
                // Slot 101 gets level 2 and every other slot except 231 gets level 4. The result
                // below shows that neither level yields a candidate.
                course.SubjectRes(S("001"), S("006"), code, code == 101 ? 2 : 4);
            }
    FixedTick tick(1);
    auto e = Prepared(course, {S("00101")});
    // A return of 0 means the item could not be completed: only one of its three lessons had a
    // slot.
    EXPECT_EQ(e->PlaceZixiItem(tagZixike{S("00101"), S("006"), 3}), 0);
    EXPECT_EQ(SlotCodes(Placed(*e)), (std::set<int>{231}));
    // Three asked minus the one at 231 leaves 2 due.
    EXPECT_EQ(e->m_Zixike.Get(S("00101"), S("006")).Num, 2);
}

// ---- running out of lesson IDs --------------------------------------------------------------

TEST(GroupPhases, NoHalfGroupOrHalfPairWhenLessonIDsRunOut) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H1"), S("001"), S("003"), 1, allClasses())
        .Danshuang(S("D1"), S("00101"), 1, S("001"), S("001"), S("002"), S("002"));
    {
        // Every five-digit ID but one is taken, by lessons of a class outside the run.
        platform::db::Transaction transaction(course.Db());
        platform::db::Command insert(course.Db(), QStringLiteral("INSERT INTO CourseAll (ID, BanjiID, SubjectID, "
                                                                 "TeacherID, Timeslice, Type) VALUES (?, ?, ?, ?, ?, 1)"));
        // Every code from 00000 to 99999 except one is used, all by class 00201, which is not
        // ticked.
        for (int k = 0; k < 100000; ++k)
            if (k != 4711)
                insert.Execute({QString::asprintf("%05d", k), S("00201"), S("001"), S("009"), 101});
        transaction.Commit();
    }
    FixedTick tick(1);
    auto e = Prepared(course);
    e->PlaceHebanGroup(S("H1"));  // the second member row finds no ID
    // The group needs three IDs and finds one, so no row of it is kept.
    EXPECT_EQ(e->m_CourseInsert.GetCount(), 0);
    // The count is unchanged and nPlaced stays 0, since no row was written.
    EXPECT_EQ(e->m_Hebanke.GetTSByID(S("H1")).Jieshu, 1);
    EXPECT_EQ(e->m_Progress.nPlaced.load(), 0);
    // Running out of IDs also raises the stop flag.
    EXPECT_NE(e->m_Progress.bStop.load(), 0);
    // The pair needs two rows and also finds too few IDs, so it writes nothing and keeps its one
    // lesson due.
    EXPECT_EQ(e->PlaceDanshuangPair(S("D1")), 0);
    EXPECT_EQ(e->m_CourseInsert.GetCount(), 0);
    EXPECT_EQ(e->m_Danshuangke.GetBByID(S("D1")).Jieshu, 1);
}
