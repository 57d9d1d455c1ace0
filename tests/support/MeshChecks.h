#pragma once
// What every mesh made in code must be for the renderer to take it: indices in range, unit
// normals, and triangles wound so that back-face culling keeps the faces we see.
#include <gtest/gtest.h>

#include "engine/render/MeshData.h"

namespace np::test {

inline void expectDrawableMesh(const MeshData& m) {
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
        const glm::vec3& c = m.positions[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;
        const glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        if (glm::dot(face, n) <= 0) ++wrongWay;
    }
    EXPECT_EQ(wrongWay, 0);
}

// The corners of the box around a mesh.
inline std::pair<glm::vec3, glm::vec3> boundsOf(const MeshData& m) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

} // namespace np::test
