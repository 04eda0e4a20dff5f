#pragma once
// The 3D model tests' common ground: the default position with its recording
// fake windows, the model builder and its flattened scene, and comparing
// points of the scene.

#include "design/DesignState.h"
#include "design/support/FakeServices.h"
#include "view3d/ModelBuilder.h"
#include "view3d/SceneGeometry.h"
#include "pages/support/LocaleScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brevanto::view3d::testing {

// The translation of a world matrix.
inline Vec3 Position(const Mat4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

inline void ExpectNear(Vec3 a, Vec3 b, const std::string& what, float tol = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A position, the model built from it and the scene flattened to what is drawn.
struct BuiltSceneTest : ::testing::Test {
    // The texts are compared as the C locale writes numbers ("3.00kN"); the
    // user's decimal separator has tests of its own.
    LocaleScope locale{"C"};
    const Node& node(int id) const { return builder->scene()[id]; }
    // World matrices of every drawing of a node (itself and through proxies).
    std::vector<Mat4> drawn(int id) const
    {
        std::vector<Mat4> out;
        for (const FlatNode& f : flat)
            if (f.node == id) out.push_back(f.world);
        return out;
    }

    FakeServices fake;
    std::unique_ptr<DesignState> state = std::make_unique<DesignState>();
    DesignState& ds = *state;
    std::unique_ptr<ModelBuilder> builder;
    std::vector<FlatNode> flat;
};

} // namespace brevanto::view3d::testing
