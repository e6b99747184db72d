// Repainting the adjustment grid after a click: every cell is marked allowed or refused and
// repaints its gradient, its texts and its frame. A week of 7 days with 1 reading, 4 morning and
// 3 afternoon periods gives 56 lesson cells.
#include "controls/CCourseCtrl.h"
#include "platform/gdi/GradientFill.h"
#include "WidgetBenchMain.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

CSchoolRecord week() {
    CSchoolRecord school;
    school.XingqiList = {1, 2, 3, 4, 5, 6, 7};
    school.zaonum = school.WubieJieshu[0] = 1;
    school.Mornum = school.WubieJieshu[1] = 4;
    school.Aftnum = school.WubieJieshu[2] = 3;
    school.BuildTimeslices();
    return school;
}

struct Grid {
    CSchoolRecord school = week();
    std::unique_ptr<CCourseCtrl> ctrl = std::make_unique<CCourseCtrl>();
    QImage target{900, 520, QImage::Format_ARGB32_Premultiplied};

    Grid() {
        ctrl->resize(target.size());
        ctrl->BuildGrid(school);
        int n = 0;
        for (const tagTIMESLICE& slot : school.TimesliceList) {
            COURSECELLTEXT text;
            text.half1.line1 = QStringLiteral("语文");
            text.half1.line2 = QStringLiteral("张老师");
            ctrl->SetCellText(slot, text, n % 5 == 0 ? 0 : 1);
            // After a click every cell carries a mark.
            if (CCourseButton* cell = ctrl->GetCellButton(slot))
                cell->m_nMark = n % 3 == 0 ? 2 : 1;
            ++n;
        }
    }
};

// The grid as the window repaints it after a click, the backgrounds coming from the cache.
void BM_AdjustGridRepaint(benchmark::State& state) {
    Grid grid;
    grid.ctrl->render(&grid.target);  // the first paint shades the few distinct backgrounds
    for (auto _ : state) {
        grid.ctrl->render(&grid.target);
        benchmark::DoNotOptimize(grid.target.constBits());
    }
    state.counters["cells"] = double(grid.school.TimesliceList.size());
}
BENCHMARK(BM_AdjustGridRepaint)->Unit(benchmark::kMillisecond);

// The 56 cell backgrounds alone: shaded pixel by pixel on every paint, as before the cache...
void BM_CellBackgroundsShadedEachTime(benchmark::State& state) {
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    const QColor edge(0, 85, 119), middle(0, 187, 204);
    for (auto _ : state) {
        QPainter p(&image);
        for (int n = 0; n < 56; ++n)
            platform::gdi::GradientFillTriangles(
                p,
                {platform::gdi::TriVertex::At(1, 1, edge), platform::gdi::TriVertex::At(110, 1, edge),
                 platform::gdi::TriVertex::At(1, 50, edge), platform::gdi::TriVertex::At(110, 50, edge),
                 platform::gdi::TriVertex::At(56, 26, middle)},
                {{0, 1, 4}, {2, 3, 4}, {0, 2, 4}, {1, 3, 4}});
    }
}
BENCHMARK(BM_CellBackgroundsShadedEachTime)->Unit(benchmark::kMillisecond);

// ...and copied from the cache.
void BM_CellBackgroundsCached(benchmark::State& state) {
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    const QColor edge(0, 85, 119), middle(0, 187, 204);
    for (auto _ : state) {
        QPainter p(&image);
        for (int n = 0; n < 56; ++n)
            platform::gdi::FillFourTriangleGradient(p, platform::gdi::Rect{1, 1, 110, 50}, QPoint(56, 26), edge,
                                                    middle);
    }
}
BENCHMARK(BM_CellBackgroundsCached)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
