// Records or checks the golden digests of the generated schools:
//
//   paike_golden --write FILE                 runs every size, speed and seed and writes FILE
//   paike_golden --check FILE [SIZE...]       runs the cases of the sizes (all when none) and
//                                             compares them with FILE; exit 1 on a difference
//
// The file in the repository is tests/scheduling/golden/course_digests.txt. Write it again only
// when a change is meant to change the timetables, and say so in that change.
#include "GoldenDigest.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() < 2 || (args[0] != QLatin1String("--write") && args[0] != QLatin1String("--check"))) {
        std::fprintf(stderr, "usage: paike_golden --write FILE | --check FILE [small|medium|large ...]\n");
        return 2;
    }
    const bool write = args[0] == QLatin1String("--write");
    const QString path = args[1];
    std::vector<QString> sizes;
    for (int i = 2; i < args.size(); ++i)
        sizes.push_back(args[i]);
    if (write || sizes.empty())
        sizes = {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};

    std::vector<golden::GoldenResult> recorded;
    if (!write && !golden::ReadGoldenFile(path, recorded)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
        return 2;
    }
    QTemporaryDir dir;
    QStringList lines;
    int differences = 0;
    try {
        for (const golden::GoldenCase& which : golden::GoldenCases(sizes)) {
            const golden::GoldenResult result = golden::RunGoldenCase(which, dir.path());
            const QString line = golden::FormatGoldenLine(result);
            lines << line;
            if (write) {
                std::printf("%s\n", qPrintable(line));
                continue;
            }
            const golden::GoldenResult* expected = golden::FindGolden(recorded, which);
            const bool same = expected && golden::FormatGoldenLine(*expected) == line;
            differences += same ? 0 : 1;
            std::printf("%s %s\n", same ? "same" : "DIFFERENT", qPrintable(line));
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (write) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
            return 1;
        }
        QTextStream out(&file);
        out << "# size speed seed placed total sha256-of-CourseAll; written by paike_golden --write\n";
        for (const QString& line : lines)
            out << line << '\n';
        return 0;
    }
    std::printf("%d of %d cases differ\n", differences, int(lines.size()));
    return differences == 0 ? 0 : 1;
}
