/*
 * Tests a whole scheduling run through the engine. Each test opens an engine over a CourseFixture
 * course and replaces phase bodies through SetPhase. It then drives the run with BeginRun and
 * SchedulingThread on the test thread, or with StartRun and JoinRun on a second thread. The checks
 * cover which phases ran, the stop and running flags, the elapsed time, the totals, and what the
 * database holds before and after a save. A file-scope atomic counter stands in for the clock, and
 * a mutex-guarded recorder collects the phase calls, which may come from the run thread.
 */
#include "EngineFixture.h"

#include "platform/sys/Clock.h"
#include "scheduling/engine/ProgressText.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// The counter value the engine reads while a FixedClock is in scope. Tests set it by assignment,
// including from inside a phase body, so that the elapsed time comes out exact.
std::atomic<std::int64_t> g_now{0};
std::int64_t fixedCounter() { return g_now.load(); }

// Installs fixedCounter as the counter source for its lifetime and restores the default with
// nullptr on destruction, so a failing expectation does not leave later tests on the fixed
// counter.
struct FixedClock {
    FixedClock() { platform::sys::SetCounterSourceForTesting(&fixedCounter); }
    ~FixedClock() { platform::sys::SetCounterSourceForTesting(nullptr); }
};

// Replaces every phase by one that records its turn and may ask for a stop.
struct PhaseRecorder {
    std::mutex mutex;
    std::vector<PaikePhase> calls;

    // The default stopDuring, PaikePhase::Count, equals no phase that the loop installs, so no
    // stop is asked for. The lambdas capture this and the engine by reference, so both the
    // recorder and the engine must outlive the run. A phase is recorded before it asks to stop, so
    // the stopping phase itself appears in the calls.
    void Install(CPaikeEngine& e, PaikePhase stopDuring = PaikePhase::Count) {
        for (int i = 0; i < kPaikePhaseCount; ++i) {
            const auto phase = PaikePhase(i);
            e.SetPhase(phase, [this, &e, phase, stopDuring] {
                {
                    std::lock_guard lock(mutex);
                    calls.push_back(phase);
                }
                if (phase == stopDuring)
                    e.RequestStop();
            });
        }
    }
    // Returns a copy taken under the lock, so the test thread can read while phases on the run
    // thread may still be pushing.
    std::vector<PaikePhase> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// Builds the expected prefix of phases from value 0 through last, for example {0, 1, 2} for
// PaikePhase(2). The comparison relies on the enum values being in the order the run calls them.
std::vector<PaikePhase> phasesUpTo(PaikePhase last) {
    std::vector<PaikePhase> out;
    for (int i = 0; i <= int(last); ++i)
        out.push_back(PaikePhase(i));
    return out;
}

}  // namespace

// Every case expects exactly the phases up to lastRun. A stop asked for during SubjectFixed still
// lets TeacherFixed run. A stop asked for before the load leaves every phase running. All cases
// expect bStop to be 1 and m_Running to be 0 at the end, whether or not a stop was asked for.
TEST(SchedulingRun, PhaseOrderAndStopTests) {
    struct Case {
        const char* name;
        PaikePhase stopDuring;
        bool stopBeforeLoad;
        PaikePhase lastRun;
    };
    const Case cases[] = {
        {"no stop: every phase in order", PaikePhase::Count, false, PaikePhase::Zixi},
        {"a stop before the input is loaded is discarded", PaikePhase::Count, true, PaikePhase::Zixi},
        {"fixed lessons always both run", PaikePhase::SubjectFixed, false, PaikePhase::TeacherFixed},
        {"stop in the teacher fixed lessons ends before combined classes", PaikePhase::TeacherFixed, false,
         PaikePhase::TeacherFixed},
        {"stop after the regular ordinary lessons", PaikePhase::Ordinary, false, PaikePhase::Ordinary},
        {"stop after the morning-reading phases", PaikePhase::OrdinaryZaodu, false, PaikePhase::OrdinaryZaodu},
        {"stop in the last phase", PaikePhase::Zixi, false, PaikePhase::Zixi},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        auto e = OpenEngine(course);
        PhaseRecorder recorder;
        recorder.Install(*e, c.stopDuring);
        e->BeginRun();
        // The stop comes after BeginRun but before SchedulingThread loads the input, and the case
        // expects every phase, so this stop must not survive into the run.
        if (c.stopBeforeLoad)
            e->RequestStop();
        e->SchedulingThread();
        EXPECT_EQ(recorder.Calls(), phasesUpTo(c.lastRun)) << c.name;
        EXPECT_EQ(e->m_Progress.bStop.load(), 1) << c.name;
        EXPECT_EQ(e->m_Running.load(), 0) << c.name;
    }
}

// The clock reads 5000 during the open and 10000 from BeginRun on, and the Ordinary phase moves it
// forward by 3723004005000. The expected elapsed time is exactly that step, so the start reading
// is taken at 10000, not at 5000. The step is 3723 s, 4 ms and 5 µs, which the summary shows as 1
// hour, 2 minutes, 3 seconds, 4 ms and 5 µs.
TEST(SchedulingRun, EndStoresTheTimeBeforeClearingTheRunningFlag) {
    FixedClock clock;
    g_now = 5000;
    CourseFixture course;
    SmallSchool(course);
    auto e = OpenEngine(course);
    // Moved after the open so that a start reading taken during the open would show up as a wrong
    // elapsed time.
    g_now = 10000;
    e->BeginRun();
    // Only this phase moves the clock. The other phases keep the bodies OpenEngine gave them, and
    // with no assignments they give the 0 / 0 totals shown in the summary.
    e->SetPhase(PaikePhase::Ordinary, [&] { g_now = 10000 + 3723004005000LL; });
    e->SchedulingThread();
    EXPECT_EQ(e->m_ElapsedNs.load(), 3723004005000LL);
    EXPECT_EQ(paike::FormatSummary(e->m_Progress.nPlaced, e->m_Progress.nTotal, e->m_ElapsedNs),
              S("已完成排课/总节数:0 / 0\r\n\r\n排课完成!完成度:100%\r\n用时:1小时 2分钟 3秒  4毫秒  5微妙\r\n"));
}

// The run places as if the ticked classes' lessons were gone; the file loses them with the save.
TEST(SchedulingRun, KeepExistingOffTakesOutBeforeLoadingAndDeletesWithTheSave) {
    // Class 00101 is assigned 4 lessons and already has lesson 00001 at slot 111, while 00102 has
    // lesson 00002 at slot 112. With keep-existing off and only 00101 ticked, the working table
    // drops 00101's lesson but the file keeps both rows until the save.
    CourseFixture course;
    SmallSchool(course);
    course.Assign(S("001"), S("001"), S("00101"), 4)
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00102"), S("001"), S("001"), 112));
    auto e = OpenEngine(course);
    // With every phase body set to nullptr, only the run's loading and framing happen.
    for (int i = 0; i < kPaikePhaseCount; ++i)  // the run's frame alone: nothing placed
        e->SetPhase(PaikePhase(i), nullptr);
    e->SetTickedClassItems({e->m_Classes.FindByID(S("00101"))});
    e->m_KeepExisting = 0;
    e->BeginRun();
    e->SchedulingThread();
    EXPECT_EQ(course.Count(S("CourseAll")), 2);
    // Only 00102's lesson remains in the working copy.
    EXPECT_EQ(e->m_CourseAll.GetCount(), 1);
    EXPECT_EQ(e->m_Progress.nTotal.load(), 4);  // nothing kept lowers the assignment
    ASSERT_TRUE(e->SaveSchedulingResult());
    EXPECT_EQ(course.Count(S("CourseAll")), 1);
}

// A load that fails reports exactly one database error through m_ReportDbError, runs no phase, and
// still clears the running flag.
TEST(SchedulingRun, AFailedLoadPlacesNothing) {
    CourseFixture course;
    SmallSchool(course);
    auto e = OpenEngine(course);
    int errors = 0;
    e->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
    // The table is dropped after OpenEngine, so the open succeeds and only the run's load finds
    // CourseAll missing.
    course.Db().ExecuteScript(QStringLiteral("DROP TABLE CourseAll;"));
    PhaseRecorder recorder;
    recorder.Install(*e);
    e->BeginRun();
    e->SchedulingThread();
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_EQ(e->m_Running.load(), 0);
}

// Each case builds input the run cannot fully use. The run must still end, place nothing, and
// report the total given in the case. In the third case, the expected total counts 2 lessons out
// of all those rows.
TEST(SchedulingRun, BadInputEndsNormallyWithAnHonestCount) {
    struct Case {
        const char* name;
        std::function<void(CourseFixture&)> build;
        QStringList ticked;
        int total;
    };
    const Case cases[] = {
        {"no school days, no periods",
         [](CourseFixture& c) {
             c.Week({}, 0, 0, 0, 0).Grade(S("001"), S("高一"), 1).Banji(S("00101"), S("1班")).Assign(S("001"), S("001"), S("00101"), 3);
         },
         // A week without days has no slot for any phase: the units are left out of the total,
         // as the opening of the course names them.
         {S("00101")}, 0},
        {"no class ticked", [](CourseFixture& c) { SmallSchool(c); c.Assign(S("001"), S("001"), S("00101"), 3); }, {}, 0},
        {"assignments of missing classes and teachers, counts of 0",
         [](CourseFixture& c) {
             SmallSchool(c);
             c.Assign(S("999"), S("001"), S("00101"), 2)   // teacher not in TeacherInfo
                 .Assign(S("001"), S("002"), S("00199"), 5)  // class not in BanjiInfo
                 .Assign(S("002"), S("003"), S("00101"), 0)
                 .Heban(S("H0"), S("003"), S("003"), 0, {S("00101"), S("00102")})
                 .Danshuang(S("D0"), S("00101"), 0, S("001"), S("001"), S("002"), S("002"))
                 .GradeSubject(S("001"), S("006"), 0)
                 .GradeSubject(S("009"), S("006"), 4);  // a grade that does not exist
         },
         {S("00101"), S("00102")}, 2},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        c.build(course);
        auto e = OpenEngine(course);
        for (int i = 0; i < kPaikePhaseCount; ++i)  // the input and the frame alone
            e->SetPhase(PaikePhase(i), nullptr);
        Tick(*e, c.ticked);
        e->m_KeepExisting = 0;
        // StartRun starts the run on another thread, and JoinRun waits for it to end before the
        // flags and totals are read.
        ASSERT_TRUE(e->StartRun()) << c.name;
        e->JoinRun();
        EXPECT_EQ(e->m_Running.load(), 0) << c.name;
        EXPECT_EQ(e->m_Progress.nTotal.load(), c.total) << c.name;
        EXPECT_EQ(e->m_Progress.nPlaced.load(), 0) << c.name;
        const QString summary = paike::FormatSummary(e->m_Progress.nPlaced, e->m_Progress.nTotal, e->m_ElapsedNs);
        // A total of 0 counts as 100% complete, while 0 placed out of a positive total shows
        // 0.00%.
        EXPECT_TRUE(summary.contains(c.total == 0 ? S("完成度:100%") : S("完成度:0.00%"))) << c.name;
    }
}

// Two promises order the threads. The Heban body signals that it has been entered, then blocks
// until the test has called RequestStop, so the stop arrives while Heban is running. This body
// replaces the recorder's body for Heban, so Heban is absent from the calls. An expected list
// ending at TeacherFixed therefore shows that no phase after Heban ran.
TEST(SchedulingRun, StopRequestedFromAnotherThreadWhileAPhaseRuns) {
    CourseFixture course;
    SmallSchool(course);
    auto e = OpenEngine(course);
    PhaseRecorder recorder;
    recorder.Install(*e);
    std::promise<void> entered;
    std::promise<void> stopped;
    auto stoppedFuture = stopped.get_future();
    e->SetPhase(PaikePhase::Heban, [&] {
        entered.set_value();
        stoppedFuture.wait();  // the user presses 中断排课 meanwhile
    });
    Tick(*e, {S("00101")});
    ASSERT_TRUE(e->StartRun());
    // Heban is still blocked at this point, so the first run is certainly active when the second
    // start is refused.
    EXPECT_FALSE(e->StartRun());  // a second start while running is refused
    entered.get_future().wait();
    e->RequestStop();
    // Released only after RequestStop, so the stop is already set when Heban returns.
    stopped.set_value();
    e->JoinRun();
    EXPECT_EQ(recorder.Calls(), phasesUpTo(PaikePhase::TeacherFixed));
    EXPECT_EQ(e->m_Running.load(), 0);
    EXPECT_EQ(e->m_Progress.bStop.load(), 1);
}

// The first case drops a constraint table before the open with keep-existing on. The second drops
// HebankeB after the open with keep-existing off. In both cases no phase may run, the total must
// still be the given value, and CourseAll in the file must keep its one lesson.
TEST(SchedulingRun, NoPlacingAfterAFailedOpeningOrDeletion) {
    struct Case {
        const char* name;
        const char* sabotage;   // run before the opening
        const char* sabotage2;  // run after the opening
        int keepExisting;
        int total;
    };
    const Case cases[] = {
        // without the week's slots the kept lesson is not met
        {"a constraint table could not be read", "DROP TABLE TeacherWubieMost;", "", 1, 4},
        // the run's deletion writes nothing before the save; it fails when it cannot read the
        // groups, and so does the load, which then tells no total
        {"the old lessons could not be taken out", "", "DROP TABLE HebankeB;", 0, 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallSchool(course);
        course.Assign(S("001"), S("001"), S("00101"), 4).Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
        // Only a non-empty script is run, and only at this point, before the open.
        if (*c.sabotage)
            course.Db().ExecuteScript(QString::fromUtf8(c.sabotage));
        auto e = OpenEngine(course);
        int errors = 0;
        e->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
        if (*c.sabotage2)
            course.Db().ExecuteScript(QString::fromUtf8(c.sabotage2));
        PhaseRecorder recorder;
        recorder.Install(*e);
        Tick(*e, {S("00101")});
        e->m_KeepExisting = c.keepExisting;
        e->BeginRun();
        e->SchedulingThread();
        EXPECT_TRUE(recorder.Calls().empty()) << c.name;
        EXPECT_EQ(e->m_Progress.nTotal.load(), c.total) << c.name;  // what is still due, not placed
        // The file still holds its lesson, so neither case wrote a deletion.
        EXPECT_EQ(course.Count(S("CourseAll")), 1) << c.name;
    }
}
