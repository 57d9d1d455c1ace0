/*
 * Renders the depth of shadow-throwing meshes as the sun sees them, then publishes the texture
 * with the matrix and offsets needed to look it up. The target must first be sized by fit; draw
 * then picks a light-space box ahead of the camera, culls items against it and fills map_ last.
 * The program compiles on first use, through either warm or draw.
 */
#include "engine/render/ShadowPass.h"

#include "engine/log/Log.h"
#include "engine/render/GlTargets.h"
#include "engine/render/GpuAssets.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace np {

ShadowPass::ShadowPass(Log& log) : log_(log), program_("shadow", shaders::shadowVertex, shaders::shadowFragment) {}

// The uniform location is fetched when build() reports true, so draw must come through here before
// it sets lightModel_.
const GlProgram& ShadowPass::program() {
    if (program_.build()) lightModel_ = program_.program().uniform("uLightModel");
    return program_.program();
}

bool ShadowPass::warm() {
    if (program_.built()) return false;
    program();
    return true;
}

ShadowPass::~ShadowPass() { release(); }

void ShadowPass::release() {
    deleteFramebuffer(fbo_);
    deleteTexture(texture_);
}

void ShadowPass::fit(int size) {
    if (size == size_) return;
    release();
    size_ = size;
    if (size <= 0) return;
    texture_ = makeTargetTexture(GL_DEPTH_COMPONENT24, size, size);
    // The shaders read this through sampler2DShadow, which needs compare mode; LEQUAL yields 1
    // (lit) where the looked-up depth is no farther than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.write("render: shadow map framebuffer incomplete, drawing without shadows");
        release();
        // A zero size makes draw return early with an empty map.
        size_ = 0;
    }
}

int ShadowPass::draw(const RenderFrame& frame, const FrameView& view, const QualityPreset& preset,
                     const GpuAssets& assets) {
    map_ = {};
    if (size_ <= 0) return 0;
    // Cover a sphere ahead of the camera; snap it to whole texels so shadows do not crawl
    // as the camera moves.
    const float radius = preset.shadowDistance * 0.5f;
    const float towardsLight = 40.0f;  // casters this far outside the sphere still count
    const glm::vec3& toLight = view.toLight;
    const glm::vec3 centre = frame.camera.position + view.forward * radius;
    // An up vector parallel to the light would leave lookAt without a valid basis.
    const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking from the origin makes this a pure rotation, so the texel grid stays put while the
    // camera moves.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toLight, up);
    // With radius 32 and size 1024 a texel is 0.0625 wide, so c.x = 10.10 snaps to 10.0625.
    const float texelWorld = 2.0f * radius / static_cast<float>(size_);
    glm::vec3 c(lightView * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texelWorld) * texelWorld;
    c.y = std::floor(c.y / texelWorld) * texelWorld;
    // View space looks down -z, hence the negated bounds; the near side reaches towardsLight
    // further to the sun.
    const glm::mat4 lightProj =
        glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -(c.z + radius + towardsLight), -(c.z - radius));
    const glm::mat4 lightMatrix = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    program().use();
    int calls = 0;
    for (const DrawItem& item : frame.items) {
        if (!throwsShadow(item.material)) continue;
        const GpuMesh* mesh = assets.meshOf(item.mesh);
        if (!mesh) continue;
        const glm::vec3 p(lightView * item.world * glm::vec4(mesh->centre, 1.0f));
        const float reach = radius + mesh->radiusIn(item.world);
        if (std::abs(p.x - c.x) > reach || std::abs(p.y - c.y) > reach) continue;
        const glm::mat4 mvp = lightMatrix * item.world;
        glUniformMatrix4fv(lightModel_, 1, GL_FALSE, glm::value_ptr(mvp));
        mesh->draw();
        ++calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);

    // Column-major: scales by 0.5, then adds 0.5, taking clip -1..1 to 0..1.
    const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    map_.texture = texture_;
    map_.matrix = bias * lightMatrix;
    map_.normalOffset = texelWorld * 1.5f;
    map_.texel = 0.75f / static_cast<float>(size_);
    return calls;
}

} // namespace np
