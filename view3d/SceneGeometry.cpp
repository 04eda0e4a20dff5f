/*
 * Turns flattened drawables into one list of world-space triangles. For each drawable
 * BuildSceneGeometry picks an emitter by the node's kind; the emitters work in local coordinates
 * and append through Emitter, which applies the world matrix to positions and a scale-free one to
 * normals. What a drawable appended becomes its range, with material, pick tag and centre. Arrows
 * are put together from the cylinder and torus emitters under adjusted matrices.
 */
#include "view3d/SceneGeometry.h"

#include "view3d/FlatText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brevanto::view3d {

namespace {
// 15 degrees a side; each side takes 12 vertices, so a cylinder or cone has 24 * 12 = 288.
constexpr int kCylinderSides = 24;
constexpr float kTextureTile = 200; // mm of a box face per repeat of its texture

struct Emitter {
    std::vector<MeshData::Vertex>& out;
    const Mat4& world;
    Mat4 normalMatrix; // rotation part, with the scale taken out

    void Vertex(Vec3 p, Vec3 n, float u, float v)
    {
        out.push_back({TransformPoint(world, p), Normalized(TransformVector(normalMatrix, n)), u, v});
    }
    // The corners go round the face, and both triangles share the diagonal from p[0] to p[2]. u
    // grows from p[0] to p[1], v from p[1] to p[2].
    void Quad(const Vec3 (&p)[4], Vec3 n, float us, float vs)
    {
        const float uv[4][2] = {{0, 0}, {us, 0}, {us, vs}, {0, vs}};
        for (int k : {0, 1, 2, 0, 2, 3}) Vertex(p[k], n, uv[k][0], uv[k][1]);
    }
};

Mat4 NormalMatrix(const Mat4& world)
{
    // Normals follow the rotation; scaling along an axis does not bend them
    // for the shapes drawn here (boxes and meshes scaled along one axis).
    Mat4 r = world;
    r(0, 3) = r(1, 3) = r(2, 3) = 0;
    // Dividing each column by its length takes the scale out; a column of length 0 stays as it is,
    // since dividing would give NaN.
    for (int c = 0; c < 3; ++c) {
        const float l = Length(Axis(world, c));
        if (l > 0)
            for (int i = 0; i < 3; ++i) r(i, c) /= l;
    }
    return r;
}

void EmitBox(Emitter& e, Vec3 s, std::uint8_t faces)
{
    const float x = s.x / 2, y = s.y / 2, z = s.z / 2;
    // A width of 500 mm gives 500 / 200 = 2.5 repeats, so the texture has to wrap by repeating.
    const float tu = s.x / kTextureTile, tv = s.y / kTextureTile, tw = s.z / kTextureTile;
    if (faces & BoxFace::Top) e.Quad({{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}}, {0, 1, 0}, tu, tw);
    if (faces & BoxFace::Bottom) e.Quad({{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}, {0, -1, 0}, tu, tw);
    if (faces & BoxFace::Front) e.Quad({{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}, {0, 0, 1}, tu, tv);
    if (faces & BoxFace::Back) e.Quad({{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}}, {0, 0, -1}, tu, tv);
    if (faces & BoxFace::Left) e.Quad({{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}}, {-1, 0, 0}, tw, tv);
    if (faces & BoxFace::Right) e.Quad({{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}}, {1, 0, 0}, tw, tv);
}

// Axis along local Y from -h/2 (bottom radius) to +h/2 (top radius); sides,
// bottom and top.
void EmitCylinder(Emitter& e, float top, float bottom, float h)
{
    // The normal's Y part, which keeps it at right angles to a sloping side: bottom 10, top 0 and
    // height 20 give 0.5. The height divides here, so the arrow emitters pass only positive ones.
    const float slope = (bottom - top) / h;
    for (int i = 0; i < kCylinderSides; ++i) {
        const double a = 2 * std::numbers::pi * i / kCylinderSides;
        const double b = 2 * std::numbers::pi * (i + 1) / kCylinderSides;
        const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
        const float cb = static_cast<float>(std::cos(b)), sb = static_cast<float>(std::sin(b));
        const Vec3 na = Normalized({ca, slope, sa}), nb = Normalized({cb, slope, sb});
        const Vec3 b0{bottom * ca, -h / 2, bottom * sa}, b1{bottom * cb, -h / 2, bottom * sb};
        const Vec3 t0{top * ca, h / 2, top * sa}, t1{top * cb, h / 2, top * sb};
        // Two triangles for the side, with radial normals at each edge so that it shades round.
        // For a cone (top radius 0) t0 and t1 coincide: the second triangle and the top cap have
        // no area, but their vertices still count.
        e.Vertex(b0, na, 0, 0);
        e.Vertex(t1, nb, 0, 0);
        e.Vertex(b1, nb, 0, 0);
        e.Vertex(b0, na, 0, 0);
        e.Vertex(t0, na, 0, 0);
        e.Vertex(t1, nb, 0, 0);
        // The caps repeat the rim points with flat normals, which keeps the rim a sharp edge in
        // the shading.
        e.Vertex({0, h / 2, 0}, {0, 1, 0}, 0, 0);
        e.Vertex(t0, {0, 1, 0}, 0, 0);
        e.Vertex(t1, {0, 1, 0}, 0, 0);
        e.Vertex({0, -h / 2, 0}, {0, -1, 0}, 0, 0);
        e.Vertex(b1, {0, -1, 0}, 0, 0);
        e.Vertex(b0, {0, -1, 0}, 0, 0);
    }
}
constexpr int kSphereRings = 8, kSphereSlices = 16;
constexpr int kTorusTubeSides = 8;
constexpr double kTorusStepDegrees = 15;

// A point of the unit sphere with its poles on local +Y and -Y, so it serves as the normal and,
// times the radius, as the position.
Vec3 SpherePoint(double lat, double lon)
{
    return {static_cast<float>(std::cos(lat) * std::cos(lon)), static_cast<float>(std::sin(lat)),
            static_cast<float>(std::cos(lat) * std::sin(lon))};
}

void EmitSphere(Emitter& e, float radius)
{
    const double pi = std::numbers::pi;
    for (int i = 0; i < kSphereRings; ++i) {
        const double a = -pi / 2 + pi * i / kSphereRings, b = -pi / 2 + pi * (i + 1) / kSphereRings;
        for (int j = 0; j < kSphereSlices; ++j) {
            const double c = 2 * pi * j / kSphereSlices, d = 2 * pi * (j + 1) / kSphereSlices;
            const Vec3 n[4] = {SpherePoint(a, c), SpherePoint(a, d), SpherePoint(b, d), SpherePoint(b, c)};
            for (int k : {0, 1, 2, 0, 2, 3}) e.Vertex(n[k] * radius, n[k], 0, 0);
        }
    }
}

// The ring in the local X-Y plane, the angle from +X towards -Y. The normals
// come from the tube's own centre line, so they stay finite when the tube
// closes up on the axis (major radius equal to the minor one).
void EmitTorus(Emitter& e, float major, float minor, float from, float to)
{
    const double span = to - from;
    // Written as negations so that NaN is turned away along with zero and negative values; the
    // start angle has to lie below the stop angle.
    if (!(span > 0) || !(minor > 0)) return;
    // Rounded up so that no step exceeds 15 degrees: a span of 100 gives 7 steps of about 14.3, a
    // full ring 24.
    const int steps = std::max(1, static_cast<int>(std::ceil(span / kTorusStepDegrees)));
    const double deg = std::numbers::pi / 180;
    // i counts along the ring and j round the tube, where j = 0 is the outer side. The normal is
    // of unit length because radial is a unit vector at right angles to Z.
    auto point = [&](int i, int j, Vec3& normal) {
        const double a = (from + span * i / steps) * deg;
        const double f = 2 * std::numbers::pi * j / kTorusTubeSides;
        const Vec3 radial{static_cast<float>(std::cos(a)), static_cast<float>(-std::sin(a)), 0};
        normal = radial * static_cast<float>(std::cos(f)) + Vec3{0, 0, static_cast<float>(std::sin(f))};
        return radial * major + normal * minor;
    };
    for (int i = 0; i < steps; ++i)
        for (int j = 0; j < kTorusTubeSides; ++j) {
            Vec3 n[4];
            // i + 1 and j + 1 need no wrapping, as the sines and cosines come round again after a
            // full turn. The ends of a partial ring get no caps.
            const Vec3 p[4] = {point(i, j, n[0]), point(i + 1, j, n[1]), point(i + 1, j + 1, n[2]),
                               point(i, j + 1, n[3])};
            for (int k : {0, 1, 2, 0, 2, 3}) e.Vertex(p[k], n[k], 0, 0);
        }
}

// A shape along local Y drawn along local Z: shifted by `along` on Z, its Y
// turned onto +Z or (pointing back) onto -Z.
void EmitAlongZ(std::vector<MeshData::Vertex>& out, const Mat4& world, float along, bool forward,
                float top, float bottom, float h)
{
    // The quarter turn acts first, then the shift along Z, then the world matrix. +90 degrees
    // about X takes +Y to +Z, -90 takes it to -Z.
    const Mat4 m = world * Translation({0, 0, along}) * Rotation({1, 0, 0}, forward ? 90 : -90);
    Emitter e{out, m, NormalMatrix(m)};
    EmitCylinder(e, top, bottom, h);
}

void EmitArrowLine(std::vector<MeshData::Vertex>& out, const Mat4& world, const Node& n)
{
    const float line = n.size.x, head = n.size.y, h = n.size.z, hh = n.headHeight;
    if ((n.faces & ArrowPart::Line) && line > 0 && h > 0) EmitAlongZ(out, world, 0, true, line, line, h);
    if (head > 0 && hh > 0) {
        // The cone is centred on its own height, hence the half heights: with h = 100 and hh = 20
        // its centre is at 60, its base at 50 and its tip at 70. The bottom head mirrors this.
        if (n.faces & ArrowPart::TopHead) EmitAlongZ(out, world, h / 2 + hh / 2, true, 0, head, hh);
        if (n.faces & ArrowPart::BottomHead) EmitAlongZ(out, world, -h / 2 - hh / 2, false, 0, head, hh);
    }
}

// An arc of the ring in the local X-Y plane (as the torus) about local Z,
// with a cone head beyond the stop angle (top) or the start angle (bottom)
// pointing on along the ring.
void EmitArcArrow(std::vector<MeshData::Vertex>& out, const Mat4& world, const Node& n)
{
    const float radius = n.size.x, line = n.size.y, head = n.size.z, hh = n.headHeight;
    if ((n.faces & ArrowPart::Line) && line > 0) {
        Emitter e{out, world, NormalMatrix(world)};
        EmitTorus(e, radius, line, n.angle0, n.angle1);
    }
    if (!(head > 0 && hh > 0)) return;
    auto cone = [&](float degrees, float sense) {
        const double a = degrees * std::numbers::pi / 180;
        const Vec3 radial{static_cast<float>(std::cos(a)), static_cast<float>(-std::sin(a)), 0};
        // The direction in which the angle grows along the ring; a sense of -1 turns it back for
        // the head at the start angle.
        const Vec3 along = Vec3{static_cast<float>(-std::sin(a)), static_cast<float>(-std::cos(a)), 0} * sense;
        // Radial, along and third form a right-handed frame for either sense, so the cone is
        // turned but never mirrored.
        const Vec3 third = Cross(radial, along);
        Mat4 frame; // local Y along the ring, the cone's base at the arc's end
        const Vec3 cols[3] = {radial, along, third};
        for (int c = 0; c < 3; ++c) {
            frame(0, c) = cols[c].x;
            frame(1, c) = cols[c].y;
            frame(2, c) = cols[c].z;
        }
        // The cone's centre, half its height beyond the arc's end. With radius 50, angle 90 and hh
        // = 20 it is (-10, -50, 0), the base at (0, -50, 0) and the tip at (-20, -50, 0).
        const Vec3 base = radial * radius + along * (hh / 2);
        frame(0, 3) = base.x;
        frame(1, 3) = base.y;
        frame(2, 3) = base.z;
        const Mat4 m = world * frame;
        Emitter e{out, m, NormalMatrix(m)};
        EmitCylinder(e, 0, head, hh);
    };
    if (n.faces & ArrowPart::TopHead) cone(n.angle1, 1);
    if (n.faces & ArrowPart::BottomHead) cone(n.angle0, -1);
}

// One quad per character, blanks included, so that a pick finds the whole
// line of the text.
void EmitText(Emitter& e, const std::string& text)
{
    const float cu = 1.0f / kAtlasColumns, cv = 1.0f / kAtlasRows;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int cell = GlyphCell(text[i]);
        const float u0 = static_cast<float>(cell % kAtlasColumns) * cu;
        const float v1 = 1 - static_cast<float>(cell / kAtlasColumns) * cv; // atlas uploaded bottom up
        // The text starts at local X = 0 and runs along +X, centred on Y = 0. Each quad is one
        // advance wide, so neighbours meet without a gap that a pick could miss.
        const float x0 = static_cast<float>(i) * kGlyphAdvance, x1 = x0 + kGlyphAdvance;
        const float y = kGlyphHeight / 2;
        const Vec3 p[4] = {{x0, -y, 0}, {x1, -y, 0}, {x1, y, 0}, {x0, y, 0}};
        const float uv[4][2] = {{u0, v1 - cv}, {u0 + cu, v1 - cv}, {u0 + cu, v1}, {u0, v1}};
        for (int k : {0, 1, 2, 0, 2, 3}) e.Vertex(p[k], {0, 0, 1}, uv[k][0], uv[k][1]);
    }
}
} // namespace

SceneGeometry BuildSceneGeometry(const Scene& scene, const std::vector<FlatNode>& flat,
                                 MeshLibrary& meshes)
{
    SceneGeometry g;
    for (const FlatNode& f : flat) {
        const Node& n = scene[f.node];
        SceneGeometry::Range r;
        r.first = static_cast<int>(g.vertices.size());
        // Refers to the vector itself, not to its elements, so it stays valid when the list grows.
        Emitter e{g.vertices, f.world, NormalMatrix(f.world)};
        switch (n.kind) {
        case NodeKind::Mesh:
            if (const MeshData* m = meshes.Get(n.mesh))
                for (const MeshData::Vertex& v : m->vertices) e.Vertex(v.position, v.normal, v.u, v.v);
            break;
        case NodeKind::Box:
            EmitBox(e, n.size, n.faces);
            break;
        case NodeKind::Cylinder:
            EmitCylinder(e, n.size.x, n.size.y, n.size.z);
            break;
        case NodeKind::Sphere:
            EmitSphere(e, n.size.x);
            break;
        case NodeKind::PartialTorus:
            EmitTorus(e, n.size.x, n.size.y, n.angle0, n.angle1);
            break;
        case NodeKind::ArrowLine:
            // Arrows take the list and matrix instead of e, because each of their parts needs an
            // Emitter with its own matrix.
            EmitArrowLine(g.vertices, f.world, n);
            break;
        case NodeKind::ArcArrow:
            EmitArcArrow(g.vertices, f.world, n);
            break;
        case NodeKind::FlatText:
            EmitText(e, n.text);
            break;
        default:
            break;
        }
        r.count = static_cast<int>(g.vertices.size()) - r.first;
        // A drawable without vertices gets no range, which also keeps the mean below from dividing
        // by zero. An index into ranges is therefore not an index into flat.
        if (r.count == 0) continue;
        r.material = n.material;
        // Taken from the flat node, not the scene node, since a proxy may have put its own tag
        // there.
        r.pickTag = f.pickTag;
        Vec3 sum;
        for (int i = r.first; i < r.first + r.count; ++i) {
            const Vec3 p = g.vertices[static_cast<std::size_t>(i)].position;
            sum = sum + p;
            g.radius = std::max(g.radius, Length(p));
        }
        // The mean of the emitted vertices; a corner shared by several triangles counts once for
        // each.
        r.centre = sum * (1.0f / static_cast<float>(r.count));
        g.ranges.push_back(std::move(r));
    }
    return g;
}

} // namespace brevanto::view3d
