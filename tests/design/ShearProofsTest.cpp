// Shear proofs of one pass: connection, pry-out, edge-reinforcement factor,
// edge-proof flags and concrete edge failure, checked against values worked
// by hand from the formulas of the edge resistance.
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/ShearProofs.h"
#include "tests/design/support/RelativeNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace brevanto {
namespace {

using test::kRel;

// Profile 3 "40/25" galvanised on a 200 mm channel: two anchors 150 mm apart,
// b_ch 40, h_ch 25, h_ef 79, end offset 25, V_Rk,s,c 22 kN, edge factors
// 3.5 / 4.2 / 4.9; C30/37 (f_ck,cube 37), member 240 mm thick. Anchor 1
// carries 2 kN, anchor 2 1 kN; their cone resistances are 10 and 8 kN.
// Edges c2,1 = 100, c2,2 = 150, c1,2 = 150, c1,1 = 100 mm.
class ShearProofs : public ::testing::Test {
protected:
    static constexpr int p = 3;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    DesignRunPass pass;

    void SetUp() override
    {
        ds.AnzahlAnker[p] = 2;
        ds.AnchorSpacing[p] = 150;
        ds.ChannelWidth[p] = 40;
        ds.ChannelHeight[p] = 25;
        ds.EffectiveEmbedmentDepth[p] = 79;
        ds.ChannelEndOffset[p] = 25;
        ds.VRksc[p] = 22;
        ds.PsiReVProfileNone[p] = 3.5f;
        ds.PsiReVProfileEdgeBar[p] = 4.2f;
        ds.PsiReVProfileStirrups[p] = 4.9f;
        ds.PryOutFactor = 2.0f;
        ds.GammaMscaShear = 1.8f;
        ds.GammaMc = 1.5f;
        ds.BetonDicke = 240;
        ds.Betongute = 5;
        ds.ConcreteCubeStrength[5] = 37;
        ds.Randabstand1 = 100;
        ds.Randabstand2 = 150;
        ds.Randabstand3 = 150;
        ds.Randabstand4 = 100;
        ds.KraftVy[1] = 3;
        ds.AnchorShearY[1][p] = 2;
        ds.AnchorShearY[2][p] = 1;
        ds.MaxAnchorShear[p] = 2;
        ds.MaxAnchorShearAnchor[p] = 1;
        pass.p = p;
        pass.coneResistance[1] = 10;
        pass.coneResistance[2] = 8;
    }
    void enableEdges(int c21, int c22, int c12, int c11)
    {
        ds.Randabstand1Enable = c21;
        ds.Randabstand2Enable = c22;
        ds.Randabstand3Enable = c12;
        ds.Randabstand4Enable = c11;
    }
};

TEST_F(ShearProofs, AllEdgesPresentGiveTheHandCalculatedUtilisations)
{
    enableEdges(1, 1, 1, 1);
    RunShearProofs(ds, pass);

    // Connection: V / (V_Rk,s,c / 1.8) = 2 * 1.8 / 22 and 1 * 1.8 / 22.
    EXPECT_REL(ds.UtilAnchorChannelVy[1][p], 2 * 1.8 / 22);
    EXPECT_REL(ds.UtilAnchorChannelVy[2][p], 1 * 1.8 / 22);
    // Pry-out: V / (2 * N_Rk,c / 1.5) = 2 * 1.5 / 20 = 0.15 and 1.5 / 16.
    EXPECT_REL(ds.UtilPryout[1][p], 0.15);
    EXPECT_REL(ds.UtilPryout[2][p], 0.09375);

    // c1 = c1,1 = 100 (Vy of load 1 positive); s_cr,V = 2*40 + 4*100 = 480.
    EXPECT_FLOAT_EQ(ds.ShearEdgeDistance, 100);
    // Anchor 2 at 150 mm carries half the peak: 1 / (1 + (1 - 150/480)^1.5 * 1/2).
    const double psiChSV = 1 / (1 + std::pow(1 - 150.0 / 480, 1.5) * 0.5);
    EXPECT_REL(ds.PsiChSV[p], psiChSV);
    // h_cr,V = 2*100 + 2*25 = 250: sqrt(240/250).
    const double psiChHV = std::sqrt(240.0 / 250);
    EXPECT_REL(ds.PsiChHV[p], psiChHV);
    EXPECT_FLOAT_EQ(ds.PsiReVProfile[p], 3.5f);
    EXPECT_FLOAT_EQ(ds.PsiReV, 1.0f);

    // Anchor 1: d1 = 0 + 100 + 25 = 125, d2 = 150 + 150 + 25 = 325.
    // Towards c1: c_cr,V = 2*100 + 40 = 240; only d1 < 240 reduces.
    EXPECT_REL(ds.PsiChCVC1[1][p], std::sqrt(125.0 / 240));
    // Anchor 2: d1 = 275 >= 240, d2 = 0 + 150 + 25 = 175.
    EXPECT_REL(ds.PsiChCVC1[2][p], std::sqrt(175.0 / 240));
    // Towards c2,1 for anchor 1: c_cr = 2*125 + 40 = 290, corners c1,2 = 150, c1,1 = 100.
    EXPECT_FLOAT_EQ(ds.AnchorDistC21[1][p], 125);
    EXPECT_REL(ds.PsiChCVC21[1][p], std::sqrt(150.0 / 290) * std::sqrt(100.0 / 290));
    // Towards c2,2 for anchor 1: c_cr = 2*325 + 40 = 690.
    EXPECT_FLOAT_EQ(ds.AnchorDistC22[1][p], 325);
    EXPECT_REL(ds.PsiChCVC22[1][p], std::sqrt(100.0 / 690) * std::sqrt(150.0 / 690));

    // V0(c) = 0.001 * sqrt(37) * 3.5 * c^1.5 (kN).
    auto v0 = [](double c) { return 0.001 * std::sqrt(37.0) * 3.5 * std::pow(c, 1.5); };
    const double vrk1 = v0(100) * psiChSV * std::sqrt(125.0 / 240) * psiChHV * 1.0;
    EXPECT_REL(ds.UtilEdgeFailure[1][1][p], 2 / (vrk1 / 1.5));
    const double vrk21 = v0(125) * 1.0 * std::sqrt(150.0 / 290) * std::sqrt(100.0 / 290) * psiChHV * 2.5;
    EXPECT_REL(ds.UtilEdgeFailure[1][2][p], 2 / (vrk21 / 1.5));
    const double vrk22 = v0(325) * 1.0 * std::sqrt(100.0 / 690) * std::sqrt(150.0 / 690) * psiChHV * 2.5;
    EXPECT_REL(ds.UtilEdgeFailure[1][3][p], 2 / (vrk22 / 1.5));
    // Anchor 2 towards c2,2: d2 = 175, c_cr = 390.
    const double vrk22b = v0(175) * std::sqrt(100.0 / 390) * std::sqrt(150.0 / 390) * psiChHV * 2.5;
    EXPECT_REL(ds.UtilEdgeFailure[2][3][p], 1 / (vrk22b / 1.5));
    EXPECT_FLOAT_EQ(ds.EdgeFactorC1, 1.0f);
    EXPECT_FLOAT_EQ(ds.EdgeFactorC2, 2.5f);
    EXPECT_FLOAT_EQ(ds.PsiChSVEnd, 1.0f);

    // The pass keeps the largest concrete shear utilisation: towards c1 at
    // anchor 1, above pry-out (0.15) and the end-edge proofs (factor 2.5).
    EXPECT_REL(pass.betaVMax, 2 / (vrk1 / 1.5));
}

struct EdgeCase {
    const char* name;
    int c21, c22, c12, c11; // enable flags
    float vy;               // shear of load 1
    float c11Distance;      // Randabstand4
    float expectedC1;
    int proofC11, proofC12, proofC21, proofC22;
    double cvc1, cvc21, cvc22; // corner factors of anchor 1
};

class ShearEdges : public ShearProofs, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ShearEdges, FlagsAndCornerFactorsFollowTheEdgesPresent)
{
    const EdgeCase& c = GetParam();
    enableEdges(c.c21, c.c22, c.c12, c.c11);
    ds.KraftVy[1] = c.vy;
    ds.Randabstand4 = c.c11Distance;
    RunShearProofs(ds, pass);
    EXPECT_FLOAT_EQ(ds.ShearEdgeDistance, c.expectedC1);
    EXPECT_EQ(ds.Randabstand4EdgeProof, c.proofC11);
    EXPECT_EQ(ds.Randabstand3EdgeProof, c.proofC12);
    EXPECT_EQ(ds.Randabstand1EdgeProof, c.proofC21);
    EXPECT_EQ(ds.Randabstand2EdgeProof, c.proofC22);
    EXPECT_REL(ds.PsiChCVC1[1][p], c.cvc1);
    EXPECT_REL(ds.PsiChCVC21[1][p], c.cvc21);
    EXPECT_REL(ds.PsiChCVC22[1][p], c.cvc22);
    // Every direction is computed whatever the flags.
    for (int l = 1; l <= 3; ++l) {
        EXPECT_GT(ds.UtilEdgeFailure[1][l][p], 0.0f) << l;
        EXPECT_TRUE(std::isfinite(ds.UtilEdgeFailure[1][l][p])) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ShearEdges,
    ::testing::Values(
        // No edge: c1 is still c1,1 = 100 and every corner factor 1.
        EdgeCase{"none", 0, 0, 0, 0, 3, 100, 100, 0, 0, 0, 0, 1, 1, 1},
        // Only c2,1: it reduces the proof towards c1 (d1 = 125 < c_cr,V 240)
        // and gets its own proof flag (100 + 25 <= 10 * 79).
        EdgeCase{"c21", 1, 0, 0, 0, 3, 100, 100, 0, 0, 1, 0, std::sqrt(125.0 / 240), 1, 1},
        // Only c2,2: d2 = 325 >= 240, no reduction towards c1.
        EdgeCase{"c22", 0, 1, 0, 0, 3, 100, 100, 0, 0, 0, 1, 1, 1, 1},
        // Negative shear faces c1,2 = 150: c_cr,V = 340; the corners of the
        // end proofs are c1,2 alone: sqrt(150/290) and sqrt(150/690).
        EdgeCase{"c12 negative shear", 0, 0, 1, 0, -3, 100, 150, 0, 1, 0, 0, 1,
                 std::sqrt(150.0 / 290), std::sqrt(150.0 / 690)},
        // Zero shear counts as positive: c1 = c1,1, so the tick of c1,2 sets no flag.
        EdgeCase{"zero shear", 0, 0, 1, 0, 0, 100, 100, 0, 0, 0, 0, 1,
                 std::sqrt(150.0 / 290), std::sqrt(150.0 / 690)},
        // c1,1 = 800 lies beyond 10 h_ef = 790: present but no proof flag.
        EdgeCase{"c11 far", 0, 0, 0, 1, 3, 800, 800, 0, 0, 0, 0, 1, 1, 1},
        // c1,1 = 100 present: its own flag, and the corner towards c2,2
        // (c_cr = 690) with c1,1 alone.
        EdgeCase{"c11", 0, 0, 0, 1, 3, 100, 100, 1, 0, 0, 0, 1,
                 std::sqrt(100.0 / 290), std::sqrt(100.0 / 690)}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ShearProofs, EdgeReinforcementKindChoosesTheProfileFactor)
{
    struct Kind {
        int kind;
        float profileFactor, psiReV;
    };
    for (const Kind& k : {Kind{0, 3.5f, 1.0f}, Kind{1, 4.2f, 1.2f}, Kind{2, 4.9f, 1.4f},
                          Kind{3, 4.2f, 1.2f}}) {
        ds.RandBewehrung = k.kind;
        RunShearProofs(ds, pass);
        EXPECT_FLOAT_EQ(ds.PsiReVProfile[p], k.profileFactor) << k.kind;
        EXPECT_FLOAT_EQ(ds.PsiReV, k.psiReV) << k.kind;
    }
}

TEST_F(ShearProofs, AMemberThickerThanTheBreakoutBodyDoesNotRaiseTheResistance)
{
    // h_cr,V = 2*100 + 2*25 = 250: at 250 mm and at 400 mm the factor is 1,
    // not sqrt(400/250) = 1.26.
    for (float h : {250.0f, 400.0f}) {
        ds.BetonDicke = h;
        RunShearProofs(ds, pass);
        EXPECT_FLOAT_EQ(ds.PsiChHV[p], 1.0f) << h;
    }
}

TEST_F(ShearProofs, OneAnchorCarryingAllShearHasNoNeighbourReduction)
{
    ds.AnchorShearY[2][p] = 0;
    RunShearProofs(ds, pass);
    EXPECT_FLOAT_EQ(ds.PsiChSV[p], 1.0f);
    // Without any shear the factor stays 1 instead of dividing by zero.
    ds.AnchorShearY[1][p] = 0;
    ds.MaxAnchorShear[p] = 0;
    ds.MaxAnchorShearAnchor[p] = 0;
    RunShearProofs(ds, pass);
    EXPECT_FLOAT_EQ(ds.PsiChSV[p], 1.0f);
    EXPECT_FLOAT_EQ(ds.UtilEdgeFailure[1][1][p], 0.0f);
}

TEST(NeighbourAnchorFactor, WalksBothSidesOfTheGoverningAnchor)
{
    auto state = std::make_unique<DesignState>();
    auto& force = state->AnchorShearY;
    // Five anchors 100 mm apart, the middle one governing with 4 kN, scr 250:
    // neighbours at 100 (2 kN, 1 kN) and 200 (1 kN, 2 kN) count, none beyond.
    const float f[] = {0, 1, 2, 4, 1, 2};
    for (int i = 1; i <= 5; ++i) force[i][2] = f[i];
    const double sum = std::pow(1 - 100.0 / 250, 1.5) * (2 + 1) / 4.0
                       + std::pow(1 - 200.0 / 250, 1.5) * (1 + 2) / 4.0;
    EXPECT_REL(NeighbourAnchorFactor(force, 2, 5, 3, 4, 100, 250), 1 / (1 + sum));
    // A spacing at or beyond scr contributes nothing.
    EXPECT_FLOAT_EQ(NeighbourAnchorFactor(force, 2, 5, 3, 4, 250, 250), 1.0f);
}

} // namespace
} // namespace brevanto
