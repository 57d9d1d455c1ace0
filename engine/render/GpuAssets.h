#pragma once
// The meshes and pictures uploaded to the GL, under the ids the renderer hands out, for the
// passes to draw with. Main thread only, with the window's GL context current.
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace np {

class Log;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 centre{0.0f};  // bounding sphere, mesh space
    float radius = 0;

    // The bounding sphere where a world matrix puts the mesh.
    glm::vec3 centreIn(const glm::mat4& world) const { return glm::vec3(world * glm::vec4(centre, 1.0f)); }
    float radiusIn(const glm::mat4& world) const;
    // One draw of the whole mesh; leaves its vertex array bound.
    void draw() const {
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }
    void drawInstanced(GLsizei count) const {
        glBindVertexArray(vao);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
};

class GpuAssets {
public:
    explicit GpuAssets(Log& log) : log_(log) {}
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    // Throws RenderError for an empty mesh or one whose indices run past its vertices.
    MeshId upload(const MeshData& mesh);
    // rgba: width × height × 4 bytes, rows top to bottom. Mipmapped and repeating.
    TextureId uploadTexture(const std::uint8_t* rgba, int width, int height);
    // Puts new texels, of any size, into a texture uploaded before: for pictures that change
    // while the game runs, so they take no new texture each time.
    void replaceTexture(TextureId id, const std::uint8_t* rgba, int width, int height);

    // The mesh a draw item names; null, logged the first time, for an id never uploaded.
    const GpuMesh* meshOf(MeshId id) const;
    // For an id meshOf has let through.
    const GpuMesh& mesh(MeshId id) const { return meshes_[id.value - 1]; }
    GLuint textureOf(TextureId id) const {
        return id.value == 0 || id.value > textures_.size() ? 0 : textures_[id.value - 1];
    }

private:
    void fillTexture(GLuint t, const std::uint8_t* rgba, int width, int height);

    Log& log_;
    std::vector<GpuMesh> meshes_;   // MeshId n is meshes_[n - 1]
    std::vector<GLuint> textures_;  // TextureId n is textures_[n - 1]
    mutable bool badMeshLogged_ = false;
};

} // namespace np
