/*
 * Supplies the shared materials and the primitives from which details of the 3D model are put
 * together. Each DetailBuild method fills a node with its kind and sizes, gives it a local matrix
 * and adds it to the scene under the given parent. The returned id can serve as the parent or the
 * proxy master of later nodes, so those have to be made first; -1 means that nothing was added.
 */
#include "view3d/DetailBuilders.h"

#include "design/NumberFormat.h"
#include "view3d/FlatText.h"
#include "view3d/ModelBuilder.h"

#include <cmath>

namespace brevanto::view3d {

namespace {
constexpr float kTextScale = 0.5f;

int AddNode(Scene& scene, Node n, const Placement& at, const Material& m, int parent)
{
    // Replaces whatever matrix and material the node already carried, so callers set only kind,
    // sizes and extras.
    n.local = PlacementMatrix(at);
    n.material = m;
    return scene.Add(std::move(n), parent);
}
} // namespace

std::string DimensionText(float value) { return FormatFixed(value, 6, 0).toStdString(); }
std::string LoadText(float value) { return FormatFixed(value, 6, 2).toStdString(); }

Material LineMaterial()
{
    Material m;
    m.emission = kGreyEmission;
    return m;
}

// The colours of the load symbols and texts are emitted, unlit, so that
// they read the same from every side.
Material ColourMaterial(Rgba colour)
{
    Material m;
    m.emission = colour;
    // Black diffuse keeps the lights from adding to the emitted colour.
    m.diffuse = {0, 0, 0, 1};
    return m;
}

Material RebarMaterial()
{
    Material m;
    m.texture = kRebarTexture;
    return m;
}

int DetailBuild::Group(Vec3 position, Vec3 direction, int parent)
{
    Node n;
    n.kind = NodeKind::Group;
    Placement at;
    at.position = position;
    at.direction = direction;
    n.local = PlacementMatrix(at);
    return scene.Add(std::move(n), parent);
}

int DetailBuild::Proxy(int master, Vec3 offset, int parent)
{
    // A copy of a part that was left out is left out as well, so callers can pass on a -1
    // unchecked.
    if (master < 0) return -1;
    Node n;
    n.kind = NodeKind::Proxy;
    n.master = master;
    n.local = Translation(offset);
    return scene.Add(std::move(n), parent);
}

// The size tests are negated comparisons so that NaN fails them too; an infinite height needs the
// separate finite test.
int DetailBuild::Cylinder(float radius, float height, const Placement& at, const Material& m, int parent)
{
    // A part of no length is left out, whatever made it so.
    if (!(height > 0) || !(radius > 0) || !std::isfinite(height)) return -1;
    Node n;
    n.kind = NodeKind::Cylinder;
    n.size = {radius, radius, height};
    return AddNode(scene, std::move(n), at, m, parent);
}

int DetailBuild::Torus(float major, float minor, float from, float to, const Placement& at,
                       const Material& m, int parent)
{
    // A major radius of 0 is accepted, while the tube radius must be positive.
    if (!(minor > 0) || !(major >= 0)) return -1;
    Node n;
    n.kind = NodeKind::PartialTorus;
    n.size = {major, minor, 0};
    n.angle0 = from;
    n.angle1 = to;
    return AddNode(scene, std::move(n), at, m, parent);
}

int DetailBuild::Arrow(float lineRadius, float headRadius, float headHeight, float height,
                       std::uint8_t parts, const Placement& at, const Material& m, int parent)
{
    // Only the full height decides whether the arrow is made; the radii, head height and parts go
    // into the node untested.
    if (!(height > 0)) return -1;
    Node n;
    n.kind = NodeKind::ArrowLine;
    n.size = {lineRadius, headRadius, height};
    n.headHeight = headHeight;
    n.faces = parts;
    return AddNode(scene, std::move(n), at, m, parent);
}

int DetailBuild::Sphere(float radius, Vec3 centre, const Material& m, int parent)
{
    Node n;
    n.kind = NodeKind::Sphere;
    n.size = {radius, radius, radius};
    Placement at;
    at.position = centre;
    return AddNode(scene, std::move(n), at, m, parent);
}

int DetailBuild::Text(const std::string& text, Placement at, Rgba colour, int parent, const char* pickTag)
{
    Node n;
    n.kind = NodeKind::FlatText;
    n.text = text;
    n.pickTag = pickTag;
    // The placement is taken by value, so this overrides any scale the caller set without touching
    // the caller's copy.
    at.scale = {kTextScale, kTextScale, kTextScale};
    Material m = ColourMaterial(colour);
    m.texture = kGlyphTexture;
    return AddNode(scene, std::move(n), at, m, parent);
}

} // namespace brevanto::view3d
