// Tension proofs of one profile, worked by hand. Profile 3 "40/25",
// galvanised, on L = 1050 with 5 anchors (s = 250 mm) in C30/37, cracked
// concrete; partial factors gamma_Msa = gamma_Msca = gamma_Msl = 1.8,
// gamma_Msflex = 1.15, gamma_Mc = 1.5.

#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "design/TensionProofs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brevanto;

namespace {

struct Profile3 : ::testing::Test {
    DesignState ds;
    DesignRunPass pass;
    static constexpr int p = 3;

    Profile3()
    {
        pass.p = p;
        pass.anchorSpacing = 250.0f;
        ds.AnzahlAnker[p] = 5;
        ds.ChannelLength = 1050.0f;
        ds.NRksa[p] = 25.0f;
        ds.NRksc[p] = 22.0f;
        ds.NRksl[p] = 22.0f;
        ds.VRksl[p] = 22.0f;
        ds.MRksflex[p] = 1356.0f;
        ds.NRkp[p] = 13.6f;
        ds.LipFailureSpacing[p] = 74.0f;
        ds.AlphaCh[p] = 0.9f;
        ds.EffectiveEmbedmentDepth[p] = 79.0f;
        ds.CcrN[p] = 176.0f;
        ds.ScrN[p] = 352.0f;
        ds.ChannelEndOffset[p] = 25.0f;
        ds.GammaMsa = ds.GammaMsca = ds.GammaMsl = 1.8f;
        ds.GammaMsflex = 1.15f;
        ds.GammaMc = 1.5f;
        ds.Vgrund = 1;
        ds.PsiUcrN = 1.0f; // cracked, as the first tension proofs set it
        ds.Betongute = 5;
        const float factors[15] = {0, 1, 1, 1.67f, 2, 2.47f, 3, 3.33f, 3.67f, 4, 4, 4, 4, 4, 4};
        for (int c = 1; c <= 14; ++c) ds.PullOutConcreteFactor[c] = factors[c];
        const float cube[17] = {0, 15, 20, 25, 30, 37, 45, 50, 55, 60, 67, 75, 85, 95, 105};
        for (int c = 1; c <= 14; ++c) ds.ConcreteCubeStrength[c] = cube[c];
        ds.ReinforcementDensity = ReinforcementDensity::Unreinforced;
        ds.MinBoltSpacing = 60.0f;
    }
    void anchorForces(std::initializer_list<float> n)
    {
        int j = 1;
        for (float v : n) ds.AnchorTension[j++][p] = v;
        ds.MaxAnchorTension[p] = 0.0f;
        for (j = 1; j <= 5; ++j)
            if (ds.AnchorTension[j][p] > ds.MaxAnchorTension[p]) {
                ds.MaxAnchorTension[p] = ds.AnchorTension[j][p];
                ds.MaxAnchorTensionAnchor[p] = j;
            }
    }
};

} // namespace

TEST_F(Profile3, AnchorSteelConnectionAndPullout)
{
    anchorForces({0.5f, 2.0f, 6.0f, 2.0f, -1.0f});
    RunAnchorTensionProofs(ds, pass);
    EXPECT_EQ(ds.PsiUcrN, 1.0f);
    EXPECT_NEAR(ds.UtilAnchorSteelN[3][p], 0.432, 1e-5);        // 6 / (25 / 1.8)
    EXPECT_NEAR(ds.UtilAnchorChannelN[3][p], 0.490909, 1e-5);   // 6 / (22 / 1.8)
    EXPECT_NEAR(ds.UtilPulloutN[3][p], 0.267921, 1e-5);         // 6 / (13.6 * 2.47 * 1.0 / 1.5)
    EXPECT_NEAR(ds.UtilPulloutN[5][p], -0.044653, 1e-5);        // compression: -1 / 22.3947
    EXPECT_EQ(pass.betaNMax, ds.UtilPulloutN[3][p]);

    ds.Vgrund = 0; // uncracked: 40 % more pull-out resistance
    pass.betaNMax = 0;
    RunAnchorTensionProofs(ds, pass);
    EXPECT_EQ(ds.PsiUcrN, 1.4f);
    EXPECT_NEAR(ds.UtilPulloutN[3][p], 0.191372, 1e-5);         // 6 / (13.6 * 2.47 * 1.4 / 1.5)
}

TEST_F(Profile3, PulloutFactorFollowsTheConcreteClassNotTheListPosition)
{
    // With the additional-concrete option the list reads C12/15, C16/20,
    // C20/25, C25/30, cube 35, C30/37, cube 40, C35/45, ..., C90/105.
    struct Case {
        int option, position;
        float factor;
    };
    const Case cases[] = {
        {0, 5, 2.47f},  // C30/37
        {0, 14, 4.0f},  // C90/105
        {1, 4, 2.0f},   // C25/30
        {1, 5, 2.0f},   // cube 35: the next lower class C25/30
        {1, 6, 2.47f},  // C30/37
        {1, 7, 2.47f},  // cube 40: C30/37
        {1, 8, 3.0f},   // C35/45
        {1, 16, 4.0f},  // C90/105, beyond the 14 entries of the table
    };
    anchorForces({0, 0, 6.0f, 0, 0});
    for (const Case& c : cases) {
        ds.ZusBetonEnab = c.option;
        ds.Betongute = c.position;
        RunAnchorTensionProofs(ds, pass);
        EXPECT_NEAR(ds.UtilPulloutN[3][p], 6.0 / (13.6 * c.factor / 1.5), 1e-5)
            << "option " << c.option << " position " << c.position;
    }
}

TEST_F(Profile3, LipsAreReducedByANeighbouringLoad)
{
    struct Case {
        const char* name;
        float minBoltSpacing;
        float x[3];
        float phi[3];
        float spacing[3]; // of the neighbour that sets phi, 0 none
    };
    // two loads 60 apart: phi = (60 / 74 + 1) / 2 = 0.905405 when 60 >= the smallest bolt spacing;
    // 70 apart: (70 / 74 + 1) / 2 = 0.972973
    const Case cases[] = {
        {"60 apart", 60.0f, {100, 160, 0}, {0.905405f, 0.905405f, 0}, {60, 60, 0}},
        {"smallest bolt spacing above the distance", 100.0f, {100, 160, 0}, {1, 1, 0}, {0, 0, 0}},
        {"74 apart: the bound counts", 60.0f, {100, 174, 0}, {1, 1, 0}, {0, 0, 0}},
        {"same position: distance taken as 74", 60.0f, {100, 100, 0}, {1, 1, 0}, {0, 0, 0}},
        {"the closer neighbour sets it", 60.0f, {100, 160, 230}, {0.905405f, 0.905405f, 0.972973f}, {60, 60, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.MinBoltSpacing = c.minBoltSpacing;
        ds.AnzahlLast = c.x[2] != 0 ? 3 : 2;
        for (int k = 1; k <= ds.AnzahlLast; ++k) {
            ds.ShiftedLoadX[k] = c.x[k - 1];
            ds.KraftN[p][k] = 5.0f;
            ds.KraftVy[k] = k == 1 ? 3.0f : -3.0f;
        }
        RunLipProofs(ds, pass);
        for (int k = 1; k <= ds.AnzahlLast; ++k) {
            EXPECT_NEAR(ds.UtilLipsN[k][p], 5.0 / (c.phi[k - 1] * 22.0 / 1.8), 1e-5);
            EXPECT_NEAR(ds.UtilLipsVy[k][p], 3.0 / (c.phi[k - 1] * 22.0 / 1.8), 1e-5);
            // The run keeps the factor it applied and the spacing that set
            // it, so that a printed proof names them.
            EXPECT_NEAR(ds.LipSharingFactorUsed[k][p], c.phi[k - 1], 1e-6) << "load " << k;
            EXPECT_EQ(ds.LipSharingSpacingUsed[k][p], c.spacing[k - 1]) << "load " << k;
        }
    }
}

TEST_F(Profile3, ChannelFlexureOverOneAnchorSpacing)
{
    struct Case {
        const char* name;
        std::initializer_list<float> x, n;
        float mEd, util;
    };
    const Case cases[] = {
        // N s / 4 = 10 * 250 / 4 = 625 kNmm; 625 / (1356 / 1.15) = 0.530052
        {"single load", {500}, {10}, 625.0f, 0.530052f},
        {"single load in compression", {500}, {-10}, -625.0f, 0.0f},
        // 250 apart: never both inside the span, the larger one alone: 8 * 62.5 = 500
        {"two loads a span apart", {300, 550}, {8, 6}, 500.0f, 500.0f / (1356.0f / 1.15f)},
        // 50 apart: both inside; best at t = 150 (a = 100 and 150): 4 * 50 + 4 * 50 = 400
        {"two loads 50 apart", {300, 350}, {4, 4}, 400.0f, 400.0f / (1356.0f / 1.15f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.AnzahlLast = static_cast<int>(c.x.size());
        int k = 1;
        for (float x : c.x) ds.LoadX[k++] = x;
        k = 1;
        for (float n : c.n) ds.KraftN[p][k++] = n;
        ds.ShiftedLoadX[1] = 9999.0f; // the proof takes the entered pattern
        RunChannelFlexureProof(ds, pass);
        EXPECT_NEAR(ds.ChannelFlexureMEd[p], c.mEd, 1e-3);
        EXPECT_NEAR(ds.UtilChannelFlexure[p], c.util, 1e-5);
    }
}

TEST_F(Profile3, ConeWithNeighboursEdgeAndCorner)
{
    // j* = 3 with N* = 6; anchors 2 and 4 at s = 250 < s_cr,N = 352 add
    // (1 - 250/352)^1.5 * 2/6 = 0.155986 / 3 = 0.051995 each; anchors 1 and 5
    // are 500 away. psi_s,N = 1 / (1 + 0.103991) = 0.905805.
    anchorForces({0.5f, 2.0f, 6.0f, 2.0f, 0.0f});
    ds.KraftVy[1] = 2.0f;
    ds.Randabstand4 = 100.0f;   // c1 = c1,1 = 100 < c_cr,N = 176
    ds.Randabstand4Enable = 1;
    ds.Randabstand1 = 50.0f;    // anchor 1: 0 + 50 + 25 = 75 from edge c2,1
    ds.Randabstand1Enable = 1;
    RunConeProof(ds, pass);
    EXPECT_NEAR(ds.PsiChSN[p], 0.905805, 1e-5);
    EXPECT_EQ(ds.ShearEdgeDistance, 100.0f);
    EXPECT_NEAR(ds.PsiChEN[p], 0.753778, 1e-5);      // (100 / 176)^0.5
    EXPECT_NEAR(ds.PsiChCN[1][p], 0.652791, 1e-5);   // (75 / 176)^0.5
    EXPECT_EQ(ds.PsiChCN[2][p], 1.0f);               // 325 >= 176
    EXPECT_EQ(ds.PsiReN[p], 1.0f);
    // N0 = 8.5 * 0.9 * 37^0.5 * 79^1.5 * 0.001 = 8.5 * 0.9 * 6.082763 * 702.1674 * 0.001 = 32.67405 kN
    // anchor 3: 32.67405 * 0.905805 * 0.753778 = 22.30905; 6 / (22.30905 / 1.5) = 0.403424
    EXPECT_NEAR(pass.coneResistance[3], 22.30905, 1e-3);
    EXPECT_NEAR(ds.UtilConeN[3][p], 0.403424, 1e-5);
    // anchor 1: 22.30905 * 0.652791 = 14.56315; 0.5 / (14.56315 / 1.5) = 0.051500
    EXPECT_NEAR(ds.UtilConeN[1][p], 0.051500, 1e-5);
    EXPECT_EQ(pass.betaNMax, ds.UtilConeN[3][p]);
}

TEST_F(Profile3, ConeFactorsEdgeCases)
{
    struct Case {
        const char* name;
        std::initializer_list<float> n;
        float vy, c11, c12;
        int enable11, enable12, density;
        float hef;
        float psiS, psiE, psiRe;
    };
    const Case cases[] = {
        // a compressed neighbour does not share the cone: only anchor 2 adds 0.051995
        {"compressed neighbour left out", {0, 2, 6, -2, 0}, 1, 100, 100, 1, 1, 1, 79, 0.950574f, 0.753778f, 1},
        {"no tension anywhere", {0, -1, -2, -1, 0}, 1, 100, 100, 1, 1, 1, 79, 1, 0.753778f, 1},
        // negative shear looks at c1,2, which is absent
        {"shear towards an absent edge", {0, 0, 6, 0, 0}, -1, 100, 100, 1, 0, 1, 79, 1, 1, 1},
        {"edge farther than 10 h_ef", {0, 0, 6, 0, 0}, 1, 100, 100, 1, 1, 1, 9, 1, 1, 1},
        // dense reinforcement: 0.5 + 0.005 * 76 = 0.88; from 100 mm on 1
        {"dense, h_ef 76", {0, 0, 6, 0, 0}, 1, 200, 100, 1, 1, 3, 76, 1, 1, 0.88f},
        {"dense, h_ef 155", {0, 0, 6, 0, 0}, 1, 200, 100, 1, 1, 3, 155, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anchorForces(c.n);
        ds.KraftVy[1] = c.vy;
        ds.Randabstand4 = c.c11;
        ds.Randabstand3 = c.c12;
        ds.Randabstand4Enable = c.enable11;
        ds.Randabstand3Enable = c.enable12;
        ds.ReinforcementDensity = c.density;
        ds.EffectiveEmbedmentDepth[p] = c.hef;
        RunConeProof(ds, pass);
        EXPECT_NEAR(ds.PsiChSN[p], c.psiS, 1e-5);
        EXPECT_NEAR(ds.PsiChEN[p], c.psiE, 1e-5);
        EXPECT_NEAR(ds.PsiReN[p], c.psiRe, 1e-6);
    }
}
