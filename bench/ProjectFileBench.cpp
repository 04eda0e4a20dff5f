// Project file speed: the row write a page change makes, and Open of a
// project of 100 positions, once with the in-memory fake of the pages (the
// file's share) and once with the real pages of the main window, whose loads
// run every click handler and redraw; and Open of files from elsewhere: a
// construction project of 20 MB and of 200 MB text (read cut to its 40
// characters), a position name of 20, 50 and 200 MB in every table, a date
// of 20 MB, three names of 50 or 200 MB alike but for their last character,
// 10,000 positions whose long names begin alike (cut to 25 characters and
// numbered apart), a project data table of 300,001 rows, and a position of
// 1,000,000 load and concrete rows beside the one opened.

#include "bench/Repeats.h"

#include "app/MainWindow.h"
#include "bench/OffscreenMainWindow.h"
#include "bench/ProcessMemory.h"
#include "design/DesignState.h"
#include "pages/PageRows.h"
#include "project/DataModule.h"
#include "project/support/FakePageRows.h"
#include "project/support/PositionTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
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

// Runs `statements` one after the other on the file, as another program would;
// empty, or the first error. The edit is the setup of a benchmark, not what
// it times: it keeps its rollback journal in memory and does not wait for the
// disk after each statement (neither is stored in the file, which holds the
// same pages), where the huge texts would have each statement force hundreds
// of megabytes to the disk. A statement with a parameter has `zerosMB` MB of
// the character '0' bound to it, a blob that CAST(? AS TEXT) stores as that
// text: made once, it spares the edit building the text anew for every
// table, a byte at a time (as hex(zeroblob(...)) does), which took as long
// as writing it; the file holds the same text.
QString RunOnFile(const QString& file, const QStringList& statements, qint64 zerosMB = 0)
{
    const QByteArray zeros(zerosMB * 1024 * 1024, '0');
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-edit"));
        db.setDatabaseName(file);
        if (!db.open())
            error = db.lastError().text();
        QSqlQuery q(db);
        for (const char* setting : {"PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY"})
            if (error.isEmpty() && !q.exec(QString::fromLatin1(setting)))
                error = q.lastError().text() + QStringLiteral(": ") + QString::fromLatin1(setting);
        for (const QString& sql : statements) {
            if (!error.isEmpty())
                break;
            const bool bound = !zeros.isEmpty() && sql.contains(QLatin1Char('?'));
            if (bound) {
                q.prepare(sql);
                q.addBindValue(zeros);
            }
            if (!(bound ? q.exec() : q.exec(sql)))
                error = q.lastError().text() + QStringLiteral(": ") + sql.left(200);
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-edit"));
    return error;
}

using testing::kPositionTables;

// A saved project of one position, then changed by `edit` (its parameters
// bound to `zerosMB` MB of '0'); the file's name, or empty after `state` was
// told why.
QString EditedProject(Project& p, const QString& name, const QStringList& edit, benchmark::State& state,
                      qint64 zerosMB = 0)
{
    const QString file = p.dir.path() + QLatin1Char('/') + name;
    p.dm.seams.saveFileName = [&](const QString&, const QString&, const QString&) { return file; };
    if (!p.dm.SaveProjectAs()) {
        state.SkipWithError("the project was not saved");
        return {};
    }
    // The copy the data module holds open must not see the edit.
    p.dm.CreateScratchProject();
    const QString error = RunOnFile(file, edit, zerosMB);
    if (!error.isEmpty()) {
        const std::string text = error.toStdString();
        state.SkipWithError(text.c_str());
        return {};
    }
    return file;
}

// Opens a project changed by `edit` as a user does, each time a fresh copy
// of it (Open mends the file it opens; the copying is not timed), the last
// time the edited file itself, moved to the name opened (a copy of up to
// 1.6 GB made only to be opened once); `check`
// says what the opened project lacks (empty: nothing), from the main window
// and the message shown. The counter openPeak_MB is the most memory an Open
// took above what the process held before it.
void TimeOpenOfEditedProject(benchmark::State& state, const QStringList& edit,
                             const std::function<QString(OffscreenMainWindow&, const QString&)>& check,
                             qint64 zerosMB = 0)
{
    Project p;
    const QString pristine = EditedProject(p, QStringLiteral("edited.qzp"), edit, state, zerosMB);
    if (pristine.isEmpty())
        return;
    OffscreenMainWindow window;
    TDataModule1& data = window.data;
    const QString file = pristine + QStringLiteral(".open.qzp");
    QString said;
    data.seams.openFileName = [&](const QString&, const QString&) { return file; };
    data.seams.showMessage = [&](const QString& text) { said = text; };
    double peakKb = 0;
    benchmark::IterationCount left = state.max_iterations;
    for (auto _ : state) {
        state.PauseTiming();
        data.CreateScratchProject();
        QFile::remove(file);
        const bool copied = --left > 0 ? QFile::copy(pristine, file) : QFile::rename(pristine, file);
        const bool peakReset = ResetPeakMemory();
        const double before = StatusKb("VmRSS");
        state.ResumeTiming();
        if (!copied) {
            state.SkipWithError("the file was not copied");
            return;
        }
        data.OpenProject();
        if (peakReset)
            peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
    }
    state.counters["openPeak_MB"] = peakKb / 1024;
    const std::string lacking = check(window, said).toStdString();
    if (!lacking.empty())
        state.SkipWithError(lacking.c_str());
}

// 10,000 positions whose names, 40 characters long, share their first 25:
// each is cut to 25 characters and all but the first numbered apart, in
// every table that holds its rows.
void BM_OpenTenThousandAlikeLongNamesIntoRealPages(benchmark::State& state)
{
    const QStringList edit = testing::AlikeLongNamesEdit(10000, 5, QStringLiteral(" Süd"));
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString& said) {
        const QList<Menu01PositionRow> list = window.rows->PositionList();
        state.counters["positions"] = double(list.size());
        if (list.size() != 10000 || list.last().PositionNames != QStringLiteral("Anschluss Stahltr (10000)"))
            return QStringLiteral("the positions were not opened cut and numbered apart");
        if (!said.contains(QStringLiteral("Anschluss Stahlträger (2)")))
            return QStringLiteral("the renaming was not named");
        return QString();
    });
}
BENCHMARK(BM_OpenTenThousandAlikeLongNamesIntoRealPages)->Unit(benchmark::kMillisecond)->Iterations(bench::Repeats(3));

// One huge text from elsewhere, of `megabytes` MB, in a field that takes
// a few characters: the construction project (40), a position's name in
// every table (25, renamed in every table), the date (25, read as today).
enum HugeField { ProjectName, PositionName, Date };

void BM_OpenHugeTextIntoRealPages(benchmark::State& state)
{
    const auto field = HugeField(state.range(0));
    const qint64 megabytes = state.range(1);
    const QString text = QStringLiteral("CAST(? AS TEXT)");
    QStringList edit;
    if (field == ProjectName)
        edit << QStringLiteral("UPDATE Menu01_Projektverwaltung SET Bauvorhaben = ") + text;
    else if (field == Date)
        edit << QStringLiteral("UPDATE Menu01_Projektverwaltung SET Datum = ") + text;
    else
        for (const char* table : kPositionTables)
            edit << QStringLiteral("UPDATE %1 SET PositionNames = ").arg(QString::fromLatin1(table)) + text;
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString& said) {
        const Menu01ProjektverwaltungRow data = window.rows->ReadMenu01ProjektverwaltungFromPages();
        const bool cut = field == ProjectName    ? data.Bauvorhaben == QString(40, QLatin1Char('0'))
                         : field == PositionName ? window.rows->CurrentPositionName() == QString(25, QLatin1Char('0'))
                                                 : data.Datum == QDate::currentDate();
        return cut && !said.isEmpty() ? QString() : QStringLiteral("the text was not read cut and named");
    }, megabytes);
}
BENCHMARK(BM_OpenHugeTextIntoRealPages)
    ->ArgNames({"field", "MB"})
    ->Args({ProjectName, 200})
    ->Args({PositionName, 20})
    ->Args({PositionName, 50})
    ->Args({PositionName, 200})
    ->Args({Date, 20})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Repeats(2));

// Three positions whose names of `MB` megabytes differ only in their last
// character, in the position list only or in every table: each is cut to
// 25 characters and numbered apart. Names are told apart by a hash the
// file computes; none is copied or sorted.
void BM_OpenThreeHugeAlikeNamesIntoRealPages(benchmark::State& state)
{
    const qint64 megabytes = state.range(0);
    const bool everyTable = state.range(1) != 0;
    QStringList edit = testing::RepeatedPositionEdit(3);
    const QString name = QStringLiteral("CAST(? AS TEXT) || rowid");
    for (const char* table : kPositionTables) {
        edit << QStringLiteral("UPDATE %1 SET PositionNames = ").arg(QString::fromLatin1(table)) + name;
        if (!everyTable)
            break;
    }
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString&) {
        const QList<Menu01PositionRow> list = window.rows->PositionList();
        if (list.size() != 3 || list.value(2).PositionNames != QString(21, QLatin1Char('0')) + QStringLiteral(" (3)"))
            return QStringLiteral("the names were not cut and numbered apart");
        return QString();
    }, megabytes);
}
BENCHMARK(BM_OpenThreeHugeAlikeNamesIntoRealPages)
    ->ArgNames({"MB", "everyTable"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 10,000 positions whose names are stored as no readable text, each its
// own (a NUL inside) or all one (NULL): each position's rows are found by
// its stored value and renamed in every table.
void BM_OpenTenThousandNamesStoredAsNoText(benchmark::State& state)
{
    const bool same = state.range(0) != 0;
    QStringList edit = testing::RepeatedPositionEdit(10000);
    for (const char* table : kPositionTables)
        edit << QStringLiteral("UPDATE %1 SET PositionNames = ").arg(QString::fromLatin1(table))
                    + (same ? QStringLiteral("NULL") : QStringLiteral("'Q' || char(0) || rowid"));
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString& said) {
        const QList<Menu01PositionRow> list = window.rows->PositionList();
        const QString last = same ? QStringLiteral(" (10000)") : QStringLiteral("Q\uFFFD10000");
        if (list.size() != 10000 || list.last().PositionNames != last)
            return QStringLiteral("the names were not shown as read");
        if (said.contains(QStringLiteral("Menu03_Beton")))
            return QStringLiteral("the rows of the position were not found");
        return QString();
    });
}
BENCHMARK(BM_OpenTenThousandNamesStoredAsNoText)->ArgName("same")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(bench::Repeats(2));

// A file whose project data holds 300,001 rows, of which Open uses the
// first: the rest is never read.
void BM_OpenThreeHundredThousandProjectDataRows(benchmark::State& state)
{
    const QStringList edit{
        QStringLiteral("UPDATE Menu01_Projektverwaltung SET Bauvorhaben = 'Halle Nord'"),
        QStringLiteral("INSERT INTO Menu01_Projektverwaltung SELECT p.* FROM Menu01_Projektverwaltung AS p, "
                       "(WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300000) "
                       "SELECT i FROM c) ORDER BY i")};
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString&) {
        if (window.rows->ReadMenu01ProjektverwaltungFromPages().Bauvorhaben != QStringLiteral("Halle Nord"))
            return QStringLiteral("the project data was not read from its first row");
        return QString();
    });
}
BENCHMARK(BM_OpenThreeHundredThousandProjectDataRows)->Unit(benchmark::kMillisecond)->Iterations(bench::Repeats(2));

// Two positions, the one not opened holding 1,000,000 load rows and
// 1,000,000 concrete rows: Open reads of it what choosing it reads (its
// first concrete row, its first 50 load rows) and counts the rest.
void BM_OpenBesideAPositionOfAMillionRows(benchmark::State& state)
{
    QStringList edit;
    for (const char* table : kPositionTables)
        edit << QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE rowid = 1").arg(QString::fromLatin1(table))
             << QStringLiteral("UPDATE %1 SET PositionNames = 'Q' WHERE rowid = 2").arg(QString::fromLatin1(table));
    const QString million = QStringLiteral("(WITH RECURSIVE c(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM c WHERE "
                                           "i < 1000000) SELECT i FROM c)");
    for (const char* table : {"Menu07_LastGrid", "Menu03_Beton"})
        edit << QStringLiteral("INSERT INTO %1 SELECT t.* FROM (SELECT * FROM %1 WHERE PositionNames = 'Q') AS t, %2 "
                               "ORDER BY i")
                    .arg(QString::fromLatin1(table), million);
    TimeOpenOfEditedProject(state, edit, [&](OffscreenMainWindow& window, const QString& said) {
        if (window.rows->PositionList().size() != 2)
            return QStringLiteral("the two positions were not opened");
        if (!said.contains(QStringLiteral("1000000")))
            return QStringLiteral("the load rows past the first 50 were not counted");
        return QString();
    });
}
BENCHMARK(BM_OpenBesideAPositionOfAMillionRows)->Unit(benchmark::kMillisecond)->Iterations(bench::Repeats(2));

// Save of a project of 10,000 positions: the position list in a few
// statements, found by name through a keyed table.
void BM_SaveTenThousandPositions(benchmark::State& state)
{
    Project p;
    QStringList edit = testing::RepeatedPositionEdit(10000);
    for (const char* table : kPositionTables)
        edit << QStringLiteral("UPDATE %1 SET PositionNames = 'P ' || rowid").arg(QString::fromLatin1(table));
    const QString file = EditedProject(p, QStringLiteral("many.qzp"), edit, state);
    if (file.isEmpty())
        return;
    p.dm.seams.openFileName = [&](const QString&, const QString&) { return file; };
    p.dm.OpenProject();
    if (p.pages.positions.size() != 10000)
        return state.SkipWithError("the project did not open with its 10,000 positions");
    int pieces = 1;
    for (auto _ : state) {
        ++pieces;
        for (Menu01PositionRow& row : p.pages.positions)
            row.PositionStuk = pieces;
        p.dm.SaveProject();
    }
    const auto last = p.dm.file().readOne<Menu01PositionRow>(QStringLiteral("P 10000"), ReadContext{});
    if (!last || last->PositionStuk != pieces)
        state.SkipWithError("the piece counts were not saved");
}
BENCHMARK(BM_SaveTenThousandPositions)->Unit(benchmark::kMillisecond)->Iterations(bench::Repeats(3));

} // namespace
