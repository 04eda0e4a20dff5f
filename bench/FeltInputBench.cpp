// One input change as the user feels it: the main window shown (offscreen),
// focus into the free channel length, the new value typed key by key, Tab,
// and the events processed until the drawing has been painted on the
// window. That takes in the focus change, the exit handler (commit, checks,
// the page's row in the project file, the redraw) and the window's paint,
// which the commit benchmarks leave out. Target: every one of 20 changes
// within a frame (16 ms); the counter "worst" is the slowest of them.
//
// The same with 50 any loads on a 3 m channel and the member thickness,
// timed from the Tab that commits the typed value (focus out, commit, the
// row in the project file) with the events processed until the loop is
// idle: every render and every paint the change causes, the redraws that
// paints ask for included, until the window's picture is complete. The
// focus in and the keys before the Tab are not part of the time. The
// counters give the redraws asked for, the drawings recorded, the pictures
// made and the paints of the drawing per change.
#include "app/DrawingImage.h"
#include "bench/OffscreenMainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "support/EventLoopIdle.h"
#include "support/PaintCounter.h"
#include "widgets/CategoryPanel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace brevanto {
namespace {

// Processes events until `done` holds or two seconds have gone.
template <class Done>
bool ProcessEventsUntil(Done done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 2000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Focus into `edit` and its text replaced key by key with `value`.
void TypeInto(QLineEdit* edit, const QString& value)
{
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, value);
}

// Times `change` as one iteration; its result says whether it came to its
// end.
template <class Change>
bool TimeOneChange(benchmark::State& state, std::vector<double>& ms, Change change)
{
    QElapsedTimer t;
    t.start();
    const bool done = change();
    const double elapsed = static_cast<double>(t.nsecsElapsed()) * 1e-9;
    state.SetIterationTime(elapsed);
    ms.push_back(elapsed * 1e3);
    return done;
}

// The slowest and the middle change, and the first two after the window
// came up, which find the least prepared.
void SetMedianAndWorst(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty()) return;
    state.counters["first_ms"] = ms[0];
    if (ms.size() > 1) state.counters["second_ms"] = ms[1];
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["median_ms"] = ms[ms.size() / 2];
}

// Shows the main window; false, with the benchmark marked, when it does not
// appear.
bool ShowMainWindow(benchmark::State& state, TForm00_Haupt& main)
{
    main.show();
    main.activateWindow();
    if (QTest::qWaitForWindowExposed(&main)) return true;
    state.SkipWithError("the main window was not shown");
    return false;
}

// The page opened is on screen, and has kept its size a moment, before the
// user types into it; false, with the benchmark marked, when the window
// stays busy.
bool ComeToRest(benchmark::State& state, TForm00_Haupt& main)
{
    if (test::ProcessEventsUntilIdle() && ProcessEventsUntil([&] { return !main.picturesSettling(); }))
        return true;
    state.SkipWithError("the window did not come to rest");
    return false;
}

void BM_FeltInputChange(benchmark::State& state)
{
    OffscreenMainWindow window;
    TForm00_Haupt& main = *window.main;
    TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
    ChooseUserLength(channel);
    if (!ShowMainWindow(state, main)) return;
    main.CategoryPanel2->expand();
    if (!ComeToRest(state, main)) return;
    test::PaintCounter counter;
    main.Image1->installEventFilter(&counter);
    QLineEdit* edit = channel->E_Lange;

    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const QString value = (++i & 1) ? QStringLiteral("1250") : QStringLiteral("1300");
        const int paintsBefore = counter.paints;
        const bool painted = TimeOneChange(state, ms, [&] {
            TypeInto(edit, value);
            QTest::keyClick(edit, Qt::Key_Tab);
            return ProcessEventsUntil([&] { return counter.paints > paintsBefore; });
        });
        if (!painted) {
            state.SkipWithError("the drawing was not painted after the change");
            break;
        }
    }
    SetMedianAndWorst(state, ms);
    if (main.ds.ChannelLength != 1250.0f && main.ds.ChannelLength != 1300.0f)
        state.SkipWithError("the typed length did not reach the design state");
    main.Image1->removeEventFilter(&counter);
}
BENCHMARK(BM_FeltInputChange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FeltInputChangeFiftyLoads(benchmark::State& state)
{
    OffscreenMainWindow window;
    TForm00_Haupt& main = *window.main;
    window.fiftyAnyLoads();
    if (!ShowMainWindow(state, main)) return;
    main.CategoryPanel3->expand();
    if (!ComeToRest(state, main)) return;
    if (main.ds.AnzahlLast != 50 || main.ds.ChannelLength != 3000.0f) {
        state.SkipWithError("the 50 loads on 3 m were not set up");
        return;
    }
    test::PaintCounter counter;
    main.Image1->installEventFilter(&counter);
    QLineEdit* edit = Form03_Beton->E_BetonDicke;

    std::vector<double> ms;
    const int redrawsBefore = main.channelRedrawCount();
    const int recordingsBefore = main.channelRecordingCount();
    const int rendersBefore = main.channelRenderCount();
    const int paintsBefore = counter.paints;
    int i = 0;
    for (auto _ : state) {
        const QString value = (++i & 1) ? QStringLiteral("210") : QStringLiteral("200");
        // Outside the time, which only the change sets.
        TypeInto(edit, value);
        const bool typed = test::ProcessEventsUntilIdle(2000);
        if (!typed) {
            state.SkipWithError("the window did not come to rest after the keys");
            break;
        }
        const bool idle = TimeOneChange(state, ms, [&] {
            QTest::keyClick(edit, Qt::Key_Tab);
            return test::ProcessEventsUntilIdle(2000);
        });
        if (!idle) {
            state.SkipWithError("the window did not come to rest after the change");
            break;
        }
    }
    if (!ms.empty()) {
        const double n = static_cast<double>(ms.size());
        state.counters["redraws_per_change"] = (main.channelRedrawCount() - redrawsBefore) / n;
        state.counters["recordings_per_change"] = (main.channelRecordingCount() - recordingsBefore) / n;
        state.counters["renders_per_change"] = (main.channelRenderCount() - rendersBefore) / n;
        state.counters["paints_per_change"] = (counter.paints - paintsBefore) / n;
    }
    SetMedianAndWorst(state, ms);
    if (main.ds.BetonDicke != 200.0f && main.ds.BetonDicke != 210.0f)
        state.SkipWithError("the typed thickness did not reach the design state");
    main.Image1->removeEventFilter(&counter);
}
BENCHMARK(BM_FeltInputChangeFiftyLoads)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
