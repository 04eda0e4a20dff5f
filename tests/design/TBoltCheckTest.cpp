// T-bolt check with the automatic choice of size. Design resistances from
// the bolt tables: a tension value above 1000 is the lower grade (4.6,
// gamma 2.0 / 1.67; A4-50) less 1000, any other the higher grade (8.8,
// gamma 1.5 / 1.25; A4-70, gamma 1.87 / 1.56).

#include "design/DesignRun.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brevanto;

namespace {

struct TBolt : ::testing::Test {
    DesignState ds;
    FakeServices fake{&ds};
    DesignRunPass pass;

    TBolt()
    {
        const float gN[5] = {0, 2.0f, 1.5f, 2.86f, 1.87f};
        const float gV[5] = {0, 1.67f, 1.25f, 2.38f, 1.56f};
        for (int g = 1; g <= 4; ++g) {
            ds.GammaMsBolt[g] = gN[g];
            ds.GammaMsVBolt[g] = gV[g];
        }
        // galvanised, profiles 1, 2, 3; sizes M8..M16: tension, shear, bending
        const float tension[4][4] = {{0, 0, 0, 0}, {29.3f, 38.3f, 43.3f, 0}, {1014.3f, 46.4f, 35.5f, 55.8f},
                                     {1014.6f, 46.4f, 43.4f, 93.5f}};
        const float shear[4][4] = {{0, 0, 0, 0}, {14.6f, 23.2f, 33.7f, 0}, {7.3f, 23.2f, 33.7f, 62.8f},
                                   {7.3f, 23.2f, 33.7f, 62.8f}};
        const float bending[4][4] = {{0, 0, 0, 0}, {30, 59.8f, 104.8f, 0}, {15, 59.8f, 104.8f, 266.4f},
                                     {15, 59.8f, 104.8f, 266.4f}};
        for (int p = 1; p <= 3; ++p)
            for (int b = 1; b <= 4; ++b) {
                ds.BoltTensionResistance[1][b][p] = tension[p][b - 1];
                ds.BoltShearResistance[1][b][p] = shear[p][b - 1];
                ds.BoltBendingResistance[1][b][p] = bending[p][b - 1];
            }
        // stainless, profile 2: M8 not available, M10 20.5 (A4-70)
        ds.BoltTensionResistance[2][2][2] = 20.5f;
        ds.BoltShearResistance[2][2][2] = 20.3f;
        ds.Werkstoffgute = 1;
        ds.Anbauteildicke = 10.0f;
        ds.Einspanngrad = 1.0f;
        pass.p = 2;
    }
    // Automatic size from `from` up to `to` for the loads (N, Vy).
    void check(int from, int to, const std::vector<std::pair<float, float>>& loads, bool fixed = false)
    {
        ds.AnzahlLast = static_cast<int>(loads.size());
        for (int k = 1; k <= ds.AnzahlLast; ++k) {
            ds.KraftN[pass.p][k] = loads[k - 1].first;
            ds.KraftVy[k] = loads[k - 1].second;
        }
        ds.Durchmesser[pass.p] = from;
        pass.maxBoltSize = to;
        pass.boltSizeFixed = fixed;
        EXPECT_EQ(CheckTBolt(ds, fake.sv, pass), 0);
    }
};

} // namespace

TEST_F(TBolt, AutomaticSizeIsTheSmallestThatPasses)
{
    // Profile 2. M8 4.6: N_Rd = 14.3 / 2.0 = 7.15, V_Rd = 7.3 / 1.67 = 4.371257.
    // M10 8.8: N_Rd = 46.4 / 1.5 = 30.933333, V_Rd = 23.2 / 1.25 = 18.56.
    // M16 8.8: N_Rd = 55.8 / 1.5 = 37.2.
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> loads;
        int size, grade;
        std::vector<float> uN, uV;
        std::vector<int> proven; // the size each load was proven with
    };
    const Case cases[] = {
        // 5 / 7.15 = 0.699301, 2 / 4.371257 = 0.457534, 0.699301^2 + 0.457534^2 = 0.698359
        {"M8 carries it", {{5, 2}}, 1, 1, {0.699301f}, {0.457534f}, {1}},
        // M8: 10 / 7.15 = 1.398601 fails; M10: 10 / 30.933333 = 0.323276
        {"tension needs M10", {{10, 0}}, 2, 2, {0.323276f}, {0}, {2}},
        // M8: 4.5 / 4.371257 = 1.029 fails on shear; M10: 4.5 / 18.56 = 0.242457
        {"shear needs M10", {{1, 4.5f}}, 2, 2, {1 / 30.933333f}, {0.242457f}, {2}},
        // M8: 4.4 / 7.15 = 0.615385 and 3.5 / 4.371257 = 0.800685 each pass, but
        // 0.615385^2 + 0.800685^2 = 0.378698 + 0.641096 = 1.019794 fails
        {"interaction needs M10", {{4.4f, 3.5f}}, 2, 2, {4.4f / 30.933333f}, {3.5f / 18.56f}, {2}},
        // the second load starts at the size of the first: 1 / 30.933333 = 0.032328
        {"size grows, never shrinks", {{10, 0}, {1, 0}}, 2, 2, {0.323276f, 0.032328f}, {0, 0}, {2, 2}},
        // the second load raises the size to M10 8.8: the first, carried by an
        // M8 4.6 on its own, is proven with the M10 8.8 the position is given,
        // 1 / 30.933333 = 0.032328
        {"a later load raises the size for every load", {{1, 0}, {10, 0}}, 2, 2, {0.032328f, 0.323276f}, {0, 0},
         {2, 2}},
        // no size up to M16: the size stays M8 4.6, and the load is proven with
        // it (not with the M16 tried last): 100 / 7.15 = 13.986014, with the
        // table's 1014.3 as single precision stores it (14.299988 / 2) 13.986026
        {"nothing carries it", {{100, 0}}, 1, 1, {13.986026f}, {0}, {1}},
        // N equal to the M8 design resistance (the table value less 1000, over 2.0, as
        // single precision gives it): u_N = 1; u_V = 0.001 / 4.371257 = 0.000229 and
        // I = 1 + 0.000229^2 = 1 + 5.2e-8, stored in single precision as 1 (half its
        // step above 1 is 6.0e-8): M8 passes
        {"tension at the design resistance", {{(1014.3f - 1000.0f) / 2.0f, 0.001f}}, 1, 1, {1.0f}, {0.000229f}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(1, 4, c.loads);
        EXPECT_EQ(ds.Durchmesser[2], c.size);
        EXPECT_EQ(ds.BoltGrade[2], c.grade);
        for (size_t k = 1; k <= c.loads.size(); ++k) {
            EXPECT_NEAR(ds.UtilBoltN[k][2], c.uN[k - 1], 1e-5) << "load " << k;
            EXPECT_NEAR(ds.UtilBoltVy[k][2], c.uV[k - 1], 1e-5) << "load " << k;
            EXPECT_EQ(ds.ProofBoltSize[k][2], c.proven[k - 1]) << "load " << k;
        }
    }
}

TEST_F(TBolt, SizeNotAvailableAlwaysFails)
{
    // Profile 1 has no M16 (table 0): whatever the forces, the check fails
    // with an infinite or undefined utilisation, never with 0.
    pass.p = 1;
    for (float n : {5.0f, 0.0f, -5.0f}) {
        check(4, 4, {{n, 0.0f}}, /*fixed=*/true);
        const float uN = ds.UtilBoltN[1][1];
        const float uV = ds.UtilBoltVy[1][1];
        EXPECT_FALSE(uN * uN + uV * uV <= 1.0f) << n;
        EXPECT_EQ(ds.Durchmesser[1], 4);
    }
    // stainless profile 2: M8 is not available, the automatic size moves on
    // to M10 A4-70: 5 / (20.5 / 1.87) = 0.456098
    pass.p = 2;
    ds.Werkstoffgute = 2;
    check(1, 2, {{5.0f, 0.0f}});
    EXPECT_EQ(ds.Durchmesser[2], 2);
    EXPECT_EQ(ds.BoltGrade[2], BoltGrade::A4_70);
    EXPECT_NEAR(ds.UtilBoltN[1][2], 0.456098, 1e-5);
    // above 1000 the same value is the lower grade A4-50: 5 / (20.5 / 2.86) = 0.697561,
    // and the shear 1 / (20.3 / 2.38) = 0.117241
    ds.BoltTensionResistance[2][2][2] = 1020.5f;
    check(1, 2, {{5.0f, 1.0f}});
    EXPECT_EQ(ds.BoltGrade[2], BoltGrade::A4_50);
    EXPECT_NEAR(ds.UtilBoltN[1][2], 0.697561, 1e-5);
    EXPECT_NEAR(ds.UtilBoltVy[1][2], 0.117241, 1e-5);
}

TEST_F(TBolt, UserSizeIsKeptEvenWhenItFails)
{
    check(1, 1, {{10.0f, 0.0f}}, /*fixed=*/true);
    EXPECT_EQ(ds.Durchmesser[2], 1);
    EXPECT_NEAR(ds.UtilBoltN[1][2], 1.398601, 1e-5); // 10 / 7.15
}

TEST_F(TBolt, StandOffBendsTheBoltWhateverTheSignOfTheShear)
{
    // Profile 3, M12 8.8, stand-off 10 mm, fixture 10 mm, alpha_M 1:
    // N_Rd = 43.4 / 1.5 = 28.933333, 5 / 28.933333 = 0.172811;
    // M_Rd = (1 - 0.172811) * 104.8 * 0.1 = 8.668940 kNcm;
    // V_Rd,lever = 1 * 8.668940 / (0.1 * 10 + 0.05 * 10) = 5.779293 kN;
    // 2 / (5.779293 / 1.25) = 0.432579
    pass.p = 3;
    ds.Abstand = 10.0f;
    for (float vy : {2.0f, -2.0f}) {
        check(3, 3, {{5.0f, vy}}, /*fixed=*/true);
        EXPECT_NEAR(ds.BoltMomentResistance[1][3], 8.668940, 1e-4);
        EXPECT_NEAR(ds.BoltLeverShearResistance[1][3], 5.779293, 1e-4);
        EXPECT_NEAR(ds.UtilBoltVyLever[1][3], 0.432579, 1e-5);
        EXPECT_EQ(ds.UtilBoltVy[1][3], 0.0f);
    }
}

TEST_F(TBolt, BracketPassStartsAgainWithTheNextSizeAndItsForces)
{
    // Profile 2, galvanised, automatic size M8..M16; the bracket analysis
    // gives other bolt forces for every size. M8: 20 / 7.15 = 2.797 fails;
    // M10: 40 / 30.933 = 1.293 fails; M12: 10 / (35.5 / 1.5) = 0.422535 passes.
    struct Case {
        const char* name;
        bool automatic;
        float forces[5]; // load 1's bolt force per size M8..M16
        std::vector<int> sizes;
        float uN;
    };
    const Case cases[] = {
        {"automatic: M8, M10, then M12", true, {0, 20, 40, 10, 10}, {1, 2, 3}, 0.422535f},
        // at M16, the largest size of the profile, the last failure stands: 100 / 37.2
        {"automatic: nothing carries it", true, {0, 100, 100, 100, 100}, {1, 2, 3, 4}, 2.688172f},
        {"user size: no second pass", false, {0, 20, 40, 10, 10}, {1}, 2.797203f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ds.KonBerJ = BracketVariant::SlabTop;
        ds.AnzahlLast = 2;
        for (int b = 1; b <= 4; ++b) {
            ds.BracketBoltForces[b][1] = c.forces[b];
            ds.BracketBoltForces[b][2] = 1.0f;
        }
        pass.p = 2;
        pass.boltSizeAutomatic = c.automatic;
        pass.profileAutomatic = false;
        ds.Durchmesser[2] = 1;
        std::vector<int> sizes;
        int restart = 0;
        do {
            SetBoltRange(ds, fake.sv, pass, restart);
            sizes.push_back(ds.Durchmesser[2]);
            EXPECT_EQ(ds.KraftN[2][1], c.forces[ds.Durchmesser[2]]);
            restart = CheckTBolt(ds, fake.sv, pass);
        } while (restart > 0 && sizes.size() < 10);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(ds.Durchmesser[2], c.sizes.back());
        EXPECT_NEAR(ds.UtilBoltN[1][2], c.uN, 1e-5);
    }
}

TEST_F(TBolt, BoltRangeOfThePass)
{
    struct Case {
        const char* name;
        bool automaticSize, automaticProfile;
        int profile, userSize;
        int size, maxSize;
        bool fixed;
    };
    const Case cases[] = {
        {"automatic, profile 4 galvanised: M12..M20", true, true, 4, 1, 3, 5, false},
        {"automatic, profile 1: M8..M12", true, false, 1, 5, 1, 3, false},
        // the user's M8 is raised into the range of profile 4 while every profile is designed
        {"user M8, every profile", false, true, 4, 1, 3, 3, true},
        {"user M30, every profile", false, true, 2, 7, 4, 4, true},
        // a fixed profile takes the size as it stands
        {"user M8, fixed profile", false, false, 4, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pass.p = c.profile;
        pass.boltSizeAutomatic = c.automaticSize;
        pass.profileAutomatic = c.automaticProfile;
        ds.Durchmesser[c.profile] = c.userSize;
        SetBoltRange(ds, fake.sv, pass, 0);
        EXPECT_EQ(ds.Durchmesser[c.profile], c.size);
        EXPECT_EQ(pass.maxBoltSize, c.maxSize);
        EXPECT_EQ(pass.boltSizeFixed, c.fixed);
    }
}

TEST_F(TBolt, SizesAboveTheLargestOfAProfileBecomeNone)
{
    // largest sizes: profile 1 M12, 2 and 3 M16, 4 and 5 M20, 6 M30 (galvanised)
    for (int q = 1; q <= 10; ++q) ds.Durchmesser[q] = 5; // M20
    pass.p = 4;
    LimitBoltSizes(ds, fake.sv, pass);
    const int expected[11] = {0, 0, 0, 0, 5, 5, 5, 0, 5, 5, 5};
    for (int q = 1; q <= 10; ++q) EXPECT_EQ(ds.Durchmesser[q], expected[q]) << q;
    EXPECT_EQ(ds.MinBoltSpacing, 100.0f); // profile 4 with M20
}
