// Loading a large school's lessons into the lesson index, and the searches the scheduler runs
// for every candidate slot of every lesson it places.
#include "data/ConstraintIndex.h"
#include "data/CourseAllIndex.h"
#include "data/Schema.h"
#include "data/SchoolRecordCheck.h"
#include "data/SelectionIndex.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// 500 classes of 40 periods a week (5 days: 1 reading, 4 morning, 3 afternoon periods),
// 20 subjects, 800 teachers: 20,000 lessons, handed over in a shuffled order.
constexpr int kClasses = 500;
constexpr int kTeachers = 800;
constexpr int kSubjects = 20;

std::vector<int> weekCodes() {
    std::vector<int> codes;
    for (int day = 1; day <= 5; ++day) {
        codes.push_back(day * 100 + 1);
        for (int k = 1; k <= 4; ++k)
            codes.push_back(day * 100 + 10 + k);
        for (int k = 1; k <= 3; ++k)
            codes.push_back(day * 100 + 20 + k);
    }
    return codes;
}

QString banjiID(int c) { return QString::asprintf("%03d%02d", 1 + c / 50, 1 + c % 50); }
QString teacherID(int t) { return QString::asprintf("%04d", t); }
QString subjectID(int s) { return QString::asprintf("%03d", 1 + s); }

const std::vector<tagCOURSEALL>& lessons() {
    static const std::vector<tagCOURSEALL> all = [] {
        std::mt19937 random(12345);
        const std::vector<int> codes = weekCodes();
        std::vector<tagCOURSEALL> out;
        int id = 1;
        for (int c = 0; c < kClasses; ++c) {
            for (int code : codes) {
                tagCOURSEALL lesson;
                lesson.ID = QString::asprintf("%05d", id++);
                lesson.BanjiID = banjiID(c);
                lesson.SubjectID = subjectID(int(random() % kSubjects));
                lesson.TeacherID = teacherID(int(random() % kTeachers));
                lesson.Timeslice = SplitTimeslice(code);
                lesson.Type = 1;
                out.push_back(lesson);
            }
        }
        std::shuffle(out.begin(), out.end(), random);
        return out;
    }();
    return all;
}

const CCourseAllIndex& loadedIndex() {
    static const CCourseAllIndex index = [] {
        CCourseAllIndex i;
        i.Load(lessons());
        return i;
    }();
    return index;
}

struct Query {
    QString banji;
    QString teacher;
    QString subject;
    tagTIMESLICE slot;
};

const std::vector<Query>& queries() {
    static const std::vector<Query> all = [] {
        std::mt19937 random(777);
        const std::vector<int> codes = weekCodes();
        std::vector<Query> out;
        for (int i = 0; i < 4096; ++i)
            out.push_back(Query{banjiID(int(random() % kClasses)), teacherID(int(random() % kTeachers)),
                                subjectID(int(random() % kSubjects)),
                                SplitTimeslice(codes[random() % codes.size()])});
        return out;
    }();
    return all;
}

// The argument is the number of lessons: 20,000, and 2,400 for a school of sixty classes.
std::vector<tagCOURSEALL> firstLessons(int64_t n) {
    return std::vector<tagCOURSEALL>(lessons().begin(), lessons().begin() + n);
}

void BM_LoadLessonsBulk(benchmark::State& state) {
    const std::vector<tagCOURSEALL> some = firstLessons(state.range(0));
    for (auto _ : state) {
        CCourseAllIndex index;
        index.Load(some);
        benchmark::DoNotOptimize(index.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(some.size()));
}
BENCHMARK(BM_LoadLessonsBulk)->Arg(20000)->Arg(2400)->Unit(benchmark::kMillisecond);

void BM_LoadLessonsByInsert(benchmark::State& state) {
    const std::vector<tagCOURSEALL> some = firstLessons(state.range(0));
    for (auto _ : state) {
        CCourseAllIndex index;
        for (const tagCOURSEALL& lesson : some)
            index.Insert(lesson);
        benchmark::DoNotOptimize(index.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(some.size()));
}
BENCHMARK(BM_LoadLessonsByInsert)->Arg(20000)->Arg(2400)->Unit(benchmark::kMillisecond);

// A course file holding the 20,000 lessons, written once per process: in the shuffled order,
// or in the order the scheduler saves them (descending ID).
const QString& courseFile(bool savedOrder) {
    static QTemporaryDir dir;
    static QString paths[2];
    QString& path = paths[savedOrder ? 1 : 0];
    if (path.isEmpty()) {
        path = dir.filePath(savedOrder ? QStringLiteral("saved.db") : QStringLiteral("shuffled.db"));
        schema::CreateCourseFile(path, QStringLiteral("基准学校"));
        std::vector<tagCOURSEALL> rows = lessons();
        if (savedOrder)
            std::sort(rows.begin(), rows.end(), [](const tagCOURSEALL& a, const tagCOURSEALL& b) { return a.ID > b.ID; });
        platform::db::Connection connection;
        connection.Open(path);
        platform::db::Transaction transaction(connection);
        // The week, classes, teachers and subjects the lessons name, so that the file opens.
        connection.Execute(QStringLiteral("UPDATE SchoolInfo SET zaonum = 1, Mornum = 4, Aftnum = 3, Tianshu = 5"));
        for (int day = 1; day <= 5; ++day)
            connection.Execute(QStringLiteral("INSERT INTO SchoolXingqi (Xingqi) VALUES (?)"), {day});
        for (int g = 1; g <= kClasses / 50; ++g)
            connection.Execute(QStringLiteral("INSERT INTO GradeInfo (ID, Quancheng, Banjishu) VALUES (?, ?, 50)"),
                               {QString::asprintf("%03d", g), QStringLiteral("年级%1").arg(g)});
        for (int c = 0; c < kClasses; ++c)
            connection.Execute(QStringLiteral("INSERT INTO BanjiInfo (ID, Quancheng) VALUES (?, ?)"),
                               {banjiID(c), QStringLiteral("班级%1").arg(c)});
        for (int t = 0; t < kTeachers; ++t)
            connection.Execute(QStringLiteral("INSERT INTO TeacherInfo (ID, Quancheng) VALUES (?, ?)"),
                               {teacherID(t), QStringLiteral("教师%1").arg(t)});
        for (int k = 0; k < kSubjects; ++k)
            connection.Execute(QStringLiteral("INSERT INTO SubjectInfo (ID, Quancheng, Type) VALUES (?, ?, 1)"),
                               {subjectID(k), QStringLiteral("科目%1").arg(k)});
        for (const tagCOURSEALL& c : rows)
            connection.Execute(QStringLiteral("INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, "
                                              "DanshuangID, Timeslice, DS, Type) VALUES (?,?,?,?,?,?,?,?,?)"),
                               {c.ID, c.BanjiID, c.SubjectID, c.TeacherID, c.HebanID, c.DanshuangID,
                                c.Timeslice.Code(), c.DS, c.Type});
        transaction.Commit();
    }
    return path;
}

// The whole path a window takes: SELECT * FROM CourseAll, fields by name, bulk load; from the
// shuffled file (saved:0) and from the file as the scheduler saves it (saved:1), whose rows come
// already in the lesson-ID order.
void BM_LoadLessonsFromCourseFile(benchmark::State& state) {
    platform::db::Connection connection;
    connection.Open(courseFile(state.range(0) != 0));
    for (auto _ : state) {
        CCourseAllIndex index;
        index.Load(connection);
        benchmark::DoNotOptimize(index.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(lessons().size()));
}
BENCHMARK(BM_LoadLessonsFromCourseFile)->ArgName("saved")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a course checks every count, limit, slot code, ID and name in it before anything is
// loaded, and that no key is held twice and no row names a record that is not there; with
// 20,000 lessons that is one pass over every lesson, its IDs looked up in memory.
void BM_CheckCourseValues(benchmark::State& state) {
    platform::db::Connection connection;
    connection.Open(courseFile(false));
    for (auto _ : state)
        CheckCourseValues(connection);
    state.SetItemsProcessed(state.iterations() * int64_t(lessons().size()));
}
BENCHMARK(BM_CheckCourseValues)->Unit(benchmark::kMillisecond);

void BM_HasTeacherLessonAt(benchmark::State& state) {
    const CCourseAllIndex& index = loadedIndex();
    const auto& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& x = q[i++ & 4095];
        benchmark::DoNotOptimize(index.HasTeacherLessonAt(x.teacher, x.slot));
    }
}
BENCHMARK(BM_HasTeacherLessonAt);

void BM_HasBanjiLessonAt(benchmark::State& state) {
    const CCourseAllIndex& index = loadedIndex();
    const auto& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& x = q[i++ & 4095];
        benchmark::DoNotOptimize(index.HasBanjiLessonAt(x.banji, x.slot));
    }
}
BENCHMARK(BM_HasBanjiLessonAt);

void BM_HasBanjiSubjectAt(benchmark::State& state) {
    const CCourseAllIndex& index = loadedIndex();
    const auto& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& x = q[i++ & 4095];
        benchmark::DoNotOptimize(index.HasBanjiSubjectAt(x.banji, x.subject, x.slot));
    }
}
BENCHMARK(BM_HasBanjiSubjectAt);

// A class's lessons at a slot and a teacher's whole week, walked as the phases do.
void BM_RunSearches(benchmark::State& state) {
    const CCourseAllIndex& index = loadedIndex();
    const auto& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& x = q[i++ & 4095];
        int seen = 0;
        const int first = index.FindFirstByBanjiIDAndTimeslice(x.banji, x.slot);
        const int last = index.FindLastByBanjiIDAndTimeslice(x.banji, x.slot);
        if (first >= 0)
            seen += last - first + 1;
        const int tf = index.FindFirstByTeacherID(x.teacher);
        const int tl = index.FindLastByTeacherID(x.teacher);
        for (int k = tf; k >= 0 && k <= tl; ++k)
            seen += index.ByTeacherID()[size_t(k)].Timeslice.Wubie;
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_RunSearches);

// One candidate slot as an ordinary-lesson engine tests it: teacher free, class free, the
// subject not yet there, the teacher's and the subject's slot states.
void BM_SchedulerSearchMix(benchmark::State& state) {
    const CCourseAllIndex& index = loadedIndex();
    CTeacherResTimesliceIndex teacherStates;
    CSubjectResTimesliceIndex subjectStates;
    {
        std::mt19937 random(5);
        const std::vector<int> codes = weekCodes();
        std::vector<tagTEACHERRESTIMESLICE> ts;
        std::vector<tagSUBJECTRESTIMESLICE> ss;
        for (int t = 0; t < kTeachers; ++t)
            for (int k = 0; k < 4; ++k)
                ts.push_back({teacherID(t), SplitTimeslice(codes[random() % codes.size()]), int(random() % 5)});
        for (int g = 1; g <= 10; ++g)
            for (int s = 0; s < kSubjects; ++s)
                for (int k = 0; k < 4; ++k) {
                    tagSUBJECTRESTIMESLICE r;
                    r.GradeID = QString::asprintf("%03d", g);
                    r.SubjectID = subjectID(s);
                    r.Timeslice = SplitTimeslice(codes[random() % codes.size()]);
                    r.Tag = int(random() % 5);
                    ss.push_back(r);
                }
        teacherStates.Load(ts);
        subjectStates.Load(ss);
    }
    const auto& q = queries();
    size_t i = 0;
    for (auto _ : state) {
        const Query& x = q[i++ & 4095];
        bool ok = !index.HasTeacherLessonAt(x.teacher, x.slot) && !index.HasBanjiLessonAt(x.banji, x.slot) &&
                  !index.HasBanjiSubjectAt(x.banji, x.subject, x.slot);
        ok = ok && teacherStates.GetByTeacherIDAndTimeslice(x.teacher, x.slot).Tag != 4;
        ok = ok && subjectStates.GetTag(x.banji.left(3), x.subject, x.slot) != 4;
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SchedulerSearchMix);

void BM_TeacherSubjectSubtract(benchmark::State& state) {
    std::vector<tagTEACHERSUBJECT> rows;
    for (int c = 0; c < kClasses; ++c)
        for (int s = 0; s < 8; ++s)
            rows.push_back({teacherID((c * 8 + s) % kTeachers), banjiID(c), subjectID(s), 5});
    for (auto _ : state) {
        state.PauseTiming();
        CTeacherSubjectIndex table;
        table.Load(rows);
        state.ResumeTiming();
        for (const tagTEACHERSUBJECT& r : rows)
            while (table.SubtractNum(r, 1) > 0) {
            }
        benchmark::DoNotOptimize(table.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size()) * 5);
}
BENCHMARK(BM_TeacherSubjectSubtract)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
