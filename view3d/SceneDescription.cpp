/*
 * Places objects and resolves the scene's node tree into a flat list of drawables with world
 * matrices. Add makes each node's id its index, which Flatten relies on for child lists and
 * masters. A Flattener then walks down from the nodes without a parent, multiplying matrices from
 * parent to child and entering the master's subtree at a proxy.
 */
#include "view3d/SceneDescription.h"

#include <numbers>

namespace brevanto::view3d {

// Rodrigues' formula for column vectors; the axis is used as given, so it has to be of unit
// length. About (0, 0, 1) by 90 degrees, c = 0, s = 1 and t = 1, which takes +X to +Y.
Mat4 Rotation(Vec3 axis, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    Mat4 r;
    r(0, 0) = static_cast<float>(t * x * x + c);
    r(0, 1) = static_cast<float>(t * x * y - s * z);
    r(0, 2) = static_cast<float>(t * x * z + s * y);
    r(1, 0) = static_cast<float>(t * x * y + s * z);
    r(1, 1) = static_cast<float>(t * y * y + c);
    r(1, 2) = static_cast<float>(t * y * z - s * x);
    r(2, 0) = static_cast<float>(t * x * z - s * y);
    r(2, 1) = static_cast<float>(t * y * z + s * x);
    r(2, 2) = static_cast<float>(t * z * z + c);
    return r;
}

Mat4 PlacementMatrix(const Placement& p)
{
    Vec3 dir = Normalized(p.direction);
    if (Length(dir) == 0) dir = {0, 0, 1}; // no direction: the default one
    Vec3 right = Cross(dir, p.up);
    if (Length(right) < 1e-6f) right = Cross({0, 0, 1}, p.up);
    if (Length(right) < 1e-6f) right = Cross({1, 0, 0}, p.up);
    if (Length(right) < 1e-6f) right = {-1, 0, 0}; // no usable up vector
    // The default direction (0, 0, 1) and up (0, 1, 0) give right = (-1, 0, 0), x = (1, 0, 0) and
    // y = (0, 1, 0): the identity.
    const Vec3 x = Normalized(-right);
    const Vec3 y = Cross(dir, x);
    Mat4 r;
    for (int i = 0; i < 3; ++i) {
        const float xs[3] = {x.x, x.y, x.z}, ys[3] = {y.x, y.y, y.z}, zs[3] = {dir.x, dir.y, dir.z};
        r(i, 0) = xs[i];
        r(i, 1) = ys[i];
        r(i, 2) = zs[i];
    }
    // The angles turn about the object's own axes (right = -x).
    if (p.turn != 0) r = r * Rotation({0, 1, 0}, -p.turn);
    if (p.pitch != 0) r = r * Rotation({-1, 0, 0}, -p.pitch);
    if (p.roll != 0) r = r * Rotation({0, 0, 1}, -p.roll);
    // Applied from right to left: scale, roll, pitch, turn, base frame, and the position last, so
    // that it is neither scaled nor rotated.
    return Translation(p.position) * r * Scaling(p.scale);
}

int Scene::Add(Node node, int parent)
{
    node.id = static_cast<int>(nodes_.size());
    node.parent = parent;
    nodes_.push_back(std::move(node));
    return nodes_.back().id;
}

int Scene::RootCount() const
{
    int n = 0;
    for (const Node& node : nodes_)
        if (node.parent < 0) ++n;
    return n;
}

namespace {
struct Flattener {
    const Scene& scene;
    std::vector<std::vector<int>> children;
    std::vector<FlatNode> out;
    std::vector<char> onPath; // masters being drawn: a proxy cycle stops

    void Visit(int id, const Mat4& parentWorld, const std::string* proxyTag)
    {
        const Node& n = scene[id];
        // A hidden node cuts off its whole subtree, also when a proxy leads to it.
        if (!n.visible) return;
        const Mat4 world = parentWorld * n.local;
        if (n.kind == NodeKind::Proxy) {
            const int m = n.master;
            if (m < 0 || m >= static_cast<int>(scene.nodes().size()) || onPath[static_cast<std::size_t>(m)])
                return;
            onPath[static_cast<std::size_t>(m)] = 1;
            // The master drawn in the proxy's frame, with its own matrix.
            Visit(m, world, n.pickTag.empty() ? proxyTag : &n.pickTag);
            // Cleared again so that a second proxy of the same master still draws it; the mark
            // only stops a master from being entered inside itself.
            onPath[static_cast<std::size_t>(m)] = 0;
        } else if (n.kind != NodeKind::Group) {
            out.push_back({id, world, proxyTag ? *proxyTag : n.pickTag});
        }
        for (int c : children[static_cast<std::size_t>(id)]) Visit(c, world, proxyTag);
    }
};
} // namespace

std::vector<FlatNode> Flatten(const Scene& scene)
{
    const auto& nodes = scene.nodes();
    Flattener f{scene, std::vector<std::vector<int>>(nodes.size()), {}, std::vector<char>(nodes.size())};
    f.out.reserve(nodes.size() * 2);
    // A parent index beyond the list makes a node neither child nor root, so only a proxy can
    // reach it.
    for (const Node& n : nodes)
        if (n.parent >= 0 && n.parent < static_cast<int>(nodes.size()))
            f.children[static_cast<std::size_t>(n.parent)].push_back(n.id);
    for (const Node& n : nodes)
        if (n.parent < 0) f.Visit(n.id, Mat4{}, nullptr);
    return f.out;
}

} // namespace brevanto::view3d
