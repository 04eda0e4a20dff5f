#pragma once
// The 3D model as plain data: a flat list of nodes, each with its parent, its
// kind and parameters, its local transform, its material and its pick tag.
// The builders fill it, Flatten resolves groups and proxies into world
// matrices, and the renderer and the picking draw and test what Flatten
// gives. No window type appears here.
//
// Scene conventions: millimetres; X along the channel (X = 0 in its middle,
// the channel start at +L/2), Y across it (+Y towards edge c1,2), Z depth
// into the member (0 at the concrete surface, negative above it).

#include "view3d/Math3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevanto::view3d {

enum class NodeKind : std::uint8_t {
    Group,        // no geometry of its own, holds children
    Mesh,         // a mesh of the 3D library, by name
    Box,          // width along X, height along Y, depth along Z, centred
    Cylinder,     // axis along local Y, centred, top at +Y
    Sphere,
    PartialTorus,
    ArrowLine,    // axis along local Z
    ArcArrow,
    FlatText,
    Proxy,        // the master node and its children drawn at the proxy's place
};

// Faces of a box, as the scene names them.
namespace BoxFace {
constexpr std::uint8_t Top = 1;     // +Y
constexpr std::uint8_t Bottom = 2;  // -Y
constexpr std::uint8_t Front = 4;   // +Z
constexpr std::uint8_t Back = 8;    // -Z
constexpr std::uint8_t Left = 16;   // -X
constexpr std::uint8_t Right = 32;  // +X
constexpr std::uint8_t All = 63;
} // namespace BoxFace

// Parts of an arrow line: the line along local Z from -h/2 to +h/2, the top
// head beyond +h/2 pointing along +Z, the bottom head beyond -h/2 pointing
// along -Z.
namespace ArrowPart {
constexpr std::uint8_t Line = 1;
constexpr std::uint8_t TopHead = 2;
constexpr std::uint8_t BottomHead = 4;
} // namespace ArrowPart

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Rgba&) const = default;
};

struct Material {
    Rgba emission{0, 0, 0, 1};
    Rgba diffuse{0.8f, 0.8f, 0.8f, 1};
    bool blended = false;     // transparency blending
    std::string texture;      // bitmap of the 3D library, empty for none
    bool operator==(const Material&) const = default;
    // Drawn in the transparent pass.
    bool transparent() const { return blended && diffuse.a < 1; }
};

struct Node {
    int id = 0;               // index in the scene's node list
    int parent = -1;          // -1: the scene root
    NodeKind kind = NodeKind::Group;
    std::string mesh;         // Mesh: resource name
    int master = -1;          // Proxy: node drawn at the proxy's place
    // Box: width, height, depth. Cylinder: top radius, bottom radius, height.
    // Sphere: radius. PartialTorus: major radius, minor radius. ArrowLine:
    // line radius, head radius, line height. ArcArrow: arc radius, line
    // radius, head radius.
    Vec3 size;
    std::uint8_t faces = BoxFace::All; // Box: faces drawn; ArrowLine, ArcArrow: ArrowPart bits
    // PartialTorus, ArcArrow: start and stop angle in degrees; the ring lies
    // in the local X-Y plane and the angle runs from local +X towards local
    // -Y. An arc's top head stands beyond the stop angle, its bottom head
    // beyond the start angle, both pointing on along the ring.
    float angle0 = 0, angle1 = 360;
    float headHeight = 0;     // ArrowLine, ArcArrow: height of each head
    std::string text;         // FlatText
    bool visible = true;
    Mat4 local;
    Material material;
    std::string pickTag;      // empty: picking it leads nowhere
    bool operator==(const Node&) const = default;
};

// Where and how an object stands, as the builders give it: position,
// direction (local Z), up (local Y), then turn, pitch and roll in degrees and
// a scale along the local axes.
struct Placement {
    Vec3 position;
    Vec3 direction{0, 0, 1};
    Vec3 up{0, 1, 0};
    double turn = 0, pitch = 0, roll = 0;
    Vec3 scale{1, 1, 1};
};

// Local matrix of a placement: local Z = direction; right = direction x up,
// falling back to (0,0,1) x up and then (1,0,0) x up when they are parallel;
// local X = -right, local Y = direction x local X. A turn, pitch or roll of
// +t then rotates by -t about the object's up, right or direction axis.
Mat4 PlacementMatrix(const Placement& p);

class Scene {
public:
    // Adds a node under `parent` (-1 the root) and returns its id.
    int Add(Node node, int parent = -1);
    Node& operator[](int id) { return nodes_[static_cast<std::size_t>(id)]; }
    const Node& operator[](int id) const { return nodes_[static_cast<std::size_t>(id)]; }
    const std::vector<Node>& nodes() const { return nodes_; }
    int RootCount() const;
    bool operator==(const Scene&) const = default;

private:
    std::vector<Node> nodes_;
};

// One drawable after flattening: the node whose geometry is drawn, its world
// matrix, and the pick tag (of the proxy that drew it, else its own).
struct FlatNode {
    int node = 0;
    Mat4 world;
    std::string pickTag;
};

// Resolves the tree: every visible geometry node under the root once, and
// once more for every proxy that shows it (a proxy's matrix times the
// master's own). Groups draw nothing; a proxy of a missing master or a proxy
// cycle draws nothing.
std::vector<FlatNode> Flatten(const Scene& scene);

} // namespace brevanto::view3d
