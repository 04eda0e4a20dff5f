// Time to build the short-form report of a designed default position with
// 50 loads (three pages) into the page model, figures and notes included.
// The target is 10 ms.
#include "OffscreenApplication.h"
#include "ReportBenchSupport.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "report/ReportLayout.h"
#include "report/ShortForm.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

void BM_ShortForm50Loads(benchmark::State& state)
{
    OffscreenApplication();
    DesignedBenchPosition position;
    std::unique_ptr<DesignState>& ds = position.ds;
    const int p = ds->Schienenprofil;
    ds->AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i) {
        ds->LoadX[i] = static_cast<float>(4 * i);
        ds->KraftN[p][i] = 1;
        ds->KraftVy[i] = 1;
        ds->KraftVx[i] = 0.5f;
    }
    ReportLayout layout;
    layout.ReportFigureHeight = 433;
    const ReportTextTable texts = PlaceholderReportTexts();
    ReportPageInputs page;
    size_t pages = 0;
    for (auto _ : state) {
        ReportBuild b{layout, *ds, texts, page, p};
        BuildShortForm(b);
        pages = layout.Report.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_ShortForm50Loads)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
