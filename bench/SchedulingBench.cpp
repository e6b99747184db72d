// A large school for the scheduler: 48 classes in 4 grades, 10 subjects each with its own
// teacher per pair of classes, daily and weekly limits for every subject and teacher, and half
// of the timetable already stored.
#include "data/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Clock.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Four grades of twelve classes make 48 classes. With ten subjects and one teacher for each pair
// of classes, that gives 4 × 12 / 2 × 10 = 240 teachers, which is the bound of the TeacherInfo
// loop at the end of the constructor.
constexpr int kGrades = 4;
constexpr int kClassesPerGrade = 12;
constexpr int kSubjects = 10;

// IDs are zero-padded and one-based: grade 0 is "001" and its class 2 is "00103". The lessons
// built by hand in the benchmarks must use these same strings to match the stored rows.
QString gradeID(int g) { return QString::asprintf("%03d", g + 1); }
QString banjiID(int g, int c) { return gradeID(g) + QString::asprintf("%02d", c + 1); }
QString subjectID(int s) { return QString::asprintf("%03d", s + 1); }
// Classes 2m and 2m+1, counted across the whole school, share a teacher for each subject. For
// grade 1, class 3 and subject 3 the index is (12 + 3) / 2 × 10 + 3 = 73, giving "073". Twelve
// classes per grade is even, so a pair never spans two grades.
QString teacherID(int g, int c, int s) { return QString::asprintf("%03d", (g * kClassesPerGrade + c) / 2 * kSubjects + s); }

class LargeSchool {
public:
    // The whole file is built in one transaction, so the thousands of inserts are committed
    // together by the Commit at the end; the connection stays open for the engines to read.
    LargeSchool() {
        m_path = m_dir.filePath(QStringLiteral("large.db"));
        schema::CreateCourseFile(m_path, QStringLiteral("基准学校"));
        m_db.Open(m_path);
        platform::db::Transaction transaction(m_db);
        auto run = [this](const char* sql, const platform::db::Params& params) {
            m_db.Execute(QString::fromUtf8(sql), params);
        };
        // There are one early, four morning, four afternoon and two evening periods a day; the
        // stored lessons below use only Wubie 1 and 2 with periods 1 to 4.
        run("UPDATE SchoolInfo SET zaonum=?, Mornum=?, Aftnum=?, Evenum=?", {1, 4, 4, 2});
        for (int day = 1; day <= 5; ++day)
            run("INSERT INTO SchoolXingqi (Xingqi) VALUES (?)", {day});
        for (int s = 0; s < kSubjects; ++s)
            run("INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES (?,?,?,?)",
                {subjectID(s), subjectID(s), subjectID(s), 1});
        int lessonID = 0;
        for (int g = 0; g < kGrades; ++g) {
            run("INSERT INTO GradeInfo (ID, Quancheng, Jiancheng, Banjishu) VALUES (?,?,?,?)",
                {gradeID(g), gradeID(g), gradeID(g), kClassesPerGrade});
            for (int s = 0; s < kSubjects; ++s) {
                // Every class needs four periods of each subject a week, the same Num that
                // TeacherSubject gets for each class.
                run("INSERT INTO GradeSubject (GradeID, SubjectID, Num) VALUES (?,?,?)", {gradeID(g), subjectID(s), 4});
                // Each subject gets a limit row for one day only, day 1 + s % 5, so the ten
                // subjects cover each weekday twice.
                run("INSERT INTO SubjectResMost (GradeID, SubjectID, Xingqi, MorMostNum, AftMostNum, Tongshi, "
                    "QuantianMost) VALUES (?,?,?,?,?,?,?)",
                    {gradeID(g), subjectID(s), 1 + s % 5, 1, 1, 6, 2});
                run("INSERT INTO SubjectWubieMost (GradeID, SubjectID, Wubie, Mostnum) VALUES (?,?,?,?)",
                    {gradeID(g), subjectID(s), 2, 3});
            }
            for (int c = 0; c < kClassesPerGrade; ++c) {
                const QString banji = banjiID(g, c);
                run("INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES (?,?,?)", {banji, banji, banji});
                for (int s = 0; s < kSubjects; ++s) {
                    const QString teacher = teacherID(g, c, s);
                    run("INSERT INTO TeacherSubject (TeacherID, BanjiID, SubjectID, Num) VALUES (?,?,?,?)",
                        {teacher, banji, subjectID(s), 4});
                    // two of the four periods are already in the timetable
                    for (int k = 0; k < 2; ++k) {
                        // The two stored periods fall on different days (s and s + 2 modulo 5),
                        // alternate between Wubie 1 and 2, and share a period number. For s = 3
                        // and c = 0 the codes are 414 and 124.
                        const int day = 1 + (s + 2 * k) % 5;
                        const int wubie = 1 + (c + k) % 2;
                        const int period = 1 + (s + c) % 4;
                        run("INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, Timeslice, Type) "
                            "VALUES (?,?,?,?,?,?)",
                            {QString::asprintf("%05d", lessonID++), banji, subjectID(s), teacher,
                             day * 100 + wubie * 10 + period, 1});
                    }
                }
            }
        }
        for (int t = 0; t < kGrades * kClassesPerGrade / 2 * kSubjects; ++t) {
            const QString teacher = QString::asprintf("%03d", t);
            run("INSERT INTO TeacherInfo (ID, Quancheng) VALUES (?,?)", {teacher, teacher});
            run("INSERT INTO TeacherResMost (TeacherID, Xingqi, MorMostNum, AftMostNum, QuantianMost) VALUES (?,?,?,?,?)",
                {teacher, 1 + t % 5, 3, 3, 5});
            // Each teacher gets one slot state, the first Wubie 1 period of day 1 + t % 5; teacher
            // 7 gets 311.
            run("INSERT INTO TeacherResTimeslice (TeacherID, Timeslice, Tag) VALUES (?,?,?)", {teacher, 111 + 100 * (t % 5), 4});
        }
        transaction.Commit();
    }

    platform::db::Connection& Db() { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    platform::db::Connection m_db;
};

// Built on first use and then kept for the process, so the file is generated once and every engine
// reads the same connection.
LargeSchool& school() {
    static LargeSchool instance;
    return instance;
}

// Returns an engine that has read the tables and ticked every class. Its m_ShowMessage is replaced
// by a handler that returns 1 without showing anything.
std::unique_ptr<CPaikeEngine> readyEngine() {
    auto engine = std::make_unique<CPaikeEngine>(&school().Db());
    engine->m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    engine->LoadCourseTables();
    std::vector<int> all;
    for (int i = 0; i < engine->m_Classes.GetSize(); ++i)
        all.push_back(i);
    engine->SetTickedClassItems(all);
    return engine;
}

std::uint32_t fixedTick() { return 12345; }

// A whole run with the phases that are built; the generator's seed is fixed so that every
// iteration does the same work.
void BM_FullRun(benchmark::State& state) {
    // The tick source is fixed for the whole loop and set back to nullptr after it.
    platform::sys::SetTickSourceForTesting(&fixedTick);
    for (auto _ : state) {
        // A fresh engine is made in each iteration, so loading the tables is part of the timed
        // work and no run starts from the previous run's placements.
        auto engine = readyEngine();
        engine->StartRun();
        engine->JoinRun();
        benchmark::DoNotOptimize(engine->m_Progress.nPlaced.load());
    }
    platform::sys::SetTickSourceForTesting(nullptr);
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kMillisecond);

// The per-slot test of every assignment at every regular slot: what one re-ordering of the
// ordinary-lesson phase costs.
void BM_CheckEverySlotOfEveryAssignment(benchmark::State& state) {
    auto engine = readyEngine();
    // The preparation runs once, before the loop, so only the slot checks are timed.
    engine->CollectCheckedClasses();
    engine->LoadSchedulingInput();
    for (auto _ : state) {
        int feasible = 0;
        for (int i = 0; i < engine->m_TeacherSubjects.GetSize(); ++i) {
            const tagTEACHERSUBJECT a = engine->m_TeacherSubjects.GetAt(i);
            // Only slots with Wubie 1 or 2 are tested. The results are summed into feasible, which
            // is passed to DoNotOptimize so the calls are kept.
            for (const tagTIMESLICE& slot : engine->m_Timeslices)
                if (slot.Wubie == 1 || slot.Wubie == 2)
                    feasible += engine->CheckLessonSlot(slot, a);
        }
        benchmark::DoNotOptimize(feasible);
    }
}
BENCHMARK(BM_CheckEverySlotOfEveryAssignment)->Unit(benchmark::kMillisecond);

// Recording a lesson and taking it back, as an engine trying a double period does.
void BM_RecordAndUndo(benchmark::State& state) {
    auto engine = readyEngine();
    engine->CollectCheckedClasses();
    engine->LoadSchedulingInput();
    tagCOURSEALL lesson;
    lesson.BanjiID = banjiID(0, 0);
    lesson.SubjectID = subjectID(0);
    lesson.TeacherID = teacherID(0, 0, 0);
    lesson.Timeslice = tagTIMESLICE{5, 4, 2};
    lesson.Type = 1;
    for (auto _ : state)
        engine->UndoNewLesson(engine->RecordLesson(lesson));
}
BENCHMARK(BM_RecordAndUndo);

// Saving a run's result of 5,000 new lessons into a course file: one transaction, one prepared
// statement per kind of change.
void BM_SaveResult5000(benchmark::State& state) {
    std::vector<tagCOURSEALL> lessons;
    for (int i = 0; i < 5000; ++i) {
        tagCOURSEALL l;
        l.ID = QString::asprintf("%05d", i);
        // Worked for i = 13: the class is banjiID(1, 3) = "00204", the subject is "004", the
        // teacher is teacherID(1, 3, 3) = "073", and the slot is {4, 3, 1}.
        l.BanjiID = banjiID(i % kGrades, i / kGrades % kClassesPerGrade);
        l.SubjectID = subjectID(i % kSubjects);
        l.TeacherID = teacherID(i % kGrades, i / kGrades % kClassesPerGrade, i % kSubjects);
        l.Timeslice = tagTIMESLICE{1 + i % 5, 1 + i / 5 % 4, 1 + i / 20 % 2};
        l.Type = 1;
        lessons.push_back(l);
    }
    int round = 0;
    for (auto _ : state) {
        // Creating the empty course file and loading the 5,000 lessons are kept out of the timing,
        // so only SaveSchedulingResult is measured. A new directory and file each round means
        // every save writes into a fresh file, and round keeps the file names apart.
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("save%1.db").arg(round++));
        schema::CreateCourseFile(path, QStringLiteral("基准学校"));
        platform::db::Connection db;
        db.Open(path);
        CPaikeEngine engine(&db);
        engine.m_CourseInsert.Load(lessons);
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine.SaveSchedulingResult());
    }
}
BENCHMARK(BM_SaveResult5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
