#pragma once
// The shadow map (quality 4 and up): depth seen from the sun over a sphere ahead of the
// camera, which the lit mesh programs then compare against. Snapped to whole texels so that
// shadows do not crawl as the camera moves. Main thread only, with the GL context current.
#include "engine/render/FrameView.h"
#include "engine/render/LazyProgram.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

namespace np {

class GpuAssets;
class Log;

// This frame's map as the mesh programs read it.
struct ShadowMap {
    GLuint texture = 0;            // depth, compared on lookup; 0 when the frame has no map
    glm::mat4 matrix{0.0f};        // world to the map's texture coordinates and depth
    float normalOffset = 0;        // metres a surface moves along its normal before the lookup
    float texel = 0;               // a texel, in the map's texture coordinates, for the filter
    bool on() const { return texture != 0; }
};

class ShadowPass {
public:
    explicit ShadowPass(Log& log);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Texels a side; 0: no map. Remakes the map only when the size changes.
    void fit(int size);

    // Draws what throws a shadow into the map and returns the draw calls made; map() is
    // then this frame's (off when fit was given 0).
    // Expects: at rest. Leaves: at rest, the map's framebuffer bound.
    int draw(const RenderFrame& frame, const FrameView& view, const QualityPreset& preset, const GpuAssets& assets);
    const ShadowMap& map() const { return map_; }

    // Compiles the map's program if a preset with a map has not yet; false when it is built.
    bool warm();

private:
    void release();
    const GlProgram& program();

    Log& log_;
    LazyProgram program_;
    GLint lightModel_ = -1;
    int size_ = 0;
    GLuint fbo_ = 0, texture_ = 0;
    ShadowMap map_;
};

// What throws a shadow: solid surfaces that the sun lights and that stand above the ground.
inline bool throwsShadow(const Material& m) {
    return m.castsShadow && !m.unlit && !m.onGround && m.blend == Blend::Opaque;
}

} // namespace np
