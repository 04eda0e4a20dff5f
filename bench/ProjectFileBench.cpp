// Project file speed: the row write a page change makes, and Open of a
// project of 100 positions (the pages here are the in-memory fake of the
// tests, so the figure is the file's share of a real Open).

#include "design/DesignState.h"
#include "project/DataModule.h"
#include "project/support/FakePageRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace brevanto;

namespace {

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "brevanto_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

struct Project {
    QTemporaryDir dir;
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    test::FakePageRows pages;
    TDataModule1 dm;
    Project()
    {
        EnsureApplication();
        ds->Prj_Pfad = dir.path() + "/";
        ds->DefaultProjectName = "Project";
        dm.attach(ds.get(), &pages);
        dm.CreateScratchProject();
        dm.Insert_Menu01_Projektverwaltung();
        dm.Insert_Menu01_Position();
        dm.Insert_Menu02_Schieneschraube();
        dm.Insert_Menu03_Beton();
        dm.Insert_Menu04_Bewehrung();
        dm.Insert_Menu05_Zulagebewehrung();
        dm.Insert_Menu06_Rbewehrung();
        dm.Insert_Menu07_Belastung();
        dm.InsertRow_Menu07_LastGrid();
    }
};

void BM_PageChangeRowWrite(benchmark::State& state)
{
    Project p;
    float distance = 100;
    for (auto _ : state) {
        p.pages.m03.Randabstand4Enable = true;
        p.pages.m03.Randabstand4 = distance;
        distance = distance < 1900 ? distance + 1 : 100;
        p.dm.Update_Menu03_Beton();
    }
}
BENCHMARK(BM_PageChangeRowWrite)->Unit(benchmark::kMillisecond);

void BM_OpenHundredPositions(benchmark::State& state)
{
    Project p;
    // 100 positions, each with its rows and three loads.
    for (int i = 2; i <= 100; ++i) {
        const QString name = QStringLiteral("Position %1").arg(i);
        p.pages.positions << Menu01PositionRow{0, name, i};
        p.pages.current = name;
        p.pages.loads = {Menu07LastGridRow{.KraftN = float(i), .KraftX1 = 100},
                         Menu07LastGridRow{.KraftN = 2, .KraftX1 = 300},
                         Menu07LastGridRow{.KraftN = 3, .KraftX1 = 500}};
        ProjectFile::Transaction t(p.dm.file());
        p.dm.Insert_Menu01_Position();
        p.dm.Insert_Menu02_Schieneschraube();
        p.dm.Insert_Menu03_Beton();
        p.dm.Insert_Menu04_Bewehrung();
        p.dm.Insert_Menu05_Zulagebewehrung();
        p.dm.Insert_Menu06_Rbewehrung();
        p.dm.Insert_Menu07_Belastung();
        p.dm.RewriteRows_Menu07_LastGrid();
        t.commit();
    }
    const QString file = p.dir.path() + "/hundred.qzp";
    p.dm.seams.saveFileName = [&](const QString&, const QString&, const QString&) { return file; };
    p.dm.SaveProjectAs();
    p.dm.seams.openFileName = [&](const QString&, const QString&) { return file; };
    for (auto _ : state)
        p.dm.OpenProject();
    state.counters["positions"] = double(p.pages.positions.size());
}
BENCHMARK(BM_OpenHundredPositions)->Unit(benchmark::kMillisecond);

} // namespace
