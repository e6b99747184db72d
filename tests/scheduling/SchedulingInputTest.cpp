#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "support/ReadingWords.h"

#include <gtest/gtest.h>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

int numOf(const CPaikeEngine& e, const char* teacher, const char* subject, const char* banji) {
    return e.m_TeacherSubjects.GetNum(S(teacher), S(banji), S(subject));
}

}  // namespace

TEST(SchedulingInput, CombinedClassOfThreeTickedCountsOncePerMember) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H1"), S("001"), S("003"), 2, {S("00101"), S("00102"), S("00103")})
        .Assign(S("001"), S("003"), S("00101"), 2)
        .Assign(S("001"), S("003"), S("00102"), 2)
        .Assign(S("001"), S("003"), S("00103"), 2);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102"), S("00103")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(e->m_Hebanke.GetTSSize(), 1);
    EXPECT_EQ(e->m_Hebanke.GetBSize(), 3);
    EXPECT_EQ(e->m_HebankeLoaded.GetBSize(), 3);
    // the combined periods cover the assignments completely
    EXPECT_EQ(e->m_TeacherSubjects.GetSize(), 0);
    EXPECT_EQ(e->m_Progress.nTotal.load(), 3 * 2);
}

// A combined class without members (a file from elsewhere) comes into no run and covers no
// assignment: the course opens with it and nothing is placed for it.
TEST(SchedulingInput, GroupWithoutMembersIsLeftOutAndCoversNothing) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H1"), S("001"), S("003"), 2, {}).Assign(S("001"), S("003"), S("00101"), 5);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102"), S("00103")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(e->m_Hebanke.GetTSSize(), 0);
    EXPECT_EQ(numOf(*e, "001", "003", "00101"), 5);
}

TEST(SchedulingInput, GroupWithUntickedMemberIsLeftOutButStillCoversTheAssignment) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H1"), S("001"), S("003"), 2, {S("00101"), S("00102")})
        .Assign(S("001"), S("003"), S("00101"), 5)
        .Assign(S("001"), S("003"), S("00102"), 5);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(e->m_Hebanke.GetTSSize(), 0);
    EXPECT_EQ(e->m_HebankeLoaded.GetTSSize(), 0);
    EXPECT_EQ(numOf(*e, "001", "003", "00101"), 3);
    EXPECT_EQ(numOf(*e, "001", "003", "00102"), 0);  // not ticked, not loaded
    EXPECT_EQ(e->m_Progress.nTotal.load(), 3);
}

TEST(SchedulingInput, OddEvenPairCountsTwicePerSlotAndCoversBothSides) {
    CourseFixture course;
    SmallSchool(course);
    course.Danshuang(S("D1"), S("00101"), 2, S("001"), S("001"), S("002"), S("002"))
        .Assign(S("001"), S("001"), S("00101"), 4)
        .Assign(S("002"), S("002"), S("00101"), 2);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(e->m_Danshuangke.GetBSize(), 1);
    EXPECT_EQ(e->m_Danshuangke.GetTSSize(), 2);
    EXPECT_EQ(numOf(*e, "001", "001", "00101"), 2);
    EXPECT_EQ(numOf(*e, "002", "002", "00101"), 0);  // fully covered: removed
    EXPECT_EQ(e->m_Progress.nTotal.load(), 2 * 2 + 2);
}

TEST(SchedulingInput, KeptLessonsLowerTheCounts) {
    CourseFixture course;
    SmallSchool(course);
    course.GradeSubject(S("001"), S("006"), 3)
        .Heban(S("H1"), S("002"), S("002"), 3, {S("00101"), S("00102")})
        .Danshuang(S("D1"), S("00101"), 2, S("003"), S("003"), S("001"), S("001"))
        .Assign(S("001"), S("001"), S("00101"), 5)
        // three stored ordinary lessons of the assignment
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 211))
        .Lesson(MakeLesson(S("00003"), S("00101"), S("001"), S("001"), 311))
        // one combined period, one row per member: lowers the group once
        .Lesson(MakeLesson(S("00004"), S("00101"), S("002"), S("002"), 112, 2, S("H1")))
        .Lesson(MakeLesson(S("00005"), S("00102"), S("002"), S("002"), 112, 2, S("H1")))
        // one odd/even slot, two rows: lowers the pair once
        .Lesson(MakeLesson(S("00006"), S("00101"), S("003"), S("003"), 113, 3, {}, S("D1"), 1))
        .Lesson(MakeLesson(S("00007"), S("00101"), S("001"), S("001"), 113, 3, {}, S("D1"), 2))
        // one self-study period
        .Lesson(MakeLesson(S("00008"), S("00101"), S("006"), {}, 121, 4))
        // a lesson at a slot outside the week lowers nothing
        .Lesson(MakeLesson(S("00009"), S("00101"), S("001"), S("001"), 711));
    auto e = OpenEngine(course);
    e->m_KeepExisting = 1;
    Tick(*e, {S("00101"), S("00102")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    // 5 - 2 (pair side 001/001) - 3 kept = 0 → removed
    EXPECT_EQ(numOf(*e, "001", "001", "00101"), 0);
    EXPECT_EQ(e->m_Hebanke.GetTSByID(S("H1")).Jieshu, 2);
    EXPECT_EQ(e->m_HebankeLoaded.GetTSByID(S("H1")).Jieshu, 3);
    EXPECT_EQ(e->m_Danshuangke.GetBByID(S("D1")).Jieshu, 1);
    EXPECT_EQ(e->m_Zixike.Get(S("00101"), S("006")).Num, 2);
    EXPECT_EQ(e->m_Zixike.Get(S("00102"), S("006")).Num, 3);
    EXPECT_EQ(e->m_CourseAll.GetCount(), 9);
    EXPECT_EQ(e->m_CourseSaved.GetCount(), 9);
    // 2 periods × 2 members + 1 slot × 2 sides + 2 + 3 self-study
    EXPECT_EQ(e->m_Progress.nTotal.load(), 4 + 2 + 2 + 3);
}

TEST(SchedulingInput, SelfStudyByClassNumberAndNothingTicked) {
    CourseFixture course;
    SmallSchool(course);
    course.Grade(S("002"), S("高二"), 12)
        .Banji(S("00203"), S("高二(3)班"))
        .Banji(S("00211"), S("高二(11)班"))
        .GradeSubject(S("002"), S("006"), 2)
        .Assign(S("001"), S("001"), S("00203"), 4);
    {
        auto e = OpenEngine(course);
        Tick(*e, {S("00203"), S("00211")});
        ASSERT_TRUE(e->LoadSchedulingInput());
        EXPECT_EQ(e->m_Zixike.GetSize(), 2);
        EXPECT_EQ(e->m_Zixike.Get(S("00211"), S("006")).Num, 2);
        EXPECT_EQ(e->m_Progress.nTotal.load(), 2 + 2 + 4);
    }
    {
        auto e = OpenEngine(course);
        Tick(*e, {});
        ASSERT_TRUE(e->LoadSchedulingInput());
        EXPECT_EQ(e->m_GradeSubjects.GetSize(), 1);
        EXPECT_EQ(e->m_TeacherSubjects.GetSize(), 0);
        EXPECT_EQ(e->m_Zixike.GetSize(), 0);
        EXPECT_EQ(e->m_Progress.nTotal.load(), 0);
    }
}

TEST(SchedulingInput, ClassItemsWithoutARecordAreNeverTicked) {
    CourseFixture course;
    SmallSchool(course);
    course.Assign(S("001"), S("001"), {}, 4);  // an assignment row without a class
    auto e = OpenEngine(course);
    e->SetTickedClassItems({-1, 99});
    e->CollectCheckedClasses();
    EXPECT_EQ(e->m_CheckedClasses.GetSize(), 0);
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(e->m_Progress.nTotal.load(), 0);
}

// Counts stored below zero ask for nothing: they neither take lessons off the total nor give an
// assignment more ordinary lessons than it has.
TEST(SchedulingInput, NegativeCountsAskForNothing) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H1"), S("001"), S("001"), -2, {S("00101"), S("00102")})
        .Danshuang(S("D1"), S("00101"), -1, S("001"), S("001"), S("002"), S("002"))
        .GradeSubject(S("001"), S("006"), -3)
        .Assign(S("001"), S("001"), S("00101"), 4)
        .Assign(S("001"), S("001"), S("00102"), 1);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    EXPECT_EQ(numOf(*e, "001", "001", "00101"), 4);
    EXPECT_EQ(numOf(*e, "001", "001", "00102"), 1);
    EXPECT_EQ(e->m_Progress.nTotal.load(), 4 + 1);
}

// A pair whose sides no phase places together (morning reading or evening study beside another
// type) is left out of the total: a whole run places everything else and reports it complete,
// instead of stopping short with no reason given.
TEST(SchedulingInput, PairsNoPhasePlacesAreLeftOutOfTheTotal) {
    CourseFixture course;
    SmallSchool(course);
    course.Danshuang(S("D0"), S("00101"), 2, S("001"), S("004"), S("002"), S("006"))   // 早读 / 自习
        .Danshuang(S("D1"), S("00101"), 1, S("003"), S("005"), S("002"), S("006"))     // 晚自习 / 自习
        .Danshuang(S("D2"), S("00102"), 2, S("001"), S("001"), S("002"), S("002"))     // 语文 / 数学
        .Danshuang(S("D3"), S("00102"), 1, S("001"), S("006"), S("003"), S("002"));   // 自习 / 数学
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102")});
    e->m_KeepExisting = 0;
    e->BeginRun();
    e->SchedulingThread();
    EXPECT_EQ(e->m_Progress.nTotal.load(), 2 * 2 + 1 * 2);
    EXPECT_EQ(e->m_Progress.nPlaced.load(), e->m_Progress.nTotal.load());
    for (int i = 0; i < e->m_CourseAll.GetCount(); ++i)
        EXPECT_EQ(e->m_CourseAll.GetAt(i).BanjiID, S("00102"));
}

// A pair of two morning readings is placed only into the morning reading before its main pair
// (the pair of the main subjects linked to the readings, with the same teachers week by week, in
// the same class). Without a link or without that main pair, whether it never existed or was
// deleted after the readings were paired, the run leaves the readings out of its total and
// reports itself complete; with both, they are counted and placed.
TEST(SchedulingInput, MorningReadingPairsWithoutLinksOrMainPairAreLeftOutOfTheTotal) {
    struct Case {
        const char* what;
        bool linkYuwen, linkShuxue;
        const char* evenReadingTeacher;
        const char* mainClass;  // empty: no main pair
        int total;
    };
    const std::vector<Case> cases = {
        {"complete", true, true, "002", "00101", 2 + 2},
        {"数学早读 unlinked", true, false, "002", "00101", 2},
        {"no links", false, false, "002", "00101", 2},
        {"even reading by another teacher", true, true, "003", "00101", 2},
        {"main pair in another class", true, true, "002", "00102", 2},
        {"no main pair", true, true, "002", "", 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Subject(S("007"), S("数学早读"), 3);
        if (c.linkYuwen)
            course.ZhukeZaodu(S("001"), S("004"));
        if (c.linkShuxue)
            course.ZhukeZaodu(S("002"), S("007"));
        // 语文 preferably in Monday's first period: the main pair stands there and its readings
        // have their day.
        course.SubjectRes(S("001"), S("001"), 111, 1);
        if (*c.mainClass)
            course.Danshuang(S("D0"), S(c.mainClass), 1, S("001"), S("001"), S("002"), S("002"));
        course.Danshuang(S("D1"), S("00101"), 1, S("001"), S("004"), S(c.evenReadingTeacher), S("007"));
        auto e = OpenEngine(course);
        Tick(*e, {S("00101"), S("00102")});
        e->m_KeepExisting = 0;
        FixedTick tick(7);
        e->BeginRun();
        e->SchedulingThread();
        EXPECT_EQ(e->m_Progress.nTotal.load(), c.total) << c.what;
        EXPECT_EQ(e->m_Progress.nPlaced.load(), c.total) << c.what;
        int readings = 0;
        for (int i = 0; i < e->m_CourseAll.GetCount(); ++i)
            if (e->m_CourseAll.GetAt(i).DanshuangID == S("D1")) {
                EXPECT_EQ(e->m_CourseAll.GetAt(i).Timeslice, (tagTIMESLICE{1, 1, 0})) << c.what;
                ++readings;
            }
        EXPECT_EQ(readings, c.total == 4 ? 2 : 0) << c.what;
    }
}

// A morning-reading combined class is placed only into the morning reading before its main group
// (a combined class of the main subject linked to the reading, with the same teacher and exactly
// the same classes, placed in the morning and afternoon). Without the link or that group the run
// leaves the reading out of its total and reports itself complete; with both, it is counted and
// placed.
TEST(SchedulingInput, MorningReadingGroupsWithoutLinkOrMainGroupAreLeftOutOfTheTotal) {
    struct Case {
        const char* what;
        bool link;
        const char* mainTeacher;                // empty: no main group
        std::vector<QString> mainClasses;
        const char* mainSubject;
        int total;                              // of the reading group's lessons
    };
    const std::vector<Case> cases = {
        {"complete", true, "001", {S("00101"), S("00102")}, "001", 2},
        {"语文早读 unlinked", false, "001", {S("00101"), S("00102")}, "001", 0},
        {"main group by another teacher", true, "002", {S("00101"), S("00102")}, "001", 0},
        {"main group of other classes", true, "001", {S("00101"), S("00103")}, "001", 0},
        {"main group of more classes", true, "001", {S("00101"), S("00102"), S("00103")}, "001", 0},
        {"main group of evening study", true, "001", {S("00101"), S("00102")}, "005", 0},
        {"no main group", true, "", {}, "001", 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        if (c.link)
            course.ZhukeZaodu(S(c.mainSubject), S("004"));
        // The main subject preferably in Monday's first period: the main group stands there and
        // its reading has its day.
        course.SubjectRes(S("001"), S(c.mainSubject), 111, 1);
        if (*c.mainTeacher)
            course.Heban(S("H0"), S(c.mainTeacher), S(c.mainSubject), 1, c.mainClasses);
        course.Heban(S("H1"), S("001"), S("004"), 1, {S("00101"), S("00102")});
        auto e = OpenEngine(course);
        Tick(*e, {S("00101"), S("00102"), S("00103")});
        e->m_KeepExisting = 0;
        e->m_EveningStudy = 0;  // an evening group of one period is placed period by period
        FixedTick tick(7);
        e->BeginRun();
        e->SchedulingThread();
        int mains = 0, readings = 0;
        for (int i = 0; i < e->m_CourseAll.GetCount(); ++i) {
            const tagCOURSEALL lesson = e->m_CourseAll.GetAt(i);
            if (lesson.HebanID == S("H0"))
                ++mains;
            if (lesson.HebanID == S("H1")) {
                EXPECT_EQ(lesson.Timeslice, (tagTIMESLICE{1, 1, 0})) << c.what;
                ++readings;
            }
        }
        EXPECT_EQ(readings, c.total) << c.what;
        EXPECT_EQ(e->m_Progress.nTotal.load(), c.total + mains) << c.what;
        EXPECT_EQ(e->m_Progress.nPlaced.load(), e->m_Progress.nTotal.load()) << c.what;
    }
}

// An ordinary morning reading is counted as its row says under the run's option: under
// 尽量与第一节衔接 only with its reading linked, two 上午 periods or more and main lessons of its
// own teacher in the class, under 随便 with an 早读 period alone; under neither without an 早读
// period or a day. Whether the run then puts one of those main lessons into 上午 period 1 is its
// own doing: the reading stays counted.
TEST(SchedulingInput, AnOrdinaryReadingIsCountedAsItsPhaseChecksItUnderEachOption) {
    struct Case {
        const char* what;
        bool linked;
        std::vector<int> days;
        int zaonum, mornum;
        int joinFirst, anyPeriod;  // the totals under each option
    };
    const std::vector<Case> cases = {
        {"linked, four morning periods", true, {1, 2, 3, 4, 5}, 1, 4, 3 + 4, 3 + 4},
        {"linked, no main lesson of the teacher", true, {1, 2, 3, 4, 5}, 1, 4, 4, 3 + 4},
        {"unlinked", false, {1, 2, 3, 4, 5}, 1, 4, 4, 3 + 4},
        {"one morning period", true, {1, 2, 3, 4, 5}, 1, 1, 4, 3 + 4},
        {"no 早读 period", true, {1, 2, 3, 4, 5}, 0, 4, 4, 4},
        {"no day", true, {}, 1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CourseFixture course;
        SmallSchool(course);
        course.Week(c.days, c.zaonum, c.mornum, 3, 2).Assign(S("001"), S("004"), S("00101"), 3);
        // The main lesson goes to another teacher in the second case: nothing for the reading to
        // go before under 尽量与第一节衔接.
        course.Assign(std::string(c.what).find("no main") != std::string::npos ? S("002") : S("001"), S("001"),
                      S("00101"), 4);
        if (c.linked)
            course.ZhukeZaodu(S("001"), S("004"));
        for (const int option : {1, 0}) {
            auto e = OpenEngine(course);
            e->m_MorningReading = option;
            Tick(*e, {S("00101")});
            ASSERT_TRUE(e->LoadSchedulingInput());
            EXPECT_EQ(e->m_Progress.nTotal.load(), option == 1 ? c.joinFirst : c.anyPeriod) << "option " << option;
        }
    }
}

// Every unit the total leaves out is kept with why, for the run's summary: 张老师's 晚自习 without
// an evening period and a reading pair whose readings have no main subject, which no option places,
// and 张老师's unlinked 语文早读, which only 随便 places.
TEST(SchedulingInput, EveryUnitTheTotalLeavesOutIsKeptWithWhyForTheSummary) {
    CourseFixture course;
    SmallSchool(course);
    course.Assign(S("001"), S("005"), S("00101"), 2)
        .Assign(S("001"), S("004"), S("00101"), 2)
        .Assign(S("002"), S("001"), S("00102"), 3)
        .Danshuang(S("007"), S("00103"), 1, S("002"), S("004"), S("003"), S("004"));
    course.Db().Execute(S("UPDATE SchoolInfo SET Evenum=0"));
    const auto lines = [](const std::vector<UnitNotPlaced>& units) {
        QStringList out;
        for (const UnitNotPlaced& unit : units)
            out << unit.shown + S("(") + unit.reason + S(")");
        return out;
    };
    const QStringList noRun = {
        S("高一(3)班 单双课007:单周 语文早读,双周 语文早读(单周科目“语文早读”和双周科目“语文早读”都没有关联主科)"),
        S("高一(1)班 晚自习 张老师(学校没有晚自习课节)")};
    for (const int morningReading : {1, 0}) {
        SCOPED_TRACE(morningReading == 1 ? "尽量与第一节衔接" : "随便");
        auto e = OpenEngine(course);
        Tick(*e, {S("00101"), S("00102"), S("00103")});
        e->m_MorningReading = morningReading;
        ASSERT_TRUE(e->LoadSchedulingInput());
        EXPECT_EQ(e->m_Progress.nTotal.load(), morningReading == 1 ? 3 : 5);
        EXPECT_EQ(lines(e->m_LeftOut.noRun), noRun);
        EXPECT_EQ(lines(e->m_LeftOut.onlyAnyPeriod),
                  morningReading == 1 ? QStringList{S("高一(1)班 语文早读 张老师(科目“语文早读”没有关联主科)")}
                                      : QStringList{});
        EXPECT_TRUE(e->m_LeftOut.keptAside.empty());
        const QString text = UnitsLeftOutText(e->m_LeftOut);
        EXPECT_TRUE(text.startsWith(S("以下课程自动排课不会安排,也不计入总课时(括号中是原因;它们仍然保留,补上所缺后可再排):\r\n") +
                                    noRun.join(S("\r\n")) + S("\r\n")))
            << text.toStdString();
        EXPECT_EQ(text.contains(test_support::kRunOnlyAnyPeriodHeading), morningReading == 1) << text.toStdString();
    }
}
