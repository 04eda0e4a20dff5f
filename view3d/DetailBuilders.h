#pragma once
// The builders of the model's details: the dimension family, the load
// symbols and texts, the edge reinforcement and the supplementary stirrups.
// Each reads the inputs and the placement values of the object table and
// adds its parts to the scene; ModelBuilder calls them in the fixed order of
// the build.

#include "view3d/DetailTable.h"
#include "view3d/ModelInputs.h"
#include "view3d/SceneDescription.h"

#include <string>
#include <string_view>

namespace brevanto::view3d {

struct ModelTable;

// Materials of the details.
inline constexpr std::string_view kRebarTexture = "Armatura";
inline constexpr Rgba kTextBlack{0, 0, 0, 1};
inline constexpr Rgba kLoadRed{1, 0, 0, 1};
inline constexpr Rgba kLoadBlue{0, 0, 1, 1};
inline constexpr Rgba kLoadGreen{0, 0.5f, 0, 1};
inline constexpr Rgba kLoadYellow{1, 1, 0, 1};

// The scene, the inputs and the tables one build works on, with the part
// makers the detail builders share. A part of no size is not made (-1).
struct DetailBuild {
    Scene& scene;
    const ModelInputs& in;
    const ModelTable& t;
    DetailTable& d;

    int Group(Vec3 position, Vec3 direction = {0, 0, 1}, int parent = -1);
    int Proxy(int master, Vec3 offset, int parent = -1);
    // A cylinder standing along local Y, of one radius, with a material.
    int Cylinder(float radius, float height, const Placement& at, const Material& m, int parent);
    int Torus(float major, float minor, float from, float to, const Placement& at, const Material& m,
              int parent);
    int Arrow(float lineRadius, float headRadius, float headHeight, float height, std::uint8_t parts,
              const Placement& at, const Material& m, int parent);
    int Sphere(float radius, Vec3 centre, const Material& m, int parent);
    // A flat text of scale 0.5 in a colour, with the pick tag that leads to its input.
    int Text(const std::string& text, Placement at, Rgba colour, int parent, const char* pickTag = "");
};

// Text of a dimension value: fixed point without decimals (precision 6).
std::string DimensionText(float value);
// Text of a load value: two decimals (precision 6).
std::string LoadText(float value);

// Materials.
Material LineMaterial();
Material ColourMaterial(Rgba colour);
Material RebarMaterial();

// The line of a dimension of value v along the local Z of `at`: an arrow
// line whose heads end exactly at both ends when |v| > 20; a plain line of
// length |v| without heads when the heads would not fit; nothing for 0.
int DimensionLine(DetailBuild& b, float v, const Placement& at, const Material& m, int group);

// The dimension family, the stand-off dimension, the load symbols and texts.
void Add3DLengthDimension(DetailBuild& b);
void Add3DSpacingDimensions(DetailBuild& b);
void Add3DThicknessDimension(DetailBuild& b);
void Add3DEdgeDimensionC12(DetailBuild& b);
void Add3DEdgeDimensionC11(DetailBuild& b);
void Add3DEdgeDimensionC22(DetailBuild& b);
void Add3DEdgeDimensionC21(DetailBuild& b);
void Add3DStandOffDimension(DetailBuild& b);
void Add3DLoadArrows(DetailBuild& b);
void Add3DLoadLabels(DetailBuild& b);

// Reinforcement.
void Add3DEdgeReinforcement(DetailBuild& b);
void Add3DStirrups(DetailBuild& b);

} // namespace brevanto::view3d
