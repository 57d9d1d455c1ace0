// Every mesh builder must hand the renderer a valid mesh: indices in range, unit normals,
// and triangles wound so that back-face culling keeps the faces we see.
#include "engine/render/MeshBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace np {
namespace {

struct BuilderCase {
    std::string name;
    std::function<MeshData()> build;
};

std::vector<BuilderCase> builders() {
    std::vector<BuilderCase> cases = {
        {"box", [] { return makeBox({1.0f, 2.0f, 3.0f}); }},
        {"cylinder", [] { return makeCylinder(0.5f, 2.0f, 12); }},
        {"cylinder with too few segments", [] { return makeCylinder(0.5f, 2.0f, 1); }},
        {"cone", [] { return makeCone(0.5f, 1.0f, 10); }},
        {"wheel", [] { return makeWheel(); }},
        {"barrier", [] { return makeBarrier(3.0f, 1.1f, 7); }},
        {"kerb", [] { return makeKerb(4.0f, 0.3f, 0.15f, 8); }},
        {"traffic cone", [] { return makeTrafficCone(); }},
        {"bay outline", [] { return makeBayOutline(2.6f, 5.0f, 0.12f, false); }},
        {"open bay outline", [] { return makeBayOutline(2.6f, 5.0f, 0.12f, true); }},
        {"ground decal", [] { return makeGroundDecal(3.0f, 2.0f); }},
        {"ground", [] { return makeGround(); }},
        {"ground without lanes", [] { GroundDef g; g.lanes = 0; return makeGround(g); }},
    };
    const std::pair<BodyStyle, const char*> styles[] = {
        {BodyStyle::Hatchback, "hatchback"}, {BodyStyle::Sedan, "sedan"}, {BodyStyle::Coupe, "coupe"},
        {BodyStyle::Suv, "suv"},             {BodyStyle::Pickup, "pickup"}, {BodyStyle::Van, "van"}};
    for (const auto& [style, name] : styles) {
        cases.push_back({std::string("car body ") + name, [style = style] {
                             CarBodyDef def;
                             def.style = style;
                             if (style == BodyStyle::Van) { def.length = 5.4f; def.height = 2.3f; }
                             return makeCarBody(def);
                         }});
    }
    return cases;
}

TEST(MeshBuildersTest, EveryBuilderMakesAValidMesh) {
    for (const BuilderCase& c : builders()) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.build();
        ASSERT_GT(m.vertexCount(), 0u);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_TRUE(m.colours.empty() || m.colours.size() == m.vertexCount());
        ASSERT_TRUE(m.uvs.empty() || m.uvs.size() == m.vertexCount());
        for (const std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
        for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        int wrongWay = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3& a = m.positions[m.indices[t]];
            const glm::vec3& b = m.positions[m.indices[t + 1]];
            const glm::vec3& cc = m.positions[m.indices[t + 2]];
            const glm::vec3 face = glm::cross(b - a, cc - a);
            if (glm::length(face) < 1e-7f) continue;
            const glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            if (glm::dot(face, n) <= 0) ++wrongWay;
        }
        EXPECT_EQ(wrongWay, 0);
    }
}

TEST(MeshBuildersTest, ShapesHaveTheSizeAsked) {
    auto bounds = [](const MeshData& m) {
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& p : m.positions) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
        return std::pair{lo, hi};
    };
    const auto [boxLo, boxHi] = bounds(makeBox({1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(boxHi.x - boxLo.x, 1.0f, 1e-5f);
    EXPECT_NEAR(boxHi.z - boxLo.z, 3.0f, 1e-5f);
    CarBodyDef van;
    van.style = BodyStyle::Van;
    van.length = 5.4f;
    van.width = 2.0f;
    van.height = 2.3f;
    const auto [lo, hi] = bounds(makeCarBody(van));
    EXPECT_NEAR(hi.z - lo.z, 5.4f, 0.02f);
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.02f);
    EXPECT_NEAR(hi.y, 2.3f, 0.01f);
    EXPECT_GT(lo.y, 0.1f);  // clears the ground
    const WheelPlacement w = wheelPlacement(van);
    EXPECT_LT(w.frontZ, 0.0f);  // the nose is at -Z
    EXPECT_GT(w.halfTrack + w.width * 0.5f, 1.0f);  // tyres stand proud of the body
}

} // namespace
} // namespace np
