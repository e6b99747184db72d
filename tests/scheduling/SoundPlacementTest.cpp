// Placements that must never go wrong whatever the order of trial: the simultaneous limit with
// every member class of a combined class in the slot, morning reading under 每天早读设置 随便,
// and a total that counts only what the phases can place.
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

const QStringList kAllClasses = {QStringLiteral("00101"), QStringLiteral("00102"), QStringLiteral("00103")};

std::unique_ptr<CPaikeEngine> Prepared(CourseFixture& course, const QStringList& ticked = kAllClasses) {
    auto e = OpenEngine(course);
    Tick(*e, ticked);
    EXPECT_TRUE(e->LoadSchedulingInput());
    return e;
}

// SmallSchool with a fourth class, 00104, and the simultaneous limit `tongshi` for subject 003
// in grade 001 on every day.
void FourClassesLimited(CourseFixture& course, int tongshi) {
    SmallSchool(course);
    course.Banji(S("00104"), S("高一(4)班"), S("4班"));
    for (int day = 1; day <= 5; ++day)
        course.Row("SubjectResMost", {{"GradeID", S("001")}, {"SubjectID", S("003")}, {"Xingqi", day}, {"Tongshi", tongshi}});
}

// Classes that have the subject at each slot of the working timetable.
std::map<int, int> ClassesPerSlot(const CPaikeEngine& e, const QString& subject) {
    std::map<int, std::set<QString>> classes;
    for (const tagCOURSEALL& l : e.m_CourseAll.ByBanjiID())
        if (l.SubjectID == subject)
            classes[l.Timeslice.Code()].insert(l.BanjiID);
    std::map<int, int> counts;
    for (const auto& [code, set] : classes)
        counts[code] = int(set.size());
    return counts;
}

}  // namespace

// ---- the simultaneous limit over combined classes --------------------------------------------

// A group of three under a limit of 2 can never sit anywhere; a group of two fits where no other
// class has the subject, and not beside one that has it.
TEST(CombinedSimultaneous, TheLimitHoldsWithEveryMemberClassInTheSlot) {
    struct Case {
        const char* name;
        std::vector<QString> members;
        bool otherClassAt111;
        int expected111;
        int expected112;
    };
    const Case cases[] = {
        {"three classes under 2", {S("00101"), S("00102"), S("00103")}, false, 0, 0},
        {"two classes under 2", {S("00101"), S("00102")}, false, 1, 1},
        {"two classes under 2 beside a third", {S("00101"), S("00102")}, true, 0, 1},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        FourClassesLimited(course, 2);
        course.Heban(S("H1"), S("001"), S("003"), 2, c.members);
        if (c.otherClassAt111)
            course.Lesson(MakeLesson(S("00001"), S("00104"), S("003"), S("002"), 111));
        auto e = Prepared(course, {S("00101"), S("00102"), S("00103"), S("00104")});
        EXPECT_EQ(e->CanPlaceHebanAt(S("H1"), Slot(111)), c.expected111) << c.name;
        EXPECT_EQ(e->CanPlaceHebanAt(S("H1"), Slot(112)), c.expected112) << c.name;
    }
}

TEST(CombinedSimultaneous, APhaseRunLeavesTheThreeClassGroupUnplacedAndKeepsTheLimitEverywhere) {
    CourseFixture course;
    FourClassesLimited(course, 2);
    course.Heban(S("H3"), S("001"), S("003"), 2, {S("00101"), S("00102"), S("00103")})
        .Heban(S("H2"), S("002"), S("003"), 3, {S("00103"), S("00104")})
        .Assign(S("003"), S("003"), S("00104"), 2);
    FixedTick tick(11);
    auto e = Prepared(course, {S("00101"), S("00102"), S("00103"), S("00104")});
    e->PlaceHebanLessons();
    e->PlaceOrdinaryLessons();
    EXPECT_EQ(e->m_Hebanke.GetTSByID(S("H3")).Jieshu, 2);  // nowhere to go
    EXPECT_EQ(e->m_Hebanke.FindTSByID(S("H2")), -1);        // fully placed
    for (const auto& [code, classes] : ClassesPerSlot(*e, S("003")))
        EXPECT_LE(classes, 2) << code;
}

// The morning-reading group is held to the same limit.
TEST(CombinedSimultaneous, MorningReadingGroupOfThreeUnderALimitOfTwoIsRefused) {
    for (const int tongshi : {2, 3}) {
        CourseFixture course;
        SmallSchool(course);
        for (int day = 1; day <= 5; ++day)
            course.Row("SubjectResMost",
                       {{"GradeID", S("001")}, {"SubjectID", S("004")}, {"Xingqi", day}, {"Tongshi", tongshi}});
        course.Heban(S("G2"), S("001"), S("004"), 1, {S("00101"), S("00102"), S("00103")});
        auto e = Prepared(course);
        EXPECT_EQ(e->CanPlaceHebanZaoduAt(S("G2"), Slot(101)), tongshi == 3 ? 1 : 0) << tongshi;
    }
}

TEST(CombinedSimultaneous, ASingleClassStillFillsTheLimitExactly) {
    CourseFixture course;
    FourClassesLimited(course, 2);
    course.Lesson(MakeLesson(S("00001"), S("00101"), S("003"), S("001"), 111));
    auto e = Prepared(course);
    EXPECT_EQ(e->CheckSubjectSimultaneous(S("003"), S("00102"), Slot(111)), 1);
    EXPECT_EQ(e->CheckSubjectSimultaneous(S("003"), S("00102"), Slot(111), 2), 0);
    EXPECT_EQ(e->CheckSubjectSimultaneous(S("003"), S("00102"), Slot(112), 2), 1);
}

// ---- morning reading under 每天早读设置 随便 ----------------------------------------------------

// No main subject is needed: the lessons go to the first morning-reading period the checks
// allow, one a day in the school's order of days, and only lessons beyond the days share one.
TEST(MorningReadingAnyDay, PlacedOnTheDaysTheChecksAllow) {
    struct Case {
        const char* name;
        int zaonum;
        int num;
        std::vector<int> forbidden;  // subject state 4
        std::vector<int> teacherBusy;
        std::set<int> expected;
    };
    const Case cases[] = {
        {"one a day from Monday", 1, 2, {}, {}, {101, 201}},
        {"a forbidden Monday and a busy Tuesday are passed over", 1, 2, {101}, {201}, {301, 401}},
        {"more lessons than days: two periods share the mornings", 2, 6, {}, {}, {101, 201, 301, 401, 501, 102}},
        {"more lessons than slots: the rest stays due", 1, 7, {}, {}, {101, 201, 301, 401, 501}},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Week({1, 2, 3, 4, 5}, c.zaonum, 4, 3, 2).Assign(S("001"), S("004"), S("00101"), c.num);
        for (const int code : c.forbidden)
            course.SubjectRes(S("001"), S("004"), code, 4);
        int id = 1;
        for (const int code : c.teacherBusy)
            course.Lesson(MakeLesson(QString::asprintf("%05d", id++), S("00102"), S("004"), S("001"), code));
        auto e = Prepared(course, {S("00101")});
        e->m_MorningReading = 0;
        e->PlaceOrdinaryZaodu();
        std::set<int> codes;
        for (const tagCOURSEALL& l : e->m_CourseInsert.ByID()) {
            EXPECT_EQ(l.Type, 1) << c.name;
            EXPECT_EQ(l.SubjectID, S("004")) << c.name;
            codes.insert(l.Timeslice.Code());
        }
        EXPECT_EQ(codes, c.expected) << c.name;
        EXPECT_EQ(e->m_TeacherSubjects.GetNum(S("001"), S("00101"), S("004")), c.num - int(c.expected.size()))
            << c.name;
    }
}

TEST(MorningReadingAnyDay, AWholeRunReachesFullCompletion) {
    CourseFixture course;
    SmallSchool(course);
    course.Assign(S("001"), S("004"), S("00101"), 3).Assign(S("002"), S("001"), S("00101"), 4);
    FixedTick tick(3);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101")});
    e->m_MorningReading = 0;
    e->BeginRun();
    e->SchedulingThread();
    EXPECT_EQ(e->m_Progress.nTotal.load(), 7);
    EXPECT_EQ(e->m_Progress.nPlaced.load(), 7);
}

// ---- the total counts what can be placed ---------------------------------------------------

TEST(SchedulingTotal, APairAddsOneLessonPerSidePerSlot) {
    struct Case {
        const char* name;
        std::vector<int> sides;  // the DS of each side row
        int expected;
    };
    const Case cases[] = {
        {"two sides", {1, 2}, 2 * 3},
        {"one side", {1}, 3},
        {"no side", {}, 0},
        {"three sides", {1, 2, 2}, 3 * 3},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Row("DanshuangkeB", {{"ID", S("D1")}, {"BanjiID", S("00101")}, {"Jieshu", 3}});
        int teacher = 1;
        for (const int ds : c.sides) {
            const QString t = QString::asprintf("%03d", teacher++);
            course.Row("DanshuangkeTS", {{"ID", S("D1")}, {"TeacherID", t}, {"SubjectID", t}, {"DS", ds}});
        }
        auto e = Prepared(course, {S("00101")});
        EXPECT_EQ(e->m_Progress.nTotal.load(), c.expected) << c.name;
    }
}
