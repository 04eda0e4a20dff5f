// The additional-concrete option and the restore button of the options window
// rebuild the concrete class list. The position keeps the class the engineer
// chose: the concrete page shows it, the project file stores it, the design
// run computes with it and the report names it. A class that the shorter list
// lacks (the two cube-strength entries) gives way to the next lower class,
// and the user is told so.
#include "app/FormOption.h"
#include "app/MainWindow.h"
#include "design/DesignState.h"
#include "pages/Form03_Beton.h"
#include "pages/FormErgebnis.h"
#include "project/DataModule.h"
#include "report/ReportPageInputs.h"
#include "tests/app/ProjectFileTestSupport.h"
#include "widgets/ErrorBox.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace brevanto;

namespace {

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

} // namespace
