// The 3D model of the general bracket with 50 bolts on a 10 m channel: one
// gap dimension per pair of bolts, six labels and three moment arcs, on top
// of the plain model's 50 T-bolts. The build and flatten run in every redraw;
// the frame is drawn by the renderer on the display's OpenGL (Xvfb with
// Mesa's software rasteriser in the measurements), skipped without one.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "Model3DBenchSupport.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto::view3d {
namespace {

std::unique_ptr<DesignState> GeneralBracketWithFiftyBolts()
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    ds->ChannelLength = 10000;
    ds->KonBerJ = 3;
    ds->Lasttyp = 4;
    ds->KonX = 100;
    ds->KonB = 9800;
    ds->KonBoltAnz = ds->AnzahlLast = 50;
    for (int k = 1; k <= 50; ++k) {
        ds->KonBoltX[k] = 50.0f + 196.0f * static_cast<float>(k - 1);
        ds->LoadX[k] = ds->KonX + ds->KonBoltX[k];
    }
    ds->KonAx = 4900;
    ds->KonNd = 12;
    ds->KonMzd = 1.5f;
    return ds;
}

void BM_BracketModel3DBuildFiftyBolts(benchmark::State& state)
{
    TimeBuildAndFlatten(state, *GeneralBracketWithFiftyBolts());
}
BENCHMARK(BM_BracketModel3DBuildFiftyBolts)->Unit(benchmark::kMillisecond);

void BM_BracketModel3DFrameFiftyBolts(benchmark::State& state)
{
    TimeFrames(state, GeneralBracketWithFiftyBolts(), "no OpenGL context on this display (run under xvfb-run)");
}
BENCHMARK(BM_BracketModel3DFrameFiftyBolts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto::view3d
