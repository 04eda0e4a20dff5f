// Interaction, maxima, choice of profile and the end of the design run.
#include "design/Defaults.h"
#include "design/DesignRunEnd.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/RelativeNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace brevanto {
namespace {

using test::kRel;

struct InteractionCase {
    float betaN, betaV;
    double power, sum, value;
    bool linear, proofOk;
};

// The interaction holds when beta_N^1.5 + beta_V^1.5 <= 1 or, with each part
// within 1, beta_N + beta_V <= 1.2; its utilisation is the smaller of the
// power form and the sum / 1.2 (the sum only where the parts allow it).
TEST(ConcreteInteraction, SmallerOfThePowerFormAndTheSumOver1_2)
{
    const InteractionCase cases[] = {
        // 0.9^1.5 + 0.5^1.5 = 0.8538 + 0.3536 = 1.2074 > 1; 1.4 / 1.2 =
        // 1.166667 is the smaller: 1.166667 > 1, the concrete fails.
        {0.9f, 0.5f, 0.853815 + 0.353553, 1.4, 1.4 / 1.2, true, false},
        // 0.7^1.5 + 0.45^1.5 = 0.5857 + 0.3019 = 0.8875 <= 1, below 1.15 / 1.2
        // = 0.958333.
        {0.7f, 0.45f, 0.585662 + 0.301869, 1.15, 0.585662 + 0.301869, false, true},
        // 1.0 + 0.15^1.5 = 1.0581 > 1, sum 1.15 <= 1.2: 1.15 / 1.2 = 0.958333.
        {1.0f, 0.15f, 1.0 + 0.058095, 1.15, 1.15 / 1.2, true, true},
        // Tension alone: 0.9^1.5 = 0.853815 above 0.9 / 1.2 = 0.75.
        {0.9f, 0.0f, 0.853815, 0.9, 0.75, true, true},
        // 0.94^1.5 + 0.25^1.5 = 0.911364 + 0.125 = 1.036364 > 1, but 1.19 / 1.2
        // = 0.991667: it holds at 99.17 %.
        {0.94f, 0.25f, 0.911364 + 0.125, 1.19, 1.19 / 1.2, true, true},
        // The sum at its limit: 1.0 + 0.2 = 1.2 gives exactly 1, which holds.
        {1.0f, 0.2f, 1.0 + 0.089443, 1.2, 1.0, true, true},
        // 1.5^1.5 + 0.1^1.5 = 1.8371 + 0.0316 = 1.8687: beta_N > 1 leaves the
        // sum out, the power form stands.
        {1.5f, 0.1f, 1.837117 + 0.031623, 1.6, 1.837117 + 0.031623, false, false},
        // 1.05^1.5 + 0.1^1.5 = 1.0759 + 0.0316 = 1.1076: the sum 1.15 would be
        // within 1.2, but beta_N > 1 fails on its own.
        {1.05f, 0.1f, 1.075930 + 0.031623, 1.15, 1.075930 + 0.031623, false, false},
        {0.0f, 0.0f, 0, 0, 0, false, true},
    };
    for (const InteractionCase& c : cases) {
        const ConcreteInteraction r = InteractConcrete(c.betaN, c.betaV);
        SCOPED_TRACE(testing::Message() << c.betaN << " / " << c.betaV);
        EXPECT_REL(r.power, c.power);
        EXPECT_REL(r.sum, c.sum);
        EXPECT_REL(r.value, c.value);
        EXPECT_EQ(r.linear, c.linear);
        EXPECT_EQ(r.proofOk, c.proofOk);
    }
    EXPECT_EQ(InteractConcrete(1.0f, 0.2f).value, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(InteractConcrete(nan, 0.1f).proofOk);
    EXPECT_FALSE(InteractConcrete(0.1f, nan).value <= 1.0f);
}

// The utilisation says what the rule says (at most 1 exactly where the
// interaction holds) and never falls while a part grows.
TEST(ConcreteInteraction, UtilisationJudgesAsTheRuleAndGrowsWithTheLoad)
{
    for (int v = 0; v <= 60; ++v) {
        const float betaV = 0.02f * static_cast<float>(v);
        float previous = 0.0f;
        for (int n = 0; n <= 60; ++n) {
            const float betaN = 0.02f * static_cast<float>(n);
            const ConcreteInteraction r = InteractConcrete(betaN, betaV);
            const bool holds = r.power <= 1.0f || (betaN <= 1.0f && betaV <= 1.0f && r.sum <= 1.2f);
            EXPECT_EQ(r.value <= 1.0f, holds) << betaN << " / " << betaV;
            EXPECT_EQ(r.proofOk, holds) << betaN << " / " << betaV;
            EXPECT_GE(r.value, previous) << betaN << " / " << betaV;
            previous = r.value;
        }
    }
}

// Profile 2 with two anchors and two loads; every utilisation small unless a
// test sets it.
class Combine : public ::testing::Test {
protected:
    static constexpr int q = 2;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;

    void SetUp() override
    {
        ds.AnzahlAnker[q] = 2;
        ds.AnzahlLast = 2;
        for (int i = 1; i <= 2; ++i) {
            ds.UtilAnchorSteelN[i][q] = 0.1f;
            ds.UtilAnchorChannelN[i][q] = 0.2f;
            ds.UtilAnchorChannelVy[i][q] = 0.3f;
        }
    }
    void run() { CombineUtilisations(ds, q, q); }
};

TEST_F(Combine, SteelInteractionOfTheAnchor)
{
    ds.UtilAnchorChannelVy[2][q] = 0.9f;
    ds.UtilAnchorChannelN[2][q] = 0.6f;
    run();
    // 0.3^2 + 0.2^2 = 0.13; anchor 2: 0.9^2 + 0.6^2 = 1.17.
    EXPECT_REL(ds.UtilInteractionAnchorSteel[q][1], 0.13);
    EXPECT_REL(ds.UtilAnchorMax[q][1], 0.3);
    EXPECT_REL(ds.UtilAnchorMax[q][2], 1.17);
    EXPECT_EQ(ds.DecisiveAnchor[q], 2);
    EXPECT_REL(ds.ProfileMaxUtilAnchors[q], 1.17);
}

TEST_F(Combine, ConcreteWithoutReinforcementAndAbsentEdges)
{
    ds.UtilPulloutN[1][q] = 0.5f;
    ds.UtilConeN[1][q] = 1.0f;
    ds.UtilPryout[1][q] = 0.1f;
    ds.UtilEdgeFailure[1][1][q] = 0.15f; // towards c1
    ds.UtilEdgeFailure[1][2][q] = 3.0f;  // towards c2,1, absent
    ds.UtilEdgeFailure[1][3][q] = 4.0f;  // towards c2,2, absent
    ds.Randabstand3Enable = 1;           // c1,2 present and the shear of load 1
    ds.KraftVy[1] = -1.0f;               // towards it: the c1 proof counts
    run();
    EXPECT_FLOAT_EQ(ds.UtilConcreteN[1][q], 1.0f);
    EXPECT_FLOAT_EQ(ds.UtilConcreteV[1][q], 0.15f);
    // 1.0 + 0.15^1.5 = 1.058 > 1, sum 1.15 <= 1.2: the interaction is
    // 1.15 / 1.2 = 0.958333, and the anchor's maximum beta_N = 1.0.
    EXPECT_REL(ds.InteractionConcretePow[1][q], 1.058095);
    EXPECT_REL(ds.InteractionConcreteSum[1][q], 1.15);
    EXPECT_REL(ds.UtilInteractionAnchorConcrete[q][1], 1.15 / 1.2);
    EXPECT_EQ(ConcreteInteractionFormulaAt(ds, q, 1), ConcreteInteractionFormula::SumOverLimit);
    EXPECT_FLOAT_EQ(ds.ReinforcementProofOk[1][q], 1.0f);
    EXPECT_REL(ds.UtilAnchorMax[q][1], 1.0);
    EXPECT_FLOAT_EQ(ds.MaxBetaNReinforced[q], -1000000.0f);

    // Without c1,2 (and c1,1) only pry-out is left in beta_V.
    ds.Randabstand3Enable = 0;
    run();
    EXPECT_FLOAT_EQ(ds.UtilConcreteV[1][q], 0.1f);
    // With c2,2 present its 4.0 counts.
    ds.Randabstand2Enable = 1;
    run();
    EXPECT_FLOAT_EQ(ds.UtilConcreteV[1][q], 4.0f);
}

// The proof towards c1 is made towards the edge in the direction of the shear
// of load 1; only when that edge is present does it raise beta_V.
TEST_F(Combine, EdgeAcrossTheChannelCountsOnlyInTheDirectionOfTheShear)
{
    struct Case {
        const char* name;
        int c11, c12; // Randabstand4Enable (c1,1), Randabstand3Enable (c1,2)
        float vy;
        float betaV;
    };
    const Case cases[] = {
        {"only c1,2, shear towards c1,1", 0, 1, 2.0f, 0.1f},
        {"only c1,2, shear zero (towards c1,1)", 0, 1, 0.0f, 0.1f},
        {"only c1,1, shear towards c1,1", 1, 0, 2.0f, 0.6f},
        {"only c1,1, shear towards c1,2", 1, 0, -2.0f, 0.1f},
        {"only c1,2, shear towards c1,2", 0, 1, -2.0f, 0.6f},
        {"both, shear towards c1,2", 1, 1, -2.0f, 0.6f},
    };
    ds.UtilPryout[1][q] = 0.1f;
    ds.UtilEdgeFailure[1][1][q] = 0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.Randabstand4Enable = c.c11;
        ds.Randabstand3Enable = c.c12;
        ds.KraftVy[1] = c.vy;
        run();
        EXPECT_FLOAT_EQ(ds.UtilConcreteV[1][q], c.betaV);
    }
}

TEST_F(Combine, ReinforcementTakesOverOnlyWhereTheConcreteFails)
{
    ds.ZbewehrungEnable = 1;
    ds.TensionReinfAnchored[q] = 1; // the sizing ended with the hooks fitting
    ds.UtilReinforcementSteelN[q] = 0.4f;
    ds.UtilReinforcementAnchorageN[q] = 0.6f;
    // Anchor 1: concrete passes (0.7 / 0.45 gives 0.888), so only the steel
    // proofs (largest 0.3) enter its maximum.
    ds.UtilConeN[1][q] = 0.7f;
    ds.UtilPryout[1][q] = 0.45f;
    // Anchor 2: cone 1.5 and pry-out 0.1 fail; the tension reinforcement
    // (0.6) replaces beta_N, pry-out stays beta_V: 0.6^1.5 + 0.1^1.5.
    ds.UtilConeN[2][q] = 1.5f;
    ds.UtilPryout[2][q] = 0.1f;
    run();
    EXPECT_FLOAT_EQ(ds.ReinforcementProofOk[1][q], 1.0f);
    EXPECT_REL(ds.UtilAnchorMax[q][1], 0.3);
    EXPECT_REL(ds.UtilInteractionAnchorConcrete[q][1], 0.585662 + 0.301869);
    EXPECT_FLOAT_EQ(ds.ReinforcementProofOk[2][q], 0.0f);
    const double reinforced = 0.464758 + 0.031623;
    EXPECT_REL(ds.InteractionReinforcement[2][q], reinforced);
    EXPECT_REL(ds.UtilInteractionAnchorConcrete[q][2], reinforced);
    EXPECT_FLOAT_EQ(ds.MaxBetaNReinforced[q], 0.6f);
    EXPECT_FLOAT_EQ(ds.MaxBetaVReinforced[q], 0.1f);
    EXPECT_REL(ds.UtilAnchorMax[q][2], 0.6);
    EXPECT_EQ(ds.DecisiveAnchor[q], 2);
}

// A concrete utilisation that is infinite (no resistance left) or not a
// number is not taken over by reinforcement that would carry the load: the
// anchor's maximum keeps it and the profile fails.
TEST_F(Combine, ReinforcementDoesNotTakeOverAConcreteWithoutResistance)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float cone, edge;
    };
    const Case cases[] = {
        {"edge failure infinite", 0.1f, inf},
        {"edge failure not a number", 0.1f, nan},
        {"cone infinite", inf, 0.1f},
        {"cone not a number", nan, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ds.ZbewehrungEnable = 1;
        ds.RandBewehrung = 3;
        ds.TensionReinfAnchored[q] = 1;
        ds.ShearReinfAnchored[q] = 1;
        ds.UtilReinforcementSteelN[q] = 0.2f;
        ds.UtilReinforcementSteelV[q] = 0.2f;
        ds.Randabstand4Enable = 1;
        ds.KraftVy[1] = 1.0f;
        ds.UtilConeN[1][q] = c.cone;
        ds.UtilPryout[1][q] = 0.1f;
        ds.UtilEdgeFailure[1][1][q] = c.edge;
        run();
        EXPECT_FLOAT_EQ(ds.ReinforcementProofOk[1][q], 0.0f);
        EXPECT_FALSE(ds.UtilAnchorMax[q][1] <= 1.0f);
        EXPECT_FALSE(ds.ProfileMaxUtilAnchors[q] <= 1.0f);
    }
}

TEST_F(Combine, LoadPointsCountTheChannelFlexureAndTheLeverArm)
{
    ds.UtilLipsN[1][q] = 0.6f;
    ds.UtilLipsVy[1][q] = 0.8f;
    ds.UtilBoltN[2][q] = 0.5f;
    ds.UtilBoltVy[2][q] = 0.2f;
    ds.UtilBoltVyLever[1][q] = 0.7f;
    ds.UtilBoltVyLever[2][q] = 0.9f;
    ds.UtilChannelFlexure[q] = 0.55f;
    run();
    // Lips 0.8^2 + 0.6^2 = 1.0 at load 1; bolt 0.2^2 + 0.5^2 = 0.29 at load 2,
    // which the flexure 0.55 exceeds.
    EXPECT_REL(ds.UtilInteractionLoadPoint[q][1], 1.0);
    EXPECT_REL(ds.UtilLoadPoint[q][1], 1.0);
    EXPECT_REL(ds.UtilInteractionBolt[q][2], 0.29);
    EXPECT_REL(ds.UtilLoadPoint[q][2], 0.55);
    EXPECT_EQ(ds.DecisiveLoad[q], 1);
    EXPECT_EQ(ds.DecisiveLeverLoad[q], 0);

    // With a stand-off the lever-arm shear counts: 0.9^2 + 0.5^2 = 1.06.
    ds.Abstand = 20;
    run();
    EXPECT_REL(ds.UtilInteractionBolt[q][2], 1.06);
    EXPECT_REL(ds.UtilLoadPoint[q][2], 1.06);
    EXPECT_EQ(ds.DecisiveLoad[q], 2);
    EXPECT_EQ(ds.DecisiveLeverLoad[q], 2);
    EXPECT_REL(ds.ProfileMaxUtilLoads[q], 1.06);
}

struct ChoiceCase {
    const char* name;
    int profilesToDesign, profileCount, schienenprofil, selectedBefore;
    float util[10]; // ProfileMaxUtilAnchors of profiles 1..9 (loads 0)
    int expectedSelected;
    int expectedSchienenprofil;
};

TEST(ChooseProfile, LowestPassingIndexOrProfile6)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const ChoiceCase cases[] = {
        {"2, 5 and 8 pass", 9, 9, 3, 0, {0, 1.2f, 0.5f, 1.1f, 2, 0.9f, 1.3f, 1.4f, 0.2f, 3}, 2, 2},
        {"none passes", 9, 9, 3, 0, {0, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 6, 6},
        {"exactly 1.0 passes", 9, 9, 3, 0, {0, 1.0001f, 1.0001f, 1.0f, 2, 2, 2, 2, 2, 2}, 3, 3},
        {"not a number fails", 6, 6, 3, 0, {0, nan, 0.5f, 2, 2, 2, 2}, 2, 2},
        // Of "40/22" (7) and "49/30" (4) both passing, the index decides.
        {"index not size", 9, 9, 3, 0, {0, 2, 2, 2, 0.8f, 2, 2, 0.3f, 2, 2}, 4, 4},
        // A fixed profile stays, passing or not.
        {"fixed profile", 1, 9, 4, 4, {0, 0, 0, 0, 1.5f}, 4, 4},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DesignState>();
        DesignState& ds = *state;
        ds.ProfilesToDesign = c.profilesToDesign;
        ds.ProfileCount = c.profileCount;
        ds.Schienenprofil = c.schienenprofil;
        ds.SelectedProfile = c.selectedBefore;
        const int first = c.profilesToDesign == 1 ? c.schienenprofil : 1;
        const int last = c.profilesToDesign == 1 ? c.schienenprofil : c.profilesToDesign;
        for (int q = first; q <= last; ++q) ds.ProfileMaxUtilAnchors[q] = c.util[q];
        ChooseProfile(ds, first, last);
        EXPECT_EQ(ds.SelectedProfile, c.expectedSelected);
        EXPECT_EQ(ds.Schienenprofil, c.expectedSchienenprofil);
    }
}

class EndOfRun : public ::testing::Test {
protected:
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};
    DesignRunPass run;
};

TEST_F(EndOfRun, EntryTestStopLeavesResultsNotValidAndReportsDisabled)
{
    ds.ResultsValid = 1;
    fake.reportCommandsEnabled = true;
    EndDesignRunAtEntryTest(ds, fake.sv);
    EXPECT_EQ(ds.ResultsValid, 0);
    EXPECT_FALSE(fake.reportCommandsEnabled);
    // The redraws and the 3D rebuild still run, and nothing else.
    EXPECT_EQ(fake.calls.mid(fake.calls.size() - 3),
              QStringList({"RedrawChannelViews", "Clear3DModel", "Build3DModel"}));
    EXPECT_FALSE(fake.calls.contains("ShowResultWindow"));
}

TEST_F(EndOfRun, EveryRunEndsWithRedrawsAndThe3DRebuild)
{
    EndDesignRun(ds, fake.sv);
    EXPECT_EQ(fake.calls, QStringList({"RedrawChannelViews", "Clear3DModel", "Build3DModel"}));
    fake.calls.clear();
    ds.KonBerJ = 2; // a bracket redraws its tab too
    EndDesignRun(ds, fake.sv);
    EXPECT_EQ(fake.calls, QStringList({"RedrawChannelViews", "RedrawBracketViews", "Clear3DModel",
                                       "Build3DModel"}));
}

TEST_F(EndOfRun, FinishShowsTheResultsThenMarksThemValidAndPlacesTheBolts)
{
    // A run starts from a valid state: the default position, then fixed
    // profile 4 with one passing anchor; one single load.
    SetDefaultDesignState(ds, fake.sv);
    fake.calls.clear();
    ds.ProfilesToDesign = 1;
    ds.ProfileCount = 9;
    ds.Schienenprofil = 4;
    ds.SelectedProfile = 4;
    ds.AnzahlAnker[4] = 2;
    ds.AnzahlLast = 1;
    ds.Lasttyp = 1;
    ds.GoverningLoadX[4] = 123;
    ds.ZbewehrungEnable = 1;
    ds.RandBewehrung = 3;
    ds.minSchenkelLgZ[4] = 180.4f;
    ds.minSchenkelLgQ[4] = 185.6f;
    fake.PresetChecked(CheckId::Form03_ChB_Randabstand3, true);
    int validDuringWindow = -1;
    fake.onResultContinue = [&] { validDuringWindow = ds.ResultsValid; };
    run.firstProfile = run.lastProfile = 4;

    EXPECT_TRUE(FinishDesignRun(ds, fake.sv, run));

    EXPECT_EQ(validDuringWindow, 0);
    EXPECT_EQ(ds.ResultsValid, 1);
    EXPECT_EQ(ds.SelectedProfile, 4);
    EXPECT_FLOAT_EQ(ds.LoadX[1], 123); // bolts at the governing position
    EXPECT_EQ(fake.edits[EditId::Form05_E_SchenkelLgZ], "180");
    EXPECT_EQ(fake.edits[EditId::Form06_E_SchenkelLgQ], "186");
    ASSERT_GE(fake.calls.size(), 4);
    EXPECT_EQ(fake.calls[0], "ShowResultWindow");
    EXPECT_TRUE(fake.calls.contains("ClearMessageList")); // the checks ran
    EXPECT_FALSE(fake.calls.contains("RedrawChannelViews")); // EndDesignRun follows
}

} // namespace
} // namespace brevanto
