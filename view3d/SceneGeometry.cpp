#include "view3d/SceneGeometry.h"

#include <cmath>
#include <numbers>

namespace brevanto::view3d {

namespace {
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
    const float slope = (bottom - top) / h;
    for (int i = 0; i < kCylinderSides; ++i) {
        const double a = 2 * std::numbers::pi * i / kCylinderSides;
        const double b = 2 * std::numbers::pi * (i + 1) / kCylinderSides;
        const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
        const float cb = static_cast<float>(std::cos(b)), sb = static_cast<float>(std::sin(b));
        const Vec3 na = Normalized({ca, slope, sa}), nb = Normalized({cb, slope, sb});
        const Vec3 b0{bottom * ca, -h / 2, bottom * sa}, b1{bottom * cb, -h / 2, bottom * sb};
        const Vec3 t0{top * ca, h / 2, top * sa}, t1{top * cb, h / 2, top * sb};
        e.Vertex(b0, na, 0, 0);
        e.Vertex(t1, nb, 0, 0);
        e.Vertex(b1, nb, 0, 0);
        e.Vertex(b0, na, 0, 0);
        e.Vertex(t0, na, 0, 0);
        e.Vertex(t1, nb, 0, 0);
        e.Vertex({0, h / 2, 0}, {0, 1, 0}, 0, 0);
        e.Vertex(t0, {0, 1, 0}, 0, 0);
        e.Vertex(t1, {0, 1, 0}, 0, 0);
        e.Vertex({0, -h / 2, 0}, {0, -1, 0}, 0, 0);
        e.Vertex(b1, {0, -1, 0}, 0, 0);
        e.Vertex(b0, {0, -1, 0}, 0, 0);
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
        default: // the shapes of the dimension and load builders come with them
            break;
        }
        r.count = static_cast<int>(g.vertices.size()) - r.first;
        if (r.count == 0) continue;
        r.material = n.material;
        r.pickTag = f.pickTag;
        Vec3 sum;
        for (int i = r.first; i < r.first + r.count; ++i) {
            const Vec3 p = g.vertices[static_cast<std::size_t>(i)].position;
            sum = sum + p;
            g.radius = std::max(g.radius, Length(p));
        }
        r.centre = sum * (1.0f / static_cast<float>(r.count));
        g.ranges.push_back(std::move(r));
    }
    return g;
}

} // namespace brevanto::view3d
