// The bracket pages: the limits of the dimension pages of variants 1 and 2,
// the bolt and load placement, the variant-2 load distances, the load
// pages' clamps, the bolt grid of the general bracket (clamps, sort, add,
// remove) and the bracket rows put onto the pages from a file.
//
// Unless a test says otherwise: German locale, profile 40/25 (width 40, end
// distance 25) with bolt size M12 chosen on the channel page, a 1000 mm
// channel.
#include "pages/BracketRows.h"
#include "pages/Form09_3_Konsolenabmessungen.h"
#include "pages/Form09_Konsolenabmessungen.h"
#include "pages/Form10_KonsolenBelastung.h"

#include "widgets/ErrorBox.h"
#include "widgets/VclControls.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/ProductRules.h"
#include "design/support/FakeServices.h"
#include "pages/common/PageKit.h"
#include "pages/common/StringGrid.h"
#include "pages/support/LocaleScope.h"
#include "project/DataModule.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace brevanto;

namespace {

struct BracketPages : ::testing::Test {
    LocaleScope locale{"de_DE"};
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    FakeServices fake{ds.get()};
    TDataModule1 dm;
    std::unique_ptr<TDataModule1::RowWriteGuard> hold;
    TDataModule1* oldDm = DataModule1;
    std::unique_ptr<TForm09_1_Konsolenabmessungen> p1;
    std::unique_ptr<TForm09_2_Konsolenabmessungen> p2;
    std::unique_ptr<TForm09_3_Konsolenabmessungen> p3;
    std::unique_ptr<TForm10_1_KonsolenBelastung> l1;
    std::unique_ptr<TForm10_2_KonsolenBelastung> l2;
    std::unique_ptr<TForm10_3_KonsolenBelastung> l3;
    QStringList errors, warnings;

    void SetUp() override
    {
        SetDefaultDesignState(*ds, fake.sv);
        ds->Schienenprofil = ChannelProfile::P40_25;
        ds->Durchmesser[ChannelProfile::P40_25] = BoltSize::M12;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, ChannelProfile::P40_25);
        fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, BoltSize::M12);
        ds->ChannelLength = 1000;
        ds->MsgInvalidNumber = QStringLiteral("'%1' ist keine gültige Zahl.");
        const PageContext context{*ds, fake.sv, {}, {}, {}};
        p1 = std::make_unique<TForm09_1_Konsolenabmessungen>(context);
        p2 = std::make_unique<TForm09_2_Konsolenabmessungen>(context);
        p3 = std::make_unique<TForm09_3_Konsolenabmessungen>(context);
        l1 = std::make_unique<TForm10_1_KonsolenBelastung>(context);
        l2 = std::make_unique<TForm10_2_KonsolenBelastung>(context);
        l3 = std::make_unique<TForm10_3_KonsolenBelastung>(context);
        Form09_1_Konsolenabmessungen = p1.get();
        Form09_2_Konsolenabmessungen = p2.get();
        Form09_3_Konsolenabmessungen = p3.get();
        Form10_1_KonsolenBelastung = l1.get();
        Form10_2_KonsolenBelastung = l2.get();
        Form10_3_KonsolenBelastung = l3.get();
        DataModule1 = &dm;
        hold = std::make_unique<TDataModule1::RowWriteGuard>(dm);
        SetErrorBoxForTesting([this](const QString& m) { errors << m; });
        SetWarningBoxForTesting([this](const QString& m) { warnings << m; });
    }
    void TearDown() override
    {
        hold.reset();
        DataModule1 = oldDm;
        SetErrorBoxForTesting({});
        SetWarningBoxForTesting({});
        Form09_1_Konsolenabmessungen = nullptr;
        Form09_2_Konsolenabmessungen = nullptr;
        Form09_3_Konsolenabmessungen = nullptr;
        Form10_1_KonsolenBelastung = nullptr;
        Form10_2_KonsolenBelastung = nullptr;
        Form10_3_KonsolenBelastung = nullptr;
    }
    void open(int variant)
    {
        ds->KonBerJ = variant;
        p1->InitPage();
        p2->InitPage();
        p3->InitPage();
        l1->InitPage();
        l2->InitPage();
        l3->InitPage();
    }
    template <typename Handler>
    QString commit(QLineEdit* edit, const QString& text, Handler handler)
    {
        edit->setText(text);
        handler();
        return edit->text();
    }
    StringGrid& grid() { return *p3->StrGrid_3_Kon; }
    QString enterX(int row, const QString& text)
    {
        grid().SelectColumns(row, 1);
        grid().SetCells(1, row, text);
        p3->CommitBoltCell();
        for (int r = 1; r < grid().RowCount(); ++r)
            if (grid().Cells(0, r) == p3->BoltNamePrefix + QString::number(row)) return grid().Cells(1, r);
        return grid().Cells(1, row);
    }
};

TEST_F(BracketPages, DimensionLimitsOfVariantOne)
{
    open(1);
    ds->KonAr1 = 35;
    EXPECT_EQ(commit(p1->E_KonAr1, "15", [&] { p1->E_KonAr1Exit(); }), "35"); // below half the width 40
    EXPECT_EQ(commit(p1->E_KonAr1, "400", [&] { p1->E_KonAr1Exit(); }), "350");
    EXPECT_FLOAT_EQ(ds->KonAr1, 350);
    // Least bolt spacing of 40/25 with M12: 60 mm.
    EXPECT_EQ(commit(p1->E_KonB, "100", [&] { p1->E_KonBExit(); }), "120");
    EXPECT_EQ(commit(p1->E_KonB, "600", [&] { p1->E_KonBExit(); }), "500");
    EXPECT_EQ(commit(p1->E_KonDS, "30", [&] { p1->E_KonDSExit(); }), "60");
    EXPECT_FLOAT_EQ(ds->KonBoltDs, 60);
    EXPECT_EQ(commit(p1->E_KonAnz, "", [&] { p1->E_KonAnzExit(); }), "2");
    EXPECT_EQ(commit(p1->E_KonAnz, "1", [&] { p1->E_KonAnzExit(); }), "2");
    EXPECT_EQ(commit(p1->E_KonAnz, "12", [&] { p1->E_KonAnzExit(); }), "10");
    EXPECT_EQ(ds->KonBoltAnz, 10);
    EXPECT_EQ(ds->SilentCommit, 0);
}

TEST_F(BracketPages, HugeBoltSpacingIsCutToTheLongestChannel)
{
    open(1);
    ds->KonBoltAnz = 2;
    const QString shown = commit(p1->E_KonDS, "2147483647", [&] { p1->E_KonDSExit(); });
    ASSERT_TRUE(std::isfinite(ds->KonBoltDs));
    EXPECT_LT(ds->KonBoltDs, 100000.0f);
    EXPECT_GE(ds->KonBoltDs, 60.0f);
    EXPECT_EQ(shown, FormatFixed(ds->KonBoltDs, 6, 0)); // edit and field agree
    // A larger count brings the spacing down with it.
    commit(p1->E_KonAnz, "10", [&] { p1->E_KonAnzExit(); });
    EXPECT_LE(9 * ds->KonBoltDs, MaxUserChannelLength(*ds));
}

TEST_F(BracketPages, PressureStripLimits)
{
    open(1);
    ds->Randabstand4 = 100;
    ds->KonCp = 10;
    ds->KonBp = 40;
    EXPECT_EQ(commit(p1->E_KonBp, "60", [&] { p1->E_KonBpExit(); }), "40"); // 100 - 10 - 40 = 50
    EXPECT_EQ(commit(p1->E_KonBp, "5", [&] { p1->E_KonBpExit(); }), "10");
}

TEST_F(BracketPages, BoltsAndLoadsPlacedByTheCommits)
{
    open(1);
    ds->KonB = 200;
    ds->KonBoltAnz = 2;
    commit(p1->E_KonDS, "100", [&] { p1->E_KonDSExit(); });
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 50);
    EXPECT_FLOAT_EQ(ds->KonBoltX[2], 150);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 450);
    EXPECT_FLOAT_EQ(ds->LoadX[2], 550);
    EXPECT_EQ(ds->Lasttyp, LoadArrangement::Pair);
    EXPECT_FLOAT_EQ(ds->Lastabst, 100);

    commit(p1->E_KonDS, "80", [&] { p1->E_KonDSExit(); });
    commit(p1->E_KonAnz, "3", [&] { p1->E_KonAnzExit(); });
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 20);
    EXPECT_FLOAT_EQ(ds->KonBoltX[2], 100);
    EXPECT_FLOAT_EQ(ds->KonBoltX[3], 180);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 420);
    EXPECT_FLOAT_EQ(ds->LoadX[3], 580);
    EXPECT_EQ(ds->Lasttyp, LoadArrangement::Continuous);
    EXPECT_EQ(ds->AnzahlLast, 3);
}

TEST_F(BracketPages, VariantTwoKeepsItsLoadPointOnTheBracket)
{
    open(2);
    ds->Anbauteildicke = 10;
    ds->KonB = 200;
    ds->KonRiAb = 20;
    EXPECT_EQ(commit(p2->E_2_KonA, "195", [&] { p2->E_2_KonAExit(); }), "20");
    EXPECT_EQ(commit(p2->E_2_KonA, "190", [&] { p2->E_2_KonAExit(); }), "190");

    ds->KonAr2 = 80;
    ds->KonAy = 200;
    l2->E_First->setText("200");
    commit(p2->E_KonAr1, "80", [&] { p2->E_KonAr1Exit(); });
    EXPECT_FLOAT_EQ(ds->KonAy, 160);
    EXPECT_EQ(l2->E_First->text(), "160");

    ds->KonAz = 35;
    l2->E_Second->setText("35");
    commit(p2->E_KonH, "30", [&] { p2->E_KonHExit(); });
    EXPECT_FLOAT_EQ(ds->KonAz, 30);
    EXPECT_EQ(l2->E_Second->text(), "30");
    ds->KonH = 30;
    EXPECT_EQ(commit(p2->E_KonH, "5", [&] { p2->E_KonHExit(); }), "30"); // below t: previous kept
}

TEST_F(BracketPages, LoadPagesClampDistancesAndForcesUpwardOnly)
{
    open(3);
    ds->KonB = 200;
    EXPECT_EQ(commit(l3->E_First, "250", [&] { l3->FirstDistanceExit(); }), "200");
    EXPECT_EQ(commit(l3->E_First, "150", [&] { l3->FirstDistanceExit(); }), "150");
    EXPECT_FLOAT_EQ(ds->KonAx, 150);
    EXPECT_EQ(commit(l3->E_Nd, "1500", [&] { l3->ForceExit(l3->E_Nd, &DesignState::KonNd); }), "1000,00");
    EXPECT_EQ(commit(l3->E_Nd, "-1500", [&] { l3->ForceExit(l3->E_Nd, &DesignState::KonNd); }), "-1500,00");
    EXPECT_EQ(commit(l3->E_Mxd, "12,3", [&] { l3->ForceExit(l3->E_Mxd, &DesignState::KonMxd); }), "12,30");
    EXPECT_FLOAT_EQ(ds->KonMxd, 12.3f);
    // The fire controls carry no input.
    EXPECT_FALSE(l3->ChB_Brandbelastung->isEnabled());
    EXPECT_FALSE(l3->CB_Feuerwiderst->isEnabled());
    EXPECT_EQ(l3->CB_Feuerwiderst->count(), 0);
}

TEST_F(BracketPages, LoadPageOfAnotherVariantStaysUndocked)
{
    open(1);
    EXPECT_FALSE(l2->docked());
    EXPECT_TRUE(l1->docked());
    ds->KonBerJ = 2;
    l2->InitPage();
    EXPECT_TRUE(l2->docked());
}

TEST_F(BracketPages, BoltGridClampsToBracketAndChannel)
{
    ds->ChannelLength = 1050;
    ds->KonB = 200;
    open(3);
    ds->KonX = 100;
    EXPECT_EQ(enterX(2, "195"), "184"); // b - (10 + M12 radius 6)
    EXPECT_EQ(enterX(1, "5"), "16");
    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0); // "auto": M8
    EXPECT_EQ(enterX(1, "5"), "14");
    fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, BoltSize::M12);
    ds->KonX = 0;
    EXPECT_EQ(enterX(1, "5"), "25"); // the outer anchor's end distance wins
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 25);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 25);
    EXPECT_EQ(ds->Lasttyp, LoadArrangement::Any);
}

// With the bolt size left to the program, the page keeps a bolt as far from
// the bracket's ends as the size the design run begins with needs, 10 mm
// plus its radius, as the input checks judge it: a bolt the page takes
// lists no wrong bolt position. The galvanised 49/30 takes no M8 (M12: 16),
// stainless bolts in the 40/25 begin at M10 (15), the 72/49 at M20 (20).
TEST_F(BracketPages, BoltGridWithTheSizeLeftToTheRunKeepsTheClearanceOfItsFirstSize)
{
    const struct {
        int profile;
        int material; // bolt material list: 0 galvanised, 1 stainless
        const char* least;
    } cases[] = {{ChannelProfile::P49_30, 0, "16"}, {ChannelProfile::P40_25, 1, "15"}, {ChannelProfile::P72_49, 0, "20"}};
    ds->ChannelLength = 1050;
    ds->KonB = 200;
    ds->MsgBoltPositionWrong = QStringLiteral("bolt position wrong");
    open(3);
    ds->KonX = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        ds->Schienenprofil = c.profile;
        fake.PresetItemIndex(ListId::Form02_CB_Schienenprofil, c.profile);
        fake.PresetItemIndex(ListId::Form02_CB_Durchmesser, 0);
        fake.PresetItemIndex(ListId::Form02_CB_Werkstoffgute, c.material);
        fake.calls.clear();
        EXPECT_EQ(enterX(1, "5"), c.least);
        EXPECT_FALSE(fake.calls.contains(QStringLiteral("AddMessage(bolt position wrong)")))
            << fake.calls.join(" | ").toStdString();
    }
}

TEST_F(BracketPages, BoltGridSortsAddsAndRemoves)
{
    ds->KonB = 300;
    open(3);
    ds->KonX = 100;
    ASSERT_EQ(grid().RowCount(), 3);
    grid().SelectColumns(1, 1);
    grid().SetCells(1, 1, "200");
    p3->CommitBoltCell(); // moves past bolt 2: sorted and renumbered
    EXPECT_EQ(grid().Cells(1, 1), "150");
    EXPECT_EQ(grid().Cells(1, 2), "200");
    EXPECT_EQ(grid().Cells(0, 2), "Schrauben Nr. 2");

    p3->BitBtn_3_HinzufugenClick();
    ASSERT_EQ(ds->KonBoltAnz, 3);
    EXPECT_EQ(grid().Cells(1, 2), "175");
    EXPECT_EQ(grid().Cells(1, 3), "200");
    EXPECT_FLOAT_EQ(ds->LoadX[2], 275);
    EXPECT_TRUE(p3->BitBtn_3_Entfernen->isEnabled());

    grid().SelectColumns(1, 1);
    p3->BitBtn_3_EntfernenClick();
    EXPECT_EQ(ds->KonBoltAnz, 2);
    EXPECT_EQ(grid().Cells(1, 1), "175");
    EXPECT_EQ(grid().Cells(0, 2), "Schrauben Nr. 2");
    EXPECT_FALSE(p3->BitBtn_3_Entfernen->isEnabled());
    EXPECT_EQ(ds->AnzahlLast, 2);
}

TEST_F(BracketPages, BoltTextThatIsNoNumberStopsTheCommit)
{
    open(3);
    grid().SelectColumns(1, 1);
    grid().SetCells(1, 1, "1,2,3");
    p3->CommitBoltCell();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("1,2,3"));
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 50);
}

// Rows from a file.
TEST_F(BracketPages, LoadedDimensionsPlaceTheBolts)
{
    open(1);
    BracketRowAccess rows(*ds, fake.sv);
    Menu09_1KonsolenabmessungenRow r{{}, 35, 140, 40, 200, false, 0, 0, 100, 2, false, 0};
    rows.ApplyMenu09_1(r);
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 50);
    EXPECT_FLOAT_EQ(ds->KonBoltX[2], 150);
    r.KonBoltDs = 80;
    rows.ApplyMenu09_1(r);
    EXPECT_FLOAT_EQ(ds->KonBoltX[1], 60);
    EXPECT_FLOAT_EQ(ds->KonBoltX[2], 140);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 460);
    EXPECT_EQ(ds->AnzahlLast, 2);
    EXPECT_EQ(rows.ReadMenu09_1(), (Menu09_1KonsolenabmessungenRow{{}, 35, 140, 40, 200, false, 0, 0, 80, 2, false, 0}));

    // A count out of range comes in range.
    r.KonBoltAnz = 40;
    rows.ApplyMenu09_1(r);
    EXPECT_EQ(ds->KonBoltAnz, 10);
    EXPECT_EQ(p1->E_KonAnz->text(), "10");
}

TEST_F(BracketPages, LoadedBoltRowsFillTheGrid)
{
    ds->ChannelLength = 1050;
    open(3);
    BracketRowAccess rows(*ds, fake.sv);
    rows.ApplyBoltGrid({}); // no rows: the defaults stay
    EXPECT_EQ(grid().RowCount(), 3);
    // Rows stored by an English session are named in the page's language.
    rows.ApplyBoltGrid({{{}, "Bolt number 1", 30}, {{}, "Bolt number 2", 90}, {{}, "Bolt number 3", 170}});
    EXPECT_EQ(ds->KonBoltAnz, 3);
    EXPECT_EQ(grid().Cells(0, 1), p3->BoltNamePrefix + "1");
    EXPECT_FLOAT_EQ(ds->KonBoltX[3], 170);
    const auto read = rows.ReadBoltGrid();
    ASSERT_EQ(read.size(), 3);
    EXPECT_FLOAT_EQ(read[1].KonBoltX, 90);
}

TEST_F(BracketPages, LoadRowsRoundTrip)
{
    open(2);
    BracketRowAccess rows(*ds, fake.sv);
    rows.ApplyMenu10_2({{}, 60, 25, 12.5f, -3.25f, 1, false, 0, 0});
    EXPECT_FLOAT_EQ(ds->KonAy, 60);
    EXPECT_EQ(l2->E_Vyd->text(), "-3,25");
    EXPECT_EQ(rows.ReadMenu10_2(), (Menu10_2KonsolenBelastungRow{{}, 60, 25, 12.5f, -3.25f, 1, false, -1, -1}));
}

} // namespace
