#include "view3d/ModelBuilder.h"

#include "view3d/BracketBuilders.h"
#include "view3d/DetailBuilders.h"
#include "view3d/MeshNames.h"

#include <algorithm>
#include <cmath>

namespace brevanto::view3d {

namespace {
// Placement constants by profile 1..9: channel width and height, lip
// thickness, the depth of the T-bolt seat below the channel face (the bolt
// seat minus the lip, in double precision), the depth of the anchor foot
// below the face and the stirrup offset.
struct ProfilePlacement {
    double width, height, lip, seat, anchorFoot, stirrupOffset;
};
constexpr ProfilePlacement kPlacement[kModelProfiles] = {
    {28, 15, 2.3, 2.3, 32, 12},
    {38, 17, 3, 3, 51, 16},
    {40, 25, 2.75, 5.6 - 2.75, 51, 16},
    {49, 30, 3.25, 6.6 - 3.25, 60, 20},
    {54, 33, 5, 10.02 - 5, 119, 20},
    {72, 49, 6, 12.06 - 6, 118, 20},
    {40, 22, 2.75, 6 - 2.75, 51, 16},
    {50, 30, 2.75, 5.56 - 2.75, 60, 20},
    {52, 34, 4, 7.52 - 4, 119, 20},
};
constexpr int kFallbackProfile = 3;

constexpr float kBoltDiameter[8] = {10, 8, 10, 12, 16, 20, 24, 30};

Material Grey()
{
    Material m;
    m.emission = kGreyEmission;
    return m;
}

float NonNegative(float v) { return v > 0 ? v : 0.0f; }
bool HasSize(Vec3 s) { return s.x > 0 && s.y > 0 && s.z > 0; }
} // namespace

float BoltDiameterOfSize(int size)
{
    return size >= 0 && size <= 7 ? kBoltDiameter[size] : kBoltDiameter[0];
}

ModelTable::ModelTable()
{
    const ProfileMeshes& m = kProfileMeshes[kFallbackProfile - 1];
    resourceNames = {std::string(m.channel), std::string(m.anchor), std::string(m.head),
                     std::string(kNutMeshes[1]), std::string(kSecondNutMeshes[1]),
                     std::string(kSecondNutMeshes[1])};
    concreteBlocks.fill(-1);
}

void ModelBuilder::Clear3DModel()
{
    // A model that a build left as it is can be taken back by the next
    // build; anything else is thrown away.
    clearedFrom_ = std::move(builtFrom_);
    builtFrom_.reset();
    if (clearedFrom_) cleared_ = BuiltModel{t_, std::move(d_), std::move(k_), std::move(scene_)};
    ModelTable kept = t_;
    t_ = ModelTable();
    // Names and placement constants persist from build to build.
    t_.resourceNames = kept.resourceNames;
    t_.nutSize = kept.nutSize;
    t_.anchorLength = kept.anchorLength;
    t_.stirrupOffset = kept.stirrupOffset;
    t_.channelWidth = kept.channelWidth;
    t_.channelHeight = kept.channelHeight;
    t_.lipThickness = kept.lipThickness;
    t_.boltSeatDepth = kept.boltSeatDepth;
    d_ = DetailTable();
    k_ = BracketTable();
    scene_ = Scene();
}

bool ModelBuilder::Build3DModel(const ModelInputs& in)
{
    // The clear kept the names and placement constants, which this build
    // would set again from the same inputs; nothing was added since.
    const bool same = clearedFrom_ && *clearedFrom_ == in && scene_.nodes().empty();
    std::optional<ModelInputs> cleared = std::move(clearedFrom_);
    clearedFrom_.reset();
    if (same) {
        t_ = std::move(cleared_.t);
        d_ = std::move(cleared_.d);
        k_ = std::move(cleared_.k);
        scene_ = std::move(cleared_.scene);
        builtFrom_ = std::move(cleared);
        return false;
    }
    cleared_ = BuiltModel();
    // A build on top of parts already there is not a build from the inputs
    // alone; its model is not taken back.
    const bool fromClear = scene_.nodes().empty();
    builtFrom_.reset();
    ++builds_;
    in_ = &in;
    t_.bracketDimColor = {0, 0, 1, 1};
    t_.bracketBodyColor = {0.184314f, 0.309804f, 0.184314f, 1};

    // A profile outside 1..9 keeps the names and constants in use; before
    // any usable profile those of 40/25.
    int p = in.profile;
    if (p < 1 || p > kModelProfiles) p = t_.channelHeight > 0 ? 0 : kFallbackProfile;
    if (p != 0) {
        const ProfilePlacement& c = kPlacement[p - 1];
        const ProfileMeshes& m = kProfileMeshes[static_cast<std::size_t>(p - 1)];
        t_.resourceNames[0] = m.channel;
        t_.resourceNames[1] = m.anchor;
        t_.resourceNames[2] = m.head;
        t_.channelWidth = static_cast<float>(c.width);
        t_.channelHeight = static_cast<float>(c.height);
        t_.lipThickness = static_cast<float>(c.lip);
        t_.boltSeatDepth = static_cast<float>(c.seat);
        t_.anchorLength = static_cast<float>(c.anchorFoot - c.height);
        t_.stirrupOffset = static_cast<float>(c.stirrupOffset);
    }
    t_.channelLength = in.channelLength;
    if (in.boltSize >= 1 && in.boltSize <= kModelBoltSizes) {
        const auto s = static_cast<std::size_t>(in.boltSize - 1);
        t_.nutSize = in.boltSize;
        t_.resourceNames[3] = kNutMeshes[s];
        t_.resourceNames[4] = t_.resourceNames[5] = kSecondNutMeshes[s];
    }
    const float half = in.channelLength * 0.5f;
    for (int k = 0; k < in.loadCount; ++k)
        t_.loadX[static_cast<std::size_t>(k)] = half - in.loadX[static_cast<std::size_t>(k + 1)];

    Add3DChannel();
    Add3DAnchors();
    // With a bracket its own body stands where the fixture blocks would.
    if (!t_.fixtureBuilt && (in.bracketVariant < 1 || in.bracketVariant > 3)) Add3DFixtureBlocks();
    Add3DBolts();
    AddDetails(Add3DThicknessDimension);
    AddDetails(Add3DEdgeDimensionC12);
    AddDetails(Add3DEdgeDimensionC11);
    AddDetails(Add3DEdgeDimensionC22);
    AddDetails(Add3DEdgeDimensionC21);
    AddDetails(Add3DStandOffDimension);
    AddDetails(Add3DEdgeReinforcement);
    AddDetails(Add3DStirrups);
    // With a bracket its own load symbols stand where these would; the
    // load texts stay.
    if (in.bracketVariant < 1 || in.bracketVariant > 3) AddDetails(Add3DLoadArrows);
    AddDetails(Add3DLoadLabels);
    BracketBuild bracket{{scene_, in, t_, d_}, k_};
    Add3DBracketParts(bracket);
    // The semi-transparent member is made after every other part.
    Add3DConcrete();
    in_ = nullptr;
    if (fromClear) builtFrom_ = in;
    return true;
}

void ModelBuilder::AddDetails(void (*builder)(DetailBuild&))
{
    DetailBuild b{scene_, *in_, t_, d_};
    builder(b);
}

int ModelBuilder::AddMesh(std::string_view name, const Placement& at, int parent)
{
    if (name.empty() || !hasMesh_ || !hasMesh_(name)) return -1;
    Node n;
    n.kind = NodeKind::Mesh;
    n.mesh = name;
    n.local = PlacementMatrix(at);
    n.material = Grey();
    return scene_.Add(std::move(n), parent);
}

int ModelBuilder::AddBox(Vec3 size, std::uint8_t faces, Vec3 centre, const Material& m, int parent)
{
    size = {NonNegative(size.x), NonNegative(size.y), NonNegative(size.z)};
    if (!HasSize(size)) return -1;
    Node n;
    n.kind = NodeKind::Box;
    n.size = size;
    n.faces = faces;
    n.local = Translation(centre);
    n.material = m;
    return scene_.Add(std::move(n), parent);
}

int ModelBuilder::AddCylinder(float topRadius, float bottomRadius, float height,
                              const Placement& at, int parent)
{
    const Vec3 size{NonNegative(topRadius), NonNegative(bottomRadius), NonNegative(height)};
    if (size.z <= 0 || (size.x <= 0 && size.y <= 0)) return -1;
    Node n;
    n.kind = NodeKind::Cylinder;
    n.size = size;
    n.local = PlacementMatrix(at);
    n.material = Grey();
    return scene_.Add(std::move(n), parent);
}

int ModelBuilder::AddProxy(int master, Vec3 position)
{
    if (master < 0) return -1;
    Node n;
    n.kind = NodeKind::Proxy;
    n.master = master;
    n.local = Translation(position);
    return scene_.Add(std::move(n), -1);
}

int ModelBuilder::AddGroup(Vec3 position)
{
    Node n;
    n.kind = NodeKind::Group;
    n.local = Translation(position);
    return scene_.Add(std::move(n), -1);
}

void ModelBuilder::Add3DChannel()
{
    // The channel mesh has unit length along X.
    if (t_.channelLength > 0) {
        Placement at;
        at.scale = {t_.channelLength, 1, 1};
        t_.channel = AddMesh(t_.resourceNames[0], at);
        if (t_.channel >= 0) scene_[t_.channel].pickTag = kPickChannel;
    }
    AddDetails(Add3DLengthDimension);
}

void ModelBuilder::Add3DAnchors()
{
    const ModelInputs& in = *in_;
    const int n = std::min(in.anchorCount, kMaxAnchors);
    // Fewer than two anchors: one anchor and no spacing.
    t_.anchorSpacing = n >= 2 ? (in.channelLength - 2 * in.anchorEndDistance) / static_cast<float>(n - 1) : 0.0f;
    t_.anchorEndX = in.channelLength * 0.5f - in.channelEndOffset;
    Placement at;
    at.position = {-t_.anchorEndX, 0, t_.channelHeight - t_.lipThickness + t_.boltSeatDepth};
    t_.anchorMesh = t_.anchorLength > 0 ? AddMesh(t_.resourceNames[1], at) : -1;
    t_.anchorX0 = at.position.x;
    // The offsets place the reinforcement at the anchors, drawn or not.
    t_.anchorOffsetX.clear();
    if (n >= 2)
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(n - 1 - i) * t_.anchorSpacing;
            t_.anchorOffsetX.push_back(x);
            if (t_.anchorMesh >= 0) t_.anchorProxy = AddProxy(t_.anchorMesh, {x, 0, 0});
        }
    AddDetails(Add3DSpacingDimensions);
}

void ModelBuilder::Add3DBolts()
{
    const ModelInputs& in = *in_;
    if (in.loadCount < 1) return;
    const float s = t_.boltSeatDepth, e = in.standOff, t = in.fixtureThickness;
    const float m = in.nutHeight[static_cast<std::size_t>(t_.nutSize)];

    t_.boltGroup = AddGroup({t_.loadX[0], 0, s});
    t_.boltHead = AddMesh(t_.resourceNames[2], {}, t_.boltGroup);
    t_.boltDiameter = BoltDiameterOfSize(in.boltSize >= 1 && in.boltSize <= 7 ? in.boltSize : t_.nutSize);
    t_.boltLength = NonNegative(in.boltLength);
    const float d = t_.boltDiameter;

    Placement shaft;
    shaft.direction = {0, -1, 0}; // lays the cylinder's axis along Z
    shaft.position = {0, 0, s - t_.boltLength / 2};
    t_.boltShaft = AddCylinder(d / 2, d / 2, t_.boltLength, shaft, t_.boltGroup);
    Placement tip = shaft;
    tip.position = {0, 0, s - t_.boltLength - 1};
    t_.boltTip = AddCylinder(d / 2, d / 3, 2, tip, t_.boltGroup);

    Placement nut;
    nut.position = {0, 0, -(t + s)}; // on the fixture without a stand-off
    Placement under;
    under.direction = {0, 0, -1};
    under.position = {0, 0, -(e + s)};
    Placement over;
    over.position = {0, 0, -(e + s + t)};
    bool showNut = true, showUnder = false, showOver = false;
    if (e >= m) {
        showNut = false;
        showUnder = showOver = true;
    } else if (e > 0) {
        showNut = showUnder = false;
        showOver = true;
    }
    if (2 * m + t <= e) {
        showNut = showUnder = showOver = true;
        nut.position = {0, 0, -t_.lipThickness}; // on the channel face
    }
    t_.nut = AddMesh(t_.resourceNames[3], nut, t_.boltGroup);
    t_.nutUnder = AddMesh(t_.resourceNames[4], under, t_.boltGroup);
    t_.nutOver = AddMesh(t_.resourceNames[5], over, t_.boltGroup);
    for (auto [id, shown] : {std::pair{t_.nut, showNut}, std::pair{t_.nutUnder, showUnder},
                             std::pair{t_.nutOver, showOver}})
        if (id >= 0) scene_[id].visible = shown;

    for (int j = 1; j < in.loadCount; ++j)
        t_.boltProxy = AddProxy(t_.boltGroup, {t_.loadX[static_cast<std::size_t>(j)] - t_.loadX[0], 0, 0});
}

void ModelBuilder::Add3DFixtureBlocks()
{
    const ModelInputs& in = *in_;
    if (in.loadCount < 1) return;
    const float e = in.standOff, t = in.fixtureThickness;
    t_.fixtureBuilt = true;
    t_.fixtureGroup = AddGroup({});
    Material m = Grey();
    m.blended = true;
    t_.fixtureBlock = AddBox({30, 30, t}, BoxFace::All, {t_.loadX[0], 0, -(e + t / 2)}, m, t_.fixtureGroup);
    for (int j = 1; j < in.loadCount; ++j)
        t_.fixtureProxy = AddProxy(t_.fixtureGroup, {t_.loadX[static_cast<std::size_t>(j)] - t_.loadX[0], 0, 0});
}

void ModelBuilder::Add3DConcrete()
{
    const ModelInputs& in = *in_;
    const float w = t_.channelWidth, h = t_.channelHeight, tm = in.memberThickness;
    const float L = in.channelLength;
    const float c21 = in.edgeC21, c22 = in.edgeC22, c12 = in.edgeC12, c11 = in.edgeC11;
    Material m;
    m.diffuse.a = kConcreteAlpha;
    m.blended = true;
    m.texture = kConcreteTexture;
    t_.concreteGroup = AddGroup({});
    using namespace BoxFace;
    struct Block {
        std::uint8_t faces;
        Vec3 size, centre;
    };
    // Around the open recess of the channel (|Y| < w/2, |X| < L/2, 0 < Z < h);
    // F, H, I, J and K draw one face each: the recess end and side walls and
    // the underside below the channel strip.
    const Block blocks[11] = {
        {Top | Front | Back | Right, {L / 2 + c21, c12 - w / 2, tm}, {(L / 2 + c21) / 2, (w / 2 + c12) / 2, tm / 2}},
        {Top | Front | Back | Left, {L / 2 + c22, c12 - w / 2, tm}, {-(L / 2 + c22) / 2, (w / 2 + c12) / 2, tm / 2}},
        {Bottom | Front | Back | Right, {L / 2 + c21, c11 - w / 2, tm}, {(L / 2 + c21) / 2, -(w / 2 + c11) / 2, tm / 2}},
        {Bottom | Front | Back | Left, {L / 2 + c22, c11 - w / 2, tm}, {-(L / 2 + c22) / 2, -(w / 2 + c11) / 2, tm / 2}},
        {Front | Back | Right, {c21, w, tm}, {(L + c21) / 2, 0, tm / 2}},
        {Left, {c21, w, h}, {(L + c21) / 2, 0, h / 2}},
        {Front | Back | Left, {c22, w, tm}, {-(L + c22) / 2, 0, tm / 2}},
        {Right, {c22, w, h}, {-(L + c22) / 2, 0, h / 2}},
        {Bottom, {L, w, h}, {0, w, h / 2}},
        {Top, {L, w, h}, {0, -w, h / 2}},
        {Front, {L, w, tm}, {0, 0, tm / 2}},
    };
    for (std::size_t i = 0; i < 11; ++i)
        t_.concreteBlocks[i] = AddBox(blocks[i].size, blocks[i].faces, blocks[i].centre, m, t_.concreteGroup);
}

} // namespace brevanto::view3d
