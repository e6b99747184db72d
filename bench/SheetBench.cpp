// Reading workbooks of under a megabyte built to cost much (tests/platform/HostileSheets),
// workbooks of some megabytes that make a reader keep much besides the cells
// (tests/platform/KeptStoreSheets), and a register template framed far below its data beside
// files built to fill what its empty cells let a sheet unpack to (tests/platform/FormattedSheets):
// each is read in a process of its own, so that its peak memory is its own, and its time, peak
// memory and outcome are printed. Without arguments the program writes the files to a temporary folder
// and runs itself on each; `--read FILE` reads one; `--keep DIR` writes them into DIR and leaves
// them there, and names given read only those files.
#include "FormattedSheets.h"
#include "HostileSheets.h"
#include "KeptStoreSheets.h"
#include "StoredZip.h"
#include "platform/sheet/SheetReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

// The most this process has held: its own high-water mark, which starts anew at exec (the
// maximum resident size of getrusage keeps that of the parent that forked it).
long PeakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Milliseconds of processor time this process has used: on a machine busy with other work the
// time that passes says little of the reading's own cost.
long long ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

int ReadOne(const QString& path) {
    const long long processorBefore = ProcessorMilliseconds();
    QElapsedTimer timer;
    timer.start();
    platform::sheet::SheetData data;
    platform::sheet::ReadCounters counters;
    const platform::sheet::SheetResult r = platform::sheet::ReadFirstWorksheet(path, data, {}, &counters);
    const qint64 ms = timer.elapsed();
    const long long processor = ProcessorMilliseconds() - processorBefore;
    const QString outcome = r.ok ? QStringLiteral("read, %1 values").arg(data.ValueCount())
                                 : r.detail.section(QLatin1Char('\n'), 1).left(40);
    std::printf("%6lld ms %6lld ms %6ld MB  %6lld MB unpacked  %s\n", ms, processor, PeakMegabytes(),
                counters.bytesUnpacked >> 20, outcome.toLocal8Bit().constData());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--read")) return ReadOne(args[1]);
    // `--keep DIR` writes the files into DIR and leaves them there (to profile one); names given
    // choose the files to read.
    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (args.size() >= 2 && args[0] == QLatin1String("--keep")) {
        folder = args[1];
        args = args.mid(2);
    }
    const QDir dir(folder);

    std::printf("%-22s %8s %9s %9s %9s  %s\n", "file", "size", "time", "processor", "peak", "outcome");
    std::fflush(stdout);
    // First a workbook of one cell: the footprint of the process itself.
    std::vector<HostileSheet> sheets{{"plain.xlsx", "one cell",
                                      StoredZip::Xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>甲</t></is></c></row>)"), ""}};
    for (HostileSheet& sheet : HostileSheets()) sheets.push_back(std::move(sheet));
    for (HostileSheet& sheet : DenseSheets()) sheets.push_back(std::move(sheet));
    for (HostileSheet& sheet : MarkupHostileSheets()) sheets.push_back(std::move(sheet));
    // Built only when chosen or when all are read: they take some seconds to make.
    const auto kept = [&args](const char* name, const char* why, const std::function<QByteArray()>& make) {
        return HostileSheet{name, why, args.isEmpty() || args.contains(QString::fromLatin1(name)) ? make() : QByteArray(), ""};
    };
    sheets.push_back(kept("relationships.xlsx", "1,450,000 relationships to the sheet",
                          [] { return ManyRelationships(1'450'000); }));
    sheets.push_back(kept("indexes.xlsx", "1,450,000 cells naming strings 0, 1, 2, … of a table of one",
                          [] { return IndexesBeforeTheTable(1'450'000); }));
    sheets.push_back(kept("unused-strings.xls", "1,700,000 shared strings, one named by a cell",
                          [] { return UnusedLegacyStrings(1'700'000); }));
    sheets.push_back(kept("directory.xlsx", "a workbook and 1,150,000 more zip directory entries",
                          [] { return ManyDirectoryEntries(1'150'000); }));
    sheets.push_back(kept("template.xlsx", "a register template framed from A1 to Z100000 by openpyxl, ten rows of data",
                          [] { return FramedTemplate(); }));
    sheets.push_back(kept("formatted-1mb.xlsx", "100 MB of empty formatted cells, the file padded to 1 MB",
                          [] { return FormattedCells(1 << 20); }));
    sheets.push_back(kept("formatted-4mb.xlsx", "the same, padded to 4 MB: the floor raised to its top",
                          [] { return FormattedCells(4 << 20); }));
    for (const HostileSheet& sheet : sheets) {
        if (!args.isEmpty() && !args.contains(QString::fromLatin1(sheet.name))) continue;
        const QString path = dir.filePath(QString::fromLatin1(sheet.name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(sheet.bytes) != sheet.bytes.size()) return 1;
        f.close();
        QProcess reader;
        reader.start(app.applicationFilePath(), {QStringLiteral("--read"), path});
        reader.waitForFinished(-1);
        std::printf("%-22s %5lld KB %s", sheet.name, qlonglong(sheet.bytes.size() >> 10),
                    reader.readAllStandardOutput().constData());
        std::fflush(stdout);
    }
    return 0;
}
