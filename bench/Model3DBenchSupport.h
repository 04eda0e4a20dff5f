#pragma once
// The 3D model benchmarks' two measurements: building and flattening the
// model as every redraw does, and the renderer on the display of the run.
#include "OffscreenApplication.h"
#include "design/DesignState.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace brevanto::view3d {

// Clears, builds and flattens the model of `ds` in every iteration; the
// counter "parts" is the number of drawn parts.
inline void TimeBuildAndFlatten(benchmark::State& state, const DesignState& ds)
{
    ModelBuilder builder([](std::string_view) { return true; });
    std::size_t parts = 0;
    for (auto _ : state) {
        builder.Clear3DModel();
        builder.ForgetClearedModel(); // a build every time, not the model taken back
        builder.Build3DModel(ReadModelInputs(ds));
        const auto flat = Flatten(builder.scene());
        parts = flat.size();
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["parts"] = static_cast<double>(parts);
}

// The model of a position shown 1170 x 900 by the renderer; Open is false
// without OpenGL.
struct ModelViewer {
    std::unique_ptr<DesignState> ds;
    ModelBuilder builder{[](std::string_view) { return false; }};
    MeshLibrary meshes{false};
    std::unique_ptr<SceneRenderer> view;

    explicit ModelViewer(std::unique_ptr<DesignState> position) : ds(std::move(position)) {}

    bool Open()
    {
        OffscreenApplication();
        if (!OpenGLAvailable()) return false;
        builder.Clear3DModel();
        builder.Build3DModel(ReadModelInputs(*ds));
        view = std::make_unique<SceneRenderer>(meshes);
        view->resize(1170, 900);
        view->SetScene(&builder.scene());
        view->show();
        return true;
    }
};

// Draws the unchanged model of `position` in every iteration, the geometry
// made and uploaded once before; stops with `noOpenGL` without OpenGL.
inline void TimeFrames(benchmark::State& state, std::unique_ptr<DesignState> position, const char* noOpenGL)
{
    ModelViewer v(std::move(position));
    if (!v.Open()) {
        state.SkipWithError(noOpenGL);
        return;
    }
    v.view->grabFramebuffer(); // geometry made and uploaded once
    for (auto _ : state) {
        const QImage frame = v.view->grabFramebuffer();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace brevanto::view3d
