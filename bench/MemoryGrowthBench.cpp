// Memory over a long session: 1,000 page changes (the free channel length,
// committed with its exit handler) and 100 design runs (one every tenth
// change, the result window left out) in the offscreen main window. The
// resident and peak memory after the first 100 changes and 10 runs are
// compared with those at the end: a session must not grow. Run it alone
// (--benchmark_filter=MemoryGrowth): the peak is the process's.
#include "bench/OffscreenMainWindow.h"
#include "bench/ProcessMemory.h"
#include "pages/Form02_SchieneSchraube.h"

#include <benchmark/benchmark.h>

namespace brevanto {
namespace {

void BM_MemoryGrowthOverASession(benchmark::State& state)
{
    OffscreenMainWindow window;
    TForm00_Haupt& main = *window.main;
    main.seams.showResultWindow = [] {};
    TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
    ChooseUserLength(channel);
    const auto changes = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            channel->E_Lange->setText((i & 1) ? QStringLiteral("1250") : QStringLiteral("1300"));
            channel->E_LangeExit();
            if (i % 10 == 9) main.StartDesignRun(false);
            QCoreApplication::processEvents();
        }
    };
    double rss100 = 0, peak100 = 0;
    for (auto _ : state) {
        changes(0, 100);
        rss100 = StatusKb("VmRSS");
        peak100 = StatusKb("VmHWM");
        changes(100, 1000);
    }
    const double rssEnd = StatusKb("VmRSS"), peakEnd = StatusKb("VmHWM");
    state.counters["rss100_kB"] = rss100;
    state.counters["rssEnd_kB"] = rssEnd;
    state.counters["peak100_kB"] = peak100;
    state.counters["peakEnd_kB"] = peakEnd;
    state.counters["peakGrowth_kB"] = peakEnd - peak100;
    if (main.ds.ResultsValid != 1) state.SkipWithError("the design runs did not finish");
}
BENCHMARK(BM_MemoryGrowthOverASession)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
