// Spot values of every built-in product table after the defaults, read from
// the product data sheet's tables (profiles 1 "28/15" .. 9 "52/34", 10 the
// tenth profile; bolt sizes 1 M8 .. 7 M30; materials 1 galvanised,
// 2 stainless).
#include "design/Defaults.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/BoltSizePositions.h"
#include "tests/design/support/NamedValues.h"

#include <gtest/gtest.h>

#include <memory>

using namespace brevanto;

namespace {

class ProductTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        state = std::make_unique<DesignState>().release();
        FakeServices fake(state);
        SetDefaultDesignState(*state, fake.sv);
    }
    static void TearDownTestSuite()
    {
        delete state;
        state = nullptr;
    }
    static DesignState* state;
    const DesignState& ds = *state;
};
DesignState* ProductTablesTest::state = nullptr;

constexpr int galv = 1, stainless = 2;
using namespace brevanto::test::bolt_positions;

} // namespace

TEST_F(ProductTablesTest, PerProfileProductArrays)
{
    ExpectNamedValues({
        {"ChannelWidth p1", ds.ChannelWidth[1], 28},
        {"ChannelWidth p9 (profile table says 52)", ds.ChannelWidth[9], 54},
        {"ChannelHeight p7", ds.ChannelHeight[7], 22},
        {"ChannelHeight p10 (profile table says 48)", ds.ChannelHeight[10], 49},
        {"ChannelIy p6", ds.ChannelIy[6], 293579},
        {"ChannelIy p10", ds.ChannelIy[10], 349721},
        {"ChannelEndOffset p4", ds.ChannelEndOffset[4], 25},
        {"ChannelEndOffset p5", ds.ChannelEndOffset[5], 35},
        {"MinAnchorSpacing p2", ds.MinAnchorSpacing[2], 50},
        {"MinAnchorSpacing p10", ds.MinAnchorSpacing[10], 130},
        {"MaxAnchorSpacing p5", ds.MaxAnchorSpacing[5], 270},
        {"MaxAnchorSpacing p6", ds.MaxAnchorSpacing[6], 400},
        {"EffectiveEmbedmentDepth p5", ds.EffectiveEmbedmentDepth[5], 155},
        {"EffectiveEmbedmentDepth p9", ds.EffectiveEmbedmentDepth[9], 156},
        {"MinEdgeDistance p1", ds.MinEdgeDistance[1], 40},
        {"MinEdgeDistance p8", ds.MinEdgeDistance[8], 75},
        {"LipFailureSpacing p7", ds.LipFailureSpacing[7], 58},
        {"LipFailureSpacing p9", ds.LipFailureSpacing[9], 81},
        {"NRkp p1", ds.NRkp[1], 7.6f},
        {"NRkp p6", ds.NRkp[6], 54.3f},
        {"NRkp p10", ds.NRkp[10], 50.9f},
        {"AlphaCh p1", ds.AlphaCh[1], 0.8f},
        {"AlphaCh p8", ds.AlphaCh[8], 0.9f},
        {"AlphaCh p9", ds.AlphaCh[9], 1.0f},
        {"CcrN p8", ds.CcrN[8], 200},
        {"CcrN p9", ds.CcrN[9], 261},
        {"ScrN p1", ds.ScrN[1], 223},
        {"ScrN p7", ds.ScrN[7], 352},
        {"MinChannelLength p4", ds.MinChannelLength[4], 100},
        {"MinChannelLength p9", ds.MinChannelLength[9], 170},
        {"MinChannelLength p10", ds.MinChannelLength[10], 200},
        {"ChannelWidth p0", ds.ChannelWidth[0], 0},
        {"CcrN p0", ds.CcrN[0], 0},
    });
}

TEST_F(ProductTablesTest, ChannelResistancesByMaterial)
{
    ExpectNamedValues({
        {"NRksaGalvanised p6", ds.NRksaGalvanised[6], 101},
        {"NRksaGalvanised p9", ds.NRksaGalvanised[9], 56},
        {"NRksaStainless p4", ds.NRksaStainless[4], 47},
        {"NRksaStainless p10", ds.NRksaStainless[10], 130},
        {"NRkscGalvanised p5", ds.NRkscGalvanised[5], 75},
        {"NRkscGalvanised p7", ds.NRkscGalvanised[7], 20},
        {"NRkscStainless p3", ds.NRkscStainless[3], 27},
        {"NRkslGalvanised p9", ds.NRkslGalvanised[9], 56},
        {"NRkslStainless p6", ds.NRkslStainless[6], 91},
        {"MRksflexGalvanised p3", ds.MRksflexGalvanised[3], 1356},
        {"MRksflexGalvanised p9", ds.MRksflexGalvanised[9], 3736},
        {"MRksflexStainless p2", ds.MRksflexStainless[2], 651},
        {"MRksflexStainless p10", ds.MRksflexStainless[10], 10898},
        {"VRkslGalvanised p7", ds.VRkslGalvanised[7], 20.3f},
        {"VRkslGalvanised p9", ds.VRkslGalvanised[9], 55.8f},
        {"VRkslStainless p5", ds.VRkslStainless[5], 66},
        {"VRkscGalvanised p6", ds.VRkscGalvanised[6], 100},
        {"VRkscGalvanised p9", ds.VRkscGalvanised[9], 55},
        {"VRkscStainless p7", ds.VRkscStainless[7], 20},
        {"VRkscStainless p8", ds.VRkscStainless[8], 31},
    });
}

// Rows 1 none, 2 straight edge bar, 3 edge bar with stirrups.
TEST_F(ProductTablesTest, EdgeFactorTablesOfBothOptions)
{
    ExpectNamedValues({
        {"Galvanised none p1", ds.PsiReVTablesGalvanised[1][1], 3},
        {"Galvanised none p4", ds.PsiReVTablesGalvanised[1][4], 2.5f},
        {"Galvanised edge bar p2", ds.PsiReVTablesGalvanised[2][2], 4.2f},
        {"Galvanised stirrups p10", ds.PsiReVTablesGalvanised[3][10], 4.9f},
        {"Stainless none p6", ds.PsiReVTablesStainless[1][6], 4},
        {"Stainless edge bar p5", ds.PsiReVTablesStainless[2][5], 4.2f},
        {"Stainless stirrups p9", ds.PsiReVTablesStainless[3][9], 4.9f},
        {"Galvanised2 none p2", ds.PsiReVTablesGalvanised2[1][2], 3.5f},
        {"Galvanised2 edge bar p3", ds.PsiReVTablesGalvanised2[2][3], 4.7f},
        {"Galvanised2 stirrups p1", ds.PsiReVTablesGalvanised2[3][1], 4.2f},
        {"Stainless2 none p1", ds.PsiReVTablesStainless2[1][1], 2.5f},
        {"Stainless2 edge bar p2", ds.PsiReVTablesStainless2[2][2], 4.1f},
        {"Stainless2 edge bar p6", ds.PsiReVTablesStainless2[2][6], 4.8f},
        {"Stainless2 stirrups p2", ds.PsiReVTablesStainless2[3][2], 4.7f},
        {"Stainless2 stirrups p10", ds.PsiReVTablesStainless2[3][10], 5.6f},
        {"row 0 unused", ds.PsiReVTablesGalvanised[0][3], 0},
    });
}

TEST_F(ProductTablesTest, PartialFactorsAndConcreteClassTables)
{
    ExpectNamedValues({
        {"GammaMsa", ds.GammaMsa, 1.8f},
        {"GammaMsca", ds.GammaMsca, 1.8f},
        {"GammaMscaShear", ds.GammaMscaShear, 1.8f},
        {"GammaMsl", ds.GammaMsl, 1.8f},
        {"GammaMsflex", ds.GammaMsflex, 1.15f},
        {"GammaMc", ds.GammaMc, 1.5f},
        {"PryOutFactor", ds.PryOutFactor, 2.0f},
        {"GammaMsBolt 4.6", ds.GammaMsBolt[1], 2.0f},
        {"GammaMsBolt 8.8", ds.GammaMsBolt[2], 1.5f},
        {"GammaMsBolt A4-50", ds.GammaMsBolt[3], 2.86f},
        {"GammaMsBolt A4-70", ds.GammaMsBolt[4], 1.87f},
        {"GammaMsVBolt 4.6", ds.GammaMsVBolt[1], 1.67f},
        {"GammaMsVBolt 8.8", ds.GammaMsVBolt[2], 1.25f},
        {"GammaMsVBolt A4-50", ds.GammaMsVBolt[3], 2.38f},
        {"GammaMsVBolt A4-70", ds.GammaMsVBolt[4], 1.56f},
        {"PullOutConcreteFactor C12/15", ds.PullOutConcreteFactor[1], 1},
        {"PullOutConcreteFactor C16/20 (1, not 1.33)", ds.PullOutConcreteFactor[2], 1},
        {"PullOutConcreteFactor C20/25", ds.PullOutConcreteFactor[3], 1.67f},
        {"PullOutConcreteFactor C30/37", ds.PullOutConcreteFactor[5], 2.47f},
        {"PullOutConcreteFactor C90/105", ds.PullOutConcreteFactor[14], 4},
        {"BondStrengthGood C12/15", ds.BondStrengthGood[1], 1.6f},
        {"BondStrengthGood C55/67", ds.BondStrengthGood[10], 4.4f},
        {"BondStrengthGood C90/105", ds.BondStrengthGood[14], 4.6f},
        {"BondStrengthPoor C25/30", ds.BondStrengthPoor[4], 1.9f},
        {"BondStrengthPoor C80/95", ds.BondStrengthPoor[13], 3.3f},
        {"BondStrengthPoor C90/105", ds.BondStrengthPoor[14], 3.4f},
        {"ConcreteEcm C12/15", ds.ConcreteEcm[1], 27000},
        {"ConcreteEcm C70/85", ds.ConcreteEcm[12], 41000},
        {"ConcreteEcm C90/105", ds.ConcreteEcm[14], 44000},
    });
}

// Columns 1, 5 and 18..20 are not used and stay 0.
TEST_F(ProductTablesTest, ProfileTableByColumnNumber)
{
    ExpectNamedValues({
        {"p1 col 2 width", ds.ProfileTable[1][2], 28},
        {"p9 col 2 width", ds.ProfileTable[9][2], 52},
        {"p10 col 3 height", ds.ProfileTable[10][3], 48},
        {"p5 col 4 end distance", ds.ProfileTable[5][4], 35},
        {"p2 col 6 anchor depth", ds.ProfileTable[2][6], 61},
        {"p5 col 6 anchor depth", ds.ProfileTable[5][6], 124},
        {"p6 col 7 anchor shaft", ds.ProfileTable[6][7], 16},
        {"p8 col 8", ds.ProfileTable[8][8], 21.8f},
        {"p1 col 9", ds.ProfileTable[1][9], 3.5f},
        {"p4 col 10", ds.ProfileTable[4][10], 5},
        {"p7 col 11 wall", ds.ProfileTable[7][11], 2.2f},
        {"p6 col 12", ds.ProfileTable[6][12], 19.5f},
        {"p10 col 13 slot", ds.ProfileTable[10][13], 34},
        {"p9 col 14", ds.ProfileTable[9][14], 7.3f},
        {"p10 col 15 bolt allowance", ds.ProfileTable[10][15], 15.2f},
        {"p3 col 16 inclined lip", ds.ProfileTable[3][16], 5.3f},
        {"p7 col 16 straight lips", ds.ProfileTable[7][16], 0},
        {"p6 col 17 corner radius", ds.ProfileTable[6][17], 3.5f},
        {"p1 col 17 corner radius", ds.ProfileTable[1][17], 1.25f},
        {"p3 col 1 unused", ds.ProfileTable[3][1], 0},
        {"p3 col 5 unused", ds.ProfileTable[3][5], 0},
        {"p3 col 18 unused", ds.ProfileTable[3][18], 0},
        {"p10 col 20 unused", ds.ProfileTable[10][20], 0},
    });
}

// Row = bolt size; the nut table uses column 0, the washers and the nut row 0
// read 0 for "no size".
TEST_F(ProductTablesTest, NutWasherAndAnchorTables)
{
    ExpectNamedValues({
        {"nut M8 col 0 allowance", ds.BoltNutTable[M8][0], 11.3f},
        {"nut M10 col 1", ds.BoltNutTable[M10][1], 9.5f},
        {"nut M30 col 2 across flats", ds.BoltNutTable[M30][2], 46},
        {"nut M16 col 3 across corners", ds.BoltNutTable[M16][3], 27.7f},
        {"nut M20 col 5", ds.BoltNutTable[M20][5], 8.66f},
        {"nut M12 col 6", ds.BoltNutTable[M12][6], 10.39f},
        {"nut M30 col 7", ds.BoltNutTable[M30][7], 21.4f},
        {"nut M24 col 8", ds.BoltNutTable[M24][8], 10.37f},
        {"nut M12 col 9 bolt radius", ds.BoltNutTable[M12][9], 6},
        {"nut M12 col 4 unused", ds.BoltNutTable[M12][4], 0},
        {"nut M12 col 11 unused", ds.BoltNutTable[M12][11], 0},
        {"nut size 0 col 0", ds.BoltNutTable[0][0], 0},
        {"nut size 0 col 9", ds.BoltNutTable[0][9], 0},
        {"washer thickness M8", ds.WasherThickness[M8], 1.6f},
        {"washer thickness M12", ds.WasherThickness[M12], 2.5f},
        {"washer thickness M30", ds.WasherThickness[M30], 4},
        {"washer diameter M20", ds.WasherDiameter[M20], 37},
        {"washer diameter M30", ds.WasherDiameter[M30], 56},
        {"washer size 0", ds.WasherDiameter[0], 0},
        {"anchor 1 col 1", ds.AnchorTable[1][1], 23},
        {"anchor 2 col 4", ds.AnchorTable[2][4], 2},
        {"anchor 2 col 5 empty", ds.AnchorTable[2][5], 0},
        {"anchor 3 col 6", ds.AnchorTable[3][6], 23.5f},
        {"anchor 3 col 10", ds.AnchorTable[3][10], 1.9f},
        {"anchor 4 col 7", ds.AnchorTable[4][7], 20},
        {"anchor 5 col 5", ds.AnchorTable[5][5], 17.4f},
        {"anchor 5 col 12", ds.AnchorTable[5][12], 1.5f},
        {"anchor 5 col 8 unused", ds.AnchorTable[5][8], 0},
        {"anchor 5 col 11 unused", ds.AnchorTable[5][11], 0},
    });
}

namespace {

struct BoltCase {
    const char* bolt;
    int material, size, profile;
    float tension, shear, bending;
    int type;
};

const BoltCase kBoltCases[] = {
    {"galvanised M8 in 38/17: 4.6", galv, M8, 2, 1014.3f, 7.3f, 15, 1},
    {"galvanised M8 in 28/15", galv, M8, 1, 29.3f, 14.6f, 30, 2},
    {"galvanised M10 in 40/22: 4.6", galv, M10, 7, 1023.2f, 11.6f, 29.9f, 1},
    {"galvanised M12 in 38/17", galv, M12, 2, 35.5f, 33.7f, 104.8f, 2},
    {"galvanised M16 in 40/25", galv, M16, 3, 93.5f, 62.8f, 266.4f, 2},
    {"galvanised M16 in 28/15: none", galv, M16, 1, 0, 0, 0, 0},
    {"galvanised M20 in 72/49", galv, M20, 6, 143.5f, 98, 519.3f, 1},
    {"galvanised M20 in 52/34", galv, M20, 9, 183.1f, 98, 519.3f, 1},
    {"galvanised M24 in 72/49", galv, M24, 6, 248.5f, 141.2f, 898, 1},
    {"galvanised M30 in 72/49", galv, M30, 6, 363.8f, 224.4f, 1799, 1},
    {"stainless M8 in 28/15", stainless, M8, 1, 25.6f, 12.8f, 26.2f, 1},
    {"stainless M8 in 38/17: none", stainless, M8, 2, 0, 0, 0, 0},
    {"stainless M10 in 49/30: A4-50", stainless, M10, 4, 1029, 14.5f, 37.4f, 1},
    {"stainless M10 in 38/17", stainless, M10, 2, 20.5f, 20.3f, 53.2f, 1},
    {"stainless M12 in 38/17", stainless, M12, 2, 58.6f, 29.5f, 91.7f, 1},
    {"stainless M16 in 54/33", stainless, M16, 5, 109.9f, 55, 233.1f, 1},
    {"stainless M20 in 72/49: A4-50", stainless, M20, 6, 1122.5f, 61.3f, 324.5f, 1},
    {"stainless M24 in 72/49: A4-50", stainless, M24, 6, 1176.5f, 88.3f, 561.3f, 1},
    {"stainless M30 in 72/49: none", stainless, M30, 6, 0, 0, 0, 0},
};

} // namespace

TEST_F(ProductTablesTest, BoltTablesByMaterialSizeAndProfile)
{
    for (const BoltCase& c : kBoltCases) {
        SCOPED_TRACE(c.bolt);
        EXPECT_EQ(ds.BoltTensionResistance[c.material][c.size][c.profile], c.tension);
        EXPECT_EQ(ds.BoltShearResistance[c.material][c.size][c.profile], c.shear);
        EXPECT_EQ(ds.BoltBendingResistance[c.material][c.size][c.profile], c.bending);
        EXPECT_EQ(ds.BoltTypeTable[c.material][c.size][c.profile], c.type);
    }
}

// A tension value above 1000 marks the lower grade and stands for the value
// less 1000: 1014.3 is a 4.6 bolt of 14.3 kN, 1029 an A4-50 bolt of 29 kN.
TEST_F(ProductTablesTest, LowerGradeIsMarkedByTensionAbove1000)
{
    const float galvanisedM8 = ds.BoltTensionResistance[galv][M8][2];
    const float stainlessM10 = ds.BoltTensionResistance[stainless][M10][4];
    ASSERT_GT(galvanisedM8, 1000.0f);
    ASSERT_GT(stainlessM10, 1000.0f);
    EXPECT_NEAR(galvanisedM8 - 1000.0f, 14.3f, 1e-3f);
    EXPECT_EQ(stainlessM10 - 1000.0f, 29.0f);
    EXPECT_LE(ds.BoltTensionResistance[galv][M12][2], 1000.0f); // 8.8
}

// A size is available in a profile in all four tables or in none; a value
// slipped into the neighbouring column breaks this.
TEST_F(ProductTablesTest, AvailabilityAgreesAcrossTheFourBoltTables)
{
    for (int m = galv; m <= stainless; ++m)
        for (int s = M8; s <= M30; ++s)
            for (int p = 1; p <= 10; ++p) {
                SCOPED_TRACE(testing::Message() << "material " << m << " size " << s << " profile " << p);
                const bool available = ds.BoltTensionResistance[m][s][p] != 0;
                EXPECT_EQ(ds.BoltShearResistance[m][s][p] != 0, available);
                EXPECT_EQ(ds.BoltBendingResistance[m][s][p] != 0, available);
                EXPECT_EQ(ds.BoltTypeTable[m][s][p] != 0, available);
                if (m == stainless && available) {
                    EXPECT_EQ(ds.BoltTypeTable[m][s][p], 1);
                }
                if (p == 10 || (m == stainless && s == M30)) {
                    EXPECT_FALSE(available);
                }
            }
}
