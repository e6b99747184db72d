/*
 * Golden cases are run and recorded here. For each case the code generates a school file, runs the
 * scheduling engine with a fixed tick source, saves the result, reopens the file and hashes every
 * CourseAll row. The hash, with the placed and total counts, forms one result. Results go to and
 * come from text lines through FormatGoldenLine and ReadGoldenFile, and FindGolden matches a case
 * against the lines read. The tick source is a process-wide setting: it is set before the engine
 * is built and cleared after it is destroyed.
 */
#include "GoldenDigest.h"

#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Clock.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace golden {

namespace {

std::uint32_t g_tick = 1;
std::uint32_t fixedTick() { return g_tick; }

// Each row becomes its nine fields, each followed by a tab, then a newline, hashed as UTF-8. The
// result is hex SHA-256; a table with no rows gives the hash of no data.
QString digestOfCourseAll(platform::db::Connection& db) {
    static const char* const kColumns[] = {"ID", "BanjiID", "SubjectID", "TeacherID", "Timeslice",
                                           "HebanID", "DanshuangID", "DS", "Type"};
    platform::db::Recordset rows(db, QStringLiteral("SELECT ID, BanjiID, SubjectID, TeacherID, Timeslice, HebanID, "
                                                    "DanshuangID, DS, Type FROM CourseAll ORDER BY ID, BanjiID, "
                                                    "SubjectID, TeacherID, Timeslice, HebanID, DanshuangID, DS, Type"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        QString line;
        for (const char* column : kColumns)
            line += VariantToString(rows.GetCollect(QString::fromLatin1(column))) + QLatin1Char('\t');
        line += QLatin1Char('\n');
        hash.addData(line.toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace

std::vector<GoldenCase> GoldenCases(const std::vector<QString>& sizes) {
    std::vector<GoldenCase> cases;
    // Each size gets 4 speeds × 3 seeds = 12 cases, ordered by size, then speed, then seed.
    for (const QString& size : sizes)
        for (int speed = 0; speed <= 3; ++speed)
            for (const unsigned seed : {1u, 2u, 3u})
                cases.push_back(GoldenCase{size, speed, seed});
    return cases;
}

GoldenResult RunGoldenCase(const GoldenCase& which, const QString& dir) {
    school_generator::SchoolSize size;
    if (!school_generator::SizeByName(which.size, size))
        throw std::runtime_error("unknown school size");
    // For example, size "small", speed 2, seed 3 gives golden-small-2-3.db. Any file left at that
    // path is removed first, so the school is generated fresh.
    const QString path = QDir(dir).filePath(QStringLiteral("golden-%1-%2-%3.db").arg(which.size).arg(which.speed).arg(which.seed));
    QFile::remove(path);
    school_generator::GenerateSchool(path, size, which.seed);

    GoldenResult result;
    result.which = which;
    g_tick = which.seed;
    platform::sys::SetTickSourceForTesting(&fixedTick);
    {
        platform::db::Connection db;
        db.Open(path);
        CPaikeEngine engine(&db);
        // Every message the engine raises is answered with 1 and shown nowhere, so a run never
        // waits for a reply.
        engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
        if (!engine.LoadCourseTables())
            throw std::runtime_error("the course tables could not be read");
        std::vector<int> items;
        for (int i = 0; i < engine.m_Classes.GetSize(); ++i)
            items.push_back(i);
        engine.SetTickedClassItems(items);
        engine.m_Speed = which.speed;
        engine.BeginRun();
        engine.SchedulingThread();
        result.placed = engine.m_Progress.nPlaced.load();
        result.total = engine.m_Progress.nTotal.load();
        if (!engine.SaveSchedulingResult())
            throw std::runtime_error("the result could not be saved");
    }
    platform::sys::SetTickSourceForTesting(nullptr);
    platform::db::Connection reopened;
    reopened.Open(path);
    result.digest = digestOfCourseAll(reopened);
    reopened.Close();
    QFile::remove(path);
    return result;
}

QString FormatGoldenLine(const GoldenResult& r) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(r.which.size)
        .arg(r.which.speed)
        .arg(r.which.seed)
        .arg(r.placed)
        .arg(r.total)
        .arg(r.digest);
}

// Blank lines and '#' lines are skipped. Results parsed before a bad line stay in `results` even
// when false is returned.
bool ReadGoldenFile(const QString& path, std::vector<GoldenResult>& results) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Fields are split on runs of spaces, and exactly six are required. A size, speed, seed,
        // placed, total or digest missing or added makes the line malformed.
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 6)
            return false;
        GoldenResult r;
        bool ok[4];
        r.which.size = f[0];
        r.which.speed = f[1].toInt(&ok[0]);
        r.which.seed = f[2].toUInt(&ok[1]);
        r.placed = f[3].toInt(&ok[2]);
        r.total = f[4].toInt(&ok[3]);
        r.digest = f[5];
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
            return false;
        results.push_back(r);
    }
    return true;
}

// This is a linear search that returns the first match. The pointer stays valid only while
// `results` is not changed.
const GoldenResult* FindGolden(const std::vector<GoldenResult>& results, const GoldenCase& which) {
    for (const GoldenResult& r : results)
        if (r.which.size == which.size && r.which.speed == which.speed && r.which.seed == which.seed)
            return &r;
    return nullptr;
}

}  // namespace golden
