// Time of one whole redraw of the bracket tab, recorded and painted into an
// image of 1400 x 1000 px with the real label font on the offscreen
// platform, the bracket analysis included; and the analysis alone on the
// same state, so that the drawing's own share is the difference. Each
// variant with its defaults, and a general bracket with six bolts.
#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "drawing/BracketViews.h"
#include "drawing/PainterCanvas.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

std::unique_ptr<DesignState> BracketState(FakeServices*& fake, int variant, int bolts)
{
    auto ds = std::make_unique<DesignState>();
    fake = new FakeServices(ds.get());
    SetDefaultDesignState(*ds, fake->sv);
    fake->PresetList(ListId::Form07_CB_Lasttyp, {"1", "2", "3", "4"}, 0);
    ds->Durchmesser[ds->Schienenprofil] = BoltSize::M12;
    ds->KonBerJ = variant;
    ds->KonVyd = 5;
    if (bolts > 2) {
        ds->ChannelLength = 1000;
        ds->KonB = 600;
        ds->KonBoltAnz = bolts;
        for (int j = 1; j <= bolts; ++j) ds->KonBoltX[j] = 50.0f + 100.0f * (j - 1);
        ds->KonMxd = 1;
        ds->KonMyd = 1;
        ds->KonMzd = 1;
    }
    const float left = ds->ChannelLength / 2 - ds->KonB / 2;
    for (int j = 1; j <= ds->KonBoltAnz; ++j) ds->LoadX[j] = left + ds->KonBoltX[j];
    ds->AnzahlLast = ds->KonBoltAnz;
    return ds;
}

void RunBracketRedraw(benchmark::State& state, int variant, int bolts)
{
    FakeServices* fake = nullptr;
    auto ds = BracketState(fake, variant, bolts);
    std::unique_ptr<FakeServices> owner(fake);
    for (auto _ : state) {
        fake->calls.clear();
        ChannelPicture pic = RenderBracketViews(*ds, fake->sv.pages, 1400, 1000, LabelTextExtent);
        benchmark::DoNotOptimize(pic.image.constBits());
    }
}

void RunBracketAnalysisAlone(benchmark::State& state, int variant, int bolts)
{
    FakeServices* fake = nullptr;
    auto ds = BracketState(fake, variant, bolts);
    std::unique_ptr<FakeServices> owner(fake);
    RenderBracketViews(*ds, fake->sv.pages, 1400, 1000, LabelTextExtent); // scale as drawn
    for (auto _ : state) {
        fake->calls.clear();
        BracketZoneOutline z = ComputeBracketBoltLoadsWithCappedEdges(*ds, fake->sv);
        benchmark::DoNotOptimize(z.canvasPoints.size());
    }
}

} // namespace
} // namespace brevanto

using namespace brevanto;
BENCHMARK_CAPTURE(RunBracketRedraw, SlabTop, 1, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketRedraw, SlabEdge, 2, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketRedraw, General, 3, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketRedraw, GeneralSixBolts, 3, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketAnalysisAlone, SlabTop, 1, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketAnalysisAlone, SlabEdge, 2, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketAnalysisAlone, General, 3, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBracketAnalysisAlone, GeneralSixBolts, 3, 6)->Unit(benchmark::kMillisecond);
