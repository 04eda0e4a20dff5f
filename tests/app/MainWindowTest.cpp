// Start-up, closing and layout of the main window, run against a program
// folder of its own and a recording data module.
#include "app/DrawingImage.h"
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "app/PictureLibrary.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/Splash.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ErrorBox.h"
#include "project/DataModule.h"
#include "report/ReportWindow.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogWatcher.h"
#include "support/PseudoRandomBytes.h"
#include "support/ProgramFixture.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace brevanto;
using brevanto::test::ModalDialogWatcher;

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
    void writeIni(const QString& text) const { writeIniBytes(text.toUtf8()); }
    void writeIniBytes(const QByteArray& bytes) const
    {
        QFile f(SettingsFilePath(folder));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray iniBytes(const QString& name = "Veltrino.ini") const
    {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Messages about the settings file.
    QStringList settingsMessages() const { return messages.filter("Veltrino.ini"); }
    // The picture library as the program finds it beside itself.
    void putPictureLibraryIntoTheProgramFolder() const
    {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/../app/"
                                    + kPictureLibraryFile,
                                folder + kPictureLibraryFile));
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
    // The data module's message is shown as it stands (it is in the
    // interface language, without a technical prefix).
    EXPECT_EQ(messages, QStringList{"disk full"});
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
    ASSERT_TRUE(test::ShowSettled(form.get()));
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(avail.contains(form->frameGeometry()));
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
    if (c.logoWidth > 0) {
        EXPECT_EQ(form->Image_Logo->width(), c.logoWidth);
    }
    EXPECT_EQ(form->Image_Logo->height(), 42);
    EXPECT_EQ(form->KonsoleV0->isEnabled(), c.noBracketItemOn);
    EXPECT_EQ(form->ReportCommandsReady(), c.reportOn);
    EXPECT_FALSE(form->PageControl1->isTabVisible(1));
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionLayout, ::testing::ValuesIn(kEditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, FullDiskKeepsTheSettingsFileByteForByteAndReportsOnce)
{
    // A remembered project too: its entry cannot be cleared in the file.
    writeIni("[Other program]\nKeep=1\n[Language]\nLanguage=1\n"
             "[SavePfad]\nLeztePrj_Pfad=/p/Halle.qzp\n");
    const QByteArray before = iniBytes();
    create();
    {
        FileSizeLimit full(16); // no new settings file fits
        form->FormShow();
        EXPECT_EQ(iniBytes(), before);
        ASSERT_EQ(messages.size(), 1);
        // English, as the file says; the file and the reason are named.
        EXPECT_TRUE(messages[0].startsWith("The settings could not be written to the file "
                                           + folder + "Veltrino.ini: "))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].endsWith("\nThe file stays as it was."));
        // The start went on: scratch project and checks.
        EXPECT_EQ(data.calls.count("CreateScratchProject"), 1);
        EXPECT_EQ(internetChecks, 1);
        EXPECT_FALSE(form->CategoryPanel1->collapsed());
        // The same failure once more is not reported again.
        EXPECT_FALSE(form->SaveSettings());
        EXPECT_EQ(messages.size(), 1);
    }
    EXPECT_TRUE(form->SaveSettings()); // room again
    EXPECT_TRUE(iniBytes().startsWith("[Other program]\nKeep=1\n[Language]\nLanguage=1\n"));
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(form->SaveSettings()); // a new failure after a success is news
    }
    EXPECT_EQ(messages.size(), 2);
}

namespace {
struct BrokenFileCase {
    const char* name;
    QByteArray bytes;
    bool keptAsBad;
};
} // namespace

TEST_F(Shell, BrokenSettingsFileStartsWithoutABoxAndEveryKeyAtItsDefault)
{
    const QByteArray noise = PseudoRandomBytes(4096, 777);
    const BrokenFileCase cases[] = {
        {"Empty", "", false},
        {"RandomBytes", noise, true},
        {"UnknownStyle", "[Skin]\nSkin=Bogus\n", false},
    };
    for (const BrokenFileCase& c : cases) {
        QTemporaryDir caseDir;
        folder = caseDir.path() + "/";
        putPictureLibraryIntoTheProgramFolder();
        writeIniBytes(c.bytes);
        QStringList boxes;
        SetErrorBoxForTesting([&](const QString& m) { boxes << m; });
        messages.clear();
        create();
        ASSERT_NE(form->ds.BibDllHandle, nullptr) << c.name;
        form->FormShow();
        SetErrorBoxForTesting({});
        EXPECT_TRUE(boxes.isEmpty()) << c.name << ": " << boxes.join("|").toStdString();
        // No error box; a file kept as ".bad" is told in one message.
        EXPECT_EQ(messages.size(), c.keptAsBad ? 1 : 0) << c.name << ": " << messages.join("|").toStdString();
        if (c.keptAsBad && !messages.isEmpty()) {
            EXPECT_TRUE(messages[0].contains("Veltrino.ini.bad")) << messages[0].toStdString();
        }
        EXPECT_EQ(form->ds.Skin, "Veltrino_Standard") << c.name;
        EXPECT_EQ(form->ds.HintEnab, 1) << c.name;
        const QString f = folder;
        EXPECT_EQ(QString::fromUtf8(iniBytes()),
                  "[Language]\nLanguage=0\n[Skin]\nSkinN=2\nSkin=Veltrino_Standard\n"
                  "[Standard]\nHintEnab=1\nZusBetonEnab=0\nFirma_Nom=1\nQZP_ETA=1\n"
                  "[SavePfad]\nDxf_Pfad=" + f + "Dxf/\nPdf_Pfad=" + f + "Pdf/\n"
                  "Prj_Pfad=" + f + "Projects/\nLeztePrj_Pfad=\nUpdate_Pfad=" + f + "Update/\n")
            << c.name;
        EXPECT_EQ(QFile::exists(folder + "Veltrino.ini.bad"), c.keptAsBad) << c.name;
        if (c.keptAsBad) {
            EXPECT_EQ(iniBytes("Veltrino.ini.bad"), c.bytes) << c.name;
        }
        form.reset();
    }
}

TEST_F(Shell, ReadOnlyFolderStartsLaidOutAndTheCloseQuestionEndsTheProgram)
{
    // A program folder that is a plain file: nothing can be written there.
    {
        QFile plain(folder + "plain");
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    folder += "plain/";
    create();
    form->ds.BibDllHandle = LoadResourceLibrary(
        kPictureLibraryFile, QCoreApplication::applicationDirPath() + "/../app/");
    form->seams.applyLanguageTexts = [this](int) { form->ApplyTextsGerman(); };
    form->FormShow();
    // Caption, pictures and panels are in place.
    EXPECT_TRUE(form->windowTitle().startsWith("Veltrino Ankerschienen Bemessungsprogramm Brevanto v"))
        << form->windowTitle().toStdString();
    EXPECT_FALSE(form->SpBtn_Calc->icon().isNull());
    EXPECT_EQ(form->Panel_Group->geometry().top(), 52);
    EXPECT_GT(form->Panel_Group->height(), 0);
    ASSERT_EQ(settingsMessages().size(), 1);
    EXPECT_TRUE(settingsMessages()[0].startsWith(
        "Die Einstellungen konnten nicht in die Datei " + folder + "Veltrino.ini geschrieben werden: "))
        << settingsMessages()[0].toStdString();

    form->show();
    answer = mrNo;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(settingsMessages().size(), 1);
}

TEST_F(Shell, CloseQuestionButtonsSpeakTheInterfaceLanguage)
{
    create();
    form->seams.askYesNoCancel = nullptr; // the real question box
    form->show();
    const struct {
        int language;
        const char* yes;
        const char* no;
        const char* cancel;
    } cases[] = {
        // Qt's own catalogues, as Debian's qt6-translations-l10n gives them.
        {0, "&Ja", "&Nein", "Abbrechen"},
        {2, "是(&Y)", "否(&N)", "取消"},
        {1, "&Yes", "&No", "Cancel"},
    };
    for (const auto& c : cases) {
        ApplyLanguageTexts(form->ds, c.language, 1, {form.get()});
        QStringList seen;
        ModalDialogWatcher watcher;
        watcher.answer<QMessageBox>([&](QMessageBox* box) {
            seen << box->windowTitle() << box->button(QMessageBox::Yes)->text()
                 << box->button(QMessageBox::No)->text()
                 << box->button(QMessageBox::Cancel)->text();
            box->button(QMessageBox::Cancel)->click();
        });
        watcher.run([&] { EXPECT_FALSE(form->close()); });
        EXPECT_EQ(seen, (QStringList{"Veltrino-KLVA", QString::fromUtf8(c.yes),
                                     QString::fromUtf8(c.no), QString::fromUtf8(c.cancel)}))
            << c.language;
    }
    EXPECT_EQ(terminated, 0);
}

TEST_F(Shell, OuterWindowWithItsFrameFitsTheAvailableArea)
{
    // Under a real window manager (openbox, run_with_window_manager.sh) the
    // frame has a title bar; the offscreen platform draws a thin frame.
    const bool windowManager = qEnvironmentVariableIsSet("BREVANTO_TEST_WINDOW_MANAGER");
    create();
    form->LayoutMainWindow();
    ASSERT_TRUE(test::ShowSettled(form.get()));
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const auto frame = [&] {
        const QRect inner = form->geometry(), outer = form->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    // The frame is known only once the window manager has drawn it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return (!windowManager || frame().top() > frame().bottom())
               && form->frameGeometry() == avail;
    })) << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height()
        << " frame top " << frame().top();
    EXPECT_EQ(form->minimumSize().grownBy(frame()), QSize(1024, 768));
}

struct ProgramStart : test::ProgramFixture {};

TEST_F(ProgramStart, SecondCopyShowsTheRefusalAndStops)
{
    // The lock lies in the runtime folder, here the test's own.
    ASSERT_TRUE(SingleInstanceGuard::DefaultLockPath().startsWith(dir.path() + "/run/"))
        << SingleInstanceGuard::DefaultLockPath().toStdString();
    SingleInstanceGuard first;
    SingleInstanceGuard second;
    QStringList shown;
    const auto box = [&](const QString& text, const QString& caption) {
        shown << caption + ": " + text;
    };
    EXPECT_FALSE(RefuseSecondStart(first, box));
    EXPECT_TRUE(RefuseSecondStart(second, box));
    EXPECT_EQ(shown, QStringList{"Veltrino: Neu starten kann die Anwendung nicht"});
}

TEST_F(ProgramStart, WindowsAreCreatedInOrderAndTheStartAppliesTheLanguage)
{
    // The internet check stays on this computer.
    writeSettings("[Language]\nLanguage=1\n[Online]\nProbeHost=127.0.0.1\nProbePort=9\nUpdateHost=127.0.0.1\n");
    createProgram();
    ASSERT_NE(Form00_Haupt, nullptr);
    ASSERT_NE(DataModule1, nullptr);
    ASSERT_NE(Form_FR, nullptr);
    Form_FR->PageInitialised = 1; // as after a report was shown
    program->Start();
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

TEST_F(Shell, DrawingTabIsRedrawnOnceTheEventsAreHandledAndFillsTheScrollBox)
{
    create();
    form->FormShow();
    form->resize(1400, 900);
    ASSERT_TRUE(test::ShowSettled(form.get()));
    ASSERT_FALSE(form->Image1->image().isNull());
    const QSize avail = form->ScrollBox1->maximumViewportSize();
    EXPECT_GE(form->Panel_Image->width(), avail.width());
    EXPECT_GE(form->Panel_Image->height(), avail.height());
    // The image inside a frame of one pixel.
    EXPECT_EQ(form->Image1->geometry(), form->Panel_Image->rect().adjusted(1, 1, -1, -1));
    EXPECT_GT(form->channelPictures().drawnFrom().values.zoom, 0.0f);
    EXPECT_EQ(form->channelPictures().outputs().labels.texts[4], "200");

    // A request waits for the event loop; the tab switch back asks again.
    const int before = form->channelRedrawCount();
    form->PageControl1->setCurrentIndex(2);
    form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(form->channelRedrawCount(), before);
    QApplication::processEvents();
    EXPECT_GT(form->channelRedrawCount(), before);

    // The design run's redraw reaches the drawing tab through the services.
    const int asked = form->channelRedrawCount();
    form->services().drawing.RedrawChannelViews();
    EXPECT_EQ(form->channelRedrawCount(), asked + 1);
    EXPECT_EQ(form->channelPictures().outputs().labels.texts[4], "200");
}

TEST_F(Shell, ClickOnAViewShowsItAlone)
{
    create();
    form->FormShow();
    form->resize(1400, 900);
    form->show();
    QApplication::processEvents();
    const float z = form->channelPictures().drawnFrom().values.zoom;
    // Middle of the front view's member: (ML + 250 z, MT + 150 z).
    const QPoint at(static_cast<int>(100 + 250 * z), static_cast<int>(100 + 150 * z));
    form->Image1MouseUp(Qt::LeftButton, Qt::NoButton, at);
    EXPECT_EQ(form->ds.CurrentViewMode, ViewLayout::Front);
    // In a single-view layout a click picks nothing.
    form->Image1MouseUp(Qt::LeftButton, Qt::NoButton, QPoint(1, 1));
    EXPECT_EQ(form->ds.CurrentViewMode, ViewLayout::Front);
}

TEST_F(Shell, ViewAndZoomButtonsStepTheLayoutAndGrowThePanel)
{
    create();
    form->FormShow();
    form->resize(1400, 900);
    ASSERT_TRUE(test::ShowSettled(form.get()));
    const float fitted = form->channelPictures().drawnFrom().values.zoom;
    for (int expected : {1, 2, 3, 1}) {
        form->SpBtn_Einz->click();
        EXPECT_EQ(form->ds.CurrentViewMode, expected);
    }
    form->SpBtn_Drei->click();
    EXPECT_EQ(form->ds.CurrentViewMode, 0);
    EXPECT_FLOAT_EQ(form->channelPictures().drawnFrom().values.zoom, fitted);
    for (int i = 0; i < 8; ++i) form->SpBtn_ZoomIn->click();
    EXPECT_EQ(form->ds.DrawManualZoom, 1);
    EXPECT_NEAR(form->ds.UserZoom, fitted * std::pow(1.1f, 8), 1e-4f);
    // The panel grows beyond the box, which scrolls.
    EXPECT_GT(form->Panel_Image->width(), form->ScrollBox1->maximumViewportSize().width());
    form->SpBtn_ZoomOut->click();
    EXPECT_NEAR(form->ds.UserZoom, fitted * std::pow(1.1f, 8) * 0.9f, 1e-4f);
    // A right click anywhere shows all views again.
    form->SpBtn_Einz->click();
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                      form->Panel_Zoom->mapTo(form.get(), QPoint(5, 5)));
    EXPECT_EQ(form->ds.CurrentViewMode, 0);
}

// Fifty loads 58 apart along a channel of 6050 are drawn at the scale that
// sets their labels apart, wider than the tab: the tab scrolls sideways
// only, with no vertical bar for a strip of white under the drawing.
TEST_F(Shell, ADrawingWiderThanTheTabScrollsSidewaysOnly)
{
    create();
    form->FormShow();
    form->resize(1400, 900);
    ASSERT_TRUE(test::ShowSettled(form.get()));
    DesignState& ds = form->ds;
    ds.ResultsValid = 0;
    ds.BemesEnable = 0;
    ds.ChannelLength = 6050;
    ds.Lasttyp = LoadArrangement::Any;
    ds.AnzahlLast = 50;
    for (int i = 1; i <= 50; ++i) {
        ds.LoadX[i] = ds.KraftX1[i] = 80.0f + 58.0f * static_cast<float>(i - 1);
        for (int q = 1; q <= 10; ++q) ds.KraftN[q][i] = i % 3 == 0 ? -1.5f : 2.5f;
        ds.KraftVy[i] = i % 2 ? 1.25f : -0.75f;
    }
    form->services().drawing.RedrawChannelViews();
    QApplication::processEvents();
    ASSERT_GT(form->Panel_Image->width(), form->ScrollBox1->maximumViewportSize().width());
    EXPECT_TRUE(form->ScrollBox1->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form->ScrollBox1->verticalScrollBar()->isVisible())
        << "panel " << form->Panel_Image->height() << " px high in a box of "
        << form->ScrollBox1->viewport()->height();
}

TEST_F(Shell, ChannelRedrawLaysOutTheLoadsBeforeAnyViewPaints)
{
    create();
    form->FormShow();
    DesignState& ds = form->ds;
    ds.ChannelLength = 500.0f;
    ds.AnzahlAnker[ds.Schienenprofil] = 3;
    ds.ResultsValid = 0;
    ds.BemesEnable = 0;
    ds.AnzahlLast = 1;
    ds.LastNg[1] = 2.0f;
    ds.LastNq[1] = 0.0f;
    form->services().drawing.RedrawChannelViews();
    EXPECT_FLOAT_EQ(ds.LoadX[1], 250.0f);
    EXPECT_FLOAT_EQ(ds.KraftN[ds.Schienenprofil][1], ds.WertYG * 2.0f);
    const float e = ds.ProfileTable[ds.Schienenprofil][4];
    EXPECT_FLOAT_EQ(ds.AnchorSpacing[ds.Schienenprofil], (500.0f - 2.0f * e) / 2.0f);
}
