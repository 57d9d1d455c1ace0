#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GroundShadows.h"
#include "engine/render/RenderError.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkyPass.h"
#include "engine/render/UiPass.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>

namespace np {
namespace {

struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
    glm::vec2 uv;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 centre{0.0f};  // bounding sphere, mesh space
    float radius = 0;
};

// An item that survived culling, with what orders it: its squared distance and, for what
// lies on the ground, the height of its layer.
struct Visible {
    std::uint32_t item;
    float distance2;
    float height;
    int program;  // which mesh program draws it (lit, unlit, with a picture)
};

struct ShadowCaster {
    std::uint32_t mesh;  // MeshId value
    glm::mat4 world;
    float strength;
};

struct MeshLocations {
    GLint model, normalMatrix, viewProj, shadowMatrix, shadowNormalOffset;
    GLint base, emission, glow, gloss, texture, opacity;
    GLint lightDir, lightColour, ambient, cameraPos, fogColour, fog, shadowMap, shadowTexel;
    GLint models, normalMatrices, bases, emissionGloss, glows;  // instanced programs only
    explicit MeshLocations(const GlProgram& p)
        : model(p.uniform("uModel")), normalMatrix(p.uniform("uNormalMatrix")), viewProj(p.uniform("uViewProj")),
          shadowMatrix(p.uniform("uShadowMatrix")), shadowNormalOffset(p.uniform("uShadowNormalOffset")),
          base(p.uniform("uBase")), emission(p.uniform("uEmission")), glow(p.uniform("uGlow")),
          gloss(p.uniform("uGloss")), texture(p.uniform("uTexture")), opacity(p.uniform("uOpacity")),
          lightDir(p.uniform("uLightDir")),
          lightColour(p.uniform("uLightColour")), ambient(p.uniform("uAmbient")), cameraPos(p.uniform("uCameraPos")),
          fogColour(p.uniform("uFogColour")), fog(p.uniform("uFog")), shadowMap(p.uniform("uShadowMap")),
          shadowTexel(p.uniform("uShadowTexel")), models(p.uniform("uModels")),
          normalMatrices(p.uniform("uNormalMatrices")), bases(p.uniform("uBases")),
          emissionGloss(p.uniform("uEmissionGloss")), glows(p.uniform("uGlows")) {}
};

float maxComponent(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// What throws a shadow: solid surfaces that the sun lights and that stand above the ground.
bool castsShadow(const Material& m) { return m.castsShadow && !m.unlit && !m.onGround && m.blend == Blend::Opaque; }

float uniformScaleOf(const glm::mat4& world) {
    const glm::mat3 m(world);
    return std::sqrt(std::max({glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])}));
}

using Frustum = std::array<glm::vec4, 6>;

Frustum frustumPlanes(const glm::mat4& viewProj) {
    Frustum planes;
    const glm::mat4 t = glm::transpose(viewProj);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = t[3] + t[i];
        planes[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// How strongly a material feeds the bloom: only emission brighter than a lit white surface.
float glowOf(const Material& m) {
    return std::clamp((m.emissionStrength * maxComponent(m.emission) - 0.5f) * 0.6f, 0.0f, 1.0f);
}

// A single-level texture for a render target, filtered linearly and clamped at the edges.
GLuint makeTargetTexture(GLenum format, int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexStorage2D(GL_TEXTURE_2D, 1, format, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

GLuint makeColourTexture(int w, int h) { return makeTargetTexture(GL_RGBA8, w, h); }

GLuint makeFramebuffer(GLuint colourTexture) {
    GLuint f = 0;
    glGenFramebuffers(1, &f);
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    return f;
}

void deleteFramebuffer(GLuint& f) { if (f) glDeleteFramebuffers(1, &f); f = 0; }
void deleteTexture(GLuint& t) { if (t) glDeleteTextures(1, &t); t = 0; }
void deleteRenderbuffer(GLuint& r) { if (r) glDeleteRenderbuffers(1, &r); r = 0; }

} // namespace

struct Renderer::Impl {
    Window& window;
    const Font& font;
    Log& log;

    GlProgram shadowProgram{"shadow", shaders::shadowVertex, shaders::shadowFragment};
    SkyPass sky;
    GroundShadows groundShadows;
    // The passes over the whole picture, built when a quality level first uses them: the
    // default level never does, and each program costs the start its compile.
    GlProgram glowProgram, blurProgram, compositeProgram, glowAddProgram;
    static GlProgram& built(GlProgram& p, const char* label, const char* fragment) {
        if (!p.id()) p = GlProgram(label, shaders::fullscreenVertex, fragment);
        return p;
    }
    // The mesh program's variants, each made when a frame first needs it.
    struct MeshPass {
        GlProgram program;
        MeshLocations at;
        explicit MeshPass(GlProgram p) : program(std::move(p)), at(program) {}
    };
    std::array<std::unique_ptr<MeshPass>, shaders::MeshVariant::count> meshPasses;
    MeshPass& meshPass(const shaders::MeshVariant& v) {
        auto& slot = meshPasses[static_cast<std::size_t>(v.index())];
        if (!slot) {
            const std::string vertex = shaders::meshVertexFor(v), fragment = shaders::meshFragmentFor(v);
            slot = std::make_unique<MeshPass>(GlProgram(v.cutouts ? "mesh (see-through)" : "mesh", vertex.c_str(),
                                                        fragment.c_str()));
        }
        return *slot;
    }

    std::vector<GpuMesh> meshes;   // MeshId n is meshes[n - 1]
    std::vector<GLuint> textures;  // TextureId n is textures[n - 1]
    bool badMeshLogged = false;

    // The 3D scene's targets, remade when the drawable size or the preset changes. At full
    // scale without multisampling the scene draws straight into the window ("direct"):
    // software rasterisers pay dearly for every copy between framebuffers.
    int sceneW = 0, sceneH = 0, samples = -1;
    bool direct = false;
    bool windowHasDepth = false, windowHasStencil = false;
    // Software rasterisers (the desktop's fallback, and our tests and benchmarks) differ
    // from phone GPUs in two ways the renderer follows:
    // - A software rasteriser only starts on a frame when it is flushed, while the main
    //   thread prepares every draw first: flushed after the background and again after the
    //   solid meshes, its threads fill each part while the next is prepared. A tiled phone
    //   GPU would instead store and reload its tiles.
    // - Stretching a smaller scene up to the window costs it a picture lookup at every
    //   pixel, more than drawing the scene at full size (level 1 measured twice the time
    //   of level 3), so it ignores the render scale: lower levels still save their shadows
    //   and distance, and cost no more than higher ones.
    bool softwareRasteriser = false;
    GLuint sceneFbo = 0, sceneColourRb = 0, sceneDepthRb = 0;  // sceneColourRb only with MSAA
    GLuint resolveFbo = 0, sceneTexture = 0;                   // resolveFbo == sceneFbo without MSAA
    int glowW = 0, glowH = 0;
    std::array<GLuint, 2> glowFbo{}, glowTexture{};
    int shadowSize = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;

    GLuint emptyVao = 0;
    UiPass ui{font};
    std::vector<Visible> flat, opaque, transparent;  // on the ground, standing, see-through
    // One instanced draw's per-item values, reused.
    struct Instances {
        std::vector<glm::mat4> models;
        std::vector<glm::mat3> normalMatrices;
        std::vector<glm::vec4> bases, emissionGloss;
        std::vector<float> glows;
    } instances;
    std::vector<ShadowCaster> casters;                // this frame's, for the ground shadows
    std::vector<glm::mat4> casterWorlds;
    std::vector<float> casterStrengths;
    Frustum planes{};
    bool inFrustum(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    int drawCalls = 0;
    bool timing = false;
    PassTimes times;
    std::chrono::steady_clock::time_point passStart;

    // Ends a pass: while timing, waits for the rasteriser and books the time since the last.
    void passDone(double PassTimes::*slot) {
        if (!timing) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        times.*slot = std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    }

    Impl(Window& w, const Font& f, Log& l) : window(w), font(f), log(l) {
        glGenVertexArrays(1, &emptyVao);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint depthBits = 0, alphaBits = 0, stencilBits = 0;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        windowHasDepth = depthBits >= 16 && alphaBits >= 8;  // alpha carries the glow mask
        windowHasStencil = stencilBits >= 8;
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string renderer = name ? name : "";
        for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
            if (renderer.find(software) != std::string::npos) softwareRasteriser = true;
    }

    ~Impl() {
        releaseTargets();
        deleteFramebuffer(shadowFbo);
        deleteTexture(shadowTexture);
        for (GpuMesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        glDeleteVertexArrays(1, &emptyVao);
    }

    void releaseTargets() {
        if (resolveFbo != sceneFbo) deleteFramebuffer(resolveFbo);
        resolveFbo = 0;
        deleteFramebuffer(sceneFbo);
        deleteRenderbuffer(sceneColourRb);
        deleteRenderbuffer(sceneDepthRb);
        deleteTexture(sceneTexture);
        for (int i = 0; i < 2; ++i) {
            deleteFramebuffer(glowFbo[i]);
            deleteTexture(glowTexture[i]);
        }
        sceneW = sceneH = 0;
        samples = -1;
    }

    void makeGlowTargets(int w, int h) {
        glowW = std::max(1, w / 4);
        glowH = std::max(1, h / 4);
        for (int i = 0; i < 2; ++i) {
            glowTexture[i] = makeColourTexture(glowW, glowH);
            glowFbo[i] = makeFramebuffer(glowTexture[i]);
        }
    }

    void makeDirectTargets(int w, int h) {
        releaseTargets();
        makeGlowTargets(w, h);
        sceneW = w;
        sceneH = h;
        samples = 0;
        direct = true;
    }

    void makeSceneTargets(int w, int h, int wantedSamples) {
        releaseTargets();
        direct = false;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        const int s = std::min(wantedSamples, static_cast<int>(maxSamples));
        sceneTexture = makeColourTexture(w, h);
        resolveFbo = makeFramebuffer(sceneTexture);
        glGenRenderbuffers(1, &sceneDepthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepthRb);
        if (s > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
            glGenRenderbuffers(1, &sceneColourRb);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneColourRb);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
            glGenFramebuffers(1, &sceneFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColourRb);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            sceneFbo = resolveFbo;
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (s > 1) {
                log.write("render: " + std::to_string(s) + "x multisampling unavailable, drawing without it");
                makeSceneTargets(w, h, 0);
                return;
            }
            throw RenderError("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " scene framebuffer");
        }
        makeGlowTargets(w, h);
        sceneW = w;
        sceneH = h;
        samples = wantedSamples;
    }

    void makeShadowTarget(int size) {
        deleteFramebuffer(shadowFbo);
        deleteTexture(shadowTexture);
        shadowSize = size;
        if (size <= 0) return;
        shadowTexture = makeTargetTexture(GL_DEPTH_COMPONENT24, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log.write("render: shadow map framebuffer incomplete, drawing without shadows");
            deleteFramebuffer(shadowFbo);
            deleteTexture(shadowTexture);
            shadowSize = 0;
        }
    }

    const GpuMesh* meshOf(MeshId id) {
        if (id.value == 0 || id.value > meshes.size()) {
            if (!badMeshLogged) log.write("render: a draw item names mesh " + std::to_string(id.value) +
                                          ", which was never uploaded; such items are skipped");
            badMeshLogged = true;
            return nullptr;
        }
        return &meshes[id.value - 1];
    }

    // A material's picture as this preset draws it: detail textures only where it shows them.
    GLuint textureFor(const Material& m, const QualityPreset& preset) const {
        return m.detailTexture && !preset.detailTextures ? 0 : textureOf(m.texture);
    }
    GLuint textureOf(TextureId id) const {
        return id.value == 0 || id.value > textures.size() ? 0 : textures[id.value - 1];
    }

    void drawFullscreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }

    void drawMesh(const GpuMesh& mesh) {
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls;
    }

    void renderFrame(const RenderFrame& frame, const QualityPreset& preset, int& drawn);
    void cull(const RenderFrame& frame, const glm::mat4& viewProj, const QualityPreset& preset);
    glm::mat4 renderShadows(const RenderFrame& frame, const QualityPreset& preset, const glm::vec3& toLight,
                            const glm::vec3& forward, float& texelWorld);
    // What every mesh of a frame shares.
    struct SceneUniforms {
        glm::mat4 viewProj, shadowMatrix;
        float shadowNormalOffset, shadowTexel;
        bool shadows;
        glm::vec3 toLight, cameraPos;
    };
    SceneUniforms scene{};
    // Binds a mesh program and gives it the frame's shared uniforms.
    void useMeshPass(MeshPass& pass, const RenderFrame& frame);
    MeshPass* current = nullptr;
    void drawItems(const RenderFrame& frame, const std::vector<Visible>& list, bool blended, const QualityPreset& preset);
    // Draws list[first, end), items sharing a mesh and a picture, as one instanced draw.
    void drawInstanced(const MeshLocations& at, const RenderFrame& frame, const std::vector<Visible>& list,
                       std::size_t first, std::size_t end, const GpuMesh& mesh);
    void renderGroundShadows(const RenderFrame& frame, const glm::mat4& viewProj, float distance, bool useStencil);
    void renderGlow();
    void renderUi(const RenderFrame& frame, const glm::ivec2& drawable);
};

void Renderer::Impl::cull(const RenderFrame& frame, const glm::mat4& viewProj, const QualityPreset& preset) {
    planes = frustumPlanes(viewProj);
    flat.clear();
    opaque.clear();
    transparent.clear();
    const glm::vec3 eye = frame.camera.position;
    for (std::uint32_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const GpuMesh* mesh = meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 centre(item.world * glm::vec4(mesh->centre, 1.0f));
        const float radius = mesh->radius * uniformScaleOf(item.world);
        if (!inFrustum(centre, radius)) continue;
        const glm::vec3 d = centre - eye;
        const Material& m = item.material;
        const int program = (textureFor(m, preset) ? 2 : 0) + (m.unlit ? 1 : 0);
        std::vector<Visible>& list = m.blend != Blend::Opaque ? transparent : m.onGround ? flat : opaque;
        list.push_back({i, glm::dot(d, d), centre.y, program});
    }
    // Near to far lets depth testing skip hidden pixels; standing meshes go by program
    // first (there are a few: lit, unlit, with a picture), then by mesh, so the cones,
    // barriers and wheels of a course are drawn a mesh at a time, instanced. What lies on
    // the ground paints from the lowest layer up (the ground, its lines, decals on them),
    // needing no depth. Glass goes far to near to blend right.
    std::sort(flat.begin(), flat.end(), [](const Visible& a, const Visible& b) {
        return a.height != b.height ? a.height < b.height : a.distance2 < b.distance2;
    });
    std::sort(opaque.begin(), opaque.end(), [&](const Visible& a, const Visible& b) {
        if (a.program != b.program) return a.program < b.program;
        const std::uint32_t meshA = frame.items[a.item].mesh.value, meshB = frame.items[b.item].mesh.value;
        return meshA != meshB ? meshA < meshB : a.distance2 < b.distance2;
    });
    std::sort(transparent.begin(), transparent.end(),
              [](const Visible& a, const Visible& b) { return a.distance2 > b.distance2; });
}

glm::mat4 Renderer::Impl::renderShadows(const RenderFrame& frame, const QualityPreset& preset,
                                        const glm::vec3& toLight, const glm::vec3& forward, float& texelWorld) {
    // Cover a sphere ahead of the camera; snap it to whole texels so shadows do not crawl
    // as the camera moves.
    const float radius = preset.shadowDistance * 0.5f;
    const float towardsLight = 40.0f;  // casters this far outside the sphere still count
    const glm::vec3 centre = frame.camera.position + forward * radius;
    const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toLight, up);
    texelWorld = 2.0f * radius / static_cast<float>(shadowSize);
    glm::vec3 c(lightView * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texelWorld) * texelWorld;
    c.y = std::floor(c.y / texelWorld) * texelWorld;
    const glm::mat4 lightProj =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -(c.z + radius + towardsLight), -(c.z - radius));
    const glm::mat4 lightMatrix = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    shadowProgram.use();
    const GLint lightModel = shadowProgram.uniform("uLightModel");
    for (const DrawItem& item : frame.items) {
        const Material& m = item.material;
        if (!castsShadow(m)) continue;
        const GpuMesh* mesh = meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 p(lightView * item.world * glm::vec4(mesh->centre, 1.0f));
        const float reach = radius + mesh->radius * uniformScaleOf(item.world);
        if (std::abs(p.x - c.x) > reach || std::abs(p.y - c.y) > reach) continue;
        const glm::mat4 mvp = lightMatrix * item.world;
        glUniformMatrix4fv(lightModel, 1, GL_FALSE, glm::value_ptr(mvp));
        drawMesh(*mesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    return bias * lightMatrix;
}

void Renderer::Impl::useMeshPass(MeshPass& pass, const RenderFrame& frame) {
    const SceneUniforms& u = scene;
    current = &pass;
    const MeshLocations& at = pass.at;
    pass.program.use();
    glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, glm::value_ptr(u.viewProj));
    glUniformMatrix4fv(at.shadowMatrix, 1, GL_FALSE, glm::value_ptr(u.shadowMatrix));
    glUniform1f(at.shadowNormalOffset, u.shadowNormalOffset);
    glUniform1f(at.shadowTexel, u.shadowTexel);
    glUniform1i(at.texture, 0);
    glUniform1i(at.shadowMap, 1);
    glUniform3fv(at.lightDir, 1, glm::value_ptr(u.toLight));
    glUniform3fv(at.lightColour, 1, glm::value_ptr(frame.light.colour));
    glUniform3fv(at.ambient, 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(at.cameraPos, 1, glm::value_ptr(u.cameraPos));
    glUniform3fv(at.fogColour, 1, glm::value_ptr(frame.fog.colour));
    const bool fogOn = frame.fog.end > frame.fog.start;
    glUniform2f(at.fog, fogOn ? frame.fog.start : 0.0f, fogOn ? 1.0f / (frame.fog.end - frame.fog.start) : 0.0f);
}

void Renderer::Impl::drawItems(const RenderFrame& frame, const std::vector<Visible>& list, bool blended,
                               const QualityPreset& preset) {
    shaders::MeshVariant variant;
    variant.cutouts = blended;
    variant.pixelLighting = preset.pixelLighting;
    variant.shadowTaps = scene.shadows ? preset.shadowTaps : 0;
    variant.glow = preset.glow;
    for (std::size_t k = 0; k < list.size();) {
        const DrawItem& item = frame.items[list[k].item];
        const Material& m = item.material;
        const GpuMesh& mesh = meshes[item.mesh.value - 1];
        const GLuint texture = textureFor(m, preset);
        variant.textured = texture != 0;
        variant.unlit = m.unlit;
        MeshPass& pass = meshPass(variant);
        if (&pass != current) useMeshPass(pass, frame);
        const MeshLocations& at = pass.at;
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        if (variant.instanced()) {
            std::size_t end = k + 1;
            while (end < list.size() && end - k < static_cast<std::size_t>(shaders::meshInstancesPerDraw)) {
                const DrawItem& next = frame.items[list[end].item];
                if (next.mesh.value != item.mesh.value || next.material.unlit != m.unlit ||
                    textureFor(next.material, preset) != texture)
                    break;
                ++end;
            }
            drawInstanced(at, frame, list, k, end, mesh);
            k = end;
            continue;
        }
        ++k;
        glUniformMatrix4fv(at.model, 1, GL_FALSE, glm::value_ptr(item.world));
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
        glUniformMatrix3fv(at.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(at.base, 1, glm::value_ptr(m.baseColour));
        const glm::vec3 emission = m.emission * m.emissionStrength;
        glUniform3fv(at.emission, 1, glm::value_ptr(emission));
        const float opacity = blended ? std::clamp(m.baseColour.a, 0.0f, 1.0f) : 1.0f;
        glUniform1f(at.glow, glowOf(m) * opacity);
        glUniform1f(at.gloss, m.gloss);
        glUniform1f(at.opacity, opacity);
        if (blended) {
            glBlendColor(0, 0, 0, opacity);
            glBlendFuncSeparate(GL_CONSTANT_ALPHA, m.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_CONSTANT_ALPHA,
                                GL_ONE, GL_ONE);
        }
        drawMesh(mesh);
    }
}

void Renderer::Impl::drawInstanced(const MeshLocations& at, const RenderFrame& frame,
                                   const std::vector<Visible>& list, std::size_t first, std::size_t end,
                                   const GpuMesh& mesh) {
    Instances& in = instances;
    in.models.clear();
    in.normalMatrices.clear();
    in.bases.clear();
    in.emissionGloss.clear();
    in.glows.clear();
    for (std::size_t i = first; i < end; ++i) {
        const DrawItem& item = frame.items[list[i].item];
        const Material& m = item.material;
        in.models.push_back(item.world);
        in.normalMatrices.push_back(glm::inverseTranspose(glm::mat3(item.world)));
        in.bases.push_back(m.baseColour);
        in.emissionGloss.emplace_back(m.emission * m.emissionStrength, m.gloss);
        in.glows.push_back(glowOf(m));
    }
    const auto count = static_cast<GLsizei>(end - first);
    glUniformMatrix4fv(at.models, count, GL_FALSE, glm::value_ptr(in.models[0]));
    glUniformMatrix3fv(at.normalMatrices, count, GL_FALSE, glm::value_ptr(in.normalMatrices[0]));
    glUniform4fv(at.bases, count, glm::value_ptr(in.bases[0]));
    glUniform4fv(at.emissionGloss, count, glm::value_ptr(in.emissionGloss[0]));
    glUniform1fv(at.glows, count, in.glows.data());
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++drawCalls;
}

void Renderer::Impl::renderGroundShadows(const RenderFrame& frame, const glm::mat4& viewProj, float distance,
                                         bool useStencil) {
    const glm::vec3 travel = frame.light.direction;
    const float darkness = GroundShadows::darknessFor(travel, frame.light.colour, frame.light.ambient);
    const bool fogOn = frame.fog.end > frame.fog.start;
    if (!groundShadows.begin(viewProj, travel, darkness, fogOn ? frame.fog.start : 0.0f,
                             fogOn ? 1.0f / (frame.fog.end - frame.fog.start) : 0.0f, useStencil))
        return;
    // Casters out of view may still throw their shadow into it: test the sphere around the
    // caster that its shadow stays inside.
    const float reach = GroundShadows::reachFor(travel);
    casters.clear();
    for (const DrawItem& item : frame.items) {
        if (!castsShadow(item.material)) continue;
        const GpuMesh* mesh = meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 centre(item.world * glm::vec4(mesh->centre, 1.0f));
        const float radius = mesh->radius * uniformScaleOf(item.world);
        if (!inFrustum(centre, (radius + std::max(0.0f, centre.y)) * reach)) continue;
        // Far off, a shadow is a few pixels in the fog: they fade out over the last stretch
        // instead of popping.
        const float away = glm::distance(centre, frame.camera.position) - radius;
        const float strength = std::clamp((distance - away) / (distance * 0.25f), 0.0f, 1.0f);
        if (strength > 0.0f) casters.push_back({item.mesh.value, item.world, strength});
    }
    // A course repeats its cones, barriers and wheels: one draw for each mesh.
    std::stable_sort(casters.begin(), casters.end(),
                     [](const ShadowCaster& a, const ShadowCaster& b) { return a.mesh < b.mesh; });
    for (std::size_t first = 0; first < casters.size();) {
        std::size_t end = first;
        while (end < casters.size() && casters[end].mesh == casters[first].mesh &&
               end - first < static_cast<std::size_t>(shaders::groundShadowCastersPerDraw))
            ++end;
        casterWorlds.clear();
        casterStrengths.clear();
        for (std::size_t i = first; i < end; ++i) {
            casterWorlds.push_back(casters[i].world);
            casterStrengths.push_back(casters[i].strength);
        }
        const auto count = static_cast<GLsizei>(end - first);
        groundShadows.setCasters(casterWorlds.data(), casterStrengths.data(), count);
        const GpuMesh& mesh = meshes[casters[first].mesh - 1];
        glBindVertexArray(mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++drawCalls;
        first = end;
    }
    groundShadows.end();
    current = nullptr;
}

void Renderer::Impl::renderGlow() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glm::vec2 texel(1.0f / static_cast<float>(sceneW), 1.0f / static_cast<float>(sceneH));
    GLuint source = sceneTexture;
    if (direct) {
        // Shrink the window's picture (glow mask in alpha) first; the extract pass then
        // reads a quarter of the pixels.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glowFbo[1]);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, glowW, glowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        source = glowTexture[1];
        texel = glm::vec2(0.5f / static_cast<float>(glowW), 0.5f / static_cast<float>(glowH));
    }
    glViewport(0, 0, glowW, glowH);
    glBindFramebuffer(GL_FRAMEBUFFER, glowFbo[0]);
    built(glowProgram, "glow", shaders::glowExtractFragment).use();
    glUniform1i(glowProgram.uniform("uScene"), 0);
    glUniform2fv(glowProgram.uniform("uTexel"), 1, glm::value_ptr(texel));
    glBindTexture(GL_TEXTURE_2D, source);
    drawFullscreen();
    built(blurProgram, "blur", shaders::blurFragment).use();
    glUniform1i(blurProgram.uniform("uSource"), 0);
    const GLint step = blurProgram.uniform("uStep");
    // Two rounds, the second twice as wide: a tight core and a soft halo.
    for (const float spread : {1.0f, 2.0f}) {
        glBindFramebuffer(GL_FRAMEBUFFER, glowFbo[1]);
        glBindTexture(GL_TEXTURE_2D, glowTexture[0]);
        glUniform2f(step, spread / static_cast<float>(glowW), 0.0f);
        drawFullscreen();
        glBindFramebuffer(GL_FRAMEBUFFER, glowFbo[0]);
        glBindTexture(GL_TEXTURE_2D, glowTexture[1]);
        glUniform2f(step, 0.0f, spread / static_cast<float>(glowH));
        drawFullscreen();
    }
}

void Renderer::Impl::renderUi(const RenderFrame& frame, const glm::ivec2& drawable) {
    drawCalls += ui.draw(frame.ui, drawable, [this](TextureId id) { return textureOf(id); });
}

void Renderer::Impl::renderFrame(const RenderFrame& frame, const QualityPreset& preset, int& drawn) {
    drawCalls = 0;
    times = {};
    if (timing) {
        glFinish();
        passStart = std::chrono::steady_clock::now();
    }
    const glm::ivec2 drawable = window.drawableSize();
    if (drawable.x <= 0 || drawable.y <= 0) return;
    const float scale = softwareRasteriser ? 1.0f : preset.renderScale;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.x) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.y) * scale)));
    const bool wantDirect = windowHasDepth && preset.msaaSamples <= 1 && w == drawable.x && h == drawable.y;
    if (w != sceneW || h != sceneH || wantDirect != direct || (!wantDirect && samples != preset.msaaSamples)) {
        if (wantDirect) makeDirectTargets(w, h);
        else makeSceneTargets(w, h, preset.msaaSamples);
    }
    if (shadowSize != preset.shadowMapSize) makeShadowTarget(preset.shadowMapSize);

    const Camera& cam = frame.camera;
    const float aspect = cam.aspect > 0 ? cam.aspect : static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
    const float farPlane = cam.farPlane > 0 ? cam.farPlane : preset.drawDistance;
    const float nearPlane = std::clamp(cam.nearPlane, 0.01f, farPlane * 0.5f);
    const glm::mat4 proj = glm::perspective(glm::radians(cam.fovYDegrees), aspect, nearPlane, farPlane);
    const glm::mat4 cameraPose = glm::translate(glm::mat4(1.0f), cam.position) * glm::mat4_cast(cam.rotation);
    const glm::mat4 view = glm::inverse(cameraPose);
    const glm::mat4 viewProj = proj * view;
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraPose[2]) * -1.0f);
    const glm::vec3 toLight = glm::length(frame.light.direction) > 0 ? glm::normalize(-frame.light.direction)
                                                                      : glm::vec3(0.0f, 1.0f, 0.0f);
    cull(frame, viewProj, preset);
    drawn = static_cast<int>(flat.size() + opaque.size() + transparent.size());

    glm::mat4 shadowMatrix(0.0f);
    float texelWorld = 0;
    const bool shadows = shadowSize > 0;
    if (shadows) shadowMatrix = renderShadows(frame, preset, toLight, forward, texelWorld);
    passDone(&PassTimes::shadows);

    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : sceneFbo);
    glViewport(0, 0, sceneW, sceneH);
    glDepthMask(GL_TRUE);
    // The clear is the sky far below the horizon, which the sky pass leaves out. Alpha
    // carries the glow mask when there is glow; without, it stays opaque from the clear on,
    // which saves a pass over the whole window at the end.
    glClearColor(frame.sky.ground.r, frame.sky.ground.g, frame.sky.ground.b, preset.glow ? 0.0f : 1.0f);
    const bool flatShadows = preset.groundShadows && !shadows;
    const bool hasStencil = direct ? windowHasStencil : true;
    GLbitfield clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // Depth and stencil share their pixels: clearing one alone would have to keep the other.
    if (hasStencil) {
        glStencilMask(0xff);
        glClearStencil(0);
        clear |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(clear);
    if (!preset.glow) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    SkyView skyView;
    skyView.viewProj = viewProj;
    skyView.rotationProj = proj * glm::mat4(glm::mat3(view));
    skyView.cameraPos = cam.position;
    skyView.toSun = toLight;
    skyView.sunColour = frame.light.colour;
    skyView.sunStrength = frame.sky.stars ? 0.35f : 1.0f;  // a starry sky's sun is the moon
    skyView.drawableHeight = drawable.y;
    drawCalls += sky.draw(frame.sky, skyView);
    passDone(&PassTimes::sky);

    scene = {viewProj, shadowMatrix, texelWorld * 1.5f, shadows ? 0.75f / static_cast<float>(shadowSize) : 0.0f,
             shadows, toLight, cam.position};
    current = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Nothing is beneath the ground and the camera stays above it, so what lies on it
    // needs no depth at all: it goes down first, over the sky, and whatever stands on it
    // paints over it. No depth test or write at most of the pixels of the screen.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawItems(frame, flat, false, preset);
    if (softwareRasteriser) glFlush();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    drawItems(frame, opaque, false, preset);
    if (softwareRasteriser) glFlush();
    if (flatShadows) renderGroundShadows(frame, viewProj, preset.shadowDistance, hasStencil);
    passDone(&PassTimes::opaque);

    if (!transparent.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);  // see-through: what lies behind still shows
        glEnable(GL_CULL_FACE);
        current = nullptr;
        glEnable(GL_BLEND);
        // Colour blends by the material's opacity; alpha keeps the strongest glow seen.
        glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
        drawItems(frame, transparent, true, preset);
        glDisable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
    }
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    passDone(&PassTimes::transparent);

    if (direct) {
        const GLenum depth = GL_DEPTH;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);  // tiled GPUs need not write it back
        if (preset.glow) {
            renderGlow();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, drawable.x, drawable.y);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
            built(glowAddProgram, "glow add", shaders::glowAddFragment).use();
            glUniform1i(glowAddProgram.uniform("uGlow"), 0);
            glUniform1f(glowAddProgram.uniform("uGlowStrength"), 1.6f);
            glBindTexture(GL_TEXTURE_2D, glowTexture[0]);
            drawFullscreen();
            glDisable(GL_BLEND);
            // The glow mask must not reach the screen as window transparency.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        passDone(&PassTimes::glow);
        renderUi(frame, drawable);
        glBindVertexArray(0);
        passDone(&PassTimes::ui);
        return;
    }
    if (sceneFbo != resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);  // tiled GPUs need not write it back

    if (preset.glow) renderGlow();

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    built(compositeProgram, "composite", shaders::compositeFragment).use();
    glUniform1i(compositeProgram.uniform("uScene"), 0);
    glUniform1i(compositeProgram.uniform("uGlow"), 1);
    glUniform1f(compositeProgram.uniform("uGlowStrength"), preset.glow ? 1.6f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glowTexture[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    drawFullscreen();
    passDone(&PassTimes::glow);

    renderUi(frame, drawable);
    glBindVertexArray(0);
    passDone(&PassTimes::ui);
}

Renderer::Renderer(Window& window, const Font& font, Log& log)
    : impl_(std::make_unique<Impl>(window, font, log)), preset_(&qualityPreset(3)) {}

Renderer::~Renderer() = default;

void Renderer::setQuality(int level) { preset_ = &qualityPreset(level); }

MeshId Renderer::upload(const MeshData& data) {
    const std::size_t n = data.positions.size();
    if (n == 0 || data.indices.empty() || data.indices.size() % 3 != 0)
        throw RenderError("cannot upload a mesh without whole triangles");
    if (data.normals.size() != n || (!data.colours.empty() && data.colours.size() != n) ||
        (!data.uvs.empty() && data.uvs.size() != n))
        throw RenderError("cannot upload a mesh whose normals, colours or UVs do not match its positions");
    const auto worst = *std::max_element(data.indices.begin(), data.indices.end());
    if (worst >= n)
        throw RenderError("cannot upload a mesh: index " + std::to_string(worst) + " past its " + std::to_string(n) +
                          " vertices");
    std::vector<GpuVertex> vertices(n);
    glm::vec3 low = data.positions[0], high = data.positions[0];
    for (std::size_t i = 0; i < n; ++i) {
        vertices[i] = {data.positions[i], data.normals[i], data.colours.empty() ? glm::vec4(1.0f) : data.colours[i],
                       data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i]};
        low = glm::min(low, data.positions[i]);
        high = glm::max(high, data.positions[i]);
    }
    GpuMesh mesh;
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
    impl_->meshes.push_back(mesh);
    return MeshId{static_cast<std::uint32_t>(impl_->meshes.size())};
}

TextureId Renderer::uploadTexture(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) throw RenderError("cannot upload an empty texture");
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels are made here: the GL's own generation draws with a program of its
    // own, which a software rasteriser compiles at the first texture, a sixth of a second
    // of the start.
    PixelImage level{width, height, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) * height * 4)};
    for (GLint i = 1; level.width > 1 || level.height > 1; ++i) {
        level = halfSize(level);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Bilinear within the nearest mip level: half the texel reads of trilinear, and on the
    // grain and pictures the game draws the difference does not show.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    impl_->textures.push_back(t);
    return TextureId{static_cast<std::uint32_t>(impl_->textures.size())};
}

TextureId Renderer::loadTexture(const std::string& path) {
    std::string error;
    const PixelImage image = loadImage(path, error);
    if (image.empty()) {
        impl_->log.write("render: cannot load picture " + error);
        return {};
    }
    return uploadTexture(image);
}

void Renderer::render(const RenderFrame& frame) { impl_->renderFrame(frame, *preset_, drawnItems_); }

int Renderer::drawCalls() const { return impl_->drawCalls; }
void Renderer::setPassTiming(bool on) { impl_->timing = on; }
const PassTimes& Renderer::passTimes() const { return impl_->times; }

PixelImage Renderer::readPixels() {
    const glm::ivec2 size = impl_->window.drawableSize();
    PixelImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    if (image.empty()) return {};
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top; pictures run top to bottom.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Renderer::screenshot(const std::string& path) {
    const PixelImage image = readPixels();
    if (writePng(path, image)) return true;
    impl_->log.write("render: cannot write screenshot " + path);
    return false;
}

} // namespace np
