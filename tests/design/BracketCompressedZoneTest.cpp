// Compressed zone of the bracket plate: the twelve shapes picked from the
// corner stresses, the share of a bolt cut by the zero-stress line, and the
// transformed section of every shape checked against an independent
// integration of the compressed polygon.
#include "design/CompressedZone.h"
#include "support/BracketPlateIntegrals.h"
#include "support/SharedConstants.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brevanto;

namespace {

using brevanto::test::kPi;

// Plate 200 x 100 mm, bolt row 80 mm above the bottom edge, bottom edge at
// y = 15 (so the bolt row lies at y = 95), two M12 bolts at x = 20 and 180,
// n = 7. The zero-stress lines of the examples below stay clear of both bolt
// circles, so each bolt is wholly in or wholly out of the compressed zone.
BracketPlate examplePlate()
{
    BracketPlate p;
    p.B = 200;
    p.H = 100;
    p.sb = 80;
    p.hK1 = 20;
    p.e0 = 15;
    p.konAr2 = 95;
    p.yK1 = 115;
    p.nb = 2;
    p.x[1] = 20;
    p.x[2] = 180;
    p.xc[1] = -80;
    p.xc[2] = 80;
    p.d1 = 20;
    p.d2 = 20;
    p.boltDs = 12;
    p.r = 6;
    p.abol = kPi * 12 * 12 / 4;
    p.ibol = kPi * 12 * 12 * 12 * 12 / 64;
    p.n = 7;
    return p;
}

CornerStresses corners(double c1, double c2, double c3, double c4) { return {c1, c2, c3, c4}; }

struct CaseExample {
    const char* name;
    CornerStresses sig; // C1, C2, C3, C4
    int fall;
    double e2, e4, e6, e8; // crossing-point record entries [2], [4], [6], [8]
};

// Planar stress fields, one per shape, crossing points worked by hand on the
// 200 x 100 plate (sL = Sig3·H/(Sig3 − Sig1), xT = Sig1·B/(Sig1 − Sig2), ...).
const CaseExample kCompressedZoneCases[] = {
    // strip along the bottom edge: sL = -2·100/-4 = 50, sR = -1·100/-4 = 25
    {"1_bottom_strip", corners(2, 3, -2, -1), 1, 50, 0, 25, 0},
    // same strip rising to the right: sL = -100/-4 = 25, sR = -200/-4 = 50 (negative legs)
    {"1_bottom_strip_rising", corners(3, 2, -1, -2), 1, 25, 0, 50, 0},
    // plate less a lifting triangle at C2: xT = -200/-2 = 100, sR = -100/-2 = 50
    {"2_less_corner_C2", corners(-1, 1, -3, -1), 2, 0, 100, 50, 0},
    // triangle at C3: sL = -100/-2 = 50, xB = -200/-2 = 100
    {"3_corner_C3", corners(1, 3, -1, 1), 3, 50, 0, 0, 100},
    // strip along the left edge: xT = -200/-4 = 50, xB = -400/-4 = 100
    {"4_left_strip", corners(-1, 3, -2, 2), 4, 0, 50, 0, 100},
    // left strip wider at the top: xT = -400/-4 = 100, xB = -200/-4 = 50 (negative legs)
    {"4_left_strip_narrowing", corners(-2, 2, -1, 3), 4, 0, 100, 0, 50},
    // strip along the top edge: tL = -200/-4 = 50, tR = -100/-4 = 25; entries H - t
    {"5_top_strip", corners(-2, -1, 2, 3), 5, 50, 0, 75, 0},
    // top strip deeper on the right: tL = -100/-4 = 25, tR = -200/-4 = 50 (negative legs)
    {"5_top_strip_deepening", corners(-1, -2, 3, 2), 5, 75, 0, 50, 0},
    // triangle at C2: wT = -200/-2 = 100, tR = -100/-2 = 50; entries B - wT, H - tR
    {"6_corner_C2", corners(1, -1, 3, 1), 6, 0, 100, 50, 0},
    // plate less a lifting triangle at C3: sL = 100/2 = 50, xB = 200/2 = 100
    {"7_less_corner_C3", corners(-1, -3, 1, -1), 7, 50, 0, 0, 100},
    // strip along the right edge: xT = 200/4 = 50, xB = 400/4 = 100 (negative legs)
    {"8_right_strip", corners(1, -3, 2, -2), 8, 0, 50, 0, 100},
    // right strip wider at the bottom: xT = 400/4 = 100, xB = 200/4 = 50
    {"8_right_strip_widening", corners(2, -2, 1, -3), 8, 0, 100, 0, 50},
    // triangle at C4: wB = -200/-2 = 100, sR = -100/-2 = 50; entry [8] = B - wB
    {"9_corner_C4", corners(3, 1, 1, -1), 9, 0, 0, 50, 100},
    // plate less a lifting triangle at C4: wB = 200/2 = 100, sR = 100/2 = 50
    {"10_less_corner_C4", corners(-3, -1, -1, 1), 10, 0, 0, 50, 100},
    // triangle at C1: tL = -100/-2 = 50, xT = -200/-2 = 100; entry [2] = H - tL
    {"11_corner_C1", corners(-1, 1, 1, 3), 11, 50, 100, 0, 0},
    // plate less a lifting triangle at C1: tL = 100/2 = 50, xT = 200/2 = 100
    {"12_less_corner_C1", corners(1, -1, -1, -3), 12, 50, 100, 0, 0},
    // Tests 1 and 2 both hold; case 2 wins and test 1's left-edge entry stays:
    // sL = -10·100/-10 = 100, sR = -9·100/-10 = 90, xT = 0·200/-1 = 0
    {"2_after_1_keeps_left_entry", corners(0, 1, -10, -9), 2, 100, 0, 90, 0},
};

// Zero corners, where strict and non-strict sign tests part; each row is
// worked through the twelve tests in their order.
const CaseExample kZeroCorners[] = {
    // test 5 holds with tL = tR = 0 (a strip of no depth), test 6 needs Sig2 < 0
    {"5_zero_top_edge", corners(0, 0, 1, 1), 5, 100, 0, 100, 0},
    // test 9 (wB = -200/-1, sR = -100/-1) then 12 (tL = 100/1, xT = 200/1):
    // the half below the diagonal C3-C2
    {"12_after_9_diagonal", corners(1, 0, 0, -1), 12, 0, 200, 100, 0},
    // tests 5, 6, 7, 8 hold in turn: [2] = sL = 100/1 of test 7, xT = 0, xB = 200/1
    {"8_after_5_to_7_diagonal", corners(0, -1, 1, 0), 8, 100, 0, 0, 200},
    // test 8 alone (test 12 needs Sig3 <= 0): xT = xB = 200/1, a strip of no width
    {"8_zero_right_edge", corners(1, 0, 1, 0), 8, 0, 200, 0, 200},
    // tests 5 and 7: tL = -100/-2, sL = 100/2, xB = 200/1; tR = -200/-2 gives [6] = 0
    {"7_after_5", corners(-1, -2, 1, 0), 7, 50, 0, 0, 200},
    // tests 7 and 8: sL = 100/1, xB = 200/4, xT = 0/4
    {"8_after_7", corners(0, -4, 1, -3), 8, 100, 0, 0, 50},
    // tests 5 and 6: tL = 0 gives [2] = 100, tR = -100/-2, wT = -200/-1
    {"6_after_5", corners(0, -1, 2, 1), 6, 100, 0, 50, 0},
    // tests 3 and 4: sL = -100/-1, xB = -200/-4, xT = 0/-4
    {"4_after_3", corners(0, 4, -1, 3), 4, 100, 0, 0, 50},
    // tests 1 and 3: sL = -100/-2, sR = 0/-2, xB = -200/-1
    {"3_after_1", corners(1, 2, -1, 0), 3, 50, 0, 0, 200},
};

void PrintTo(const CaseExample& c, std::ostream* os) { *os << c.name; }

class CompressedZoneCases : public ::testing::TestWithParam<CaseExample> {};

TEST_P(CompressedZoneCases, ChoiceFindsShapeAndCrossingPoints)
{
    const CaseExample& c = GetParam();
    const CompressedZoneCase z = ChooseCompressedZoneCase(examplePlate(), c.sig);
    EXPECT_EQ(z.fall, c.fall);
    EXPECT_DOUBLE_EQ(z.edgePoint[2], c.e2);
    EXPECT_DOUBLE_EQ(z.edgePoint[4], c.e4);
    EXPECT_DOUBLE_EQ(z.edgePoint[6], c.e6);
    EXPECT_DOUBLE_EQ(z.edgePoint[8], c.e8);
}

// ---- Section checked against the integrated polygon ----------------------

BracketSection expectedSection(const BracketPlate& pl, const CornerStresses& c)
{
    const test::StressPlane plane = test::planeThroughCorners(pl, c);
    test::RawMoments m = test::polygonMoments(pl, test::compressedPolygon(pl, plane));
    for (int j = 1; j <= pl.nb; ++j) {
        // a bolt in compressed concrete displaces its own area of concrete
        const bool inZone = plane.at(pl.x[j], pl.sb) < 0;
        const double f = pl.n - (inZone ? 1.0 : 0.0);
        const double x = pl.xc[j], y = pl.konAr2;
        m.A += f * pl.abol;
        m.Sy += f * pl.abol * x;
        m.Sx += f * pl.abol * y;
        m.xx += f * (pl.abol * x * x + pl.ibol);
        m.yy += f * (pl.abol * y * y + pl.ibol);
        m.xy += f * pl.abol * x * y;
    }
    BracketSection s;
    s.Apr = m.A;
    s.Sy = m.Sy;
    s.Sx = m.Sx;
    s.Xc = m.Sy / m.A;
    s.Yc = m.Sx / m.A;
    s.Ixo = m.yy - m.A * s.Yc * s.Yc;
    s.Iyo = m.xx - m.A * s.Xc * s.Xc;
    s.Ixoyo = m.xy - m.A * s.Xc * s.Yc;
    return s;
}

void expectClose(double actual, double expected, double scale, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-7 * scale) << what;
}

TEST_P(CompressedZoneCases, SectionEqualsIntegratedPolygonWithBolts)
{
    const CaseExample& c = GetParam();
    const BracketPlate pl = examplePlate();
    BracketSection s; // stays untouched only for case 0
    const CompressedZoneCase z = ComputeCompressedZoneSection(pl, c.sig, s);
    ASSERT_EQ(z.fall, c.fall);
    const BracketSection e = expectedSection(pl, c.sig);
    const double area = pl.B * pl.H, inertia = area * pl.B * pl.B;
    expectClose(s.Apr, e.Apr, area, "Apr");
    expectClose(s.Sx, e.Sx, area * pl.yK1, "Sx");
    expectClose(s.Sy, e.Sy, area * pl.B, "Sy");
    expectClose(s.Xc, e.Xc, pl.B, "Xc");
    expectClose(s.Yc, e.Yc, pl.B, "Yc");
    EXPECT_EQ(s.e0MinusYc, float(pl.e0 - s.Yc));
    expectClose(s.Ixo, e.Ixo, inertia, "Ixo");
    expectClose(s.Iyo, e.Iyo, inertia, "Iyo");
    expectClose(s.Ixoyo, e.Ixoyo, inertia, "Ixoyo");
}

INSTANTIATE_TEST_SUITE_P(TwelveShapes, CompressedZoneCases, ::testing::ValuesIn(kCompressedZoneCases),
                         [](const auto& info) { return std::string("case_") + info.param.name; });
INSTANTIATE_TEST_SUITE_P(ZeroCorners, CompressedZoneCases, ::testing::ValuesIn(kZeroCorners),
                         [](const auto& info) { return std::string("case_") + info.param.name; });

// ---- Examples of the case choice with zero corners ----------------------

TEST(CompressedZoneChoice, ZeroCornersFollowTheOrderOfTheTests)
{
    const BracketPlate pl = examplePlate();
    {
        // Tests 10 and 11 hold; 11 wins (compressed half above the diagonal
        // C3-C2): tL = H, xT = B; test 10 leaves [6] = sR = H and [8] = B - wB = 0.
        const CompressedZoneCase z = ChooseCompressedZoneCase(pl, corners(-1, 0, 0, 1));
        EXPECT_EQ(z.fall, 11);
        EXPECT_DOUBLE_EQ(z.tL, 100);
        EXPECT_DOUBLE_EQ(z.xT, 200);
        EXPECT_DOUBLE_EQ(z.edgePoint[2], 0);
        EXPECT_DOUBLE_EQ(z.edgePoint[4], 200);
        EXPECT_DOUBLE_EQ(z.edgePoint[6], 100);
        EXPECT_DOUBLE_EQ(z.edgePoint[8], 0);
    }
    {
        // Test 1 alone: the whole plate compressed, sL = sR = H.
        const CompressedZoneCase z = ChooseCompressedZoneCase(pl, corners(0, 0, -1, -1));
        EXPECT_EQ(z.fall, 1);
        EXPECT_DOUBLE_EQ(z.edgePoint[2], 100);
        EXPECT_DOUBLE_EQ(z.edgePoint[6], 100);
        EXPECT_DOUBLE_EQ(z.edgePoint[4], 0);
        EXPECT_DOUBLE_EQ(z.edgePoint[8], 0);
    }
    {
        // Test 9 alone: triangle C3, C4 and the middle of the right edge.
        const CompressedZoneCase z = ChooseCompressedZoneCase(pl, corners(2, 1, 0, -1));
        EXPECT_EQ(z.fall, 9);
        EXPECT_DOUBLE_EQ(z.wB, 200);
        EXPECT_DOUBLE_EQ(z.edgePoint[6], 50);
        EXPECT_DOUBLE_EQ(z.edgePoint[8], 0);
    }
}

TEST(CompressedZoneChoice, UniformSignLeavesTheSectionAsItWas)
{
    const BracketPlate pl = examplePlate();
    BracketSection s;
    s.Apr = 123;
    s.Ixo = 456;
    // All zero too (no load): tests 1 to 8 need a strictly signed Sig3, 9 to
    // 12 a strictly signed Sig4 or Sig1.
    for (const CornerStresses c : {corners(-1, -2, -3, -4), corners(1, 2, 3, 4), corners(0, 0, 0, 0)}) {
        const CompressedZoneCase z = ComputeCompressedZoneSection(pl, c, s);
        EXPECT_EQ(z.fall, 0);
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(z.edgePoint[k], 0.0);
        EXPECT_EQ(s.Apr, 123);
        EXPECT_EQ(s.Ixo, 456);
    }
}

// Rounding can leave two corners of one edge both at 0 (off the plane); the
// crossing on that edge is then 0/0. It is taken at the edge's start and the
// section stays finite.
TEST(CompressedZoneChoice, EdgeLyingOnTheZeroLineGivesFiniteValues)
{
    const BracketPlate pl = examplePlate();
    BracketSection s;
    // Tests 1, 3 and 4 hold: test 1's sR and test 4's xT are 0/0.
    const CompressedZoneCase z = ComputeCompressedZoneSection(pl, corners(0, 0, -1, 0), s);
    EXPECT_EQ(z.fall, 4);
    EXPECT_EQ(z.edgePoint[6], 0.0);
    EXPECT_EQ(z.edgePoint[4], 0.0);
    EXPECT_DOUBLE_EQ(z.edgePoint[2], 100); // sL of test 3
    EXPECT_DOUBLE_EQ(z.edgePoint[8], 200); // xB = -200/-1
    for (double v : {s.Apr, s.Sx, s.Sy, s.Ixo, s.Iyo, s.Ixoyo}) EXPECT_TRUE(std::isfinite(v));
    // The zone is the triangle C3, C4, C1 (legs 200 and 100) plus the bolts.
    EXPECT_NEAR(s.Apr, 200.0 * 100 / 2 + 2 * 7 * pl.abol - pl.abol, 1e-6); // bolt 1 inside the zone, bolt 2 outside
}

// ---- Bolt cut by the zero-stress line -------------------------------------

TEST(CompressedZoneBolt, CentreOnTheLineCountsBySideOfTheCase)
{
    const BracketPlate pl = examplePlate();
    // Segment beyond a line through the centre: 0.74 (single precision) x r x
    // chord, chord = 2·sqrt((12 - 6)·6) = 12; over π·36 that is 1.48/π.
    const double half = double(0.74f) * 6 * 12 / (kPi * 36);
    EXPECT_NEAR(half, 1.48 / kPi, 1e-8);

    // Case 1, line parallel to the bottom edge through the bolt row
    // (sL = sR = -1·100/-1.25 = 80): the centre counts as not compressed.
    CompressedZoneCase flat = ChooseCompressedZoneCase(pl, corners(0.25, 0.25, -1, -1));
    ASSERT_EQ(flat.fall, 1);
    ASSERT_EQ(flat.sL, 80.0);
    EXPECT_DOUBLE_EQ(BoltShareInCompressedZone(pl, flat, 1), half);
    EXPECT_DOUBLE_EQ(BoltShareInCompressedZone(pl, flat, 2), half);

    // Case 4, vertical line through bolt 1 (xT = xB = -200/-10 = 20): the
    // centre counts as compressed; bolt 2 lies wholly on the lifting side.
    CompressedZoneCase vertical = ChooseCompressedZoneCase(pl, corners(-1, 9, -1, 9));
    ASSERT_EQ(vertical.fall, 4);
    EXPECT_DOUBLE_EQ(BoltShareInCompressedZone(pl, vertical, 1), 1.0 - half);
    EXPECT_EQ(BoltShareInCompressedZone(pl, vertical, 2), 0.0);
}

// The zero-stress line of every shape laid exactly through a bolt's centre,
// crossing points picked so that the line's s at the bolt (or its x on the
// bolt row) comes out exact: the half circle beyond the line is the segment
// 1.48/π of the area, and the centre itself counts as compressed in the
// shapes 2, 4, 7, 10 and 11 only. No shortcut of a one-triangle shape holds.
struct ShapeLine {
    int fall = 0;
    double sL = 0, sR = 0, tL = 0, tR = 0, xT = 0, xB = 0, wT = 0, wB = 0;
};

struct CentreOnLine {
    const char* name;
    ShapeLine line; // shape and its two crossing points
    int bolt;
    bool compressed;
};

// Plate 200 x 100, bolt row 60 above the bottom edge, M12 bolts at x = 50
// and 150 (d1 = d2 = 50, r = 6).
const CentreOnLine kCentreOnLine[] = {
    // horizontal line s = 60
    {"1_bottom_strip", {.fall = 1, .sL = 60, .sR = 60}, 1, false},
    // (100, 100)-(200, 20): x = 100 + 100·40/80 = 150 on the bolt row
    {"2_less_corner_C2", {.fall = 2, .sR = 20, .xT = 100}, 2, true},
    // (0, 80)-(200, 0): s = (1 - 50/200)·80 = 60 at bolt 1
    {"3_corner_C3", {.fall = 3, .sL = 80, .xB = 200}, 1, false},
    // (25, 100)-(87.5, 0): x = 25 + 62.5·40/100 = 50
    {"4_left_strip", {.fall = 4, .xT = 25, .xB = 87.5}, 1, true},
    // horizontal line 40 below the top edge
    {"5_top_strip", {.fall = 5, .tL = 40, .tR = 40}, 2, false},
    // (100, 100)-(200, 20): x = 200 - (1 - 40/80)·100 = 150
    {"6_corner_C2", {.fall = 6, .tR = 80, .wT = 100}, 2, false},
    {"7_less_corner_C3", {.fall = 7, .sL = 80, .xB = 200}, 1, true},
    // (175, 100)-(112.5, 0): x = 175 - 62.5·40/100 = 150
    {"8_right_strip", {.fall = 8, .xT = 175, .xB = 112.5}, 2, false},
    // (0, 0)-(200, 80): s = 150·80/200 = 60 at bolt 2
    {"9_corner_C4", {.fall = 9, .sR = 80, .wB = 200}, 2, false},
    {"10_less_corner_C4", {.fall = 10, .sR = 80, .wB = 200}, 2, true},
    // (0, 20)-(100, 100): s = 100 - (1 - 50/100)·80 = 60 at bolt 1
    {"11_corner_C1", {.fall = 11, .tL = 80, .xT = 100}, 1, true},
    {"12_less_corner_C1", {.fall = 12, .tL = 80, .xT = 100}, 1, false},
};

void PrintTo(const CentreOnLine& c, std::ostream* os) { *os << c.name; }

class BoltCentreOnTheLine : public ::testing::TestWithParam<CentreOnLine> {};

TEST_P(BoltCentreOnTheLine, CountsHalfByTheSideOfTheShape)
{
    const CentreOnLine& c = GetParam();
    BracketPlate pl = examplePlate();
    pl.sb = 60;
    pl.hK1 = 40;
    pl.e0 = 0;
    pl.konAr2 = pl.sb;
    pl.yK1 = pl.H;
    for (int j = 1; j <= 2; ++j) {
        pl.x[j] = 100 * j - 50;
        pl.xc[j] = pl.x[j] - 100.0;
    }
    pl.d1 = pl.d2 = 50;
    CompressedZoneCase z;
    z.fall = c.line.fall;
    z.sL = c.line.sL;
    z.sR = c.line.sR;
    z.tL = c.line.tL;
    z.tR = c.line.tR;
    z.xT = c.line.xT;
    z.xB = c.line.xB;
    z.wT = c.line.wT;
    z.wB = c.line.wB;
    // segment of height r: 0.74 (single precision)·6·12 over π·36
    const double half = 1.48 / kPi;
    EXPECT_NEAR(BoltShareInCompressedZone(pl, z, c.bolt), c.compressed ? 1.0 - half : half, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(TwelveShapes, BoltCentreOnTheLine, ::testing::ValuesIn(kCentreOnLine),
                         [](const auto& info) { return std::string("case_") + info.param.name; });

TEST(CompressedZoneBolt, CircleTouchingTheLineIsWhollyOnOneSide)
{
    const BracketPlate pl = examplePlate();
    // Line at s = 86 = sb + r (sL = sR = -86·100/-100): bolts just inside the strip.
    CompressedZoneCase above = ChooseCompressedZoneCase(pl, corners(14, 14, -86, -86));
    ASSERT_EQ(above.fall, 1);
    ASSERT_EQ(above.sL, 86.0);
    EXPECT_EQ(BoltShareInCompressedZone(pl, above, 1), 1.0);
    // Line at s = 74 = sb - r: bolts just outside.
    CompressedZoneCase below = ChooseCompressedZoneCase(pl, corners(26, 26, -74, -74));
    ASSERT_EQ(below.sL, 74.0);
    EXPECT_EQ(BoltShareInCompressedZone(pl, below, 1), 0.0);
}

TEST(CompressedZoneBolt, LineThroughTheCircleTakesTheSegmentBeyondIt)
{
    const BracketPlate pl = examplePlate();
    // Case 1, line at s = 83 (sL = sR = -83·100/-100): the bolt's centre lies
    // 3 mm below it, in the zone. h = 6 - 3 = 3, chord = 2·sqrt(9·3) = 10.3923,
    // segment above the line = 0.74·3·10.3923 = 23.0709, share = 1 - 23.0709/113.0973.
    CompressedZoneCase z = ChooseCompressedZoneCase(pl, corners(17, 17, -83, -83));
    ASSERT_EQ(z.sL, 83.0);
    const double segment = double(0.74f) * 3.0 * 2.0 * std::sqrt(27.0);
    EXPECT_NEAR(segment, 23.0709, 1e-4);
    EXPECT_DOUBLE_EQ(BoltShareInCompressedZone(pl, z, 1), 1.0 - segment / (kPi * 36));
}

TEST(CompressedZoneBolt, SymmetricBoltsUnderASymmetricZoneGiveNoProductMoment)
{
    const BracketPlate pl = examplePlate();
    for (const CornerStresses c : {corners(1, 1, -1, -1), corners(-1, -1, 1, 1)}) {
        BracketSection s;
        ComputeCompressedZoneSection(pl, c, s);
        EXPECT_EQ(s.Sy, 0.0);
        EXPECT_EQ(s.Xc, 0.0);
        EXPECT_EQ(s.Ixoyo, 0.0);
    }
}

} // namespace
