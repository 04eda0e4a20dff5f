// Project file speed: the row write a page change makes, and Open of a
// project of 100 positions, once with the in-memory fake of the pages (the
// file's share) and once with the real pages of the main window, whose loads
// run every click handler and redraw; and Open of a file from elsewhere whose
// construction project holds 20 MB of text (read cut to its 40 characters).

#include "app/MainWindow.h"
#include "bench/OffscreenMainWindow.h"
#include "design/DesignState.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"
#include "project/support/FakePageRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace brevanto;

namespace {

struct Project {
    QTemporaryDir dir;
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    test::FakePageRows pages;
    TDataModule1 dm;
    Project()
    {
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
    float distance = 100, written = 0;
    for (auto _ : state) {
        p.pages.m03.Randabstand4Enable = true;
        p.pages.m03.Randabstand4 = written = distance;
        distance = distance < 1900 ? distance + 1 : 100;
        p.dm.Update_Menu03_Beton();
    }
    // The last write reached the file.
    const auto row = p.dm.file().readOne<Menu03BetonRow>(p.pages.current, ReadContext{});
    if (!row || row->Randabstand4 != written)
        state.SkipWithError("the concrete row was not written");
}
BENCHMARK(BM_PageChangeRowWrite)->Unit(benchmark::kMillisecond);

// Writes a project of 100 positions, each with its rows and three loads,
// and returns its file name; empty when it could not be saved.
QString WriteHundredPositions(Project& p)
{
    // 100 positions, each with its rows and three loads.
    for (int i = 2; i <= 100; ++i) {
        const QString name = QStringLiteral("Position %1").arg(i);
        p.pages.positions << Menu01PositionRow{0, name, i};
        p.pages.current = name;
        p.pages.loads = {Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = float(i), .KraftX1 = 100},
                         Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 2, .KraftX1 = 300},
                         Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 3, .KraftX1 = 500}};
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
    return p.dm.SaveProjectAs() ? file : QString();
}

void BM_OpenHundredPositions(benchmark::State& state)
{
    Project p;
    const QString file = WriteHundredPositions(p);
    if (file.isEmpty())
        return state.SkipWithError("the project of 100 positions was not saved");
    p.dm.seams.openFileName = [&](const QString&, const QString&) { return file; };
    for (auto _ : state)
        p.dm.OpenProject();
    state.counters["positions"] = double(p.pages.positions.size());
    if (p.pages.positions.size() != 100)
        state.SkipWithError("the project did not open with its 100 positions");
}
BENCHMARK(BM_OpenHundredPositions)->Unit(benchmark::kMillisecond);

void BM_OpenHundredPositionsIntoRealPages(benchmark::State& state)
{
    Project p;
    const QString file = WriteHundredPositions(p);
    if (file.isEmpty())
        return state.SkipWithError("the project of 100 positions was not saved");
    OffscreenMainWindow window;
    TDataModule1& data = window.data;
    data.seams.openFileName = [&](const QString&, const QString&) { return file; };
    QString refused;
    data.seams.showMessage = [&](const QString& text) { refused = text; };
    for (auto _ : state)
        data.OpenProject();
    const std::string error = refused.toStdString();
    if (!refused.isEmpty())
        state.SkipWithError(error.c_str());
    state.counters["positions"] = double(window.rows->PositionList().size());
    if (refused.isEmpty() && window.rows->PositionList().size() != 100)
        state.SkipWithError("the project did not open with its 100 positions");
}
BENCHMARK(BM_OpenHundredPositionsIntoRealPages)->Unit(benchmark::kMillisecond);

void BM_OpenTwentyMegabyteTextIntoRealPages(benchmark::State& state)
{
    Project p;
    p.pages.projectData.Bauvorhaben = QString(20 * 1024 * 1024, QLatin1Char('x'));
    p.dm.Update_Menu01_Projektverwaltung();
    const QString file = p.dir.path() + "/huge-text.qzp";
    p.dm.seams.saveFileName = [&](const QString&, const QString&, const QString&) { return file; };
    if (!p.dm.SaveProjectAs())
        return state.SkipWithError("the project was not saved");
    OffscreenMainWindow window;
    TDataModule1& data = window.data;
    data.seams.openFileName = [&](const QString&, const QString&) { return file; };
    QString said;
    data.seams.showMessage = [&](const QString& text) { said = text; };
    for (auto _ : state)
        data.OpenProject();
    if (data.workingFile() != file || !said.contains(QStringLiteral("Bauvorhaben")))
        state.SkipWithError("the file did not open with its text cut and named");
    else if (window.rows->ReadMenu01ProjektverwaltungFromPages().Bauvorhaben.size() != 40)
        state.SkipWithError("the construction project was not cut to 40 characters");
}
BENCHMARK(BM_OpenTwentyMegabyteTextIntoRealPages)->Unit(benchmark::kMillisecond);

} // namespace
