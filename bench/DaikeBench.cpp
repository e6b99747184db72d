// Opening the substitution register on a large school (89 classes, a full week of lessons):
// the register's records and reference tables, the add dialog's tables, and the first list
// of the whole school. Arguments: the number of substitution records (300 and 1,000).
// And importing a year's register of 20,000 or 40,000 rows through the window's 导入代课 button:
// reading the file, judging and adding every row, and the one refresh of the list (the goal is
// 20,000 rows within 5 s).
#include "data/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/MessageBox.h"
#include "platform/variant/OleDateTime.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "substitute/CAddDaikeData.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeRegister.h"
#include "substitute/CDaikeView.h"
#include "WidgetBenchMain.h"

#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kClasses = 89;
constexpr int kTeachers = 180;
constexpr int kSubjects = 12;

std::vector<int> weekCodes() {
    std::vector<int> codes;
    for (int day = 1; day <= 5; ++day) {
        codes.push_back(day * 100 + 1);
        for (int k = 1; k <= 4; ++k)
            codes.push_back(day * 100 + 10 + k);
        for (int k = 1; k <= 4; ++k)
            codes.push_back(day * 100 + 20 + k);
    }
    return codes;
}

// The number is zero-padded to three digits, so t = 7 gives "教师007". TeacherInfo, the Daike rows
// and the import sheet all use this function, so their names agree.
QString teacherName(int t) { return QString::asprintf("教师%03d", t); }

// A course file with the school's lessons and `records` substitutions over one term.
class School {
public:
    explicit School(int records) {
        m_path = m_dir.filePath(QStringLiteral("bench.db"));
        schema::CreateCourseFile(m_path, QStringLiteral("基准学校"));
        m_connection.Open(m_path);
        auto& db = m_connection;
        platform::db::Transaction transaction(db);
        // These period counts and the five weekdays inserted next must agree with weekCodes(),
        // because every CourseAll and Daike row takes its Timeslice from those codes.
        db.Execute(QStringLiteral("UPDATE SchoolInfo SET zaonum=1, Mornum=4, Aftnum=4, Evenum=0, Tianshu=5"));
        for (int day = 1; day <= 5; ++day)
            db.Execute(QStringLiteral("INSERT INTO SchoolXingqi (Xingqi) VALUES (?)"), {day});
        for (int g = 1; g <= 8; ++g)
            db.Execute(QStringLiteral("INSERT INTO JiaoyanzuInfo (ID, Quancheng, Jiancheng) VALUES (?, ?, ?)"),
                       {QString::asprintf("%02d", g), QString::asprintf("组%d", g), QString::asprintf("组%d", g)});
        // Each teacher joins one of the 8 groups inserted above: 1 + t % 8 gives t = 9 the group
        // "02".
        for (int t = 0; t < kTeachers; ++t)
            db.Execute(QStringLiteral("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, JiaoyanID) VALUES (?, ?, ?, ?)"),
                       {QString::asprintf("%03d", t), teacherName(t), teacherName(t), QString::asprintf("%02d", 1 + t % 8)});
        for (int s = 0; s < kSubjects; ++s)
            db.Execute(QStringLiteral("INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES (?, ?, ?, 1)"),
                       {QString::asprintf("%03d", s + 1), QString::asprintf("科目%d", s + 1), QString::asprintf("科%d", s + 1)});
        db.Execute(QStringLiteral("INSERT INTO QingjiaXingzhi (ID, Quancheng, Jiancheng) VALUES ('01', '公假', '公')"));
        db.Execute(QStringLiteral("INSERT INTO QingjiaXingzhi (ID, Quancheng, Jiancheng) VALUES ('02', '病假', '病')"));
        // The generator has a fixed seed, so every School built with the same record count gets
        // identical tables on every run.
        std::mt19937 random(20261214);
        const std::vector<int> codes = weekCodes();
        int id = 1;
        for (int c = 0; c < kClasses; ++c) {
            // For example, c = 16 gives "00202": grade 2, class 2.
            const QString banji = QString::asprintf("%03d%02d", 1 + c / 15, 1 + c % 15);
            db.Execute(QStringLiteral("INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES (?, ?, ?)"),
                       {banji, banji + QStringLiteral("班"), banji});
            for (int s = 0; s < kSubjects; ++s)
                db.Execute(QStringLiteral("INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES (?, ?, ?, 4)"),
                           {QString::asprintf("%03d", int(random() % kTeachers)), QString::asprintf("%03d", s + 1), banji});
            // Each class gets one lesson per code, which makes 89 × 45 = 4005 CourseAll rows with
            // consecutive IDs from "00001".
            for (int code : codes)
                db.Execute(QStringLiteral("INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, Timeslice, DS, Type) "
                                          "VALUES (?, ?, ?, ?, ?, 0, 1)"),
                           {QString::asprintf("%05d", id++), banji, QString::asprintf("%03d", 1 + int(random() % kSubjects)),
                            QString::asprintf("%03d", int(random() % kTeachers)), code});
        }
        const double firstDay = 45352;  // 1 March 2024
        // Each record names two random teachers, property "01" or "02" (the two QingjiaXingzhi
        // rows above), a random code, a week from 1 to 20, and a date 0 to 119 days after
        // firstDay.
        for (int r = 0; r < records; ++r)
            db.Execute(QStringLiteral("INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, Xingzhi, "
                                      "Timeslice, Zhouci, Riqi) VALUES (?, ?, '语文', '1班', '开会', '', ?, ?, ?, ?)"),
                       {teacherName(int(random() % kTeachers)), teacherName(int(random() % kTeachers)),
                        QString::asprintf("%02d", 1 + int(random() % 2)), codes[random() % codes.size()],
                        1 + int(random() % 20), firstDay + double(random() % 120)});
        transaction.Commit();
    }
    platform::db::Connection& Db() { return m_connection; }
    const QString& Path() const { return m_path; }

private:
    // Members are destroyed in reverse order, so the connection closes before m_dir deletes the
    // directory that holds the file.
    QTemporaryDir m_dir;
    QString m_path;
    platform::db::Connection m_connection;
};

// The school is built outside the timed loop. Each iteration creates a fresh register and fresh
// add-dialog data, so nothing loaded in one pass is reused in the next.
void BM_OpenSubstitutionRegister(benchmark::State& state) {
    School school(int(state.range(0)));
    for (auto _ : state) {
        auto reg = std::make_unique<CDaikeRegister>();
        reg->Load(school.Db());
        auto add = std::make_unique<CAddDaikeData>();
        add->Load(school.Db());
        reg->RefreshShown({true, -100, false, -100});
        benchmark::DoNotOptimize(reg->m_DaikeShown.GetSize());
    }
}
// One run uses 300 records and one uses 1,000.
BENCHMARK(BM_OpenSubstitutionRegister)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The two halves of the opening apart: the register with its first list, the dialog's tables.
void BM_RegisterRecords(benchmark::State& state) {
    // This is the same as the full opening but without CAddDaikeData, so the register's share can
    // be read apart.
    School school(int(state.range(0)));
    for (auto _ : state) {
        auto reg = std::make_unique<CDaikeRegister>();
        reg->Load(school.Db());
        reg->RefreshShown({true, -100, false, -100});
        benchmark::DoNotOptimize(reg->m_DaikeShown.GetSize());
    }
}
BENCHMARK(BM_RegisterRecords)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_AddDialogTables(benchmark::State& state) {
    // This benchmark builds no substitution records; only the dialog's tables are timed.
    School school(0);
    for (auto _ : state) {
        auto add = std::make_unique<CAddDaikeData>();
        add->Load(school.Db());
        benchmark::DoNotOptimize(add->m_CourseAll.GetCount());
    }
}
BENCHMARK(BM_AddDialogTables)->Unit(benchmark::kMillisecond);

// A year's register as a clerk keeps it: `rows` substitutions over the school's teachers, five
// a slot on each of 100 school days, none of them clashing, under the import's header.
QString writeRegister(const QTemporaryDir& dir, int rows) {
    // The sheet is written exactly as the import expects to read it: the header in row 1 and one
    // substitution per row from row 2.
    platform::sheet::Workbook book;
    platform::sheet::Worksheet& sheet = book.Worksheets(1);
    const char* headers[] = {"代课教师", "被代教师", "班级", "课节", "科目", "原因", "代课日期", "代课性质", "周次"};
    for (int c = 0; c < 9; ++c)
        sheet.Cells(1, c + 1).SetValue2(QString::fromUtf8(headers[c]));
    const std::vector<int> codes = weekCodes();
    // Rows are spread over 100 days by rounding up: 20,000 rows give 200 a day and 40,000 give
    // 400. The max(1, …) keeps perDay at 1 or more, so the division on the next line never divides
    // by zero, even for 0 rows.
    const int perDay = std::max(1, (rows + 99) / 100);
    for (int i = 0; i < rows; ++i) {
        const int day = i / perDay;
        const int j = i % perDay;
        // With 200 rows a day, j runs from 0 to 199, so k runs from 0 to 4. Each (day, code) pair
        // therefore gets at most 5 rows, one for each k.
        const int k = j / int(codes.size());  // distinct teachers at one slot of one day
        const int row = i + 2;
        // Since 37 and 90 share no factor, different k values on the same day give different
        // substitutes; k = 0 to 4 gives offsets 0, 37, 74, 21 and 58. The replaced teacher comes
        // from 90 to 179 and so is never the substitute.
        sheet.Cells(row, 1).SetValue2(teacherName((k * 37 + day * 13) % 90));
        sheet.Cells(row, 2).SetValue2(teacherName(90 + (k * 37 + day * 7) % 90));
        // The class text cycles from 1班 to 15班 as j advances.
        sheet.Cells(row, 3).SetValue2(QString::asprintf("%d班", 1 + j % 15));
        sheet.Cells(row, 4).SetValue2(codes[j % codes.size()]);
        sheet.Cells(row, 5).SetValue2(QStringLiteral("语文"));
        sheet.Cells(row, 6).SetValue2(QStringLiteral("外出培训"));
        // Day i is i days after the start value, so the 100 days are consecutive serial dates.
        sheet.Cells(row, 7).SetValue2(COleDateTime(2024, 1, 1, 0, 0, 0).m_dt + day);
        sheet.Cells(row, 8).SetValue2(QStringLiteral("01"));
        // Five days make a week: day 0 to 4 is week 1, and day 99 is week 20.
        sheet.Cells(row, 9).SetValue2(1 + day / 5);
    }
    const QString path = dir.filePath(QStringLiteral("代课表.xlsx"));
    platform::sheet::WriteXlsx(book, path);
    return path;
}

// The clerk opens the register of a school without substitutions and imports the year's
// sheet: reading the file, judging every row, adding it, and the list shown afterwards.
void BM_ImportRegister(benchmark::State& state) {
    COleDateTime::SetClockForTesting([] { return COleDateTime(2024, 12, 31, 10, 0, 0); });
    School school(0);
    QTemporaryDir dir;
    const QString sheet = writeRegister(dir, int(state.range(0)));
    // The file chooser returns the generated sheet at once, without showing a dialog.
    CCourseFileDlg::SetTestChooser([sheet](const CCourseFileDlg&) { return std::optional<QString>(sheet); });
    QString summary;
    platform::ui::SetMessageBoxHandler([&summary](const platform::ui::MessageBoxRequest& box) {
        summary = box.text;
        return platform::ui::IDOK;
    });
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(school.Path());
    for (auto _ : state) {
        state.PauseTiming();
        QPointer<CDaikeFrame> frame = new CDaikeFrame;
        auto* view = new CDaikeView;
        frame->SetView(view);
        frame->OnInitialUpdate();
        state.ResumeTiming();
        // This command is the only timed step. The file it opens and the boxes it shows are
        // answered by the handlers set above.
        view->SendCommand(1180);
        state.PauseTiming();
        state.counters["imported"] = double(view->m_DaikeAdded.GetSize());
        frame->DestroyWindow();
        delete frame.data();
        state.ResumeTiming();
    }
    g_pConnection->Close();
    // The handlers and the test clock are reset so that later benchmarks see the defaults.
    platform::ui::SetMessageBoxHandler({});
    CCourseFileDlg::SetTestChooser({});
    COleDateTime::SetClockForTesting({});
    // The timing counts only if every row was imported. For 20,000 rows, the summary must start
    // with "共导入成功20000门代课"; otherwise the run is marked as an error carrying the summary text.
    if (!summary.startsWith(QStringLiteral("共导入成功%1门代课").arg(state.range(0))))
        state.SkipWithError(summary.toStdString().c_str());
}
// There is one iteration per argument. The school's file persists across iterations, so a second
// pass would import into a register that already holds the first pass's rows.
BENCHMARK(BM_ImportRegister)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
