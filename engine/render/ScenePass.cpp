#include "engine/render/ScenePass.h"

#include "engine/render/GpuAssets.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace np {
namespace {

float maxComponent(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

// How strongly a material feeds the bloom: only emission brighter than a lit white surface.
float glowOf(const Material& m) {
    return std::clamp((m.emissionStrength * maxComponent(m.emission) - 0.5f) * 0.6f, 0.0f, 1.0f);
}

// Per-pixel lighting shows only in the highlights of glossy paint: flat faces without gloss
// come out the same per vertex, at a fraction of the cost.
bool litPerPixel(const Material& m, const QualityPreset& preset) {
    return preset.pixelLighting && m.gloss > 0.0f && !m.unlit;
}

std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& viewProj) {
    std::array<glm::vec4, 6> planes;
    const glm::mat4 t = glm::transpose(viewProj);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = t[3] + t[i];
        planes[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

} // namespace

ScenePass::MeshLocations::MeshLocations(const GlProgram& p)
    : model(p.uniform("uModel")), normalMatrix(p.uniform("uNormalMatrix")), viewProj(p.uniform("uViewProj")),
      shadowMatrix(p.uniform("uShadowMatrix")), shadowNormalOffset(p.uniform("uShadowNormalOffset")),
      base(p.uniform("uBase")), emission(p.uniform("uEmission")), glow(p.uniform("uGlow")),
      gloss(p.uniform("uGloss")), texture(p.uniform("uTexture")), opacity(p.uniform("uOpacity")),
      lightDir(p.uniform("uLightDir")), lightColour(p.uniform("uLightColour")), ambient(p.uniform("uAmbient")),
      cameraPos(p.uniform("uCameraPos")), fogColour(p.uniform("uFogColour")), fog(p.uniform("uFog")),
      shadowMap(p.uniform("uShadowMap")), shadowTexel(p.uniform("uShadowTexel")), models(p.uniform("uModels")),
      normalMatrices(p.uniform("uNormalMatrices")), bases(p.uniform("uBases")),
      emissionGloss(p.uniform("uEmissionGloss")), glows(p.uniform("uGlows")) {}

ScenePass::ScenePass(bool flushBetweenLayers) : flushBetweenLayers_(flushBetweenLayers) {}
ScenePass::~ScenePass() = default;

ScenePass::MeshProgram& ScenePass::meshProgram(const shaders::MeshVariant& v) {
    auto& slot = programs_[static_cast<std::size_t>(v.index())];
    if (!slot) {
        const std::string vertex = shaders::meshVertexFor(v), fragment = shaders::meshFragmentFor(v);
        slot = std::make_unique<MeshProgram>(
            GlProgram(v.cutouts ? "mesh (see-through)" : "mesh", vertex.c_str(), fragment.c_str()));
    }
    return *slot;
}

bool ScenePass::warmOne(const QualityPreset& preset) {
    if (preset.groundShadows && groundShadows_.warm()) return true;
    // Every variant a material can ask for at this preset: see-through or not, with a
    // picture or not, unlit or lit (per pixel too where the preset lights so), reading the
    // shadow map or not where there is one.
    for (const bool cutouts : {false, true})
        for (const bool textured : {false, true})
            for (const bool unlit : {false, true})
                for (const bool pixel : {false, preset.pixelLighting && !unlit})
                    for (const int taps : {0, preset.shadowMapSize > 0 ? preset.shadowTaps : 0}) {
                        shaders::MeshVariant v;
                        v.cutouts = cutouts;
                        v.textured = textured;
                        v.unlit = unlit;
                        v.pixelLighting = pixel;
                        v.shadowTaps = taps;
                        v.glow = preset.glow;
                        if (programs_[static_cast<std::size_t>(v.index())]) continue;
                        meshProgram(v);
                        return true;
                    }
    return false;
}

bool ScenePass::inFrustum(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// A material's picture as this preset draws it: detail textures only where it shows them.
GLuint ScenePass::textureFor(const Material& m, const QualityPreset& preset, const GpuAssets& assets) const {
    return m.detailTexture && !preset.detailTextures ? 0 : assets.textureOf(m.texture);
}

int ScenePass::cull(const RenderFrame& frame, const FrameView& view, const QualityPreset& preset,
                    const GpuAssets& assets) {
    planes_ = frustumPlanes(view.viewProj);
    flat_.clear();
    opaque_.clear();
    shells_.clear();
    transparent_.clear();
    const glm::vec3 eye = frame.camera.position;
    for (std::uint32_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const GpuMesh* mesh = assets.meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 centre = mesh->centreIn(item.world);
        if (!inFrustum(centre, mesh->radiusIn(item.world))) continue;
        const glm::vec3 d = centre - eye;
        const Material& m = item.material;
        const int program = (litPerPixel(m, preset) ? 4 : 0) + (textureFor(m, preset, assets) ? 2 : 0) + (m.unlit ? 1 : 0);
        std::vector<Visible>& list = m.blend != Blend::Opaque ? transparent_
                                     : m.onGround             ? flat_
                                     : m.backFaces            ? shells_
                                                              : opaque_;
        list.push_back({i, glm::dot(d, d), centre.y, program});
    }
    // Near to far lets depth testing skip hidden pixels; standing meshes go by program
    // first (there are a few: lit, unlit, with a picture, lit per pixel), then by mesh, so the meshes a
    // scene repeats are drawn a mesh at a time, instanced. What lies on the ground paints
    // from the lowest layer up (the ground, its lines, decals on them), needing no depth.
    // Glass goes far to near to blend right.
    std::sort(flat_.begin(), flat_.end(), [](const Visible& a, const Visible& b) {
        return a.height != b.height ? a.height < b.height : a.distance2 < b.distance2;
    });
    std::sort(opaque_.begin(), opaque_.end(), [&](const Visible& a, const Visible& b) {
        if (a.program != b.program) return a.program < b.program;
        const std::uint32_t meshA = frame.items[a.item].mesh.value, meshB = frame.items[b.item].mesh.value;
        return meshA != meshB ? meshA < meshB : a.distance2 < b.distance2;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Visible& a, const Visible& b) { return a.distance2 > b.distance2; });
    return static_cast<int>(flat_.size() + opaque_.size() + shells_.size() + transparent_.size());
}

int ScenePass::drawSolid(const RenderFrame& frame, const FrameView& view, const ShadowMap& shadows,
                         const QualityPreset& preset, const GpuAssets& assets, bool stencil) {
    scene_ = {view.viewProj, shadows, view.toLight, view.cameraPos};
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows.texture);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Nothing is beneath the ground and the camera stays above it, so what lies on it
    // needs no depth at all: it goes down first, over the sky, and whatever stands on it
    // paints over it. No depth test or write at most of the pixels of the screen.
    glDepthMask(GL_FALSE);
    int calls = drawItems(frame, flat_, false, preset, assets, preset.mapOnGround);
    if (flushBetweenLayers_) glFlush();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    calls += drawItems(frame, opaque_, false, preset, assets, true);
    if (!shells_.empty()) {
        glCullFace(GL_FRONT);
        calls += drawItems(frame, shells_, false, preset, assets, true);
        glCullFace(GL_BACK);
    }
    if (flushBetweenLayers_) glFlush();
    // A screen without meshes (a menu) throws no shadow, nor compiles the program for one.
    if (preset.groundShadows && !frame.items.empty())
        calls += drawGroundShadows(frame, preset.shadowDistance, assets, stencil);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

int ScenePass::drawSeeThrough(const RenderFrame& frame, const QualityPreset& preset, const GpuAssets& assets) {
    if (transparent_.empty()) return 0;
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, scene_.shadows.texture);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);  // see-through: what lies behind still shows
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Colour blends by the material's opacity; alpha keeps the strongest glow seen.
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    const int calls = drawItems(frame, transparent_, true, preset, assets, true);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

void ScenePass::useMeshProgram(MeshProgram& p, const RenderFrame& frame) {
    const SceneUniforms& u = scene_;
    current_ = &p;
    const MeshLocations& at = p.at;
    p.program.use();
    glUniformMatrix4fv(at.viewProj, 1, GL_FALSE, glm::value_ptr(u.viewProj));
    glUniformMatrix4fv(at.shadowMatrix, 1, GL_FALSE, glm::value_ptr(u.shadows.matrix));
    glUniform1f(at.shadowNormalOffset, u.shadows.normalOffset);
    glUniform1f(at.shadowTexel, u.shadows.texel);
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

int ScenePass::drawItems(const RenderFrame& frame, const std::vector<Visible>& list, bool blended,
                         const QualityPreset& preset, const GpuAssets& assets, bool readMap) {
    shaders::MeshVariant variant;
    variant.cutouts = blended;
    variant.shadowTaps = scene_.shadows.on() && readMap ? preset.shadowTaps : 0;
    variant.glow = preset.glow;
    int calls = 0;
    for (std::size_t k = 0; k < list.size();) {
        const DrawItem& item = frame.items[list[k].item];
        const Material& m = item.material;
        const GpuMesh& mesh = assets.mesh(item.mesh);
        const GLuint texture = textureFor(m, preset, assets);
        variant.textured = texture != 0;
        variant.unlit = m.unlit;
        variant.pixelLighting = litPerPixel(m, preset);
        MeshProgram& program = meshProgram(variant);
        if (&program != current_) useMeshProgram(program, frame);
        const MeshLocations& at = program.at;
        if (texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        ++calls;
        if (variant.instanced()) {
            std::size_t end = k + 1;
            while (end < list.size() && end - k < static_cast<std::size_t>(shaders::meshInstancesPerDraw)) {
                const DrawItem& next = frame.items[list[end].item];
                if (next.mesh.value != item.mesh.value || next.material.unlit != m.unlit ||
                    litPerPixel(next.material, preset) || textureFor(next.material, preset, assets) != texture)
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
        mesh.draw();
    }
    return calls;
}

void ScenePass::drawInstanced(const MeshLocations& at, const RenderFrame& frame, const std::vector<Visible>& list,
                              std::size_t first, std::size_t end, const GpuMesh& mesh) {
    Instances& in = instances_;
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
    mesh.drawInstanced(count);
}

int ScenePass::drawGroundShadows(const RenderFrame& frame, float distance, const GpuAssets& assets, bool stencil) {
    const glm::vec3 travel = frame.light.direction;
    const float darkness = GroundShadows::darknessFor(travel, frame.light.colour, frame.light.ambient);
    const bool fogOn = frame.fog.end > frame.fog.start;
    if (!groundShadows_.begin(scene_.viewProj, travel, darkness, fogOn ? frame.fog.start : 0.0f,
                              fogOn ? 1.0f / (frame.fog.end - frame.fog.start) : 0.0f, stencil))
        return 0;
    // Casters out of view may still throw their shadow into it: test the sphere around the
    // caster that its shadow stays inside.
    const float reach = GroundShadows::reachFor(travel);
    casters_.clear();
    for (const DrawItem& item : frame.items) {
        if (!throwsShadow(item.material)) continue;
        const GpuMesh* mesh = assets.meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 centre = mesh->centreIn(item.world);
        const float radius = mesh->radiusIn(item.world);
        if (!inFrustum(centre, (radius + std::max(0.0f, centre.y)) * reach)) continue;
        // Far off, a shadow is a few pixels in the fog: they fade out over the last stretch
        // instead of popping.
        const float away = glm::distance(centre, frame.camera.position) - radius;
        const float strength = std::clamp((distance - away) / (distance * 0.25f), 0.0f, 1.0f);
        if (strength > 0.0f)
            casters_.push_back({item.mesh.value, item.world, strength, static_cast<std::uint32_t>(casters_.size())});
    }
    // A scene repeats its meshes: one draw for each, the casters of a mesh in the frame's
    // order. A plain sort on both keys needs no buffer, so a frame allocates nothing here.
    std::sort(casters_.begin(), casters_.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.order < b.order;
    });
    int calls = 0;
    for (std::size_t first = 0; first < casters_.size();) {
        std::size_t end = first;
        while (end < casters_.size() && casters_[end].mesh == casters_[first].mesh &&
               end - first < static_cast<std::size_t>(shaders::groundShadowCastersPerDraw))
            ++end;
        casterWorlds_.clear();
        casterStrengths_.clear();
        for (std::size_t i = first; i < end; ++i) {
            casterWorlds_.push_back(casters_[i].world);
            casterStrengths_.push_back(casters_[i].strength);
        }
        const auto count = static_cast<GLsizei>(end - first);
        groundShadows_.setCasters(casterWorlds_.data(), casterStrengths_.data(), count);
        assets.mesh(MeshId{casters_[first].mesh}).drawInstanced(count);
        ++calls;
        first = end;
    }
    groundShadows_.end();
    current_ = nullptr;
    return calls;
}

} // namespace np
