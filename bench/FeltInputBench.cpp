// One input change as the user feels it: the main window shown (offscreen),
// focus into the free channel length, the new value typed key by key, Tab,
// and the events processed until the drawing has been painted on the
// window. That takes in the focus change, the exit handler (commit, checks,
// the page's row in the project file, the redraw) and the window's paint,
// which the commit benchmarks leave out. Target: every one of 20 changes
// within a frame (16 ms); the counter "worst" is the slowest of them.
#include "app/DrawingImage.h"
#include "bench/OffscreenMainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "widgets/CategoryPanel.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace brevanto {
namespace {

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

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

void BM_FeltInputChange(benchmark::State& state)
{
    OffscreenMainWindow window;
    TForm00_Haupt& main = *window.main;
    TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
    channel->CB_TypLange->setCurrentIndex(1);
    emit channel->CB_TypLange->activated(1);
    main.show();
    main.activateWindow();
    if (!QTest::qWaitForWindowExposed(&main)) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    main.CategoryPanel2->expand();
    PaintCounter counter;
    main.Image1->installEventFilter(&counter);
    QLineEdit* edit = channel->E_Lange;

    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        const QString value = (++i & 1) ? QStringLiteral("1250") : QStringLiteral("1300");
        QElapsedTimer t;
        t.start();
        const int paintsBefore = counter.paints;
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Tab);
        const bool painted = ProcessEventsUntil([&] { return counter.paints > paintsBefore; });
        const double elapsed = static_cast<double>(t.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(elapsed);
        ms.push_back(elapsed * 1e3);
        if (!painted) {
            state.SkipWithError("the drawing was not painted after the change");
            break;
        }
    }
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        state.counters["worst_ms"] = ms.back();
        state.counters["median_ms"] = ms[ms.size() / 2];
    }
    if (main.ds.ChannelLength != 1250.0f && main.ds.ChannelLength != 1300.0f)
        state.SkipWithError("the typed length did not reach the design state");
    main.Image1->removeEventFilter(&counter);
}
BENCHMARK(BM_FeltInputChange)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
