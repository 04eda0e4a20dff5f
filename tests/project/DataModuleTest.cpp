// The data module's operations and file commands on real files, with the
// pages replaced by an in-memory fake of PageRowAccess.

#include "design/DesignState.h"
#include "project/DataModule.h"
#include "project/StoredValues.h"
#include "support/FakePageRows.h"
#include "support/PositionTables.h"
#include "support/ProjectFileFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <sqlite3.h>

using namespace brevanto;
using namespace brevanto::test;

namespace {

// What the project files of this process did from here on.
struct WorkSince {
    ProjectFile::Work start = ProjectFile::WorkDone();
    ProjectFile::Work done() const
    {
        const ProjectFile::Work now = ProjectFile::WorkDone();
        return {now.statements - start.statements, now.transactions - start.transactions,
                now.charactersRead - start.charactersRead, now.rowsRead - start.rowsRead};
    }
};

struct DataModuleFixture : ProjectFileFixture {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakePageRows pages;
    std::unique_ptr<TDataModule1> dm = std::make_unique<TDataModule1>();
    QStringList saveAnswers, openAnswers; // next dialog results, "" cancels
    int saveDialogs = 0, openDialogs = 0, settingsWritten = 0;
    int answer = 2;
    QStringList asked, messages;
    QString caption;

    QString projects() const { return dir.path() + "/Projects/"; }
    QString scratch() const { return projects() + "Project.qzp1"; }

    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        QDir().mkpath(projects());
        ds->Prj_Pfad = projects();
        ds->DefaultProjectName = "Project";
        ds->CaptionBase = "Veltrino v1 ";
        ds->MsgSaveProject = "Soll das bearbeitete Projekt gespeichert werden ?";
        wire(*dm, pages);
    }
    void wire(TDataModule1& m, FakePageRows& p)
    {
        m.attach(ds.get(), &p);
        m.seams.saveFileName = [this](const QString&, const QString&, const QString&) {
            ++saveDialogs;
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        };
        m.seams.openFileName = [this](const QString&, const QString&) {
            ++openDialogs;
            return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
        };
        m.seams.askYesNoCancel = [this](const QString& text, const QString& cap) {
            asked << cap + ": " + text;
            return answer;
        };
        m.seams.showMessage = [this](const QString& text) { messages << text; };
        m.seams.setCaption = [this](const QString& c) { caption = c; };
        m.seams.writeSettings = [this] { ++settingsWritten; };
    }
    // The start-up: the scratch project and the first position's rows.
    void start()
    {
        dm->CreateScratchProject();
        dm->Insert_Menu01_Projektverwaltung();
        insertPositionRows();
    }
    // The rows of the current position, from the pages.
    void insertPositionRows()
    {
        dm->Insert_Menu01_Position();
        dm->Insert_Menu02_Schieneschraube();
        dm->Insert_Menu03_Beton();
        dm->Insert_Menu04_Bewehrung();
        dm->Insert_Menu05_Zulagebewehrung();
        dm->Insert_Menu06_Rbewehrung();
        dm->Insert_Menu07_Belastung();
        dm->InsertRow_Menu07_LastGrid();
    }
    // Opens `file` in a program of its own, its pages `opened`: the work the
    // project files did meanwhile; `opens` whether the file was to open.
    ProjectFile::Work openElsewhere(const QString& file, FakePageRows& opened, bool opens = true)
    {
        TDataModule1 other;
        wire(other, opened);
        openAnswers << file;
        const WorkSince since;
        other.OpenProject();
        EXPECT_EQ(other.workingFile() == file, opens) << other.lastRefusal().toStdString();
        return since.done();
    }
    // Saves the scratch project under `name` in the temporary folder.
    QString saveAs(const QString& name)
    {
        const QString p = path(name);
        saveAnswers << p;
        EXPECT_TRUE(dm->SaveProjectAs());
        return p;
    }
};

} // namespace

TEST_F(DataModuleFixture, ScratchProjectHoldsTheFirstPositionAndOnlyItsOwnScratchFileGoes)
{
    start();
    EXPECT_EQ(dm->workingFile(), scratch());
    EXPECT_EQ(caption, "Veltrino v1 " + projects() + "Project.qzp");
    for (const TableDef* t : BaseTables())
        EXPECT_EQ(Sqlite3(scratch(), "SELECT count(*) FROM " + t->name), "1") << t->name.toStdString();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT PositionNames, LastNames, KraftX2 FROM Menu07_LastGrid"),
              "Position 1|Last 1|100.0");
    // Another program's scratch file in the same folder stays.
    QFile other(projects() + "Alt.qzp1");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    dm->DeleteScratchFiles();
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_TRUE(QFileInfo::exists(projects() + "Alt.qzp1"));
}

TEST_F(DataModuleFixture, AScratchFileLeftFromAnEarlierRunIsMadeAnew)
{
    QFile left(scratch());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("left over");
    left.close();
    start();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT count(*) FROM Menu01_Position"), "1");
}

TEST_F(DataModuleFixture, PageChangesAreWrittenAtOnceAndConditionalColumnsStay)
{
    start();
    // c1,1 ticked at 300: in the scratch file before any Save.
    pages.m03.Randabstand4Enable = true;
    pages.m03.Randabstand4 = 300;
    dm->Update_Menu03_Beton();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT Randabstand4 FROM Menu03_Beton"), "300.0");
    // Unticked: the stored distance stays.
    pages.m03.Randabstand4Enable = false;
    pages.m03.Randabstand4 = 555;
    dm->Update_Menu03_Beton();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT Randabstand4Enable, Randabstand4 FROM Menu03_Beton"), "false|300.0");

    // Standard length: the free length stays; no bracket: the slotted-hole
    // group stays; reinforcement off: the leg length stays.
    pages.m02.TypLange = 1;
    pages.m02.Edit_Lange = 1000;
    pages.m02.LanglochEnable = true;
    pages.m02.Zahnschebendicke = 4;
    dm->Update_Menu02_Schieneschraube();
    pages.m02.TypLange = 0;
    pages.m02.Edit_Lange = 2222;
    pages.m02.Lange = 5;
    dm->Update_Menu02_Schieneschraube();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT Lange, Edit_Lange, LanglochEnable, Zahnschebendicke "
                                 "FROM Menu02_Schieneschraube"),
              "5|1000.0|false|0");
    pages.m05.ZbewehrungEnable = true;
    pages.m05.minSchenkelLgZ = 180;
    dm->Update_Menu05_Zulagebewehrung();
    pages.m05.ZbewehrungEnable = false;
    pages.m05.minSchenkelLgZ = 999;
    dm->Update_Menu05_Zulagebewehrung();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT ZbewehrungEnable, minSchenkelLgZ FROM Menu05_Zulagebewehrung"),
              "false|180.0");
}

TEST_F(DataModuleFixture, EveryPageRowSurvivesSaveAndOpenInAFreshProgram)
{
    // The rows of the first position hold every column from the insert; the
    // updates of Save write the columns that apply.
    pages.m02 = {"", 0, 0, 1, 3, 1250, true, false, 6, 15, 1, 0, true, 30, 1.5f, false, false, 0, 1};
    pages.m03 = {"", true, false, 6, false, -1, 1, 300, 40, true, 150, false, 0, true, 120, true, 300};
    pages.m04 = {"", false, false, true};
    pages.m05 = {"", 250.5f, true, 2, 1, 175, 1, 0};
    pages.m06 = {"", true, false, 190, 2, 3, 0, 1, 160, 0, 1};
    pages.m07 = {"", 3, false, 1.35f, 1.5f, 0, 2, true, 20};
    pages.loads = {Menu07LastGridRow{"", "", 0, 0, 0, 250, 5, 3, 1.25f, 0.75f, 0.5f, 0.25f, 250},
                   Menu07LastGridRow{"", "", 0, 0, 0, 750, 6, 4, 2, 1, 0, 0, 750}};
    pages.projectData.Datum = QDate(2026, 1, 2);
    start();
    dm->Update_Menu02_Schieneschraube();
    const QString file = saveAs("demo.qzp");
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_EQ(dm->workingFile(), file);
    EXPECT_EQ(ds->LeztePrj_Pfad, file);
    EXPECT_EQ(ds->Prj_Pfad, dir.path());

    // A fresh program opens the file.
    auto ds2 = std::move(ds);
    ds = std::make_unique<DesignState>(*ds2);
    FakePageRows pages2;
    TDataModule1 dm2;
    wire(dm2, pages2);
    openAnswers << file;
    dm2.OpenProject();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QString name = "Position 1";
    auto named = [&](auto row) {
        row.PositionNames = name;
        return row;
    };
    EXPECT_EQ(pages2.m02, named(pages.m02));
    EXPECT_EQ(pages2.m02.Schienenprofil, 0); // "Alle Schienen"
    EXPECT_EQ(pages2.m02.Durchmesser, 0);    // "auto"
    EXPECT_EQ(pages2.m02.Einspanngrad, 1.5f);
    // The concrete class comes back with the class itself recorded beside
    // its place: item 6 of the list without the cube entries is C40/50.
    Menu03BetonRow concrete = named(pages.m03);
    concrete.BetonguteWurfel = 50;
    EXPECT_EQ(pages2.m03, concrete);
    EXPECT_EQ(pages2.m04, named(pages.m04));
    EXPECT_EQ(pages2.m05, named(pages.m05));
    EXPECT_EQ(pages2.m06, named(pages.m06));
    EXPECT_EQ(pages2.m07, named(pages.m07));
    EXPECT_EQ(pages2.m07.WertYG, 1.35f);
    EXPECT_EQ(pages2.projectData, pages.projectData);
    ASSERT_EQ(pages2.loads.size(), 2);
    EXPECT_EQ(pages2.loads[1].LastNames, "Last 2");
    EXPECT_EQ(pages2.loads[1].LastNg, 6.0f);
    EXPECT_EQ(pages2.loads[0].LastVyg, 1.25f);
    EXPECT_EQ(pages2.appliedLoadCount, 2);
    EXPECT_EQ(pages2.positions, pages.positions);
    EXPECT_EQ(pages2.calls.last(), "Redraw");
    // The file and the position it opened on.
    EXPECT_EQ(caption, "Veltrino v1 " + file + " - " + pages2.current);
}

TEST_F(DataModuleFixture, OpenWritesNothingAlthoughHandlersTryWhileRowsAreApplied)
{
    start();
    pages.m03.Randabstand4Enable = true;
    pages.m03.Randabstand4 = 300;
    const QString file = saveAs("demo.qzp");
    const QString dumpBefore = Sqlite3(file, ".dump");
    const QByteArray hashBefore = FileHash(file);

    // The pages show another position's values; their handlers write as the
    // loader ticks boxes.
    pages.m03.Randabstand4 = 42;
    pages.m07.WertYG = 9;
    pages.loads = {Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 77}};
    pages.duringApply = [this](const QString& call) {
        if (call == "PositionList")
            return; // the position list is filled before the rows
        dm->Update_Menu02_Schieneschraube();
        dm->Update_Menu03_Beton();
        dm->Update_Menu07_Belastung();
        dm->UpdateRows_Menu07_LastGrid();
        dm->InsertRow_Menu07_LastGrid();
        dm->UpdateKonBerJ_Menu01_Position();
    };
    openAnswers << file;
    dm->OpenProject();
    pages.duringApply = nullptr;
    EXPECT_EQ(Sqlite3(file, ".dump"), dumpBefore);
    EXPECT_EQ(FileHash(file), hashBefore);
    EXPECT_EQ(pages.m03.Randabstand4, 300.0f);
    // Outside a load the same handler writes at once.
    pages.m03.Randabstand4 = 310;
    dm->Update_Menu03_Beton();
    EXPECT_EQ(Sqlite3(file, "SELECT Randabstand4 FROM Menu03_Beton"), "310.0");
}

// What a user may do with a project open without changing a value: each
// writes the pages' rows as the file holds them. Opening another file after
// it leaves the first byte for byte as it was (the header of SQLite's too),
// for a channel position and for one of the general bracket with its bolts.
struct UnchangedProject : DataModuleFixture, ::testing::WithParamInterface<int> {};

TEST_P(UnchangedProject, OpeningAnotherFileLeavesItByteForByte)
{
    const int variant = GetParam();
    start();
    pages.loads = {Menu07LastGridRow{{}, {}, 10, 2, 1, 100}, Menu07LastGridRow{{}, {}, 7.25f, 0, 0, 350}};
    dm->UpdateRows_Menu07_LastGrid();
    if (variant == 3) {
        pages.positions[0].KonBerJ = 3;
        ds->KonBerJ = 3;
        pages.bolts = {{{}, "Bolt number 1", 50}, {{}, "Bolt number 2", 150}};
        dm->WriteChosenVariant(3);
    }
    const QString a = saveAs("a.qzp");
    const QString b = saveAs("b.qzp");
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"nothing", [] {}},
        {"every page handler writes its row",
         [this] {
             dm->Update_Menu02_Schieneschraube();
             dm->Update_Menu03_Beton();
             dm->Update_Menu04_Bewehrung();
             dm->Update_Menu05_Zulagebewehrung();
             dm->Update_Menu06_Rbewehrung();
             dm->Update_Menu07_Belastung();
             dm->UpdateRows_Menu07_LastGrid();
             dm->RewriteRows_Menu07_LastGrid();
             dm->UpdateKonBerJ_Menu01_Position();
             dm->Update_Menu09_3_Konsolenabmessungen();
             dm->UpdateRows_Menu09_3_BoltGrid();
             dm->Update_Menu10_3_KonsolenBelastung();
         }},
        {"the position chosen again", [this] { dm->LoadCurrentPosition(); }},
        {"the project data confirmed again", [this] { dm->Replace_Menu01_Projektverwaltung(); }},
        {"the bracket variant chosen again", [this, variant] { dm->WriteChosenVariant(variant); }},
        {"saved", [this] { EXPECT_TRUE(dm->SaveProject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openAnswers << a;
        dm->OpenProject();
        ASSERT_EQ(dm->workingFile(), a);
        const QByteArray before = FileHash(a).toHex();
        c.act();
        openAnswers << b;
        dm->OpenProject();
        ASSERT_EQ(dm->workingFile(), b);
        EXPECT_EQ(FileHash(a).toHex(), before);
        EXPECT_EQ(QDir(dir.path()).entryList({"a.qzp*"}, QDir::Files | QDir::Hidden), QStringList{"a.qzp"});
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variants, UnchangedProject, ::testing::Values(0, 3),
                         [](const auto& info) { return info.param == 0 ? "Channel" : "GeneralBracket"; });

// A cover beyond the page's limit (100 mm) is read as the limit and named
// by Open; the file keeps the value it holds while the page is written
// unchanged or the user changes another value, and takes the cover once the
// user changes it.
TEST_F(DataModuleFixture, AValueReadOtherwiseStaysAsStoredUntilThePageChanges)
{
    start();
    const QString a = saveAs("a.qzp");
    const QString b = saveAs("b.qzp");
    ASSERT_EQ(Sqlite3(a, "UPDATE Menu03_Beton SET BetonDeckung = 150"), "");
    openAnswers << a;
    dm->OpenProject();
    ASSERT_EQ(pages.m03.BetonDeckung, 100.0f);
    const QByteArray before = FileHash(a).toHex();
    dm->Update_Menu03_Beton();
    openAnswers << b;
    dm->OpenProject();
    EXPECT_EQ(FileHash(a).toHex(), before);

    openAnswers << a;
    dm->OpenProject();
    pages.m03.BetonDicke = 240;
    dm->Update_Menu03_Beton();
    EXPECT_EQ(Sqlite3(a, "SELECT BetonDicke, BetonDeckung FROM Menu03_Beton"), "240.0|150.0");
    pages.m03.BetonDeckung = 90;
    dm->Update_Menu03_Beton();
    EXPECT_EQ(Sqlite3(a, "SELECT BetonDicke, BetonDeckung FROM Menu03_Beton"), "240.0|90.0");
}

// A page write leaves the row alone when it holds the page's values
// already. Whatever changed the row since the last write (another program,
// a write undone with its transaction), the page's next write finds the row
// as the file holds it then: a thickness the page left as it was keeps the
// file's value, which the page takes up and a message names; one the page
// changed goes in.
TEST_F(DataModuleFixture, APageWriteFindsTheRowAsTheFileHoldsItNow)
{
    start();
    const auto stored = [&] { return Sqlite3(scratch(), "SELECT BetonDicke FROM Menu03_Beton"); };
    pages.m03.BetonDicke = 240;
    dm->Update_Menu03_Beton();
    ASSERT_EQ(stored(), "240.0");

    ASSERT_EQ(Sqlite3(scratch(), "UPDATE Menu03_Beton SET BetonDicke = 250"), "");
    dm->Update_Menu03_Beton();
    EXPECT_EQ(stored(), "250.0") << "after another program's write";
    EXPECT_EQ(pages.m03.BetonDicke, 250.0f);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains("BetonDicke") && messages.front().contains("250"))
        << messages.front().toStdString();
    messages.clear();

    {
        ProjectFile::Transaction undone(dm->file());
        pages.m03.BetonDicke = 270;
        dm->Update_Menu03_Beton();
    }
    ASSERT_EQ(stored(), "250.0");
    dm->Update_Menu03_Beton();
    EXPECT_EQ(stored(), "270.0") << "after a write undone";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(DataModuleFixture, ARefusedFileChangesNeitherTheOpenProjectNorItself)
{
    start();
    pages.calls.clear();
    const QString bad = path("bad.qzp");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Projekt\n");
    f.close();
    const QByteArray before = FileHash(bad);
    const QByteArray scratchBefore = FileHash(scratch());
    ds->Language = 1;
    openAnswers << bad;
    dm->OpenProject();
    EXPECT_EQ(messages, QStringList{"The file \"" + bad + "\" was not opened.\nThe file is not a project file."});
    EXPECT_EQ(dm->workingFile(), scratch());
    EXPECT_TRUE(ds->LeztePrj_Pfad.isEmpty());
    EXPECT_TRUE(pages.calls.isEmpty());
    EXPECT_EQ(FileHash(bad), before);
    EXPECT_EQ(FileHash(scratch()), scratchBefore);
    // A NaN shear along the channel would read as a passed proof: refused,
    // naming where, in the interface language.
    // Left by another program in the write-ahead log, with the NaN still in
    // the log only: the log is not folded into the file, nor the header
    // rewritten.
    const QString nan = saveAs("nan.qzp");
    ASSERT_EQ(Sqlite3(nan, "PRAGMA journal_mode=WAL"), "wal");
    ASSERT_EQ(Sqlite3(nan, {".dbconfig no_ckpt_on_close on", "UPDATE Menu07_LastGrid SET KraftVx='NaN'"}),
              "no_ckpt_on_close on");
    const QString log = nan + "-wal";
    const QByteArray nanBefore = FileHash(nan);
    const QByteArray logBefore = FileHash(log);
    ASSERT_FALSE(logBefore.isEmpty());
    ds->Language = 0;
    messages.clear();
    openAnswers << nan;
    dm->OpenProject();
    const QString nanRefused = "Die Datei \"" + nan + "\" wurde nicht geöffnet.\n"
                               "Tabelle Menu07_LastGrid, Spalte KraftVx, Position \"Position 1\": "
                               "kein gültiger Zahlenwert.";
    EXPECT_EQ(messages, QStringList{nanRefused});
    EXPECT_EQ(FileHash(nan), nanBefore);
    EXPECT_EQ(FileHash(log), logBefore);
    EXPECT_EQ(Sqlite3(nan, "PRAGMA journal_mode"), "wal");
    // Held by another program that is writing it: a file in the write-ahead
    // log is read only in exclusive locking mode (no shared memory is
    // mapped), so it is refused as in use by that program, and left as it is.
    const QByteArray heldBefore = FileHash(nan);
    {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open_v2(nan.toUtf8().constData(), &holder, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        messages.clear();
        openAnswers << nan;
        dm->OpenProject();
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_db_config(holder, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close(holder);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Die Datei \"" + nan + "\" wurde nicht geöffnet."))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("MsgReasonInUse")) << messages[0].toStdString();
    EXPECT_EQ(FileHash(nan), heldBefore);
}

TEST_F(DataModuleFixture, SaveAsOntoTheOpenFileOnlySavesAndOverAnotherFileReplacesIt)
{
    start();
    const QString file = saveAs("demo.qzp");
    pages.m03.BetonDicke = 333;
    // Another spelling of the same path.
    saveAnswers << dir.path() + "/Projects/../demo.qzp";
    ASSERT_TRUE(dm->SaveProjectAs());
    EXPECT_EQ(Sqlite3(file, "SELECT BetonDicke FROM Menu03_Beton"), "333.0");
    EXPECT_EQ(Sqlite3(file, "PRAGMA integrity_check"), "ok");

    const QString other = path("other.qzp");
    QFile old(other);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    saveAnswers << other;
    ASSERT_TRUE(dm->SaveProjectAs());
    EXPECT_EQ(Sqlite3(other, "SELECT BetonDicke FROM Menu03_Beton"), "333.0");
    EXPECT_EQ(dm->workingFile(), other);
    EXPECT_TRUE(QFileInfo::exists(file));
    // A name typed without extension gets ".qzp".
    saveAnswers << path("plain");
    ASSERT_TRUE(dm->SaveProjectAs());
    EXPECT_EQ(dm->workingFile(), path("plain.qzp"));
}

TEST_F(DataModuleFixture, CancelledDialogsChangeNothing)
{
    start();
    const QByteArray before = FileHash(scratch());
    EXPECT_FALSE(dm->SaveProjectAs());
    EXPECT_FALSE(dm->SaveProject());
    dm->NewProject();
    dm->OpenProject();
    EXPECT_EQ(saveDialogs, 3);
    EXPECT_EQ(openDialogs, 1);
    EXPECT_EQ(dm->workingFile(), scratch());
    EXPECT_EQ(FileHash(scratch()), before);
}

TEST_F(DataModuleFixture, OpenAsksOnlyWhileResultsAreValidAndACancelledSaveKeepsTheProject)
{
    start();
    dm->OpenProject();
    EXPECT_TRUE(asked.isEmpty());
    ds->ResultsValid = 1;
    answer = 6; // Yes, then the save dialog is cancelled
    dm->OpenProject();
    EXPECT_EQ(asked, QStringList{"Veltrino: Soll das bearbeitete Projekt gespeichert werden ?"});
    EXPECT_EQ(openDialogs, 1); // only the first Open showed its dialog
    EXPECT_TRUE(QFileInfo::exists(scratch()));
    EXPECT_EQ(settingsWritten, 0);
    answer = 7; // No: the settings are written, the scratch file stays until another file opens
    dm->OpenProject();
    EXPECT_EQ(settingsWritten, 1);
    EXPECT_TRUE(QFileInfo::exists(scratch()));
}

TEST_F(DataModuleFixture, NewCreatesTheFileWithTheResetPagesRows)
{
    start();
    pages.m03.BetonDicke = 999;
    pages.current = "Alt";
    pages.positions = {{0, "Alt", 4}};
    pages.duringApply = [this](const QString& call) {
        if (call == "ResetForNewProject")
            dm->Update_Menu03_Beton(); // a handler run by the fill
    };
    const QString file = path("neu.qzp");
    saveAnswers << file;
    dm->NewProject();
    pages.duringApply = nullptr;
    EXPECT_EQ(dm->workingFile(), file);
    EXPECT_EQ(ds->LeztePrj_Pfad, file);
    EXPECT_EQ(caption, "Veltrino v1 " + file);
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(PositionNames) FROM Menu01_Position"), "Position 1");
    EXPECT_EQ(Sqlite3(file, "SELECT PositionNames, BetonDicke FROM Menu03_Beton"), "Position 1|200.0");
    EXPECT_FALSE(QFileInfo::exists(scratch()));
}

TEST_F(DataModuleFixture, NewIntoAnUnwritableFolderGoesOnWithAScratchProject)
{
    start();
    const QString folder = path("ro");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    saveAnswers << folder + "/x.qzp";
    dm->NewProject();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(messages.size(), 1);
    // What was not made, the file and the reason (texts by their names here).
    EXPECT_TRUE(messages[0].startsWith("MsgProjectNotCreated " + folder + "/x.qzp\nMsgReasonNoPermission"))
        << messages[0].toStdString();
    EXPECT_EQ(dm->workingFile(), scratch());
    EXPECT_TRUE(ds->LeztePrj_Pfad.isEmpty());
    EXPECT_EQ(Sqlite3(scratch(), "SELECT count(*) FROM Menu01_Position"), "1");
    EXPECT_FALSE(QFileInfo::exists(folder + "/x.qzp"));
}

TEST_F(DataModuleFixture, ContinuousLoadsKeepTheirStoredCount)
{
    start();
    pages.m07.Lasttyp = 2; // continuous loads: one grid row, five loads
    pages.m07.AnzahlLast = 5;
    const QString file = saveAs("c.qzp");
    FakePageRows again;
    TDataModule1 dm2;
    wire(dm2, again);
    openAnswers << file;
    dm2.OpenProject();
    EXPECT_EQ(again.loads.size(), 1);
    EXPECT_EQ(again.appliedLoadCount, 5);
    // The loader of the list alone, and choosing the position, the same.
    again.appliedLoadCount = -1;
    dm2.Load_Menu07_LastGrid();
    EXPECT_EQ(again.appliedLoadCount, 5);
    again.appliedLoadCount = -1;
    dm2.LoadCurrentPosition();
    EXPECT_EQ(again.appliedLoadCount, 5);
}

TEST_F(DataModuleFixture, LoadRowsAreRewrittenByOrderUnderTheCurrentLanguage)
{
    start();
    pages.loads = {Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 1.234f, .KraftX1 = 100.4f},
                   Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 2}, Menu07LastGridRow{.PositionNames = {}, .LastNames = {}, .KraftN = 3}};
    dm->RewriteRows_Menu07_LastGrid();
    pages.prefix = "Load ";
    dm->UpdateRows_Menu07_LastGrid();
    EXPECT_EQ(Sqlite3(scratch(), "SELECT group_concat(LastNames || '=' || KraftN || '@' || KraftX1 || '/' || KraftX2, ';') "
                                 "FROM Menu07_LastGrid"),
              "Load 1=1.23@100.0/100.0;Load 2=2.0@0.0/0.0;Load 3=3.0@0.0/0.0");
}

TEST_F(DataModuleFixture, SixtyLoadRowsReadAsTheFirstFiftyWithAWarning)
{
    start();
    const QString file = saveAs("sixty.qzp");
    for (int i = 2; i <= 60; ++i)
        ASSERT_EQ(Sqlite3(file, QString("INSERT INTO Menu07_LastGrid SELECT PositionNames, 'Last %1', "
                                        "%1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM Menu07_LastGrid LIMIT 1")
                                    .arg(i)),
                  "");
    FakePageRows again;
    TDataModule1 dm2;
    wire(dm2, again);
    openAnswers << file;
    dm2.OpenProject();
    EXPECT_EQ(again.loads.size(), 50);
    EXPECT_EQ(again.loads.last().LastNames, "Last 50");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("60")) << messages[0].toStdString();
}

TEST_F(DataModuleFixture, OpenOfABracketPositionKeepsItsStoredEdgesAndReadsNoLoadList)
{
    start();
    pages.m03.Randabstand4Enable = true;
    pages.m03.Randabstand4 = 300;
    const QString file = saveAs("v2.qzp");
    pages.positions[0].KonBerJ = 2;
    ds->KonBerJ = 2;
    dm->UpdateKonBerJ_Menu01_Position();
    pages.m09_2.KonB = 240;
    dm->CreateTablesOfVariant(2);
    FakePageRows again;
    TDataModule1 dm2;
    wire(dm2, again);
    openAnswers << file;
    dm2.OpenProject();
    EXPECT_EQ(again.m03.Randabstand4, 300.0f);
    EXPECT_EQ(again.m09_2.KonB, 240);
    EXPECT_TRUE(again.calls.contains("Variant2"));
    EXPECT_FALSE(again.calls.contains("Menu07LastGrid"));
    EXPECT_FALSE(again.calls.contains("Menu07Belastung"));
}

TEST_F(DataModuleFixture, RenameAndRemoveAreWholeOrNotAtAll)
{
    start();
    const QString file = saveAs("r.qzp");
    // Add a second position "B" with copied loads.
    pages.positions << Menu01PositionRow{0, "B", 2};
    pages.current = "B";
    dm->Insert_Menu01_Position();
    dm->Insert_Menu03_Beton();
    dm->CopyRows_Menu07_LastGrid("Position 1");
    dm->RenamePosition("B", "O'Brien", 5);
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(PositionNames || ':' || PositionStuk) FROM Menu01_Position"),
              "Position 1:1,O'Brien:5");
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu07_LastGrid WHERE PositionNames='O''Brien'"), "1");

    // A bracket table that cannot take the rename makes the whole rename fail.
    ASSERT_EQ(Sqlite3(file, "CREATE TABLE Menu09_1_Konsolenabmessungen (Name VARCHAR (25))"), "");
    EXPECT_THROW(dm->RenamePosition("O'Brien", "C", 1), std::runtime_error);
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu03_Beton WHERE PositionNames='O''Brien'"), "1");
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu01_Position WHERE PositionNames='C'"), "0");
    pages.toRemove = "O'Brien";
    EXPECT_THROW(dm->RemovePosition(), std::runtime_error);
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu03_Beton WHERE PositionNames='O''Brien'"), "1");
    ASSERT_EQ(Sqlite3(file, "DROP TABLE Menu09_1_Konsolenabmessungen"), "");
    EXPECT_TRUE(dm->RemovePosition());
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu03_Beton WHERE PositionNames='O''Brien'"), "0");
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu07_LastGrid WHERE PositionNames='O''Brien'"), "0");
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu03_Beton"), "1");
}

TEST_F(DataModuleFixture, WithoutAScratchFileTheProjectLivesInMemoryUntilSaveAsWritesItOut)
{
    ds->Prj_Pfad = path("missing/folder/");
    EXPECT_THROW(dm->CreateScratchProject(), std::runtime_error);
    ASSERT_TRUE(dm->file().inMemory());
    dm->Insert_Menu01_Position();
    dm->Insert_Menu03_Beton();
    pages.m03.BetonDicke = 250;
    dm->Update_Menu03_Beton();
    const QString file = saveAs("rescued.qzp");
    EXPECT_FALSE(dm->file().inMemory());
    EXPECT_EQ(Sqlite3(file, "SELECT PositionNames, BetonDicke FROM Menu03_Beton"), "Position 1|250.0");
}

TEST_F(DataModuleFixture, OpenListsThePositionsInOrderAndLoadsTheLastOne)
{
    start();
    const QString file = saveAs("abc.qzp");
    pages.positions = {{0, "Position 1", 1}};
    for (const char* name : {"B", "C"}) {
        pages.positions << Menu01PositionRow{0, name, 2};
        pages.current = name;
        pages.m03.BetonDicke = name[0] == 'B' ? 220 : 330;
        dm->Insert_Menu01_Position();
        dm->Insert_Menu02_Schieneschraube();
        dm->Insert_Menu03_Beton();
        dm->Insert_Menu04_Bewehrung();
        dm->Insert_Menu05_Zulagebewehrung();
        dm->Insert_Menu06_Rbewehrung();
        dm->Insert_Menu07_Belastung();
        dm->InsertRow_Menu07_LastGrid();
    }
    // A leftover of an interrupted copy is no part of the project.
    ASSERT_EQ(Sqlite3(file, "CREATE TABLE Menu07_LastGrid_Temp (PositionNames VARCHAR (25))"), "");
    // As a file written before the position current at a save was recorded.
    ASSERT_EQ(Sqlite3(file, "DROP TABLE Menu01_AktuellePosition"), "");
    FakePageRows again;
    TDataModule1 dm2;
    wire(dm2, again);
    openAnswers << file;
    dm2.OpenProject();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(again.positions, pages.positions);
    EXPECT_EQ(again.current, "C");
    EXPECT_EQ(again.m03.BetonDicke, 330.0f);
    EXPECT_EQ(again.calls.mid(0, 4),
              (QStringList{"Menu01Projektverwaltung", "PositionList", "Menu02Schieneschraube", "Menu03Beton"}));
}

using brevanto::testing::kPositionTables;

// A file from elsewhere whose positions' names, 40 characters long, share
// their first 25: Open cuts them to 25 characters and numbers them apart in
// every table, in one transaction of a few statements a table, however many
// positions there are (one statement a position and table scanned every
// table once per position).
TEST_F(DataModuleFixture, OpenRenamesAlikeLongNamesWithTheSameWorkWhateverTheirNumber)
{
    start();
    const QString base = saveAs("base.qzp");
    // Written whole into the file before it is copied.
    dm->CreateScratchProject();
    const auto openWith = [&](int n) {
        const QString file = path(QString("alike%1.qzp").arg(n));
        EXPECT_TRUE(QFile::copy(base, file));
        QString sql = brevanto::testing::AlikeLongNamesEdit(n, 3, " Süd").join(';') + ';';
        // Each position's own thickness, to follow its row.
        sql += "UPDATE Menu03_Beton SET BetonDicke = 100 + rowid;";
        EXPECT_EQ(Sqlite3(file, sql), "");
        FakePageRows opened;
        const ProjectFile::Work work = openElsewhere(file, opened);
        // Cut to 25 characters, then numbered, each name within 25.
        EXPECT_EQ(opened.positions.size(), n);
        EXPECT_EQ(opened.positions.value(0).PositionNames, "Anschluss Stahlträger Ach");
        EXPECT_EQ(opened.positions.value(1).PositionNames, "Anschluss Stahlträger (2)");
        EXPECT_EQ(opened.positions.value(n - 1).PositionNames, QString("Anschluss Stahlträge (%1)").arg(n));
        // Every position keeps its own rows under its new name.
        for (const char* table : kPositionTables) {
            EXPECT_EQ(Sqlite3(file, QString("SELECT count(*) FROM %1 t JOIN Menu01_Position p "
                                            "ON p.PositionNames = t.PositionNames AND p.rowid = t.rowid")
                                        .arg(table)),
                      QString::number(n))
                << table;
        }
        EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu01_Position p JOIN Menu03_Beton b "
                                "ON b.PositionNames = p.PositionNames AND b.BetonDicke = 100 + p.rowid"),
                  QString::number(n));
        EXPECT_EQ(Sqlite3(file, "SELECT count(DISTINCT PositionNames) FROM Menu01_Position"), QString::number(n));
        return work;
    };
    const ProjectFile::Work twenty = openWith(20);
    const ProjectFile::Work forty = openWith(40);
    EXPECT_EQ(forty.statements, twenty.statements);
    EXPECT_EQ(forty.transactions, twenty.transactions);
}

// Save writes the piece count of every position with the same statements
// however many positions the project holds (one update a position, each
// scanning the whole list, made a save of thousands take half a minute).
TEST_F(DataModuleFixture, SaveWritesThePositionListWithTheSameWorkWhateverItsLength)
{
    start();
    const QString base = saveAs("base.qzp");
    const auto saveWith = [&](int n) {
        const QString file = path(QString("many%1.qzp").arg(n));
        EXPECT_TRUE(QFile::copy(base, file));
        QString sql = brevanto::testing::RepeatedPositionEdit(n).join(';') + ';';
        for (const char* table : kPositionTables)
            sql += QString("UPDATE %1 SET PositionNames = 'P ' || rowid;").arg(table);
        EXPECT_EQ(Sqlite3(file, sql), "");
        openAnswers << file;
        dm->OpenProject();
        EXPECT_EQ(pages.positions.size(), n);
        for (Menu01PositionRow& p : pages.positions)
            p.PositionStuk = 7;
        const WorkSince since;
        EXPECT_TRUE(dm->SaveProject());
        EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Menu01_Position WHERE PositionStuk = 7"), QString::number(n));
        return since.done();
    };
    const ProjectFile::Work forty = saveWith(40);
    const ProjectFile::Work twenty = saveWith(20);
    EXPECT_EQ(forty.statements, twenty.statements);
}

// Many positions of one name, and names that already hold the numbers the
// first of them would take: each later position tries each "Name (k)" at
// most once (trying from "(2)" again for every name made Open of thousands
// take minutes), and every name is its own.
TEST_F(DataModuleFixture, NumberingApartTriesEachNumberOnce)
{
    start();
    const QString base = saveAs("base.qzp");
    dm->CreateScratchProject();
    constexpr int kPositions = 400;
    const QString file = path("one-name.qzp");
    ASSERT_TRUE(QFile::copy(base, file));
    QString sql = brevanto::testing::RepeatedPositionEdit(kPositions).join(';') + ';';
    // "Halle", then "Halle (2)" .. "Halle (20)" already taken, then the rest "Halle".
    for (const char* table : kPositionTables)
        sql += QString("UPDATE %1 SET PositionNames = CASE WHEN rowid BETWEEN 2 AND 20 "
                       "THEN 'Halle (' || rowid || ')' ELSE 'Halle' END;")
                   .arg(table);
    ASSERT_EQ(Sqlite3(file, sql), "");
    FakePageRows opened;
    TDataModule1 other;
    wire(other, opened);
    openAnswers << file;
    other.OpenProject();
    ASSERT_EQ(other.workingFile(), file);
    ASSERT_EQ(opened.positions.size(), kPositions);
    QSet<QString> names;
    for (const Menu01PositionRow& p : opened.positions)
        names.insert(p.PositionNames);
    EXPECT_EQ(names.size(), kPositions);
    EXPECT_EQ(opened.positions.last().PositionNames, QString("Halle (%1)").arg(kPositions));
    // 381 positions numbered, 19 numbers found taken once each.
    EXPECT_LE(other.numberedNamesTried(), kPositions);
}

// A file edited elsewhere whose positions carry no name at all (NULL):
// it opens as files with such positions always did.
TEST_F(DataModuleFixture, OpenTakesPositionsStoredWithoutAName)
{
    start();
    const QString base = saveAs("base.qzp");
    dm->CreateScratchProject();
    const QString file = path("unnamed.qzp");
    EXPECT_TRUE(QFile::copy(base, file));
    QString sql;
    for (const char* table : kPositionTables)
        sql += QString("INSERT INTO %1 SELECT * FROM %1; UPDATE %1 SET PositionNames = NULL;").arg(table);
    ASSERT_EQ(Sqlite3(file, sql), "");
    FakePageRows opened;
    openElsewhere(file, opened);
    EXPECT_EQ(opened.positions.size(), 2);
}

// A huge text (a million characters) in a field that takes a few: Open
// reads of it no more than the field holds, whatever the field.
struct HugeTextCase {
    const char* name;
    const char* sql; // %1: the huge text
    bool opens;
};
void PrintTo(const HugeTextCase& c, std::ostream* os) { *os << c.name; }

const HugeTextCase kHugeTexts[] = {
    {"ConstructionProject", "UPDATE Menu01_Projektverwaltung SET Bauvorhaben = %1", true},
    {"Office", "UPDATE Menu01_Projektverwaltung SET BuroFirma = %1", true},
    {"Date", "UPDATE Menu01_Projektverwaltung SET Datum = %1", true},
    {"PositionName",
     "UPDATE Menu01_Position SET PositionNames = %1; UPDATE Menu02_Schieneschraube SET PositionNames = %1;"
     "UPDATE Menu03_Beton SET PositionNames = %1; UPDATE Menu04_Bewehrung SET PositionNames = %1;"
     "UPDATE Menu05_Zulagebewehrung SET PositionNames = %1; UPDATE Menu06_Rbewehrung SET PositionNames = %1;"
     "UPDATE Menu07_Belastung SET PositionNames = %1; UPDATE Menu07_LastGrid SET PositionNames = %1",
     true},
    {"PositionOpenedOn", "UPDATE Menu01_AktuellePosition SET AktuellePosition = %1", true},
    {"LoadName", "UPDATE Menu07_LastGrid SET LastNames = %1", true},
    {"LoadArrangement", "UPDATE Menu07_Belastung SET Lasttyp = %1", true},
    {"YesNo", "UPDATE Menu07_Belastung SET BemesEnable = %1", true},
    {"Blob", "UPDATE Menu01_Projektverwaltung SET Bauteil = zeroblob(1000000)", true},
    {"NumberColumn", "UPDATE Menu03_Beton SET BetonDicke = 'x' || %1", false},
};

struct HugeText : DataModuleFixture, ::testing::WithParamInterface<HugeTextCase> {};

TEST_P(HugeText, OpenReadsNoMoreOfItThanItsFieldHolds)
{
    start();
    const QString base = saveAs("base.qzp");
    dm->CreateScratchProject();
    const auto charactersOpening = [&](const QString& file, bool opens) {
        FakePageRows opened;
        return openElsewhere(file, opened, opens).charactersRead;
    };
    const qint64 plain = charactersOpening(base, true);
    const QString file = path("huge.qzp");
    ASSERT_TRUE(QFile::copy(base, file));
    ASSERT_EQ(Sqlite3(file, QString::fromLatin1(GetParam().sql).arg("hex(zeroblob(500000))")), "");
    // Beside what the plain file gives, at most a field's length (a BLOB's
    // bytes for its characters) in each of the eight tables.
    EXPECT_LT(charactersOpening(file, GetParam().opens) - plain, 8 * 4 * 161);
}

INSTANTIATE_TEST_SUITE_P(Fields, HugeText, ::testing::ValuesIn(kHugeTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Position names a file edited elsewhere stores as no readable text (a NUL,
// bytes that are no UTF-8, a BLOB, NULL, a number in the list and text in
// the other tables), alone and twice: every position keeps its own rows,
// found by exactly the value they are stored under, and the file takes the
// names the program shows in every table. Each of the two positions has its
// own concrete thickness to follow.
struct StoredNameCase {
    const char* name;
    const char* stored; // the name in every table but the list, SQL
    const char* listed; // the name in the position list, SQL (null: as `stored`)
    QStringList shown;  // the names of the two positions after Open
    bool named = true;  // Open's message names them as no readable text
};
void PrintTo(const StoredNameCase& c, std::ostream* os) { *os << c.name; }

const StoredNameCase kStoredNames[] = {
    {"Nul", "'P' || char(0) || 'nul' || rowid", nullptr, {"P\uFFFDnul1", "P\uFFFDnul2"}},
    {"NulTwice", "'P' || char(0) || 'nul'", nullptr, {"P\uFFFDnul", "P\uFFFDnul (2)"}},
    {"InvalidUtf8", "CAST(x'50ff' AS TEXT) || rowid", nullptr, {"P\uFFFD1", "P\uFFFD2"}},
    {"InvalidUtf8Twice", "CAST(x'50c3' AS TEXT)", nullptr, {"P\uFFFD", "P\uFFFD (2)"}},
    {"Blob", "CAST('Pos ' || rowid AS BLOB)", nullptr, {"Pos 1", "Pos 2"}},
    {"NullTwice", "NULL", nullptr, {"", " (2)"}},
    {"NumberTwice", "'12345'", "12345", {"12345", "12345 (2)"}},
    {"NumberBesideItsText", "'12345'", "CASE rowid WHEN 1 THEN 12345 ELSE '12345' END", {"12345", "12345 (2)"}},
    // The number after its text: numbered apart, which names it.
    {"TextBesideItsNumber", "'12345'", "CASE rowid WHEN 1 THEN '12345' ELSE 12345 END", {"12345", "12345 (2)"}, false},
    // The list's names are text as the program writes them: other tables'
    // rows of the same bytes as no text take the text.
    {"BlobBesideListText", "CAST('Pos ' || rowid AS BLOB)", "'Pos ' || rowid", {"Pos 1", "Pos 2"}, false},
    // A BLOB is not the text of its bytes: the text keeps its name and its
    // rows, the BLOB's position is renamed with its own rows.
    {"BlobBesideItsText", "CASE rowid WHEN 1 THEN CAST('ABC' AS BLOB) ELSE 'ABC' END", nullptr, {"ABC (2)", "ABC"}},
    {"TextBesideItsBlob", "CASE rowid WHEN 1 THEN 'ABC' ELSE CAST('ABC' AS BLOB) END", nullptr, {"ABC", "ABC (2)"}},
};

// The statements that store the case's names in every table.
QString StoredNamesEdit(const StoredNameCase& c)
{
    QString sql;
    for (const char* table : kPositionTables)
        sql += QString("UPDATE %1 SET PositionNames = %2;").arg(table, c.stored);
    // A list whose names column has no type keeps a number as a number.
    if (c.listed)
        sql += QString("ALTER TABLE Menu01_Position RENAME TO Old;"
                       "CREATE TABLE Menu01_Position (KonBerJ INTEGER, PositionNames, PositionStuk INTEGER);"
                       "INSERT INTO Menu01_Position SELECT KonBerJ, %1, PositionStuk FROM Old ORDER BY rowid;"
                       "DROP TABLE Old;")
                   .arg(c.listed);
    return sql;
}

struct StoredName : DataModuleFixture, ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(StoredName, EveryPositionKeepsItsRowsAndTheFileTakesTheNameShown)
{
    const StoredNameCase& c = GetParam();
    start();
    const QString file = saveAs("names.qzp");
    dm->CreateScratchProject();
    const QString sql = brevanto::testing::RepeatedPositionEdit(2).join(';') + ';' + StoredNamesEdit(c)
                        + "UPDATE Menu03_Beton SET BetonDicke = 990 + rowid;";
    ASSERT_EQ(Sqlite3(file, sql), "");
    FakePageRows opened;
    openElsewhere(file, opened);
    ASSERT_EQ(opened.positions.size(), 2);
    EXPECT_EQ(opened.positions[0].PositionNames, c.shown[0]);
    EXPECT_EQ(opened.positions[1].PositionNames, c.shown[1]);
    // The position opened on shows its own thickness, not the defaults.
    EXPECT_EQ(opened.current, c.shown[1]);
    EXPECT_EQ(opened.m03.BetonDicke, 992.0f);
    // No table of one row per position lacked a row (the load rows of two
    // positions of one name cannot be told apart and stay with the first).
    const QString said = messages.join('\n');
    EXPECT_EQ(said.contains("MsgPositionNamesNotText"), c.named) << said.toStdString();
    // A name numbered apart from another is named as renamed.
    EXPECT_EQ(said.contains("MsgPositionRenamedLine"), c.shown[0].endsWith(" (2)") || c.shown[1].endsWith(" (2)"))
        << said.toStdString();
    EXPECT_FALSE(said.contains("Menu03_Beton")) << said.toStdString();
    // Each position's rows under its new name, stored as text, in every table.
    for (int k = 0; k < 2; ++k) {
        for (const char* table : kPositionTables) {
            if (QString(table) == "Menu07_LastGrid")
                continue;
            EXPECT_EQ(Sqlite3(file, QString("SELECT count(*) FROM %1 WHERE typeof(PositionNames) = 'text' "
                                            "AND PositionNames = CAST(x'%2' AS TEXT)")
                                        .arg(table, QString::fromLatin1(c.shown[k].toUtf8().toHex()))),
                      "1")
                << table << " " << k;
        }
        EXPECT_EQ(Sqlite3(file, QString("SELECT BetonDicke FROM Menu03_Beton WHERE PositionNames = CAST(x'%1' AS TEXT)")
                                    .arg(QString::fromLatin1(c.shown[k].toUtf8().toHex()))),
                  QString::number(991 + k) + ".0");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, StoredName, ::testing::ValuesIn(kStoredNames),
                         [](const auto& info) { return std::string(info.param.name); });

// Two positions of the general bracket with their bolts and loads, the
// first named by the bytes of "ABC" (a BLOB), the second by the text "ABC";
// every table but the list holds the text's rows first. After Open each
// row of every table, the bracket's and the grids' among them, is under
// the name of the position it was stored for, as text.
TEST_F(DataModuleFixture, BracketAndGridRowsOfANameStoredAsBytesStayWithTheirPosition)
{
    start();
    pages.loads = {Menu07LastGridRow{{}, {}, 10, 2, 1, 100}, Menu07LastGridRow{{}, {}, 7.25f, 0, 0, 350}};
    dm->UpdateRows_Menu07_LastGrid();
    pages.positions[0].KonBerJ = 3;
    ds->KonBerJ = 3;
    pages.bolts = {{{}, "Bolt number 1", 50}, {{}, "Bolt number 2", 150}};
    dm->WriteChosenVariant(3);
    const QString file = saveAs("bracket.qzp");
    dm->CreateScratchProject();
    QStringList tables;
    for (const char* table : kPositionTables)
        tables << table;
    tables << "Menu09_3_Konsolenabmessungen" << "Menu09_3_BoltGrid" << "Menu10_3_KonsolenBelastung";
    // Each table's rows copied for positions 2 and 1 (1 and 2 in the
    // list), each copy's rows noted with the position they are stored for.
    QString sql = "CREATE TABLE Stored (TableName, RowId, Position);";
    for (const QString& t : tables) {
        sql += QString("CREATE TEMP TABLE c AS SELECT * FROM %1; DELETE FROM %1;").arg(t);
        for (const int k : t == "Menu01_Position" ? QList<int>{1, 2} : QList<int>{2, 1})
            sql += QString("INSERT INTO %1 SELECT * FROM c; INSERT INTO Stored SELECT '%1', rowid, %2 FROM %1 "
                           "WHERE rowid NOT IN (SELECT RowId FROM Stored WHERE TableName = '%1');"
                           "UPDATE %1 SET PositionNames = %3 WHERE rowid IN (SELECT RowId FROM Stored "
                           "WHERE TableName = '%1' AND Position = %2);")
                       .arg(t)
                       .arg(k)
                       .arg(k == 1 ? "CAST('ABC' AS BLOB)" : "'ABC'");
        sql += "DROP TABLE c;";
    }
    ASSERT_EQ(Sqlite3(file, sql + "UPDATE Menu01_Position SET PositionStuk = rowid;"), "");
    FakePageRows opened;
    openElsewhere(file, opened);
    ASSERT_EQ(opened.positions.size(), 2);
    EXPECT_EQ(opened.positions[0].PositionNames, "ABC (2)");
    EXPECT_EQ(opened.positions[1].PositionNames, "ABC");
    QStringList misplaced;
    for (const QString& t : tables)
        misplaced << QString("SELECT '%1 ' || s.RowId || ' ' || quote(t.PositionNames) FROM Stored s JOIN %1 t ON "
                             "t.rowid = s.RowId WHERE s.TableName = '%1' AND (typeof(t.PositionNames) != 'text' OR "
                             "t.PositionNames != CASE s.Position WHEN 1 THEN 'ABC (2)' ELSE 'ABC' END)")
                         .arg(t);
    EXPECT_EQ(Sqlite3(file, misplaced.join(" UNION ALL ")), "");
    // Nine tables of one row a position, two grids of two rows a position.
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM Stored"), "26");
}

// A file created in UTF-16 (another program may ask SQLite for it) holds
// its names as UTF-16: Open shows them as the same file in UTF-8 does, says
// nothing of them and leaves every table's names as they are.
TEST_F(DataModuleFixture, NamesOfAFileInUtf16AreReadAsItsText)
{
    start();
    const QString file = saveAs("names.qzp");
    dm->CreateScratchProject();
    QString sql = brevanto::testing::RepeatedPositionEdit(2).join(';') + ';';
    for (const char* table : kPositionTables)
        sql += QString("UPDATE %1 SET PositionNames = 'Träger ' || rowid;").arg(table);
    sql += "UPDATE Menu03_Beton SET BetonDicke = 990 + rowid;";
    ASSERT_EQ(Sqlite3(file, sql), "");
    const QString utf16 = path("utf16.qzp");
    ASSERT_EQ(Sqlite3(utf16, "PRAGMA encoding = 'UTF-16le';" + Sqlite3(file, ".dump")), "");
    ASSERT_EQ(Sqlite3(utf16, "PRAGMA encoding"), "UTF-16le");
    const auto names = [&] {
        QStringList all;
        for (const char* table : kPositionTables)
            all << Sqlite3(utf16, QString("SELECT group_concat(typeof(PositionNames) || ':' || hex(PositionNames)) "
                                          "FROM %1")
                                      .arg(table));
        return all;
    };
    const QStringList before = names();
    FakePageRows opened;
    openElsewhere(utf16, opened);
    ASSERT_EQ(opened.positions.size(), 2);
    EXPECT_EQ(opened.positions[0].PositionNames, "Träger 1");
    EXPECT_EQ(opened.positions[1].PositionNames, "Träger 2");
    EXPECT_EQ(opened.current, "Träger 2");
    EXPECT_EQ(opened.m03.BetonDicke, 992.0f);
    const QString said = messages.join('\n');
    EXPECT_FALSE(said.contains("MsgPositionNamesNotText")) << said.toStdString();
    EXPECT_EQ(names(), before);
}

// Names of a file in UTF-16 that are no text of it: a number (its text in
// UTF-16, not those bytes read as UTF-8), a surrogate without its partner.
// Each is shown as far as it is text and named. A surrogate pair is one
// character of a name, shown as stored and not named.
const StoredNameCase kUtf16Names[] = {
    {"NumberTwice", "'12345'", "12345", {"12345", "12345 (2)"}},
    {"LoneSurrogate", "CAST(x'50003dd8' AS TEXT) || rowid", nullptr, {"P\uFFFD1", "P\uFFFD2"}},
    {"LoneLowSurrogate", "CAST(x'500000dc' AS TEXT)", nullptr, {"P\uFFFD", "P\uFFFD (2)"}},
    {"SurrogatePair", "CAST(x'50003dd800de' AS TEXT) || rowid", nullptr, {"P\U0001F600" "1", "P\U0001F600" "2"}, false},
};

struct Utf16Name : DataModuleFixture, ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(Utf16Name, IsShownAsFarAsItIsTextAndNamed)
{
    const StoredNameCase& c = GetParam();
    start();
    const QString file = saveAs("names.qzp");
    dm->CreateScratchProject();
    ASSERT_EQ(Sqlite3(file, brevanto::testing::RepeatedPositionEdit(2).join(';') + ';'
                                + "UPDATE Menu03_Beton SET BetonDicke = 990 + rowid;"),
              "");
    const QString utf16 = path("utf16.qzp");
    ASSERT_EQ(Sqlite3(utf16, "PRAGMA encoding = 'UTF-16le';" + Sqlite3(file, ".dump")), "");
    ASSERT_EQ(Sqlite3(utf16, StoredNamesEdit(c)), "");
    FakePageRows opened;
    openElsewhere(utf16, opened);
    ASSERT_EQ(opened.positions.size(), 2);
    EXPECT_EQ(opened.positions[0].PositionNames, c.shown[0]);
    EXPECT_EQ(opened.positions[1].PositionNames, c.shown[1]);
    EXPECT_EQ(opened.current, c.shown[1]);
    EXPECT_EQ(opened.m03.BetonDicke, 992.0f);
    const QString said = messages.join('\n');
    EXPECT_EQ(said.contains("MsgPositionNamesNotText"), c.named) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, Utf16Name, ::testing::ValuesIn(kUtf16Names),
                         [](const auto& info) { return std::string(info.param.name); });

// A file whose tables hold thousands of rows where Open uses one (the
// project data) or fifty (a position's loads): Open reads only those, and
// counts the rest of the loads without reading them.
struct ManyRowsCase {
    const char* name;
    const char* table;
};
void PrintTo(const ManyRowsCase& c, std::ostream* os) { *os << c.name; }

const ManyRowsCase kManyRows[] = {
    {"ProjectData", "Menu01_Projektverwaltung"},
    {"Loads", "Menu07_LastGrid"},
};

struct ManyRows : DataModuleFixture, ::testing::WithParamInterface<ManyRowsCase> {};

TEST_P(ManyRows, OpenReadsOnlyTheRowsItUses)
{
    start();
    pages.projectData.Bauvorhaben = "Halle Nord";
    dm->Update_Menu01_Projektverwaltung();
    const QString base = saveAs("base.qzp");
    dm->CreateScratchProject();
    FakePageRows plainPages;
    const qint64 plain = openElsewhere(base, plainPages).charactersRead;
    const QString file = path("many.qzp");
    ASSERT_TRUE(QFile::copy(base, file));
    ASSERT_EQ(Sqlite3(file, QString("CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 2 UNION ALL "
                                    "SELECT i + 1 FROM c WHERE i < 3000) SELECT i FROM c;"
                                    "INSERT INTO %1 SELECT %1.* FROM %1, n ORDER BY n.i;")
                                .arg(GetParam().table)),
              "");
    FakePageRows opened;
    const qint64 read = openElsewhere(file, opened).charactersRead;
    EXPECT_EQ(opened.projectData.Bauvorhaben, "Halle Nord");
    // Beside the plain file: at most the 49 further load rows the grid takes.
    EXPECT_LE(read - plain, 49 * 100);
    if (QString(GetParam().table) == "Menu07_LastGrid") {
        EXPECT_EQ(opened.loads.size(), 50);
        EXPECT_TRUE(messages.join('\n').contains("3000")) << messages.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ManyRows, ::testing::ValuesIn(kManyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Three positions whose names of 2 MB differ only in their last character,
// in the list only and in every table: Open cuts and numbers them apart
// with no more memory than a few of the names take (the names copied into
// a table of renames and sorted there took many times that).
struct HugeAlikeNames : DataModuleFixture, ::testing::WithParamInterface<bool> {};

TEST_P(HugeAlikeNames, OpenTellsThemApartWithoutCopyingOrSortingThem)
{
    const bool everyTable = GetParam();
    start();
    const QString file = saveAs("huge.qzp");
    dm->CreateScratchProject();
    constexpr qint64 kNameBytes = 2 * 1024 * 1024;
    QString sql = brevanto::testing::RepeatedPositionEdit(3).join(';') + ';';
    for (const char* table : kPositionTables) {
        sql += QString("UPDATE %1 SET PositionNames = hex(zeroblob(%2)) || rowid;").arg(table).arg(kNameBytes / 2);
        if (!everyTable)
            break;
    }
    ASSERT_EQ(Sqlite3(file, sql), "");
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
    FakePageRows opened;
    openElsewhere(file, opened);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    ASSERT_EQ(opened.positions.size(), 3);
    EXPECT_EQ(opened.positions[2].PositionNames, QString(21, '0') + " (3)");
    // A name was read (inside SQLite), but only two at a time, beside
    // SQLite's page cache.
    EXPECT_GT(peak, kNameBytes);
    EXPECT_LT(peak, 2 * kNameBytes + 4 * 1024 * 1024) << peak;
}

INSTANTIATE_TEST_SUITE_P(Tables, HugeAlikeNames, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "EveryTable" : "ListOnly"); });

// A huge value (8 MB) where a field takes a few characters, in the project
// data, in one load's name, as a position's name in every table, or as three
// names alike but for their last character: Open takes of it only what the
// field holds, and tells the names apart a chunk at a time, so SQLite never
// holds the value whole (a read that copies it, to cut it or to hash it,
// needs at least its 8 MB). Of the names each byte is read a few times: to
// hash each row's name and to compare it with the name it is renamed from.
struct HugeValueCase {
    const char* name;
    const char* sql; // %1: the huge text
    int positions;
    int nameTables; // tables whose names are huge (each name hashed and compared)
};
void PrintTo(const HugeValueCase& c, std::ostream* os) { *os << c.name; }

const HugeValueCase kHugeValues[] = {
    {"ConstructionProject", "UPDATE Menu01_Projektverwaltung SET Bauvorhaben = %1", 1, 0},
    {"LoadName", "UPDATE Menu07_LastGrid SET LastNames = %1", 1, 0},
    {"PositionName", "", 1, 8},
    {"ThreeAlikeNamesInTheList", "UPDATE Menu01_Position SET PositionNames = %1 || rowid", 3, 1},
    {"ThreeAlikeNamesInEveryTable", "", 3, 8},
};

struct HugeValue : DataModuleFixture, ::testing::WithParamInterface<HugeValueCase> {};

TEST_P(HugeValue, OpenNeverHoldsItWhole)
{
    const HugeValueCase& c = GetParam();
    start();
    const QString file = saveAs("huge.qzp");
    dm->CreateScratchProject();
    constexpr qint64 kBytes = 8 * 1024 * 1024;
    const QString text = QString("hex(zeroblob(%1))").arg(kBytes / 2);
    QString sql = c.positions > 1 ? brevanto::testing::RepeatedPositionEdit(c.positions).join(';') + ';' : QString();
    if (c.nameTables == 8)
        for (const char* table : kPositionTables)
            sql += QString("UPDATE %1 SET PositionNames = %2 || rowid;").arg(table, text);
    else
        sql += QString::fromLatin1(c.sql).arg(text) + ';';
    ASSERT_EQ(Sqlite3(file, sql), "");
    const qint64 streamed = StoredColumn::BytesRead();
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
    FakePageRows opened;
    openElsewhere(file, opened);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    ASSERT_EQ(opened.positions.size(), c.positions);
    EXPECT_LT(peak, kBytes / 2) << peak;
    // Hashed and compared in each table: each row's name, and the list's
    // name it is compared with, once. The list itself hashes each once more.
    const qint64 names = qint64(c.positions) * kBytes;
    EXPECT_LE(StoredColumn::BytesRead() - streamed, c.nameTables * 3 * names + (c.nameTables ? names : 0) + 65536);
}

INSTANTIATE_TEST_SUITE_P(Fields, HugeValue, ::testing::ValuesIn(kHugeValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The read calls this process made so far (Linux counts them), -1 where the
// system does not tell.
qint64 ReadCallsSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("syscr:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A position's name of 4 MB in every table, each a chain of about 1,000
// pages of 4 KB: Open reads each name, skips it to the row's other columns
// and frees it, a few walks along its pages in each table. A read call per
// page made Open of a 200 MB name in every table take seconds; read ahead,
// a walk takes a call per many pages.
TEST_F(DataModuleFixture, OpenWalksLongNamesInFewReadCalls)
{
    start();
    const QString file = saveAs("long.qzp");
    dm->CreateScratchProject();
    constexpr qint64 kBytes = 4 * 1024 * 1024;
    QString sql;
    for (const char* table : kPositionTables)
        sql += QString("UPDATE %1 SET PositionNames = hex(zeroblob(%2));").arg(table).arg(kBytes / 2);
    ASSERT_EQ(Sqlite3(file, sql), "");
    ASSERT_EQ(Sqlite3(file, "PRAGMA page_size"), "4096");
    const qint64 before = ReadCallsSoFar();
    if (before < 0)
        GTEST_SKIP() << "the system does not count read calls";
    FakePageRows opened;
    openElsewhere(file, opened);
    const qint64 calls = ReadCallsSoFar() - before;
    ASSERT_EQ(opened.positions.size(), 1);
    EXPECT_EQ(opened.positions[0].PositionNames, QString(25, '0'));
    // Fewer calls than the pages of one walk along every name (8 x 1,024).
    EXPECT_LT(calls, 8 * kBytes / 4096) << calls;
}

// Names and texts cut to their field where the cut falls inside an emoji (a
// pair of UTF-16 surrogates): the emoji is left out whole, so the name shown
// is the text stored again, nothing is said to be unreadable, and the names
// numbered apart keep their numbers.
struct EmojiCutCase {
    const char* name;
    const char* sql;
    QStringList shown;   // the position names after Open
    QString project;     // the construction project after Open (empty: as saved)
    bool namedUnreadable;
};
void PrintTo(const EmojiCutCase& c, std::ostream* os) { *os << c.name; }

const EmojiCutCase kEmojiCuts[] = {
    // 24 characters, then the emoji across the 25th and 26th UTF-16 units.
    {"NameCutInsideTheEmoji", "UPDATE %1 SET PositionNames = 'Träger Achse B Feld 1234' || char(128512) || 'x'",
     {"Träger Achse B Feld 1234"}, "", false},
    // Cut to 25 units the names are alike; numbered, the cut to 21 units
    // falls inside the emoji.
    {"NumberedInsideTheEmoji", "UPDATE %1 SET PositionNames = 'Träger Achse B Feld ' || char(128512) || 'Süd ' || rowid",
     {"Träger Achse B Feld " + QString::fromUtf8("😀") + "Süd", "Träger Achse B Feld  (2)"}, "", false},
    {"ProjectCutInsideTheEmoji", "UPDATE Menu01_Projektverwaltung SET Bauvorhaben = printf('%.39c', 'H') || char(128512)",
     {"Position 1"}, QString(39, 'H'), false},
};

struct EmojiCut : DataModuleFixture, ::testing::WithParamInterface<EmojiCutCase> {};

TEST_P(EmojiCut, CutLeavesTheEmojiOutWhole)
{
    const EmojiCutCase& c = GetParam();
    start();
    const QString file = saveAs("emoji.qzp");
    dm->CreateScratchProject();
    QString sql = c.shown.size() > 1 ? brevanto::testing::RepeatedPositionEdit(int(c.shown.size())).join(';') + ';'
                                     : QString();
    if (QString(c.sql).contains("%1"))
        for (const char* table : kPositionTables)
            sql += QString::fromUtf8(c.sql).arg(table) + ';';
    else
        sql += QString::fromUtf8(c.sql) + ';';
    ASSERT_EQ(Sqlite3(file, sql), "");
    FakePageRows opened;
    openElsewhere(file, opened);
    ASSERT_EQ(opened.positions.size(), c.shown.size());
    for (qsizetype k = 0; k < c.shown.size(); ++k)
        EXPECT_EQ(opened.positions[k].PositionNames, c.shown[k]) << k;
    if (!c.project.isEmpty()) {
        EXPECT_EQ(opened.projectData.Bauvorhaben, c.project);
    }
    const QString said = messages.join('\n');
    EXPECT_EQ(said.contains("MsgPositionNamesNotText"), c.namedUnreadable) << said.toStdString();
    // The file takes the names as shown, as text that is UTF-8 throughout.
    for (const QString& name : c.shown)
        EXPECT_EQ(Sqlite3(file, QString("SELECT count(*) FROM Menu03_Beton WHERE PositionNames = CAST(x'%1' AS TEXT)")
                                    .arg(QString::fromLatin1(name.toUtf8().toHex()))),
                  "1")
            << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cuts, EmojiCut, ::testing::ValuesIn(kEmojiCuts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- a file shared with other programs

namespace {

// The statements that give the file's position "Position 1" a copy named
// `name`, its rows after all others.
QString CopyOfPosition1(const QString& name)
{
    QString sql;
    for (const char* table : kPositionTables)
        sql += QString("CREATE TEMP TABLE c AS SELECT * FROM %1 WHERE PositionNames = 'Position 1';"
                       "UPDATE c SET PositionNames = '%2'; INSERT INTO %1 SELECT * FROM c; DROP TABLE c;")
                   .arg(table, name);
    return sql;
}

// Statements that give position `name` `count` rows in `table` in all,
// copies of its first.
QString RowsOf(const QString& name, const QString& table, int count)
{
    return QString("CREATE TEMP TABLE n AS WITH RECURSIVE c(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM c "
                   "WHERE i < %3) SELECT i FROM c;"
                   "INSERT INTO %2 SELECT t.* FROM (SELECT * FROM %2 WHERE PositionNames = '%1' LIMIT 1) AS t, n "
                   "ORDER BY n.i; DROP TABLE n;")
        .arg(name, table)
        .arg(count);
}

// Whether this process maps any part of `file` into memory.
bool Mapped(const QString& file)
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray canonical = QFileInfo(file).canonicalFilePath().toUtf8();
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith(canonical))
            return true;
    return false;
}

} // namespace

// Another program cuts the file short (a share, a stick, a second copy of
// the program) while Open reads it: refused as damaged, the project that
// was open stays with what the user typed; never a bus error of a memory
// map.
const char* const kStepNames[] = {"Checked", "ListRead", "Renamed", "PositionRead", "EveryPositionChecked"};

struct CutShort : DataModuleFixture, ::testing::WithParamInterface<TDataModule1::OpenStep> {};

TEST_P(CutShort, WhileOpenReadsTheFileItIsRefusedAsDamagedAndTheOpenProjectStays)
{
    start();
    const QString file = saveAs("shared.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + RowsOf("Q", "Menu07_LastGrid", 3000)), "");
    dm->CreateScratchProject();
    pages.loads = {Menu07LastGridRow{{}, {}, 12.5f, 0, 0, 100}};
    dm->UpdateRows_Menu07_LastGrid();
    const QByteArray scratchBefore = FileHash(scratch());
    pages.calls.clear();
    bool mappedDuringOpen = false;
    dm->seams.openStepDone = [&](TDataModule1::OpenStep step) {
        mappedDuringOpen = mappedDuringOpen || Mapped(file);
        if (step == GetParam()) {
            ASSERT_TRUE(QFile::resize(file, 4096));
        }
    };
    EXPECT_FALSE(dm->OpenProjectFile(file));
    EXPECT_FALSE(mappedDuringOpen);
    EXPECT_TRUE(dm->lastRefusal().contains("MsgReasonDamaged")) << dm->lastRefusal().toStdString();
    EXPECT_EQ(dm->workingFile(), scratch());
    EXPECT_TRUE(pages.calls.isEmpty()) << pages.calls.join(", ").toStdString();
    EXPECT_EQ(FileHash(scratch()), scratchBefore);
    ASSERT_EQ(pages.loads.size(), 1);
    EXPECT_EQ(pages.loads[0].KraftN, 12.5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutShort,
                         ::testing::Values(TDataModule1::OpenStep::Checked, TDataModule1::OpenStep::ListRead,
                                           TDataModule1::OpenStep::Renamed, TDataModule1::OpenStep::PositionRead,
                                           TDataModule1::OpenStep::EveryPositionChecked),
                         [](const auto& info) { return std::string(kStepNames[int(info.param)]); });

// Cut short while it is open: the next change is named as not saved in a
// damaged file, its value stays on the page, and the program goes on.
TEST_F(DataModuleFixture, AnOpenFileCutShortNamesTheNextChangeAndKeepsItsValue)
{
    start();
    const QString file = saveAs("shared.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + RowsOf("Q", "Menu07_LastGrid", 3000)), "");
    dm->CreateScratchProject();
    ASSERT_TRUE(dm->OpenProjectFile(file));
    // Nothing of the file is mapped while it is open.
    EXPECT_FALSE(Mapped(file));
    ASSERT_TRUE(QFile::resize(file, 4096));
    messages.clear();
    pages.loads = {Menu07LastGridRow{{}, {}, 12.5f, 0, 0, 100}};
    dm->UpdateRows_Menu07_LastGrid();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("MsgChangeNotSaved") && messages[0].contains("MsgReasonDamaged")
                && messages[0].contains("MsgValueKept"))
        << messages[0].toStdString();
    EXPECT_EQ(pages.loads[0].KraftN, 12.5f);
    EXPECT_EQ(dm->workingFile(), file);
}

// The position not opened holds 100,000 load rows and 100,000 concrete
// rows: Open reads of it what choosing it reads (the first concrete row,
// the first 50 load rows) and counts the rest.
TEST_F(DataModuleFixture, OpenReadsOfEveryOtherPositionWhatChoosingItReads)
{
    start();
    const QString file = saveAs("other.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q")), "");
    dm->CreateScratchProject();
    FakePageRows plainPages;
    const ProjectFile::Work plain = openElsewhere(file, plainPages);
    ASSERT_EQ(Sqlite3(file, RowsOf("Q", "Menu07_LastGrid", 100000) + RowsOf("Q", "Menu03_Beton", 100000)), "");
    messages.clear();
    FakePageRows opened;
    const ProjectFile::Work many = openElsewhere(file, opened);
    // Beside the file of one load row a position: the 49 further load rows.
    EXPECT_LE(many.rowsRead - plain.rowsRead, 49);
    EXPECT_LE(many.charactersRead - plain.charactersRead, 49 * 100);
    const QString said = messages.join('\n');
    EXPECT_TRUE(said.contains("100000") && said.contains("Q")) << said.toStdString();
}

// An index another program made on the names and a second column lists a
// position's rows in its own order: Open checks the row stored first, the
// one choosing the position reads, and opens the file whatever the second
// row holds.
TEST_F(DataModuleFixture, OpenChecksTheRowStoredFirstWhateverIndexTheFileHas)
{
    start();
    const QString file = saveAs("indexed.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + CopyOfPosition1("R")
                                + "UPDATE Menu03_Beton SET BetonDicke = 250 WHERE PositionNames = 'Q';"
                                  "INSERT INTO Menu03_Beton SELECT * FROM Menu03_Beton WHERE PositionNames = 'Q';"
                                  "UPDATE Menu03_Beton SET BetonDicke = 'dick' WHERE rowid = (SELECT max(rowid) "
                                  "FROM Menu03_Beton);"
                                  "CREATE INDEX NamesAndThickness ON Menu03_Beton (PositionNames, BetonDicke DESC);"),
              "");
    dm->CreateScratchProject();
    ASSERT_TRUE(dm->OpenProjectFile(file)) << dm->lastRefusal().toStdString();
    ASSERT_NE(pages.current, "Q");
    pages.current = "Q";
    dm->LoadCurrentPosition();
    EXPECT_EQ(pages.m03.BetonDicke, 250.0f);
}

// The position not opened holds 200,000 load rows under an index another
// program made on the names and the forces: Open keeps of them the first
// rows stored, in the memory of those, never a sort of every row found.
TEST_F(DataModuleFixture, OpenOfManyRowsUnderAnIndexHoldsOnlyTheRowsItKeeps)
{
    start();
    const QString file = saveAs("indexed.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + RowsOf("Q", "Menu07_LastGrid", 200000)
                                + "UPDATE Menu07_LastGrid SET KraftN = rowid;"
                                  "CREATE INDEX NamesAndForces ON Menu07_LastGrid (PositionNames, KraftN DESC);"),
              "");
    dm->CreateScratchProject();
    sqlite3_int64 used = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 1);
    FakePageRows opened;
    openElsewhere(file, opened);
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &used, &peak, 0);
    // SQLite's page cache (2 MB) and the statements, not the 200,000 row
    // ids and names (at least 8 bytes each).
    EXPECT_LT(peak, 4 * 1024 * 1024) << peak;
}

// A refused file keeps its names: the rename of a second "Q" is undone
// with the refusal of a value read after it.
TEST_F(DataModuleFixture, AFileRefusedAfterItsRenamesKeepsItsNames)
{
    start();
    const QString file = saveAs("twice.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + CopyOfPosition1("Q")
                                + "UPDATE Menu03_Beton SET BetonDicke = 'dick' WHERE rowid = (SELECT max(rowid) "
                                  "FROM Menu03_Beton)"),
              "");
    dm->CreateScratchProject();
    const QByteArray before = FileHash(file);
    EXPECT_FALSE(dm->OpenProjectFile(file));
    EXPECT_TRUE(dm->lastRefusal().contains("BetonDicke")) << dm->lastRefusal().toStdString();
    EXPECT_EQ(FileHash(file), before);
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(PositionNames, '|') FROM Menu01_Position"), "Position 1|Q|Q");
}

// A file found in the write-ahead log (another program left it so), opened
// and not changed, is closed as it was found when another file is opened.
TEST_F(DataModuleFixture, AnUnchangedFileFoundInTheWriteAheadLogStaysByteForByte)
{
    start();
    const QString found = saveAs("found.qzp");
    const QString other = saveAs("other.qzp");
    ASSERT_EQ(Sqlite3(found, "PRAGMA journal_mode=WAL"), "wal");
    const QByteArray before = FileHash(found);
    ASSERT_TRUE(dm->OpenProjectFile(found));
    dm->LoadCurrentPosition();
    ASSERT_TRUE(dm->OpenProjectFile(other));
    EXPECT_EQ(FileHash(found), before);
    EXPECT_EQ(Sqlite3(found, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QDir(dir.path()).entryList({"found.qzp*"}, QDir::Files | QDir::Hidden), QStringList{"found.qzp"});
}

// The same for the commands that write nothing into a project the user did
// not change: its save, and every page writing its row as it stands.
TEST_F(DataModuleFixture, AFileFoundInTheWriteAheadLogSavedUnchangedStaysByteForByte)
{
    start();
    const QString found = saveAs("found.qzp");
    const QString other = saveAs("other.qzp");
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"saved", [this] { EXPECT_TRUE(dm->SaveProject()); }},
        {"every page writes its row",
         [this] {
             dm->Update_Menu03_Beton();
             dm->Update_Menu07_Belastung();
             dm->UpdateRows_Menu07_LastGrid();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Sqlite3(found, "PRAGMA journal_mode=WAL"), "wal");
        const std::string before = FileHash(found).toHex().toStdString();
        ASSERT_TRUE(dm->OpenProjectFile(found));
        c.act();
        ASSERT_TRUE(dm->OpenProjectFile(other));
        EXPECT_EQ(FileHash(found).toHex().toStdString(), before);
        EXPECT_EQ(Sqlite3(found, "PRAGMA journal_mode"), "wal");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Another program writes another file over the open one, or removes it,
// after a change. The next change goes into the file now under the name,
// which keeps what it holds otherwise; with no file under the name it is
// named as not saved, with what became of the file, and its value stays on
// the page.
TEST_F(DataModuleFixture, AChangeGoesIntoAFileReplacedAndIsNamedNotSavedWithoutOne)
{
    const struct {
        const char* name;
        bool replaced;
        const char* reason; // of the message; none: saved
    } cases[] = {
        {"replaced", true, nullptr},
        {"removed", false, "MsgReasonMissing"},
    };
    start();
    QStringList files;
    for (const auto& c : cases)
        files << saveAs(QString("shared-%1.qzp").arg(c.name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = files.takeFirst();
        ASSERT_TRUE(dm->OpenProjectFile(file));
        // Two changes first.
        for (const float force : {4.f, 5.f}) {
            pages.loads = {Menu07LastGridRow{{}, {}, force, 0, 0, 100}};
            dm->UpdateRows_Menu07_LastGrid();
        }
        const QString copy = file + ".copy";
        ASSERT_TRUE(QFile::copy(file, copy));
        if (c.replaced) {
            ASSERT_EQ(Sqlite3(copy, "UPDATE Menu03_Beton SET BetonDicke = 120"), "");
            ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
        } else {
            ASSERT_TRUE(QFile::remove(file));
        }
        // A user action of its own: its failure gets a message of its own.
        QCoreApplication::processEvents();
        messages.clear();
        pages.loads = {Menu07LastGridRow{{}, {}, 12.5f, 0, 0, 100}};
        dm->UpdateRows_Menu07_LastGrid();
        EXPECT_EQ(pages.loads[0].KraftN, 12.5f);
        if (c.reason) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains("MsgChangeNotSaved") && messages[0].contains(c.reason)
                        && messages[0].contains("MsgValueKept"))
                << messages[0].toStdString();
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(Sqlite3(file, "SELECT KraftN FROM Menu07_LastGrid"), "12.5");
            EXPECT_EQ(Sqlite3(file, "SELECT BetonDicke FROM Menu03_Beton"), "120.0");
        }
        QFile::remove(copy);
    }
}

// A file another program left with committed changes in its write-ahead
// log (killed, or still holding it): Open reads what the log holds, and
// opening another file leaves the file and its log as they were found.
TEST_F(DataModuleFixture, AFileFoundWithAWriteAheadLogKeepsFileAndLog)
{
    start();
    const QString found = saveAs("found.qzp");
    const QString other = saveAs("other.qzp");
    ASSERT_EQ(Sqlite3(found, QStringList{".dbconfig no_ckpt_on_close on", "PRAGMA journal_mode=WAL",
                                         "UPDATE Menu03_Beton SET BetonDicke = 321"}),
              "no_ckpt_on_close on\nwal");
    ASSERT_GT(QFileInfo(found + "-wal").size(), 0);
    const QByteArray file = FileHash(found), log = FileHash(found + "-wal");
    ASSERT_TRUE(dm->OpenProjectFile(found));
    EXPECT_EQ(pages.m03.BetonDicke, 321);
    dm->LoadCurrentPosition();
    ASSERT_TRUE(dm->OpenProjectFile(other));
    EXPECT_TRUE(FileHash(found) == file);
    EXPECT_TRUE(FileHash(found + "-wal") == log);
}

// Another program writes a copy holding another thickness and renames it
// over the file while Open reads it (as sync tools and many editors save):
// at whichever step, the program opens the file now under the name, with
// the thickness it holds, and never the positions of the one replaced nor a
// message that blames a missing permission.
TEST_F(DataModuleFixture, AFileReplacedDuringOpenIsOpenedAsTheFileNowUnderItsName)
{
    using Step = TDataModule1::OpenStep;
    const struct {
        const char* name;
        Step step;
    } cases[] = {
        {"checked", Step::Checked},
        {"list read", Step::ListRead},
        {"renamed", Step::Renamed},
        {"position read", Step::PositionRead},
        {"every position checked", Step::EveryPositionChecked},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = saveAs(QString("replaced-%1.qzp").arg(int(c.step)));
        ASSERT_EQ(Sqlite3(file, "UPDATE Menu03_Beton SET BetonDicke = 240"), "");
        const QString copy = file + ".new";
        ASSERT_TRUE(QFile::copy(file, copy));
        ASSERT_EQ(Sqlite3(copy, "UPDATE Menu03_Beton SET BetonDicke = 120"), "");
        dm->CreateScratchProject();
        bool replaced = false;
        dm->seams.openStepDone = [&](Step step) {
            if (step != c.step || replaced)
                return;
            replaced = true;
            ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
        };
        messages.clear();
        EXPECT_TRUE(dm->OpenProjectFile(file)) << dm->lastRefusal().toStdString();
        dm->seams.openStepDone = nullptr;
        EXPECT_TRUE(replaced);
        EXPECT_EQ(pages.m03.BetonDicke, 120.0f);
        EXPECT_FALSE(messages.join('\n').contains("MsgReasonNoPermission")) << messages.join('\n').toStdString();
        // The program's connection is on the file under the name: a change
        // lands there.
        pages.m03.BetonDicke = 130;
        dm->Update_Menu03_Beton();
        EXPECT_EQ(Sqlite3(file, "SELECT BetonDicke FROM Menu03_Beton"), "130.0");
    }
}

// Another program tries to commit to the file while Open reads it: Open
// reads in one read transaction, whose lock the rollback journal keeps any
// writer out of, so what Open shows is what the file holds; the other
// program's change lands once Open is done, and the next Open shows it.
TEST_F(DataModuleFixture, AFileAnotherProgramCommitsToDuringOpenIsNeverShownAsItWas)
{
    start();
    const QString file = saveAs("shared.qzp");
    ASSERT_EQ(Sqlite3(file, "UPDATE Menu03_Beton SET BetonDicke = 321"), "");
    dm->CreateScratchProject();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, "unix"), SQLITE_OK);
    int duringOpen = SQLITE_OK;
    dm->seams.openStepDone = [&](TDataModule1::OpenStep step) {
        if (step == TDataModule1::OpenStep::EveryPositionChecked)
            duringOpen = sqlite3_exec(other, "UPDATE Menu03_Beton SET BetonDicke = 333", nullptr, nullptr, nullptr);
    };
    EXPECT_TRUE(dm->OpenProjectFile(file)) << dm->lastRefusal().toStdString();
    dm->seams.openStepDone = nullptr;
    EXPECT_EQ(duringOpen, SQLITE_BUSY);
    EXPECT_EQ(pages.m03.BetonDicke, 321.0f);
    EXPECT_EQ(Sqlite3(file, "SELECT BetonDicke FROM Menu03_Beton"), "321.0");
    EXPECT_EQ(sqlite3_exec(other, "UPDATE Menu03_Beton SET BetonDicke = 333", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    dm->CreateScratchProject();
    ASSERT_TRUE(dm->OpenProjectFile(file)) << dm->lastRefusal().toStdString();
    EXPECT_EQ(pages.m03.BetonDicke, 333.0f);
}

// Another program cuts short a file whose second "Q" Open renames, after
// Open read it: refused as damaged before the rename is committed, the
// file stays as the other program left it.
// Renames of more rows than the page cache holds write the file under an
// exclusive lock before their commit: the check for a file cut short must
// not take that lock of Open's own for another program's.
TEST_F(DataModuleFixture, RenamesLargerThanThePageCacheOpenTheFile)
{
    start();
    const QString file = saveAs("many.qzp");
    dm->CreateScratchProject();
    constexpr int kPositions = 10000;
    QString sql = brevanto::testing::RepeatedPositionEdit(kPositions).join(';') + ';';
    for (const char* table : kPositionTables)
        sql += QString("UPDATE %1 SET PositionNames = 'Q' || char(0) || rowid;").arg(table);
    ASSERT_EQ(Sqlite3(file, sql), "");
    FakePageRows opened;
    TDataModule1 other;
    wire(other, opened);
    openAnswers << file;
    other.OpenProject();
    ASSERT_EQ(other.workingFile(), file) << other.lastRefusal().toStdString();
    ASSERT_EQ(opened.positions.size(), kPositions);
    EXPECT_EQ(opened.positions.last().PositionNames, QString("Q\uFFFD%1").arg(kPositions));
}

TEST_F(DataModuleFixture, AFileCutShortBeforeItsRenamesAreCommittedKeepsItsBytes)
{
    start();
    const QString file = saveAs("shared.qzp");
    ASSERT_EQ(Sqlite3(file, CopyOfPosition1("Q") + CopyOfPosition1("Q") + RowsOf("Q", "Menu07_LastGrid", 3000)), "");
    dm->CreateScratchProject();
    QByteArray cut;
    dm->seams.openStepDone = [&](TDataModule1::OpenStep step) {
        if (step == TDataModule1::OpenStep::EveryPositionChecked) {
            ASSERT_TRUE(QFile::resize(file, 4096));
            cut = FileHash(file);
        }
    };
    EXPECT_FALSE(dm->OpenProjectFile(file));
    EXPECT_TRUE(dm->lastRefusal().contains("MsgReasonDamaged")) << dm->lastRefusal().toStdString();
    EXPECT_EQ(QFileInfo(file).size(), 4096);
    EXPECT_TRUE(FileHash(file) == cut);
    EXPECT_EQ(dm->workingFile(), scratch());
}

// ---------------------------------------------------------------- the stored rows of the current position

namespace {

// The rows of the current position as a read of the file gives them now,
// through the program's own connection (as the data module read them
// before it knew any).
std::pair<PositionRows, int> FreshRows(ProjectFile& file, const QString& position, const DesignState& ds)
{
    ReadContext c;
    c.additionalConcrete = ds.ZusBetonEnab == 1;
    const auto listed = file.readOne<Menu01PositionRow>(position, c);
    const int variant = listed ? listed->KonBerJ : 0;
    std::vector<TruncatedRows> cut;
    return {ReadPositionRows(file, position, variant, c, cut), variant};
}

struct StoredRowsSequence : DataModuleFixture, ::testing::WithParamInterface<const char*> {};

} // namespace

// Page writes of numbers, texts and list places, writes undone or refused,
// renames, position changes, the concrete list switched, and another
// program's commits and checkpoints in any order: the stored rows answered
// are those a read of the file gives at that moment, every time.
TEST_P(StoredRowsSequence, AnswerWhatAReadOfTheFileGives)
{
    start();
    pages.positions << Menu01PositionRow{0, "B", 1};
    pages.current = "B";
    insertPositionRows();
    const QString file = saveAs("shared.qzp");
    ASSERT_EQ(Sqlite3(file, QStringList{QStringLiteral("PRAGMA journal_mode=%1").arg(GetParam()),
                                        "CREATE TRIGGER refused BEFORE UPDATE ON Menu03_Beton"
                                        " WHEN NEW.BetonDicke = 999 BEGIN SELECT RAISE(ABORT, 'refused'); END"}),
              QString::fromLatin1(GetParam()).toLower());
    ASSERT_TRUE(dm->OpenProjectFile(file));
    dm->LoadCurrentPosition();

    QRandomGenerator random(76);
    QStringList names{"Position 1", "B"};
    QString step;
    const auto expectFresh = [&](int i) {
        const auto answered = dm->StoredRowsOfCurrentPosition();
        ASSERT_TRUE(answered) << i << ": " << step.toStdString();
        const auto fresh = FreshRows(dm->file(), pages.current, *ds);
        EXPECT_EQ(answered->second, fresh.second) << i << ": " << step.toStdString();
        EXPECT_TRUE(answered->first == fresh.first) << i << ": " << step.toStdString();
    };
    const auto value = [&](int lo, int hi) { return lo + random.bounded(hi - lo + 1); };
    for (int i = 0; i < 90; ++i) {
        switch (random.bounded(12)) {
        case 0:
            pages.m03.BetonDicke = float(value(100, 400)) + 0.25f * float(value(0, 3));
            step = "thickness written";
            dm->Update_Menu03_Beton();
            break;
        case 1:
            pages.m02.TypLange = 1;
            pages.m02.Edit_Lange = float(value(100, 3000)) + 0.1f * float(value(0, 9));
            pages.m02.Anbauteildicke = value(0, 40) + 0.5;
            step = "length written";
            dm->Update_Menu02_Schieneschraube();
            break;
        case 2:
            pages.m03.Randabstand1Enable = !pages.m03.Randabstand1Enable;
            pages.m03.Randabstand1 = float(value(50, 300));
            step = "edge ticked and written";
            dm->Update_Menu03_Beton();
            break;
        case 3:
            pages.m07.Lasttyp = value(0, 3);
            pages.m07.WertYG = 1.0f + 0.05f * float(value(0, 10));
            step = "load page written";
            dm->Update_Menu07_Belastung();
            break;
        case 4: {
            // Written and undone; the rows are asked for before the undo too.
            ProjectFile::Transaction undone(dm->file());
            pages.m03.BetonDicke = float(value(100, 400));
            dm->Update_Menu03_Beton();
            step = "written within a transaction";
            expectFresh(i);
            step = "undone";
            break;
        }
        case 5: {
            const QString table = random.bounded(2) ? "Menu03_Beton SET BetonDicke" : "Menu02_Schieneschraube SET Edit_Lange";
            const QString where = random.bounded(2) ? pages.current : names.value(random.bounded(2));
            step = "another program's update of " + where;
            ASSERT_EQ(Sqlite3(file, QStringLiteral("UPDATE %1 = %2 WHERE PositionNames = '%3'")
                                        .arg(table).arg(value(100, 900)).arg(where)),
                      "");
            break;
        }
        case 6:
            step = "another program's load list and checkpoint";
            ASSERT_EQ(Sqlite3(file, QStringLiteral("UPDATE Menu07_LastGrid SET KraftN = %1").arg(value(1, 60))), "");
            Sqlite3(file, "PRAGMA wal_checkpoint(TRUNCATE)");
            break;
        case 7: {
            const int k = int(random.bounded(2));
            const QString renamed = names[k].endsWith('+') ? names[k].chopped(1) : names[k] + "+";
            step = "renamed " + names[k];
            dm->RenamePosition(names[k], renamed, 1);
            if (pages.current == names[k])
                pages.current = renamed;
            names[k] = renamed;
            break;
        }
        case 8:
            pages.current = names[pages.current == names[0] ? 1 : 0];
            step = "chosen " + pages.current;
            dm->LoadCurrentPosition();
            break;
        case 9: {
            // Refused by the file: nothing is answered until the rows are read again.
            pages.m03.BetonDicke = 999;
            step = "refused write";
            dm->Update_Menu03_Beton();
            EXPECT_FALSE(dm->StoredRowsOfCurrentPosition()) << i;
            dm->LoadCurrentPosition();
            break;
        }
        case 10:
            // The two further concrete classes read the concrete row otherwise.
            ds->ZusBetonEnab = ds->ZusBetonEnab == 1 ? 0 : 1;
            step = "further concrete classes switched";
            break;
        default:
            step = "asked again";
            break;
        }
        expectFresh(i);
    }
}

// A file found in the write-ahead log is held in exclusive locking mode
// while it is open: no other program commits to it then, so the sequence
// runs on the rollback journal alone.
INSTANTIATE_TEST_SUITE_P(JournalModes, StoredRowsSequence, ::testing::Values("DELETE"));

// The rows once read, the position's stored rows are answered again, also
// after the pages' own writes of numbers, without reading the file; another
// program's write is read and answered.
TEST_F(DataModuleFixture, TheStoredRowsAreReadAgainOnlyWhenAnotherChangeReachedTheFile)
{
    start();
    const QString file = saveAs("shared.qzp");
    ASSERT_TRUE(dm->StoredRowsOfCurrentPosition());
    pages.m03.BetonDicke = 250.5f;
    dm->Update_Menu03_Beton();
    pages.m02.TypLange = 1; // a length of the user's: the row holds it
    pages.m02.Edit_Lange = 1250;
    dm->Update_Menu02_Schieneschraube();
    {
        const WorkSince since;
        const auto rows = dm->StoredRowsOfCurrentPosition();
        ASSERT_TRUE(rows && rows->first.m03 && rows->first.m02);
        EXPECT_EQ(rows->first.m03->BetonDicke, 250.5f);
        EXPECT_EQ(rows->first.m02->Edit_Lange, 1250.0f);
        EXPECT_EQ(since.done().rowsRead, 0);
    }
    ASSERT_EQ(Sqlite3(file, "UPDATE Menu03_Beton SET BetonDicke = 260"), "");
    const WorkSince since;
    const auto rows = dm->StoredRowsOfCurrentPosition();
    ASSERT_TRUE(rows && rows->first.m03);
    EXPECT_EQ(rows->first.m03->BetonDicke, 260.0f);
    EXPECT_GT(since.done().rowsRead, 0);
}

// A page write reads the file's mark and the row, then writes; another
// program that takes the write lock in between (and commits a little later)
// keeps SQLite from letting this write follow on that read. The write waits
// for the other program instead, lands, and the rows the program answers
// with afterwards are the file's, the other program's change with them.
TEST_F(DataModuleFixture, APageWriteWhileAnotherProgramWritesWaitsForItAndLands)
{
    start();
    const QString file = saveAs(QStringLiteral("shared.qzp"));
    pages.m02.Anbauteildicke = 21;
    dm->Update_Menu02_Schieneschraube();
    ASSERT_TRUE(dm->StoredRowsOfCurrentPosition());
    std::promise<void> holding;
    std::thread other([&file, &holding] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other program");
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec("BEGIN IMMEDIATE"));
            EXPECT_TRUE(q.exec("UPDATE Menu03_Beton SET BetonDeckung = 55"));
            holding.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            EXPECT_TRUE(q.exec("COMMIT"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("other program");
    });
    holding.get_future().wait();
    messages.clear();
    pages.m02.Anbauteildicke = 32;
    dm->Update_Menu02_Schieneschraube();
    other.join();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(Sqlite3(file, "SELECT Anbauteildicke FROM Menu02_Schieneschraube"), "32");
    EXPECT_EQ(Sqlite3(file, "SELECT BetonDeckung FROM Menu03_Beton"), "55.0");
    const auto answered = dm->StoredRowsOfCurrentPosition();
    ASSERT_TRUE(answered && answered->first.m03 && answered->first.m02);
    EXPECT_TRUE(answered->first == FreshRows(dm->file(), pages.current, *ds).first);
    EXPECT_EQ(answered->first.m02->Anbauteildicke, 32.0f);
    EXPECT_EQ(answered->first.m03->BetonDeckung, 55.0f);
}

// A page write the file takes otherwise than bound, without SQLite counting
// the difference among the program's changes (a trigger keeps a row from
// it, a table that replaces rows on a conflict removes the position's first
// row, one ignoring a conflicting write keeps the first row from it, a
// column of reals holds a negative zero as 0), or one a trigger
// follows with a write of another table: the rows answered are the file's
// still. The position has two concrete rows in the file (the first read as
// the position's), thickness 200 and 300, the distance of its unticked edge
// 100 and 150 (a column the write leaves as it is).
TEST_F(DataModuleFixture, AWriteTheFileTakesOtherwiseIsAnsweredAsTheFileHoldsIt)
{
    struct Case {
        const char* what;
        QStringList sql;
        float written, thickness, edge;
    } const cases[] = {
        {"a trigger keeps the row from the write",
         {"CREATE TRIGGER kept BEFORE UPDATE ON Menu03_Beton WHEN NEW.BetonDicke = 777 BEGIN SELECT RAISE(IGNORE); "
          "END"},
         777, 200, 100},
        {"a trigger keeps the first row from it, the second takes it",
         {"CREATE TRIGGER kept BEFORE UPDATE ON Menu03_Beton WHEN OLD.BetonDicke = 200 BEGIN SELECT RAISE(IGNORE); "
          "END"},
         777, 200, 100},
        {"a table replacing rows of one thickness removes the first row",
         {"ALTER TABLE Menu03_Beton RENAME TO Held", "%1, UNIQUE (BetonDicke) ON CONFLICT REPLACE",
          "INSERT INTO Menu03_Beton SELECT * FROM Held", "DROP TABLE Held"},
         777, 777, 150},
        {"a trigger writes another table as well",
         {"CREATE TRIGGER also AFTER UPDATE ON Menu03_Beton BEGIN UPDATE Menu02_Schieneschraube"
          " SET Edit_Lange = 1234; END"},
         777, 777, 100},
        {"a table ignoring a conflicting write keeps the first row from it",
         {"ALTER TABLE Menu03_Beton RENAME TO Held", "%1, UNIQUE (BetonDicke, Randabstand1) ON CONFLICT IGNORE",
          "INSERT INTO Menu03_Beton SELECT * FROM Held", "DROP TABLE Held",
          "INSERT INTO Menu03_Beton (PositionNames, BetonDicke, Randabstand1) VALUES ('elsewhere', 777, 100)"},
         777, 200, 100},
        {"a column of reals holds a negative zero as 0", {}, -0.0f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dm = std::make_unique<TDataModule1>();
        wire(*dm, pages);
        pages = FakePageRows{};
        start();
        const QString file = saveAs(QStringLiteral("taken%1.qzp").arg(&c - cases));
        const QString create = Sqlite3(file, "SELECT sql FROM sqlite_master WHERE name = 'Menu03_Beton'");
        QStringList sql = {"UPDATE Menu03_Beton SET BetonDicke = 200, Randabstand1 = 100",
                           "INSERT INTO Menu03_Beton SELECT * FROM Menu03_Beton",
                           "UPDATE Menu03_Beton SET BetonDicke = 300, Randabstand1 = 150"
                           " WHERE rowid = (SELECT max(rowid) FROM Menu03_Beton)"};
        for (const QString& s : c.sql)
            sql << (s.startsWith("%1") ? create.chopped(1) + s.mid(2) + ")" : s);
        ASSERT_EQ(Sqlite3(file, sql), "");
        ASSERT_TRUE(dm->OpenProjectFile(file));
        dm->LoadCurrentPosition();
        ASSERT_TRUE(dm->StoredRowsOfCurrentPosition());
        pages.m03.Randabstand1Enable = false;
        pages.m03.BetonDicke = c.written;
        dm->Update_Menu03_Beton();
        const auto answered = dm->StoredRowsOfCurrentPosition();
        ASSERT_TRUE(answered && answered->first.m03);
        EXPECT_EQ(answered->first.m03->BetonDicke, c.thickness);
        EXPECT_FALSE(std::signbit(answered->first.m03->BetonDicke));
        EXPECT_EQ(answered->first.m03->Randabstand1, c.edge);
        EXPECT_TRUE(answered->first == FreshRows(dm->file(), pages.current, *ds).first);
    }
}
