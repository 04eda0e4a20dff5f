// A whole design run of the default position over every galvanised profile,
// with the utilisations of profile 1 "28/15" worked by hand.
#include "design/Defaults.h"
#include "design/DesignRun.h"
#include "design/DesignState.h"
#include "design/InputChecks.h"
#include "design/LoadLayout.h"
#include "tests/design/support/DesignPositions.h"
#include "tests/design/support/FakeServices.h"
#include "tests/design/support/RelativeNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace brevanto {
namespace {

class DefaultPositionRun : public ::testing::Test {
protected:
    // A whole design run: many single-precision steps to each utilisation.
    static constexpr double kRel = 1e-4;

    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{&ds};

    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        fake.calls.clear();
        // The channel page after the defaults with "Alle Schienen" chosen:
        // galvanised, M12 fixed, standard lengths; a single load.
        fake.PresetList(ListId::Form02_CB_Schienenprofil,
                        {"Alle Schienen", "28/15", "38/17", "40/25", "49/30", "54/33", "72/49",
                         "40/22", "50/30", "52/34"},
                        0);
        fake.PresetList(ListId::Form02_CB_Durchmesser,
                        {"auto", "M8", "M10", "M12", "M16", "M20", "M24", "M30"}, 3);
        fake.PresetList(ListId::Form02_CB_Material, {"feuerverzinkt", "nichtrostend"}, 0);
        fake.PresetList(ListId::Form02_CB_Werkstoffgute, {"verzinkt", "A4"}, 0);
        fake.PresetList(ListId::Form07_CB_Lasttyp,
                        {"Einzellast", "Lastpaar", "Streckenlast", "beliebige Lasten"}, 0);
        ds.ProfileCount = 9;
        ds.ProfilesToDesign = 9;
        ds.Schienenprofil = 3;
        // The result window's "continue" places the bolts and reruns the checks.
        fake.onResultContinue = [this] {
            UpdateBoltPositions(ds);
            RunInputChecks(ds, fake.sv);
        };
    }
};

TEST_F(DefaultPositionRun, ChoosesProfile1WithTheHandCalculatedUtilisations)
{
    RunDesignCalculation(ds, fake.sv);

    // Every galvanised profile passes this small load; the lowest index wins.
    EXPECT_EQ(ds.ProfileCount, 9);
    EXPECT_EQ(ds.SelectedProfile, 1);
    EXPECT_EQ(ds.Schienenprofil, 1);
    EXPECT_EQ(ds.ResultsValid, 1);
    for (int q = 1; q <= 9; ++q) EXPECT_LE(ds.ProfileMaxUtil[q], 1.0f) << q;
    EXPECT_TRUE(fake.calls.contains("ShowResultWindow"));
    EXPECT_EQ(fake.calls.mid(fake.calls.size() - 3),
              QStringList({"RedrawChannelViews", "Clear3DModel", "Build3DModel"}));

    const int p = 1;
    // Channel 200 mm, end distance 25: anchors at 25 and 175, s = 150.
    // li = 13 * Iy^0.05 * s^0.5 with Iy = 3727 mm4: 240.2 mm.
    const double li = 13 * std::pow(3727.0, 0.05) * std::sqrt(150.0);
    // One load N = 4, Vy = 3 kN, moved from x = 25 to 175; both anchors lie
    // within li everywhere, so anchor 1 takes the most with the load on it
    // (x = 25): shares 1 and r = (li - 150) / li.
    const double r = (li - 150) / li;
    const double n1 = 4 / (1 + r), n2 = 4 * r / (1 + r);
    const double v1 = 3 / (1 + r), v2 = 3 * r / (1 + r);
    EXPECT_FLOAT_EQ(ds.GoverningLoadX[p], 25);
    EXPECT_EQ(ds.MaxAnchorTensionAnchor[p], 1);
    EXPECT_REL(ds.AnchorTension[1][p], n1);
    EXPECT_REL(ds.AnchorTension[2][p], n2);
    EXPECT_REL(ds.AnchorShearY[1][p], v1);
    EXPECT_EQ(ds.Durchmesser[p], 3);

    // Anchor steel N_Rk,s,a 14, connection 13 (tension and shear), gamma 1.8.
    EXPECT_REL(ds.UtilAnchorSteelN[1][p], n1 / (14 / 1.8));
    EXPECT_REL(ds.UtilAnchorChannelN[1][p], n1 / (13 / 1.8));
    EXPECT_REL(ds.UtilAnchorChannelVy[1][p], v1 / (13 / 1.8));
    // Pull-out: N_Rk,p 7.6 * 2.47 (C30/37) * 1.0 (cracked) / 1.5.
    EXPECT_REL(ds.UtilPulloutN[1][p], n1 / (7.6 * 2.47 * 1.0 / 1.5));
    // Cone: N0 = 8.5 * 0.8 * sqrt(37) * 45^1.5 / 1000; the neighbour at 150 <
    // s_cr,N 223 shares (1 - 150/223)^1.5 * n2/n1; no edges, no spalling.
    const double n0 = 8.5 * 0.8 * std::sqrt(37.0) * std::pow(45.0, 1.5) * 0.001;
    const double psiChSN = 1 / (1 + std::pow(1 - 150.0 / 223, 1.5) * n2 / n1);
    const double nrkc = n0 * psiChSN;
    EXPECT_REL(ds.UtilConeN[1][p], n1 / (nrkc / 1.5));
    // Pry-out: 2 * N_Rk,c.
    EXPECT_REL(ds.UtilPryout[1][p], v1 / (2 * nrkc / 1.5));
    // Edge failure towards c1 = c1,1 = 150 (absent, so it does not count):
    // V0 = 0.001 * sqrt(37) * 3.0 * 150^1.5; s_cr,V = 2*28 + 4*150 = 656;
    // h_cr,V = 2*150 + 2*15 = 330.
    const double psiChSV = 1 / (1 + std::pow(1 - 150.0 / 656, 1.5) * v2 / v1);
    const double vrk1 = 0.001 * std::sqrt(37.0) * 3.0 * std::pow(150.0, 1.5) * psiChSV
                        * std::sqrt(240.0 / 330);
    EXPECT_REL(ds.UtilEdgeFailure[1][1][p], v1 / (vrk1 / 1.5));
    // Towards the channel ends (absent, computed all the same), anchor 1 at
    // d1 = 0 + 150 + 25 = 175 and d2 = 150 + 150 + 25 = 325 mm; no corner
    // edge across the channel, factor 2.5 for the shear parallel to the edge.
    auto vrkEnd = [&](double d) {
        return 0.001 * std::sqrt(37.0) * 3.0 * std::pow(d, 1.5) * std::sqrt(240.0 / 330) * 2.5;
    };
    EXPECT_REL(ds.UtilEdgeFailure[1][2][p], v1 / (vrkEnd(175) / 1.5));
    EXPECT_REL(ds.UtilEdgeFailure[1][3][p], v1 / (vrkEnd(325) / 1.5));
    // Lips: a single load has no neighbour (phi = 1): 4 / (13/1.8), 3 / (13/1.8).
    EXPECT_REL(ds.UtilLipsN[1][p], 4 / (13 / 1.8));
    EXPECT_REL(ds.UtilLipsVy[1][p], 3 / (13 / 1.8));
    // Flexure: M = 4 * 150 / 4 = 150 kN mm against 349 / 1.15.
    EXPECT_REL(ds.UtilChannelFlexure[p], 150 / (349 / 1.15));
    // T-bolt M12 8.8: N_Rk,s 43.3 / 1.5, V_Rk,s 33.7 / 1.25.
    EXPECT_REL(ds.UtilBoltN[1][p], 4 / (43.3 / 1.5));
    EXPECT_REL(ds.UtilBoltVy[1][p], 3 / (33.7 / 1.25));

    // Interactions and maxima.
    const double lipsN = 4 / (13 / 1.8), lipsV = 3 / (13 / 1.8);
    EXPECT_REL(ds.UtilInteractionLoadPoint[p][1], lipsV * lipsV + lipsN * lipsN);
    const double boltN = 4 / (43.3 / 1.5), boltV = 3 / (33.7 / 1.25);
    EXPECT_REL(ds.UtilInteractionBolt[p][1], boltV * boltV + boltN * boltN);
    EXPECT_REL(ds.UtilLoadPoint[p][1], lipsN); // 0.554, above flexure 0.494
    const double betaN = n1 / (nrkc / 1.5), betaV = v1 / (2 * nrkc / 1.5);
    EXPECT_REL(ds.UtilConcreteN[1][p], betaN);
    EXPECT_REL(ds.UtilConcreteV[1][p], betaV);
    EXPECT_REL(ds.InteractionConcretePow[1][p], std::pow(betaN, 1.5) + std::pow(betaV, 1.5));
    const double steelN = n1 / (13 / 1.8), steelV = v1 / (13 / 1.8);
    EXPECT_REL(ds.UtilInteractionAnchorSteel[p][1], steelV * steelV + steelN * steelN);
    EXPECT_REL(ds.UtilAnchorMax[p][1], steelN); // 0.403 governs the anchor
    EXPECT_EQ(ds.DecisiveAnchor[p], 1);
    EXPECT_EQ(ds.DecisiveLoad[p], 1);
    EXPECT_REL(ds.ProfileMaxUtil[p], lipsN);
    // The bolts stand at the governing position.
    EXPECT_FLOAT_EQ(ds.LoadX[1], 25);
}

// A run whose first load has no force computes nothing; after a valid run
// its results (cleared to zero by the set-up) are marked not valid and the
// report commands disabled, so that no report prints the zeros as a design.
TEST_F(DefaultPositionRun, EntryTestStopInvalidatesTheResultsOfTheRunBefore)
{
    RunDesignCalculation(ds, fake.sv);
    ASSERT_EQ(ds.ResultsValid, 1);
    fake.reportCommandsEnabled = true;
    fake.calls.clear();

    for (int q = 1; q <= 10; ++q) ds.KraftN[q][1] = 0;
    ds.KraftVy[1] = 0;
    ds.KraftVx[1] = 0;
    RunDesignCalculation(ds, fake.sv);

    EXPECT_EQ(ds.ResultsValid, 0);
    EXPECT_FALSE(fake.reportCommandsEnabled);
    EXPECT_FALSE(fake.calls.contains("ShowResultWindow"));
    EXPECT_EQ(fake.calls.mid(fake.calls.size() - 3),
              QStringList({"RedrawChannelViews", "Clear3DModel", "Build3DModel"}));
    EXPECT_FLOAT_EQ(ds.UtilAnchorSteelN[1][1], 0.0f);
    EXPECT_FLOAT_EQ(ds.UtilLipsN[1][1], 0.0f);
}

// With a bracket the loads are its T-bolts, whose tension every pass takes
// from the bracket analysis for its own bolt size. The entry test judges the
// bracket's loads, never what an earlier run left in the load table: a
// loaded bracket is designed whatever the table holds (also one pressed onto
// the concrete, whose bolts carry nothing), a bracket without any load is not.
TEST(BracketEntryTest, JudgesTheBracketsLoadsNotTheLoadTableLeftBefore)
{
    const struct {
        const char* name;
        std::function<void(DesignState&)> loads;
        float tableLeft; // N and Vy of every load before the run
        bool designed;
    } cases[] = {
        {"pulled without shear, the table left at zero",
         [](DesignState& ds) { ds.KonVyd = ds.KonVxd = ds.KonMzd = 0; }, 0.0f, true},
        {"pressed onto the concrete, the table left at zero",
         [](DesignState& ds) {
             ds.KonNd = 20; // towards the member, as the defaults
             ds.KonVyd = ds.KonVxd = ds.KonMxd = ds.KonMyd = ds.KonMzd = 0;
         },
         0.0f, true},
        {"no load at all, the table left with forces",
         [](DesignState& ds) { ds.KonNd = ds.KonVyd = ds.KonVxd = ds.KonMxd = ds.KonMyd = ds.KonMzd = 0; }, 5.0f,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<DesignState>();
        DesignState& ds = *state;
        FakeServices fake(&ds);
        SetDefaultDesignState(ds, fake.sv);
        positions::generalBracket(ds, fake, 4, 30, 2);
        c.loads(ds);
        for (int k = 1; k <= kMaxLoads; ++k) {
            for (int q = 1; q <= 10; ++q) ds.KraftN[q][k] = c.tableLeft;
            ds.KraftVy[k] = c.tableLeft;
            ds.KraftVx[k] = 0;
        }
        fake.calls.clear();
        const DesignRunEnd end = RunDesignCalculation(ds, fake.sv);
        EXPECT_EQ(fake.calls.contains("ShowResultWindow"), c.designed);
        EXPECT_EQ(ds.ResultsValid, c.designed ? 1 : 0);
        EXPECT_EQ(end, c.designed ? DesignRunEnd::Designed : DesignRunEnd::NothingLoaded);
    }
}

// N = 20 kN overloads the lips of the small profiles: with V_Rk,s,l = N_Rk,s,l
// of 13, 19, 22, 31 (profiles 1 to 4), 20 (7) and 31 (8) kN, lips alone give
// 20 * 1.8 / 31 = 1.16 and more; profiles 5 (75), 6 (81) and 9 (56) pass.
// The lowest passing index, 5, is chosen.
TEST_F(DefaultPositionRun, ChoosesTheLowestPassingIndex)
{
    for (int q = 1; q <= 10; ++q) ds.KraftN[q][1] = 20;
    RunDesignCalculation(ds, fake.sv);

    EXPECT_EQ(ds.SelectedProfile, 5);
    EXPECT_EQ(ds.Schienenprofil, 5);
    for (int q : {1, 2, 3, 4, 7, 8}) EXPECT_GT(ds.ProfileMaxUtil[q], 1.0f) << q;
    for (int q : {5, 6, 9}) EXPECT_LE(ds.ProfileMaxUtil[q], 1.0f) << q;
    // Profile 4: phi = 1 (the gap 74 lies between the bolt spacing 60 and
    // 74); the lips interaction (3*1.8/31)^2 + (20*1.8/31)^2 governs.
    const double lipsN = 20 * 1.8 / 31, lipsV = 3 * 1.8 / 31;
    EXPECT_REL(ds.ProfileMaxUtil[4], lipsV * lipsV + lipsN * lipsN);
    EXPECT_EQ(ds.DecisiveLoad[4], 1);
}

} // namespace
} // namespace brevanto
