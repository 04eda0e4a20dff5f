// Time of the bracket analysis as the design run calls it before every run:
// all seven bolt sizes of a general bracket under moments with six bolts,
// and a slab-top bracket whose larger bolt sizes never settle (17 passes).
#include "design/BracketAnalysis.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

void generalBracket(DesignState& ds)
{
    ds.KonBerJ = BracketVariant::General;
    ds.ChannelLength = 1050;
    ds.KonX = 300;
    ds.KonB = 400;
    ds.KonBoltAnz = 6;
    for (int j = 1; j <= 6; ++j) ds.KonBoltX[j] = 25.0f + 70.0f * static_cast<float>(j - 1);
    ds.KonNd = -5;
    ds.KonVyd = 3;
    ds.KonVxd = 2;
    ds.KonMxd = 1.5f;
    ds.KonMyd = 0.5f;
    ds.KonMzd = 0.3f;
    ds.KonAx = 60;
    ds.KonAy = 100;
}

void slowlySettlingBracket(DesignState& ds)
{
    ds.KonBerJ = BracketVariant::SlabTop;
    ds.KonNd = 4;
    ds.KonVyd = -5;
    ds.KonAr2 = 100;
    ds.KonAz = 100;
    ds.KonBoltAnz = 3;
    ds.KonBoltX[1] = 25;
    ds.KonBoltX[2] = 100;
    ds.KonBoltX[3] = 175;
}

template <void (*Setup)(DesignState&)>
void BM_BracketAnalysis(benchmark::State& st)
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    Setup(*ds);
    for (auto _ : st) {
        BracketZoneOutline outline = ComputeBracketBoltLoadsWithCappedEdges(*ds, fake.sv);
        benchmark::DoNotOptimize(outline);
        fake.calls.clear();
    }
    st.counters["M12force"] = ds->BracketBoltForces[3][1];
}

BENCHMARK(BM_BracketAnalysis<generalBracket>)->Name("BracketAnalysis/GeneralSixBolts")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BracketAnalysis<slowlySettlingBracket>)->Name("BracketAnalysis/SlowlySettling")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brevanto
