// The details of the 3D model: the dimension family with its values, the
// stand-off dimension, the load symbols and texts, the edge reinforcement
// along the plan view's row and at the anchors, the supplementary stirrups,
// the new shapes' geometry, and picking a value text.
#include "design/Defaults.h"
#include "design/EdgeStirrupRow.h"
#include "design/support/FakeServices.h"
#include "view3d/Camera.h"
#include "view3d/DetailBuilders.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneGeometry.h"
#include "tests/view3d/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

using brevanto::view3d::testing::ExpectNear;
using brevanto::view3d::testing::Position;

class SceneDetails : public brevanto::view3d::testing::BuiltSceneTest {
protected:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        ds.LoadX[1] = ds.ChannelLength / 2; // a single load in the middle
    }
    const Scene& build()
    {
        builder = std::make_unique<ModelBuilder>([this](std::string_view) { return library; });
        builder->Clear3DModel();
        ModelInputs in = ReadModelInputs(ds);
        in.edgeHairpins = hairpins;
        in.loadPanelExpanded = panelOpen;
        builder->Build3DModel(in);
        flat = Flatten(builder->scene());
        return builder->scene();
    }
    const DetailTable& d() const { return builder->details(); }
    const ModelTable& t() const { return builder->table(); }
    Mat4 world(int id) const
    {
        const auto w = drawn(id);
        return w.empty() ? Mat4{} : w.front();
    }
    // Ends of a cylinder (axis local Y) in the world.
    std::pair<Vec3, Vec3> ends(int id, const Mat4& w) const
    {
        const float h = node(id).size.z;
        return {TransformPoint(w, {0, -h / 2, 0}), TransformPoint(w, {0, h / 2, 0})};
    }
    std::vector<const Node*> texts() const
    {
        std::vector<const Node*> out;
        for (const Node& n : builder->scene().nodes())
            if (n.kind == NodeKind::FlatText) out.push_back(&n);
        return out;
    }
    const Node* textOf(std::string_view s) const
    {
        for (const Node* n : texts())
            if (n->text == s) return n;
        return nullptr;
    }

    bool hairpins = false, panelOpen = true, library = true;
};

// Default position: L 200, c1,2 and c2,2 150, member 240, anchors at +-75.
TEST_F(SceneDetails, LengthSpacingAndThicknessDimensionsStandWhereTheRulesPutThem)
{
    build();
    const DimensionParts& len = d().length;
    ExpectNear(Position(world(len.text)), {0, 180, 0}, "length text");
    EXPECT_EQ(node(len.text).text, "200");
    EXPECT_EQ(node(len.text).pickTag, kPickLengthText);
    EXPECT_EQ(node(len.arrow).kind, NodeKind::ArrowLine);
    EXPECT_FLOAT_EQ(node(len.arrow).size.z, 180); // heads beyond: spans 200
    EXPECT_EQ(node(len.arrow).faces, ArrowPart::Line | ArrowPart::TopHead | ArrowPart::BottomHead);
    // The two extension lines from Y = 10 to the dimension line at both ends.
    std::vector<float> xs;
    for (const Mat4& w : drawn(len.mark)) {
        auto [a, b] = ends(len.mark, w);
        EXPECT_NEAR(std::min(a.y, b.y), 10, 1e-3);
        EXPECT_NEAR(std::max(a.y, b.y), 170, 1e-3);
        xs.push_back(a.x);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], -100, 1e-3);
    EXPECT_NEAR(xs[1], 100, 1e-3);

    const DimensionParts& sp = d().spacing;
    EXPECT_EQ(node(sp.text).text, "150");
    ExpectNear(Position(world(sp.text)), {0, 180, 32}, "spacing text between the anchors");
    EXPECT_EQ(node(sp.text).pickTag, "");

    const DimensionParts& th = d().thickness;
    EXPECT_EQ(node(th.text).text, "240");
    EXPECT_EQ(node(th.text).pickTag, kPickThicknessText);
    ExpectNear(Position(node(th.group).local), {-250, 160, 120}, "thickness group");
    std::set<float> tickZ;
    for (const Mat4& w : drawn(th.mark)) tickZ.insert(std::round(Position(w).z));
    EXPECT_EQ(tickZ, (std::set<float>{0, 240}));
}

// R5: up to 20 a plain line without heads, 0 the text only; the text always
// shows the value.
TEST_F(SceneDetails, ShortZeroAndNegativeDimensionValues)
{
    struct Case {
        float v;
        NodeKind kind;
        float height;
        const char* text;
    } cases[] = {
        {0, NodeKind::Group, 0, "0"},          {5, NodeKind::Cylinder, 5, "5"},
        {19.9f, NodeKind::Cylinder, 19.9f, "20"}, {20, NodeKind::Cylinder, 20, "20"},
        {20.1f, NodeKind::ArrowLine, 0.1f, "20"}, {-30, NodeKind::ArrowLine, 10, "-30"},
    };
    for (const Case& c : cases) {
        ds.ChannelLength = c.v;
        build();
        const DimensionParts& len = d().length;
        EXPECT_EQ(node(len.text).text, c.text) << c.v;
        if (c.kind == NodeKind::Group) {
            EXPECT_EQ(len.arrow, -1) << c.v;
            continue;
        }
        ASSERT_GE(len.arrow, 0) << c.v;
        EXPECT_EQ(node(len.arrow).kind, c.kind) << c.v;
        EXPECT_NEAR(node(len.arrow).size.z, c.height, 1e-4) << c.v;
    }
}

TEST_F(SceneDetails, EdgeDimensionsOnlyWithTheirTicks)
{
    build();
    for (const DimensionParts* e : {&d().edgeC12, &d().edgeC11, &d().edgeC21, &d().edgeC22}) {
        EXPECT_FALSE(e->built);
        EXPECT_EQ(e->group, -1);
    }
    ds.Randabstand3Enable = 1;
    ds.Randabstand1Enable = 1;
    build();
    EXPECT_TRUE(d().edgeC12.built);
    EXPECT_EQ(node(d().edgeC12.text).text, "150");
    EXPECT_EQ(node(d().edgeC12.text).pickTag, kPickEdgeC12Text);
    ExpectNear(Position(node(d().edgeC12.group).local), {-260, 75, 0}, "c1,2 group");
    EXPECT_EQ(node(d().edgeC21.text).pickTag, kPickEdgeC21Text);
    ExpectNear(Position(node(d().edgeC21.group).local), {175, 160, 0}, "c2,1 group");
    EXPECT_FALSE(d().edgeC11.built);
}

TEST_F(SceneDetails, StandOffDimensionByItsValue)
{
    ds.Abstand = 0;
    build();
    EXPECT_FALSE(d().standOff.built);
    ds.Abstand = 24;
    build();
    ASSERT_TRUE(d().standOff.built);
    EXPECT_EQ(node(d().standOff.arrow).kind, NodeKind::Cylinder);
    EXPECT_FLOAT_EQ(node(d().standOff.arrow).size.z, 24);
    EXPECT_EQ(node(d().standOff.text).text, "24");
    ds.Abstand = 25;
    build();
    EXPECT_EQ(node(d().standOff.arrow).kind, NodeKind::ArrowLine);
    EXPECT_FLOAT_EQ(node(d().standOff.arrow).size.z, 5);
    EXPECT_EQ(node(d().standOff.arrow).faces, ArrowPart::Line | ArrowPart::TopHead | ArrowPart::BottomHead);
    ExpectNear(Position(node(d().standOff.group).local), {0, 25, -12.5f}, "stand-off group");
}

TEST_F(SceneDetails, ThreeAnchorsGiveTwoSpacingDimensions)
{
    ds.AnzahlAnker[ds.Schienenprofil] = 3;
    build();
    std::set<float> textX;
    for (const Mat4& w : drawn(d().spacing.text)) textX.insert(Position(w).x);
    // Anchors at +75, 0 and -75 (spacing 75): the texts halfway between.
    EXPECT_EQ(textX, (std::set<float>{-37.5f, 37.5f}));
    EXPECT_EQ(node(d().spacing.text).text, "75");
}

// With fewer than two anchors there is no spacing to dimension.
TEST_F(SceneDetails, FewerThanTwoAnchorsGiveNoSpacingDimension)
{
    for (int n : {0, 1}) {
        ds.AnzahlAnker[ds.Schienenprofil] = n;
        build();
        EXPECT_FALSE(d().spacing.built) << n;
        EXPECT_EQ(d().spacing.group, -1) << n;
        EXPECT_EQ(d().spacing.text, -1) << n;
        EXPECT_EQ(textOf("0"), nullptr) << n;
    }
    ds.AnzahlAnker[ds.Schienenprofil] = 2;
    build();
    EXPECT_TRUE(d().spacing.built);
    EXPECT_EQ(node(d().spacing.text).text, "150");
}

// The reinforcement stands at every anchor whether or not the anchors' mesh
// could be loaded: anchors at X = -75 and +75, a supplementary stirrup 16
// beyond each and, clear of it, the edge stirrup 16 before each.
TEST_F(SceneDetails, ReinforcementStandsAtEveryAnchorWithoutTheLibrary)
{
    const int p = ds.Schienenprofil = 3;
    ds.ChannelLength = 300;
    ds.ChannelEndOffset[p] = 75;
    ds.ProfileTable[p][4] = 75;
    ds.AnzahlAnker[p] = 2;
    ds.ZbewehrungEnable = 1;
    ds.DurchmesBug[p] = 10;
    ds.minSchenkelLgZ[p] = 300;
    ds.AnzAnker[p] = 1;
    ds.Bugelform[p] = 0;
    ds.RandBewehrung = 3;
    ds.RandAnzAnker[p] = 1;
    ds.BetonDeckung = 30;
    ds.RandDurchmesBugUsed[p] = 8;
    for (bool withLibrary : {true, false}) {
        library = withLibrary;
        build();
        std::set<float> stirrups, edge;
        for (const Mat4& w : drawn(d().stirrupParts[0])) stirrups.insert(std::round(Position(w).x * 100) / 100);
        for (const Mat4& w : drawn(d().edgeStirrupParts[0])) edge.insert(std::round(Position(w).x * 100) / 100);
        EXPECT_EQ(stirrups, (std::set<float>{-75 + 16, 75 + 16})) << withLibrary;
        EXPECT_EQ(edge, (std::set<float>{-75 - 16, 75 - 16})) << withLibrary;
    }
}

TEST_F(SceneDetails, LoadSymbolAndDesignLoadTexts)
{
    build();
    ASSERT_TRUE(d().loadArrowsBuilt);
    ExpectNear(Position(node(d().loadArrowGroup).local), {0, 0, -5}, "symbol at the fixture's middle");
    const Node& n = node(d().nArrow);
    EXPECT_EQ(n.material.emission, kLoadRed);
    EXPECT_EQ(n.faces, ArrowPart::Line | ArrowPart::BottomHead);
    // The N arrow points out of the member: its bottom head beyond Z = -60.
    ExpectNear(Axis(world(d().nArrow), 2), {0, 0, 1}, "N direction");
    ExpectNear(Position(world(d().nArrow)), {0, 0, -35}, "N arrow middle");
    EXPECT_EQ(node(d().vyArrow).material.emission, kLoadBlue);
    EXPECT_EQ(node(d().vxArrow).material.emission, kLoadGreen);
    EXPECT_EQ(node(d().loadSphere).material.emission, kLoadYellow);

    ASSERT_EQ(texts().size() - 3, 3u); // length, spacing, thickness and three load texts
    const Node* N = textOf(" Nd= 4.00 kN");
    ASSERT_NE(N, nullptr);
    ExpectNear(Position(world(N->id)), {14, -138, -9}, "N text");
    EXPECT_EQ(N->material.emission, kLoadRed);
    // It reads along +Y, so that it ends 8 beyond the Vy arrow's tip.
    ExpectNear(Axis(world(N->id), 0) * 2, {0, 1, 0}, "reading direction");

    panelOpen = false;
    build();
    EXPECT_TRUE(d().loadArrowsBuilt);
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(SceneDetails, CharacteristicPairAndAnyLoadsTexts)
{
    ds.BemesEnable = 0;
    ds.Lasttyp = 2;
    ds.AnzahlLast = 2;
    ds.LoadX[1] = 50;
    ds.LoadX[2] = 150;
    for (int k = 1; k <= 2; ++k) {
        ds.LastNg[k] = 1;
        ds.LastNq[k] = 2.5f;
    }
    build();
    EXPECT_NE(textOf(" Ng= 1.00 kN      Nq= 2.50 kN"), nullptr); // six blanks
    EXPECT_EQ(drawn(d().loadArrowGroup).size(), 0u); // a group draws nothing itself
    EXPECT_EQ(drawn(d().nArrow).size(), 2u);

    ds.Lasttyp = 4;
    build();
    EXPECT_NE(textOf(" Ng= 1.00 kN   Nq= 2.50 kN"), nullptr); // three blanks
    const Node* x = textOf("X= 150 mm");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->material.emission, kTextBlack);

    ds.BemesEnable = 1;
    ds.KraftN[ds.Schienenprofil][1] = 12345678;
    build();
    const Node* design = textOf("X= 50 mm   ");
    ASSERT_NE(design, nullptr);
    EXPECT_FLOAT_EQ(design->local(1, 3), -(78 + 10 * 11.0f));
    EXPECT_NE(textOf(" Nd= 1" + std::string(1, '.') + "23457E+7 kN"), nullptr);
}

// The edge-reinforcement case: profile 1 with anchors 150 apart, member ends
// 100 beyond the channel, cover 30, stirrups of 8 at 100.
class EdgeReinforcement : public SceneDetails {
protected:
    void SetUp() override
    {
        SceneDetails::SetUp();
        const int p = ds.Schienenprofil = 1;
        ds.ChannelLength = 200;
        ds.Randabstand1 = ds.Randabstand2 = 100;
        ds.Randabstand3 = ds.Randabstand4 = 150;
        ds.BetonDeckung = 30;
        ds.RandDurchmesBugUsed[p] = 8;
        ds.RandBugelAbstand[p] = 100;
        ds.ProfileTable[p][4] = 25;
        ds.ProfileTable[p][7] = 10; // clear of an anchor: 5 + 8 = 13
        ds.AnzahlAnker[p] = 2;
        ds.AnchorSpacing[p] = 150;  // anchors 125 and 275 from the c2,1 end face
        ds.minSchenkelLgQ[p] = 200;
    }
    int bars() const
    {
        return static_cast<int>(drawn(d().edgeBarHalves[0]).size());
    }
};

TEST_F(EdgeReinforcement, KindsGiveTheirBarsAndTheRowOfThePlanView)
{
    ds.RandBewehrung = 0;
    build();
    EXPECT_FALSE(d().edgeReinfBuilt);
    EXPECT_EQ(d().edgeStirrupGroup, -1);

    // Plan view row: 30; 130 moved past the anchor at 125 to 143; 243; 343
    // (the next, 443, lies beyond 400 - 8 - 30).
    EXPECT_EQ(EdgeStirrupRow(ds), (std::vector<float>{30, 143, 243, 343}));
    for (int kind : {1, 2}) {
        ds.RandBewehrung = kind;
        build();
        EXPECT_TRUE(d().edgeReinfBuilt);
        EXPECT_EQ(bars(), 4) << kind;
        std::vector<float> xs;
        for (const Mat4& w : drawn(d().edgeStirrupParts[0])) xs.push_back(Position(w).x);
        std::sort(xs.rbegin(), xs.rend());
        // X = L/2 + c2,1 - e - du/2 = 196 - e.
        const std::vector<float> expected{166, 53, -47, -147};
        ASSERT_EQ(xs.size(), expected.size()) << kind;
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-3) << kind;
    }

    ds.RandBewehrung = 3;
    build();
    EXPECT_EQ(bars(), 4); // closed stirrups
    hairpins = true;
    ds.Bugelform2[1] = 0;
    build();
    EXPECT_EQ(bars(), 2);
    ds.Bugelform2[1] = 1;
    build();
    EXPECT_EQ(bars(), 3);
}

TEST_F(EdgeReinforcement, KindThreeStirrupsBesideEachAnchor)
{
    ds.RandBewehrung = 3;
    ds.RandAnzAnker[1] = 2;
    build();
    const float oS = t().stirrupOffset; // 12 for profile 1
    std::set<float> xs;
    for (const Mat4& w : drawn(d().edgeStirrupParts[0])) xs.insert(std::round(Position(w).x * 100) / 100);
    const float a = t().anchorX0, b = t().anchorX0 + t().anchorOffsetX.front();
    EXPECT_EQ(xs, (std::set<float>{a - oS, a + oS, b - oS, b + oS}));

    // With two supplementary and two edge stirrups per anchor: at +-2 oS.
    ds.ZbewehrungEnable = 1;
    ds.AnzAnker[1] = 2;
    build();
    xs.clear();
    for (const Mat4& w : drawn(d().edgeStirrupParts[0])) xs.insert(std::round(Position(w).x * 100) / 100);
    EXPECT_EQ(xs, (std::set<float>{a - 2 * oS, a + 2 * oS, b - 2 * oS, b + 2 * oS}));
}

TEST_F(EdgeReinforcement, BadSizesLeaveOutWhatHasNoLength)
{
    ds.RandBewehrung = 1;
    ds.BetonDicke = 40; // w = 40 - 15 + 2.3 - 60 < 0: no stirrup at all
    build();
    EXPECT_EQ(d().edgeStirrupGroup, -1);
    EXPECT_TRUE(d().edgeStirrupParts.empty());

    SetUp();
    ds.RandBewehrung = 1;
    ds.RandBugelAbstand[1] = 0; // spacing 0: the first stirrup only
    build();
    EXPECT_EQ(drawn(d().edgeStirrupParts[0]).size(), 1u);

    SetUp();
    ds.RandBewehrung = 1;
    ds.ChannelLength = 100000; // 100 m: the row runs to the member's end
    build();
    const auto row = EdgeStirrupRow(ds);
    EXPECT_GT(row.size(), 900u);
    EXPECT_LE(row.back(), 100 + 100000 + 100 - 8 - 30);
    EXPECT_EQ(drawn(d().edgeStirrupParts[0]).size(), row.size());
}

TEST_F(SceneDetails, StraightSupplementaryStirrupOfProfileThree)
{
    const int p = ds.Schienenprofil = 3;
    ds.ZbewehrungEnable = 1;
    ds.DurchmesBug[p] = 10;
    ds.minSchenkelLgZ[p] = 300;
    ds.AnzAnker[p] = 1;
    ds.Bugelform[p] = 0;
    build();
    ASSERT_TRUE(d().stirrupsBuilt);
    ASSERT_EQ(d().stirrupParts.size(), 3u);
    const Node& bend = node(d().stirrupParts[0]);
    EXPECT_EQ(bend.kind, NodeKind::PartialTorus);
    EXPECT_FLOAT_EQ(bend.size.x, 30);
    const Mat4 bw = world(d().stirrupParts[0]);
    EXPECT_NEAR(Position(bw).z, 60.5f, 1e-4);
    // The apex at angle 180: local (-R, 0) lies at depth 30.5.
    EXPECT_NEAR(TransformPoint(bw, {-30, 0, 0}).z, 30.5f, 1e-4);
    EXPECT_NEAR(Position(bw).x, t().anchorX0 + 16, 1e-4);
    for (int leg : {1, 2}) {
        auto [a, b] = ends(d().stirrupParts[static_cast<std::size_t>(leg)], world(d().stirrupParts[static_cast<std::size_t>(leg)]));
        EXPECT_NEAR(std::fabs(a.y), 30, 1e-4);
        EXPECT_NEAR(std::min(a.z, b.z), 60.5f, 1e-3);
        EXPECT_NEAR(std::max(a.z, b.z), 330, 1e-3);
    }
    // One stirrup per anchor.
    EXPECT_EQ(drawn(d().stirrupParts[0]).size(), 2u);
}

TEST_F(SceneDetails, HookedStirrupsBesideOrTurnedAlongTheChannel)
{
    const int p = ds.Schienenprofil = 3;
    ds.ZbewehrungEnable = 1;
    ds.DurchmesBug[p] = 10;
    ds.minSchenkelLgZ[p] = 300;
    ds.AnzAnker[p] = 2;
    ds.Bugelform[p] = 1;
    ds.StirrupTurned = 0;
    build();
    ASSERT_EQ(d().stirrupParts.size(), 7u);
    const float a = t().stirrupOffset;
    std::set<float> xs;
    for (const Mat4& w : drawn(d().stirrupParts[0])) xs.insert(Position(w).x - t().anchorX0);
    EXPECT_TRUE(xs.count(a) && xs.count(-a));

    ds.StirrupTurned = 1;
    build();
    std::set<float> ys;
    for (const Mat4& w : drawn(d().stirrupParts[0])) ys.insert(std::round(Position(w).y * 1000) / 1000);
    EXPECT_EQ(ys, (std::set<float>{-a, a}));

    ds.Bugelform[p] = 0; // straight stirrups are never turned
    build();
    ys.clear();
    for (const Mat4& w : drawn(d().stirrupParts[0])) ys.insert(Position(w).y);
    EXPECT_EQ(ys, (std::set<float>{0}));
}

TEST(SceneShapes, BendsWithEqualRadiiHaveFiniteNormals)
{
    Scene s;
    Node torus;
    torus.kind = NodeKind::PartialTorus;
    torus.size = {4, 4, 0};
    torus.angle0 = 90;
    torus.angle1 = 180;
    s.Add(torus);
    MeshLibrary meshes(false);
    const SceneGeometry g = BuildSceneGeometry(s, Flatten(s), meshes);
    ASSERT_EQ(g.ranges.size(), 1u);
    for (const auto& v : g.vertices) {
        EXPECT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z));
        EXPECT_NEAR(Length(v.normal), 1, 1e-4);
    }
}

// A ray from the eye through a value text finds the text's input.
TEST_F(SceneDetails, PickingAValueTextFindsItsInput)
{
    build();
    MeshLibrary meshes(false);
    const SceneGeometry g = BuildSceneGeometry(builder->scene(), flat, meshes);
    Camera camera;
    camera.Fit(g.radius);
    auto through = [&](Vec3 target) { return Ray{camera.Eye(), Normalized(target - camera.Eye())}; };
    // The middle of the "200": three cells of 5 from X = 0 along -X.
    const Vec3 lengthText = TransformPoint(world(d().length.text), {15, 0, 0});
    int hit = PickDrawable(g, through(lengthText));
    ASSERT_GE(hit, 0);
    EXPECT_EQ(g.ranges[static_cast<std::size_t>(hit)].pickTag, kPickLengthText);

    // Where the c1,2 text would stand with its edge unticked.
    hit = PickDrawable(g, through({-260 + 7, 75 + 10, -0.01f}));
    if (hit >= 0) { EXPECT_NE(g.ranges[static_cast<std::size_t>(hit)].pickTag, kPickEdgeC12Text); }

    // The background: a ray away from the model.
    EXPECT_EQ(PickDrawable(g, Ray{camera.Eye(), camera.EyeDirection()}), -1);
}

} // namespace

// Orbiting moves the eye round the pivot, one degree per pixel: a turn about
// the camera's up axis, which stays put, and a pitch towards or away from it
// that stops short of looking straight along it.
TEST(CameraOrbit, TurnsAboutTheUpAxisAndStopsShortOfThePole)
{
    Camera c;
    const float deg = static_cast<float>(std::numbers::pi / 180);
    c.Orbit(30, 0); // from level: 30 degrees below
    EXPECT_NEAR(c.EyeDirection().y, -std::sin(30 * deg), 1e-5);
    for (int i = 0; i < 90; ++i) c.Orbit(0, 1); // a quarter turn
    EXPECT_NEAR(c.EyeDirection().y, -std::sin(30 * deg), 1e-4);
    EXPECT_NEAR(std::fabs(c.EyeDirection().x), std::cos(30 * deg), 1e-4);
    EXPECT_NEAR(c.EyeDirection().z, 0, 1e-4);
    ExpectNear(c.Up(), {0, 1, 0}, "up stays");
    for (int i = 0; i < 200; ++i) c.Orbit(1, 0); // far past straight below
    EXPECT_LT(c.EyeDirection().y, -0.99f);
    EXPECT_GT(Length(Cross(c.EyeDirection(), c.Up())), 0.01f);
    const float x = c.EyeDirection().x, z = c.EyeDirection().z;
    for (int i = 0; i < 50; ++i) c.Orbit(-1, 0); // back up the same side
    EXPECT_GT(x * c.EyeDirection().x + z * c.EyeDirection().z, 0);
    ExpectNear(c.Up(), {0, 1, 0}, "up stays");
}
