// The additional-concrete option and the restore button of the options window
// rebuild the concrete class list. The position keeps the class the engineer
// chose: the concrete page shows it, the project file stores it, the design
// run computes with it and the report names it. A class that the shorter list
// lacks (the two cube-strength entries) gives way to the next lower class,
// and the user is told so.
#include "app/FormOption.h"
#include "app/LanguageTexts.h"
#include "app/MainWindow.h"
#include "app/Settings.h"
#include "design/DesignState.h"
#include "pages/Form03_Beton.h"
#include "pages/FormErgebnis.h"
#include "pages/Form01_Dialogs.h"
#include "pages/Form01_Projektverwaltung.h"
#include "project/DataModule.h"
#include "project/support/ProjectFileFixture.h"
#include "report/ReportPageInputs.h"
#include "tests/app/ProjectFileTestSupport.h"
#include "widgets/ErrorBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace brevanto;
using brevanto::test::FileHash;
using brevanto::test::Sqlite3;

namespace {

// The class the user picks on the concrete page.
void ChooseClass(const QString& name)
{
    VclComboBox* list = Form03_Beton->CB_Beton;
    int item = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(name)) item = i;
    ASSERT_GE(item, 0) << name.toStdString();
    list->setCurrentIndex(item);
    list->OnChange();
}

// The options actions, each as the user performs it in the options window.
enum Action { Tick, Untick, Restore };

struct OptionsCase {
    const char* name;
    bool startAdditional;   // the option as the position is set up
    const char* chosen;     // the class the user picks on the concrete page
    std::vector<Action> actions;
    const char* expected;   // the class after the actions
    float cubeStrength;     // its characteristic cube strength, N/mm^2
    bool told;              // the user is told of a replaced class
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

// Cube strengths from the list of concrete classes: C25/30 → 30, C30/37 → 37,
// C35/45 → 45, C50/60 → 60; the cube entries are replaced by the class below.
const OptionsCase kOptionCases[] = {
    {"RestoreKeepsC25_30", false, "C25/30", {Restore}, "C25/30", 30, false},
    {"TickThenUntickKeepsC25_30", false, "C25/30", {Tick, Untick}, "C25/30", 30, false},
    {"TickKeepsC35_45", false, "C35/45", {Tick}, "C35/45", 45, false},
    {"TickThenRestoreKeepsC50_60", false, "C50/60", {Tick, Restore}, "C50/60", 60, false},
    {"UntickKeepsC30_37", true, "C30/37", {Untick}, "C30/37", 37, false},
    {"UntickReplacesCube40ByC30_37", true, "Würfel 40", {Untick}, "C30/37", 37, true},
    {"RestoreReplacesCube35ByC25_30", true, "Würfel 35", {Restore}, "C25/30", 30, true},
};

struct ConcreteClassOptions : ::testing::TestWithParam<OptionsCase>, brevanto::testing::WiredProjectFile {
    ConcreteClassOptions() : WiredProjectFile("de_DE") {}

    void SetUp() override
    {
        SetErrorBoxForTesting([this](const QString& m) { messages << m; });
        SetWarningBoxForTesting([this](const QString& m) { messages << m; });
        WireProgram();
        form->seams.applyLanguageTexts = [this](int) { form->ApplyTextsGerman(); };
        form->seams.showResultWindow = [] {
            FormErgebnis->FormShow();
            FormErgebnis->BitBtn_WeiterClick();
        };
        form->FormShow();
        FormOption->show();
        FormOption->FormActivate();
    }
    void TearDown() override
    {
        FormOption->hide();
        CloseProgram();
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
    }

    void Perform(Action a)
    {
        QCheckBox* tick = FormOptionStWerte->ChB_zusBeton;
        switch (a) {
        case Tick: ASSERT_FALSE(tick->isChecked()); tick->click(); break;
        case Untick: ASSERT_TRUE(tick->isChecked()); tick->click(); break;
        case Restore: FormOptionStWerte->BitBtn_KonfWiederher->click(); break;
        }
    }
    // The class a stored row names, as the list of the current option shows it.
    std::string StoredClass(const QString& position)
    {
        ProjectFile file;
        file.open(data.workingFile());
        ReadContext c;
        c.additionalConcrete = form->ds.ZusBetonEnab == 1;
        const auto row = file.readOne<Menu03BetonRow>(position, c);
        file.close();
        return row ? Form03_Beton->CB_Beton->itemText(row->Betongute).toStdString() : "<no row>";
    }
    // A second position of the project, stored with C35/45.
    void StoreSecondPosition()
    {
        ProjectFile file;
        file.open(data.workingFile());
        ReadContext c;
        c.additionalConcrete = form->ds.ZusBetonEnab == 1;
        Menu03BetonRow row = *file.readOne<Menu03BetonRow>(QStringLiteral("Position 1"), c);
        row.PositionNames = QStringLiteral("Position 2");
        row.Betongute = Form03_Beton->CB_Beton->findText(QStringLiteral("C35/45"));
        row.BetonguteWurfel = 45;
        file.insert(row);
        file.close();
    }
};

TEST_P(ConcreteClassOptions, PageFileRunAndReportNameTheChosenClass)
{
    const OptionsCase& c = GetParam();
    if (c.startAdditional) Perform(Tick);
    ChooseClass(QString::fromUtf8(c.chosen));
    StoreSecondPosition();
    messages.clear();

    for (Action a : c.actions) Perform(a);

    const std::string expected = c.expected;
    const DesignState& ds = form->ds;
    EXPECT_EQ(Form03_Beton->CB_Beton->currentText().toStdString(), expected);
    EXPECT_EQ(Form03_Beton->CB_Beton->currentIndex(), ds.Betongute - 1);
    EXPECT_EQ(ds.ConcreteCubeStrength[ds.Betongute], c.cubeStrength);
    EXPECT_EQ(StoredClass(QStringLiteral("Position 1")), expected);
    // A position that is not open keeps its class as well.
    EXPECT_EQ(StoredClass(QStringLiteral("Position 2")), "C35/45");
    if (c.told) {
        ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.chosen))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.expected))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Position 1"))) << messages[0].toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // The run designs with that class, and the report names it.
    form->SpBtn_CalcClick();
    ASSERT_TRUE(form->Langform->isEnabled()) << messages.join('\n').toStdString();
    EXPECT_EQ(ds.ConcreteCubeStrength[ds.Betongute], c.cubeStrength);
    EXPECT_EQ(ReadReportPageInputs(ds).concreteText.toStdString(), expected);
    EXPECT_EQ(StoredClass(QStringLiteral("Position 1")), expected);
}

INSTANTIATE_TEST_SUITE_P(Actions, ConcreteClassOptions, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The class on another computer --------------------------------------
// Each computer keeps the option in its own settings file, and a project file
// moves between them. The file records the class itself: another computer
// designs with the class chosen, and where its list lacks it (a cube entry
// without the option) with the next lower class, saying so.

// One program run on a computer: its program folder holds the settings file.
struct ProgramRun : brevanto::testing::WiredProjectFile {
    explicit ProgramRun(const QString& programFolder) : WiredProjectFile("de_DE")
    {
        folder = programFolder;
        WireProgram();
        data.seams.text = DataModuleText;
        form->seams.applyLanguageTexts = [this](int) { form->ApplyTextsGerman(); };
        form->FormShow();
    }
    ~ProgramRun() { CloseProgram(); }

    // The option as the user sets it in the options window (which writes the
    // settings file).
    void SetOption(bool on)
    {
        FormOption->show();
        FormOption->FormActivate();
        if (FormOptionStWerte->ChB_zusBeton->isChecked() != on)
            FormOptionStWerte->ChB_zusBeton->click();
        FormOption->hide();
    }
    void AddPosition(const QString& name)
    {
        Form01_Projektverwaltung->showModal = [&](QWidget*) {
            Form01_PositionHinzufugen->E_PosNames->setText(name);
            Form01_PositionHinzufugen->E_Stuckzahl->setText("1");
            Form01_PositionHinzufugen->BitBtn_PosHin_OKClick();
        };
        Form01_Projektverwaltung->VST_Form01ColumnClick(2, 0);
        Form01_Projektverwaltung->showModal = nullptr;
    }
    // Position `node` (from 1) chosen in the position tree.
    void ChoosePosition(int node) { Form01_Projektverwaltung->VST_Form01ColumnClick(0, node); }
    void SaveAs(const QString& path)
    {
        chosen = path;
        ASSERT_TRUE(data.SaveProjectAs());
    }
    void Open(const QString& path)
    {
        chosen = path;
        messages.clear();
        data.OpenProject();
        ASSERT_EQ(data.workingFile(), path) << messages.join('\n').toStdString();
    }
    QString Class() const { return Form03_Beton->CB_Beton->currentText(); }
    float CubeStrength() const { return form->ds.ConcreteCubeStrength[form->ds.Betongute]; }
};

struct ConcreteClassAcrossComputers : ::testing::Test {
    QTemporaryDir dir;
    QStringList boxes;

    void SetUp() override
    {
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        SetWarningBoxForTesting([this](const QString& m) { boxes << m; });
    }
    void TearDown() override
    {
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
    }
    QString ProgramFolder(const char* computer) const
    {
        const QString folder = dir.path() + "/" + computer + "/";
        QDir().mkpath(folder);
        return folder;
    }
    QString ProjectFile(const char* name) const { return dir.path() + "/" + name; }
    // A computer whose settings file holds the option as set in its options
    // window by an earlier run.
    QString Computer(const char* name, bool additional)
    {
        const QString folder = ProgramFolder(name);
        {
            ProgramRun run(folder);
            run.SetOption(additional);
        }
        QFile settings(SettingsFilePath(folder));
        EXPECT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_TRUE(settings.readAll().contains(additional ? "ZusBetonEnab=1" : "ZusBetonEnab=0"));
        return folder;
    }
};

struct ComputersCase {
    const char* name;
    bool writerAdditional; // the option on the computer that saves
    const char* chosen;
    bool readerAdditional; // the option on the computer that opens
    const char* expected;  // the class the opening computer designs with
    float cubeStrength;    // its cube strength, N/mm^2
    bool told;
};
void PrintTo(const ComputersCase& c, std::ostream* os) { *os << c.name; }

// Cube strengths from the class names; a cube entry without the option
// gives way to the class below it (cube 35 to C25/30, cube 40 to C30/37).
const ComputersCase kComputersCases[] = {
    {"C30_37FromOneWithTheGradesToOneWithout", true, "C30/37", false, "C30/37", 37, false},
    {"C35_45FromOneWithTheGradesToOneWithout", true, "C35/45", false, "C35/45", 45, false},
    {"C35_45FromOneWithoutTheGradesToOneWith", false, "C35/45", true, "C35/45", 45, false},
    {"C90_105FromOneWithoutTheGradesToOneWith", false, "C90/105", true, "C90/105", 105, false},
    {"Cube40StaysOnAnotherComputerWithTheGrades", true, "Würfel 40", true, "Würfel 40", 40, false},
    {"Cube35FallsToC25_30WithoutTheGrades", true, "Würfel 35", false, "C25/30", 30, true},
};

struct ConcreteClassOnAnotherComputer : ConcreteClassAcrossComputers,
                                        ::testing::WithParamInterface<ComputersCase> {};

TEST_P(ConcreteClassOnAnotherComputer, OpensWithTheClassChosenOrTheNextLowerOneSaid)
{
    const ComputersCase& c = GetParam();
    const QString writer = Computer("writer", c.writerAdditional);
    const QString reader = Computer("reader", c.readerAdditional);
    const QString project = ProjectFile("project.qzp");
    {
        ProgramRun run(writer);
        ASSERT_EQ(run.form->ds.ZusBetonEnab, c.writerAdditional ? 1 : 0);
        ChooseClass(QString::fromUtf8(c.chosen));
        run.SaveAs(project);
    }
    ProgramRun run(reader);
    ASSERT_EQ(run.form->ds.ZusBetonEnab, c.readerAdditional ? 1 : 0);
    run.Open(project);
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_TRUE(run.Class().startsWith(expected)) << run.Class().toStdString();
    EXPECT_EQ(run.CubeStrength(), c.cubeStrength);
    EXPECT_TRUE(ReadReportPageInputs(run.form->ds).concreteText.startsWith(expected));
    if (c.told) {
        ASSERT_EQ(run.messages.size(), 1) << run.messages.join('\n').toStdString();
        const QString& m = run.messages[0];
        EXPECT_TRUE(m.startsWith("Ohne die zusätzlichen Betonsorten gibt es die gewählte Betongüte nicht mehr; "
                                 "sie wurde durch die nächstniedrigere ersetzt:\nPosition \"Position 1\": "
                                 + QString::fromUtf8(c.chosen)))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(" → " + expected)) << m.toStdString();
    } else {
        EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Computers, ConcreteClassOnAnotherComputer, ::testing::ValuesIn(kComputersCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file of several positions, closed on a computer with the option, opened
// on one without: each position is designed with its own class when it is
// chosen, and only the cube entry gives way, said for that position.
TEST_F(ConcreteClassAcrossComputers, EveryPositionOfAClosedFileKeepsItsClass)
{
    const QString writer = Computer("writer", true);
    const QString reader = Computer("reader", false);
    const QString project = ProjectFile("positions.qzp");
    {
        ProgramRun run(writer);
        ChooseClass("C30/37");
        run.AddPosition("Stütze");
        ChooseClass("Würfel 40");
        run.AddPosition("Wand");
        ChooseClass("C50/60");
        run.SaveAs(project);
    }
    ProgramRun run(reader);
    run.Open(project);
    // The last position of the file is the one shown; Open names the class
    // this computer's list lacks, of every position, before any is chosen.
    EXPECT_EQ(run.Class(), "C50/60");
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_TRUE(run.messages[0].contains("\nPosition \"Stütze\": Würfel 40")) << run.messages[0].toStdString();
    EXPECT_TRUE(run.messages[0].endsWith(" → C30/37")) << run.messages[0].toStdString();
    run.messages.clear();
    run.ChoosePosition(1);
    EXPECT_EQ(run.Class(), "C30/37");
    EXPECT_EQ(run.CubeStrength(), 37);
    run.ChoosePosition(2);
    EXPECT_EQ(run.Class(), "C30/37");
    EXPECT_EQ(run.CubeStrength(), 37);
    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
    run.ChoosePosition(3);
    EXPECT_EQ(run.Class(), "C50/60");
    EXPECT_EQ(run.CubeStrength(), 60);

    // Ticking the option here keeps the class the page shows and the run
    // uses, in the page and in the file alike: the file must not take back
    // the stronger cube class the page does not show.
    run.ChoosePosition(2);
    run.SetOption(true);
    EXPECT_EQ(run.Class(), "C30/37");
    EXPECT_EQ(run.CubeStrength(), 37);
    // C30/37 is item 5 (from 0) of the list with the cube entries.
    EXPECT_EQ(Sqlite3(project, "SELECT Betongute || ':' || BetonguteWurfel FROM Menu03_Beton "
                               "WHERE PositionNames = 'Stütze'"),
              "5:37");
}

// A file written before the class was recorded holds only the list place,
// which counts in the list of the computer that opens it, as it always did;
// opening writes nothing into it, and the next change records the class.
TEST_F(ConcreteClassAcrossComputers, AFileWithoutTheRecordedClassReadsItsListPlaceAsBefore)
{
    const QString without = Computer("without", false);
    const QString with = Computer("with", true);
    const QString project = ProjectFile("older.qzp");
    {
        ProgramRun run(without);
        ChooseClass("C30/37");
        run.SaveAs(project);
    }
    // The file as the program wrote it before the class had a column.
    ASSERT_EQ(Sqlite3(project, "ALTER TABLE Menu03_Beton DROP COLUMN BetonguteWurfel;"
                               "SELECT Betongute FROM Menu03_Beton"),
              "4");
    const QByteArray before = FileHash(project);
    {
        ProgramRun run(without);
        run.Open(project);
        EXPECT_EQ(run.Class(), "C30/37");
        EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
    }
    EXPECT_EQ(FileHash(project), before);
    ProgramRun run(with);
    run.Open(project);
    // Place 5 of the list with the cube entries.
    EXPECT_TRUE(run.Class().startsWith("Würfel 35")) << run.Class().toStdString();
    EXPECT_TRUE(run.messages.isEmpty()) << run.messages.join('\n').toStdString();
    EXPECT_EQ(FileHash(project), before);
    ChooseClass("C35/45");
    EXPECT_EQ(Sqlite3(project, "SELECT Betongute || ':' || BetonguteWurfel FROM Menu03_Beton"), "7:45");
}

} // namespace
