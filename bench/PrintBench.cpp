// Printing every class of the large generated school from the print window with 打印全部, as a
// clerk does at the start of a term: each sheet is filled, its fonts fitted, laid out for the
// page and drawn. BM_PrintAllClasses writes the PDF a file printer makes (the spooling included);
// BM_DrawAllClasses draws the same sheets into a picture, so the text work shows on its own.
//
//   print_bench [benchmark flags]     (runs offscreen; the school is generated and scheduled once)
#include "SchoolGenerator.h"

#include "platform/db/Connection.h"
#include "platform/gdi/Resolution.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/sys/Clock.h"
#include "platform/ui/MessageBox.h"
#include "printing/CDayingCourseView.h"
#include "printing/CDisplayCourseCtrl.h"
#include "scheduling/engine/PaikeEngine.h"
#include "shell/Globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct PrintSchool {
    QTemporaryDir dir;
    std::unique_ptr<CDayingCourseView> view;
    int classes = 0;

    PrintSchool() {
        const QString path = dir.filePath(QStringLiteral("large.db"));
        school_generator::GenerateSchool(path, school_generator::LargeSchool(), 1);
        {
            platform::db::Connection db;
            db.Open(path);
            CPaikeEngine engine(&db);
            engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
            engine.LoadCourseTables();
            std::vector<int> items;
            for (int i = 0; i < engine.m_Classes.GetSize(); ++i)
                items.push_back(i);
            engine.SetTickedClassItems(items);
            engine.BeginRun();
            engine.SchedulingThread();
            engine.SaveSchedulingResult();
        }
        g_strSchoolName = QStringLiteral("第一中学");
        g_pConnection->Open(path);
        view = std::make_unique<CDayingCourseView>();
        view->resize(1200, 800);
        view->Create();
        view->show();
        // The clerk clicks the first class, then ticks 打印全部.
        QListWidget* list = view->m_ListBanji;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        auto* all = view->Item<QAbstractButton>(1143);
        QTest::mouseClick(all, Qt::LeftButton, {}, all->rect().center());
        for (int i = 0; i < view->m_Banji.GetSize(); ++i)
            if (view->m_CourseAll.CountByBanjiID(view->m_Banji.GetAt(i).ID) > 0)
                ++classes;
    }
};

PrintSchool& School() {
    static PrintSchool school;
    return school;
}

void BM_PrintAllClasses(benchmark::State& state) {
    PrintSchool& school = School();
    const QString pdf = school.dir.filePath(QStringLiteral("all.pdf"));
    platform::print::ScopedDefaultPrinter printer([&] { return platform::print::MakePdfPrinter(pdf, 600); });
    QFile::remove(pdf);
    for (auto _ : state)
        school.view->OnBnClickedPrint();
    state.counters["sheets"] = school.classes;
    // A print that stops early (no class chosen, no printer) must not pass for a fast one.
    if (QFileInfo(pdf).size() < 1000 * school.classes)
        state.SkipWithError("the PDF of all classes was not written");
    if (const QString keep = qEnvironmentVariable("PRINT_BENCH_PDF"); !keep.isEmpty())
        QFile::copy(pdf, keep);
}
BENCHMARK(BM_PrintAllClasses)->Unit(benchmark::kMillisecond);

void BM_FillAndFitAllClasses(benchmark::State& state) {
    PrintSchool& school = School();
    CDayingCourseView& v = *school.view;
    const COURSEBIAO shown = v.m_Preview->GetSheet();
    for (auto _ : state) {
        QString name;
        bool none = false;
        benchmark::DoNotOptimize(v.CollectSheets(shown, 1, true, &name, &none));
    }
}
BENCHMARK(BM_FillAndFitAllClasses)->Unit(benchmark::kMillisecond);

void BM_DrawAllClasses(benchmark::State& state) {
    PrintSchool& school = School();
    CDayingCourseView& v = *school.view;
    const COURSEBIAO shown = v.m_Preview->GetSheet();
    const PagePixels page = PageInPixels(v.m_DayingYemian, 600, 600);
    for (auto _ : state) {
        QString name;
        bool none = false;
        std::vector<COURSEBIAO> sheets = v.CollectSheets(shown, 1, true, &name, &none);
        QPicture picture;
        QPainter painter(&picture);
        for (COURSEBIAO& sheet : sheets) {
            v.m_Preview->LayoutSheet(sheet, page.printable);
            v.m_Preview->DrawSheet(painter, sheet, 600.0 / v.m_Preview->LogPixelsY());
        }
        benchmark::DoNotOptimize(picture.size());
    }
    state.counters["sheets"] = school.classes;
}
BENCHMARK(BM_DrawAllClasses)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::gdi::SetLogPixelsForTesting(96);
    platform::ui::SetMessageBoxHandler([](const platform::ui::MessageBoxRequest& box) {
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
        return 1;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    School().view.reset();
    g_pConnection->Close();
    return 0;
}
