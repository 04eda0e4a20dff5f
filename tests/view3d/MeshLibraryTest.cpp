// The OBJ reader, and the 3D library generated at build time: every mesh
// name the tables can ask for is there, made to the sizes of the product
// tables, with the concrete texture beside them.
#include "design/DesignState.h"
#include "design/ProductTables.h"
#include "view3d/MeshLibrary.h"
#include "view3d/MeshNames.h"
#include "pages/support/LocaleScope.h"

#include <QCoreApplication>
#include <QImage>
#include <QResource>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace brevanto;
using namespace brevanto::view3d;

namespace {

TEST(ObjReader, ReadsFacesInEveryIndexFormAndLeavesOutBadOnes)
{
    const MeshData m = ReadObj("# a square and a triangle\n"
                               "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\r\n"
                               "vt 0 0\nvt 1 1\nvn 0 0 2\n"
                               "f 1//1 2//1 3//1 4//1\n"      // a quad: two triangles
                               "f -4/1 -3/2 -2\n"              // from the end, no normal
                               "f 1 2 9\n"                     // no vertex 9: left out
                               "f 1 2\n"                       // not a face
                               "o ignored\nusemtl ignored\n");
    ASSERT_EQ(m.vertices.size(), 9u);
    EXPECT_FLOAT_EQ(m.vertices[0].normal.z, 1); // normalised
    EXPECT_FLOAT_EQ(m.vertices[4].position.x, 1);
    EXPECT_FLOAT_EQ(m.vertices[4].position.y, 1);
    // The triangle's own normal, and its texture coordinates.
    EXPECT_FLOAT_EQ(m.vertices[6].normal.z, 1);
    EXPECT_FLOAT_EQ(m.vertices[7].u, 1);
    EXPECT_TRUE(ReadObj("").vertices.empty());
    EXPECT_TRUE(ReadObj("v nan inf x\nf 1 1 1\n").vertices.size() == 3u);
}

// OBJ coordinates carry a decimal point in every locale: a user's German
// number setting (which QApplication hands to the C library at start) must
// not cut 0.75 to 0.
TEST(ObjReader, ReadsDecimalPointsUnderAGermanNumberSetting)
{
    const MeshData m = [] {
        LocaleScope german("de_DE");
        return ReadObj("v 0.75 -12.5 +2.25\nv 1e-3 1.5E2 0\nv 0 0 1\nvt 0.25 0.5\n"
                       "f 1/1 2/1 3/1\n");
    }();
    ASSERT_EQ(m.vertices.size(), 3u);
    EXPECT_EQ(m.vertices[0].position.x, 0.75f);
    EXPECT_EQ(m.vertices[0].position.y, -12.5f);
    EXPECT_EQ(m.vertices[0].position.z, 2.25f);
    EXPECT_EQ(m.vertices[1].position.x, 0.001f);
    EXPECT_EQ(m.vertices[1].position.y, 150.0f);
    EXPECT_EQ(m.vertices[0].u, 0.25f);
    EXPECT_EQ(m.vertices[0].v, 0.5f);
}

class BuiltLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QResource::registerResource(QCoreApplication::applicationDirPath()
                                                + "/../app/Veltrino_Bib3D.rcc"));
        StoreSectionAndFactorTables(ds);
    }
    // Lowest and highest coordinate of a mesh along an axis (0 x, 1 y, 2 z).
    std::pair<float, float> extent(const MeshData& m, int axis)
    {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : m.vertices) {
            const float c = axis == 0 ? v.position.x : axis == 1 ? v.position.y : v.position.z;
            lo = std::min(lo, c);
            hi = std::max(hi, c);
        }
        return {lo, hi};
    }
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    MeshLibrary lib{true};
};

TEST_F(BuiltLibrary, HoldsEveryMeshTheModelCanAskFor)
{
    for (const ProfileMeshes& p : kProfileMeshes)
        for (std::string_view name : {p.channel, p.anchor, p.head}) {
            const MeshData* m = lib.Get(name);
            ASSERT_NE(m, nullptr) << name;
            EXPECT_GT(m->vertices.size(), 0u) << name;
        }
    for (std::size_t s = 0; s < kNutMeshes.size(); ++s) {
        EXPECT_TRUE(lib.Has(kNutMeshes[s])) << kNutMeshes[s];
        EXPECT_TRUE(lib.Has(kSecondNutMeshes[s])) << kSecondNutMeshes[s];
    }
    EXPECT_FALSE(QImage(":/BITMAP/Beton2").isNull());
    EXPECT_FALSE(lib.Has("99_99_Schiene"));
    EXPECT_FALSE(MeshLibrary(false).Has("28_15_Schiene")); // no library loaded
}

TEST_F(BuiltLibrary, MeshesHaveTheSizesOfTheProductTables)
{
    // Channel 28/15: unit length along X, 28 wide, 15 deep from its face.
    const MeshData& channel = *lib.Get("28_15_Schiene");
    EXPECT_EQ(extent(channel, 0), std::make_pair(-0.5f, 0.5f));
    EXPECT_EQ(extent(channel, 1), std::make_pair(-14.0f, 14.0f));
    EXPECT_EQ(extent(channel, 2), std::make_pair(0.0f, 15.0f));
    // M12 nut: 12.2 high above its seat, 18 across flats.
    const MeshData& nut = *lib.Get("Mutter_M12");
    EXPECT_NEAR(extent(nut, 2).first, -12.2f, 1e-4);
    EXPECT_NEAR(extent(nut, 2).second, 0, 1e-6);
    EXPECT_NEAR(extent(nut, 0).second - extent(nut, 0).first, 18, 1e-3);
    // Anchor of 40/25 reaches the anchor depth of its table row below the
    // channel's back.
    const auto anchor = extent(*lib.Get("40_25_Anker"), 2);
    EXPECT_NEAR(anchor.second - anchor.first, ds.ProfileTable[3][6] - ds.ProfileTable[3][3], 1e-4);
}

} // namespace
