/*
 * Checks meshes and pictures, copies them into GL objects and hands out ids that are positions in
 * two growing lists, counted from 1. Nothing is removed before the destructor, so an id stays
 * valid for the life of the object. The destructor deletes GL objects and therefore still needs
 * the context. New and replaced textures share fillTexture(), which also builds the mip levels on
 * the CPU.
 */
#include "engine/render/GpuAssets.h"

#include "engine/log/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderError.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace np {
namespace {

// One interleaved vertex as it lies in the buffer; upload() takes stride and offsets from this
// struct, so a new field also needs its own attrib() call.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
    glm::vec2 uv;
};

} // namespace

// The columns of the upper 3 × 3 are the mesh's axes in the world, and the longest one scales the
// radius: a scale of (1, 3, 2) turns radius 2 into 6. Taking the root after the maximum needs just
// one square root.
float GpuMesh::radiusIn(const glm::mat4& world) const {
    const glm::mat3 m(world);
    return radius * std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
}

GpuAssets::~GpuAssets() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

// The pointer goes stale at the next upload(), which may move the list. One flag serves all bad
// ids, so a second, different one is not logged.
const GpuMesh* GpuAssets::meshOf(MeshId id) const {
    if (id.value == 0 || id.value > meshes_.size()) {
        if (!badMeshLogged_) log_.write("render: a draw item names mesh " + std::to_string(id.value) +
                                        ", which was never uploaded; such items are skipped");
        badMeshLogged_ = true;
        return nullptr;
    }
    return &meshes_[id.value - 1];
}

// All checks come before the first GL call, so a rejected mesh leaves no objects behind and uses
// up no id.
MeshId GpuAssets::upload(const MeshData& data) {
    const std::size_t n = data.positions.size();
    if (n == 0 || data.indices.empty() || data.indices.size() % 3 != 0)
        throw RenderError("cannot upload a mesh without whole triangles");
    if (data.normals.size() != n || (!data.colours.empty() && data.colours.size() != n) ||
        (!data.uvs.empty() && data.uvs.size() != n))
        throw RenderError("cannot upload a mesh whose normals, colours or UVs do not match its positions");
    // Safe to dereference, as an empty index list was refused above. With 4 vertices the highest
    // index allowed is 3.
    const auto worst = *std::max_element(data.indices.begin(), data.indices.end());
    if (worst >= n)
        throw RenderError("cannot upload a mesh: index " + std::to_string(worst) + " past its " + std::to_string(n) +
                          " vertices");
    std::vector<GpuVertex> vertices(n);
    glm::vec3 low = data.positions[0], high = data.positions[0];
    for (std::size_t i = 0; i < n; ++i) {
        // Missing colours become white and missing UVs (0, 0), so every mesh has the same vertex
        // layout.
        vertices[i] = {data.positions[i], data.normals[i], data.colours.empty() ? glm::vec4(1.0f) : data.colours[i],
                       data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i]};
        low = glm::min(low, data.positions[i]);
        high = glm::max(high, data.positions[i]);
    }
    GpuMesh mesh;
    // The sphere sits at the middle of the bounding box and reaches to the farthest vertex, which
    // can be nearer than the box's corners.
    mesh.centre = (low + high) * 0.5f;
    for (const glm::vec3& p : data.positions) mesh.radius = std::max(mesh.radius, glm::distance(p, mesh.centre));
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Bound while the mesh's vertex array is, so that draw() needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto attrib = [](GLuint slot, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offset));
    };
    attrib(shaders::attribPosition, 3, offsetof(GpuVertex, position));
    attrib(shaders::attribNormal, 3, offsetof(GpuVertex, normal));
    attrib(shaders::attribColour, 4, offsetof(GpuVertex, colour));
    attrib(shaders::attribUv, 2, offsetof(GpuVertex, uv));
    glBindVertexArray(0);
    meshes_.push_back(mesh);
    // The size after the push is the id: the first mesh gets 1, and 0 stays free to mean none.
    return MeshId{static_cast<std::uint32_t>(meshes_.size())};
}

TextureId GpuAssets::uploadTexture(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) throw RenderError("cannot upload an empty texture");
    GLuint t = 0;
    glGenTextures(1, &t);
    fillTexture(t, rgba, width, height);
    textures_.push_back(t);
    return TextureId{static_cast<std::uint32_t>(textures_.size())};
}

void GpuAssets::replaceTexture(TextureId id, const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) throw RenderError("cannot upload an empty texture");
    // An id never uploaded gives name 0 and is passed over without an error.
    if (const GLuint t = textureOf(id)) fillTexture(t, rgba, width, height);
}

void GpuAssets::fillTexture(GLuint t, const std::uint8_t* rgba, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Respecifies the level under the same GL name, so size may change while ids stay valid.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels are made here: the GL's own generation draws with a program of its
    // own, which a software rasteriser compiles at the first texture, a sixth of a second
    // of the start.
    PixelImage level{width, height, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) * height * 4)};
    // Ends one past the last level: a 4 × 4 picture gets levels 1 and 2 and leaves i at 3, so the
    // maximum level is 2. Without that cap, levels left over from a larger picture would not fit
    // the chain and the texture would be incomplete.
    GLint i = 1;
    for (; level.width > 1 || level.height > 1; ++i) {
        level = halfSize(level);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, i - 1); // a smaller picture in an old texture
    // Back to GL's default, as this setting is shared by all later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Bilinear within the nearest mip level: half the texel reads of trilinear, and on the
    // grain and pictures the game draws the difference does not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

} // namespace np
