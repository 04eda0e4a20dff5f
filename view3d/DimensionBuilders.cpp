// The dimension family, the stand-off dimension and the load symbols and
// texts of the 3D model.
#include "view3d/DetailBuilders.h"
#include "view3d/ModelBuilder.h"

#include <cmath>

namespace brevanto::view3d {

namespace {
constexpr float kLineRadius = 0.3f;
constexpr float kHeadHeight = 10, kHeadRadius = 3;
constexpr float kTick = 10;

Placement At(Vec3 position)
{
    Placement p;
    p.position = position;
    return p;
}

// A cylinder along the group's Z (the dimension's direction).
Placement AlongZ(Vec3 position)
{
    Placement p = At(position);
    p.pitch = 90;
    return p;
}

int DimensionLine(DetailBuild& b, float v, float centre, int group)
{
    return DimensionLine(b, v, At({0, 0, centre}), LineMaterial(), group);
}

struct DimensionSpec {
    Vec3 position, direction;
    float value = 0;
    float lineCentre = 0;  // local Z of the line's middle
    Placement text;
    float markHeight = kTick;
    Placement mark;        // the extension line or the tick
    float copyOffset = 0;  // of the second extension line or tick, along local Z
    const char* pickTag = "";
};

DimensionParts BuildDimension(DetailBuild& b, const DimensionSpec& s)
{
    DimensionParts d;
    d.built = true;
    d.group = b.Group(s.position, s.direction);
    d.arrow = DimensionLine(b, s.value, s.lineCentre, d.group);
    d.text = b.Text(DimensionText(s.value), s.text, kTextBlack, d.group, s.pickTag);
    d.mark = b.Cylinder(kLineRadius, s.markHeight, s.mark, LineMaterial(), d.group);
    d.markCopy = b.Proxy(d.mark, {0, 0, s.copyOffset}, d.group);
    return d;
}

// Value text reading along the dimension, above it.
Placement TextAlong(Vec3 position)
{
    Placement p = At(position);
    p.direction = {1, 0, 0};
    return p;
}

// Value text of the thickness and stand-off: facing across, turned upright.
Placement TextTurned(Vec3 position)
{
    Placement p = At(position);
    p.direction = {-1, 0, 0};
    p.turn = 90;
    return p;
}

Placement TickAcross(Vec3 position)
{
    Placement p = At(position);
    p.roll = 90;
    return p;
}

float LoadOffset(const DetailBuild& b, int j)
{
    return b.t.loadX[static_cast<std::size_t>(j)] - b.t.loadX[0];
}

DimensionSpec EdgeAcross(const DetailBuild& b, float value, float centreY)
{
    const ModelInputs& in = b.in;
    DimensionSpec s;
    s.position = {-(in.channelLength / 2 + in.edgeC22) - 10, centreY, 0};
    s.direction = {0, 1, 0};
    s.value = value;
    s.text = At({0, 10, 0});
    s.text.direction = {-1, 0, 0};
    s.text.pitch = 90;
    s.mark = TickAcross({5, 0, value / 2});
    s.copyOffset = -value;
    return s;
}

DimensionSpec EdgeAlong(const DetailBuild& b, float value, float centreX)
{
    DimensionSpec s;
    s.position = {centreX, b.in.edgeC12 + 10, 0};
    s.direction = {1, 0, 0};
    s.value = value;
    s.text = TextAlong({0, 10, 0});
    s.mark = At({0, -5, -value / 2});
    s.copyOffset = value;
    return s;
}
} // namespace

int DimensionLine(DetailBuild& b, float v, const Placement& at, const Material& m, int group)
{
    const float a = std::fabs(v);
    using namespace ArrowPart;
    if (a > 2 * kHeadHeight)
        return b.Arrow(kLineRadius, kHeadRadius, kHeadHeight, a - 2 * kHeadHeight, Line | TopHead | BottomHead,
                       at, m, group);
    // The plain line's axis (its local Y) laid along the arrow's local Z.
    Placement line = at;
    line.pitch += 90;
    line.roll = 0;
    return b.Cylinder(kLineRadius, a, line, m, group);
}

void Add3DLengthDimension(DetailBuild& b)
{
    const float v = b.in.channelLength, c12 = b.in.edgeC12;
    DimensionSpec s;
    s.position = {0, c12 + 20, 0};
    s.direction = {1, 0, 0};
    s.value = v;
    s.text = TextAlong({0, 10, 0});
    s.markHeight = c12 + 10;
    s.mark = At({0, -(c12 + 10) / 2, v / 2});
    s.copyOffset = -v;
    s.pickTag = kPickLengthText;
    b.d.length = BuildDimension(b, s);
}

void Add3DSpacingDimensions(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    // A single anchor has no spacing to dimension.
    const int n = std::min(in.anchorCount, kMaxAnchors);
    if (n < 2) return;
    const float s = b.t.anchorSpacing, c12 = in.edgeC12;
    DimensionSpec d;
    d.position = {b.t.anchorEndX, c12 + 20, b.t.channelHeight + b.t.anchorLength};
    d.direction = {1, 0, 0};
    d.value = s;
    d.lineCentre = -s / 2;
    d.text = TextAlong({0, 10, -s / 2});
    d.markHeight = c12 + 20;
    d.mark = At({0, -(c12 + 20) / 2, 0});
    d.copyOffset = -s;
    b.d.spacing = BuildDimension(b, d);
    // One dimension between every two neighbouring anchors; the copy of
    // offset 0 would coincide with the group and is not made.
    for (int i = 1; i <= n - 2; ++i)
        b.d.spacing.lastCopy = b.Proxy(b.d.spacing.group, {-static_cast<float>(n - 1 - i) * s, 0, 0});
}

void Add3DThicknessDimension(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    const float tm = in.memberThickness;
    DimensionSpec s;
    s.position = {-(in.channelLength / 2 + in.edgeC22), in.edgeC12 + 10,
                  b.t.boltSeatDepth - b.t.lipThickness + tm / 2};
    s.direction = {0, 0, 1};
    s.value = tm;
    s.text = TextTurned({0, 10, 0});
    s.mark = At({0, -5, tm / 2});
    s.copyOffset = -tm;
    s.pickTag = kPickThicknessText;
    b.d.thickness = BuildDimension(b, s);
}

void Add3DEdgeDimensionC12(DetailBuild& b)
{
    if (!b.in.edgeC12On) return;
    DimensionSpec s = EdgeAcross(b, b.in.edgeC12, b.in.edgeC12 / 2);
    s.pickTag = kPickEdgeC12Text;
    b.d.edgeC12 = BuildDimension(b, s);
}

void Add3DEdgeDimensionC11(DetailBuild& b)
{
    if (!b.in.edgeC11On) return;
    DimensionSpec s = EdgeAcross(b, b.in.edgeC11, -b.in.edgeC11 / 2);
    s.pickTag = kPickEdgeC11Text;
    b.d.edgeC11 = BuildDimension(b, s);
}

void Add3DEdgeDimensionC22(DetailBuild& b)
{
    if (!b.in.edgeC22On) return;
    DimensionSpec s = EdgeAlong(b, b.in.edgeC22, -b.in.edgeC22 / 2 - b.in.channelLength / 2);
    s.pickTag = kPickEdgeC22Text;
    b.d.edgeC22 = BuildDimension(b, s);
}

void Add3DEdgeDimensionC21(DetailBuild& b)
{
    if (!b.in.edgeC21On) return;
    DimensionSpec s = EdgeAlong(b, b.in.edgeC21, b.in.edgeC21 / 2 + b.in.channelLength / 2);
    s.pickTag = kPickEdgeC21Text;
    b.d.edgeC21 = BuildDimension(b, s);
}

void Add3DStandOffDimension(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    const float e = in.standOff;
    if (!(e > 0) || in.loadCount < 1) return;
    DimensionParts& d = b.d.standOff;
    d.built = true;
    // 25 and 15: half the fixture block's height of 30, plus 10, and half.
    d.group = b.Group({b.t.loadX[0], 25, -e / 2}, {0, 0, 1});
    // Up to 24 the heads would not fit: a plain line.
    d.arrow = e > 24 ? b.Arrow(kLineRadius, kHeadRadius, kHeadHeight, e - 2 * kHeadHeight,
                               ArrowPart::Line | ArrowPart::TopHead | ArrowPart::BottomHead, At({}),
                               LineMaterial(), d.group)
                     : b.Cylinder(kLineRadius, e, AlongZ({}), LineMaterial(), d.group);
    d.text = b.Text(DimensionText(e), TextTurned({5, 15, 0}), kTextBlack, d.group);
    d.mark = b.Cylinder(kLineRadius, 30, At({0, -15, e / 2}), LineMaterial(), d.group);
    d.markCopy = b.Proxy(d.mark, {0, 0, -e}, d.group);
    for (int j = 1; j < in.loadCount; ++j) d.lastCopy = b.Proxy(d.group, {LoadOffset(b, j), 0, 0});
}

void Add3DLoadArrows(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    // Without a load there is no load point to mark.
    if (in.loadCount < 1) return;
    DetailTable& d = b.d;
    d.loadArrowsBuilt = true;
    d.loadArrowGroup = b.Group({b.t.loadX[0], 0, -(in.fixtureThickness / 2 + in.standOff)});
    // Each arrow starts at the load point and points away from it; the
    // symbol is the same whatever the sign of the load (its text shows it).
    auto arrow = [&](Rgba colour, Vec3 direction, Vec3 position) {
        Placement at = At(position);
        at.direction = direction;
        return b.Arrow(1, kHeadRadius, kHeadHeight, 60, ArrowPart::Line | ArrowPart::BottomHead, at,
                       ColourMaterial(colour), d.loadArrowGroup);
    };
    d.vxArrow = arrow(kLoadGreen, {1, 0, 0}, {-30, 0, 0});
    d.vyArrow = arrow(kLoadBlue, {0, 1, 0}, {0, -30, 0});
    d.nArrow = arrow(kLoadRed, {0, 0, 1}, {0, 0, -30});
    d.loadSphere = b.Sphere(5, {}, ColourMaterial(kLoadYellow), d.loadArrowGroup);
    for (int j = 1; j < in.loadCount; ++j) d.loadArrowProxy = b.Proxy(d.loadArrowGroup, {LoadOffset(b, j), 0, 0});
}

void Add3DLoadLabels(DetailBuild& b)
{
    const ModelInputs& in = b.in;
    DetailTable& d = b.d;
    d.loadLabelsBuilt = true;
    d.loadLabelGroup = b.Group({});
    // The texts show only while the side-bar panel of the loads is open;
    // with a bracket its own texts carry the loads.
    if (!in.loadPanelExpanded || (in.bracketVariant >= 1 && in.bracketVariant <= 3)) return;
    b.scene[d.loadLabelGroup].local = Translation({b.t.loadX[0], 0, -(in.fixtureThickness / 2 + in.standOff) - 4});
    const bool anyLoads = in.loadType == 4;
    const std::string gap = anyLoads ? "  " : "     ";
    // Texts read along +Y towards the Vy arrow and end 8 beyond its tip
    // (60 arrow, 10 head), 5 units per character.
    auto text = [&](const std::string& s, Rgba colour, float x, float y) {
        Placement at = At({x, y, 0});
        at.direction = {0, 0, -1};
        at.roll = -90;
        d.lastLoadLabel = b.Text(s, at, colour, d.loadLabelGroup);
    };
    auto ending = [](const std::string& s) { return -(60 + 10 + 8 + 5 * static_cast<float>(s.size())); };
    for (int i = 0; i < in.loadCount; ++i) {
        const auto k = static_cast<std::size_t>(i + 1);
        const float dx = LoadOffset(b, i);
        std::string n, vy, vx;
        if (in.designLoads) {
            n = " Nd= " + LoadText(in.N[k]) + " kN";
            vy = "Vyd= " + LoadText(in.Vy[k]) + " kN";
            vx = "Vxd= " + LoadText(in.Vx[k]) + " kN";
        } else {
            n = " Ng= " + LoadText(in.Ng[k]) + " kN" + gap + " Nq= " + LoadText(in.Nq[k]) + " kN";
            vy = "Vyg= " + LoadText(in.Vyg[k]) + " kN" + gap + "Vyq= " + LoadText(in.Vyq[k]) + " kN";
            vx = "Vxg= " + LoadText(in.Vxg[k]) + " kN" + gap + "Vxq= " + LoadText(in.Vxq[k]) + " kN";
        }
        text(n, kLoadRed, dx + 14, ending(n));
        text(vy, kLoadBlue, dx + 7, ending(vy));
        text(vx, kLoadGreen, dx, ending(vx));
        if (anyLoads) {
            // The position of the load, on the Vy line before its text.
            std::string x = "X= " + DimensionText(in.enteredX[k]) + " mm";
            float y = 0;
            if (in.designLoads) {
                x += "   ";
                y = -(78 + 10 * static_cast<float>(x.size()));
            } else {
                y = -(78 + 7 * static_cast<float>(vy.size()));
            }
            text(x, kTextBlack, dx + 7, y);
        }
    }
}

} // namespace brevanto::view3d
