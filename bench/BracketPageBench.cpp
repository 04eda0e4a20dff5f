// Time to build the long form's bracket page of a general bracket with 50
// bolts and the reinforcement appendix with supplementary tension and edge
// reinforcement at the anchor into the page model (the long form's target
// for the whole report is 30 ms).
#include "OffscreenApplication.h"
#include "ReportBenchSupport.h"
#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "report/BracketPage.h"
#include "report/ReinforcementAppendix.h"
#include "report/ReportLayout.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

// Prepares one designed position outside the timed loop, then has every iteration lay out the same
// two report parts from it. The bracket inputs go in first, the bolt loads are computed from them,
// and the reinforcement values for the current profile follow. The loop changes only the layout,
// so the passes do equal work, and the item total is reported as a counter.
void BM_BracketPageAndAppendix50Bolts(benchmark::State& state)
{
    OffscreenApplication();
    DesignedBenchPosition position;
    std::unique_ptr<DesignState>& ds = position.ds;
    FakeServices& fake = position.fake;
    DesignState& d = *ds;
    const int p = d.Schienenprofil;
    d.ChannelLength = 1000;
    d.KonBerJ = BracketVariant::General;
    d.KonAr1 = 35;
    d.KonAr2 = 140;
    d.KonB = 1000;
    d.KonH = 150;
    d.KonBoltAnz = 50;
    // Bolts count from 1 and sit 20 apart, from 20 * 1 - 10 = 10 to 20 * 50 - 10 = 990, which
    // leaves 10 at both ends of the width of 1000.
    for (int i = 1; i <= 50; ++i)
        d.KonBoltX[i] = static_cast<float>(20 * i - 10);
    d.KonNd = 4;
    d.KonVyd = 3;
    d.KonVxd = 1;
    d.KonMxd = d.KonMyd = d.KonMzd = 0.5f;
    d.KonAx = 500;
    d.KonAy = 110;
    d.KonAz = 35;
    d.LanglochEnable = 1;
    d.SlotLength = 70;
    d.Zahnschebendicke = 3;
    // Needs the geometry, bolts and loads set above; run here, the analysis stays out of the
    // measured time.
    ComputeBracketBoltLoads(d, fake.sv);
    d.ZbewehrungEnable = 1;
    d.RandBewehrung = 3;
    d.DurchmesBug[p] = 10;
    d.AnzAnker[p] = 2;
    d.Bugelform[p] = 1;
    d.RandDurchmesBug[p] = 8;
    d.RandAnzAnker[p] = 2;
    ReportLayout layout;
    layout.ReportFigureHeight = 433;
    // Taken from the state, so that layout and position agree on the variant.
    layout.BracketVariant = d.KonBerJ;
    const ReportTextTable texts = PlaceholderReportTexts();
    ReportPageInputs page;
    page.plugInStirrups = true;
    page.edgeStirrupShapeItem = 1;
    size_t items = 0;
    for (auto _ : state) {
        layout.StartReport();
        layout.NewPage();
        layout.NewPage();
        layout.ReportSectionNo = 1;
        ReportBuild b{layout, d, texts, page, p};
        AddBracketPage(b);
        AddReinforcementAppendix(b);
        // Reset in each pass, so the counter shows the last pass's items and not a sum over the
        // iterations.
        items = 0;
        for (const ReportPage& pg : layout.Report.pages)
            items += pg.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BracketPageAndAppendix50Bolts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
