#pragma once
// The meshes of the 3D scene, lit by the sun and the sky, with shadows and fog: what lies on
// the ground first, then what stands on it, then what is see-through. Keeps what the camera
// sees within the draw distance, and draws the items of one mesh as one instanced draw where
// the quality allows. Each variant of the mesh program is compiled the first time a frame
// needs it, or warmed before (warmOne). Main thread only, with the GL context current.
#include "engine/render/FrameView.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GroundShadows.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shaders.h"
#include "engine/render/ShadowPass.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace np {

class GpuAssets;
struct GpuMesh;

class ScenePass {
public:
    // flushBetweenLayers: a software rasteriser only starts on a frame when it is flushed,
    // while the main thread prepares every draw first: flushed after the ground and again
    // after the solid meshes, its threads fill each layer while the next is prepared. A tiled
    // phone GPU would instead store and reload its tiles.
    explicit ScenePass(bool flushBetweenLayers);
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Keeps the items in view, sorted for drawing; returns how many. No GL calls.
    int cull(const RenderFrame& frame, const FrameView& view, const QualityPreset& preset, const GpuAssets& assets);

    // What lies on the ground, what stands on it and, where no shadow map falls on the
    // ground, the shadows it throws onto it (counted in the stencil when the target has one).
    // Expects: at rest, the scene's framebuffer bound and cleared. Leaves: at rest.
    int drawSolid(const RenderFrame& frame, const FrameView& view, const ShadowMap& shadows, const QualityPreset& preset,
                  const GpuAssets& assets, bool stencil);
    // Glass, light pools and beams, far to near over the solid meshes; depth tested, never
    // written. Expects: at rest, after drawSolid. Leaves: at rest.
    int drawSeeThrough(const RenderFrame& frame, const QualityPreset& preset, const GpuAssets& assets);

    // Compiles one program that a scene drawn at this preset may need and no frame has used
    // yet (the ground shadows', then the mesh program's variants); false when none is left.
    bool warmOne(const QualityPreset& preset);

private:
    // An item that survived culling, with what orders it: its squared distance and, for what
    // lies on the ground, the height of its layer.
    struct Visible {
        std::uint32_t item;
        float distance2;
        float height;
        int program;  // which mesh program draws it (lit, unlit, with a picture)
    };
    struct MeshLocations {
        GLint model, normalMatrix, viewProj, shadowMatrix, shadowNormalOffset;
        GLint base, emission, glow, gloss, texture, opacity;
        GLint lightDir, lightColour, ambient, cameraPos, fogColour, fog, shadowMap, shadowTexel;
        GLint models, normalMatrices, bases, emissionGloss, glows;  // instanced programs only
        explicit MeshLocations(const GlProgram& p);
    };
    struct MeshProgram {
        GlProgram program;
        MeshLocations at;
        explicit MeshProgram(GlProgram p) : program(std::move(p)), at(program) {}
    };
    // What every mesh of a frame shares.
    struct SceneUniforms {
        glm::mat4 viewProj{1.0f};
        ShadowMap shadows;
        glm::vec3 toLight{0.0f}, cameraPos{0.0f};
    };
    struct ShadowCaster {
        std::uint32_t mesh;  // MeshId value
        glm::mat4 world;
        float strength;
        std::uint32_t order; // in the frame's items
    };

    MeshProgram& meshProgram(const shaders::MeshVariant& v);
    // Binds a mesh program and gives it the frame's shared uniforms.
    void useMeshProgram(MeshProgram& p, const RenderFrame& frame);
    // readMap: the items read this frame's shadow map, if there is one.
    int drawItems(const RenderFrame& frame, const std::vector<Visible>& list, bool blended,
                  const QualityPreset& preset, const GpuAssets& assets, bool readMap);
    // Draws list[first, end), items sharing a mesh and a picture, as one instanced draw.
    void drawInstanced(const MeshLocations& at, const RenderFrame& frame, const std::vector<Visible>& list,
                       std::size_t first, std::size_t end, const GpuMesh& mesh);
    int drawGroundShadows(const RenderFrame& frame, float distance, const GpuAssets& assets, bool stencil);
    bool inFrustum(const glm::vec3& centre, float radius) const;
    GLuint textureFor(const Material& m, const QualityPreset& preset, const GpuAssets& assets) const;

    bool flushBetweenLayers_;
    std::array<std::unique_ptr<MeshProgram>, shaders::MeshVariant::count> programs_;
    MeshProgram* current_ = nullptr;
    GroundShadows groundShadows_;
    SceneUniforms scene_;
    std::array<glm::vec4, 6> planes_{};
    std::vector<Visible> flat_, opaque_, shells_, transparent_;  // on the ground, standing, outlines, see-through
    // One instanced draw's per-item values, reused.
    struct Instances {
        std::vector<glm::mat4> models;
        std::vector<glm::mat3> normalMatrices;
        std::vector<glm::vec4> bases, emissionGloss;
        std::vector<float> glows;
    } instances_;
    std::vector<ShadowCaster> casters_;  // this frame's, for the ground shadows
    std::vector<glm::mat4> casterWorlds_;
    std::vector<float> casterStrengths_;
};

} // namespace np
