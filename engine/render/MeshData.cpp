/*
 * Keeps the vertex arrays in step as geometry is added: new indices are offset by the vertices
 * already there, and UVs are padded with zeros once either side has them.
 */
#include "engine/render/MeshData.h"

namespace np {

// The other mesh must not be this one, since its arrays are read while these grow. Indices keep
// their order, so a mirroring transform would turn the faces inside out.
void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale; the transform must be
    // invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool withUvs = !uvs.empty() || !other.uvs.empty();
    if (withUvs) uvs.resize(positions.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        colours.push_back(other.colours.empty() ? glm::vec4(1.0f) : other.colours[i]);
        if (withUvs) uvs.push_back(other.uvs.empty() ? glm::vec2(0.0f) : other.uvs[i]);
    }
    for (const std::uint32_t index : other.indices) indices.push_back(base + index);
}

void MeshData::addPolygon(const glm::vec3* corners, std::size_t count, const glm::vec4& colour) {
    if (count < 3) return;
    // Newell's normal is robust when two corners coincide (a collapsed bevel, a cone tip).
    glm::vec3 normal(0.0f);
    for (std::size_t i = 0; i < count; ++i)
        normal += glm::cross(corners[i], corners[(i + 1) % count]);
    // The summed normal is twice the area long, so this also drops tiny slivers.
    if (glm::dot(normal, normal) < 1e-14f) return;  // no area: a NaN normal otherwise
    normal = glm::normalize(normal);
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < count; ++i) {
        positions.push_back(corners[i]);
        normals.push_back(normal);
        colours.push_back(colour);
    }
    if (!uvs.empty()) uvs.resize(positions.size(), glm::vec2(0.0f));
    // A fan from the first corner: four corners give 0 1 2 and 0 2 3, which is right only for
    // convex polygons.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void MeshData::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& colour) {
    const glm::vec3 corners[4] = {a, b, c, d};
    addPolygon(corners, 4, colour);
}

// Fills the colours even if they were empty, and replaces the tint alpha too.
void MeshData::recolour(const glm::vec4& colour) {
    colours.assign(positions.size(), colour);
}

} // namespace np
