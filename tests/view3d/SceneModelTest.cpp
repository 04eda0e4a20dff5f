// The 3D model of a position as a scene description: the orientation rules
// of the scene, the parts of the default position at their places, the nut
// arrangements, the mesh choices by profile, and what every build must keep
// whatever the inputs.
#include "design/Defaults.h"
#include "design/support/FakeServices.h"
#include "view3d/MeshNames.h"
#include "view3d/ModelBuilder.h"
#include "tests/view3d/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

using brevanto::view3d::testing::Position;

// The same point up to rounding: the scene's rules place its parts exactly.
void ExpectSameVector(Vec3 a, Vec3 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(SceneOrientation, DirectionUpAndRollGiveTheStatedAxes)
{
    Placement along;
    along.direction = {1, 0, 0};
    ExpectSameVector(Axis(PlacementMatrix(along), 0), {0, 0, -1}, "direction +X: local X");
    Placement upward;
    upward.direction = {0, 1, 0};
    ExpectSameVector(Axis(PlacementMatrix(upward), 1), {0, 0, -1}, "direction +Y: up");
    Placement rolled;
    rolled.roll = 90;
    ExpectSameVector(Axis(PlacementMatrix(rolled), 0), {0, -1, 0}, "roll 90: local X");
    // A cylinder laid with direction (0,-1,0) has its axis (local Y) along +Z.
    Placement shaft;
    shaft.direction = {0, -1, 0};
    ExpectSameVector(Axis(PlacementMatrix(shaft), 1), {0, 0, 1}, "cylinder axis");
    // Turn and pitch act about the object's up and right axes.
    Placement turned;
    turned.turn = 90;
    ExpectSameVector(Axis(PlacementMatrix(turned), 2), {-1, 0, 0}, "turn 90: direction");
    Placement pitched;
    pitched.pitch = 90;
    ExpectSameVector(Axis(PlacementMatrix(pitched), 2), {0, -1, 0}, "pitch 90: direction");
}

TEST(SceneFlatten, ProxiesDrawTheirMasterInTheirFrameAndCyclesDrawNothing)
{
    Scene s;
    Node group;
    group.local = Translation({10, 0, 0});
    const int g = s.Add(group);
    Node box;
    box.kind = NodeKind::Box;
    box.size = {1, 1, 1};
    box.local = Translation({0, 2, 0});
    box.pickTag = "b";
    s.Add(box, g);
    Node proxy;
    proxy.kind = NodeKind::Proxy;
    proxy.master = g;
    proxy.local = Translation({0, 0, 5});
    s.Add(proxy);
    Node loop;
    loop.kind = NodeKind::Proxy;
    loop.master = 3; // itself
    s.Add(loop);
    const auto flat = Flatten(s);
    ASSERT_EQ(flat.size(), 2u);
    ExpectSameVector(Position(flat[0].world), {10, 2, 0}, "box");
    ExpectSameVector(Position(flat[1].world), {10, 2, 5}, "box drawn by the proxy");
    EXPECT_EQ(flat[1].pickTag, "b");
}

class SceneModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDesignState(ds, fake.sv);
        ds.LoadX[1] = ds.ChannelLength / 2; // a single load in the middle
    }
    const Scene& build(bool fresh = true)
    {
        if (fresh) builder = std::make_unique<ModelBuilder>(meshes);
        builder->Clear3DModel();
        builder->Build3DModel(ReadModelInputs(ds));
        return builder->scene();
    }
    const Node& node(int id) const { return builder->scene()[id]; }
    const ModelTable& table() const { return builder->table(); }

    FakeServices fake;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    MeshAvailable meshes = [](std::string_view) { return true; };
    std::unique_ptr<ModelBuilder> builder;
};

TEST_F(SceneModel, DefaultPositionHasItsPartsAtThePlacesOfTheRules)
{
    const Scene& s = build();
    // Channel, anchor mesh and its two proxies, fixture, bolts, member; the
    // length, spacing and thickness dimensions, load symbol and load texts.
    EXPECT_EQ(s.RootCount(), 12);
    EXPECT_EQ(node(table().channel).mesh, "28_15_Schiene");
    EXPECT_EQ(node(table().channel).local, Scaling({200, 1, 1}));

    const Node& a = node(table().concreteBlocks[0]);
    ExpectSameVector(a.size, {250, 136, 240}, "box A size");
    ExpectSameVector(Position(a.local), {125, 82, 120}, "box A centre");
    using namespace BoxFace;
    const std::uint8_t faces[11] = {Top | Front | Back | Right, Top | Front | Back | Left,
                                    Bottom | Front | Back | Right, Bottom | Front | Back | Left,
                                    Front | Back | Right, Left, Front | Back | Left, Right,
                                    Bottom, Top, Front};
    for (std::size_t i = 0; i < 11; ++i) {
        ASSERT_GE(table().concreteBlocks[i], 0) << i;
        const Node& b = node(table().concreteBlocks[i]);
        EXPECT_EQ(b.faces, faces[i]) << i;
        EXPECT_EQ(b.parent, table().concreteGroup);
        EXPECT_TRUE(b.material.transparent());
        EXPECT_EQ(b.material.diffuse.a, 0.5f);
        EXPECT_EQ(b.material.texture, "Beton2");
    }

    // The anchor mesh and its proxies (the first proxy coincides with it).
    std::set<float> anchorsX;
    for (const FlatNode& f : Flatten(s))
        if (f.node == table().anchorMesh) anchorsX.insert(f.world(0, 3));
    EXPECT_EQ(anchorsX, (std::set<float>{-75, 75}));
    EXPECT_EQ(node(table().anchorMesh).mesh, "28_15_Anker");
    EXPECT_FLOAT_EQ(node(table().anchorMesh).local(2, 3), 15); // back of the channel

    ExpectSameVector(Position(node(table().boltGroup).local), {0, 0, 2.3f}, "bolt group");
    const Node& fixture = node(table().fixtureBlock);
    ExpectSameVector(fixture.size, {30, 30, 10}, "fixture size");
    ExpectSameVector(Position(fixture.local), {0, 0, -5}, "fixture centre");
    EXPECT_FALSE(fixture.material.transparent());
    EXPECT_EQ(node(table().channel).pickTag, kPickChannel);
}

TEST_F(SceneModel, NutsFollowTheStandOff)
{
    ds.Durchmesser[ds.Schienenprofil] = 3; // M12, nut height 12.2
    ds.Anbauteildicke = 10;
    const float s = 2.3f;
    struct Case {
        float e;
        bool nut, under, over;
        float nutZ;
    } cases[] = {
        {0, true, false, false, -(10 + s)},  // one nut on the fixture
        {5, false, false, true, 0},          // only the upper second nut
        {20, false, true, true, 0},          // under and on the fixture
        {35, true, true, true, -2.3f},       // also on the channel face (35 >= 34.4)
    };
    for (const Case& c : cases) {
        ds.Abstand = c.e;
        build();
        const ModelTable& t = table();
        EXPECT_EQ(node(t.nut).mesh, "Mutter_M12");
        EXPECT_EQ(node(t.nutUnder).mesh, "Mutter0_M12");
        EXPECT_EQ(node(t.nut).visible, c.nut) << c.e;
        EXPECT_EQ(node(t.nutUnder).visible, c.under) << c.e;
        EXPECT_EQ(node(t.nutOver).visible, c.over) << c.e;
        if (c.nut) {
            EXPECT_FLOAT_EQ(node(t.nut).local(2, 3), c.nutZ) << c.e;
        }
        if (c.under) {
            EXPECT_FLOAT_EQ(node(t.nutUnder).local(2, 3), -(c.e + s)) << c.e;
        }
        if (c.over) {
            EXPECT_FLOAT_EQ(node(t.nutOver).local(2, 3), -(c.e + s + 10)) << c.e;
        }
    }
}

TEST_F(SceneModel, ProfilesShareAnchorsAndHeadsAsTheTableSays)
{
    ds.Schienenprofil = 5;
    build();
    EXPECT_EQ(table().resourceNames[0], "54_33_Schiene");
    EXPECT_EQ(table().resourceNames[1], "54_33_Anker");
    EXPECT_EQ(table().resourceNames[2], "49_30_Kopf_Bolt");
    EXPECT_FLOAT_EQ(table().boltSeatDepth, static_cast<float>(10.02 - 5));
    EXPECT_FLOAT_EQ(table().anchorLength, 119 - 33);
    ds.Schienenprofil = 7;
    build();
    EXPECT_EQ(table().resourceNames[0], "40_22_Schiene");
    EXPECT_EQ(table().resourceNames[1], "40_25_Anker");
    EXPECT_EQ(table().resourceNames[2], "40_25_Kopf_Bolt");
}

TEST_F(SceneModel, ALargerEdgeC21ExtendsTheMemberTowardsTheChannelStart)
{
    ds.Randabstand1 = 300;
    ds.Randabstand2 = 100;
    build();
    const Node& a = node(table().concreteBlocks[0]);
    const Node& b = node(table().concreteBlocks[1]);
    EXPECT_FLOAT_EQ(a.local(0, 3) + a.size.x / 2, 100 + 300);
    EXPECT_FLOAT_EQ(b.local(0, 3) - b.size.x / 2, -(100 + 100));
}

TEST_F(SceneModel, BoltSizeZeroKeepsTheNutsInUse)
{
    ds.Durchmesser[ds.Schienenprofil] = 0;
    build();
    EXPECT_EQ(node(table().nut).mesh, "Mutter_M10"); // before any size: M10
    EXPECT_FLOAT_EQ(table().boltDiameter, 10);
    ds.Durchmesser[ds.Schienenprofil] = 4;
    build(false);
    ds.Durchmesser[ds.Schienenprofil] = 0;
    build(false);
    EXPECT_EQ(node(table().nut).mesh, "Mutter_M16");
    EXPECT_FLOAT_EQ(table().boltDiameter, 16);
}

TEST_F(SceneModel, AnUnknownProfileKeepsTheMeshesInUse)
{
    ds.Schienenprofil = 10;
    build();
    EXPECT_EQ(node(table().channel).mesh, "40_25_Schiene"); // before any profile: 40/25
    EXPECT_FLOAT_EQ(table().channelHeight, 25);
    ds.Schienenprofil = 6;
    build(false);
    ds.Schienenprofil = 10;
    build(false);
    EXPECT_EQ(node(table().channel).mesh, "72_49_Schiene");
    EXPECT_FLOAT_EQ(table().channelHeight, 49);
}

TEST_F(SceneModel, WithABracketTheBoltsStayAndTheFixtureBlocksGo)
{
    ds.KonBerJ = 2;
    ds.AnzahlLast = 2;
    ds.LoadX[2] = 150;
    const Scene& s = build();
    EXPECT_EQ(table().fixtureGroup, -1);
    EXPECT_FALSE(table().fixtureBuilt);
    ASSERT_GE(table().boltGroup, 0);
    ASSERT_GE(table().boltProxy, 0);
    EXPECT_FLOAT_EQ(s[table().boltProxy].local(0, 3), -50); // the second load 50 further on
}

TEST_F(SceneModel, AMissingLibraryGivesAModelWithoutMeshes)
{
    meshes = [](std::string_view) { return false; };
    const Scene& s = build();
    for (const Node& n : s.nodes()) {
        EXPECT_NE(n.kind, NodeKind::Mesh);
        if (n.kind == NodeKind::Proxy) {
            EXPECT_GE(n.master, 0);
        }
    }
    EXPECT_GE(table().concreteBlocks[0], 0);
}

// Every build, whatever the inputs: finite matrices, no negative size, every
// proxy's master present, pick tags unique, and two builds equal.
TEST_F(SceneModel, EveryBuildKeepsTheSceneSound)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::function<void(DesignState&)> positions[] = {
        [](DesignState&) {},
        [](DesignState& d) { d.AnzahlAnker[d.Schienenprofil] = 0; },
        [](DesignState& d) { d.AnzahlAnker[d.Schienenprofil] = 1; },
        [](DesignState& d) { d.Durchmesser[d.Schienenprofil] = 0; },
        [](DesignState& d) { d.Schienenprofil = 10; },
        [](DesignState& d) { d.Schienenprofil = 0; },
        [](DesignState& d) { d.BetonDicke = 0; },
        [](DesignState& d) { d.Randabstand1 = d.Randabstand2 = d.Randabstand3 = d.Randabstand4 = 0; },
        [](DesignState& d) { d.Randabstand3 = 5; d.Randabstand4 = -40; },
        [nan](DesignState& d) { d.ChannelLength = nan; d.BoltLength = nan; },
        [inf](DesignState& d) { d.ChannelLength = inf; d.Randabstand1 = -inf; d.Abstand = inf; },
        [](DesignState& d) { d.ChannelLength = 100000; d.AnzahlAnker[d.Schienenprofil] = 50; },
        [](DesignState& d) { d.AnzahlLast = 0; },
        [](DesignState& d) {
            d.AnzahlLast = 80;
            for (int i = 1; i <= 50; ++i) d.LoadX[i] = 2.0f * static_cast<float>(i);
        },
        [](DesignState& d) { d.Schienenprofil = 6; d.Durchmesser[6] = 7; d.Abstand = 200; },
    };
    int index = 0;
    for (const auto& change : positions) {
        SetUp();
        change(ds);
        const Scene first = build();
        const Scene& second = build(false);
        EXPECT_EQ(first, second) << "position " << index;
        std::set<std::string> tags;
        for (const Node& n : second.nodes()) {
            EXPECT_TRUE(IsFinite(n.local)) << "position " << index << " node " << n.id;
            EXPECT_GE(n.size.x, 0);
            EXPECT_GE(n.size.y, 0);
            EXPECT_GE(n.size.z, 0);
            if (n.kind == NodeKind::Proxy) {
                ASSERT_GE(n.master, 0) << "position " << index;
                EXPECT_LT(n.master, static_cast<int>(second.nodes().size()));
            }
            if (!n.pickTag.empty()) {
                EXPECT_TRUE(tags.insert(n.pickTag).second) << n.pickTag;
            }
        }
        for (const FlatNode& f : Flatten(second)) EXPECT_TRUE(IsFinite(f.world)) << "position " << index;
        ++index;
    }
}

TEST_F(SceneModel, NoLoadsDrawNoBoltOrFixtureAndMoreThanFiftyReadFifty)
{
    ds.AnzahlLast = 0;
    build();
    EXPECT_EQ(table().boltGroup, -1);
    EXPECT_EQ(table().fixtureGroup, -1);
    ds.AnzahlLast = 70;
    for (int i = 1; i <= 50; ++i) ds.LoadX[i] = 3.0f * static_cast<float>(i);
    const Scene& s = build();
    int boltProxies = 0;
    for (const Node& n : s.nodes())
        if (n.kind == NodeKind::Proxy && n.master == table().boltGroup) ++boltProxies;
    EXPECT_EQ(boltProxies, 49);
}

} // namespace

namespace brevanto {
namespace {

using namespace brevanto::view3d;

// A builder that takes unchanged models back, beside one that builds every
// model anew, through a sequence of states: after every clear and build
// both hold the same scene and mesh names, and the first builds only when
// its inputs changed. The sequence runs through an unknown profile and a
// bolt size of none, where a build keeps the names of the build before.
TEST(SceneModelTakenBack, AnUnchangedModelIsTakenBackAsANewBuildWouldMakeIt)
{
    FakeServices fake;
    auto state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    SetDefaultDesignState(ds, fake.sv);
    const MeshAvailable all = [](std::string_view) { return true; };
    ModelBuilder kept(all), anew(all);
    struct Step {
        const char* name;
        std::function<void(DesignState&)> change; // nullptr: nothing changed
    };
    const Step steps[] = {
        {"default", [](DesignState&) {}},
        {"default again", nullptr},
        {"member thickness", [](DesignState& s) { s.BetonDicke += 50; }},
        {"thickness again", nullptr},
        {"unknown profile", [](DesignState& s) { s.Schienenprofil = 10; }},
        {"unknown profile again", nullptr},
        {"profile 6", [](DesignState& s) { s.Schienenprofil = 6; }},
        {"no bolt size", [](DesignState& s) { s.Durchmesser[s.Schienenprofil] = 0; }},
        {"no bolt size again", nullptr},
        {"bracket", [](DesignState& s) { s.KonBerJ = 2; }},
        {"bracket again", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change) step.change(ds);
        const int builds = kept.builds();
        kept.Clear3DModel();
        kept.Build3DModel(ReadModelInputs(ds));
        anew.Clear3DModel();
        anew.ForgetClearedModel();
        anew.Build3DModel(ReadModelInputs(ds));
        EXPECT_EQ(kept.builds(), builds + (step.change ? 1 : 0));
        EXPECT_TRUE(kept.scene() == anew.scene());
        EXPECT_EQ(kept.table().resourceNames, anew.table().resourceNames);
        EXPECT_EQ(kept.table().channel, anew.table().channel);
        EXPECT_EQ(kept.details().edgeC12.built, anew.details().edgeC12.built);
    }
    // Without a clear before it a build is always one, and the parts it
    // adds to the model in place are not taken back by a later build.
    const int builds = kept.builds();
    kept.Build3DModel(ReadModelInputs(ds));
    EXPECT_EQ(kept.builds(), builds + 1);
    kept.Clear3DModel();
    kept.Build3DModel(ReadModelInputs(ds));
    EXPECT_EQ(kept.builds(), builds + 2);
    EXPECT_TRUE(kept.scene() == anew.scene()) << "the model of two builds was taken back";
}

} // namespace
} // namespace brevanto
