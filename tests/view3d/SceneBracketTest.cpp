// The bracket in the 3D model: the bolt spacing and end distance of the
// bracket on the slab top, its load labels, the force arrows and load
// dimensions of the bracket on the slab edge, the placement of the general
// bracket by its edge and bolts with its six labels and moment arcs, what a
// bracket takes out of the plain model, a group shifted by a design run, and
// inputs that give degenerate parts.
#include "design/Defaults.h"
#include "design/support/FakeServices.h"
#include "view3d/BracketBuilders.h"
#include "view3d/Camera.h"
#include "view3d/MeshLibrary.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneGeometry.h"
#include "tests/view3d/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

using brevanto::view3d::testing::ExpectNear;
using brevanto::view3d::testing::Position;

class SceneBracket : public brevanto::view3d::testing::BuiltSceneTest {
protected:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        ds.ChannelLength = 1000;
    }
    // Variants 1 and 2: n bolts s apart, the group centred on the channel
    // as the load layout places it.
    void boltRow(int variant, int n, float s)
    {
        ds.KonBerJ = variant;
        ds.KonBoltAnz = n;
        ds.KonBoltDs = s;
        ds.Lasttyp = 3;
        ds.AnzahlLast = n;
        for (int i = 1; i <= n; ++i)
            ds.LoadX[i] = (ds.ChannelLength - static_cast<float>(n - 1) * s) / 2 + static_cast<float>(i - 1) * s;
    }
    // Variant 3: bolts at `xs` from the bracket's edge, KonX from the start.
    void general(float L, float konX, std::vector<float> xs)
    {
        ds.KonBerJ = 3;
        ds.ChannelLength = L;
        ds.KonX = konX;
        ds.Lasttyp = 4;
        ds.KonBoltAnz = ds.AnzahlLast = static_cast<int>(xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            ds.KonBoltX[static_cast<long>(i + 1)] = xs[i];
            ds.LoadX[static_cast<long>(i + 1)] = konX + xs[i];
        }
    }
    void build()
    {
        builder = std::make_unique<ModelBuilder>([](std::string_view) { return true; });
        builder->Clear3DModel();
        builder->Build3DModel(ReadModelInputs(ds));
        flat = Flatten(builder->scene());
    }
    const BracketVariantParts& v(int variant) const { return builder->bracket()[variant]; }
    Mat4 world(int id) const
    {
        const auto w = drawn(id);
        EXPECT_FALSE(w.empty()) << "node " << id << " is not drawn";
        return w.empty() ? Mat4{} : w.front();
    }
    // The ends of an arrow line's line along its local Z.
    std::pair<Vec3, Vec3> arrowEnds(int id) const
    {
        const Mat4 w = world(id);
        const float h = node(id).size.z;
        return {TransformPoint(w, {0, 0, -h / 2}), TransformPoint(w, {0, 0, h / 2})};
    }
    std::set<float> textXs(int id) const
    {
        std::set<float> xs;
        for (const Mat4& w : drawn(id)) xs.insert(std::round(Position(w).x * 1000) / 1000);
        return xs;
    }
    const Node* textOf(std::string_view s) const
    {
        for (const Node& n : builder->scene().nodes())
            if (n.kind == NodeKind::FlatText && n.text == s) return &n;
        return nullptr;
    }

};

// KonB 200, s 100: the bolts stand symmetric about the bracket's middle.
TEST_F(SceneBracket, VariantOneSpacingAndEndDistanceByBoltCount)
{
    boltRow(1, 2, 100);
    build();
    const BracketPart& sp = v(1).spacing;
    ASSERT_EQ(sp.texts.size(), 1u);
    EXPECT_EQ(node(sp.texts[0]).text, "100");
    EXPECT_EQ(textXs(sp.texts[0]), (std::set<float>{0})); // once, between the bolts at +-50
    ExpectNear(Position(world(sp.texts[0])), {0, 35 + 40 + 10, -10}, "spacing text");
    const BracketPart& end = v(1).endDistance;
    ASSERT_EQ(end.texts.size(), 1u);
    EXPECT_EQ(node(end.texts[0]).text, "50");
    EXPECT_EQ(node(end.texts[0]).pickTag, "");
    // From the bolt at +50 to the edge at +100.
    ExpectNear(Position(world(end.lines[0])), {75, 35 + 20, -10}, "end distance line");
    EXPECT_FLOAT_EQ(node(end.lines[0]).size.z, 30);

    boltRow(1, 1, 100);
    build();
    EXPECT_EQ(textXs(v(1).spacing.texts[0]), (std::set<float>{-50}));
    EXPECT_EQ(node(v(1).endDistance.texts[0]).text, "100");

    boltRow(1, 4, 100);
    ds.KonB = 400;
    build();
    // x1 = 150: the gaps centred at 100, 0 and -100.
    EXPECT_EQ(textXs(v(1).spacing.texts[0]), (std::set<float>{-100, 0, 100}));
    EXPECT_GE(v(1).spacing.lastCopy, 0);
    EXPECT_EQ(node(v(1).endDistance.texts[0]).text, "50");

    // (n - 1) s = KonB: no end distance, its group empty.
    ds.KonB = 300;
    build();
    EXPECT_TRUE(v(1).endDistance.built);
    EXPECT_GE(v(1).endDistance.group, 0);
    EXPECT_TRUE(v(1).endDistance.texts.empty());
    EXPECT_TRUE(v(1).endDistance.lines.empty());
}

TEST_F(SceneBracket, VariantOneBodyLoadPointAndLabels)
{
    boltRow(1, 2, 100);
    build();
    // Back and front foot plates on the fixture, the upright at the front
    // edge from the surface to -KonH.
    ASSERT_EQ(v(1).plates.size(), 3u);
    const Node& upright = node(v(1).plates[2]);
    EXPECT_EQ(upright.material.emission, (Rgba{0.184314f, 0.309804f, 0.184314f, 1}));
    const Mat4 uw = world(upright.id);
    ExpectNear(TransformPoint(uw, {0, 20, 0}), {0, -135, -40}, "upright top");
    ExpectNear(TransformPoint(uw, {0, -20, 0}), {0, -135, 0}, "upright foot");
    ExpectNear(Position(world(v(1).plates[0])), {0, 17.5f, -5}, "back foot plate");

    // Load point at (KonB/2 - KonAx, -KonAr2, -KonAz) = (0, -140, -35).
    ExpectNear(Position(world(v(1).marker)), {0, -140, -35}, "load point");
    auto [vx0, vx1] = arrowEnds(v(1).vxArrow);
    EXPECT_NEAR(std::min(vx0.x, vx1.x), -130, 1e-3); // 30 beyond the -X edge
    EXPECT_EQ(node(v(1).nArrow).faces, ArrowPart::Line | ArrowPart::TopHead);
    auto [n0, n1] = arrowEnds(v(1).nArrow);
    EXPECT_NEAR(std::max(n0.z, n1.z), 30, 1e-3); // 30 into the concrete

    const Node* N = textOf(" Nd= 4.00 kN");
    ASSERT_NE(N, nullptr);
    EXPECT_FLOAT_EQ(N->local(1, 3), -108); // 30 + 10 + 8 + 12 x 5
    EXPECT_FLOAT_EQ(N->local(0, 3), 14);
    EXPECT_EQ(N->material.emission, kLoadRed);
    EXPECT_EQ(N->pickTag, BracketPickTag(1, "E_KonNd"));
    ExpectNear(Position(node(v(1).labels.group).local), {0, -144, -35}, "label group");

    // The pick targets of the texts, in the order made.
    auto tags = [&](const BracketPart& p) {
        std::vector<std::string> out;
        for (int id : p.texts) out.push_back(node(id).pickTag);
        return out;
    };
    using S = std::vector<std::string>;
    EXPECT_EQ(tags(v(1).width), (S{"1:E_KonB"}));
    EXPECT_EQ(tags(v(1).spacing), (S{"1:E_KonDS"}));
    EXPECT_EQ(tags(v(1).section), (S{"1:E_KonAr1", "1:E_KonAr2", "1:E_KonH", "1:E_Anbauteildicke"}));
    EXPECT_EQ(tags(v(1).loadPoint), (S{"1:E_KonAz", "1:E_KonAx"}));
    EXPECT_EQ(tags(v(1).labels), (S{"1:E_KonNd", "1:E_KonVyd", "1:E_KonVxd"}));
}

TEST_F(SceneBracket, VariantTwoArrowsDimensionsAndLabels)
{
    boltRow(2, 3, 100);
    ds.KonB = 200;
    ds.KonAr1 = ds.KonAr2 = 80;
    ds.KonH = 70;
    ds.KonAz = 50;
    ds.KonAy = 40;
    ds.KonRiAb = 40;
    build();
    EXPECT_EQ(v(2).plates.size(), 6u);
    // Load point (0, KonAr1 - KonAy, -KonAz).
    ExpectNear(Position(world(v(2).marker)), {0, 40, -50}, "load point");
    auto [vx0, vx1] = arrowEnds(v(2).vxArrow);
    EXPECT_NEAR(node(v(2).vxArrow).size.z, 130, 1e-4);
    EXPECT_NEAR(std::min(vx0.x, vx1.x), -130, 1e-3);
    // The N arrow away from the concrete, its head at the far end.
    auto [n0, n1] = arrowEnds(v(2).nArrow);
    EXPECT_NEAR(std::min(n0.z, n1.z), -130, 1e-3);
    const BracketPart& lp = v(2).loadPoint;
    EXPECT_EQ(node(lp.texts[0]).text, "50");
    EXPECT_NEAR(Position(world(lp.lines[0])).x, -125, 1e-3); // the KonAz dimension
    // The rib dimensions once, the bolt spacing for both gaps.
    const BracketPart& sp = v(2).spacing;
    ASSERT_EQ(sp.texts.size(), 3u);
    EXPECT_EQ(textXs(sp.texts[0]), (std::set<float>{-50, 50}));
    EXPECT_EQ(drawn(sp.texts[1]).size(), 1u);
    EXPECT_EQ(node(sp.texts[1]).pickTag, "2:E_2_KonH");
    EXPECT_EQ(node(sp.texts[2]).pickTag, "2:E_2_KonA");
    // R6: the labels 4 towards -Y from the load point, at its depth.
    ExpectNear(Position(node(v(2).labels.group).local), {0, 36, 0}, "label group");
    for (int id : v(2).labels.texts) EXPECT_FLOAT_EQ(node(id).local(2, 3), -50);
    // Hy = KonAr2 + 30 = 110: " Nd= 4.00 kN" ends 8 beyond the Vy tip.
    EXPECT_FLOAT_EQ(node(v(2).labels.texts[0]).local(1, 3), -(110 + 10 + 8 + 60));

    // KonAx belongs to variants 1 and 3 only.
    const Scene before = builder->scene();
    ds.KonAx = 12;
    build();
    EXPECT_EQ(builder->scene(), before);
}

// Where the section and rib dimensions stand in the scene: the section set
// beside the bracket's +X edge (KonAr1 from the axis to the back edge, KonAr2
// to the front edge, KonH up the upright and t at the back edge 10 further
// out); the rib set 10 behind the plate's top edge.
TEST_F(SceneBracket, SectionAndRibDimensionsStandBesideTheBracket)
{
    // The line of a dimension: its centre and the axis it runs along.
    auto centreAndAxis = [&](int id) {
        const Mat4 w = world(id);
        const Vec3 c = Position(w);
        const bool plain = node(id).kind == NodeKind::Cylinder; // its axis is local Y
        const Vec3 tip = TransformPoint(w, plain ? Vec3{0, 1, 0} : Vec3{0, 0, 1});
        return std::pair{c, Vec3{std::fabs(tip.x - c.x), std::fabs(tip.y - c.y), std::fabs(tip.z - c.z)}};
    };
    boltRow(1, 2, 100);
    ds.KonB = 200;
    ds.KonAr1 = 35;
    ds.KonAr2 = 140;
    ds.KonH = 40;
    ds.Anbauteildicke = 10;
    build();
    const BracketPart& sec = v(1).section;
    ASSERT_EQ(sec.lines.size(), 4u);
    const Vec3 alongY{0, 1, 0}, alongZ{0, 0, 1}, alongX{1, 0, 0};
    const struct {
        Vec3 centre, axis;
    } v1[4] = {
        {{110, 17.5f, -10}, alongY},  // KonAr1: Y 0 .. 35
        {{110, -70, -10}, alongY},    // KonAr2: Y 0 .. -140
        {{120, -140, -20}, alongZ},   // KonH: Z 0 .. -40 at the front edge
        {{120, 35, -5}, alongZ},      // t: Z 0 .. -10 at the back edge
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const auto [c, axis] = centreAndAxis(sec.lines[i]);
        ExpectNear(c, v1[i].centre, "section line " + std::to_string(i));
        ExpectNear(axis, v1[i].axis, "section axis " + std::to_string(i));
    }

    boltRow(2, 3, 100);
    ds.KonAr1 = 80;
    ds.KonH = 70;
    ds.KonRiAb = 40;
    build();
    const BracketPart& sp = v(2).spacing;
    ASSERT_EQ(sp.lines.size(), 3u);
    // The rib protrusion along the +X rib from the surface to -KonH, the lip
    // distance between the ribs at Z = -KonH, both at Y = KonAr1 + 10.
    auto [rib, ribAxis] = centreAndAxis(sp.lines[1]);
    ExpectNear(rib, {20, 90, -35}, "rib protrusion");
    ExpectNear(ribAxis, alongZ, "rib protrusion axis");
    auto [lip, lipAxis] = centreAndAxis(sp.lines[2]);
    ExpectNear(lip, {0, 90, -70}, "lip distance");
    ExpectNear(lipAxis, alongX, "lip distance axis");
    // Their extension lines run from the plate's top edge Y = KonAr1 up to
    // the dimension line.
    for (std::size_t i = sp.marks.size() - 3; i < sp.marks.size(); ++i) {
        const Mat4 w = world(sp.marks[i]);
        const float y0 = TransformPoint(w, {0, -5, 0}).y, y1 = TransformPoint(w, {0, 5, 0}).y;
        EXPECT_NEAR(std::min(y0, y1), 80, 1e-3) << i;
        EXPECT_NEAR(std::max(y0, y1), 90, 1e-3) << i;
    }
    // The KonAy extension line lies along the plate's top edge at the load
    // depth and reaches from the -X rib's outer face (a/2 + t/2) to the
    // dimension line 25 beyond the bracket's -X edge.
    ASSERT_EQ(v(2).loadPoint.marks.size(), 2u);
    const Mat4 w = world(v(2).loadPoint.marks[1]);
    const float h = node(v(2).loadPoint.marks[1]).size.z;
    const Vec3 e0 = TransformPoint(w, {0, -h / 2, 0}), e1 = TransformPoint(w, {0, h / 2, 0});
    EXPECT_NEAR(std::max(e0.x, e1.x), -(20 + 5), 1e-3);
    EXPECT_NEAR(std::min(e0.x, e1.x), -(100 + 25), 1e-3);
    ExpectNear({0, e0.y, e0.z}, {0, 80, -ds.KonAz}, "KonAy extension line");
}

TEST_F(SceneBracket, WithABracketTheFixtureSymbolsAndPlainTextsGo)
{
    boltRow(2, 2, 100);
    ds.Abstand = 30;
    build();
    EXPECT_TRUE(v(2).bodyBuilt);
    EXPECT_FALSE(builder->table().fixtureBuilt);
    EXPECT_FALSE(builder->details().loadArrowsBuilt);
    EXPECT_GE(builder->table().boltGroup, 0);
    EXPECT_TRUE(builder->details().standOff.built);
    // R8: the plain label group exists and holds nothing.
    EXPECT_TRUE(builder->details().loadLabelsBuilt);
    EXPECT_GE(builder->details().loadLabelGroup, 0);
    EXPECT_EQ(builder->details().lastLoadLabel, -1);
    // Only the active variant is built.
    EXPECT_FALSE(v(1).bodyBuilt);
    EXPECT_FALSE(v(3).labels.built);
    for (const BracketPart* p : {&v(2).width, &v(2).spacing, &v(2).endDistance, &v(2).section,
                                 &v(2).loadPoint, &v(2).labels})
        EXPECT_TRUE(p->built);

    // A rebuild makes the same model again, no copies left over.
    const Scene first = builder->scene();
    builder->Clear3DModel();
    builder->Build3DModel(ReadModelInputs(ds));
    EXPECT_EQ(builder->scene(), first);

    // Without a bracket nothing of it is made.
    ds.KonBerJ = 0;
    build();
    EXPECT_TRUE(builder->table().fixtureBuilt);
    for (int variant = 1; variant <= 3; ++variant) EXPECT_EQ(v(variant).body, -1);
}

TEST_F(SceneBracket, VariantThreeStandsByItsEdgeAndBolts)
{
    ds.KonB = 200;
    ds.KonAx = 100;
    general(200, 0, {50, 150});
    build();
    ASSERT_EQ(v(3).plates.size(), 2u);
    EXPECT_NEAR(Position(world(v(3).plates[0])).x, 0, 1e-3);
    const BracketPart& gaps = v(3).spacing;
    ASSERT_EQ(gaps.texts.size(), 1u);
    EXPECT_EQ(node(gaps.texts[0]).text, "100");
    EXPECT_EQ(textXs(gaps.texts[0]), (std::set<float>{0}));
    const BracketPart& first = v(3).endDistance;
    EXPECT_EQ(node(first.texts[0]).text, "50");
    EXPECT_NEAR(Position(world(first.texts[0])).x, 75, 1e-3);
    EXPECT_NEAR(Position(world(v(3).marker)).x, 0, 1e-3);

    ds.KonAx = 50;
    general(1000, 300, {50, 150});
    build();
    // The edge at 200: the section dimensions 10 beside it.
    EXPECT_NEAR(Position(node(v(3).section.group).local).x, 210, 1e-3);
    ExpectNear(Position(world(v(3).marker)), {150, 110 - 140, -10}, "load point");
    // KonAx from the load point to the edge.
    const int axLine = v(3).loadPoint.lines[0];
    const Mat4 w = world(axLine);
    const float h = node(axLine).kind == NodeKind::ArrowLine ? node(axLine).size.z + 20 : node(axLine).size.z;
    EXPECT_NEAR(Position(w).x - h / 2, 150, 1e-3);
    EXPECT_NEAR(Position(w).x + h / 2, 200, 1e-3);
    auto [vx0, vx1] = arrowEnds(v(3).vxArrow);
    EXPECT_NEAR(std::min(vx0.x, vx1.x), -30, 1e-3);
    // N into the concrete 65 long, its arc 55 in from the load point.
    auto [n0, n1] = arrowEnds(v(3).nArrow);
    EXPECT_NEAR(std::max(n0.z, n1.z) - std::min(n0.z, n1.z), 65, 1e-3);
    EXPECT_NEAR(std::max(n0.z, n1.z), -10 + 65, 1e-3);
    EXPECT_NEAR(Position(world(v(3).mzArc)).z, -10 + 55, 1e-3);
    EXPECT_EQ(node(v(3).mzArc).kind, NodeKind::ArcArrow);
    EXPECT_FLOAT_EQ(node(v(3).mzArc).angle1, 270);
    EXPECT_EQ(node(v(3).mzArc).material.emission, kLoadRed);

    // One gap: the first-bolt text and the only gap lead to the grid; with
    // three bolts the first gap leads nowhere.
    EXPECT_EQ(node(v(3).endDistance.texts[0]).pickTag, "3:StrGrid_3_Kon");
    general(1000, 300, {20, 100, 180});
    build();
    ASSERT_EQ(v(3).spacing.texts.size(), 2u);
    EXPECT_EQ(node(v(3).spacing.texts[0]).pickTag, "");
    EXPECT_EQ(node(v(3).spacing.texts[1]).pickTag, "3:StrGrid_3_Kon");
    // n = 1: no gap.
    general(1000, 300, {100});
    build();
    EXPECT_TRUE(v(3).spacing.texts.empty());
}

TEST_F(SceneBracket, VariantThreeSixLabelsAtZeroLoads)
{
    general(1000, 300, {50, 150});
    ds.KonNd = 0;
    build();
    const std::vector<std::string> expected = {" Nd= 0.00  kN", "Mzd= 0.00 kNm", "Vyd= 0.00  kN",
                                               "Myd= 0.00 kNm", "Vxd= 0.00  kN", "Mxd= 0.00 kNm"};
    const auto& labels = v(3).labels.texts;
    ASSERT_EQ(labels.size(), 6u);
    const float hy = ds.KonAy + 30;
    const float xs[6] = {28, 21, 14, 7, 0, -7};
    const char* inputs[6] = {"E_3_KonNd", "E_3_KonMzd", "E_3_KonVyd", "E_3_KonMyd", "E_3_KonVxd", "E_3_KonMxd"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(node(labels[i]).text, expected[i]);
        EXPECT_EQ(node(labels[i]).text.size(), 13u);
        EXPECT_FLOAT_EQ(node(labels[i]).local(0, 3), xs[i]);
        EXPECT_FLOAT_EQ(node(labels[i]).local(1, 3), -(hy + 10 + 8 + 65));
        EXPECT_EQ(node(labels[i]).pickTag, BracketPickTag(3, inputs[i]));
    }
    // 4 towards +Y from the load point.
    ExpectNear(Position(node(v(3).labels.group).local), {200 - 100, 110 - 140 + 4, -10}, "label group");

    // Loads of different lengths: all six placed by the N label's length.
    ds.KonNd = -12.5f;
    ds.KonMxd = 1;
    build();
    EXPECT_EQ(node(v(3).labels.texts[0]).text, " Nd= -12.50  kN");
    EXPECT_FLOAT_EQ(node(v(3).labels.texts[5]).local(1, 3), -(hy + 10 + 8 + 75));
}

// R13: a design run that shifts the bolt group takes the bracket along.
TEST_F(SceneBracket, AShiftedBoltGroupTakesTheBracketAlong)
{
    boltRow(1, 2, 100);
    ds.ResultsValid = 1;
    ds.ShiftedLoadX[1] = 250; // x = 250 and 150 in the scene
    ds.ShiftedLoadX[2] = 350;
    build();
    EXPECT_NEAR(Position(world(v(1).plates[0])).x, 200, 1e-3);
    EXPECT_EQ(textXs(v(1).spacing.texts[0]), (std::set<float>{200}));
    EXPECT_NEAR(Position(world(v(1).marker)).x, 200, 1e-3);

    ds.KonB = 200;
    general(1000, 300, {50, 150});
    ds.ResultsValid = 1;
    ds.ShiftedLoadX[1] = 250; // shifted by -100 towards the start
    ds.ShiftedLoadX[2] = 350;
    build();
    // The edge from L/2 - KonX = 200 moved to 300 with the bolts.
    EXPECT_NEAR(Position(world(v(3).plates[0])).x, 200, 1e-3);
    EXPECT_NEAR(Position(world(v(3).endDistance.texts[0])).x, 275, 1e-3);
}

TEST_F(SceneBracket, DegenerateInputsGiveNoPartOfNoSizeAndNoBadNumber)
{
    // The default plate of 10: a plain line without heads, the text 10.
    boltRow(1, 2, 100);
    ds.KonAr1 = 0;
    ds.KonH = 0;
    build();
    const BracketPart& sec = v(1).section;
    ASSERT_EQ(sec.texts.size(), 4u);
    EXPECT_EQ(node(sec.texts[3]).text, "10");
    EXPECT_EQ(node(sec.lines[3]).kind, NodeKind::Cylinder);
    EXPECT_FLOAT_EQ(node(sec.lines[3]).size.z, 10);
    // KonAr1 and KonH 0: their plates are left out, their texts read 0.
    EXPECT_EQ(v(1).plates.size(), 1u);
    EXPECT_EQ(node(sec.texts[0]).text, "0");
    EXPECT_EQ(sec.lines[0], -1);

    // Bolts that do not increase: the gaps between neighbours as they stand
    // on the bracket, 100 to 100 and 100 to 150, each its true length; the
    // first dimension reaches the nearest bolt, at 100.
    general(1000, 2000, {150, 100, 100});
    ds.KonVyd = -3;
    build();
    EXPECT_EQ(node(v(3).spacing.texts[0]).text, "0");
    EXPECT_EQ(node(v(3).spacing.texts[1]).text, "50");
    EXPECT_EQ(node(v(3).endDistance.texts[0]).text, "100");
    EXPECT_NE(textOf("Vyd= -3.00  kN"), nullptr);

    for (int variant = 1; variant <= 3; ++variant) {
        ds.KonBerJ = variant;
        ds.KonAr2 = 0;
        ds.KonB = 0;
        ds.KonAz = std::nanf("");
        build();
        MeshLibrary meshes(false);
        const SceneGeometry g = BuildSceneGeometry(builder->scene(), flat, meshes);
        for (const auto& vert : g.vertices)
            ASSERT_TRUE(std::isfinite(vert.position.x) && std::isfinite(vert.position.y)
                        && std::isfinite(vert.position.z))
                << variant;
        EXPECT_TRUE(std::isfinite(g.radius));
    }
}

// A ray from the eye through the width text of each variant finds its input.
TEST_F(SceneBracket, ARayThroughTheWidthTextFindsTheVariantsInput)
{
    const char* inputs[3] = {"E_KonB", "E_2_KonB", "E_3_KonB"};
    for (int variant = 1; variant <= 3; ++variant) {
        if (variant == 3)
            general(1000, 400, {50, 150});
        else
            boltRow(variant, 2, 100);
        build();
        MeshLibrary meshes(false);
        const SceneGeometry g = BuildSceneGeometry(builder->scene(), flat, meshes);
        Camera camera;
        camera.Fit(g.radius);
        // The middle of the "200": three cells of 5 along the text.
        const Vec3 text = TransformPoint(world(v(variant).width.texts.at(0)), {15, 0, 0});
        const int hit = PickDrawable(g, Ray{camera.Eye(), Normalized(text - camera.Eye())});
        ASSERT_GE(hit, 0) << variant;
        EXPECT_EQ(g.ranges[static_cast<std::size_t>(hit)].pickTag, BracketPickTag(variant, inputs[variant - 1]))
            << variant;
    }
}

// A moment arc: three quarters of a ring of radius 8 about local Z, its head
// beyond the stop angle pointing on round the ring.
TEST(SceneShapes, MomentArcRingsItsAxisWithItsHeadAtTheStop)
{
    Scene s;
    Node arc;
    arc.kind = NodeKind::ArcArrow;
    arc.size = {8, 1, 3};
    arc.headHeight = 10;
    arc.angle0 = 0;
    arc.angle1 = 270;
    arc.faces = ArrowPart::Line | ArrowPart::TopHead;
    s.Add(arc);
    MeshLibrary meshes(false);
    const SceneGeometry g = BuildSceneGeometry(s, Flatten(s), meshes);
    ASSERT_EQ(g.ranges.size(), 1u);
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& vert : g.vertices) {
        const Vec3 p = vert.position;
        EXPECT_TRUE(std::isfinite(vert.normal.x) && std::isfinite(vert.normal.y) && std::isfinite(vert.normal.z));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The ring runs from (8, 0) through (0, -8) and (-8, 0) to (0, 8); the
    // head stands on there, base radius 3, its tip 10 on along +X.
    EXPECT_NEAR(hi.x, 10, 1e-3);
    EXPECT_NEAR(hi.y, 11, 1e-3);
    EXPECT_NEAR(lo.x, -9, 1e-2);
    EXPECT_NEAR(lo.y, -9, 1e-2);
    EXPECT_NEAR(hi.z, 3, 1e-3);
}

} // namespace
