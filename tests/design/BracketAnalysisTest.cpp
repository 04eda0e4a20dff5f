// Bracket analysis on the design state: preparation of the plate and loads,
// equilibrium of bolt tensions and concrete compression in every bracket
// variant and bolt size, the bolt-only and uncracked shortcuts, the channel
// loads derived at the bolts and the load arrangement they give, the outline
// of the compressed zone and the 400 mm edge cap of the bracket tab.
#include "design/BracketAnalysis.h"
#include "design/DesignState.h"
#include "support/BracketPlateIntegrals.h"
#include "support/FakeServices.h"
#include "support/SharedConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace brevanto {
namespace {

using test::kPi;

// A bracket of 200 mm on a 200 mm channel with all four edges 150 mm away:
// protrusions 35 behind and 140 in front of the channel axis, two bolts at
// 50 and 150 mm, C30/37 (Ecm 33000 N/mm²). Variant 1 unless a test says so.
class BracketAnalysis : public ::testing::Test {
protected:
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    FakeServices fake{state.get()};

    void SetUp() override
    {
        const float ecm[15] = {0, 27000, 29000, 30000, 31000, 33000, 34000, 35000,
                               36000, 37000, 38000, 39000, 41000, 42000, 44000};
        for (int c = 1; c <= 14; ++c) ds.ConcreteEcm[c] = ecm[c];
        ds.Betongute = 5;
        ds.Pi = kPi;
        ds.Randabstand1 = ds.Randabstand2 = ds.Randabstand3 = ds.Randabstand4 = 150;
        ds.ChannelLength = 200;
        ds.KonBerJ = BracketVariant::SlabTop;
        ds.KonAr1 = 35;
        ds.KonAr2 = 140;
        ds.KonB = 200;
        ds.KonBoltAnz = 2;
        ds.KonBoltX[1] = 50;
        ds.KonBoltX[2] = 150;
        ds.KonNd = 4;
        ds.KonAx = 100;
        ds.KonAy = 110;
        ds.KonAz = 35;
        ds.Schienenprofil = 3;
        ds.Durchmesser[3] = BoltSize::M12;
    }

    void setBolts(std::initializer_list<float> xs)
    {
        int j = 0;
        for (float x : xs) ds.KonBoltX[++j] = x;
        ds.KonBoltAnz = j;
    }

    BracketZoneOutline run() { return ComputeBracketBoltLoads(ds, fake.sv); }
};

TEST_F(BracketAnalysis, PlateOverhangingTheMemberShiftsBoltsAndLoad)
{
    // Bracket 300 wide centred on the 200 channel: its left end lies 50 mm
    // before the channel start, the member ends 20 mm before it, so 30 mm
    // overhang: bL = min(20 - 50 + 150, 150) = 120, bR = min(150 + 200 - 100, 150)
    // = 150, B = 270. The front protrusion 140 exceeds c1,1 = 100: sb = 100,
    // e0 = 40; hK1 = min(150, 35) = 35, H = 135.
    ds.KonB = 300;
    ds.Randabstand1 = 20;
    ds.Randabstand4 = 100;
    setBolts({50, 250});
    const BracketInput in = PrepareBracketAnalysis(ds);
    EXPECT_FLOAT_EQ(in.plate.B, 270);
    EXPECT_FLOAT_EQ(in.plate.H, 135);
    EXPECT_FLOAT_EQ(in.plate.sb, 100);
    EXPECT_FLOAT_EQ(in.plate.e0, 40);
    EXPECT_DOUBLE_EQ(in.plate.yK1, 175);
    EXPECT_FLOAT_EQ(in.plate.x[1], 20);
    EXPECT_FLOAT_EQ(in.plate.x[2], 220);
    EXPECT_DOUBLE_EQ(in.plate.xc[1], -115);
    EXPECT_DOUBLE_EQ(in.plate.d2, 50);
    EXPECT_DOUBLE_EQ(in.plate.n, 210000.0 / 33000.0);
    // Variant 1: the load acts at KonAx from the bracket end, on the front edge.
    EXPECT_FLOAT_EQ(in.loads.ax, 70);
    EXPECT_FLOAT_EQ(in.loads.ay, 0);
    EXPECT_FLOAT_EQ(in.loads.az, 35);
    EXPECT_DOUBLE_EQ(in.loads.Nd, -4000);
    // The analysis keeps the levers, the overhang, the depth on the member
    // and the bolts' x on the plate for the report's bracket page.
    ds.KonLoadArmX = ds.KonLoadArmY = ds.KonLoadArmZ = -1;
    ds.KonAr2OverEdge = ds.KonDepthInMember = -1;
    ds.BracketBoltXRel.fill(-1);
    run();
    EXPECT_FLOAT_EQ(ds.KonLoadArmX, 70);
    EXPECT_FLOAT_EQ(ds.KonLoadArmY, 0);
    EXPECT_FLOAT_EQ(ds.KonLoadArmZ, 35);
    EXPECT_FLOAT_EQ(ds.KonAr2OverEdge, 40);
    EXPECT_FLOAT_EQ(ds.KonDepthInMember, 135);
    EXPECT_FLOAT_EQ(ds.BracketBoltXRel[1], 20);
    EXPECT_FLOAT_EQ(ds.BracketBoltXRel[2], 220);

    // Variant 2: load in the middle of the effective width, a_y from the top:
    // 35 + 140 - 110 = 65; the normal force pulls.
    ds.KonBerJ = BracketVariant::SlabEdge;
    const BracketInput edge = PrepareBracketAnalysis(ds);
    EXPECT_FLOAT_EQ(edge.loads.ax, 135);
    EXPECT_FLOAT_EQ(edge.loads.ay, 65);
    EXPECT_DOUBLE_EQ(edge.loads.Nd, 4000);
}

TEST_F(BracketAnalysis, ModularRatioFollowsTheConcreteClassOfTheList)
{
    // Without the additional-concrete option list position 5 is C30/37
    // (33000); with it position 6 is C30/37, 16 is C90/105 (44000), and the
    // two cube-strength entries 5 and 7 take the class below them (C25/30
    // 31000, C30/37 33000).
    const struct {
        int additional, position;
        double ecm;
    } cases[] = {{0, 5, 33000}, {0, 14, 44000}, {1, 6, 33000}, {1, 16, 44000}, {1, 5, 31000}, {1, 7, 33000}};
    for (const auto& c : cases) {
        ds.ZusBetonEnab = c.additional;
        ds.Betongute = c.position;
        EXPECT_DOUBLE_EQ(PrepareBracketAnalysis(ds).plate.n, 210000.0 / c.ecm)
            << "option " << c.additional << ", position " << c.position;
    }
}

// Equilibrium of the final stress field: bolt tensions plus the concrete
// compression under the plate (integrated over where the final stresses
// press, less the bolt holes) balance the normal force and both moments of
// the loads.
struct VariantLoads {
    const char* name;
    int variant;
    float Nd, Vyd, Vxd, Mxd, Myd, Mzd, ax, ay;
    float ar1, ar2;
};

// Forces in kN, moments in kNm, a_x, a_y and the protrusions in mm, as
// entered. "start from bolts" marks loads whose start rule begins the passes
// from the bolt-group check.
const VariantLoads kVariants[] = {
    {"slab_top_pressing_with_shear", 1, 4, 10, 3, 0, 0, 0, 60, 110, 35, 140},
    {"slab_top_lifting_start_from_bolts", 1, -6, 10, 0, 0, 0, 0, 130, 110, 35, 140},
    {"slab_top_lifting_against_shear", 1, -6, -8, 0, 0, 0, 0, 130, 110, 35, 140},
    // Pull on the symmetry line of the two bolts: rounding leaves the corner
    // stresses of the two sides a few 0.00001 apart, so the product moment of
    // the next section is a residue that must not turn the principal axes.
    {"slab_top_pull_on_the_symmetry_line", 1, -8, 5, 0, 0, 0, 0, 100, 110, 35, 140},
    {"slab_edge_with_shear", 2, 5, 12, -2, 0, 0, 0, 100, 150, 80, 140},
    {"slab_edge_start_from_bolts", 2, 5, 5, 0, 0, 0, 0, 100, 150, 80, 140},
    // Pull between the bolt row and the back edge (a_y = 35 + 140 - 86 = 89,
    // near the centroid of the whole plate), no shear: the uncracked plate
    // lifts at every corner, the bolt group alone presses the back edge and
    // no start rule holds, so the passes start from the bolt group; started
    // from the uncracked plate they would keep a section in tension.
    {"slab_edge_pull_behind_the_bolts", 2, 5, 0, 0, 0, 0, 0, 100, 86, 35, 140},
    {"general_with_moments", 3, -5, 3, 2, 1.5f, 0.5f, 0.3f, 60, 100, 35, 140},
    {"general_start_from_bolts", 3, -5, 0, 1, 0.1f, 0.2f, 0, 80, 100, 35, 140},
    {"general_pressing_off_centre", 3, 20, 0, 0, 0.8f, -0.4f, 0, 40, 60, 35, 140},
};

void PrintTo(const VariantLoads& v, std::ostream* os) { *os << v.name; }

class BracketEquilibrium : public BracketAnalysis, public ::testing::WithParamInterface<VariantLoads> {};

TEST_P(BracketEquilibrium, BoltsAndConcreteBalanceTheLoadsInEveryBoltSize)
{
    const VariantLoads& v = GetParam();
    ds.KonBerJ = v.variant;
    ds.KonNd = v.Nd;
    ds.KonVyd = v.Vyd;
    ds.KonVxd = v.Vxd;
    ds.KonMxd = v.Mxd;
    ds.KonMyd = v.Myd;
    ds.KonMzd = v.Mzd;
    ds.KonAx = v.ax;
    ds.KonAy = v.ay;
    ds.KonAr1 = v.ar1;
    ds.KonAr2 = v.ar2;
    BracketInput in = PrepareBracketAnalysis(ds);
    const BracketLoads& ld = in.loads;
    int crackedSizes = 0;
    for (int i = 1; i <= 7; ++i) {
        SetBracketBoltSize(in.plate, i, kPi);
        const BracketPlate& pl = in.plate;
        const BracketBoltSizeResult res = AnalyseBracketBoltSize(pl, ld, v.variant);
        SCOPED_TRACE(testing::Message() << "bolt size " << i << ", passes " << res.passes);
        ASSERT_LT(res.passes, 17) << "passes did not settle";
        if (res.passes > 0) ++crackedSizes;

        const test::StressPlane plane = test::planeThroughCorners(pl, res.sig);
        const test::Resultant c = test::concreteResultant(pl, plane);
        double force = c.force, momentXc = c.momentXc, momentY = c.momentY;
        for (int j = 1; j <= pl.nb; ++j) {
            // Bolt force, less the concrete its hole does not hold. The share
            // of the hole in the zone is the section's own (the line may cut
            // the bolt's circle); without passes the centre decides.
            const double sigmaAtBolt = plane.at(pl.x[j], pl.sb);
            const double share = res.passes > 0 ? BoltShareInCompressedZone(pl, res.zone, j)
                                                : (sigmaAtBolt < 0 ? 1.0 : 0.0);
            const double f = res.boltForce[j] - share * sigmaAtBolt * pl.abol;
            force += f;
            momentXc += f * pl.xc[j];
            momentY += f * pl.konAr2;
            // the transformed bolt also bends with the stress gradient over its own section
            const double ownSection = (pl.n - share) * pl.ibol;
            momentXc += ownSection * plane.b;
            momentY += ownSection * plane.c;
        }
        const double scale = std::abs(ld.Nd) + std::abs(c.force) + 1000.0;
        EXPECT_NEAR(force, ld.Nd, 2e-3 * scale);
        EXPECT_NEAR(momentXc, ld.Nd * (ld.ax - pl.B / 2.0) - ld.Vxd * ld.az + ld.Myd, 2e-3 * scale * pl.B);
        EXPECT_NEAR(momentY, ld.Nd * ld.ay - ld.Vyd * ld.az + ld.Mxd, 2e-3 * scale * pl.H);
    }
    EXPECT_GT(crackedSizes, 0) << "every size decided without passes";
}

INSTANTIATE_TEST_SUITE_P(Variants, BracketEquilibrium, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

// The path of the passes has no hand-worked values: the pass counts and
// forces below are the program's own, pinned so that the relaxation from
// pass 11 and the averaging stop at pass 17 stay as they are.
TEST_F(BracketAnalysis, PassesRelaxFromPass11AndStopAveragedAtPass17)
{
    // 4 kN push at the front edge with 5 kN shear, three bolts.
    ds.KonNd = 4;
    ds.KonVyd = -5;
    setBolts({25, 100, 175});
    const struct {
        float ar2, az;
        int size, passes;
        double first, last; // N, program values
    } cases[] = {
        {100, 100, BoltSize::M24, 17, -28.95406556, -28.96050864}, // never settles: mean of passes 16 and 17
        {30, 0, BoltSize::M30, 12, 92.12441733, 92.12449565},      // settles once relaxed
    };
    for (const auto& c : cases) {
        ds.KonAr2 = c.ar2;
        ds.KonAz = c.az;
        BracketInput in = PrepareBracketAnalysis(ds);
        SetBracketBoltSize(in.plate, c.size, kPi);
        const BracketBoltSizeResult res = AnalyseBracketBoltSize(in.plate, in.loads, ds.KonBerJ);
        SCOPED_TRACE(testing::Message() << "KonAr2 " << c.ar2);
        EXPECT_EQ(res.passes, c.passes);
        EXPECT_NEAR(res.boltForce[1], c.first, 1e-6);
        EXPECT_NEAR(res.boltForce[3], c.last, 1e-6);
    }
}

TEST_F(BracketAnalysis, SymmetricBracketUnderPureTensionSharesItEqually)
{
    // Variant 2 with a_y = KonAr1 puts the pull on the bolt row (35 + 140 - 35
    // = 140) and in the middle: the bolt group alone carries 8 kN, 4 kN a bolt.
    ds.KonBerJ = BracketVariant::SlabEdge;
    ds.KonNd = 8;
    ds.KonAy = ds.KonAr1;
    run();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FLOAT_EQ(ds.BracketBoltForces[i][1], 4.0f) << "size " << i;
        EXPECT_FLOAT_EQ(ds.BracketBoltForces[i][2], 4.0f) << "size " << i;
        EXPECT_EQ(ds.BracketPeakCompression[i], 0.0f);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(ds.BracketNeutralAxis[i][k], 0.0f);
    }
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Pair);
    EXPECT_EQ(fake.ItemIndex(ListId::Form07_CB_Lasttyp), 1);

    // Three bolts at 25, 100, 175: 8/3 kN each, continuous loads.
    setBolts({25, 100, 175});
    run();
    for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(ds.BracketBoltForces[4][j], float(8.0 / 3.0));
    EXPECT_EQ(ds.AnzahlLast, 3);
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Continuous);
    EXPECT_EQ(fake.ItemIndex(ListId::Form07_CB_Lasttyp), 2);
}

TEST_F(BracketAnalysis, PullOffTheBoltGroupsMiddleLoadsTheNearerBoltMore)
{
    // Variant 2 pulls 8 kN on the bolt row in the middle of the plate (x = 0
    // from the centre line); bolts at xc = -50 and +60, mean 5, so the pull
    // acts 5 mm left of the group: M = -5·8000 N·mm about the mean. The bolt
    // group takes it with Iyb = 2·Ibol + 2·55²·Abol, that is per bolt area
    // 2·d²/16 + 6050, and every corner stays lifting (the least,
    // 4000/Abol - 40000·95/Iyb, is positive), so no pass runs:
    //   N1,2 = 4 kN ± 40000·55/(d²/8 + 6050) N.
    ds.KonBerJ = BracketVariant::SlabEdge;
    ds.KonNd = 8;
    ds.KonAy = ds.KonAr1;
    setBolts({50, 160});
    run();
    const double diameters[7] = {8, 10, 12, 16, 20, 24, 30};
    for (int i = 1; i <= 7; ++i) {
        const double d = diameters[i - 1];
        const double share = 2200.0 / (d * d / 8 + 6050); // kN
        EXPECT_NEAR(ds.BracketBoltForces[i][1], 4 + share, 1e-5) << "size " << i;
        EXPECT_NEAR(ds.BracketBoltForces[i][2], 4 - share, 1e-5) << "size " << i;
        EXPECT_EQ(ds.BracketPeakCompression[i], 0.0f);
    }
    // Unequal bolt forces (0.73 kN apart for M8) make any loads, though the
    // shear shares are equal.
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Any);
    EXPECT_EQ(fake.ItemIndex(ListId::Form07_CB_Lasttyp), 3);
}

TEST_F(BracketAnalysis, BoltLoadsCarryTheTBoltTensionOfEachProfilesBoltSizeUntilResultsStand)
{
    // The pull-off of the test above: N1,2 = 4 kN +/- 2200/(d^2/8 + 6050).
    // The loads of a bracket are its T-bolts: before any run every profile's
    // loads carry the tension of the bolt size that profile holds, whatever
    // the load page held for a channel (9 kN here).
    ds.KonBerJ = BracketVariant::SlabEdge;
    ds.KonNd = 8;
    ds.KonAy = ds.KonAr1;
    setBolts({50, 160});
    ds.Durchmesser[5] = BoltSize::M20;
    for (int p = 1; p <= 10; ++p)
        for (int k = 1; k <= 2; ++k) ds.KraftN[p][k] = 9.0f;
    ds.ResultsValid = 0;
    run();
    const struct {
        int profile;
        double d;
    } sizes[] = {{3, 12.0}, {5, 20.0}};
    for (const auto& s : sizes) {
        const double share = 2200.0 / (s.d * s.d / 8 + 6050); // kN
        EXPECT_NEAR(ds.KraftN[s.profile][1], 4 + share, 1e-5) << "profile " << s.profile;
        EXPECT_NEAR(ds.KraftN[s.profile][2], 4 - share, 1e-5) << "profile " << s.profile;
    }
    // While a run's results stand, its loads keep the tension of the bolt
    // size the run ended with.
    ds.ResultsValid = 1;
    ds.KraftN[3][1] = ds.KraftN[3][2] = 9.0f;
    run();
    EXPECT_EQ(ds.KraftN[3][1], 9.0f);
    EXPECT_EQ(ds.KraftN[3][2], 9.0f);
}

TEST_F(BracketAnalysis, SymmetricBracketWithCompressedZoneLoadsBothBoltsAlike)
{
    // Load on the middle line, shear only across the channel: the passes run,
    // the product moment stays zero and both bolts carry the same force;
    // differences below 0.0001 kN still make a pair of loads.
    ds.KonVyd = -8;
    ds.KonNd = -2;
    run();
    for (int i = 1; i <= 7; ++i) {
        EXPECT_GT(ds.BracketBoltForces[i][1], 0.1f) << "size " << i;
        // the principal direction 1000000 stands for a right angle: equal to about 1e-5
        EXPECT_NEAR(ds.BracketBoltForces[i][1], ds.BracketBoltForces[i][2], 2e-5 * ds.BracketBoltForces[i][1])
            << "size " << i;
        EXPECT_LT(ds.BracketPeakCompression[i], 0.0f);
    }
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Pair);
}

TEST_F(BracketAnalysis, WithoutLoadNothingIsCompressedAndNoBoltCarries)
{
    ds.KonNd = 0;
    const BracketZoneOutline outline = run();
    for (int i = 1; i <= 7; ++i) {
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(ds.BracketBoltForces[i][j], 0.0f);
        EXPECT_EQ(ds.BracketPeakCompression[i], 0.0f);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(ds.BracketNeutralAxis[i][k], 0.0f);
    }
    EXPECT_TRUE(outline.canvasPoints.isEmpty());
}

TEST_F(BracketAnalysis, MovedMomentsAndShearSharesAtTheBolts)
{
    // B = 200, H = 140 + 35 = 175, e0 = 0, bolts at xc = -50, +50 (mean 0,
    // J = 2·50² = 5000); inputs in kN, kNm and mm as entered, worked in N
    // and N·mm with the sign turns of each variant.
    const struct {
        const char* name;
        int variant;
        float Nd, Vyd, Vxd, Mxd, Myd, Mzd, ax, ay;
        float Mx, My, Mz, Vx, Vy1, Vy2; // kNm and kN
    } cases[] = {
        // Nd = -4000 at the front edge (a_y = 0), Vyd = -10000, Vxd = 3000 at
        // a_z = 35, load at a_x = 100 = B/2:
        //   Mz = 3000·(140 - 0) = 420000
        //   Mx = (0 - 0 - 87.5)·(-4000) - (-10000)·35 = 700000
        //   My = 0·Nd - 3000·35 = -105000
        // Vy = 5000 + xc·(-420000/5000): bolt 1 5000 + 4200, bolt 2 5000 - 4200.
        {"slab_top", 1, 4, 10, 3, 0, 0, 0, 100, 110, 0.7f, -0.105f, 0.42f, 1.5f, 9.2f, 0.8f},
        // Nd = +5000 at a_y = 35 + 140 - 110 = 65, a_x = B/2, a_z = 35,
        // Vyd = -3000, Vxd = 2000:
        //   Mz = 2000·(140 - 65) + 0·Vyd = 150000
        //   Mx = (65 - 0 - 87.5)·5000 - (-3000)·35 = -7500
        //   My = 0·Nd - 2000·35 = -70000
        // Vy = 1500 + xc·(-150000/5000): bolt 1 1500 + 1500, bolt 2 0.
        {"slab_edge", 2, 5, 3, 2, 0, 0, 0, 100, 110, -0.0075f, -0.07f, 0.15f, 1.0f, 3.0f, 0.0f},
        // Nd = -5000 at a_x = 60, a_y = 100, on the plate (a_z = 0),
        // Vyd = -3000, Vxd = 2000, Mxd = 1.5e6, Myd = -0.5e6, Mzd = 0.3e6:
        //   Mz = 2000·(140 - 100) + (60 - 100)·(-3000) + 300000 = 500000
        //   Mx = (100 - 0 - 87.5)·(-5000) + 1500000 = 1437500
        //   My = (60 - 100)·(-5000) - 500000 = -300000
        // Vy = 1500 + xc·(-500000/5000): bolt 1 1500 + 5000, bolt 2 1500 - 5000.
        {"general", 3, 5, 3, 2, 1.5f, 0.5f, 0.3f, 60, 100, 1.4375f, -0.3f, 0.5f, 1.0f, 6.5f, -3.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ds.KonBerJ = c.variant;
        ds.KonNd = c.Nd;
        ds.KonVyd = c.Vyd;
        ds.KonVxd = c.Vxd;
        ds.KonMxd = c.Mxd;
        ds.KonMyd = c.Myd;
        ds.KonMzd = c.Mzd;
        ds.KonAx = c.ax;
        ds.KonAy = c.ay;
        run();
        EXPECT_NEAR(ds.KonMxdEnd, c.Mx, 1e-6);
        EXPECT_NEAR(ds.KonMydEnd, c.My, 1e-6);
        EXPECT_NEAR(ds.KonMzdEnd, c.Mz, 1e-6);
        EXPECT_NEAR(ds.KraftVx[1], c.Vx, 1e-6);
        EXPECT_NEAR(ds.KraftVx[2], c.Vx, 1e-6);
        EXPECT_NEAR(ds.KraftVy[1], c.Vy1, 1e-6);
        EXPECT_NEAR(ds.KraftVy[2], c.Vy2, 1e-6);
        EXPECT_EQ(ds.AnzahlLast, 2);
        EXPECT_EQ(ds.Lasttyp, LoadArrangement::Any);
        EXPECT_EQ(fake.ItemIndex(ListId::Form07_CB_Lasttyp), 3);
    }
}

TEST_F(BracketAnalysis, ShearSharesLessThanATenthOfANewtonApartCountAsEqual)
{
    // No normal force and the shear on the plate (a_z = 0): every bolt force
    // is 0 and only the torsion Vxd·140 sets the bolts' shares across the
    // channel, xc·(-Mz/J)·0.001 kN with J = 2·50² = 5000.
    ds.KonNd = 0;
    ds.KonAz = 0;
    // Vxd = 0.02 N: Mz = 2.8 N mm, shares -/+0.000028 kN, 0.000056 apart.
    ds.KonVxd = 0.00002f;
    run();
    EXPECT_NEAR(ds.KraftVy[2] - ds.KraftVy[1], -0.000056, 1e-9);
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Pair);
    // Vxd = 0.1 N: Mz = 14 N mm, shares 0.00028 kN apart.
    ds.KonVxd = 0.0001f;
    run();
    EXPECT_NEAR(ds.KraftVy[2] - ds.KraftVy[1], -0.00028, 1e-9);
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Any);
}

TEST_F(BracketAnalysis, GeneralBracketAlwaysGivesAnyLoads)
{
    // Equal pull on the bolt row of a general bracket still ends as any loads.
    ds.KonBerJ = BracketVariant::General;
    ds.KonNd = -8; // pulls in variant 3
    ds.KonAy = 140;
    ds.KonX = 0;
    run();
    EXPECT_FLOAT_EQ(ds.BracketBoltForces[1][1], ds.BracketBoltForces[1][2]);
    EXPECT_EQ(ds.Lasttyp, LoadArrangement::Any);
    EXPECT_EQ(fake.ItemIndex(ListId::Form07_CB_Lasttyp), 3);
}

// A torsion moment on bolts in one line across the channel cannot be carried:
// their shear across the channel becomes the largest float, so that every
// proof fails; it must never be NaN, which would drop out of the maxima and
// read as a pass, nor infinite, which a zero share would turn into NaN.
TEST_F(BracketAnalysis, TorsionOnBoltsWithoutPolarMomentFailsVisibly)
{
    const float huge = std::numeric_limits<float>::max();
    setBolts({100});
    ds.KonVxd = 3; // Vxd·(KonAr2 - a_y) = 3000·140 N·mm twists the single bolt
    ds.KonVyd = 2;
    run();
    EXPECT_EQ(std::fabs(ds.KraftVy[1]), huge);
    EXPECT_EQ(ds.KraftVy[1] * 0.0f, 0.0f) << "a zero share of it stays zero";
    const float utilisation = std::fabs(ds.KraftVy[1]) / 10.0f;
    EXPECT_FALSE(utilisation <= 1.0f);
    EXPECT_FLOAT_EQ(ds.KraftVx[1], 3.0f);

    // Without torsion the single bolt takes the whole shear.
    ds.KonVxd = 0;
    run();
    EXPECT_FLOAT_EQ(ds.KraftVy[1], 2.0f);

    // Two bolts at the same x with a torsion moment.
    setBolts({100, 100});
    ds.KonVxd = 3;
    run();
    EXPECT_EQ(std::fabs(ds.KraftVy[1]), huge);
    EXPECT_EQ(std::fabs(ds.KraftVy[2]), huge);
}

// A bracket with no part over the member (placed beyond the member's left
// edge, or with no depth on it) cannot bear on the concrete: its bolts fail
// every check rather than carry a meaningless or NaN force.
TEST_F(BracketAnalysis, BracketOffTheMemberFailsItsBolts)
{
    const float huge = std::numeric_limits<float>::max();
    ds.KonBerJ = BracketVariant::General;
    ds.KonX = -500; // right end 300 mm before the channel start, member edge 150 before it
    for (float nd : {4.0f, -4.0f}) {
        ds.KonNd = nd;
        const BracketZoneOutline outline = run();
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(ds.BracketBoltForces[i][1], huge) << "size " << i << ", N " << nd;
            EXPECT_EQ(ds.BracketBoltForces[i][2], huge) << "size " << i << ", N " << nd;
            EXPECT_EQ(ds.BracketPeakCompression[i], 0.0f);
        }
        EXPECT_TRUE(outline.canvasPoints.isEmpty());
    }
    ds.KonX = 0;
    ds.KonAr2 = 0;
    ds.Randabstand3 = 0; // H = min(c1,1, 0) + min(c1,2, 35) = 0
    run();
    EXPECT_EQ(ds.BracketBoltForces[3][1], huge);
}

// No tension, corners of the uncracked plate lifting and none pressing
// (stresses so small that the pressed corners round to 0): the passes start
// from the uncracked section, as the bolt-group check did not run.
TEST_F(BracketAnalysis, LiftingWithoutPressedCornerStartsFromTheUncrackedSection)
{
    // Plate 100 x 40 with two M30 bolts 5 mm below its top edge: the bolts
    // pull the centroid up, so the bottom edge lies far more than twice as
    // far from it as the top edge.
    ds.KonB = 100;
    ds.KonAr1 = 5;
    ds.KonAr2 = 35;
    setBolts({25, 75});
    BracketInput in = PrepareBracketAnalysis(ds);
    SetBracketBoltSize(in.plate, BoltSize::M30, kPi);
    in.loads = {};
    const BracketSection uncracked = UncrackedBracketSection(in.plate);
    const double bottomDistance = -double(uncracked.e0MinusYc);
    const double topDistance = in.plate.H - bottomDistance;
    ASSERT_GT(bottomDistance, 2.2 * topDistance);
    // A moment about x giving +0.00001 N/mm² at the bottom edge leaves the
    // top edge below the rounding threshold.
    in.loads.Mxd = -0.00001 * uncracked.Ixo / bottomDistance;
    const BracketStresses start = ComputeBracketStresses(in.plate, uncracked, in.loads);
    ASSERT_EQ(start.sig.sig3, 0.00001);
    ASSERT_EQ(start.sig.sig1, 0.0);

    const BracketBoltSizeResult res = AnalyseBracketBoltSize(in.plate, in.loads, BracketVariant::General);
    EXPECT_GE(res.passes, 1);
    for (double s : {res.sig.sig1, res.sig.sig2, res.sig.sig3, res.sig.sig4}) EXPECT_TRUE(std::isfinite(s));
    for (int j = 1; j <= 2; ++j) EXPECT_TRUE(std::isfinite(res.boltForce[j]));
}

TEST_F(BracketAnalysis, WhollyPressedPlateOutlinesTheEffectivePlate)
{
    // A 10 kN push near the middle of the plate keeps every corner pressed:
    // the uncracked result stands and the outline runs C3, C1, C2, C4.
    // Canvas: X0 = (150 + 50 - 50)·2 + 2·100 = 500, Y0 = 2·100 + (150 + 140)·2 = 780;
    // B = 200 and H = 175 give 400 and 350 pixels.
    ds.KonBerJ = BracketVariant::General;
    ds.KonNd = 10;
    ds.KonAy = 90;
    ds.LoadX[1] = 50;
    ds.UserZoom = 2;
    const BracketZoneOutline outline = ComputeBracketBoltLoads(ds, fake.sv, QPointF(100, 100));
    EXPECT_LT(ds.BracketPeakCompression[3], 0.0f);
    for (int k = 2; k <= 8; k += 2) EXPECT_EQ(ds.BracketNeutralAxis[3][k], 0.0f);
    EXPECT_EQ(outline.boltSize, 3);
    EXPECT_EQ(outline.canvasPoints, QList<QPoint>({{500, 780}, {500, 430}, {900, 430}, {900, 780}}));
    EXPECT_EQ(outline.platePoints, QList<QPointF>({{0, 0}, {0, 175}, {200, 175}, {200, 0}}));
    EXPECT_TRUE(fake.calls.filter("Redraw").isEmpty()) << "the analysis paints nothing";

    // While the bolt size is left to the design run nothing is outlined.
    ds.Durchmesser[3] = BoltSize::None;
    EXPECT_TRUE(run().canvasPoints.isEmpty());
}

TEST_F(BracketAnalysis, WhollyPressedPlateRecordsTheUncrackedCornerStresses)
{
    // General bracket over the member (B = 200, H = 175, e0 = 0), bolts at
    // xc = -50 and +50 on y = 140: a 20 kN push at x = B/2, y = 80 and a
    // moment of 0.2 kNm about y (-200000 N mm after the sign turn) keep every
    // corner pressed in every bolt size, so the uncracked section stands.
    // Symmetric bolts: Xc = 0 and no product moment; Iyo > Ixo puts the
    // principal axes along y and x, and
    //   sigma = Nd/Apr + Nd (ay - Yc) dy / Ixo + Myd dx / Iyo.
    // M12: Apr = 36213, Yc = 89.26, Ixo = 9.257e7, Iyo = 1.197e8 give
    // C3 -0.56378, C1 -0.21369, C2 -0.54783, C4 -0.89792 N/mm².
    ds.KonBerJ = BracketVariant::General;
    ds.KonNd = 20;
    ds.KonMyd = 0.2f;
    ds.KonAy = 80;
    run();
    const double n = 210000.0 / 33000.0, Nd = -20000, Myd = -200000, ay = 80, B = 200, H = 175;
    const double diameters[7] = {8, 10, 12, 16, 20, 24, 30};
    for (int i = 1; i <= 7; ++i) {
        const double d = diameters[i - 1], A = kPi * d * d / 4, I = kPi * d * d * d * d / 64;
        const double Apr = H * B + (n - 1) * 2 * A;
        const double Yc = (H / 2 * H * B + (n - 1) * 2 * A * 140) / Apr;
        const double Ixo = B * H * H * H / 12 + (H / 2 - Yc) * (H / 2 - Yc) * B * H
                           + (n - 1) * 2 * ((140 - Yc) * (140 - Yc) * A + I);
        const double Iyo = H * B * B * B / 12 + (n - 1) * 2 * I + (n - 1) * 2 * A * 50 * 50;
        ASSERT_GT(Iyo, Ixo);
        auto sigma = [&](double dx, double dy) { return Nd / Apr + Nd * (ay - Yc) * dy / Ixo + Myd * dx / Iyo; };
        const auto& rec = ds.BracketNeutralAxis[i];
        SCOPED_TRACE(testing::Message() << "bolt size " << i);
        EXPECT_NEAR(rec[1], sigma(-B / 2, -Yc), 2e-5);    // C3
        EXPECT_NEAR(rec[3], sigma(-B / 2, H - Yc), 2e-5); // C1
        EXPECT_NEAR(rec[5], sigma(B / 2, H - Yc), 2e-5);  // C2
        EXPECT_NEAR(rec[7], sigma(B / 2, -Yc), 2e-5);     // C4
        for (int k = 2; k <= 8; k += 2) EXPECT_EQ(rec[k], 0.0f);
        EXPECT_EQ(ds.BracketPeakCompression[i], rec[7]);
    }
}

TEST_F(BracketAnalysis, PartlyPressedPlateOutlinesZoneThroughItsEdgePoints)
{
    ds.KonVyd = 10;
    ds.UserZoom = 1;
    const BracketZoneOutline outline = run();
    const auto& rec = ds.BracketNeutralAxis[3];
    int edgePoints = 0;
    for (int k = 2; k <= 8; k += 2) edgePoints += rec[k] != 0.0f ? 1 : 0;
    ASSERT_EQ(edgePoints, 2) << "the zero-stress line crosses two edges";
    EXPECT_EQ(outline.platePoints.size(), 2 + (rec[1] != 0) + (rec[3] != 0) + (rec[5] != 0) + (rec[7] != 0));
    EXPECT_GE(outline.platePoints.size(), 3);
}

TEST_F(BracketAnalysis, BracketTabCapsEdgeDistancesAt400ForTheRun)
{
    // Protrusions beyond the cap show it: sb = min(c1,1, 450), hK1 = min(c1,2, 420).
    ds.KonAr1 = 420;
    ds.KonAr2 = 450;
    ds.Randabstand1 = 500;
    ds.Randabstand2 = 400;
    ds.Randabstand3 = 1000;
    ds.Randabstand4 = 401;
    ComputeBracketBoltLoadsWithCappedEdges(ds, fake.sv);
    EXPECT_FLOAT_EQ(ds.KonDepthInMember, 800);
    EXPECT_FLOAT_EQ(ds.KonAr2OverEdge, 50);
    EXPECT_EQ(ds.Randabstand1, 500);
    EXPECT_EQ(ds.Randabstand2, 400);
    EXPECT_EQ(ds.Randabstand3, 1000);
    EXPECT_EQ(ds.Randabstand4, 401);
}

} // namespace
} // namespace brevanto
