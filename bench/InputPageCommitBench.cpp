// One input change as the user makes it on the default position: new text
// in the free channel length and in the member thickness, then the exit
// handler (commit, derived values, plausibility checks, the page's row
// through the data module, the redraw through the drawing services). The
// main window and its pages run offscreen, the rows go into the real scratch
// project file. Target: well under a frame (16 ms) per change.
#include "bench/OffscreenMainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"

#include <benchmark/benchmark.h>

namespace brevanto {
namespace {

void BM_ChannelAndConcreteCommit(benchmark::State& state)
{
    OffscreenMainWindow window;
    TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
    TForm03_Beton* concrete = Form03_Beton;
    ChooseUserLength(channel);
    int i = 0;
    for (auto _ : state) {
        const bool odd = (++i & 1) != 0;
        channel->E_Lange->setText(odd ? QStringLiteral("1250") : QStringLiteral("1300"));
        channel->E_LangeExit();
        concrete->E_BetonDicke->setText(odd ? QStringLiteral("260") : QStringLiteral("240"));
        concrete->E_BetonDickeExit();
    }
    // The last change reached the design state and the project file.
    const float thickness = (i & 1) != 0 ? 260.0f : 240.0f;
    const auto row = window.data.file().readOne<Menu03BetonRow>(window.rows->CurrentPositionName(),
                                                                ReadContext{});
    if (window.data.workingFile().isEmpty())
        state.SkipWithError("no project file: the rows were not written");
    else if (window.main->ds.BetonDicke != thickness)
        state.SkipWithError("the member thickness was not taken");
    else if (!row || row->BetonDicke != thickness)
        state.SkipWithError("the concrete row was not written");
}
BENCHMARK(BM_ChannelAndConcreteCommit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
