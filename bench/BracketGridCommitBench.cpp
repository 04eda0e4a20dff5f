// One commit of a bolt-grid cell of a general bracket with 50 bolts, as the
// user makes it with Enter: the x clamped to the bracket and the channel,
// the rows sorted, bolts and loads placed, the input checks, the position's
// bolt rows through the data module in one transaction, and the bracket
// redraw with its bracket analysis. The main window and its pages run
// offscreen, the rows go into the real scratch project file. Target: under
// a frame (16 ms) per commit.
#include "widgets/ErrorBox.h"
#include "bench/OffscreenMainWindow.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/common/StringGrid.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <memory>

namespace brevanto {
namespace {

constexpr int kBolts = 50;

// The bolt rows stored in the file (it holds the one default position), read
// through a connection of its own.
int StoredBoltRows(const QString& file)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bracket_grid_bench"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM Menu09_3_BoltGrid")) && q.next()) n = q.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bracket_grid_bench"));
    return n;
}

void BM_BracketGridCommitOf50Bolts(benchmark::State& state)
{
    int boxes = 0;
    SetErrorBoxForTesting([&boxes](const QString&) { ++boxes; });
    SetWarningBoxForTesting([&boxes](const QString&) { ++boxes; });
    auto window = std::make_unique<OffscreenMainWindow>();

    // A 1050 mm channel, the bracket 500 mm wide at x 100 on it.
    TForm02_SchieneSchraube* channel = Form02_SchieneSchraube;
    ChooseUserLength(channel);
    channel->E_Lange->setText(QStringLiteral("1050"));
    channel->E_LangeExit();
    window->main->KonsoleV3Click();
    TForm09_3_Konsolenabmessungen* page = Form09_3_Konsolenabmessungen;
    page->E_3_KonX->setText(QStringLiteral("100"));
    page->E_3_KonXExit();
    page->E_3_KonB->setText(QStringLiteral("500"));
    page->E_3_KonBExit();

    // 50 bolts 9 mm apart, x 20 … 461; bolt 25 sits at 236, bolt 26 at 245.
    QList<float> xs;
    for (int j = 0; j < kBolts; ++j) xs << 20.0f + 9.0f * static_cast<float>(j);
    page->ShowBolts(xs);
    StringGrid& grid = *page->StrGrid_3_Kon;
    const auto enter = [&](int row, const QString& text) {
        grid.SelectColumns(row, 1);
        grid.SetCells(1, row, text);
        page->StrGrid_3_KonKeyDown(Qt::Key_Return);
    };
    enter(1, QStringLiteral("20"));

    bool past = false;
    for (auto _ : state) {
        // Bolt 25 moves past bolt 26 and back: the sort moves a row every time.
        past = !past;
        if (past)
            enter(25, QStringLiteral("250"));
        else
            enter(26, QStringLiteral("236"));
    }

    const int stored = StoredBoltRows(window->data.workingFile());
    state.counters["boltRows"] = stored;
    if (window->main->ds.KonBoltAnz != kBolts)
        state.SkipWithError("the bolt count changed during the commits");
    else if (stored != kBolts)
        state.SkipWithError("the bolt rows were not written to the project file");
    else if (boxes != 0)
        state.SkipWithError("a message box came up during the commits");
    window.reset(); // before the boxes it counts go
    SetErrorBoxForTesting({});
    SetWarningBoxForTesting({});
}
BENCHMARK(BM_BracketGridCommitOf50Bolts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brevanto
