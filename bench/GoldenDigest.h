#pragma once

#include <QString>

#include <vector>

// The timetables a run makes on the generated schools, each reduced to one digest of the saved
// CourseAll, so that a change meant to leave the scheduler's results alone can be checked
// against the digests recorded before it.
//
// A case is a school size, a speed (排课速度 0 to 3) and a seed; the seed generates the school
// and fixes the tick count every engine call seeds its random order from. Every other option
// is the dialog's default and every class is ticked.
namespace golden {

struct GoldenCase {
    QString size;  // "small", "medium" or "large"
    int speed = 1;
    unsigned seed = 1;
};

struct GoldenResult {
    GoldenCase which;
    int placed = 0;
    int total = 0;
    QString digest;  // SHA-256 of the stored lessons, hex
};

// The sizes, speeds and seeds of the recorded file.
std::vector<GoldenCase> GoldenCases(const std::vector<QString>& sizes);

// Generates the school of the case into `dir`, runs, saves, reopens and digests CourseAll:
// every field of every row, rows in ID order (then by every other field).
GoldenResult RunGoldenCase(const GoldenCase& which, const QString& dir);

// One line per result: "size speed seed placed total digest". Lines starting with '#' are notes.
QString FormatGoldenLine(const GoldenResult& result);
// The results of a file; false when it cannot be read or a line is malformed.
bool ReadGoldenFile(const QString& path, std::vector<GoldenResult>& results);
// The recorded result for the case, or nullptr.
const GoldenResult* FindGolden(const std::vector<GoldenResult>& results, const GoldenCase& which);

}  // namespace golden
