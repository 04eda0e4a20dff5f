// The 3D model of the general bracket with 50 bolts on a 10 m channel: one
// gap dimension per pair of bolts, six labels and three moment arcs, on top
// of the plain model's 50 T-bolts. The build and flatten run in every redraw;
// the frame is drawn by the renderer on the display's OpenGL (Xvfb with
// Mesa's software rasteriser in the measurements), skipped without one.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <QApplication>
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
    const auto ds = GeneralBracketWithFiftyBolts();
    ModelBuilder builder([](std::string_view) { return true; });
    std::size_t parts = 0;
    for (auto _ : state) {
        builder.Clear3DModel();
        builder.Build3DModel(ReadModelInputs(*ds));
        const auto flat = Flatten(builder.scene());
        parts = flat.size();
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["parts"] = static_cast<double>(parts);
}
BENCHMARK(BM_BracketModel3DBuildFiftyBolts)->Unit(benchmark::kMillisecond);

void BM_BracketModel3DFrameFiftyBolts(benchmark::State& state)
{
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "brevanto_bench";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv); // lives for the run
    }
    if (!OpenGLAvailable()) {
        state.SkipWithError("no OpenGL context on this display (run under xvfb-run)");
        return;
    }
    const auto ds = GeneralBracketWithFiftyBolts();
    ModelBuilder builder([](std::string_view) { return false; });
    builder.Clear3DModel();
    builder.Build3DModel(ReadModelInputs(*ds));
    MeshLibrary meshes(false);
    SceneRenderer view(meshes);
    view.resize(1170, 900);
    view.SetScene(&builder.scene());
    view.show();
    view.grabFramebuffer(); // geometry made and uploaded once
    for (auto _ : state) {
        const QImage frame = view.grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_BracketModel3DFrameFiftyBolts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto::view3d
