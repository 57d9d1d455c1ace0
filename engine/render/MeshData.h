#pragma once
// A triangle mesh made in code, ready for Renderer::upload. Units are metres; +Y is up and
// +Z is forward, as for the objects of a screen (SceneComponents.h): a mesh built facing +Z
// faces where its object faces.
//
// Vertex colour alpha is not transparency: it says how much the material's base colour tints
// that vertex (1 = paint, 0 = keeps its own colour). A painted body keeps its dark windows
// and lamps while the material picks the paint. Transparency comes from the material.
#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

namespace np {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // unit length, one per position
    std::vector<glm::vec4> colours;   // one per position, or empty for white
    std::vector<glm::vec2> uvs;       // one per position, or empty
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

    std::size_t vertexCount() const { return positions.size(); }

    // Appends other, transformed by the given matrix (normals follow its rotation).
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Adds one flat polygon (convex, counter-clockwise seen along normal) in one colour.
    void addPolygon(const glm::vec3* corners, std::size_t count, const glm::vec4& colour);
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& colour);
    void recolour(const glm::vec4& colour);
};

} // namespace np
