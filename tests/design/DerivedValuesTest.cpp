// Values the channel drawing brings up to date before every draw, which the
// design run derives itself as well.

#include "design/DerivedValues.h"
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "design/ProductRules.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace brevanto;

// KraftN has a row for each profile, while KraftVy and KraftVx are indexed by load alone. So the
// derivation is run for profiles 1 to 10 and the shear forces are simply written again with the
// same values.
TEST(DerivedValues, DesignLoadsFromCharacteristicEntry)
{
    DesignState ds;
    ds.AnzahlLast = 2;
    ds.WertYG = 1.35f;
    ds.WertYQ = 1.5f;
    ds.LastNg[1] = 3.0f;
    ds.LastNq[1] = 4.0f;
    ds.LastVyg[1] = -2.0f;
    ds.LastVyq[1] = 1.0f;
    ds.LastVxg[2] = 1.0f;
    ds.LastNg[3] = 9.0f; // beyond the load count: not touched
    ds.BemesEnable = 0;
    for (int p = 1; p <= 10; ++p) DeriveDesignLoads(ds, p);
    for (int p = 1; p <= 10; ++p) EXPECT_FLOAT_EQ(ds.KraftN[p][1], 10.05f) << p; // 1.35 * 3 + 1.5 * 4
    EXPECT_FLOAT_EQ(ds.KraftVy[1], -1.2f);   // 1.35 * -2 + 1.5 * 1
    EXPECT_FLOAT_EQ(ds.KraftVx[2], 1.35f);
    EXPECT_EQ(ds.KraftN[1][3], 0.0f);

    ds.BemesEnable = 1; // design values entered: kept as they are
    ds.KraftN[4][1] = 7.0f;
    DeriveDesignLoads(ds, 4);
    EXPECT_EQ(ds.KraftN[4][1], 7.0f);
}

TEST(DerivedValues, AnchorSpacingAndAnchorCountForTheLength)
{
    DesignState ds;
    // Column 4 is the distance e from the channel end to the outer anchor. It comes off at both
    // ends, which gives the 50 in (L - 50) / 200.
    ds.ProfileTable[1][4] = 25.0f;
    ds.MaxAnchorSpacing[1] = 200.0f;
    struct Case {
        float length;
        int count;
    };
    // q = (L - 50) / 200: 0.75 -> 2; 2 -> 3; 2.05 -> 4; negative -> 2; 6000 / 200 ... -> 50 at most
    const Case cases[] = {{200, 2}, {450, 3}, {460, 4}, {40, 2}, {10050, 50}, {20000, 50}};
    // The count is ceil(q) + 1, with at least 2 and at most 50 anchors. L = 10050 gives q = 50 and
    // so 51 before the cap, the first whole q that the limit cuts.
    for (const Case& c : cases) {
        ds.ChannelLength = c.length;
        EXPECT_EQ(AnchorCountForLength(ds, 1), c.count) << c.length;
    }

    ds.ChannelLength = 450.0f;
    ds.AnzahlAnker[1] = 3;
    EXPECT_TRUE(StoreAnchorSpacing(ds, 1));
    EXPECT_EQ(ds.AnchorSpacing[1], 200.0f); // (450 - 50) / 2
    // One anchor leaves count - 1 = 0 spacings to divide by. The call reports false and the 200
    // stored before must survive.
    ds.AnzahlAnker[1] = 1;
    EXPECT_FALSE(StoreAnchorSpacing(ds, 1));
    EXPECT_EQ(ds.AnchorSpacing[1], 200.0f);
}

// The run's count for a free length must be the count the channel page
// shows for it. L = 449.99997, e = 25, s_max = 200: q = 399.99997 / 200 =
// 1.99999985, just below 2 and not whole, so ceil(q) + 1 = 3 anchors; in
// single precision q + 2 rounds up to 4.
TEST(DerivedValues, AnchorCountJustBelowAWholeNumberOfSpacings)
{
    DesignState ds;
    FakeServices fake(&ds);
    // UpdateAnchorCount takes no profile argument and works on the current one, so it has to be
    // profile 1, the one passed to AnchorCountForLength.
    ds.Schienenprofil = 1;
    ds.ProfileTable[1][4] = 25.0f;
    ds.MaxAnchorSpacing[1] = 200.0f;
    // The lengths sit on and right beside whole quotients: 250 gives q = 1 and 450 gives q = 2.
    // There a rounding difference between the two calculations would show as one anchor more or
    // less.
    for (const float length : {449.99997f, 450.0f, 450.00003f, 250.0f, 249.99998f}) {
        ds.ChannelLength = length;
        EXPECT_EQ(AnchorCountForLength(ds, 1), UpdateAnchorCount(ds, fake.sv)) << length;
    }
    ds.ChannelLength = 449.99997f;
    EXPECT_EQ(AnchorCountForLength(ds, 1), 3);
}

TEST(DerivedValues, ConcreteClassOfTheListEntry)
{
    struct Case {
        int option, position, tableIndex;
    };
    const Case cases[] = {
        {0, 1, 1}, {0, 5, 5}, {0, 14, 14},
        // C12/15 C16/20 C20/25 C25/30 [35] C30/37 [40] C35/45 ... C90/105
        {1, 4, 4}, {1, 5, 4}, {1, 6, 5}, {1, 7, 5}, {1, 8, 6}, {1, 15, 13}, {1, 16, 14},
    };
    DesignState ds;
    // With option 0 the list position is the table index. With option 1 the list has two extra
    // entries, at positions 5 and 7, which take the class before them (4 and 5). Position 6 is
    // therefore one ahead of the table, and from 8 on the position is two ahead, so 16 gives 14.
    for (const Case& c : cases) {
        ds.ZusBetonEnab = c.option;
        ds.Betongute = c.position;
        EXPECT_EQ(ConcreteClassTableIndex(ds), c.tableIndex) << c.option << "/" << c.position;
    }
}

namespace {
// A default position, profile 40/25 with M12, without a run.
struct RedrawDerivedTest : ::testing::Test {
    std::unique_ptr<DesignState> ds = std::make_unique<DesignState>();
    // Declared after ds because members are initialised in order and the fake needs the finished
    // state.
    FakeServices fake{ds.get()};
    void SetUp() override
    {
        SetDefaultDesignState(*ds, fake.sv);
        fake.PresetList(ListId::Form07_CB_Lasttyp,
                        {"Einzellast", "Lastpaar", "regelmäßig", "beliebige Last"}, 0);
        ds->Schienenprofil = 3;
        ds->ProfilesToDesign = 1;
        // The bolt tests read row 3 of BoltNutTable directly, so a different default bolt size
        // must stop them here.
        ASSERT_EQ(ds->Durchmesser[3], 3);
    }
};
} // namespace

TEST_F(RedrawDerivedTest, BoltLengthGoesToTheNextStandardLengthAndAboveThreeHundredStays)
{
    // The part of the required bolt length that does not depend on the fixture. A thickness of
    // target - fixed then makes the required length equal the target, whatever the tables hold.
    const float fixed = ds->ProfileTable[3][15] + ds->BoltNutTable[3][0];
    ds->Abstand = 0.0f;
    ds->Anbauteildicke = 29.5f - fixed; // required length 29.5 mm
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_EQ(ds->BoltLength, 30.0f);

    ds->BoltLength = 125.0f;
    ds->Anbauteildicke = 301.0f - fixed; // no standard bolt that long
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_EQ(ds->BoltLength, 125.0f);

    // The serrated washer counts only with slotted holes.
    ds->Anbauteildicke = 29.5f - fixed - 6.0f;
    // Without slotted holes the required length is 29.5 - 6 = 23.5 mm, so 25 is next. With them
    // the washer brings it back to 29.5 and the result to 30.
    ds->Zahnschebendicke = 6.0f;
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_EQ(ds->BoltLength, 25.0f);
    ds->LanglochEnable = 1;
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_EQ(ds->BoltLength, 30.0f);
}

TEST_F(RedrawDerivedTest, ChosenBoltLengthStaysWhileLongEnoughElseTheStandardLengthReturns)
{
    const float fixed = ds->ProfileTable[3][15] + ds->BoltNutTable[3][0];
    ds->Abstand = 0.0f;
    ds->Anbauteildicke = 60.0f - fixed; // required 60 mm
    struct Case {
        const char* name;
        float chosen;
        int32_t flag;
        float required;
        float length;
        int32_t flagAfter;
    } cases[] = {
        {"chosen 100 kept", 100, 1, 60, 100, 1},
        {"chosen equal to the standard", 60, 1, 58, 60, 1},
        {"thicker fixture needs more", 100, 1, 101, 125, 0},
        {"not chosen: standard length", 100, 0, 60, 60, 0},
        {"beyond the range of M12", 400, 1, 60, 60, 0},
    };
    // An update can change both the length and the flag, so each case sets all its inputs again.
    // The flag survives only while the chosen length is kept: 100 against a required 101 moves to
    // 125 and clears it.
    for (const Case& c : cases) {
        ds->BoltLength = c.chosen;
        ds->BoltLengthChosen = c.flag;
        ds->Anbauteildicke = c.required - fixed;
        UpdateDerivedValues(*ds, fake.sv);
        EXPECT_EQ(ds->BoltLength, c.length) << c.name;
        EXPECT_EQ(ds->BoltLengthChosen, c.flagAfter) << c.name;
    }
}

TEST_F(RedrawDerivedTest, PartialFactorMovesEveryCharacteristicLoadOfTheCurrentProfileOnly)
{
    ds->BemesEnable = 0;
    ds->Lasttyp = 4;
    // The list index counts from 0 and Lasttyp from 1, so both name the same entry and must be set
    // together.
    fake.PresetItemIndex(ListId::Form07_CB_Lasttyp, 3);
    ds->AnzahlLast = 3;
    for (int k = 1; k <= 3; ++k) {
        ds->LastNg[k] = 2.0f * k;
        ds->LastNq[k] = 0.0f;
        ds->LastVyg[k] = 1.0f;
        ds->LastVyq[k] = 0.0f;
        ds->LastVxg[k] = 0.0f;
        ds->LastVxq[k] = 1.0f;
    }
    // A marker in the row of another profile; the updates below work on profile 3 and must leave
    // it alone.
    ds->KraftN[5][1] = 99.0f;
    UpdateDerivedValues(*ds, fake.sv);
    // Copied because the next update overwrites the row. Entry 0 is padding, as loads count from
    // 1.
    const float before[] = {0, ds->KraftN[3][1], ds->KraftN[3][2], ds->KraftN[3][3]};
    EXPECT_FLOAT_EQ(before[2], 1.35f * 4.0f);
    ds->WertYG = 1.5f;
    UpdateDerivedValues(*ds, fake.sv);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FLOAT_EQ(ds->KraftN[3][k], 1.5f * 2.0f * k) << k;
        // Guards against a factor that changes nothing: load 1 goes from 1.35 * 2 = 2.7 to 1.5 * 2
        // = 3.0.
        EXPECT_NE(ds->KraftN[3][k], before[k]) << k;
        EXPECT_FLOAT_EQ(ds->KraftVy[k], 1.5f) << k;
        EXPECT_FLOAT_EQ(ds->KraftVx[k], 1.5f) << k; // variable part: gamma_Q
    }
    EXPECT_EQ(ds->KraftN[5][1], 99.0f);
}

TEST_F(RedrawDerivedTest, LoadLayoutAndSpacingFollowTheChannelUntilAResultIsValid)
{
    ds->ChannelLength = 300.0f;
    ds->AnzahlAnker[3] = 3;
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_FLOAT_EQ(ds->AnchorSpacing[3], (300.0f - 2.0f * ds->ProfileTable[3][4]) / 2.0f);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 150.0f); // single load in the middle

    ds->ResultsValid = 1;
    // A layout derived again would put the single load at 500 / 2 = 250, so the 150 below shows
    // that valid results hold it.
    ds->ChannelLength = 500.0f;
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_FLOAT_EQ(ds->LoadX[1], 150.0f); // the run's layout stays

    ds->AnzahlAnker[3] = 1; // no spacing for a single anchor: kept, no NaN
    UpdateDerivedValues(*ds, fake.sv);
    EXPECT_TRUE(std::isfinite(ds->AnchorSpacing[3]));
}

TEST_F(RedrawDerivedTest, FaceSpacerUnderAStandOffOfTheM12Bolt)
{
    struct Case {
        float e;
        float spacer;
    } cases[] = {{30.0f, 2.5f}, {20.0f, 7.8f}, {10.0f, 10.0f}, {0.0f, 0.0f}};
    // The stand-off of 0 comes last, so the 10 mm left by the case before must be cleared and not
    // just never set. At e = 10 the spacer fills the whole stand-off, while at 20 and 30 it is
    // thinner.
    for (const Case& c : cases) {
        ds->Abstand = c.e;
        UpdateDerivedValues(*ds, fake.sv);
        EXPECT_NEAR(ds->FaceSpacerThickness, c.spacer, 1e-4) << c.e;
    }
}
