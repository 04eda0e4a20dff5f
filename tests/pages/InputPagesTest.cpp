// Channel and T-bolt page and concrete page: the clamps of every numeric
// edit at both ends, the profile and material rules, the rules for controls
// set from code, the write guard, SilentCommit, refused texts and hints.
#include "pages/Form02_SchieneSchraube.h"
#include "pages/Form03_Beton.h"
#include "pages/PageControls.h"
#include "pages/common/PageKit.h"

#include "widgets/ErrorBox.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "project/DataModule.h"

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

#include "pages/support/LocaleScope.h"

#include <functional>
#include <memory>

using namespace brevanto;

namespace {

struct ChannelAndConcreteCountingDataModule : TDataModule1 {
    int rows02 = 0, rows03 = 0;
    void Update_Menu02_Schieneschraube() override { ++rows02; }
    void Update_Menu03_Beton() override { ++rows03; }
};

struct RecordingHints : HintPictureService {
    QStringList calls;
    void ShowHintPicture(int id, int show) override { calls << QStringLiteral("%1/%2").arg(id).arg(show); }
    void MoveHintWindow(const QPoint&) override {}
};

struct Pages : ::testing::Test {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    PageControlServices controls;
    Services sv{controls, fake, fake, fake, fake};
    ChannelAndConcreteCountingDataModule dm;
    std::unique_ptr<TForm02_SchieneSchraube> f2;
    std::unique_ptr<TForm03_Beton> f3;
    QStringList boxes;

    void SetUp() override
    {
        DataModule1 = &dm;
        SetErrorBoxForTesting([this](const QString& m) { boxes << m; });
        const PageContext context{*ds, sv, {}, {}, {}};
        f2 = std::make_unique<TForm02_SchieneSchraube>(context, controls);
        f3 = std::make_unique<TForm03_Beton>(context, controls);
        Form02_SchieneSchraube = f2.get();
        Form03_Beton = f3.get();
        // German texts, as the language routine gives them.
        f2->MaterialItemTexts = {"feuerverzinkt", "Edelstahl"};
        f2->AllChannelsText = "Alle Schienen";
        f2->LengthTypeItemTexts = {"Standard", "Benutzerdefiniert"};
        f2->SteelGradeItemTexts = {"verzinkt 4.6 bzw. 8.8", "Edelstahl A4-50 bzw. A4-70"};
        f3->CubeStrengthTexts = {"Würfel", " N/mm²"};
        f3->ConcreteConditionItemTexts = {"gerissener Beton", "ungerissener Beton"};
        ds->MaterialSuffixText = "fv";
        SetDefaultDesignState(*ds, sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp, {"Einzellast", "Lastpaar", "regelmäßig", "beliebige Last"}, 0);
        f2->InitPage();
        f3->InitPage();
        fake.calls.clear();
        dm.rows02 = dm.rows03 = 0;
    }
    void TearDown() override
    {
        Form02_SchieneSchraube = nullptr;
        Form03_Beton = nullptr;
        DataModule1 = nullptr;
        SetErrorBoxForTesting({});
    }
    // A choice of the user in a list.
    static void Choose(VclComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    void ChooseProfile4025() { Choose(f2->CB_Schienenprofil, 3); }
    // Profile list item profileItem, a free length of 500 mm, two anchors typed.
    void TypeTwoAnchorsOnAFreeLength(int profileItem)
    {
        Choose(f2->CB_Schienenprofil, profileItem);
        Choose(f2->CB_TypLange, 1);
        f2->E_Lange->setText("500");
        f2->E_LangeExit();
        f2->ChB_AnzahlAnker->setChecked(true);
        f2->ChB_AnzahlAnkerClick();
        f2->E_AnzahlAnker->setText("2");
        f2->E_AnzahlAnkerExit();
    }
    int Count(const QString& call) const { return static_cast<int>(fake.calls.count(call)); }
};

} // namespace

TEST_F(Pages, InitialisedPageShowsTheDefaultLengthAndAnchorCount)
{
    EXPECT_EQ(f2->CB_Lange->currentText(), QStringLiteral("200"));
    EXPECT_EQ(f2->E_AnzahlAnker->text(), QString::number(ds->AnzahlAnker[ds->Schienenprofil]));
    EXPECT_EQ(f2->CB_TypLange->count(), 2);
    EXPECT_EQ(f2->CB_Schienenprofil->count(), 10);
    EXPECT_EQ(f2->CB_Schienenprofil->itemText(3), QStringLiteral("KLVA 40/25-fv"));
    EXPECT_EQ(f3->E_BetonDicke->text(), QStringLiteral("240"));
    EXPECT_EQ(f3->E_BetonDeckung->text(), QStringLiteral("25"));
    EXPECT_EQ(f3->CB_Beton->currentIndex(), 4);
    EXPECT_TRUE(f3->RB_BetonNormal->isChecked());
    EXPECT_FALSE(f3->RB_BetonLeicht->isEnabled());
    EXPECT_FALSE(f3->E_Randabstand4->isEnabled());
    EXPECT_FALSE(f2->E_AnzahlAnker->isEnabled());
    EXPECT_FALSE(f2->ChB_Langloch->isVisibleTo(f2->GrB_Schraube));
}

TEST_F(Pages, ProfileChoiceAndAllChannels)
{
    ChooseProfile4025();
    EXPECT_EQ(ds->Schienenprofil, 3);
    EXPECT_EQ(ds->ProfilesToDesign, 1);
    EXPECT_EQ(dm.rows02, 1);
    EXPECT_GE(Count("RedrawChannelViews"), 1);
    EXPECT_GE(Count("ClearMessageList"), 1);
    ds->ChannelLength = 90.0f;
    Choose(f2->CB_Schienenprofil, 0);
    EXPECT_EQ(ds->Schienenprofil, 1); // the pages work with profile 1 meanwhile
    EXPECT_EQ(ds->ProfilesToDesign, ds->ProfileCount);
    EXPECT_EQ(ds->ChannelLength, 100.0f); // profile 1's shortest channel
    EXPECT_EQ(f2->E_Lange->text(), QStringLiteral("100"));
}

TEST_F(Pages, MaterialChangeAppliesTheRuleOfAllChannels)
{
    Choose(f2->CB_Schienenprofil, 9); // KLVA 52/34, not made in stainless steel
    ASSERT_EQ(ds->Schienenprofil, 9);
    Choose(f2->CB_Material, 1);
    EXPECT_EQ(f2->CB_Schienenprofil->count(), 7);
    EXPECT_EQ(f2->CB_Schienenprofil->currentIndex(), 0);
    EXPECT_EQ(f2->CB_Schienenprofil->itemText(6), QStringLiteral("KLVA 72/49-A4"));
    EXPECT_EQ(ds->Schienenprofil, 1);
    EXPECT_EQ(ds->ProfilesToDesign, 6);
    EXPECT_EQ(ds->Material, 2);
    EXPECT_EQ(ds->Werkstoffgute, 2);
    EXPECT_EQ(f2->CB_Werkstoffgute->currentIndex(), 1);
    EXPECT_GE(Count("ClearMessageList"), 1);
}

TEST_F(Pages, ChoosingTheShownEntryAgainRunsNothing)
{
    ChooseProfile4025();
    fake.calls.clear();
    f2->CB_Schienenprofil->showPopup();
    emit f2->CB_Schienenprofil->activated(3);
    f2->CB_Schienenprofil->hidePopup();
    EXPECT_TRUE(fake.calls.isEmpty());
    // An index set from code runs nothing either.
    f2->CB_Schienenprofil->setCurrentIndex(5);
    EXPECT_EQ(ds->Schienenprofil, 3);
}

TEST_F(Pages, ChannelPageClampsAtBothEnds)
{
    LocaleScope scope("de_DE");
    struct Case {
        const char* name;
        int profileItem;
        VclEdit* TForm02_SchieneSchraube::*edit;
        void (TForm02_SchieneSchraube::*exit)();
        const char* typed;
        const char* shown;
    } cases[] = {
        {"length, all channels", 0, &TForm02_SchieneSchraube::E_Lange, &TForm02_SchieneSchraube::E_LangeExit, "120", "170"},
        {"length, 40/25", 3, &TForm02_SchieneSchraube::E_Lange, &TForm02_SchieneSchraube::E_LangeExit, "50", "100"},
        {"length, longest", 3, &TForm02_SchieneSchraube::E_Lange, &TForm02_SchieneSchraube::E_LangeExit, "20000", "9850"},
        {"count empty", 3, &TForm02_SchieneSchraube::E_AnzahlAnker, &TForm02_SchieneSchraube::E_AnzahlAnkerExit, "", "2"},
        {"count 0", 3, &TForm02_SchieneSchraube::E_AnzahlAnker, &TForm02_SchieneSchraube::E_AnzahlAnkerExit, "0", "2"},
        {"count 1", 3, &TForm02_SchieneSchraube::E_AnzahlAnker, &TForm02_SchieneSchraube::E_AnzahlAnkerExit, "1", "2"},
        {"count 51", 3, &TForm02_SchieneSchraube::E_AnzahlAnker, &TForm02_SchieneSchraube::E_AnzahlAnkerExit, "51", "50"},
        {"count 7", 3, &TForm02_SchieneSchraube::E_AnzahlAnker, &TForm02_SchieneSchraube::E_AnzahlAnkerExit, "07", "07"},
        {"fixture -", 3, &TForm02_SchieneSchraube::E_Anbauteildicke, &TForm02_SchieneSchraube::E_AnbauteildickeExit, "-5", "0"},
    };
    for (const Case& c : cases) {
        Choose(f2->CB_Schienenprofil, c.profileItem);
        VclEdit* edit = (*f2).*c.edit;
        edit->setText(QString::fromLatin1(c.typed));
        ((*f2).*c.exit)();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.name;
    }
    EXPECT_EQ(ds->ChannelLength, 9850.0f);
    EXPECT_EQ(ds->AnzahlAnker[3], 7);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Pages, RestraintDegreeAndWasher)
{
    LocaleScope scope("de_DE");
    struct Case {
        const char* typed;
        const char* shown;
        float stored;
    } cases[] = {{"2,5", "2,0", 2.0f}, {"0,5", "1,0", 1.0f}, {"", "1,0", 1.0f}, {".5", "1,0", 1.0f}, {"1.5", "1,5", 1.5f}};
    for (const Case& c : cases) {
        f2->E_Einspanngrad->setText(QString::fromLatin1(c.typed));
        f2->E_EinspanngradExit(f2->E_Einspanngrad);
        EXPECT_EQ(f2->E_Einspanngrad->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(ds->Einspanngrad, c.stored) << c.typed;
    }
    f2->E_KonsoleEinspanngrad->setText("1,7");
    f2->E_EinspanngradExit(f2->E_KonsoleEinspanngrad);
    EXPECT_FLOAT_EQ(ds->KonsoleEinspanngrad, 1.7f);
    EXPECT_EQ(ds->Einspanngrad, 1.5f);

    ds->Zahnschebendicke = 4.0f;
    f2->E_Zahnschebendicke->setText("0");
    f2->E_ZahnschebendickeExit();
    EXPECT_EQ(ds->Zahnschebendicke, 4.0f);
    EXPECT_EQ(f2->E_Zahnschebendicke->text(), QStringLiteral("4"));
}

TEST_F(Pages, StandOffTickSetsAndClearsTheDistance)
{
    f2->ChB_AbstMont->setChecked(true);
    f2->E_Abstand->setText("30");
    f2->E_AbstandExit();
    EXPECT_EQ(ds->Abstand, 30.0f);
    fake.calls.clear();
    f2->ChB_AbstMont->setChecked(false);
    EXPECT_EQ(ds->Abstand, 0.0f);
    EXPECT_EQ(f2->E_Abstand->text(), QStringLiteral("0"));
    EXPECT_FALSE(f2->E_Einspanngrad->isEnabled());
    EXPECT_EQ(Count("RedrawChannelViews"), 1);
    EXPECT_EQ(Count("ClearMessageList"), 1);
}

TEST_F(Pages, ConcretePageClampsAtBothEnds)
{
    ChooseProfile4025();
    struct Case {
        const char* name;
        VclEdit* TForm03_Beton::*edit;
        void (TForm03_Beton::*exit)();
        const char* typed;
        const char* shown;
    } cases[] = {
        {"c1,1 low", &TForm03_Beton::E_Randabstand4, &TForm03_Beton::E_Randabstand4Exit, "10", "50"},
        {"c1,1 at limit", &TForm03_Beton::E_Randabstand4, &TForm03_Beton::E_Randabstand4Exit, "50", "50"},
        {"c1,1 high", &TForm03_Beton::E_Randabstand4, &TForm03_Beton::E_Randabstand4Exit, "5000", "2000"},
        {"c1,2 low", &TForm03_Beton::E_Randabstand3, &TForm03_Beton::E_Randabstand3Exit, "10", "50"},
        {"c2,1 low", &TForm03_Beton::E_Randabstand1, &TForm03_Beton::E_Randabstand1Exit, "10", "25"},
        {"c2,2 high", &TForm03_Beton::E_Randabstand2, &TForm03_Beton::E_Randabstand2Exit, "5000", "2000"},
        {"thickness high", &TForm03_Beton::E_BetonDicke, &TForm03_Beton::E_BetonDickeExit, "1500", "1000"},
        {"thickness thin", &TForm03_Beton::E_BetonDicke, &TForm03_Beton::E_BetonDickeExit, "50", "50"},
        {"cover low", &TForm03_Beton::E_BetonDeckung, &TForm03_Beton::E_BetonDeckungExit, "5", "20"},
        {"cover high", &TForm03_Beton::E_BetonDeckung, &TForm03_Beton::E_BetonDeckungExit, "150", "100"},
        {"cover empty", &TForm03_Beton::E_BetonDeckung, &TForm03_Beton::E_BetonDeckungExit, "", "100"},
    };
    for (const Case& c : cases) {
        VclEdit* edit = (*f3).*c.edit;
        edit->setText(QString::fromLatin1(c.typed));
        fake.calls.clear();
        ((*f3).*c.exit)();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(Count("ClearMessageList"), 1) << c.name; // the checks run after each
    }
    EXPECT_EQ(ds->Randabstand4, 2000.0f);
    EXPECT_EQ(ds->Randabstand1, 25.0f);
    EXPECT_EQ(ds->BetonDicke, 50.0f);
    EXPECT_EQ(ds->BetonDeckung, 100.0f);
}

TEST_F(Pages, WithABracketEachHandlerRedrawsTheViewsInItsOwnOrder)
{
    // The bracket plan view reruns the bracket analysis, which rewrites the
    // T-bolt loads; whether the channel views are drawn before or after it
    // is each handler's own rule.
    ds->KonBerJ = 1;
    const QStringList channelFirst{"RedrawChannelViews", "RedrawBracketViews"};
    const QStringList bracketFirst{"RedrawBracketViews", "RedrawChannelViews"};
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList redraws;
    } cases[] = {
        {"fixture thickness", [&] { f2->E_Anbauteildicke->setText("15"); f2->E_AnbauteildickeExit(); }, channelFirst},
        {"serrated washer", [&] { f2->E_Zahnschebendicke->setText("4"); f2->E_ZahnschebendickeExit(); }, channelFirst},
        {"additional anchor", [&] { f2->ChB_ZusSchAnker->setChecked(true); }, channelFirst},
        {"bolt size", [&] { Choose(f2->CB_Durchmesser, 4); }, channelFirst},
        {"anchor count", [&] { f2->E_AnzahlAnker->setText("3"); f2->E_AnzahlAnkerExit(); }, bracketFirst},
        {"member thickness", [&] { f3->E_BetonDicke->setText("250"); f3->E_BetonDickeExit(); }, bracketFirst},
        {"edge c1,1", [&] { f3->E_Randabstand4->setText("120"); f3->E_Randabstand4Exit(); }, bracketFirst},
    };
    for (const Case& c : cases) {
        fake.calls.clear();
        c.run();
        QStringList redraws;
        for (const QString& call : fake.calls)
            if (call.startsWith("Redraw")) redraws << call;
        EXPECT_EQ(redraws.join(", ").toStdString(), c.redraws.join(", ").toStdString()) << c.name;
    }
}

TEST_F(Pages, GroupedNumberPastedUnderGermanLocaleIsRefusedAndTheStoredValueComesBack)
{
    LocaleScope scope("de_DE");
    f3->E_BetonDicke->setText("1.234");
    ds->SilentCommit = 1;
    f3->E_BetonDickeExit();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("1.234"));
    EXPECT_EQ(ds->BetonDicke, 240.0f);
    EXPECT_EQ(f3->E_BetonDicke->text(), QStringLiteral("240"));
    EXPECT_EQ(dm.rows03, 0);
    EXPECT_EQ(ds->SilentCommit, 0); // later redraws are not skipped
}

TEST_F(Pages, SilentCommitStoresAndWritesButDrawsNothing)
{
    ds->SilentCommit = 1;
    f3->E_BetonDicke->setText("300");
    f3->E_BetonDickeExit();
    EXPECT_EQ(ds->BetonDicke, 300.0f);
    EXPECT_EQ(dm.rows03, 1);
    EXPECT_EQ(Count("RedrawChannelViews"), 0);
    EXPECT_EQ(ds->SilentCommit, 0);
    EXPECT_EQ(Count("ClearMessageList"), 1);
    f3->E_BetonDicke->setText("310");
    f3->E_BetonDickeExit();
    EXPECT_EQ(Count("RedrawChannelViews"), 1);
}

TEST_F(Pages, EdgeTickFromCodeRunsOncePerChangeAndWritesNothingUnderTheGuard)
{
    {
        TDataModule1::RowWriteGuard hold(&dm);
        f3->ChB_Randabstand4->setChecked(true);
        f3->ChB_Randabstand4->setChecked(true); // no change: nothing
    }
    EXPECT_EQ(ds->Randabstand4Enable, 1);
    EXPECT_TRUE(f3->E_Randabstand4->isEnabled());
    EXPECT_EQ(Count("ClearMessageList"), 1);
    EXPECT_EQ(Count("RedrawChannelViews"), 1);
    EXPECT_EQ(dm.rows03, 0);
    // The shown value in the shortest form.
    EXPECT_EQ(f3->E_Randabstand4->text(), FormatGeneral(ds->Randabstand4));
    f3->ChB_Randabstand4->setChecked(false);
    EXPECT_EQ(ds->Randabstand4Enable, 0);
    EXPECT_EQ(dm.rows03, 1);
}

TEST_F(Pages, EdgeTickRedrawsAlsoWhileSilentAndC2TicksRunTheChecks)
{
    ds->SilentCommit = 1;
    f3->ChB_Randabstand1->setChecked(true);
    EXPECT_EQ(Count("RedrawChannelViews"), 1);
    EXPECT_EQ(Count("ClearMessageList"), 1);
}

TEST_F(Pages, UntickingC12FitsThePlugInStirrupLeg)
{
    controls.RegisterCheck(CheckId::Form06_RB_SteckerBu, nullptr);
    // Plug-in stirrups are on the edge reinforcement page; stand in with a box.
    VclCheckBox plugIn;
    plugIn.setChecked(true);
    controls.RegisterCheck(CheckId::Form06_RB_SteckerBu, &plugIn);
    ds->RandBewehrung = 3;
    ds->Randabstand4 = 100.0f;
    ds->Randabstand3 = 150.0f;
    ds->BetonDeckung = 25.0f;
    ds->minSchenkelLgQ[ds->Schienenprofil] = 250.0f;
    f3->ChB_Randabstand3->setChecked(true);
    f3->ChB_Randabstand3->setChecked(false);
    EXPECT_EQ(ds->Randabstand3, 200.0f); // 2 x 25 + 250 - 100
    EXPECT_EQ(f3->E_Randabstand3->text(), QStringLiteral("200"));
}

TEST_F(Pages, HintPicturesFollowHintEnab)
{
    RecordingHints hints;
    SetHintPictureService(&hints);
    const auto hover = [](QWidget* w) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    };
    ds->HintEnab = 1;
    hover(f2->ChB_AbstMont);
    hover(f3->CB_Beton);
    hover(f3->L_Vgrund);
    hover(f3->ChB_Randabstand2);
    ds->HintEnab = 0;
    hover(f3->L_Betongute);
    SetHintPictureService(nullptr);
    EXPECT_EQ(hints.calls, QStringList({"21/1", "21/0", "31/1", "31/0", "32/1", "31/0", "33/1", "31/0",
                                        "31/0", "31/0"}));
}

TEST_F(Pages, ToolTipsShowOnlyWhileHintsAreOn)
{
    // The gate takes the tool-tip event first while hints are off.
    f2->GrB_Schiene->show();
    const auto tipShown = [&] {
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), f2->ChB_ZusSchAnker->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(f2->ChB_ZusSchAnker, &tip);
        return QToolTip::text() == f2->ChB_ZusSchAnker->toolTip();
    };
    f2->ChB_ZusSchAnker->setToolTip("Zusätzlicher Schienenanker");
    ds->HintEnab = 0;
    EXPECT_FALSE(tipShown());
    ds->HintEnab = 1;
    EXPECT_TRUE(tipShown());
}

TEST_F(Pages, StandardLengthTypeRoundsAFreeLengthUpAndKeepsIt)
{
    Choose(f2->CB_TypLange, 1);
    EXPECT_TRUE(f2->ChB_AnzahlAnker->isEnabled());
    f2->E_Lange->setText("420");
    f2->E_LangeExit();
    ASSERT_EQ(ds->ChannelLength, 420.0f);
    f2->ChB_AnzahlAnker->setChecked(true);
    Choose(f2->CB_TypLange, 0);
    EXPECT_FALSE(f2->ChB_AnzahlAnker->isChecked());
    // Up to a standard length of the list, shown by the list and kept by the
    // free-length edit that the untick commits again.
    EXPECT_GE(ds->ChannelLength, 420.0f);
    EXPECT_LE(ds->ChannelLength, 550.0f);
    EXPECT_EQ(f2->CB_Lange->currentText(), FormatFixed(ds->ChannelLength, 6, 0));
    EXPECT_EQ(f2->E_Lange->text(), f2->CB_Lange->currentText());
}

// A free length counts the anchors of every profile whose count is not
// typed, as the design run will: a profile chosen next shows the count of
// this length whether or not a run came in between, and the count typed
// for the current profile stays.
TEST_F(Pages, AFreeLengthCountsTheAnchorsOfEveryProfileWhoseCountIsNotTyped)
{
    TypeTwoAnchorsOnAFreeLength(1); // 28/15
    f2->E_Lange->setText("700");
    f2->E_LangeExit();
    EXPECT_EQ(ds->AnzahlAnker[1], 2);
    EXPECT_EQ(f2->E_AnzahlAnker->text(), QStringLiteral("2"));
    // n = ceil((L - 2e) / s_max) + 1: 38/17 (e = 25, s_max = 200) 3.25 -> 5;
    // 72/49 (e = 35, s_max = 400) 1.575 -> 3.
    EXPECT_EQ(ds->AnzahlAnker[6], 3);
    Choose(f2->CB_Schienenprofil, 2);
    EXPECT_EQ(ds->AnzahlAnker[2], 5);
    EXPECT_EQ(f2->E_AnzahlAnker->text(), QStringLiteral("5"));
}

// Over all channels the count typed belongs to the first profile, the one
// the pages and the next calculation work with: a new length after a run
// that chose another profile keeps it, and counts that run's profile anew.
TEST_F(Pages, AFreeLengthOverAllChannelsKeepsTheCountTypedAfterARunChoseAnotherProfile)
{
    TypeTwoAnchorsOnAFreeLength(0);
    ASSERT_EQ(ds->AnzahlAnker[1], 2);
    ds->Schienenprofil = 2; // the profile a run chose and shows
    ds->AnzahlAnker[2] = 9;
    f2->E_Lange->setText("700");
    f2->E_LangeExit();
    EXPECT_EQ(ds->AnzahlAnker[1], 2);
    // 38/17 (e = 25, s_max = 200): ceil(650 / 200) + 1 = 5.
    EXPECT_EQ(ds->AnzahlAnker[2], 5);
}

TEST_F(Pages, BracketLayoutSwapsTheBoltControlsAndClearsTheHiddenTick)
{
    f2->ChB_AbstMont->setChecked(true);
    f2->SetBracketLayout(true);
    EXPECT_FALSE(f2->ChB_AbstMont->isChecked());
    EXPECT_EQ(ds->Abstand, 0.0f);
    EXPECT_EQ(f2->ChB_Langloch->y(), 75);
    EXPECT_EQ(f2->E_KonsoleEinspanngrad->y(), 125);
    f2->ChB_Langloch->setChecked(true);
    EXPECT_EQ(ds->LanglochEnable, 1);
    f2->SetBracketLayout(false);
    EXPECT_EQ(ds->LanglochEnable, 0);
}

// The hint window as a person sees it: up or not, and which picture.
struct HintWindowState : HintPictureService {
    bool shown = false;
    int picture = 0;
    void ShowHintPicture(int id, int show) override
    {
        shown = show == 1;
        if (shown) picture = id;
    }
    void MoveHintWindow(const QPoint&) override {}
};

TEST_F(Pages, AHintPictureGoesWhenThePointerLeavesItsListAlsoAfterAPickThere)
{
    HintWindowState hint;
    SetHintPictureService(&hint);
    ds->HintEnab = 1;
    f3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f3.get()));
    const auto pointTo = [](QWidget* w) { QCursor::setPos(w->mapToGlobal(w->rect().center())); };
    const struct {
        const char* name;
        QComboBox* list;
        int picture;
        bool pick; // an item picked in the open list, or the list closed again
    } cases[] = {
        {"concrete class, item picked", f3->CB_Beton, 31, true},
        {"concrete member, item picked", f3->CB_Vgrund, 32, true},
        {"concrete class, list closed", f3->CB_Beton, 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pointTo(c.list);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(c.list, &enter);
        ASSERT_TRUE(hint.shown);
        EXPECT_EQ(hint.picture, c.picture);
        c.list->showPopup();
        QApplication::processEvents();
        // The pointer goes down into the open list, onto its last item.
        QAbstractItemView* popup = c.list->view();
        const QModelIndex last = popup->model()->index(popup->model()->rowCount() - 1, 0);
        const QPoint onItem = popup->visualRect(last).center();
        QCursor::setPos(popup->viewport()->mapToGlobal(onItem));
        QTest::mouseMove(popup->viewport(), onItem);
        if (c.pick) QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, onItem);
        else QTest::keyClick(popup, Qt::Key_Escape);
        // There the pointer rests, or moves a little, over what lies below
        // the list.
        QCursor::setPos(QCursor::pos() + QPoint(1, 1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !hint.shown; }, 2000)) << "the picture stays up";
    }
    SetHintPictureService(nullptr);
}
