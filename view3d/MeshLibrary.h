#pragma once
// Meshes of the 3D library: a small reader of Wavefront OBJ text and the
// library that hands out the meshes of the registered resource file by name.

#include "view3d/Math3D.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brevanto::view3d {

// Triangles with one position, normal and texture coordinate per corner.
struct MeshData {
    struct Vertex {
        Vec3 position, normal;
        float u = 0, v = 0;
    };
    std::vector<Vertex> vertices; // three per triangle
};

// Reads the "v", "vt", "vn" and "f" lines of an OBJ text (faces of any
// corner count as fans, indices from 1 or negative from the end, with or
// without texture and normal indices); other lines are ignored. A face that
// names a vertex that does not exist is left out. Corners without a normal
// get the face's own.
MeshData ReadObj(std::string_view text);

class MeshLibrary {
public:
    // `loaded`: whether the library file was registered; without it the
    // library holds nothing.
    explicit MeshLibrary(bool loaded) : loaded_(loaded) {}
    void SetLoaded(bool loaded) { loaded_ = loaded; }

    // Whether the library holds the mesh; a name it does not hold is logged
    // once.
    bool Has(std::string_view name);
    // The mesh, read at the first ask; nullptr when the library lacks it.
    const MeshData* Get(std::string_view name);

private:
    bool loaded_;
    std::map<std::string, MeshData, std::less<>> meshes_;
    std::set<std::string, std::less<>> missing_;
};

} // namespace brevanto::view3d
