// The edge reinforcement and the supplementary stirrups of the 3D model:
// bars as cylinders joined by partial tori, one stirrup group repeated by
// copies along the member or at every anchor.
#include "view3d/DetailBuilders.h"
#include "view3d/ModelBuilder.h"

#include <cmath>

namespace brevanto::view3d {

namespace {
// A cylinder stands along Y as made, lies along Z pitched and along X rolled.
Placement AlongY(Vec3 c)
{
    Placement p;
    p.position = c;
    return p;
}
Placement AlongZ(Vec3 c)
{
    Placement p = AlongY(c);
    p.pitch = 90;
    return p;
}
Placement AlongX(Vec3 c)
{
    Placement p = AlongY(c);
    p.roll = 90;
    return p;
}
// A bend: the ring turned into the Y-Z plane.
Placement Bend(Vec3 c)
{
    Placement p = AlongY(c);
    p.turn = 90;
    return p;
}

// The anchors' offsets from the anchor mesh; a single anchor stands at 0.
std::vector<float> AnchorOffsets(const ModelTable& t)
{
    return t.anchorOffsetX.empty() ? std::vector<float>{0.0f} : t.anchorOffsetX;
}

struct EdgeSizes {
    float c, du, r, h1, h3, w, z0, lQ, d, hS, tL;
};

EdgeSizes EdgeSizesOf(const DetailBuild& b)
{
    const ModelInputs& in = b.in;
    EdgeSizes s{};
    s.c = in.cover;
    s.du = in.edgeStirrupDiameter;
    s.r = s.du / 2;
    s.d = in.memberThickness;
    s.hS = b.t.channelHeight;
    s.tL = b.t.lipThickness;
    s.h1 = in.edgeC12 - s.du - s.c;
    s.h3 = in.edgeC11 - s.du - s.c;
    s.w = s.d - s.hS + s.tL - 2 * s.c;
    s.z0 = 2 * s.tL + s.hS;
    s.lQ = in.edgeLeg;
    return s;
}

// One closed stirrup in the plane X = x around the member's cross-section,
// at the cover from both cross edges; its first leg centred at (x, y, z).
// A stirrup without a cross bar (w <= 0) is not made at all.
void Add3DEdgeStirrup(DetailBuild& b, const EdgeSizes& s, float x, float y, float z)
{
    DetailTable& d = b.d;
    d.edgeStirrupParts.clear();
    if (!(s.w > 0)) {
        d.edgeStirrupGroup = -1;
        return;
    }
    d.edgeStirrupGroup = b.Group({});
    const int g = d.edgeStirrupGroup;
    const Material m = RebarMaterial();
    const float r = s.r, w = s.w, h1 = s.h1, h3 = s.h3;
    auto keep = [&](int id) { d.edgeStirrupParts.push_back(id); };
    keep(b.Cylinder(r, h1, AlongY({x, y, z}), m, g));
    keep(b.Torus(r, r, 180, 270, Bend({x, h1, z + r}), m, g));
    keep(b.Cylinder(r, w, AlongZ({x, h1 + r, z + w / 2 + r}), m, g));
    keep(b.Torus(r, r, 270, 360, Bend({x, h1, z + w + r}), m, g));
    keep(b.Cylinder(r, h1, AlongY({x, h1 / 2, z + w + 2 * r}), m, g));
    keep(b.Cylinder(r, h3, AlongY({x, -h3 / 2, z + w + 2 * r}), m, g));
    keep(b.Torus(r, r, 0, 90, Bend({x, -h3, z + w + r}), m, g));
    keep(b.Cylinder(r, w, AlongZ({x, -h3 - r, z + w / 2 + r}), m, g));
    keep(b.Torus(r, r, 90, 180, Bend({x, -h3, z + r}), m, g));
    keep(b.Cylinder(r, h3, AlongY({x, -h3 / 2, z}), m, g));
}

// Straight or hooked hairpin around the c1,1 edge, its legs towards c1,2.
// The parts of a closed stirrup that would float unconnected at the height
// of the leg are not made.
void Add3DEdgeHairpin(DetailBuild& b, const EdgeSizes& s, float x, bool hooked)
{
    DetailTable& d = b.d;
    d.edgeStirrupParts.clear();
    d.edgeStirrupGroup = b.Group({});
    const int g = d.edgeStirrupGroup;
    const Material m = RebarMaterial();
    const float r = s.r, w = s.w, h3 = s.h3, lQ = s.lQ, z0 = s.z0;
    auto keep = [&](int id) { d.edgeStirrupParts.push_back(id); };
    keep(b.Cylinder(r, lQ, AlongY({x, lQ / 2 - h3, z0}), m, g));
    keep(b.Cylinder(r, lQ, AlongY({x, lQ / 2 - h3, z0 + w + 2 * r}), m, g));
    keep(b.Torus(r, r, 0, 90, Bend({x, -h3, z0 + w + r}), m, g));
    keep(b.Cylinder(r, w, AlongZ({x, -h3 - r, z0 + w / 2 + r}), m, g));
    keep(b.Torus(r, r, 90, 180, Bend({x, -h3, z0 + r}), m, g));
    if (hooked) {
        keep(b.Torus(r, r, 180, 270, Bend({x, lQ - h3, z0 + r}), m, g));
        keep(b.Cylinder(r, w / 2, AlongZ({x, lQ - h3 + r, z0 + w / 4 + r}), m, g));
    }
}

// One longitudinal bar in two halves meeting at X = 0, ending at the cover
// from both end faces.
void Add3DEdgeBars(DetailBuild& b, const EdgeSizes& s, float x1, float x2, float y, float z)
{
    DetailTable& d = b.d;
    d.edgeBarGroup = b.Group({});
    const ModelInputs& in = b.in;
    d.edgeBarHalves[0] = b.Cylinder(s.r, in.channelLength / 2 + in.edgeC21 - s.c, AlongX({x1, y, z}),
                                    RebarMaterial(), d.edgeBarGroup);
    d.edgeBarHalves[1] = b.Cylinder(s.r, in.channelLength / 2 + in.edgeC22 - s.c, AlongX({x2, y, z}),
                                    RebarMaterial(), d.edgeBarGroup);
}

void AddBarCopies(DetailBuild& b, std::initializer_list<std::pair<float, float>> offsets)
{
    std::size_t i = 0;
    for (auto [dy, dz] : offsets)
        if (i < b.d.edgeBarCopies.size()) b.d.edgeBarCopies[i++] = b.Proxy(b.d.edgeBarGroup, {0, dy, dz});
}

// The four corner bars of closed stirrups.
void AddClosedStirrupBars(DetailBuild& b, const EdgeSizes& s, float x1, float x2)
{
    Add3DEdgeBars(b, s, x1, x2, b.in.edgeC12 - s.c - 2 * s.du, s.hS + s.tL + 2 * s.du);
    const float dz = s.d - 2 * s.hS - 2 * s.tL - s.c - 3 * s.du;
    const float dy = 3 * s.du - s.h1 - s.h3;
    AddBarCopies(b, {{0, dz}, {dy, dz}, {dy, 0}});
}
} // namespace

void Add3DEdgeReinforcement(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    DetailTable& d = b.d;
    // Where the first and the second stirrup at an anchor stand, in steps of
    // the stirrup offset: clear of the supplementary stirrups when there
    // are any.
    int f = 1, step = 2;
    if (in.supplementary) {
        const bool twoEdge = in.edgeStirrupsPerAnchor == 2, twoSupp = in.stirrupsPerAnchor == 2;
        f = twoSupp ? 2 : -1;
        step = twoSupp ? (twoEdge ? 4 : 1) : (twoEdge ? -3 : 1);
    }
    d.edgeStirrupFirstFactor = f;
    d.edgeStirrupSecondStep = step;
    if (in.edgeKind < 1 || in.edgeKind > 3) return;

    const EdgeSizes s = EdgeSizesOf(b);
    const float L = in.channelLength;
    const float x1 = (L / 2 + in.edgeC21 - s.c) / 2, x2 = -(L / 2 + in.edgeC22 - s.c) / 2;
    d.edgeReinfBuilt = true;
    if (in.edgeKind != 3) {
        // The plan view's row: stirrup i with its near face e_i from the
        // c2,1 end face; the group is the first one, the copies the rest.
        const float xF = L / 2 + in.edgeC21 - s.c - s.du / 2;
        Add3DEdgeStirrup(b, s, xF, s.h1 / 2, s.z0);
        d.edgeStirrupOffsets.clear();
        const float e0 = in.edgeRow.empty() ? s.c : in.edgeRow.front();
        for (std::size_t i = 0; i < in.edgeRow.size(); ++i) {
            const float offset = -(in.edgeRow[i] - e0);
            d.edgeStirrupOffsets.push_back(offset);
            if (i > 0) d.edgeStirrupCopy = b.Proxy(d.edgeStirrupGroup, {offset, 0, 0});
        }
        AddClosedStirrupBars(b, s, x1, x2);
        return;
    }

    const float oS = b.t.stirrupOffset;
    const float xS = static_cast<float>(f) * oS + b.t.anchorX0;
    if (in.edgeHairpins) Add3DEdgeHairpin(b, s, xS, in.edgeHooked);
    else Add3DEdgeStirrup(b, s, xS, s.h1 / 2, s.z0);
    for (const float offset : AnchorOffsets(b.t)) {
        if (offset != 0) d.edgeStirrupCopy = b.Proxy(d.edgeStirrupGroup, {offset, 0, 0});
        if (in.edgeStirrupsPerAnchor == 2)
            d.edgeStirrupSecondCopy = b.Proxy(d.edgeStirrupGroup, {offset - static_cast<float>(step) * oS, 0, 0});
    }
    if (!in.edgeHairpins) {
        AddClosedStirrupBars(b, s, x1, x2);
        return;
    }
    // Hairpins: a near and a far bar at the c1,1 edge, and a third in the hook.
    Add3DEdgeBars(b, s, x1, x2, 2 * s.du - s.h3, s.hS + s.tL + 2 * s.du);
    const float zL = s.z0 + s.w + 2 * s.r;
    const float dz = zL - s.c - s.hS - 2 * s.tL - s.du;
    if (in.edgeHooked) AddBarCopies(b, {{0, dz}, {s.lQ - 4 * s.du, 0}});
    else AddBarCopies(b, {{0, dz}});
}

namespace {
struct StirrupSizes {
    float R, r, z0, leg;
};

// Half ring of the stirrup head in the group's Y-Z plane, apex at Z - R.
int StirrupBend(DetailBuild& b, const StirrupSizes& s, float from, float to, Vec3 c)
{
    return b.Torus(s.R, s.r, from, to, Bend(c), RebarMaterial(), b.d.stirrupGroup);
}

void Add3DStirrupStraight(DetailBuild& b, const StirrupSizes& s, float X, float Y, float Z)
{
    DetailTable& d = b.d;
    d.stirrupGroup = b.Group({});
    const float H = s.leg - s.z0;
    d.stirrupParts = {StirrupBend(b, s, 90, 270, {X, Y, Z}),
                      b.Cylinder(s.r, H, AlongZ({X, Y + s.R, Z + H / 2}), RebarMaterial(), d.stirrupGroup),
                      b.Cylinder(s.r, H, AlongZ({X, Y - s.R, Z + H / 2}), RebarMaterial(), d.stirrupGroup)};
}

void Add3DStirrupHooked(DetailBuild& b, const StirrupSizes& s, double roll, float X, float Y, float Z)
{
    DetailTable& d = b.d;
    d.stirrupGroup = b.Group({});
    Placement turned;
    turned.roll = roll;
    b.scene[d.stirrupGroup].local = PlacementMatrix(turned);
    const int g = d.stirrupGroup;
    const Material m = RebarMaterial();
    const float R = s.R, H1 = s.leg - s.z0 - R, H2 = H1 / 2 + R - s.r;
    d.stirrupParts = {StirrupBend(b, s, 90, 270, {X, Y, Z}),
                      b.Cylinder(s.r, H1, AlongZ({X, Y + R, Z + H1 / 2}), m, g),
                      StirrupBend(b, s, 0, 90, {X, Y + 2 * R, Z + H1}),
                      b.Cylinder(s.r, H2, AlongY({X, Y + 2 * R + H2 / 2, Z + H1 + R}), m, g),
                      b.Cylinder(s.r, H1, AlongZ({X, Y - R, Z + H1 / 2}), m, g),
                      StirrupBend(b, s, 270, 360, {X, Y - 2 * R, Z + H1}),
                      b.Cylinder(s.r, H2, AlongY({X, Y - 2 * R - H2 / 2, Z + H1 + R}), m, g)};
}
} // namespace

void Add3DStirrups(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    if (!in.supplementary) return;
    DetailTable& d = b.d;
    StirrupSizes s{};
    s.R = 3 * in.barDiameter;
    s.r = in.barDiameter / 2;
    s.z0 = 2 * b.t.lipThickness + b.t.channelHeight;
    s.leg = in.supplementaryLeg;
    const float a = b.t.stirrupOffset, x0 = b.t.anchorX0;
    const bool turned = in.hookedStirrups && in.stirrupTurned;
    d.stirrupsBuilt = true;
    if (!in.hookedStirrups) Add3DStirrupStraight(b, s, x0 + a, 0, s.z0 + s.R);
    else if (!turned) Add3DStirrupHooked(b, s, 0, x0 + a, 0, s.z0 + s.R);
    else Add3DStirrupHooked(b, s, 90, -a, x0, s.z0 + s.R);
    // The first row at the anchors (the group stands at the first), the
    // second one beside it: along X, or across for turned stirrups.
    const Vec3 second = turned ? Vec3{0, -2 * a, 0} : Vec3{-2 * a, 0, 0};
    for (const float offset : AnchorOffsets(b.t)) {
        if (offset != 0) d.stirrupProxies[0] = b.Proxy(d.stirrupGroup, {offset, 0, 0});
        if (in.stirrupsPerAnchor == 2) d.stirrupProxies[1] = b.Proxy(d.stirrupGroup, Vec3{offset, 0, 0} + second);
    }
}

} // namespace brevanto::view3d
