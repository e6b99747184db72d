// Every run on the generated schools gives the timetable recorded in the golden file, at every
// speed and for every seed: the engine's speed-ups must not change a single lesson. The large
// school is checked by paike_golden in the benchmarks.
#include "GoldenDigest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void CheckSize(const char* size) {
    std::vector<golden::GoldenResult> recorded;
    ASSERT_TRUE(golden::ReadGoldenFile(QStringLiteral(TOLVARI_GOLDEN_FILE), recorded));
    QTemporaryDir dir;
    for (const golden::GoldenCase& which : golden::GoldenCases({QString::fromLatin1(size)})) {
        const golden::GoldenResult* expected = golden::FindGolden(recorded, which);
        ASSERT_NE(expected, nullptr) << size << " speed " << which.speed << " seed " << which.seed;
        const golden::GoldenResult result = golden::RunGoldenCase(which, dir.path());
        EXPECT_EQ(golden::FormatGoldenLine(result).toStdString(), golden::FormatGoldenLine(*expected).toStdString());
    }
}

}  // namespace

TEST(GoldenDigest, SmallSchoolEverySpeedAndSeed) { CheckSize("small"); }

TEST(GoldenDigest, MediumSchoolEverySpeedAndSeed) { CheckSize("medium"); }
