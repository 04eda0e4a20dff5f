// The main window resized 200 times, as a window manager resizes it while
// the user drags its corner out to a large window: each new size is laid
// out, its drawing made for the new area and painted, the events processed
// until the loop is idle. Timed is the processor time of the whole process
// (user and system, the painter's helper threads included) for the 200
// resizes and what follows the last one. The default position, and 50 any
// loads on a 3 m channel. The counters give the redraws run (each asks the
// pages and compares what the drawing reads), the drawings recorded, the
// pictures made, the picture buffers taken and the paints of the main
// window per resize.
#include "bench/Repeats.h"

#include "bench/OffscreenMainWindow.h"
#include "support/EventLoopIdle.h"
#include "support/PaintCounter.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace brevanto {
namespace {

// Processor time of the process so far, user and system, in seconds.
double ProcessSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

constexpr int kResizes = 200;

// The size of resize `i` of the 200: from 1000 x 700 out to 2600 x 1500,
// each second one a step back.
QSize SizeOfStep(int i)
{
    const int n = i % 2 ? i : i - 2;
    return QSize(1000 + n * 8, 700 + n * 4);
}

// The window at its first size, shown and at rest.
bool AtRest(TForm00_Haupt& main)
{
    main.resize(SizeOfStep(0));
    return test::ProcessEventsUntilIdle() && QTest::qWaitFor([&] { return !main.picturesSettling(); }, 20000);
}

void RunResizes(benchmark::State& state, bool manyLoads)
{
    OffscreenMainWindow window;
    TForm00_Haupt& main = *window.main;
    if (manyLoads) window.fiftyAnyLoads();
    main.show();
    if (!QTest::qWaitForWindowExposed(&main) || !AtRest(main)) {
        state.SkipWithError("the main window did not come to rest");
        return;
    }
    test::PaintCounter counter;
    main.installEventFilter(&counter);
    const int redraws = main.channelRedrawCount();
    const int recordings = main.channelRecordingCount(), renders = main.channelRenderCount();
    const int buffers = main.channelPictureBuffers(), paints = counter.paints;
    for (auto _ : state) {
        const double before = ProcessSeconds();
        bool idle = true;
        for (int i = 1; i <= kResizes && idle; ++i) {
            main.resize(SizeOfStep(i));
            idle = test::ProcessEventsUntilIdle(20000);
        }
        idle = idle && QTest::qWaitFor([&] { return !main.picturesSettling(); }, 20000);
        state.SetIterationTime(ProcessSeconds() - before);
        if (!idle) {
            state.SkipWithError("the window did not come to rest after a resize");
            break;
        }
        if (!AtRest(main)) {
            state.SkipWithError("the window did not come to rest");
            break;
        }
    }
    main.removeEventFilter(&counter);
    // The resizes back to the first size between the runs are counted too.
    const double n = static_cast<double>(state.iterations()) * (kResizes + 1);
    if (n > 0) {
        state.counters["redraws_per_resize"] = (main.channelRedrawCount() - redraws) / n;
        state.counters["recordings_per_resize"] = (main.channelRecordingCount() - recordings) / n;
        state.counters["renders_per_resize"] = (main.channelRenderCount() - renders) / n;
        state.counters["buffers_per_resize"] = (main.channelPictureBuffers() - buffers) / n;
        state.counters["paints_per_resize"] = (counter.paints - paints) / n;
    }
}

void BM_ResizeToLargeWindow(benchmark::State& state) { RunResizes(state, false); }
void BM_ResizeToLargeWindowFiftyLoads(benchmark::State& state) { RunResizes(state, true); }

BENCHMARK(BM_ResizeToLargeWindow)->Iterations(bench::Repeats(3))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeToLargeWindowFiftyLoads)->Iterations(bench::Repeats(3))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
