// The spreadsheet exports of the print window on a school of 89 classes with a full week
// (5 days of 1 morning-reading, 4 morning, 4 afternoon and 2 evening periods): building the
// workbook of all class sheets, writing it as .xlsx, and the classes-across master timetable.
// Lesson cells have a subject and a teacher line in fonts of their own, so most of them are
// texts with two character runs.
#include "data/SchoolRecord.h"
#include "platform/sheet/XlsxWriter.h"
#include "printing/MasterTimetables.h"
#include "printing/SheetExport.h"
#include "printing/sheet/SheetFiller.h"
#include "printing/sheet/SheetFonts.h"
#include "printing/sheet/SheetLayout.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

// Class IDs use c / 30 and c % 30, so the 89 classes fill grades 1 and 2 with 30 classes each and
// grade 3 with 29.
constexpr int kClasses = 89;
constexpr int kTeachers = 160;
constexpr int kSubjects = 14;

// Sources() packs the four indexes and the slot list in the order the sheet functions take them.
struct School {
    CSchoolRecord week;
    std::vector<tagTIMESLICE> slices;
    CCourseAllIndex lessons;
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CInfoIndex banji;

    SheetSources Sources() const { return {lessons, subjects, teachers, banji, slices}; }
};

// A function-local static builds the school once, on first call. Every benchmark shares it, so
// generating the school is never timed and all of them see the same data.
const School& TheSchool() {
    static const School school = [] {
        School s;
        s.week.XingqiList = {1, 2, 3, 4, 5};
        // The counts are indexed by part: reading, morning, afternoon and evening. That gives 1 +
        // 4 + 4 + 2 = 11 slots a day and 55 slots for the week, ordered by day, then part, then
        // period.
        const int counts[4] = {1, 4, 4, 2};
        std::copy(counts, counts + 4, s.week.WubieJieshu);
        for (int day : s.week.XingqiList)
            for (int part = 0; part < 4; ++part)
                for (int k = 1; k <= counts[part]; ++k)
                    s.slices.push_back({day, k, part});
        static const char16_t* names[kSubjects] = {u"语文", u"数学", u"英语", u"物理", u"化学", u"生物", u"政治",
                                                   u"历史", u"地理", u"体育", u"音乐", u"美术", u"信息技术", u"晚自习"};
        for (int i = 0; i < kSubjects; ++i)
            s.subjects.Insert({QString::asprintf("%03d", i + 1), QString::fromUtf16(names[i]), {}, 1});
        for (int i = 0; i < kTeachers; ++i)
            s.teachers.Insert({QString::asprintf("%03d", i + 1), QStringLiteral("教师%1号").arg(i + 1), {}, {}});
        for (int c = 0; c < kClasses; ++c)
            s.banji.Insert({QString::asprintf("%03d%02d", 1 + c / 30, 1 + c % 30),
                            QStringLiteral("高%1(%2)班").arg(1 + c / 30).arg(1 + c % 30), QStringLiteral("%1班").arg(c + 1)});
        // The generator has a fixed seed, so the random subjects and teachers are the same on
        // every run.
        std::mt19937 random(7);
        std::vector<tagCOURSEALL> all;
        int id = 0;
        // Each class gets one lesson per slot, which makes 89 × 55 = 4895 lessons with IDs from
        // "000001" to "004895".
        for (int c = 0; c < kClasses; ++c) {
            const QString banji = QString::asprintf("%03d%02d", 1 + c / 30, 1 + c % 30);
            for (const tagTIMESLICE& slot : s.slices) {
                tagCOURSEALL l;
                l.ID = QString::asprintf("%06d", ++id);
                l.BanjiID = banji;
                l.SubjectID = QString::asprintf("%03d", 1 + int(random() % kSubjects));
                l.TeacherID = QString::asprintf("%03d", 1 + int(random() % kTeachers));
                l.Timeslice = slot;
                l.Type = 1;
                all.push_back(l);
            }
        }
        s.lessons.Load(all);
        return s;
    }();
    return school;
}

// Text widths without a screen: proportional to the font height and the characters.
int Measure(const LOGFONTW& font, const QString& text) { return std::abs(font.lfHeight) * int(text.size()); }

// Every class sheet, laid out on an A4 landscape page and fitted, as the export collects them.
std::vector<COURSEBIAO> ClassSheets(const School& s) {
    // The grid is laid out once and copied for each class, so the layout is not rebuilt 89 times.
    COURSEBIAO shown;
    BuildSheetGrid(shown, s.week, {75, 75, 1047, 718}, SheetRatios{});
    shown.title.text = QStringLiteral("第一中学2024--2025学年第一学期课程表");
    std::vector<COURSEBIAO> sheets;
    // Classes are walked from the highest index down, so sheets[0], which later calls pass as
    // sheets.front(), belongs to the class at the highest index.
    for (int i = s.banji.GetSize() - 1; i >= 0; --i) {
        COURSEBIAO sheet = shown;
        FillClassSheet(sheet, s.Sources(), s.banji.GetAt(i), false);
        // Fonts are fitted with Measure instead of a screen, so the results do not depend on the
        // machine's display.
        FitSheetFontsWith(sheet, Measure, COURSEBIAOXIANSHI{}, COURSEBIAOFONT{});
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void BM_BuildClassSheetsWorkbook(benchmark::State& state) {
    const School& s = TheSchool();
    const std::vector<COURSEBIAO> sheets = ClassSheets(s);
    for (auto _ : state) {
        platform::sheet::Workbook book = BuildTimetableWorkbook(sheets, sheets.front(), s.week, COURSEBIAOXIANSHI{}, 96);
        benchmark::DoNotOptimize(book);
    }
}
BENCHMARK(BM_BuildClassSheetsWorkbook)->Unit(benchmark::kMillisecond);

void BM_WriteClassSheetsXlsx(benchmark::State& state) {
    const School& s = TheSchool();
    const std::vector<COURSEBIAO> sheets = ClassSheets(s);
    // The workbook is built once, outside the loop, so only the .xlsx writing is timed.
    const platform::sheet::Workbook book = BuildTimetableWorkbook(sheets, sheets.front(), s.week, COURSEBIAOXIANSHI{}, 96);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classes.xlsx"));
    for (auto _ : state) {
        // A failed write marks the run as an error, so a broken export is not reported as a time.
        if (!platform::sheet::WriteXlsx(book, path))
            state.SkipWithError("the workbook could not be written");
    }
}
BENCHMARK(BM_WriteClassSheetsXlsx)->Unit(benchmark::kMillisecond);

// The whole export after the sheets are collected: model and file.
void BM_ExportAllClassSheets(benchmark::State& state) {
    const School& s = TheSchool();
    const std::vector<COURSEBIAO> sheets = ClassSheets(s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classes.xlsx"));
    for (auto _ : state) {
        const platform::sheet::Workbook book =
            BuildTimetableWorkbook(sheets, sheets.front(), s.week, COURSEBIAOXIANSHI{}, 96);
        if (!platform::sheet::WriteXlsx(book, path))
            state.SkipWithError("the workbook could not be written");
    }
}
BENCHMARK(BM_ExportAllClassSheets)->Unit(benchmark::kMillisecond);

void BM_ExportClassesAcross(benchmark::State& state) {
    const School& s = TheSchool();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("across.xlsx"));
    for (auto _ : state) {
        // This workbook is built straight from the lesson index and needs no collected class
        // sheets.
        const platform::sheet::Workbook book = BuildClassesAcrossWorkbook(s.Sources(), s.week, 2);
        if (!platform::sheet::WriteXlsx(book, path))
            state.SkipWithError("the workbook could not be written");
    }
}
BENCHMARK(BM_ExportClassesAcross)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
