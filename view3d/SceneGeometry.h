#pragma once
// The world geometry of a flattened model: one triangle list for the whole
// model, in world coordinates, and per drawable its range, material, pick
// tag and centre. The renderer draws it and the picking tests it; it is made
// only when the 3D view needs it, never in a redraw of the drawings.

#include "view3d/MeshLibrary.h"
#include "view3d/SceneDescription.h"

#include <string>
#include <vector>

namespace brevanto::view3d {

struct SceneGeometry {
    struct Range {
        int first = 0, count = 0; // vertices
        Material material;
        std::string pickTag;
        Vec3 centre;              // for the back-to-front order
        bool drawn = true;        // false: occludes a pick but never seen (none yet)
    };
    std::vector<MeshData::Vertex> vertices;
    std::vector<Range> ranges;
    float radius = 0; // of the sphere about the origin holding every vertex
};

// Geometry of every drawable that has geometry here (meshes, boxes,
// cylinders); a mesh the library lacks gives none.
SceneGeometry BuildSceneGeometry(const Scene& scene, const std::vector<FlatNode>& flat,
                                 MeshLibrary& meshes);

} // namespace brevanto::view3d
