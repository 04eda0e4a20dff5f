// Anchor layout, distribution of the loads to the anchors and the search for
// the governing load position. Reference values are worked by hand from
// li = 13 Iy^0.05 s^0.5 and the triangular influence line
// A'_j = max(0, (li - |x - x_j|) / li), share_j = A'_j / sum(A') x load.

#include "design/AnchorLoads.h"
#include "design/DesignRunSteps.h"
#include "design/DesignState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brevanto;

namespace {

struct Load {
    float x, n, vy;
};

// One profile p with end distance e and moment of inertia Iy on a channel of
// length L with n anchors; loads placed directly in ShiftedLoadX.
struct Channel {
    DesignState ds;
    DesignRunPass pass;

    Channel(int p, float e, float iy, float length, int anchors)
    {
        pass.p = p;
        ds.ProfileTable[p][4] = e;
        ds.ChannelIy[p] = iy;
        ds.ChannelLength = length;
        ds.AnzahlAnker[p] = anchors;
        ds.Lasttyp = LoadArrangement::Any;
    }
    bool layOut() { return LayOutAnchors(ds, pass); }
    void place(const std::vector<Load>& loads)
    {
        ds.AnzahlLast = static_cast<int>(loads.size());
        for (int k = 1; k <= ds.AnzahlLast; ++k) {
            ds.ShiftedLoadX[k] = ds.LoadX[k] = loads[k - 1].x;
            ds.KraftN[pass.p][k] = loads[k - 1].n;
            ds.KraftVy[k] = loads[k - 1].vy;
        }
    }
    AnchorSums distribute()
    {
        AnchorSums sums;
        DistributeLoads(ds, pass, sums);
        return sums;
    }
};

// Profile 3 "40/25": e = 25, Iy = 19448 mm^4; L = 1050 with 5 anchors:
// s = (1050 - 2*25) / 4 = 250, anchors at 25, 275, 525, 775, 1025,
// li = 13 * 19448^0.05 * 250^0.5 = 13 * 1.638490 * 15.811388 = 336.788 mm.
Channel Profile3Channel()
{
    Channel c(3, 25.0f, 19448.0f, 1050.0f, 5);
    EXPECT_TRUE(c.layOut());
    return c;
}

} // namespace

TEST(AnchorLayout, SpacingPositionsAndInfluenceLength)
{
    struct Case {
        const char* name;
        int p;
        float e, iy, length;
        int anchors;
        float s, li;
    };
    const Case cases[] = {
        // s = (200 - 50) / 1 = 150; li = 13 * 3727^0.05 * 150^0.5 = 13 * 1.508579 * 12.247449 = 240.191
        {"28/15 L200 n2", 1, 25.0f, 3727.0f, 200.0f, 2, 150.0f, 240.191f},
        {"40/25 L1050 n5", 3, 25.0f, 19448.0f, 1050.0f, 5, 250.0f, 336.788f},
        // s = (1050 - 70) / 3 = 326.667; li = 13 * 293579^0.05 * 326.667^0.5 = 13 * 1.876663 * 18.073922 = 440.943
        {"72/49 L1050 n4", 6, 35.0f, 293579.0f, 1050.0f, 4, 326.667f, 440.943f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch(c.p, c.e, c.iy, c.length, c.anchors);
        ASSERT_TRUE(ch.layOut());
        EXPECT_NEAR(ch.ds.AnchorSpacing[c.p], c.s, 0.001);
        EXPECT_NEAR(ch.pass.influenceLength, c.li, 0.001);
        EXPECT_NEAR(ch.pass.inverseInfluenceLength, 1.0 / c.li, 1e-8);
        for (int j = 1; j <= c.anchors; ++j)
            EXPECT_NEAR(ch.ds.AnchorX[j][c.p], c.e + (j - 1) * c.s, 0.001) << "anchor " << j;
        EXPECT_EQ(ch.ds.AnchorX[c.anchors + 1][c.p], 0.0f);
    }
}

TEST(AnchorLayout, FailsWithoutAValidCountOrSpacing)
{
    struct Case {
        const char* name;
        int anchors;
        float length;
    };
    const Case cases[] = {
        {"one anchor", 1, 200.0f},
        {"no anchor", 0, 200.0f},
        {"51 anchors", 51, 6050.0f},
        {"channel no longer than both end distances", 2, 50.0f},
        {"channel shorter than both end distances", 2, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch(1, 25.0f, 3727.0f, c.length, c.anchors);
        EXPECT_FALSE(ch.layOut());
    }
}

TEST(LoadDistribution, SharesByTheTriangularInfluenceLine)
{
    // li = 336.788 on profile 3 (anchors 25, 275, 525, 775, 1025):
    // an anchor 250 away takes A' = (336.788 - 250) / 336.788 = 0.257694,
    // one 125 away 0.628847, 25 away 0.925769, 225 away 0.331925, 275 away
    // 0.183463; 375 away or more nothing.
    struct Case {
        const char* name;
        std::vector<Load> loads;
        float n[6];  // expected N_j, j = 1..5
        float v[6];  // expected V_j
    };
    const Case cases[] = {
        // S = 1 + 2 * 0.257694 = 1.515388; 10 / S = 6.598969, 10 * 0.257694 / S = 1.700515
        {"single load over anchor 3", {{525, 10, 0}}, {0, 0, 1.700515f, 6.598969f, 1.700515f, 0}, {}},
        // S = 1 + 0.257694; 10 / S = 7.951059, rest 2.048941
        {"single load at the channel end over anchor 1", {{25, 10, 0}}, {0, 7.951059f, 2.048941f, 0, 0, 0}, {}},
        // 0.628847 on anchors 2 and 3 alike: half each
        {"single load midway between two anchors", {{400, 10, 0}}, {0, 0, 5, 5, 0, 0}, {}},
        // anchors 1, 2, 3 at 275, 25, 225 mm: A' = 0.183463, 0.925769, 0.331925, S = 1.441157;
        // 10 * 0.183463 / S = 1.273029, 10 * 0.925769 / S = 6.423790, 10 * 0.331925 / S = 2.303181
        {"single load off the anchors", {{300, 10, 0}}, {0, 1.273029f, 6.423790f, 2.303181f, 0, 0}, {}},
        // load 1 at 400: 4 and 4 on anchors 2 and 3; load 2 at 500: anchors 2, 3, 4 at
        // 225, 25, 275 mm take 8 * (0.331925, 0.925769, 0.183463) / 1.441157 =
        // 1.842545, 5.139032, 1.018423; shear 2 by magnitude, a quarter of the tension
        {"pair of loads", {{400, 8, 2}, {500, 8, -2}},
         {0, 0, 5.842545f, 9.139032f, 1.018423f, 0}, {0, 0, 1.460636f, 2.284758f, 0.254606f, 0}},
        // compression keeps its sign, shear goes by magnitude
        {"compression and negative shear", {{400, -6, -3}}, {0, 0, -3, -3, 0, 0}, {0, 0, 1.5f, 1.5f, 0, 0}},
        // the second load is 375 mm beyond anchor 5, farther than li from every anchor
        {"load beyond li of every anchor", {{525, 10, 4}, {1400, 5, 3}},
         {0, 0, 1.700515f, 6.598969f, 1.700515f, 0}, {0, 0, 0.680206f, 2.639588f, 0.680206f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch = Profile3Channel();
        ch.place(c.loads);
        const AnchorSums sums = ch.distribute();
        for (int j = 1; j <= 5; ++j) {
            EXPECT_NEAR(sums.tension[j], c.n[j], 1e-4) << "N anchor " << j;
            EXPECT_NEAR(sums.shear[j], c.v[j], 1e-4) << "V anchor " << j;
        }
    }
}

TEST(LoadDistribution, AnchorForcesAddUpToTheLoadsAndMirrorWithThePosition)
{
    // Along the whole channel, every load reaches an anchor, so the anchors
    // carry exactly the loads; a position mirrored about the channel middle
    // gives the mirrored anchor forces.
    for (float x = 25.0f; x <= 1025.0f; x += 37.0f) {
        SCOPED_TRACE(x);
        Channel a = Profile3Channel();
        a.place({{x, 7.0f, -3.0f}, {x + 20.0f, 2.5f, 1.0f}});
        const AnchorSums sa = a.distribute();
        Channel b = Profile3Channel();
        b.place({{1050.0f - x, 7.0f, -3.0f}, {1050.0f - x - 20.0f, 2.5f, 1.0f}});
        const AnchorSums sb = b.distribute();
        float sumN = 0, sumV = 0;
        for (int j = 1; j <= 5; ++j) {
            sumN += sa.tension[j];
            sumV += sa.shear[j];
            EXPECT_NEAR(sa.tension[j], sb.tension[6 - j], 1e-4) << "anchor " << j;
            EXPECT_NEAR(sa.shear[j], sb.shear[6 - j], 1e-4) << "anchor " << j;
        }
        EXPECT_NEAR(sumN, 9.5f, 1e-4);
        EXPECT_NEAR(sumV, 4.0f, 1e-4);
    }
}

TEST(LoadGroup, ArrangementsFollowLoadOne)
{
    DesignState ds;
    ds.AnzahlLast = 3;
    ds.Lastabst = 100.0f;
    ds.LoadX[1] = 100.0f;
    ds.LoadX[2] = 130.0f;
    ds.LoadX[3] = 200.0f;

    ds.Lasttyp = LoadArrangement::Continuous;
    PlaceLoadGroup(ds, 60.0f);
    EXPECT_EQ(ds.ShiftedLoadX[1], 60.0f);
    EXPECT_EQ(ds.ShiftedLoadX[2], 160.0f);
    EXPECT_EQ(ds.ShiftedLoadX[3], 260.0f);

    // any loads keep the entered pattern: offset d = 100 - 60 = 40
    ds.Lasttyp = LoadArrangement::Any;
    PlaceLoadGroup(ds, 60.0f);
    EXPECT_EQ(ds.ShiftedLoadX[1], 60.0f);
    EXPECT_EQ(ds.ShiftedLoadX[2], 90.0f);
    EXPECT_EQ(ds.ShiftedLoadX[3], 160.0f);
}

namespace {

// Profile 1 "28/15" on L = 200 with two anchors (25 and 175, li = 240.191):
// for a single load between them S = (2 li - 150) / li is the same
// everywhere, so anchor 1 takes li / (2 li - 150) = 240.191 / 330.382 =
// 0.727010 of the load at x = 25, and anchor 2 the same at x = 175.
Channel TwoAnchorChannel(float n, float vy)
{
    Channel c(1, 25.0f, 3727.0f, 200.0f, 2);
    EXPECT_TRUE(c.layOut());
    c.ds.Lasttyp = LoadArrangement::Single;
    c.place({{25.0f, n, vy}});
    c.ds.LoadShiftMinX[1] = 25.0f;
    c.ds.LoadShiftMaxX[1] = 175.0f;
    c.ds.MaxAnchorTensionLoadX[1] = c.ds.MaxAnchorShearLoadX[1] = 25.0f;
    return c;
}

} // namespace

TEST(GoverningLoadPosition, TieRulesFollowTheEndEdges)
{
    struct Case {
        const char* name;
        int enable1, enable2;
        float c21, c22;
        float n;
        float x;      // governing x of load 1
        int anchor;   // anchor of the largest tension
    };
    const Case cases[] = {
        {"no end edges: leftmost position, lowest anchor", 0, 0, 150, 150, 10, 25, 1},
        {"equal end edges", 1, 1, 150, 150, 10, 25, 1},
        {"c2,2 nearer: rightmost position, highest anchor", 1, 1, 150, 100, 10, 175, 2},
        {"c2,1 nearer", 1, 1, 100, 150, 10, 25, 1},
        {"only c2,2 present", 0, 1, 150, 150, 10, 175, 2},
        {"only c2,1 present", 1, 0, 150, 150, 10, 25, 1},
        // a force of exactly 0 ties with the start value 0 only towards c2,2
        {"no force, no preference: start position", 0, 0, 150, 150, 0, 25, 0},
        {"no force towards c2,2: last position", 0, 1, 150, 150, 0, 175, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch = TwoAnchorChannel(c.n, 0.0f);
        ch.ds.Randabstand1Enable = c.enable1;
        ch.ds.Randabstand2Enable = c.enable2;
        ch.ds.Randabstand1 = c.c21;
        ch.ds.Randabstand2 = c.c22;
        FindGoverningLoadPosition(ch.ds, ch.pass);
        EXPECT_EQ(ch.ds.GoverningLoadX[1], c.x);
        EXPECT_EQ(ch.ds.MaxAnchorTensionLoadX[1], c.x);
        EXPECT_EQ(ch.ds.MaxAnchorTensionAnchor[1], c.anchor);
        EXPECT_NEAR(ch.ds.MaxAnchorTension[1], 0.727010f * c.n, 1e-4);
    }
}

TEST(GoverningLoadPosition, WithoutThePreferenceALaterMaximumMustExceedByMoreThan0001)
{
    // Load 1 from 25.4 to 175.4 (counter 25..175), N = 0.5. At 25.4 anchor 1
    // takes (li - 0.4) / (2 li - 150) = 239.791 / 330.382 = 0.725802, that is
    // 0.362901 kN; at 175.4 anchor 2 takes (li - 0.4) / (2 li - 150.8) =
    // 239.791 / 329.582 = 0.727563, that is 0.363782 kN: larger by 0.00088 kN.
    struct Case {
        const char* name;
        int enable2;
        float x, n;
        int anchor;
    };
    const Case cases[] = {
        {"no preference: the first stays", 0, 25.4f, 0.362901f, 1},
        {"towards c2,2: the larger replaces it", 1, 175.4f, 0.363782f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Channel ch = TwoAnchorChannel(0.5f, 0.0f);
        ch.place({{25.4f, 0.5f, 0.0f}});
        ch.ds.LoadShiftMinX[1] = 25.4f;
        ch.ds.LoadShiftMaxX[1] = 175.4f;
        ch.ds.Randabstand2Enable = c.enable2;
        FindGoverningLoadPosition(ch.ds, ch.pass);
        EXPECT_NEAR(ch.ds.GoverningLoadX[1], c.x, 1e-4);
        EXPECT_EQ(ch.ds.MaxAnchorTensionAnchor[1], c.anchor);
        EXPECT_NEAR(ch.ds.MaxAnchorTension[1], c.n, 2e-6);
    }
}

TEST(GoverningLoadPosition, LargerShearDecidesThePosition)
{
    // N = 1 at anchor 2's best place is smaller than the shear 5, so the
    // shear position governs; with equal forces the tension position does.
    Channel ch = TwoAnchorChannel(1.0f, 5.0f);
    ch.ds.Randabstand2Enable = 1; // ties go right: both maxima at 175
    FindGoverningLoadPosition(ch.ds, ch.pass);
    EXPECT_EQ(ch.ds.MaxAnchorShearAnchor[1], 2);
    EXPECT_NEAR(ch.ds.MaxAnchorShear[1], 0.727010f * 5.0f, 1e-4);
    EXPECT_EQ(ch.ds.GoverningLoadX[1], 175.0f);

    Channel left = TwoAnchorChannel(5.0f, -5.0f);
    left.ds.Randabstand1Enable = 1;
    FindGoverningLoadPosition(left.ds, left.pass);
    EXPECT_EQ(left.ds.MaxAnchorShearLoadX[1], 25.0f);
    EXPECT_EQ(left.ds.GoverningLoadX[1], 25.0f);
}

TEST(GoverningLoadPosition, StepsFromTheTruncatedMinimumInWholeMillimetres)
{
    struct Case {
        float minX, maxX;
        float afterSearch; // load 1 after the last step: one step past the last position
    };
    // min 10.5, max 20: counter 10..20 -> 11 positions 10.5 .. 20.5
    const Case cases[] = {{10.5f, 20.0f, 21.5f}, {10.5f, 10.5f, 11.5f}, {25.0f, 175.0f, 176.0f}};
    for (const Case& c : cases) {
        Channel ch = TwoAnchorChannel(10.0f, 0.0f);
        ch.place({{c.minX, 10.0f, 0.0f}});
        ch.ds.LoadShiftMinX[1] = c.minX;
        ch.ds.LoadShiftMaxX[1] = c.maxX;
        FindGoverningLoadPosition(ch.ds, ch.pass);
        EXPECT_EQ(ch.ds.ShiftedLoadX[1], c.afterSearch) << c.minX << ".." << c.maxX;
        EXPECT_EQ(ch.ds.GoverningLoadX[1], c.minX); // the nearest position to anchor 1 is the first
    }
}

TEST(GoverningLoadPosition, AnchorForcesAreThoseOfTheGoverningPosition)
{
    Channel ch = TwoAnchorChannel(10.0f, 0.0f);
    ch.ds.Randabstand2Enable = 1;
    FindGoverningLoadPosition(ch.ds, ch.pass);
    StoreGoverningAnchorForces(ch.ds, ch.pass);
    EXPECT_EQ(ch.ds.ShiftedLoadX[1], 175.0f);
    // at x = 175: anchor 2 takes 0.727010 of 10, anchor 1 the rest
    EXPECT_NEAR(ch.ds.AnchorTension[2][1], 7.27010f, 1e-3);
    EXPECT_NEAR(ch.ds.AnchorTension[1][1], 2.72990f, 1e-3);
    EXPECT_EQ(ch.ds.AnchorTension[2][1], ch.ds.MaxAnchorTension[1]);
}
