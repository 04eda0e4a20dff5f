// Start-up, closing and layout of the main window, run against a program
// folder of its own and a recording data module.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "app/widgets/CategoryPanel.h"
#include "app/widgets/ErrorBox.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {
class RecordingDataModule : public TDataModule1 {
public:
    QStringList calls;
    bool saveAsGivesName = true;
    bool scratchFails = false;

    void CreateScratchProject() override
    {
        calls << "CreateScratchProject";
        if (scratchFails)
            throw std::runtime_error("disk full");
    }
    bool SaveProjectAs() override
    {
        calls << "SaveProjectAs";
        return saveAsGivesName;
    }
    bool SaveProject() override
    {
        calls << "SaveProject";
        return true;
    }
    void CloseConnection() override { calls << "CloseConnection"; }
    void DeleteScratchFiles() override { calls << "DeleteScratchFiles"; }
    void Insert_Menu01_Projektverwaltung() override { calls << "Insert01P"; }
    void Insert_Menu01_Position() override { calls << "Insert01"; }
    void Insert_Menu02_Schieneschraube() override { calls << "Insert02"; }
    void Insert_Menu03_Beton() override { calls << "Insert03"; }
    void Insert_Menu04_Bewehrung() override { calls << "Insert04"; }
    void Insert_Menu05_Zulagebewehrung() override { calls << "Insert05"; }
    void Insert_Menu06_Rbewehrung() override { calls << "Insert06"; }
    void Insert_Menu07_Belastung() override { calls << "Insert07"; }
    void InsertRow_Menu07_LastGrid() override { calls << "Insert07Grid"; }
};

struct Shell : ::testing::Test {
    QTemporaryDir dir;
    QString folder = dir.path() + "/";
    RecordingDataModule data;
    std::unique_ptr<TForm00_Haupt> form;
    int answer = mrCancel;
    QStringList asked, messages;
    int terminated = 0, internetChecks = 0, updateChecks = 0, splashShown = 0;

    void SetUp() override { DataModule1 = &data; }
    void TearDown() override
    {
        form.reset();
        DataModule1 = nullptr;
    }
    void create()
    {
        form = std::make_unique<TForm00_Haupt>(folder);
        auto& s = form->seams;
        s.askYesNoCancel = [this](const QString& text, const QString& caption) {
            asked << caption + ": " + text;
            return answer;
        };
        s.showMessage = [this](const QString& m) { messages << m; };
        s.terminate = [this] { ++terminated; };
        s.showSplash = [this] { ++splashShown; };
        s.checkInternetConnection = [this] {
            ++internetChecks;
            return 0;
        };
        s.updateCheck = [this] { ++updateChecks; };
    }
    QString iniValue(const char* key) const
    {
        DesignState read{};
        read.Language = -1;
        ReadSettings(read, folder);
        if (QLatin1String(key) == QLatin1String("LeztePrj_Pfad"))
            return read.LeztePrj_Pfad;
        return QString::number(read.Language);
    }
    void writeIni(const QString& text) const
    {
        QFile f(SettingsFilePath(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};
} // namespace

TEST_F(Shell, FirstStartWritesDefaultsAndSetsUpTheScratchProject)
{
    create(); // the creation handler writes the default file
    ASSERT_TRUE(QFile::exists(SettingsFilePath(folder)));
    EXPECT_EQ(form->ds.Skin, "Veltrino_Standard");
    form->FormShow();
    EXPECT_EQ(splashShown, 1);
    EXPECT_EQ(form->ds.Language, 0);
    EXPECT_EQ(form->ds.Firma_Nom, 1);
    EXPECT_EQ(form->ds.Prj_Pfad, folder + "Projects/");
    EXPECT_EQ(form->ds.DefaultProjectName, "Project"); // the defaults have run
    EXPECT_TRUE(QDir(folder + "Projects").exists());
    EXPECT_EQ(data.calls, (QStringList{"CreateScratchProject", "Insert01P", "Insert01", "Insert02",
                                       "Insert03", "Insert04", "Insert05", "Insert06", "Insert07",
                                       "Insert07Grid", "CloseConnection"}));
    EXPECT_EQ(internetChecks, 1);
    EXPECT_EQ(updateChecks, 1);
    EXPECT_TRUE(messages.isEmpty());
    // Bracket tab hidden, 3D shown, 2D active.
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
    EXPECT_TRUE(form->PageControl1->isTabVisible(2));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

TEST_F(Shell, RememberedProjectIsDroppedAndChecksRunOnce)
{
    writeIni("[Language]\nLanguage=1\n[SavePfad]\nLeztePrj_Pfad=/old/Halle.qzp\nPrj_Pfad=/old/\n");
    create();
    form->FormShow();
    EXPECT_EQ(iniValue("LeztePrj_Pfad"), "");
    EXPECT_EQ(form->ds.Language, 1);
    EXPECT_EQ(form->ds.Prj_Pfad, folder + "Projects/"); // back to its default
    EXPECT_EQ(data.calls.count("CreateScratchProject"), 1);
    EXPECT_EQ(internetChecks, 1);
    EXPECT_EQ(updateChecks, 1);
    EXPECT_FALSE(form->CategoryPanel1->collapsed());
}

TEST_F(Shell, OfflineStartSkipsTheUpdateCheck)
{
    create();
    form->seams.checkInternetConnection = [this] {
        ++internetChecks;
        return 1;
    };
    form->FormShow();
    EXPECT_EQ(internetChecks, 1);
    EXPECT_EQ(updateChecks, 0);
    EXPECT_EQ(data.calls.count("CreateScratchProject"), 1);
}

TEST_F(Shell, MissingProjectFolderIsCreatedFailedScratchProjectIsReported)
{
    create();
    QDir(folder + "Projects").removeRecursively();
    data.scratchFails = true;
    form->FormShow();
    EXPECT_TRUE(QDir(folder + "Projects").exists());
    EXPECT_EQ(messages, QStringList{"Err: disk full"});
    // The project lives in memory then: the first position's rows go in all
    // the same, and the start goes on to its checks.
    EXPECT_EQ(data.calls, (QStringList{"CreateScratchProject", "Insert01P", "Insert01", "Insert02",
                                       "Insert03", "Insert04", "Insert05", "Insert06", "Insert07",
                                       "Insert07Grid", "CloseConnection"}));
    EXPECT_EQ(internetChecks, 1);
}

namespace {
struct CloseCase {
    const char* name;
    int answer;
    const char* lastProject; // "" unnamed
    bool saveAsGivesName;
    bool closes;
    bool settingsWritten;
    const char* dataCalls;
};

const CloseCase kCloseCases[] = {
    {"Cancel", mrCancel, "", true, false, false, ""},
    {"NoUnnamed", mrNo, "", true, true, true, "DeleteScratchFiles"},
    {"YesUnnamedNamed", mrYes, "", true, true, true, "SaveProjectAs,DeleteScratchFiles"},
    // The scratch file is the only copy of an unnamed project: a cancelled
    // save must keep the program open and the file in place.
    {"YesUnnamedSaveCancelled", mrYes, "", false, false, false, "SaveProjectAs"},
    {"YesUnnamedByDefaultName", mrYes, "Project", true, true, true,
     "SaveProjectAs,DeleteScratchFiles"},
    {"YesNamed", mrYes, "/p/Halle.qzp", true, true, true, "SaveProject,DeleteScratchFiles"},
};

class CloseQuestion : public Shell, public ::testing::WithParamInterface<CloseCase> {};
} // namespace

TEST_P(CloseQuestion, AnswersDecideSavingSettingsAndScratchFiles)
{
    const CloseCase& c = GetParam();
    create();
    form->FormShow();
    data.calls.clear();
    data.saveAsGivesName = c.saveAsGivesName;
    answer = c.answer;
    form->ds.MsgSaveProject = "Soll das bearbeitete Projekt gespeichert werden ?";
    form->ds.DefaultProjectName = "Project";
    form->ds.LeztePrj_Pfad = c.lastProject;
    form->ds.Language = 2; // changed since the start: shows whether the settings were written
    const QString scratch = form->ds.Prj_Pfad + "Project.qzp1";
    const QString otherScratch = form->ds.Prj_Pfad + "Alt.qzp1";
    for (const QString& f : {scratch, otherScratch}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    form->show();
    const bool closed = form->close();
    EXPECT_EQ(asked, QStringList{"Veltrino-KLVA: Soll das bearbeitete Projekt gespeichert werden ?"});
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(terminated, c.closes ? 1 : 0);
    EXPECT_EQ(iniValue("Language"), c.settingsWritten ? "2" : "0");
    // The shell names no scratch file itself: the data module deletes the
    // one it made, and another program's "*.qzp1" stays.
    EXPECT_TRUE(QFile::exists(scratch));
    EXPECT_TRUE(QFile::exists(otherScratch));
    EXPECT_EQ(data.calls.join(","), c.dataCalls);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestion, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, ExitButtonAsksTheSameQuestionAndCancelAsksAgainLater)
{
    create();
    form->FormShow();
    form->show();
    form->SpBtn_ExitClick();
    EXPECT_TRUE(form->isVisible());
    form->SpBtn_ExitClick();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(terminated, 0);
}

TEST_F(Shell, EnterWithEveryPanelCollapsedOpensPanelOneAndMovesTheFocus)
{
    create();
    form->show();
    QApplication::setActiveWindow(form.get());
    form->E_FocusAus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->E_FocusAus);
    ASSERT_TRUE(form->Panel_Group->allCollapsed());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(form->E_FocusAus, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_FALSE(form->CategoryPanel1->collapsed());
    EXPECT_NE(QApplication::focusWidget(), form->E_FocusAus);
}

TEST_F(Shell, LayoutFillsTheAvailableAreaAndResizesKeepThePanelsInPlace)
{
    create();
    form->LayoutMainWindow();
    form->show();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(avail.contains(form->geometry()));
    const int w = form->width(), h = form->height();
    EXPECT_EQ(form->Panel_SpBtn->geometry(), QRect(0, 0, w, 50));
    EXPECT_EQ(form->Panel_Group->geometry(), QRect(2, 52, 350, h - 52));
    EXPECT_EQ(form->Panel_Meldung->geometry().bottom(), h - 1);
    EXPECT_EQ(form->Panel_Zoom->geometry().right(), w - 1);
    EXPECT_LT(form->PageControl1->geometry().right(), form->Panel_Zoom->geometry().left());

    // Resizes without a paint in between grow the 3D scale by 0.03 each.
    form->ds.SceneScale = 1.0f;
    form->ds.PaintClientWidth = 0.0f;
    form->resize(1100, 800);
    QApplication::processEvents();
    form->resize(1200, 820);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 1.06f);
    EXPECT_EQ(form->Panel_Group->height(), 820 - 52);
    // Narrower than at the last paint shrinks it by 0.04.
    form->ds.PaintClientWidth = 1300.0f;
    form->resize(1150, 820);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(form->ds.SceneScale, 1.02f);
}

namespace {
struct EditionCase {
    const char* name;
    int edition;
    int logoWidth;        // 0: not given for this edition
    bool noBracketItemOn; // KonsoleV0 enabled after the layout
    bool reportOn;        // report commands enabled after the layout
};

// Editions 1 and 2 show the maker's logo 199 wide and disable the current
// "no bracket" choice; edition 3 shows the distributor's logo 250 wide and
// leaves it enabled. Every edition leaves the report commands disabled, an
// unknown one loads no button picture and so leaves them as they were.
const EditionCase kEditionCases[] = {
    {"Maker", 1, 199, false, false},
    {"MakerInternational", 2, 199, false, false},
    {"Distributor", 3, 250, true, false},
    {"Unknown", 0, 0, true, true},
};

class EditionLayout : public Shell, public ::testing::WithParamInterface<EditionCase> {};
} // namespace

TEST_P(EditionLayout, LogoBracketItemAndReportCommands)
{
    const EditionCase& c = GetParam();
    create();
    form->ds.Firma_Nom = c.edition;
    form->SetReportCommandsEnabled(true); // as after a design run
    form->KonsoleV0->setEnabled(true);
    form->LayoutMainWindow();
    if (c.logoWidth > 0)
        EXPECT_EQ(form->Image_Logo->width(), c.logoWidth);
    EXPECT_EQ(form->Image_Logo->height(), 42);
    EXPECT_EQ(form->KonsoleV0->isEnabled(), c.noBracketItemOn);
    EXPECT_EQ(form->Kurzform->isEnabled(), c.reportOn);
    EXPECT_EQ(form->Langform->isEnabled(), c.reportOn);
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionLayout, ::testing::ValuesIn(kEditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStart, CreationHandlerErrorIsShownAndTheWindowIsBuiltAllTheSame)
{
    QStringList shown;
    SetErrorBoxForTesting([&](const QString& m) { shown << m; });
    // A program folder that cannot be written: the default settings file
    // fails twice, the second failure leaves the creation handler.
    TForm00_Haupt form("/nonexistent/folder/");
    SetErrorBoxForTesting({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Cannot write /nonexistent/folder/Veltrino.ini"));
    EXPECT_NE(form.LB_Feler_Meldungen, nullptr);
}

TEST(ProgramStart, SecondCopyShowsTheRefusalAndStops)
{
    QTemporaryDir dir;
    SingleInstanceGuard first(dir.filePath("lock"));
    SingleInstanceGuard second(dir.filePath("lock"));
    QStringList shown;
    const auto box = [&](const QString& text, const QString& caption) {
        shown << caption + ": " + text;
    };
    EXPECT_FALSE(RefuseSecondStart(first, box));
    EXPECT_TRUE(RefuseSecondStart(second, box));
    EXPECT_EQ(shown, QStringList{"Veltrino: Neu starten kann die Anwendung nicht"});
}

TEST(ProgramStart, WindowsAreCreatedInOrderAndTheStartAppliesTheLanguage)
{
    QTemporaryDir dir;
    {
        QFile ini(dir.filePath("Veltrino.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Language]\nLanguage=1\n");
    }
    ProgramObjects objects(dir.path() + "/");
    ASSERT_NE(Form00_Haupt, nullptr);
    ASSERT_NE(DataModule1, nullptr);
    ASSERT_NE(Form_FR, nullptr);
    Form_FR->PageInitialised = 1; // as after a report was shown
    objects.Start();
    // The defaults of the new project make the report set itself up again.
    EXPECT_EQ(Form_FR->PageInitialised, 0);
    // English texts reach the design state, the caption and the side bar.
    EXPECT_EQ(Form00_Haupt->ds.MsgSaveProject, "Save the project ?");
    EXPECT_TRUE(Form00_Haupt->windowTitle().startsWith(
        "Veltrino Cast-in-channel calculation program Brevanto v"))
        << Form00_Haupt->windowTitle().toStdString();
    EXPECT_EQ(Form00_Haupt->CategoryPanel1->caption(), "Project administration");
    EXPECT_FALSE(Form00_Haupt->isVisible()); // hidden until the splash goes
    // The splash, up before the settings were read, names the program in
    // the language read.
    ASSERT_NE(Form_VideoLaden, nullptr);
    EXPECT_TRUE(Form_VideoLaden->isVisible());
    EXPECT_EQ(Form_VideoLaden->L_ProgName->text(),
              "Veltrino Cast-in-channel calculation program Brevanto");
}
