// The reinforcement, supplementary reinforcement and edge reinforcement
// pages: what each handler stores, enables, shows, redraws, writes and
// checks, with a recording data module and services, under a German locale.
#include "pages/Form03_Beton.h"
#include "pages/Form04_Bewehrung.h"
#include "pages/Form05_Zulagebewehrung.h"
#include "pages/Form06_Randbewehrung.h"

#include "widgets/ErrorBox.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;

namespace {

class ReinforcementRowsRecordingDataModule : public TDataModule1 {
public:
    QStringList writes;
    void Update_Menu04_Bewehrung() override { writes << QStringLiteral("Menu04"); }
    void Update_Menu05_Zulagebewehrung() override { writes << QStringLiteral("Menu05"); }
    void Update_Menu06_Rbewehrung() override { writes << QStringLiteral("Menu06"); }
};

// The user picks an entry of a list: the list shows it, then its handler runs.
void Choose(VclComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

struct ReinforcementPages : ::testing::Test {
    LocaleScope locale{"de_DE"};
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    PageControlServices pages;
    Services sv{pages, fake, fake, fake, fake};
    ReinforcementRowsRecordingDataModule dm;
    int focusSinks = 0;
    PageContext context{*ds, sv, nullptr, [this] { ++focusSinks; }, nullptr};
    TForm03_Beton form03{context, pages};
    TForm04_Bewehrung form04{context, pages};
    TForm05_Zulagebewehrung form05{context, pages};
    TForm06_Randbewehrung form06{context, pages};

    void SetUp() override
    {
        SetDefaultDesignState(*ds, sv);
        form03.InitPage();
        form04.InitPage();
        form05.InitPage();
        form06.InitPage();
        DataModule1 = &dm;
        fake.calls.clear();
    }
    void TearDown() override { DataModule1 = nullptr; }

    bool HasMessage(const QString& text) const { return fake.messages.contains(text); }
};

TEST_F(ReinforcementPages, TheTickEnablesTheTwelveInputsAndRunsTheChecks)
{
    QGroupBox* group = form05.GrB_Zulagebewehrung;
    const QList<QWidget*> inputs = {
        form05.L_DurchmesBug, form05.CB_DurchmesBug, form05.Label1,      form05.Label2,
        form05.L_AnzAnker,    form05.CB_AnzAnker,    form05.L_SchenkelLgZ, form05.E_SchenkelLgZ,
        form05.L_Verbund,     form05.CB_Verbund,     form05.L_Bugelform, form05.CB_Bugelform};
    ASSERT_EQ(group->findChildren<QWidget*>().size(), inputs.size() + 1); // and the tick
    for (QWidget* w : inputs) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form05.ChB_Zbewehrung->isEnabled());

    form05.ChB_Zbewehrung->setChecked(true);
    for (QWidget* w : inputs) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(ds->ZbewehrungEnable, 1);
    EXPECT_EQ(fake.calls.first(), QStringLiteral("RedrawChannelViews"));
    EXPECT_TRUE(fake.calls.contains(QStringLiteral("ClearMessageList")));
    EXPECT_EQ(dm.writes, QStringList{QStringLiteral("Menu05")});

    form05.ChB_Zbewehrung->setChecked(false);
    for (QWidget* w : inputs) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(ds->ZbewehrungEnable, 0);
}

TEST_F(ReinforcementPages, DiameterListsStoreTheNumberAndSixForAuto)
{
    struct Case {
        int item;
        float mm;
    } const cases[] = {{4, 12}, {0, 6}, {1, 6}, {2, 8}, {3, 10}, {5, 14}};
    for (const Case& c : cases) {
        Choose(form05.CB_DurchmesBug, c.item);
        Choose(form06.CB_DurchmesBug, c.item);
        for (int p = 1; p <= 10; ++p) {
            EXPECT_FLOAT_EQ(ds->DurchmesBug[p], c.mm) << c.item;
            EXPECT_FLOAT_EQ(ds->RandDurchmesBug[p], c.mm) << c.item;
            EXPECT_FLOAT_EQ(ds->RandDurchmesBugUsed[p], c.mm) << c.item;
        }
    }
    EXPECT_EQ(focusSinks, 12);
}

TEST_F(ReinforcementPages, HookedShapeRaisesOnlyTheCurrentProfilesLegToItsLeastLength)
{
    form05.ChB_Zbewehrung->setChecked(true);
    Choose(form05.CB_DurchmesBug, 4); // 12 mm
    for (int p = 1; p <= 10; ++p) ds->minSchenkelLgZ[p] = 60;
    ds->Schienenprofil = 3;

    Choose(form05.CB_Bugelform, 1);
    for (int p = 1; p <= 10; ++p) {
        EXPECT_FLOAT_EQ(ds->minSchenkelLgZ[p], p == 3 ? 74 : 60) << p;
        EXPECT_FLOAT_EQ(ds->Bugelform[p], 1) << p;
        EXPECT_FLOAT_EQ(ds->zbzLb[p], 74) << p;
    }
    EXPECT_EQ(form05.E_SchenkelLgZ->text(), QStringLiteral("74"));

    // Straight 12 mm stirrups ask for 10 d = 120 mm.
    Choose(form05.CB_Bugelform, 0);
    EXPECT_FLOAT_EQ(ds->minSchenkelLgZ[3], 120);
    EXPECT_FLOAT_EQ(ds->minSchenkelLgZ[4], 60);
}

TEST_F(ReinforcementPages, EnteredLegIsRaisedToEachProfilesRequiredLeg)
{
    form05.ChB_Zbewehrung->setChecked(true);
    // Profile 3: 120 - max(25, 30) + 10 x 6 = 150 mm; the others need
    // 50 - 30 + 60 = 80 mm and keep the 100 entered.
    for (int p = 1; p <= 10; ++p) {
        ds->EffectiveEmbedmentDepth[p] = p == 3 ? 120 : 50;
        ds->ChannelHeight[p] = 30;
        ds->DurchmesBug[p] = 6;
    }
    ds->BetonDeckung = 25;
    for (int current : {3, 5}) {
        ds->Schienenprofil = current;
        form05.E_SchenkelLgZ->setText(QStringLiteral("100"));
        form05.E_SchenkelLgZExit();
        for (int p = 1; p <= 10; ++p) EXPECT_FLOAT_EQ(ds->minSchenkelLgZ[p], p == 3 ? 150 : 100) << p;
        EXPECT_EQ(form05.E_SchenkelLgZ->text(), current == 3 ? QStringLiteral("150") : QStringLiteral("100"));
    }
    // With the hook the anchorage is 7 d: 90 + 42 = 132 mm.
    Choose(form05.CB_Bugelform, 1);
    form05.E_SchenkelLgZ->setText(QStringLiteral("100"));
    form05.E_SchenkelLgZExit();
    EXPECT_FLOAT_EQ(ds->minSchenkelLgZ[3], 132);
}

TEST_F(ReinforcementPages, EdgeKindsSetTheirValuesAndThePanelHeight)
{
    struct Case {
        int kind;
        float spacing, bar, usedStirrup;
        int panel;
    } const cases[] = {
        {1, 175, 12, 8, 84},
        {2, 100, 12, 8, 84},
        {3, 100, 12, 8, 266}, // bar and used stirrup stay from kind 2
        {0, 100, 12, 8, 84},
    };
    for (int p = 1; p <= 10; ++p) ds->RandDurchmesBug[p] = ds->RandDurchmesBugAlt[p] = 10;
    for (const Case& c : cases) {
        fake.calls.clear();
        Choose(form06.CB_RandBewehrung, c.kind);
        EXPECT_EQ(ds->RandBewehrung, c.kind);
        EXPECT_EQ(fake.panelHeights[6], c.panel) << c.kind;
        for (int p = 1; p <= 10; ++p) {
            EXPECT_FLOAT_EQ(ds->RandBugelAbstand[p], c.spacing) << c.kind;
            EXPECT_FLOAT_EQ(ds->DurchmesRand2[p], c.bar) << c.kind;
            EXPECT_FLOAT_EQ(ds->RandDurchmesBugUsed[p], c.usedStirrup) << c.kind;
        }
        EXPECT_TRUE(fake.calls.contains(QStringLiteral("ClearMessageList"))) << c.kind;
        EXPECT_EQ(fake.calls.last(), QStringLiteral("RedrawChannelViews")) << c.kind;
    }
    // Kind 3 grew the panel before its checks and set 6 mm stirrups after them.
    Choose(form06.CB_RandBewehrung, 3);
    EXPECT_LT(fake.calls.lastIndexOf(QStringLiteral("SetCategoryPanelHeight(6, 266)")),
              fake.calls.lastIndexOf(QStringLiteral("ClearMessageList")));
    for (int p = 1; p <= 10; ++p) {
        EXPECT_FLOAT_EQ(ds->RandDurchmesBug[p], 6);
        EXPECT_FLOAT_EQ(ds->RandDurchmesBugAlt[p], 6);
    }
}

TEST_F(ReinforcementPages, StirrupRadiosSetTheShapeListAndTheShapeTogether)
{
    Choose(form06.CB_Bugelform2, 1); // hooked plug-in stirrups
    form06.RB_GeschloseneBu->setChecked(true);
    EXPECT_EQ(form06.CB_Bugelform2->currentText(), QStringLiteral("Bügel mit Haken"));
    EXPECT_FALSE(form06.CB_Bugelform2->isEnabled());
    for (int p = 1; p <= 10; ++p) EXPECT_FLOAT_EQ(ds->Bugelform2[p], 1);

    form06.RB_SteckerBu->setChecked(true);
    EXPECT_EQ(form06.CB_Bugelform2->currentText(), QStringLiteral("Gerade Bügel"));
    EXPECT_TRUE(form06.CB_Bugelform2->isEnabled());
    // The design run uses what the page shows: straight.
    for (int p = 1; p <= 10; ++p) EXPECT_FLOAT_EQ(ds->Bugelform2[p], 0);
    EXPECT_EQ(dm.writes.size(), 3);
}

TEST_F(ReinforcementPages, EdgeLegIsRaisedAcrossTheEdgeDistance)
{
    struct Case {
        int diameterItem;
        const char* shown;
    } const cases[] = {{2, "205"}, {0, "185"}}; // 150 - 25 + 10 x 8, + 10 x 6
    ds->Randabstand4 = 150;
    ds->BetonDeckung = 25;
    for (const Case& c : cases) {
        Choose(form06.CB_DurchmesBug, c.diameterItem);
        form06.E_SchenkelLgQ->setText(QStringLiteral("50"));
        form06.E_SchenkelLgQExit();
        EXPECT_EQ(form06.E_SchenkelLgQ->text(), QString::fromLatin1(c.shown));
        for (int p = 1; p <= 10; ++p)
            EXPECT_FLOAT_EQ(ds->minSchenkelLgQ[p], QString::fromLatin1(c.shown).toFloat());
    }
}

TEST_F(ReinforcementPages, LongEdgeLegWidensAnUntickedEdgeC12)
{
    ds->Randabstand4 = ds->Randabstand3 = 150;
    ds->BetonDeckung = 25;
    Choose(form06.CB_RandBewehrung, 3);
    // 300 mm leg > 150 + 150 - 2 x 25: c1,2 := 2 x 25 + 300 - 150.
    form06.E_SchenkelLgQ->setText(QStringLiteral("300"));
    form06.E_SchenkelLgQExit();
    EXPECT_EQ(form03.E_Randabstand3->text(), QStringLiteral("200"));
    EXPECT_FLOAT_EQ(ds->Randabstand3, 200);

    // A ticked c1,2 is the user's: it stays.
    form03.ChB_Randabstand3->setChecked(true);
    ds->Randabstand3 = 150;
    form03.E_Randabstand3->setText(QStringLiteral("150"));
    form06.E_SchenkelLgQ->setText(QStringLiteral("300"));
    form06.E_SchenkelLgQExit();
    EXPECT_EQ(form03.E_Randabstand3->text(), QStringLiteral("150"));
    EXPECT_FLOAT_EQ(ds->Randabstand3, 150);
}

TEST_F(ReinforcementPages, EachPageKeepsItsOwnBondCondition)
{
    for (bool edgePageFirst : {false, true}) {
        Choose(form05.CB_Verbund, 0);
        Choose(form06.CB_Verbund2, 1);
        if (edgePageFirst) Choose(form06.CB_Verbund2, 0);
        Choose(form05.CB_Verbund, 1);
        if (!edgePageFirst) Choose(form06.CB_Verbund2, 0);
        EXPECT_EQ(form05.CB_Verbund->currentText(), QStringLiteral("mäßig (VB II)"));
        EXPECT_EQ(form06.CB_Verbund2->currentText(), QStringLiteral("gut (VB I)"));
        EXPECT_FLOAT_EQ(ds->TensionReinforcementBond, BondCondition::Moderate) << edgePageFirst;
        EXPECT_FLOAT_EQ(ds->Verbund, BondCondition::Good) << edgePageFirst;
    }
}

TEST_F(ReinforcementPages, LegMessageFollowsTheTickAndTheShape)
{
    ds->MsgTensionReinforcementLegTooLong = QStringLiteral("leg too long");
    const int p = ds->Schienenprofil;
    ds->BetonDicke = 240;
    ds->minSchenkelLgZ[p] = 400; // deeper than the member
    form05.ChB_Zbewehrung->setChecked(true);
    EXPECT_TRUE(HasMessage(QStringLiteral("leg too long")));
    form05.ChB_Zbewehrung->setChecked(false);
    EXPECT_FALSE(HasMessage(QStringLiteral("leg too long")));

    // A shape choice reruns the checks too: here the leg has come back
    // within the member meanwhile.
    form05.ChB_Zbewehrung->setChecked(true);
    ds->minSchenkelLgZ[p] = 100;
    Choose(form05.CB_Bugelform, 1);
    EXPECT_FALSE(HasMessage(QStringLiteral("leg too long")));
}

TEST_F(ReinforcementPages, ControlsSetFromCodeRunTheirHandlersByTheProgramsRules)
{
    // A radio checked from code runs its handler once; unchecking runs nothing.
    form04.RB_Dicht->setChecked(true);
    EXPECT_EQ(ds->ReinforcementDensity, ReinforcementDensity::Dense);
    EXPECT_EQ(dm.writes, QStringList{QStringLiteral("Menu04")});
    SetRadioChecked(form04.RB_Dicht, false);
    EXPECT_FALSE(form04.RB_Dicht->isChecked());
    EXPECT_FALSE(form04.RB_Normal->isChecked() || form04.RB_Unbewehrter->isChecked());
    EXPECT_EQ(ds->ReinforcementDensity, ReinforcementDensity::Dense);
    EXPECT_EQ(dm.writes.size(), 1);
    // The density radios neither redraw nor check.
    EXPECT_TRUE(fake.calls.isEmpty());

    // A list index set from code runs nothing.
    form06.CB_RandBewehrung->setCurrentIndex(3);
    form05.CB_Verbund->setCurrentIndex(1);
    EXPECT_EQ(ds->RandBewehrung, 0);
    EXPECT_FLOAT_EQ(ds->TensionReinforcementBond, BondCondition::Good);
    EXPECT_TRUE(fake.calls.isEmpty());

    // Under the write guard a loader's ticks and radios do all but write.
    {
        TDataModule1::RowWriteGuard hold(&dm);
        form05.ChB_Zbewehrung->setChecked(true);
        form06.RB_GeschloseneBu->setChecked(true);
        form04.RB_Normal->setChecked(true);
    }
    EXPECT_EQ(ds->ZbewehrungEnable, 1);
    EXPECT_TRUE(form05.CB_Verbund->isEnabled());
    EXPECT_EQ(form06.CB_Bugelform2->currentIndex(), 1);
    EXPECT_FLOAT_EQ(ds->Bugelform2[1], 1);
    EXPECT_EQ(ds->ReinforcementDensity, ReinforcementDensity::Normal);
    EXPECT_EQ(dm.writes.size(), 1);
}

TEST_F(ReinforcementPages, ALegTextThatDoesNotConvertKeepsTheStoredLeg)
{
    QStringList boxes;
    SetErrorBoxForTesting([&](const QString& m) { boxes << m; });
    ds->MsgInvalidNumber = QStringLiteral("'%1' ist keine gültige Zahl.");
    ds->SilentCommit = 1;
    form06.E_SchenkelLgQ->setText(QStringLiteral("2O0")); // pasted with a letter O
    form06.E_SchenkelLgQExit();
    SetErrorBoxForTesting({});
    EXPECT_EQ(boxes, QStringList{QStringLiteral("'2O0' ist keine gültige Zahl.")});
    EXPECT_EQ(form06.E_SchenkelLgQ->text(), QStringLiteral("185"));
    EXPECT_FLOAT_EQ(ds->minSchenkelLgQ[ds->Schienenprofil], 185);
    EXPECT_EQ(ds->SilentCommit, 0);
    EXPECT_TRUE(dm.writes.isEmpty());

    // An emptied edit takes the stored leg.
    form05.E_SchenkelLgZ->clear();
    form05.E_SchenkelLgZExit();
    EXPECT_EQ(form05.E_SchenkelLgZ->text(), QStringLiteral("180"));
}

TEST_F(ReinforcementPages, EdgeBarDiameterHasAHolderOnly)
{
    EXPECT_EQ(form06.CB_DurchmesRand2->count(), 6);
    EXPECT_EQ(form06.CB_DurchmesRand2->currentText(), QStringLiteral("12"));
    EXPECT_EQ(form06.CB_DurchmesRand2->itemText(5), QStringLiteral("16"));
    EXPECT_FALSE(form06.CB_DurchmesRand2->isVisibleTo(&form06));
    EXPECT_EQ(form06.CB_DurchmesRand2->parentWidget(), &form06); // never docked
}

TEST_F(ReinforcementPages, PageServicesAnswerForThesePages)
{
    // The design run writes the leg edits; the checks read tick, lists and radios.
    pages.SetText(EditId::Form05_E_SchenkelLgZ, QStringLiteral("210"));
    pages.SetText(EditId::Form06_E_SchenkelLgQ, QStringLiteral("230"));
    EXPECT_EQ(form05.E_SchenkelLgZ->text(), QStringLiteral("210"));
    EXPECT_EQ(form06.E_SchenkelLgQ->text(), QStringLiteral("230"));
    form05.ChB_Zbewehrung->setChecked(true);
    form06.RB_GeschloseneBu->setChecked(true);
    Choose(form06.CB_RandBewehrung, 3);
    Choose(form05.CB_DurchmesBug, 2);
    EXPECT_TRUE(pages.IsChecked(CheckId::Form05_ChB_Zbewehrung));
    EXPECT_TRUE(pages.IsChecked(CheckId::Form06_RB_GeschloseneBu));
    EXPECT_FALSE(pages.IsChecked(CheckId::Form06_RB_SteckerBu));
    EXPECT_EQ(pages.ItemIndex(ListId::Form06_CB_RandBewehrung), 3);
    EXPECT_EQ(pages.ItemIndex(ListId::Form05_CB_DurchmesBug), 2);
    EXPECT_EQ(pages.ItemIndex(ListId::Form06_CB_Bugelform2), 1);
    EXPECT_EQ(pages.ItemIndex(ListId::Form05_CB_Bugelform), 0);
    EXPECT_EQ(pages.ItemIndex(ListId::Form06_CB_DurchmesBug), 0);

    // The defaults make the pages dock again.
    SetDefaultDesignState(*ds, sv);
    EXPECT_FALSE(form04.docked() || form05.docked() || form06.docked());
}

} // namespace
