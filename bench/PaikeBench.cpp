// A whole scheduling run on a course file, as the scheduling dialog starts it with every class
// ticked and its default options, but without any window. Prints one line:
//   placed total completion ms
//
//   paike_bench [--generate small|medium|large] [--school-seed N] [--seed N] [--speed 0-3]
//               [--repeat N] [--phases] [--save] FILE
//
// --generate writes a generated school to FILE first. --seed fixes the tick count the engines
// seed their random order from, so a run is reproducible. --phases adds, on standard error, the
// time each placement phase took. --save writes the result into FILE.
#include "SchoolGenerator.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/sys/Clock.h"
#include "scheduling/engine/PaikeEngine.h"
#include "scheduling/engine/ProgressText.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdio>

namespace {

// --seed sets this value. All repeats then read the same tick, so every run starts from the same
// random order.
std::uint32_t g_tick = 1;
std::uint32_t fixedTick() { return g_tick; }

int usage() {
    std::fprintf(stderr,
                 "usage: paike_bench [--generate small|medium|large] [--school-seed N] [--seed N] "
                 "[--speed 0-3] [--repeat N] [--phases] [--save] FILE\n");
    return 2;
}

// The names are indexed by PaikePhase and must stay in the same order as its values for --phases
// to label the times correctly.
const char* const kPhaseNames[kPaikePhaseCount] = {
    "SubjectFixed", "TeacherFixed",   "Heban",        "Danshuang",        "Ordinary",         "HebanZaodu",
    "DanshuangZaodu", "OrdinaryZaodu", "EveningHeban", "EveningDanshuang", "EveningOrdinary", "Zixi"};

struct RunResult {
    int placed = 0;
    int total = 0;
    double ms = 0;
    std::array<double, kPaikePhaseCount> phaseMs{};
};

// Each run creates a new engine on the same connection. Without --save nothing is written, so
// every repeat starts from the same file.
RunResult runOnce(platform::db::Connection& db, int speed, bool save) {
    RunResult result;
    CPaikeEngine engine(&db);
    engine.m_ShowMessage = [](const QString& text, const QString& caption, unsigned) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return 1;
    };
    if (!engine.LoadCourseTables())
        throw std::runtime_error("the course tables could not be read");
    std::vector<int> items;
    for (int i = 0; i < engine.m_Classes.GetSize(); ++i)
        items.push_back(i);
    engine.SetTickedClassItems(items);
    engine.m_Speed = speed;
    // Each phase the engine has is replaced by a wrapper that calls the original and adds its
    // elapsed time to phaseMs; phases returned empty are left alone. The captured reference points
    // into `result`, which outlives the local engine.
    for (int i = 0; i < kPaikePhaseCount; ++i) {
        CPaikeEngine::Phase phase = engine.GetPhase(PaikePhase(i));
        if (!phase)
            continue;
        engine.SetPhase(PaikePhase(i), [phase, &spent = result.phaseMs[size_t(i)]] {
            const auto start = std::chrono::steady_clock::now();
            phase();
            spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        });
    }

    // Only BeginRun and SchedulingThread are timed. Loading the tables and saving the result fall
    // outside.
    const auto start = std::chrono::steady_clock::now();
    engine.BeginRun();
    engine.SchedulingThread();
    const auto end = std::chrono::steady_clock::now();
    result.placed = engine.m_Progress.nPlaced.load();
    result.total = engine.m_Progress.nTotal.load();
    result.ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (save && !engine.SaveSchedulingResult())
        throw std::runtime_error("the result could not be saved");
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QString file, generate;
    unsigned schoolSeed = 1;
    int speed = 1;  // the dialog's default: 稍快
    int repeat = 1;
    bool save = false;
    bool phases = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The lambda consumes the next argument by advancing i. It sets ok to false when none
        // remains, for example for a trailing "--speed".
        auto value = [&](bool& ok) {
            ok = i + 1 < args.size();
            return ok ? args[++i] : QString();
        };
        bool ok = true;
        if (a == QLatin1String("--generate"))
            generate = value(ok);
        else if (a == QLatin1String("--school-seed"))
            schoolSeed = value(ok).toUInt(&ok);
        else if (a == QLatin1String("--seed"))
            g_tick = value(ok).toUInt(&ok);
        else if (a == QLatin1String("--speed"))
            speed = value(ok).toInt(&ok);
        else if (a == QLatin1String("--repeat"))
            repeat = value(ok).toInt(&ok);
        else if (a == QLatin1String("--phases"))
            phases = true;
        else if (a == QLatin1String("--save"))
            save = true;
        else if (!a.startsWith(QLatin1String("--")) && file.isEmpty())
            file = a;
        else
            ok = false;
        if (!ok)
            return usage();
    }
    // A FILE is required, the speed must be 0 to 3, and the repeat count at least 1; anything else
    // prints usage and exits with 2.
    if (file.isEmpty() || speed < 0 || speed > 3 || repeat < 1)
        return usage();

    try {
        if (!generate.isEmpty()) {
            school_generator::SchoolSize size;
            if (!school_generator::SizeByName(generate, size))
                return usage();
            school_generator::GenerateSchool(file, size, schoolSeed);
        }
        // The tick source is installed before any engine runs and stays in place for all repeats.
        platform::sys::SetTickSourceForTesting(&fixedTick);
        platform::db::Connection db;
        db.Open(file);
        RunResult best;
        // The fastest run is the one printed, placed and total counts included. Only the last run
        // saves, so the file is written once.
        for (int r = 0; r < repeat; ++r) {
            const RunResult result = runOnce(db, speed, save && r == repeat - 1);
            if (r == 0 || result.ms < best.ms)
                best = result;
        }
        // An example line is "4005 4005 <completion> 1234.5": placed, total, the completion text
        // FormatDegree makes from them, and milliseconds with one decimal.
        std::printf("%d %d %s %.1f\n", best.placed, best.total,
                    qPrintable(paike::FormatDegree(best.placed, best.total)), best.ms);
        std::fflush(stdout);
        if (phases)
            for (int i = 0; i < kPaikePhaseCount; ++i)
                std::fprintf(stderr, "%-16s %8.1f ms\n", kPhaseNames[i], best.phaseMs[size_t(i)]);
    } catch (const platform::db::DbError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(error.Source()), qPrintable(error.Description()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
