#pragma once
// The program as its start builds it, for the tests that drive the shell:
// the main window, the data module, the report window and the splash,
// created and wired to each other by the program's own start-up code
// (ProgramObjects), in a program folder of the test's own. The program
// folder and the runtime folder are the environment's, as the program
// finds them (BREVANTO_PROGRAM_DIR, XDG_RUNTIME_DIR): both lie in the
// test's temporary folder, so no test writes anywhere else and tests running
// side by side share nothing.
//
// Only what leaves the program is replaced: messages, error and warning
// boxes are recorded instead of shown. A test may hand in a data module of
// its own (one that records the commands), which is wired in the same way.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramFolder.h"
#include "app/Settings.h"
#include "app/Splash.h"
#include "drawing/ChannelRedraw.h"
#include "drawing/RecordingCanvas.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form07_Belastung.h"
#include "pages/FormErgebnis.h"
#include "pages/common/StringGrid.h"
#include "project/DataModule.h"
#include "support/ActiveWindow.h"
#include "widgets/ErrorBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace brevanto::test {

// Sets an environment variable for the life of the object, then restores it.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const QString& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvironmentScope()
    {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

class ProgramFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The runtime folder must belong to the user alone.
    EnvironmentScope runtimeFolder{"XDG_RUNTIME_DIR", OwnFolder(dir.path() + "/run")};
    EnvironmentScope programFolder{kProgramFolderEnv, dir.path() + "/program"};
    QString folder;                       // the program folder, with its '/'
    std::unique_ptr<ProgramObjects> program;
    TForm00_Haupt* form = nullptr;        // the main window
    TDataModule1* data = nullptr;         // the data module
    QStringList messages, errorBoxes, warningBoxes;

    // Creates the program's objects as its start does, `dataModule` in
    // place of the program's own data module when given.
    void createProgram(std::unique_ptr<TDataModule1> dataModule = nullptr)
    {
        SetErrorBoxForTesting([this](const QString& m) { errorBoxes << m; });
        SetWarningBoxForTesting([this](const QString& m) { warningBoxes << m; });
        folder = ProgramFolder(); // made with its sub-folders, as at the start
        KeepOnlineChecksLocal();
        program = std::make_unique<ProgramObjects>(folder, std::move(dataModule));
        form = Form00_Haupt;
        data = DataModule1;
        form->seams.showMessage = [this](const QString& m) { messages << m; };
        // The start's internet and update checks leave the program: they
        // have tests of their own against local servers.
        form->seams.startChecks = [] {};
    }
    // Runs the program's start and ends the splash as its timer does, which
    // shows the main window; creates the program first when needed.
    void startProgram()
    {
        if (!program)
            createProgram();
        program->Start();
        Form_VideoLaden->Timer_VideoLadenTimer();
        // Under a window manager the main window is placed and sized after
        // it is shown: a test counts paints and compares pictures once it
        // has its size.
        if (form->isVisible()) {
            ASSERT_TRUE(Settle(form));
        }
    }
    // A design run's result window shown and confirmed ("Weiter") at once,
    // as by the engineer who takes the result.
    void ConfirmResultsAtOnce()
    {
        form->seams.showResultWindow = [] {
            FormErgebnis->FormShow();
            FormErgebnis->BitBtn_WeiterClick();
        };
    }
    // The dialogs of the position list answered as by the engineer who
    // takes what "Position hinzufügen" offers (a copy of the current
    // position under the name offered); any other is not shown, as if
    // cancelled.
    void AddPositionsAsOffered()
    {
        Form01_Projektverwaltung->showModal = [](QWidget* d) {
            if (auto* add = qobject_cast<TForm01_PositionHinzufugen*>(d)) {
                add->FormActivate();
                add->BitBtn_PosHin_OKClick();
            }
        };
    }
    // Save, Save As and Open all name the file `path`, and the question
    // whether to save the project first is answered "No".
    void UseProjectFile(const QString& path)
    {
        data->seams.saveFileName = [path](const QString&, const QString&, const QString&) { return path; };
        data->seams.openFileName = [path](const QString&, const QString&) { return path; };
        data->seams.askYesNoCancel = [](const QString&, const QString&) { return 7; }; // No
    }
    // The program started on the scratch project `path` (or reopened on
    // `reopen`), each design confirmed at once and each position added as
    // offered.
    void StartOnProject(const QString& path, const QString& reopen = {})
    {
        ASSERT_NO_FATAL_FAILURE(createProgram());
        ConfirmResultsAtOnce();
        UseProjectFile(path);
        if (!reopen.isEmpty()) form->ReopenAtStart(reopen);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        QApplication::setActiveWindow(form);
        AddPositionsAsOffered();
    }
    // The project file Save writes and a later start reopens: Halle.qzp in
    // the test's folder.
    const QString projectFile = dir.path() + "/Halle.qzp";
    // The program started on a new scratch project that Save writes to
    // `projectFile`, or reopened on `reopen`.
    void StartOnProjectFile(const QString& reopen = {})
    {
        ASSERT_NO_FATAL_FAILURE(StartOnProject(projectFile, reopen));
    }
    // Every text the drawing tab draws for the state shown.
    QStringList DrawnTexts()
    {
        RecordingCanvas canvas;
        PaintChannelViews(form->ds, form->services().pages, canvas, 1200, 800);
        QStringList texts;
        for (const Primitive& p : canvas.primitives())
            if (p.kind == Primitive::Text)
                texts << p.text;
        return texts;
    }
    // The position of list row `row` chosen in the tree.
    static void ChoosePosition(int row) { Form01_Projektverwaltung->VST_Form01ColumnClick(0, row); }
    // "Position hinzufügen": a copy of the current position, then chosen.
    static void AddAndChoosePosition()
    {
        Form01_Projektverwaltung->VST_Form01ColumnClick(2, 0);
        ChoosePosition(Form01_Projektverwaltung->StrGrid.RowCount() - 1);
    }
    // A cell of the load grid typed and left.
    static void TypeLoadCell(int col, int row, const char* value)
    {
        TForm07_Belastung* f7 = Form07_Belastung;
        f7->StrGrid->SetCells(col, row, QString::fromLatin1(value));
        f7->StrGrid->SetCol(col);
        f7->StrGrid->SetRow(row);
        f7->CommitGridCell();
    }
    // Writes the settings file the program reads at its start.
    // The internet check and the update check of the start reach nothing
    // but this computer: a closed local port stands for "offline".
    void KeepOnlineChecksLocal()
    {
        QFile ini(SettingsFilePath(folder));
        if (ini.exists()) {
            ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
            if (ini.readAll().contains("[Online]"))
                return;
            ini.close();
        }
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Append));
        ini.write("\n[Online]\nProbeHost=127.0.0.1\nProbePort=9\nUpdateHost=127.0.0.1\nUpdatePort=9\n");
    }
    void writeSettings(const QByteArray& text)
    {
        if (folder.isEmpty())
            folder = ProgramFolder();
        QFile ini(SettingsFilePath(folder));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(text);
    }
    void TearDown() override
    {
        program.reset();
        form = nullptr;
        data = nullptr;
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
    }

private:
    static QString OwnFolder(const QString& path)
    {
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

} // namespace brevanto::test
