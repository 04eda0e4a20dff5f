// The bracket in the 3D model: the shared recipes (plates, blue dimensions,
// force arrows, moment arcs, load labels) and the builders of the three
// variants.
#include "view3d/BracketBuilders.h"

#include "design/LoadLayout.h"
#include "view3d/ModelBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace brevanto::view3d {

namespace {
constexpr float kHeadHeight = 10, kHeadRadius = 3;
constexpr float kLineRadius = 0.3f;  // extension lines, as the dimension arrows
constexpr float kForceRadius = 1;
constexpr float kArcRadius = 8;
constexpr float kArcStop = 270;      // degrees of ring a moment arc shows
constexpr float kMarkerRadius = 3, kPinRadius = 3;
// The plates are shaded a little by the lights, so that their faces part,
// and stay the dark green of the body colour.
constexpr float kBodyShade = 0.3f;

const char* const kThickness = "E_Anbauteildicke";

// Inputs a variant's texts lead to; empty where the variant has no text.
struct VariantInputs {
    const char *width, *spacing, *ar1, *ar2, *height, *az, *ax, *ay, *nd, *vyd, *vxd;
};
constexpr VariantInputs kInputs[3] = {
    {"E_KonB", "E_KonDS", "E_KonAr1", "E_KonAr2", "E_KonH", "E_KonAz", "E_KonAx", "", "E_KonNd", "E_KonVyd",
     "E_KonVxd"},
    {"E_2_KonB", "E_2_KonDS", "E_2_KonAr1", "E_2_KonAr2", "E_2_KonH", "E_2_KonAz", "", "E_2_KonAy", "E_2_KonNd",
     "E_2_KonVyd", "E_2_KonVxd"},
    {"E_3_KonB", "", "E_3_KonAr1", "E_3_KonAr2", "", "", "E_3_KonAx", "E_3_KonAy", "E_3_KonNd", "E_3_KonVyd",
     "E_3_KonVxd"},
};
const VariantInputs& Inputs(int variant) { return kInputs[variant - 1]; }

Placement At(Vec3 position, Vec3 direction = {0, 0, 1}, double turn = 0, double roll = 0)
{
    Placement p;
    p.position = position;
    p.direction = direction;
    p.turn = turn;
    p.roll = roll;
    return p;
}

// An extension line laid along its group's local X.
Placement Turned(Vec3 position) { return At(position, {0, 0, 1}, 0, 90); }

constexpr Vec3 kAlongX{1, 0, 0}, kAlongY{0, 1, 0}, kAlongZ{0, 0, 1};

// Makes one builder's dimension objects in its group and records them.
struct Maker {
    BracketBuild& b;
    BracketPart& p;
    int variant;
    int group = -1;

    Material Blue() const { return ColourMaterial(b.t.bracketDimColor); }
    int Line(float v, const Placement& at)
    {
        const int id = DimensionLine(b, v, at, Blue(), group);
        p.lines.push_back(id);
        return id;
    }
    int Text(float v, const Placement& at, std::string_view input = {})
    {
        const std::string tag = input.empty() ? std::string() : BracketPickTag(variant, input);
        const int id = b.Text(DimensionText(v), at, b.t.bracketDimColor, group, tag.c_str());
        p.texts.push_back(id);
        return id;
    }
    int Mark(float height, const Placement& at)
    {
        const int id = b.Cylinder(kLineRadius, height, at, Blue(), group);
        p.marks.push_back(id);
        return id;
    }
    void Copy(int mark, Vec3 offset) { p.marks.push_back(b.Proxy(mark, offset, group)); }

    // A dimension along scene X in a group of direction (1, 0, 0) standing
    // at scene Y = yg: v about the group's X + c, its extension lines from
    // scene Y = 10 up to the dimension line.
    void Straight(float v, float c, float yg, std::string_view input)
    {
        Line(v, At({0, 0, c}));
        Text(v, At({0, 10, c}, kAlongX), input);
        Copy(Mark(yg - 10, At({0, -yg / 2 + 5, c + v / 2})), {0, 0, -v});
    }
};

Maker Start(BracketBuild& b, BracketPart& p, int variant, Vec3 position, Vec3 direction = kAlongZ)
{
    p.built = true;
    Maker m{b, p, variant};
    m.group = p.group = b.Group(position, direction);
    return m;
}

// Variants 1 and 2 stand on the middle of their bolt group.
float GroupCentre(const BracketBuild& b)
{
    const int n = b.in.loadCount;
    return n >= 1 ? (b.t.loadX[0] + b.t.loadX[static_cast<std::size_t>(n - 1)]) / 2 : 0.0f;
}

float FirstBolt(const BracketBuild& b)
{
    const ModelInputs& in = b.in;
    if (in.loadCount >= 1) return b.t.loadX[0];
    return GroupCentre(b) + static_cast<float>(in.konBoltAnz - 1) * in.konBoltDs / 2;
}

// Variant 3: the bracket's edge on the channel-start side, where bolt 1
// places it (L/2 - KonX until a design run shifts the bolts).
float EdgeX(const BracketBuild& b)
{
    const ModelInputs& in = b.in;
    if (in.loadCount >= 1) return b.t.loadX[0] + in.konBoltX[1];
    return in.channelLength / 2 - in.konX;
}

float BoltX(const BracketBuild& b, int k) { return EdgeX(b) - b.in.konBoltX[static_cast<std::size_t>(k)]; }

Material BodyMaterial(const BracketBuild& b)
{
    const Rgba c = b.t.bracketBodyColor;
    Material m;
    m.emission = c;
    m.diffuse = {c.r * kBodyShade, c.g * kBodyShade, c.b * kBodyShade, 1};
    m.blended = true;
    return m;
}

// A plate of width along its local X, height along Y and depth along Z; a
// plate without size is left out.
void Plate(BracketBuild& b, BracketVariantParts& v, Vec3 size, const Placement& at)
{
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return;
    Node n;
    n.kind = NodeKind::Box;
    n.size = size;
    n.local = PlacementMatrix(at);
    n.material = BodyMaterial(b);
    v.plates.push_back(b.scene.Add(std::move(n), v.body));
}

BracketVariantParts& StartBody(BracketBuild& b, int variant, Vec3 position)
{
    BracketVariantParts& v = b.k[variant];
    v.bodyBuilt = true;
    v.body = b.Group(position);
    return v;
}

// The plate on the fixture: its back part to +Y, its front part to -Y of
// the channel axis, centred at x.
void BasePlate(BracketBuild& b, BracketVariantParts& v, float x)
{
    const ModelInputs& in = b.in;
    const float t = in.fixtureThickness, z = -in.standOff - t / 2;
    Plate(b, v, {in.konB, in.konAr1, t}, At({x, in.konAr1 / 2, z}));
    Plate(b, v, {in.konB, in.konAr2, t}, At({x, -in.konAr2 / 2, z}));
}

int Force(BracketBuild& b, int group, Rgba colour, bool topHead, float height, Vec3 direction, Vec3 position)
{
    using namespace ArrowPart;
    return b.Arrow(kForceRadius, kHeadRadius, kHeadHeight, height, Line | (topHead ? TopHead : BottomHead),
                   At(position, direction), ColourMaterial(colour), group);
}

// A moment arc ringing a force arrow, three quarters round.
int MomentArc(BracketBuild& b, int group, Rgba colour, bool topHead, Vec3 direction, Vec3 position)
{
    using namespace ArrowPart;
    Node n;
    n.kind = NodeKind::ArcArrow;
    n.size = {kArcRadius, kForceRadius, kHeadRadius};
    n.headHeight = kHeadHeight;
    n.angle0 = 0;
    n.angle1 = kArcStop;
    n.faces = Line | (topHead ? TopHead : BottomHead);
    n.local = PlacementMatrix(At(position, direction));
    n.material = ColourMaterial(colour);
    return b.scene.Add(std::move(n), group);
}

void VyArrow(BracketBuild& b, BracketVariantParts& v, int group, float height)
{
    v.vyArrow = Force(b, group, kLoadBlue, false, height, kAlongY, {0, -height / 2, 0});
    v.vyHeight = height;
    v.vyHead = kHeadHeight;
}

// The dimensions beside the bracket's +X edge, in a group of direction
// (0, 1, 0) (local X along scene X, Y along scene -Z, Z along scene Y): the
// back and front protrusion from the channel axis, the upright's height
// when it has one, and the plate thickness at the back edge.
void SectionDimensions(BracketBuild& b, int variant, Vec3 position, bool withHeight)
{
    const ModelInputs& in = b.in;
    const float a1 = in.konAr1, a2 = in.konAr2, h = in.konH, t = in.fixtureThickness;
    const VariantInputs& inputs = Inputs(variant);
    Maker m = Start(b, b.k[variant].section, variant, position, kAlongY);
    m.Line(a1, At({0, 0, 0}));
    m.Text(a1, At({10, 0, 0}, kAlongY, 0, 90), inputs.ar1);
    m.Copy(m.Mark(10, Turned({-5, 0, -a1 / 2})), {0, 0, a1});
    m.Line(a2, At({0, 0, -a2 / 2 - a1 / 2}));
    m.Text(a2, At({10, 0, -a2 / 2 - a1 / 2}, kAlongY, 0, 90), inputs.ar2);
    m.Copy(m.Mark(10, Turned({-5, 0, -a1 / 2})), {0, 0, -a2});
    if (withHeight) {
        const float front = -a2 - a1 / 2;
        m.Line(h, At({10, -t + h / 2, front}, kAlongY));
        m.Text(h, At({15, -t + h / 2, front + 15}, {0, -1, 0}, 180), inputs.height);
        m.Copy(m.Mark(20, Turned({0, -t, front})), {0, h, 0});
    }
    m.Line(t, At({10, -t / 2, a1 / 2}, kAlongY));
    m.Text(t, At({15, -t / 2, a1 / 2 + 15}, {0, -1, 0}, 180), kThickness);
    m.Copy(m.Mark(20, Turned({0, -t, a1 / 2})), {0, t, 0});
}

// Variants 1 and 2: the bolt spacing between bolt 1 and bolt 2, repeated
// for every further gap by copies of the whole group (the copy that would
// coincide with the group is not made).
Maker BoltSpacing(BracketBuild& b, int variant, float y)
{
    const ModelInputs& in = b.in;
    const float s = in.konBoltDs, t = in.fixtureThickness;
    BracketPart& p = b.k[variant].spacing;
    Maker m = Start(b, p, variant, {FirstBolt(b) - s / 2, y, -t}, kAlongX);
    m.Straight(s, 0, y, Inputs(variant).spacing);
    const int n = in.konBoltAnz;
    for (int i = 1; i <= n - 2; ++i) p.lastCopy = b.Proxy(p.group, {-s * static_cast<float>(n - 1 - i), 0, 0});
    return m;
}

// Variants 1 and 2: from the outermost bolt on the +X side to the bracket's
// +X edge, the bolts standing symmetric about the bracket's middle; left
// out when the bolts reach the edges.
void EndDistance(BracketBuild& b, int variant)
{
    const ModelInputs& in = b.in;
    Maker m = Start(b, b.k[variant].endDistance, variant,
                    {GroupCentre(b), in.konAr1 + 20, -in.fixtureThickness}, kAlongX);
    const float row = static_cast<float>(in.konBoltAnz - 1) * in.konBoltDs;
    if (!(row < in.konB)) return;
    const float e = (in.konB - row) / 2;
    m.Line(e, At({0, 0, row / 2 + e / 2}));
    m.Text(e, At({0, 10, row / 2 + e / 2}, kAlongX));
}

void WidthDimension(BracketBuild& b, int variant, float x, float y)
{
    Maker m = Start(b, b.k[variant].width, variant, {x, y, -b.in.fixtureThickness}, kAlongX);
    m.Straight(b.in.konB, 0, y, Inputs(variant).width);
}

// A label of a colour ending about 8 beyond the tip of the variant's Vy
// arrow, at 5 units per character of `chars`.
void Label(BracketBuild& b, int variant, Maker& m, const std::string& text, Rgba colour, float x, float z,
           std::size_t chars, std::string_view input)
{
    const BracketVariantParts& v = b.k[variant];
    const float y = -(v.vyHeight + v.vyHead + 8 + 5 * static_cast<float>(chars));
    const std::string tag = BracketPickTag(variant, input);
    m.p.texts.push_back(b.Text(text, At({x, y, z}, {0, 0, -1}, 0, -90), colour, m.group, tag.c_str()));
}

// Variants 1 and 2: N, Vy and Vx, each placed by its own length.
void ThreeLabels(BracketBuild& b, int variant, Vec3 position, float z)
{
    const ModelInputs& in = b.in;
    const VariantInputs& inputs = Inputs(variant);
    Maker m = Start(b, b.k[variant].labels, variant, position);
    const std::string n = " Nd= " + LoadText(in.konNd) + " kN";
    const std::string vy = "Vyd= " + LoadText(in.konVyd) + " kN";
    const std::string vx = "Vxd= " + LoadText(in.konVxd) + " kN";
    Label(b, variant, m, n, kLoadRed, 14, z, n.size(), inputs.nd);
    Label(b, variant, m, vy, kLoadBlue, 7, z, vy.size(), inputs.vyd);
    Label(b, variant, m, vx, kLoadGreen, 0, z, vx.size(), inputs.vxd);
}
} // namespace

void Add3DBracketParts(BracketBuild& b)
{
    using Builder = void (*)(BracketBuild&);
    static constexpr Builder kBuilders[3][7] = {
        {Add3DBracket1Body, Add3DBracket1WidthDimension, Add3DBracket1SpacingDimensions,
         Add3DBracket1EndDistanceDimension, Add3DBracket1SectionDimensions, Add3DBracket1LoadPoint,
         Add3DBracket1LoadLabels},
        {Add3DBracket2Body, Add3DBracket2WidthDimension, Add3DBracket2SpacingDimensions,
         Add3DBracket2EndDistanceDimension, Add3DBracket2SectionDimensions, Add3DBracket2LoadPoint,
         Add3DBracket2LoadLabels},
        {Add3DBracket3Body, Add3DBracket3WidthDimensions, Add3DBracket3SpacingDimensions,
         Add3DBracket3FirstBoltDimension, Add3DBracket3SectionDimensions, Add3DBracket3LoadPoint,
         Add3DBracket3LoadLabels},
    };
    const int variant = b.in.bracketVariant;
    if (variant < 1 || variant > 3) return;
    BracketVariantParts& v = b.k[variant];
    const auto& builders = kBuilders[variant - 1];
    if (!v.bodyBuilt) builders[0](b);
    BracketPart* const parts[6] = {&v.width, &v.spacing, &v.endDistance, &v.section, &v.loadPoint, &v.labels};
    for (std::size_t i = 0; i < 6; ++i)
        if (!parts[i]->built) builders[i + 1](b); // each sets its flag as it makes its group
}

// ---- Variant 1: an angle on the slab top, its upright at the front edge.

void Add3DBracket1Body(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    BracketVariantParts& v = StartBody(b, 1, {GroupCentre(b), 0, 0});
    BasePlate(b, v, 0);
    // Turned to (0, 1, 0) the upright's height runs along -Z from the
    // surface and its thickness along Y at the front edge.
    Plate(b, v, {in.konB, in.konH, in.fixtureThickness},
          At({0, -in.konAr2 + in.fixtureThickness / 2, -in.konH / 2}, kAlongY));
}

void Add3DBracket1WidthDimension(BracketBuild& b) { WidthDimension(b, 1, GroupCentre(b), b.in.konAr1 + 60); }

void Add3DBracket1SpacingDimensions(BracketBuild& b) { BoltSpacing(b, 1, b.in.konAr1 + 40); }

void Add3DBracket1EndDistanceDimension(BracketBuild& b) { EndDistance(b, 1); }

void Add3DBracket1SectionDimensions(BracketBuild& b)
{
    SectionDimensions(b, 1, {GroupCentre(b) + b.in.konB / 2 + 10, b.in.konAr1 / 2, -b.in.fixtureThickness}, true);
}

// The load on the upright's front face, KonAx from the +X edge and KonAz
// above the surface.
void Add3DBracket1LoadPoint(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    BracketVariantParts& v = b.k[1];
    const float B = in.konB, ax = in.konAx, az = in.konAz;
    Maker m = Start(b, v.loadPoint, 1, {GroupCentre(b) + B / 2 - ax, -in.konAr2, -az});
    v.marker = b.Sphere(kMarkerRadius, {}, ColourMaterial(kLoadYellow), m.group);
    const float hx = B - ax + 30, hz = az + 30;
    v.vxArrow = Force(b, m.group, kLoadGreen, false, hx, kAlongX, {-hx / 2, 0, 0});
    VyArrow(b, v, m.group, 30);
    v.nArrow = Force(b, m.group, kLoadRed, true, hz, kAlongZ, {0, 0, hz / 2});
    // The load height 15 beyond the -X edge, from the surface to the load.
    const float far = B - ax;
    m.Line(az, At({-(far + 15), 0, az / 2}));
    m.Text(az, At({-(far + 10), 15, az / 2}, kAlongZ, 180), Inputs(1).az);
    m.Mark(20, Turned({-(far + 5), 0, az}));
    // KonAx 20 in front of the upright, from the load to the +X edge.
    m.Line(ax, At({ax / 2, -20, 0}, kAlongX));
    m.Text(ax, At({ax / 2, -10, 0}, kAlongZ, 180), Inputs(1).ax);
    m.Mark(20, At({ax, -10, 0}));
}

void Add3DBracket1LoadLabels(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    ThreeLabels(b, 1, {GroupCentre(b) + in.konB / 2 - in.konAx, -in.konAr2 - 4, -in.konAz}, 0);
}

// ---- Variant 2: a plate on the slab edge with two ribs carrying a pin.

void Add3DBracket2Body(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    BracketVariantParts& v = StartBody(b, 2, {GroupCentre(b), 0, 0});
    BasePlate(b, v, 0);
    // Turned to (1, 0, 0) a rib's width runs along -Z from the surface,
    // its height along Y and its thickness along X.
    const float a = in.konRiAb, t = in.fixtureThickness, h = in.konH;
    for (float side : {1.0f, -1.0f}) {
        Plate(b, v, {h, in.konAr1, t}, At({side * a / 2, in.konAr1 / 2, -h / 2}, kAlongX));
        Plate(b, v, {h, in.konAr2, t}, At({side * a / 2, -in.konAr2 / 2, -h / 2}, kAlongX));
    }
}

void Add3DBracket2WidthDimension(BracketBuild& b) { WidthDimension(b, 2, GroupCentre(b), b.in.konAr1 + 50); }

// The bolt spacing as in variant 1, and once, at the ribs, the rib
// protrusion and the lip distance 10 behind the plate's top edge.
void Add3DBracket2SpacingDimensions(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    Maker m = BoltSpacing(b, 2, in.konAr1 + 30);
    const float h = in.konH, a = in.konRiAb, t = in.fixtureThickness;
    m.group = m.p.secondGroup = b.Group({GroupCentre(b), in.konAr1 + 30, -t}, kAlongX);
    m.Line(h, At({h / 2 - t, -20, a / 2}, kAlongY, 90));
    m.Text(h, At({h / 2 - t, -10, a / 2 + 5}, kAlongX), Inputs(2).height);
    m.Mark(10, At({h - t, -25, a / 2}));
    m.Mark(10, At({-t, -25, a / 2}));
    m.Line(a, At({h - t, -20, 0}));
    m.Text(a, At({h - t, -10, 5}, kAlongX), "E_2_KonA");
    m.Mark(10, At({h - t, -25, -a / 2}));
}

void Add3DBracket2EndDistanceDimension(BracketBuild& b) { EndDistance(b, 2); }

void Add3DBracket2SectionDimensions(BracketBuild& b)
{
    SectionDimensions(b, 2, {GroupCentre(b) + b.in.konB / 2 + 10, b.in.konAr1 / 2, -b.in.fixtureThickness},
                      false);
}

// The load on the pin through both ribs, in the bracket's middle, KonAy
// below the plate's top edge and KonAz out from the surface.
void Add3DBracket2LoadPoint(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    BracketVariantParts& v = b.k[2];
    const float B = in.konB, a = in.konRiAb, t = in.fixtureThickness, ay = in.konAy, az = in.konAz;
    Maker m = Start(b, v.loadPoint, 2, {GroupCentre(b), in.konAr1 - ay, -az});
    v.marker = b.Sphere(kMarkerRadius, {}, ColourMaterial(kLoadYellow), m.group);
    for (std::size_t i = 0; i < 2; ++i)
        v.pins[i] = b.Cylinder(kPinRadius, t + 4, At({(i == 0 ? 1 : -1) * a / 2, 0, 0}, kAlongZ, 0, 90),
                               ColourMaterial(kLoadYellow), m.group);
    const float hx = B / 2 + 30, hz = az + 30;
    v.vxArrow = Force(b, m.group, kLoadGreen, false, hx, kAlongX, {-hx / 2, 0, 0});
    VyArrow(b, v, m.group, in.konAr2 + 30);
    v.nArrow = Force(b, m.group, kLoadRed, true, hz, {0, 0, -1}, {0, 0, -hz / 2});
    // KonAz 25 beyond the -X edge, from the surface to the load point.
    m.Line(az, At({-(B / 2 + 25), 0, az / 2}));
    m.Text(az, At({-(B / 2 + 20), 15, az / 2}, kAlongZ, 180), Inputs(2).az);
    m.Mark(20, Turned({-(B / 2 + 15), 0, az}));
    // KonAy from the load point to the plate's top edge, 25 beyond the -X
    // edge; its extension line runs along the top edge from the dimension
    // line to the outer face of the -X rib.
    const float e2 = B / 2 - a / 2 - t / 2;
    m.Line(ay, At({-(B / 2 + 25), ay / 2, 0}, kAlongY));
    m.Text(ay, At({-(B / 2 + 25), ay / 2, 0}, kAlongZ, 180, -90), Inputs(2).ay);
    m.Mark(e2 + 25, At({-(a / 2 + t / 2) - (e2 + 25) / 2, ay, 0}, kAlongZ, 0, -90));
}

// R6: the labels stand at the load point's depth, 4 towards -Y from it.
void Add3DBracket2LoadLabels(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    ThreeLabels(b, 2, {GroupCentre(b), in.konAr1 - in.konAy - 4, 0}, -in.konAz);
}

// ---- Variant 3: a base plate anywhere on the channel, bolts at free
// positions, three forces and three moments.

void Add3DBracket3Body(BracketBuild& b)
{
    BracketVariantParts& v = StartBody(b, 3, {});
    BasePlate(b, v, EdgeX(b) - b.in.konB / 2);
}

// The width, and KonX from the bracket's edge to the channel start at the
// concrete surface, one plate thickness below it.
void Add3DBracket3WidthDimensions(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    const float B = in.konB, X = in.konX, t = in.fixtureThickness, y = in.konAr1 + 60;
    Maker m = Start(b, b.k[3].width, 3, {EdgeX(b) - B / 2, y, -t}, kAlongX);
    m.Straight(B, 0, y, Inputs(3).width);
    m.Line(X, At({-t, 0, B / 2 + X / 2}));
    m.Text(X, At({-t + 1, 10, B / 2 + X / 2}, kAlongX), "E_3_KonX");
    m.Copy(m.Mark(y - 10, At({-t, -y / 2 + 5, B / 2 + X})), {0, 0, -X});
}

// The bolts by where they stand on the bracket, bolts typed out of that
// order too.
std::vector<int> BoltsInPlaceOrder(const BracketBuild& b)
{
    return PlaceOrder(b.in.konBoltX.data(), std::clamp(b.in.konBoltAnz, 0, kModelMaxLoads));
}

// One dimension per gap between bolts neighbouring on the bracket, its text
// the gap's true length; only the last gap's text leads to the bolt grid.
void Add3DBracket3SpacingDimensions(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    const float y = in.konAr1 + 30;
    const float x1 = BoltX(b, 1);
    Maker m = Start(b, b.k[3].spacing, 3, {x1, y, -in.fixtureThickness}, kAlongX);
    const std::vector<int> order = BoltsInPlaceOrder(b);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const int from = order[k - 1], to = order[k];
        const float gap = in.konBoltX[static_cast<std::size_t>(to)] - in.konBoltX[static_cast<std::size_t>(from)];
        m.Straight(gap, BoltX(b, to) - x1 + gap / 2, y, k + 1 == order.size() ? "StrGrid_3_Kon" : "");
    }
}

// From the bracket's edge to the bolt nearest it, without extension lines.
void Add3DBracket3FirstBoltDimension(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    const std::vector<int> order = BoltsInPlaceOrder(b);
    const int nearest = order.empty() ? 1 : order.front();
    const float es = EdgeX(b), groupX = es - in.channelLength / 2;
    Maker m = Start(b, b.k[3].endDistance, 3, {groupX, in.konAr1 + 20, -in.fixtureThickness}, kAlongX);
    const float c = (es + BoltX(b, nearest)) / 2 - groupX;
    const float x = in.konBoltX[static_cast<std::size_t>(nearest)];
    m.Line(x, At({0, 0, c}));
    m.Text(x, At({0, 10, c}, kAlongX), "StrGrid_3_Kon");
}

void Add3DBracket3SectionDimensions(BracketBuild& b)
{
    SectionDimensions(b, 3, {EdgeX(b) + 10, b.in.konAr1 / 2, -b.in.fixtureThickness}, false);
}

// The load on the plate, KonAx from the edge and KonAy from the front edge;
// each force arrow carries the arc of its moment 10 short of its tip.
void Add3DBracket3LoadPoint(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    BracketVariantParts& v = b.k[3];
    const float B = in.konB, ax = in.konAx, ay = in.konAy;
    Maker m = Start(b, v.loadPoint, 3, {EdgeX(b) - ax, ay - in.konAr2, -in.fixtureThickness});
    v.marker = b.Sphere(kMarkerRadius, {}, ColourMaterial(kLoadYellow), m.group);
    const float hx = B - ax + 30, hy = ay + 30, hz = in.konAz + 30;
    v.vxArrow = Force(b, m.group, kLoadGreen, false, hx, kAlongX, {-hx / 2, 0, 0});
    v.mxArc = MomentArc(b, m.group, kLoadGreen, true, kAlongX, {-hx + 10, 0, 0});
    VyArrow(b, v, m.group, hy);
    v.myArc = MomentArc(b, m.group, kLoadBlue, false, kAlongY, {0, -hy + 10, 0});
    // N points into the concrete, its head at the far end.
    v.nArrow = Force(b, m.group, kLoadRed, false, hz, {0, 0, -1}, {0, 0, hz / 2});
    v.mzArc = MomentArc(b, m.group, kLoadRed, false, {0, 0, -1}, {0, 0, hz - 10});
    // KonAx 10 in front of the front edge, from the load to the edge.
    m.Line(ax, At({ax / 2, -hy + 20, 0}, kAlongX));
    m.Text(ax, At({ax / 2, -hy + 30, 0}, kAlongZ, 180), Inputs(3).ax);
    m.Mark(10, At({ax, -(hy - 25), 0}));
    // KonAy 10 beyond the far edge, from the front edge to the load.
    const float far = B - ax;
    m.Line(ay, At({-(far + 10), -ay / 2, 0}, kAlongY));
    m.Text(ay, At({-far, -ay / 2, 0}, kAlongZ, 180, -90), Inputs(3).ay);
    m.Mark(10, At({-(far + 5), -ay, 0}, kAlongZ, 0, -90));
}

// Six labels, forces in kN and moments in kNm, all placed by the length of
// the N label.
void Add3DBracket3LoadLabels(BracketBuild& b)
{
    const ModelInputs& in = b.in;
    const VariantInputs& inputs = Inputs(3);
    Maker m = Start(b, b.k[3].labels, 3, {EdgeX(b) - in.konAx, in.konAy - in.konAr2 + 4, -in.fixtureThickness});
    const std::string n = " Nd= " + LoadText(in.konNd) + "  kN";
    const struct {
        std::string text;
        Rgba colour;
        float x;
        const char* input;
    } labels[6] = {
        {n, kLoadRed, 28, inputs.nd},
        {"Mzd= " + LoadText(in.konMzd) + " kNm", kLoadRed, 21, "E_3_KonMzd"},
        {"Vyd= " + LoadText(in.konVyd) + "  kN", kLoadBlue, 14, inputs.vyd},
        {"Myd= " + LoadText(in.konMyd) + " kNm", kLoadBlue, 7, "E_3_KonMyd"},
        {"Vxd= " + LoadText(in.konVxd) + "  kN", kLoadGreen, 0, inputs.vxd},
        {"Mxd= " + LoadText(in.konMxd) + " kNm", kLoadGreen, -7, "E_3_KonMxd"},
    };
    for (const auto& l : labels) Label(b, 3, m, l.text, l.colour, l.x, 0, n.size(), l.input);
}

} // namespace brevanto::view3d
