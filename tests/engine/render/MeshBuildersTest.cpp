// Every plain mesh builder must hand the renderer a mesh it can draw.
#include "engine/render/MeshBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/MeshChecks.h"

namespace np {
namespace {

// Runs a table of mesh builders through one shared drawability check, then compares a box's bounds
// with the size requested.
TEST(MeshBuildersTest, EveryBuilderMakesAValidMesh) {
    // Each call is wrapped in a lambda so that it runs inside the loop, where the trace adds its
    // name to a failure.
    const std::pair<const char*, std::function<MeshData()>> builders[] = {
        {"box", [] { return makeBox({1.0f, 2.0f, 3.0f}); }},
        {"cylinder", [] { return makeCylinder(0.5f, 2.0f, 12); }},
        {"cylinder with too few segments", [] { return makeCylinder(0.5f, 2.0f, 1); }},
        {"cone", [] { return makeCone(0.5f, 1.0f, 10); }},
        {"wheel", [] { return makeWheel(); }},
        {"ground decal", [] { return makeGroundDecal(3.0f, 2.0f); }},
        {"ground", [] { return makeGround(); }},
        {"ground without lanes", [] { GroundDef g; g.lanes = 0; return makeGround(g); }},
    };
    for (const auto& [name, build] : builders) {
        SCOPED_TRACE(name);
        test::expectDrawableMesh(build());
    }
}

TEST(MeshBuildersTest, ShapesHaveTheSizeAsked) {
    // Three different sides expose swapped axes, and comparing extents rather than corners leaves
    // the box's position out of it.
    const auto [lo, hi] = test::boundsOf(makeBox({1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-5f);
    EXPECT_NEAR(hi.z - lo.z, 3.0f, 1e-5f);
}

} // namespace
} // namespace np
