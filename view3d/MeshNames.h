#pragma once
// Names of the meshes of the 3D library by channel profile and bolt size,
// and the profile a mesh is made from. Shared by the model builder and the
// generator that makes the library at build time, so that every name the
// builder can ask for exists.

#include <array>
#include <string_view>

namespace brevanto::view3d {

inline constexpr int kModelProfiles = 9;  // channel profiles 1..9
inline constexpr int kModelBoltSizes = 7; // bolt sizes 1..7 (M8..M30)

struct ProfileMeshes {
    std::string_view channel, anchor, head;
};

// Index profile - 1. Some profiles share the anchors and T-bolt heads of
// another.
inline constexpr std::array<ProfileMeshes, kModelProfiles> kProfileMeshes{{
    {"28_15_Schiene", "28_15_Anker", "28_15_Kopf_Bolt"},
    {"38_17_Schiene", "38_17_Anker", "38_17_Kopf_Bolt"},
    {"40_25_Schiene", "40_25_Anker", "40_25_Kopf_Bolt"},
    {"49_30_Schiene", "49_30_Anker", "49_30_Kopf_Bolt"},
    {"54_33_Schiene", "54_33_Anker", "49_30_Kopf_Bolt"},
    {"72_49_Schiene", "72_49_Anker", "72_49_Kopf_Bolt"},
    {"40_22_Schiene", "40_25_Anker", "40_25_Kopf_Bolt"},
    {"50_30_Schiene", "49_30_Anker", "49_30_Kopf_Bolt"},
    {"52_34_Schiene", "54_33_Anker", "49_30_Kopf_Bolt"},
}};

// Index bolt size - 1.
inline constexpr std::array<std::string_view, kModelBoltSizes> kNutMeshes{
    "Mutter_M08", "Mutter_M10", "Mutter_M12", "Mutter_M16", "Mutter_M20", "Mutter_M24", "Mutter_M30"};
inline constexpr std::array<std::string_view, kModelBoltSizes> kSecondNutMeshes{
    "Mutter0_M08", "Mutter0_M10", "Mutter0_M12", "Mutter0_M16", "Mutter0_M20", "Mutter0_M24",
    "Mutter0_M30"};

// Texture of the concrete member.
inline constexpr std::string_view kConcreteTexture = "Beton2";

// Resource paths inside the library: meshes as raw data, bitmaps as pictures.
inline constexpr std::string_view kMeshPrefix = ":/RCDATA/";
inline constexpr std::string_view kBitmapPrefix = ":/BITMAP/";

} // namespace brevanto::view3d
