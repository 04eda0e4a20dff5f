// The 3D model: scene build and flatten (the part of every redraw), for the
// default position, for 50 loads on 50 anchors, and for a scene of 3,500
// parts; and frames of the OpenGL renderer at 800 x 600, which need
// an X server with OpenGL (run under xvfb-run; skipped otherwise): a frame of
// the default position and the first frame after a rebuild.
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QResource>
#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto::view3d {
namespace {

struct Position {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    explicit Position(bool many)
    {
        FakeServices fake(ds.get());
        SetDefaultDesignState(*ds, fake.sv);
        ds->LoadX[1] = ds->ChannelLength / 2;
        if (many) {
            ds->ChannelLength = 10000;
            ds->AnzahlAnker[ds->Schienenprofil] = 50;
            ds->AnzahlLast = 50;
            for (int i = 1; i <= 50; ++i) ds->LoadX[i] = 100.0f + 190.0f * static_cast<float>(i);
        }
    }
};

void BuildAndFlatten(benchmark::State& state, bool many)
{
    Position p(many);
    ModelBuilder b([](std::string_view) { return true; });
    std::size_t drawables = 0;
    for (auto _ : state) {
        b.Clear3DModel();
        b.ForgetClearedModel();
        b.Build3DModel(ReadModelInputs(*p.ds));
        drawables = Flatten(b.scene()).size();
        benchmark::DoNotOptimize(drawables);
    }
    state.counters["drawables"] = static_cast<double>(drawables);
}
BENCHMARK_CAPTURE(BuildAndFlatten, DefaultPosition, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildAndFlatten, FiftyLoadsFiftyAnchors, true)->Unit(benchmark::kMicrosecond);

// 3,500 parts: 50 groups of six boxes and a cylinder, each group drawn
// once and repeated by nine proxies, as the builders repeat bolts, anchors
// and stirrups; built and flattened.
void BuildAndFlatten3500Parts(benchmark::State& state)
{
    std::size_t n = 0;
    for (auto _ : state) {
        Scene s;
        for (int g = 0; g < 50; ++g) {
            Node group;
            group.local = Translation({static_cast<float>(g), 0, 0});
            const int id = s.Add(group);
            for (int k = 0; k < 7; ++k) {
                Node part;
                part.kind = k < 6 ? NodeKind::Box : NodeKind::Cylinder;
                part.size = {1, 2, 3};
                part.local = Translation({0, static_cast<float>(k), 0});
                s.Add(part, id);
            }
            for (int j = 0; j < 9; ++j) {
                Node proxy;
                proxy.kind = NodeKind::Proxy;
                proxy.master = id;
                proxy.local = Translation({0, 0, static_cast<float>(j)});
                s.Add(proxy);
            }
        }
        n = Flatten(s).size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["drawables"] = static_cast<double>(n);
}
BENCHMARK(BuildAndFlatten3500Parts)->Unit(benchmark::kMicrosecond);

// Frames need OpenGL: an application on the display of the run.
bool EnsureOpenGL()
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "brevanto_bench";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
    static const bool lib = QResource::registerResource(QCoreApplication::applicationDirPath()
                                                        + "/../app/Veltrino_Bib3D.rcc");
    return lib && qobject_cast<QApplication*>(QCoreApplication::instance()) && OpenGLAvailable();
}

void RenderFrames(benchmark::State& state, bool rebuild)
{
    if (!EnsureOpenGL()) {
        state.SkipWithError("no OpenGL context (run under xvfb-run)");
        return;
    }
    Position p(false);
    MeshLibrary meshes(true);
    ModelBuilder b([&meshes](std::string_view n) { return meshes.Has(n); });
    b.Clear3DModel();
    b.Build3DModel(ReadModelInputs(*p.ds));
    SceneRenderer r(meshes);
    r.resize(800, 600);
    r.SetScene(&b.scene());
    r.show();
    r.grabFramebuffer(); // the context and its first frame
    for (auto _ : state) {
        if (rebuild) {
            b.Clear3DModel();
            b.ForgetClearedModel();
            b.Build3DModel(ReadModelInputs(*p.ds));
            r.SetScene(&b.scene());
        } else {
            r.update();
        }
        // Draws one frame and waits for its pixels.
        benchmark::DoNotOptimize(r.grabFramebuffer());
    }
}
BENCHMARK_CAPTURE(RenderFrames, DefaultPosition, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrames, FirstFrameAfterRebuild, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto::view3d
