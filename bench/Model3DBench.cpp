// The 3D model of the worst position: 50 anchors on a 14 m channel, 50 any
// loads with their texts, edge reinforcement of kind 1 along the whole
// member and two supplementary stirrups per anchor (about 3,500 drawn
// parts). The build and flatten run in every redraw of the drawings; the
// frames are drawn by the renderer on the display's OpenGL (Xvfb with Mesa's
// software rasteriser in the measurements), and skipped without one.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "Model3DBenchSupport.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

using namespace view3d;

std::unique_ptr<DesignState> WorstPosition()
{
    auto ds = std::make_unique<DesignState>();
    FakeServices fake(ds.get());
    SetDefaultDesignState(*ds, fake.sv);
    const int p = ds->Schienenprofil;
    ds->ChannelLength = 14000;
    ds->AnzahlAnker[p] = 50;
    ds->AnchorSpacing[p] = (ds->ChannelLength - 2 * ds->ProfileTable[p][4]) / 49;
    ds->Lasttyp = 4;
    ds->AnzahlLast = 50;
    for (int j = 1; j <= 50; ++j) {
        ds->LoadX[j] = 100.0f + 270.0f * static_cast<float>(j - 1);
        ds->KraftN[p][j] = 2;
        ds->KraftVy[j] = 1;
        ds->KraftVx[j] = 1;
    }
    ds->RandBewehrung = EdgeReinforcementKind::EdgeBar;
    ds->RandDurchmesBugUsed[p] = 8;
    ds->RandBugelAbstand[p] = 100;
    ds->ZbewehrungEnable = 1;
    ds->AnzAnker[p] = 2;
    ds->DurchmesBug[p] = 8;
    ds->minSchenkelLgZ[p] = 200;
    return ds;
}

void BM_Model3DBuildAndFlattenWorstCase(benchmark::State& state) { TimeBuildAndFlatten(state, *WorstPosition()); }
BENCHMARK(BM_Model3DBuildAndFlattenWorstCase)->Unit(benchmark::kMillisecond);

void BM_Model3DFrameWorstCase(benchmark::State& state)
{
    TimeFrames(state, WorstPosition(), "no OpenGL context on this display");
}
BENCHMARK(BM_Model3DFrameWorstCase)->Unit(benchmark::kMillisecond);

void BM_Model3DFirstFrameAfterRebuildWorstCase(benchmark::State& state)
{
    ModelViewer v(WorstPosition());
    if (!v.Open()) {
        state.SkipWithError("no OpenGL context on this display");
        return;
    }
    v.view->grabFramebuffer();
    for (auto _ : state) {
        v.builder.Clear3DModel();
        v.builder.ForgetClearedModel();
        v.builder.Build3DModel(ReadModelInputs(*v.ds));
        v.view->SetScene(&v.builder.scene());
        const QImage frame = v.view->grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_Model3DFirstFrameAfterRebuildWorstCase)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
