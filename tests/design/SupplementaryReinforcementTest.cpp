// Joint sizing of the supplementary tension reinforcement and the edge
// reinforcement for shear, against iterations worked by hand.
#include "design/DesignRunEnd.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/SupplementaryReinforcement.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/RelativeNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace brevanto {
namespace {

// pi to 14 places, as the hand calculations of these checks were worked.
constexpr double kPi14 = 3.14159265358979;
using test::kRel;

// Profile 3 (h_ef 79, h_ch 25) in a 240 mm member with 25 mm cover, C30/37
// (f_bd 3.0 good, 2.1 moderate), f_yk 500, gamma 1.15 for steel, 1.0 for the
// anchorage; one bar and one stirrup per anchor; anchors with 5 and 3 kN;
// shear: largest load 3 kN (load 1), largest anchor shear 2 kN (anchor 1),
// c1 = 100, fixture 10 mm, no stand-off.
class Reinforcement : public ::testing::Test {
protected:
    static constexpr int p = 3;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    ReinforcementChoices choices{true, true, false, false};

    void SetUp() override
    {
        ds.AnzahlAnker[p] = 2;
        ds.EffectiveEmbedmentDepth[p] = 79;
        ds.ChannelHeight[p] = 25;
        ds.BetonDicke = 240;
        ds.BetonDeckung = 25;
        ds.Betongute = 5;
        ds.BondStrengthGood[5] = 3.0f;
        ds.BondStrengthPoor[5] = 2.1f;
        ds.TensionReinforcementBond = 1;
        ds.Verbund = 1;
        ds.FykReinforcement = 500;
        ds.GammaMsReinf = 1.15f;
        ds.GammaMsRe = 1.0f;
        ds.Pi = kPi14;
        ds.AnzAnker[p] = 1;
        ds.RandAnzAnker[p] = 1;
        ds.DurchmesBug[p] = 6;
        ds.RandDurchmesBug[p] = 6;
        ds.RandDurchmesBugUsed[p] = 8;
        ds.AnchorTension[1][p] = 5;
        ds.AnchorTension[2][p] = 3;
        ds.MaxLoadShearY = 3;
        ds.MaxShearLoadIndex = 1;
        ds.MaxAnchorShear[p] = 2;
        ds.MaxAnchorShearAnchor[p] = 1;
        ds.ShearEdgeDistance = 100;
        ds.Anbauteildicke = 10;
        ds.Abstand = 0;
        ds.Randabstand3 = 150;
    }
};

TEST_F(Reinforcement, NothingChosenLeavesEverything)
{
    ds.zbzLb[p] = 60;
    const auto r = SizeSupplementaryReinforcement(ds, p, 2.0f, 2.0f, choices);
    EXPECT_EQ(r.diameterCycles, 0);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 60);
    EXPECT_FLOAT_EQ(ds.UtilReinforcementAnchorageN[p], 0);
}

TEST_F(Reinforcement, TensionBarsConvergeByLengthening)
{
    ds.ZbewehrungEnable = 1;
    // d 6: hook 60; l_b = 0.25*6*500/(1.15*3.0) = 217.4, cut to the room
    // 240 - 79 - 25 = 136. N_Rda = 1*2*6*pi*l*3.0 N.
    // l = 60: 5000/(36*pi*60) = 0.737, + beta_V 0.3 = 1.037 > 1;
    // l = 70: 5000/(36*pi*70) = 0.632, sum 0.932: done.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.9f, 0.3f, choices);
    EXPECT_EQ(r.diameterCycles, 1);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 6);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 70);
    EXPECT_REL(ds.TensionReinfNRk[p], 2 * 36 * kPi14 * 0.25 * 500);
    EXPECT_REL(ds.TensionReinfNRda[p], 2 * 6 * kPi14 * 70 * 3.0);
    EXPECT_REL(ds.UtilReinforcementAnchorageN[p], 5000 / (2 * 6 * kPi14 * 70 * 3.0));
    EXPECT_REL(ds.UtilTensionReinfAnchorage[2][p], 3000 / (2 * 6 * kPi14 * 70 * 3.0));
    EXPECT_REL(ds.UtilReinforcementSteelN[p], 5000 * 1.15 / (2 * 36 * kPi14 * 0.25 * 500));
    // The edge reinforcement is not chosen: its values stay untouched.
    EXPECT_FLOAT_EQ(ds.RandDurchmesBug[p], 6);
    EXPECT_FLOAT_EQ(ds.UtilReinforcementSteelV[p], 0);

    // Moderate bond for the bars (the stirrups' good bond does not matter):
    // f_bd 2.1, N_Rda = 2*6*pi*l*2.1; l = 90: 0.702 + 0.3 > 1, l = 100: 0.632.
    ds.TensionReinforcementBond = 2;
    SizeSupplementaryReinforcement(ds, p, 0.9f, 0.3f, choices);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 100);
    EXPECT_REL(ds.UtilReinforcementAnchorageN[p], 5000 / (2 * 6 * kPi14 * 100 * 2.1));
}

TEST_F(Reinforcement, TensionBarsRaiseTheDiameterWhenTheRoomIsUsedUp)
{
    ds.ZbewehrungEnable = 1;
    ds.AnchorTension[1][p] = 12;
    // Room 136 mm, so each diameter lengthens to 140 (> 136) and gives up:
    //   d 6 at 140: 12000/(2*6*pi*140*3) = 0.758, + 0.6 > 1
    //   d 8 at 140: 12000/(2*8*pi*140*3) = 0.568, + 0.6 > 1
    //   d 10 at 140: 12000/(2*10*pi*140*3) = 0.455, + 0.6 > 1
    //   d 12 from its hook 120: at 130 0.408 + 0.6 > 1, at 140 0.379 + 0.6 <= 1.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.0f, 0.6f, choices);
    EXPECT_EQ(r.diameterCycles, 4);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 12);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);
    EXPECT_REL(ds.UtilReinforcementAnchorageN[p], 12000 / (2 * 12 * kPi14 * 140 * 3.0));
    EXPECT_REL(ds.UtilReinforcementSteelN[p], 12000 * 1.15 / (2 * 144 * kPi14 * 0.25 * 500));
}

TEST_F(Reinforcement, ChosenDiameterOnlyLengthens)
{
    ds.ZbewehrungEnable = 1;
    ds.AnchorTension[1][p] = 12;
    choices.tensionDiameterAutomatic = false;
    choices.shearDiameterAutomatic = false;
    // Same forces as above with a fixed 6 mm bar: it stops at 140 mm and fails.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.0f, 0.6f, choices);
    EXPECT_EQ(r.diameterCycles, 1);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 6);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);
    EXPECT_GT(r.betaN + r.betaV, 1.0f);
}

TEST_F(Reinforcement, StirrupsConvergeByLengthening)
{
    ds.RandBewehrung = 3;
    // z = 0.85 * min(240 - 25 - 6, 2*79, 2*100) = 0.85 * 158 = 134.3
    // e_s = 10/2 + 0 + max(25, 25) + 6/2 = 33
    // V_Ed = 3 (load 1; the largest anchor shear 2 is smaller)
    // N_Ed = (33/134.3 + 1) * 3 kN; N_Rk = 36 * 1 * pi/4 * 500 / 1000 kN
    // N_Rda = 1 * 6 * pi * l * 3.0 / 1000 kN: at 60 and 70 the anchorage
    // fails (1.101, 0.944 + 0.1 > 1), at 80 it is 0.826 + 0.1 <= 1.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.1f, 0.9f, choices);
    const double nEd = (33 / 134.3 + 1) * 3;
    EXPECT_EQ(r.diameterCycles, 1);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 80);
    EXPECT_FLOAT_EQ(ds.RandDurchmesBug[p], 6);
    EXPECT_FLOAT_EQ(ds.RandDurchmesBugAlt[p], 6);
    EXPECT_FLOAT_EQ(ds.RandDurchmesBugUsed[p], 8); // plug-in stirrups keep it
    EXPECT_REL(ds.ShearReinfLeverArm[p], 134.3);
    EXPECT_REL(ds.ShearReinfEccentricity[p], 33);
    EXPECT_FLOAT_EQ(ds.ShearReinfVEd[p], 3);
    EXPECT_EQ(ds.ShearReinfAnchor[p], 1);
    EXPECT_REL(ds.ShearReinfNEd[p], nEd);
    EXPECT_REL(ds.ShearReinfNRk[p], 36 * kPi14 * 0.25 * 500 * 0.001);
    EXPECT_REL(ds.UtilReinforcementSteelV[p], nEd / (36 * kPi14 * 0.25 * 0.5 / 1.15));
    EXPECT_REL(ds.UtilReinforcementAnchorageV[p], nEd / (6 * kPi14 * 80 * 3.0 / 1000));
}

TEST_F(Reinforcement, ClosedStirrupsUseTheShortHookAndRecordTheDiameter)
{
    ds.RandBewehrung = 3;
    choices.closedStirrups = true;
    // Hook 7*6 = 42 and alpha 0.7: N_Rda = 6 * pi * l / 0.7 * 3.0 / 1000 kN
    // against N_Ed = (33/134.3 + 1) * 3 = 3.737 kN;
    // at 42: 3.737 / 3.393 = 1.101, + 0.1 > 1; at 52: 3.737 / 4.201 = 0.890, + 0.1 <= 1.
    SizeSupplementaryReinforcement(ds, p, 0.1f, 0.9f, choices);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 52);
    EXPECT_REL(ds.UtilReinforcementAnchorageV[p],
               (33 / 134.3 + 1) * 3 / (6 * kPi14 * 52 / 0.7 * 3.0 / 1000));
    EXPECT_FLOAT_EQ(ds.RandDurchmesBugUsed[p], 6);
}

// A member too thin for the embedment depth plus the cover, or an edge c1,2
// not beyond the cover, leaves no room to anchor a bar: its anchorage proof
// fails instead of giving a negative or infinite resistance that passes.
TEST_F(Reinforcement, BarsThatCannotBeAnchoredFailTheirProof)
{
    ds.ZbewehrungEnable = 1;
    ds.BetonDicke = 100; // room 100 - 79 - 25 = -4 mm
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.9f, 0.3f, choices);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], -4);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 6); // the bar never grows
    EXPECT_FLOAT_EQ(ds.TensionReinfNRda[p], 0);
    EXPECT_FALSE(ds.UtilReinforcementAnchorageN[p] <= 1.0f);
    EXPECT_FALSE(ds.UtilTensionReinfAnchorage[1][p] <= 1.0f);
    EXPECT_FALSE(ds.UtilTensionReinfAnchorage[2][p] <= 1.0f);
    // The sizing itself then works with the concrete maximum.
    EXPECT_FLOAT_EQ(r.betaN, 0.9f);

    ds.ZbewehrungEnable = 0;
    ds.RandBewehrung = 3;
    ds.BetonDicke = 240;
    choices.edgeC12Present = true;
    ds.Randabstand3 = 25; // room 25 - 25 = 0 mm
    SizeSupplementaryReinforcement(ds, p, 0.9f, 0.3f, choices);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 0);
    EXPECT_FLOAT_EQ(ds.ShearReinfNRda[p], 0);
    EXPECT_FALSE(ds.UtilReinforcementAnchorageV[p] <= 1.0f);
}

TEST_F(Reinforcement, BothSidesGrowTogetherUntilTheSumPasses)
{
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    // Both lengths start at the hook 60 and grow in step, l = 60 + 10 i,
    // neither passing its required length (136 and 217 mm) on the way:
    //   tension anchorage 5000 / (2*6*pi*l*3.0) = 44.21 / l
    //   shear anchorage 3.737 / (6*pi*l*3.0/1000) = 66.09 / l
    // l = 110: 0.402 + 0.601 = 1.003 > 1; l = 120: 0.368 + 0.551 = 0.919.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.9f, 0.9f, choices);
    EXPECT_EQ(r.diameterCycles, 1);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 120);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 120);
    EXPECT_LE(r.betaN + r.betaV, 1.0f);
}

TEST_F(Reinforcement, ASidePastItsRequiredLengthStopsWhileTheOtherGrows)
{
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    ds.MaxLoadShearY = 6; // N_Ed = (33/134.3 + 1) * 6 = 7.474 kN
    // tension anchorage 44.21 / l, shear anchorage 7474 / (6*pi*3.0*l) = 132.2 / l.
    // At l = 140 the tension side is past its required 136 mm and passes on
    // its own (0.316): it stays at 140, the stirrups grow on:
    //   150: 0.316 + 0.881 > 1 ... 190: 0.316 + 0.696 > 1, 200: 0.316 + 0.661 <= 1.
    const auto r = SizeSupplementaryReinforcement(ds, p, 0.9f, 0.9f, choices);
    EXPECT_EQ(r.diameterCycles, 1);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 200);
    EXPECT_REL(r.betaN, 5000 / (2 * 6 * kPi14 * 140 * 3.0));
    EXPECT_REL(r.betaV, (33 / 134.3 + 1) * 6 / (6 * kPi14 * 200 * 3.0 / 1000));
}

// The step of the run reads its choices from the pages: item 0 of a diameter
// list leaves the diameter to the program, the closed-stirrup option and the
// tick of the edge c1,2 on the concrete page (not the edge's enable flag)
// shape the stirrup; afterwards the legs reach past the anchorage found.
TEST_F(Reinforcement, TheRunStepTakesItsChoicesFromThePages)
{
    FakeServices fake(&ds);
    DesignRunPass pass;
    pass.p = p;
    ds.ZbewehrungEnable = 1;
    ds.AnchorTension[1][p] = 12;
    pass.betaNMax = 0.0f;
    pass.betaVMax = 0.6f;
    // Automatic diameter: as worked above, 12 mm bars anchored over 140 mm;
    // leg = h_ef - max(cover, h_ch) + max(hook 120, 140) = 79 - 25 + 140 = 194.
    fake.PresetItemIndex(ListId::Form05_CB_DurchmesBug, 0);
    RunSupplementaryReinforcement(ds, fake.sv, pass);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 12);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);
    EXPECT_FLOAT_EQ(ds.minSchenkelLgZ[p], 194);
    // A diameter chosen on the page (6 mm) stays.
    ds.DurchmesBug[p] = 6;
    fake.PresetItemIndex(ListId::Form05_CB_DurchmesBug, 1);
    RunSupplementaryReinforcement(ds, fake.sv, pass);
    EXPECT_FLOAT_EQ(ds.DurchmesBug[p], 6);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);

    // Stirrups alone, shear as in the stirrup cases above (beta_N 0.1, beta_V 0.9).
    ds.ZbewehrungEnable = 0;
    ds.RandBewehrung = 3;
    pass.betaNMax = 0.1f;
    pass.betaVMax = 0.9f;
    fake.PresetChecked(CheckId::Form06_RB_GeschloseneBu, true);
    RunSupplementaryReinforcement(ds, fake.sv, pass);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 52); // closed: hook 42, alpha 0.7
    EXPECT_FLOAT_EQ(ds.RandDurchmesBugUsed[p], 6);
    // With the edge c1,2 ticked at 60 mm the room is 60 - 25 = 35 mm, shorter
    // than the 10 d hook of the plug-in stirrup: it is fixed at 35 mm. The
    // enable flag alone does not limit the room.
    fake.PresetChecked(CheckId::Form06_RB_GeschloseneBu, false);
    ds.Randabstand3 = 60;
    ds.Randabstand3Enable = 1;
    RunSupplementaryReinforcement(ds, fake.sv, pass);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 80);
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, true);
    RunSupplementaryReinforcement(ds, fake.sv, pass);
    EXPECT_FLOAT_EQ(ds.rbqLbZ[p], 35);
    EXPECT_FLOAT_EQ(ds.RandDurchmesBug[p], 6);
}


// Where the reinforcement takes over, the anchor is judged by the pair the
// sizing worked with; a sizing that ended above 1 must not pass.
class ReinforcementTakesOver : public Reinforcement {
protected:
    // Anchor 1 of profile 3 with failing concrete: cone beta_N and pry-out.
    void combineWithConcrete(float betaN, float pryout)
    {
        ds.UtilConeN[1][p] = betaN;
        ds.UtilPryout[1][p] = pryout;
        CombineUtilisations(ds, p, p);
    }
};

TEST_F(ReinforcementTakesOver, ASizingEndingAboveOneFailsTheAnchor)
{
    ds.ZbewehrungEnable = 1;
    ds.AnchorTension[1][p] = 12;
    choices.tensionDiameterAutomatic = false; // 6 mm bars, only the length grows
    // l_b = 0.25*6*500/(1.15*3.0) = 217.4, cut to the room 136: the length
    // stops at 140 (> 136) with beta_N = 12000/(2*6*pi*140*3.0) = 0.757881
    // (steel 12000*1.15/(2*36*pi*0.25*500) = 0.488075 is smaller) and the
    // concrete beta_V 0.3: 1.057881 > 1, and no diameter is left to try.
    const auto r = SizeSupplementaryReinforcement(ds, p, 1.2f, 0.3f, choices);
    EXPECT_FLOAT_EQ(ds.zbzLb[p], 140);
    EXPECT_REL(r.betaN, 0.757881);
    EXPECT_REL(r.betaN + r.betaV, 1.057881);
    EXPECT_EQ(ds.TensionReinfAnchored[p], 1);

    // The power form would pass it: 0.757881^1.5 + 0.3^1.5 = 0.659785 + 0.164317 = 0.824102.
    combineWithConcrete(1.2f, 0.3f);
    EXPECT_FLOAT_EQ(ds.ReinforcementProofOk[1][p], 0.0f);
    EXPECT_REL(ds.InteractionReinforcement[1][p], 1.057881);
    EXPECT_REL(ds.UtilAnchorMax[p][1], 1.057881);
    EXPECT_FALSE(ds.ProfileMaxUtilAnchors[p] <= 1.0f);
}

TEST_F(ReinforcementTakesOver, BarsWhoseHookDoesNotFitLeaveTheConcreteTension)
{
    ds.ZbewehrungEnable = 1;
    ds.AnchorTension[1][p] = 1;
    ds.AnchorTension[2][p] = 0.5f;
    ds.BetonDicke = 130; // room 130 - 79 - 25 = 26 mm < hook 60 mm
    SizeSupplementaryReinforcement(ds, p, 1.2f, 0.1f, choices);
    EXPECT_EQ(ds.TensionReinfAnchored[p], 0);
    // The bars' own figures would pass: 1000/(2*6*pi*26*3.0) = 0.340074.
    EXPECT_REL(ds.UtilReinforcementAnchorageN[p], 0.340074);

    // beta_N' is the concrete 1.2, beta_V' the pry-out 0.1: sum 1.3 > 1.
    combineWithConcrete(1.2f, 0.1f);
    EXPECT_FLOAT_EQ(ds.MaxBetaNReinforced[p], 1.2f);
    EXPECT_REL(ds.InteractionReinforcement[1][p], 1.3);
    EXPECT_REL(ds.UtilAnchorMax[p][1], 1.3);
}

TEST(ReinforcedInteraction, PowerFormUpToOneThenThePlainSum)
{
    // 0.5^1.5 + 0.3^1.5 = 0.353553 + 0.164317 = 0.517870, sum 0.8 <= 1.
    EXPECT_REL(ReinforcedInteraction(0.5f, 0.3f), 0.517870);
    // Sum exactly 1: still the power form, 0.6^1.5 + 0.4^1.5 = 0.464758 + 0.252982.
    EXPECT_REL(ReinforcedInteraction(0.6f, 0.4f), 0.717740);
    // 0.9 + 0.18 = 1.08 > 1, although 0.853815 + 0.076368 = 0.930183 < 1.
    EXPECT_REL(ReinforcedInteraction(0.9f, 0.18f), 1.08);
    EXPECT_FALSE(ReinforcedInteraction(std::nanf(""), 0.1f) <= 1.0f);
}


// Found by the fuzz target: a member of no thickness gives the stirrups a
// negative lever arm, their tension came out negative and the anchor passed
// although its concrete edge utilisation was infinite.
TEST_F(Reinforcement, StirrupsWithoutALeverArmCarryNothing)
{
    ds.RandBewehrung = 3;
    ds.BetonDicke = 0; // z = 0.85 min(0 - 25 - 6, 2*79, 2*100) < 0
    SizeSupplementaryReinforcement(ds, p, 0.1f, 2.0f, choices);
    EXPECT_LT(ds.ShearReinfLeverArm[p], 0.0f);
    EXPECT_FALSE(ds.UtilReinforcementSteelV[p] <= 1.0f);
    EXPECT_FALSE(ds.UtilReinforcementAnchorageV[p] <= 1.0f);

    ds.BetonDicke = 240; // z = 0.85 * min(209, 158, 200) = 134.3
    SizeSupplementaryReinforcement(ds, p, 0.1f, 2.0f, choices);
    EXPECT_REL(ds.ShearReinfLeverArm[p], 134.3);
    EXPECT_TRUE(ds.UtilReinforcementSteelV[p] <= 1.0f);
}

} // namespace
} // namespace brevanto

namespace brevanto {
namespace {

// Anchorage resistance per mm of bar and per mm of diameter: the bond
// strength over the shape factor, whatever diameter and length the sizing ends with.
double TensionBondPerLength(const DesignState& ds, int p)
{
    return ds.TensionReinfNRda[p] / (ds.AnzAnker[p] * ds.DurchmesBug[p] * ds.zbzLb[p]);
}
double ShearBondPerLength(const DesignState& ds, int p)
{
    return ds.ShearReinfNRda[p] / (ds.RandAnzAnker[p] * ds.RandDurchmesBug[p] * ds.rbqLbZ[p]);
}

TEST_F(Reinforcement, EachReinforcementTakesTheBondConditionOfItsOwnPage)
{
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = EdgeReinforcementKind::CalculatedAtAnchor;
    const auto size = [&](float tension, float shear) {
        ds.TensionReinforcementBond = tension;
        ds.Verbund = shear;
        SizeSupplementaryReinforcement(ds, p, 0.9f, 0.3f, choices);
        return std::pair{TensionBondPerLength(ds, p), ShearBondPerLength(ds, p)};
    };
    const auto good = size(BondCondition::Good, BondCondition::Good);
    const auto poor = size(BondCondition::Moderate, BondCondition::Moderate);
    const auto poorTension = size(BondCondition::Moderate, BondCondition::Good);
    const auto poorShear = size(BondCondition::Good, BondCondition::Moderate);
    // f_bd 2.1 against 3.0 N/mm2.
    EXPECT_REL(poor.first / good.first, 0.7);
    EXPECT_REL(poor.second / good.second, 0.7);
    EXPECT_REL(poorTension.first, poor.first);
    EXPECT_REL(poorTension.second, good.second);
    EXPECT_REL(poorShear.first, good.first);
    EXPECT_REL(poorShear.second, poor.second);
}

} // namespace
} // namespace brevanto
