// The calculate button and the result panel: one start of the design run
// that commits the open page, refuses loads outside the channel and a member
// too thin, and runs; the side panels that invalidate the results; the
// tool-bar commands; the bolt length chosen in the result window through the
// redraw; the progress bar's bounds.
#include "app/MainWindow.h"
#include "widgets/CategoryPanel.h"
#include "widgets/ProgressWindow.h"
#include "widgets/VclControls.h"
#include "pages/Form01_Projektverwaltung.h"
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/Form07_Belastung.h"
#include "pages/common/StringGrid.h"
#include "pages/Form08_Ergebnis.h"
#include "pages/FormErgebnis.h"
#include "project/DataModule.h"
#include "support/EventLoopIdle.h"
#include "support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brevanto;

namespace {

struct RecordingProjects : TDataModule1 {
    QStringList calls;
    void NewProject() override { calls << QStringLiteral("New(%1)").arg(ProjectNamed); }
    void OpenProject() override { calls << "Open"; }
    bool SaveProject() override
    {
        calls << "Save";
        return true;
    }
    bool SaveProjectAs() override
    {
        calls << "SaveAs";
        return true;
    }
};

struct RunStart : test::ProgramFixture {
    RecordingProjects* projects = nullptr;
    QStringList& boxes = errorBoxes;
    QStringList opened;
    int resultWindows = 0;
    int reportWindows = 0;
    int online = 1; // 0 online, 1 offline
    // Run when the result window shows, before Continue.
    std::function<void()> inResultWindow;

    void SetUp() override
    {
        auto recording = std::make_unique<RecordingProjects>();
        projects = recording.get();
        createProgram(std::move(recording));
        auto& s = form->seams;
        s.checkInternetConnection = [this] { return online; };
        s.openAddress = [this](const QString& a) { opened << a; };
        s.showReportWindow = [this] { ++reportWindows; };
        s.showResultWindow = [this] {
            ++resultWindows;
            FormErgebnis->FormShow();
            if (inResultWindow) inResultWindow();
            FormErgebnis->BitBtn_WeiterClick();
        };
        startProgram();
        QApplication::setActiveWindow(form);
        online = 1;
    }
    DesignState& ds() { return form->ds; }
    // Types into an edit without leaving it.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->setText(text);
    }
};

// Member thickness at the refusal's limit: 15 mm profile height + 32 mm
// anchor below it + 25 mm cover = 72 mm; typed on the concrete page and not
// left before the run starts.
TEST_F(RunStart, ThicknessLimitFromBothStarts)
{
    const struct {
        const char* name;
        bool panel;
        const char* thickness;
        bool runs;
    } cases[] = {{"button 72", false, "72", true},
                 {"button 71", false, "71", false},
                 {"panel 72", true, "72", true},
                 {"panel 71", true, "71", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        resultWindows = 0;
        form->Panel_Group->collapseAll();
        // The user is back in the main window: the result window of the
        // case before was active last (the offscreen platform hands the
        // activation back to no one).
        QApplication::setActiveWindow(form);
        form->CategoryPanel3->expand();
        Type(Form03_Beton->E_BetonDeckung, "25");
        Type(Form03_Beton->E_BetonDicke, c.thickness);
        ASSERT_EQ(QApplication::focusWidget(), Form03_Beton->E_BetonDicke);
        if (c.panel)
            form->CategoryPanel8->expand();
        else
            form->SpBtn_CalcClick();
        EXPECT_EQ(ds().BetonDicke, QString(c.thickness).toFloat());
        EXPECT_EQ(ds().BetonDeckung, 25.0f);
        EXPECT_EQ(resultWindows, c.runs ? 1 : 0);
        EXPECT_EQ(boxes, c.runs ? QStringList() : QStringList({"Die Betondicke ist zu klein!"}));
        // A refused panel closes again; a run leaves the result panel open.
        if (c.panel) { EXPECT_EQ(form->CategoryPanel8->collapsed(), !c.runs); }
        EXPECT_EQ(ds().ResultsValid, c.runs ? 1 : 0);
    }
}

TEST_F(RunStart, LoadsOutsideAndMemberTooThinShowOnlyTheLoadsMessage)
{
    // Three continuous loads 100 apart centred on the 200 mm channel: the
    // first at x = 0, before the outer anchor.
    TForm07_Belastung* f7 = Form07_Belastung;
    form->CategoryPanel7->expand();
    f7->CB_Lasttyp->setCurrentIndex(LoadArrangement::Continuous - 1);
    f7->CB_Lasttyp->OnChange();
    const auto enter = [f7](QLineEdit* edit, const char* text, void (TForm07_Belastung::*leave)()) {
        edit->setText(QString::fromLatin1(text));
        (f7->*leave)();
    };
    enter(f7->E_Lastabst, "100", &TForm07_Belastung::E_LastabstExit);
    enter(f7->E_AnzahlLast, "3", &TForm07_Belastung::E_AnzahlLastExit);
    ASSERT_EQ(ds().LoadX[1], 0.0f);
    for (bool panel : {false, true}) {
        boxes.clear();
        form->CategoryPanel3->expand();
        Type(Form03_Beton->E_BetonDicke, "60");
        if (panel)
            form->CategoryPanel8->expand();
        else
            form->SpBtn_CalcClick();
        EXPECT_EQ(boxes, QStringList({"Es befinden sich Lasten außerhalb der Schiene!"})) << panel;
        EXPECT_EQ(resultWindows, 0);
        // The one redraw after the refusal shows the loads where they are entered.
        EXPECT_EQ(ds().LoadX[1], 0.0f);
    }
}

// A run whose loads carry no force computes nothing; from either start it
// says why, in the language of the interface, and no result window opens.
TEST_F(RunStart, RunWithoutAnyForceSaysWhyInTheInterfaceLanguage)
{
    TForm07_Belastung* f7 = Form07_Belastung;
    for (int col : {1, 2, 3}) { // N, Vy, Vx of the one load
        f7->StrGrid->SetCells(col, 1, "0");
        f7->StrGrid->SetCol(col);
        f7->StrGrid->SetRow(1);
        f7->CommitGridCell();
    }
    const struct {
        const char* name;
        void (TForm00_Haupt::*language)();
        bool panel;
        QString text;
    } cases[] = {
        {"German, button", &TForm00_Haupt::Deutsch1Click, false,
         "Die Bemessung kann nicht beginnen: Die Lasten haben weder Zug- noch Querkräfte. Bitte geben Sie die Lasten ein."},
        {"English, result panel", &TForm00_Haupt::English1Click, true,
         "The design cannot start: the loads have neither tension nor shear. Please enter the loads."},
        {"Chinese, button", &TForm00_Haupt::Chinesisch1Click, false,
         QString::fromUtf8("无法开始计算：荷载既无拉力也无剪力。请输入荷载。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (form->*c.language)();
        boxes.clear();
        if (c.panel)
            form->CategoryPanel8->expand();
        else
            form->SpBtn_CalcClick();
        EXPECT_EQ(boxes, QStringList({c.text}));
        EXPECT_EQ(resultWindows, 0);
        EXPECT_EQ(ds().ResultsValid, 0);
        form->CategoryPanel8->collapse();
    }
}

TEST_F(RunStart, FocusedEditOfAnyPageHasRunItsExitHandlerWhenTheRunStarts)
{
    // An edit of a page without a commit of its own (as the reinforcement
    // pages), focused while its panel is open.
    form->CategoryPanel4->expand();
    auto* edit = new VclEdit(form->CategoryPanel4->content());
    edit->show();
    int exits = 0;
    InstallExitHandler(edit, [&exits] { ++exits; });
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    int exitsAtRun = -1;
    inResultWindow = [&] { exitsAtRun = exits; };
    form->SpBtn_CalcClick();
    EXPECT_EQ(exitsAtRun, 1);

    // The channel page: the fixture thickness typed and not left.
    form->CategoryPanel2->expand();
    Type(Form02_SchieneSchraube->E_Anbauteildicke, "40");
    float fixtureAtRun = -1;
    inResultWindow = [&] { fixtureAtRun = ds().Anbauteildicke; };
    form->CategoryPanel8->expand();
    EXPECT_EQ(fixtureAtRun, 40.0f);
}

// Opening a panel changes no input: the design stands and the reports
// stay ready, whichever panel it is.
TEST_F(RunStart, OpeningAnyPanelKeepsTheDesignAndTheReports)
{
    form->SpBtn_CalcClick();
    for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 10}) {
        ASSERT_TRUE(form->ReportCommandsReady());
        form->categoryPanel(n)->expand();
        EXPECT_TRUE(form->ReportCommandsReady()) << n;
        EXPECT_EQ(ds().ResultsValid, 1) << n;
        form->categoryPanel(n)->collapse();
    }
}

TEST_F(RunStart, ReportKeysPrintOnlyAfterARunAndSayWhyNotBefore)
{
    ds().ReportKind = 7;
    boxes.clear();
    form->KurzformClick();
    form->LangformClick();
    EXPECT_EQ(ds().ReportKind, 7);
    EXPECT_EQ(reportWindows, 0);
    const QString calculateFirst = "Für diese Position gibt es kein gültiges Bemessungsergebnis, das gedruckt werden "
                                   "kann. Bitte zuerst berechnen (Schaltfläche \"Berechnen\", dann \"Weiter\" im "
                                   "Ergebnisfenster).";
    EXPECT_EQ(boxes, QStringList({calculateFirst, calculateFirst}));
    form->SpBtn_CalcClick();
    form->KurzformClick();
    EXPECT_EQ(ds().ReportKind, ReportVariant::Short);
    form->LangformClick();
    EXPECT_EQ(ds().ReportKind, ReportVariant::Long);
    EXPECT_EQ(reportWindows, 2);
}

TEST_F(RunStart, ChosenBoltLengthSurvivesTheRedrawAndYieldsToAThickerFixture)
{
    inResultWindow = [] {
        FormErgebnis->CB_Lange->setCurrentIndex(FormErgebnis->CB_Lange->findText("100"));
        FormErgebnis->CB_LangeChange();
    };
    form->SpBtn_CalcClick();
    ASSERT_EQ(resultWindows, 1);
    EXPECT_EQ(ds().BoltLength, 100.0f);
    EXPECT_TRUE(Form08_Ergebnis->L_Schraube_Bez->text().contains("x100 "));
    form->RedrawChannelViews();
    EXPECT_EQ(ds().BoltLength, 100.0f);

    // A fixture that needs a longer bolt: the standard length takes over.
    ds().Anbauteildicke = 150.0f;
    form->RedrawChannelViews();
    EXPECT_GT(ds().BoltLength, 150.0f);
    EXPECT_EQ(ds().BoltLengthChosen, 0);

    // The next run lists from the required length again.
    ds().Anbauteildicke = 10.0f;
    float shortestOffered = 0;
    inResultWindow = [&] { shortestOffered = FormErgebnis->CB_Lange->itemText(0).toFloat(); };
    form->SpBtn_CalcClick();
    EXPECT_LT(shortestOffered, 100.0f);
}

TEST_F(RunStart, ProjectCommandsGoToTheDataModule)
{
    ds().BoltLengthChosen = 1;
    projects->ProjectNamed = 1;
    form->SpBtn_PrjNewClick();
    EXPECT_EQ(ds().BoltLengthChosen, 0);
    ds().BoltLengthChosen = 1;
    form->SpBtn_PrjOpenClick();
    EXPECT_EQ(ds().BoltLengthChosen, 0);
    form->SpBtn_SaveClick();
    form->SpBtn_SaveAsClick();
    EXPECT_EQ(projects->calls, QStringList({"New(0)", "Open", "Save", "SaveAs"}));
}

TEST_F(RunStart, InternetCommandsOpenOnlyTheManualAndTheHomePage)
{
    const auto all = [this] {
        form->SpBtn_HelpClick();
        form->SpBtn_WWWClick();
    };
    online = 1;
    all();
    // Online, the document and archive items download first (their own
    // tests run against a local FTP server).
    form->Dxf1Click();
    form->Pdf1Click();
    form->Pdf2Click();
    EXPECT_TRUE(opened.isEmpty());
    online = 0;
    ds().Firma_Nom = 3;
    for (int language : {0, 1, 2}) {
        opened.clear();
        ds().Language = language;
        all();
        QStringList expected;
        if (language == 0) expected << "https://manual.veltrino.example/qzp-manual-de.htm";
        if (language == 1) expected << "https://manual.veltrino.example/qzp-manual-en.htm";
        expected << HomePageAddress(3);
        EXPECT_EQ(opened, expected) << language;
        for (const QString& a : opened) EXPECT_FALSE(a.contains('@')) << "no account in an address";
    }
}

TEST(ProgressWindow, PositionStaysWithinTheBar)
{
    TFormProgressBar bar;
    bar.Start(100);
    for (int i = 0; i < 20; ++i) bar.ProgressBar1->StepBy(7);
    EXPECT_EQ(bar.ProgressBar1->value(), 100);
    bar.ProgressBar1->StepBy(-1000);
    EXPECT_EQ(bar.ProgressBar1->value(), 0);
    bar.ProgressBar1->StepBy(INT32_MAX);
    EXPECT_EQ(bar.ProgressBar1->value(), 100);
    bar.Finish();
    EXPECT_FALSE(bar.isVisible());
}

} // namespace

namespace {

TEST_F(RunStart, LanguageRoutinesReachTheResultWindowAndTheSummary)
{
    form->ApplyTextsEnglish();
    EXPECT_EQ(FormErgebnis->ColumnCaptionTexts, QStringList({"Description", "Maximum utilisation", "Result"}));
    EXPECT_EQ(FormErgebnis->CheckTexts[32],
              "- The distance c22-x from the end of the channel to the concrete edge is too small !  ");
    EXPECT_EQ(FormErgebnis->CheckTexts[21], "Load position");
    EXPECT_EQ(FormErgebnis->BitBtn_Weiter->text(), "Continue");
    EXPECT_EQ(Form08_Ergebnis->L_BerechnungOption->text(), "Calculation by option ");

    // The summary keeps the designations of the language they were built in.
    ds().Language = 1;
    form->SpBtn_CalcClick();
    const QString bolt = Form08_Ergebnis->L_Schraube_Bez->text();
    EXPECT_TRUE(bolt.contains("galvanised")) << bolt.toStdString();
    ds().Language = 0;
    form->ApplyTextsGerman();
    EXPECT_EQ(Form08_Ergebnis->L_Schraube_Bez->text(), bolt);
    EXPECT_EQ(FormErgebnis->CheckTexts[21], "Laststelung");
    EXPECT_EQ(Form08_Ergebnis->L_Schiene->text(), "Schiene");
}

} // namespace

// A position made current without a design kept for it: the run's results
// no longer stand, and its loads leave the places the run searched out for
// the places their arrangement gives them in the state the 3D model reads,
// as the drawing shows them, once the window has settled.
TEST_F(RunStart, APositionWithoutAKeptDesignTakesItsLoadsBackToTheirArrangement)
{
    TForm07_Belastung* f7 = Form07_Belastung;
    f7->ChB_VerschibDef->setChecked(true);
    Type(f7->E_VerschibDef, QStringLiteral("400"));
    f7->E_VerschibDefExit();
    form->SpBtn_CalcClick();
    ASSERT_EQ(ds().ResultsValid, 1);
    ASSERT_EQ(ds().AnzahlLast, 1);
    const float entered = ds().KraftX1[1];
    ASSERT_NE(ds().LoadX[1], entered) << "the run left the load where it was entered";

    // Another position with the same rows, none of its designs kept.
    Form01_Projektverwaltung->StrGrid.SetCells(0, Form01_Projektverwaltung->CurrentPositionRow, "P2");
    form->TakeUpKeptDesign();
    ASSERT_TRUE(test::ProcessEventsUntilIdle());
    EXPECT_EQ(ds().ResultsValid, 0);
    EXPECT_EQ(ds().LoadX[1], entered);
}
