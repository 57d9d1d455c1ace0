#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/FrameView.h"
#include "engine/render/GlowPass.h"
#include "engine/render/GpuAssets.h"
#include "engine/render/PassState.h"
#include "engine/render/ScenePass.h"
#include "engine/render/SceneViewport.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SkyPass.h"
#include "engine/render/UiPass.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <variant>

namespace np {
namespace {

std::string rendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Software rasterisers (the desktop's fallback, and our tests and benchmarks) differ from
// phone GPUs in ways the quality levels and passes follow (softwareFit, ScenePass).
bool isSoftwareRasteriser(const std::string& renderer) {
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

// A screen without meshes whose UI lays an opaque panel over all of it (the consent screen,
// a menu's backdrop) hides the sky: a software rasteriser would shade every pixel of it, and
// compile it first, for nothing.
bool uiHidesSky(const RenderFrame& frame, const glm::ivec2& drawable) {
    if (!frame.items.empty()) return false;
    for (const UiItem& item : frame.ui) {
        const auto* r = std::get_if<UiRect>(&item);
        if (r && !r->texture && r->colour.a >= 1.0f && r->cornerRadius <= 0.0f && r->angle == 0.0f &&
            (r->fillMode == FillMode::None || r->fill >= 1.0f) && r->x <= 0.0f && r->y <= 0.0f &&
            r->x + r->w >= static_cast<float>(drawable.x) && r->y + r->h >= static_cast<float>(drawable.y))
            return true;
    }
    return false;
}

SkyView skyViewOf(const RenderFrame& frame, const FrameView& view) {
    const ViewportRect scene = sceneViewport(view.drawable.x, view.drawable.y, frame.camera.aspect);
    SkyView sky;
    sky.viewProj = view.viewProj;
    sky.rotationProj = view.proj * glm::mat4(glm::mat3(view.view));
    sky.cameraPos = view.cameraPos;
    sky.toSun = view.toLight;
    sky.sunColour = frame.light.colour;
    sky.sunStrength = frame.sky.stars ? 0.35f : 1.0f;  // a starry sky's sun is the moon
    sky.drawableHeight = scene.h;
    return sky;
}

} // namespace

struct Renderer::Impl {
    Window& window;
    Log& log;
    const std::string rendererName = np::rendererName();
    const bool softwareRasteriser = isSoftwareRasteriser(rendererName);
    GpuAssets assets{log};
    FrameTargets targets{log};
    ShadowPass shadows{log};
    SkyPass sky;
    ScenePass scene{softwareRasteriser};
    GlowPass glow;
    UiPass ui;

    int drawCalls = 0;
    int framesDrawn = 0;
    int uiDrawCalls = 0;
    bool timing = false;
    PassTimes times;
    std::chrono::steady_clock::time_point passStart;
    bool checkState = false;
    std::vector<std::string> stateFaults;

    Impl(Window& w, const Font& f, Log& l) : window(w), log(l), ui(f) {
        if (softwareRasteriser)
            log.write("render: " + rendererName +
                      " draws in software: quality levels drawn at full size, without multisampling, with "
                      "smaller shadow maps and an eighth-size glow");
    }

    // Ends a pass: while timing, waits for the rasteriser and books the time since the last;
    // while checking, notes a pass that did not leave the GL at rest.
    void passDone(double PassTimes::*slot, const char* pass) {
        if (checkState) {
            const std::string away = glStateAwayFromRest();
            if (!away.empty()) stateFaults.push_back(std::string(pass) + " left " + away);
        }
        if (!timing) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        times.*slot = std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    }

    void renderFrame(const RenderFrame& frame, const QualityPreset& preset, int& drawn);
    bool warmOne(const QualityPreset& preset);
};

// A frame without a scene (the consent screen, the splash, a menu over the sky) leaves
// time to spare: it compiles one more of the programs a level at this quality draws with,
// so that a level's first frame does not wait for them all. Only one a frame, as each
// costs a frame a compile.
bool Renderer::Impl::warmOne(const QualityPreset& preset) {
    return sky.warmOne() || (preset.shadowMapSize > 0 && shadows.warm()) || scene.warmOne(preset) ||
           glow.warmOne(preset.glow, !targets.direct());
}

// The frame, pass by pass. Each pass starts and ends with the GL at rest (PassState.h).
void Renderer::Impl::renderFrame(const RenderFrame& frame, const QualityPreset& preset, int& drawn) {
    drawCalls = uiDrawCalls = 0;
    times = {};
    if (timing) {
        glFinish();
        passStart = std::chrono::steady_clock::now();
    }
    const glm::ivec2 drawable = window.drawableSize();
    if (drawable.x <= 0 || drawable.y <= 0) return;
    if (targets.fit(drawable, preset) || glow.divisor() != preset.glowDivisor)
        glow.fit(targets.width(), targets.height(), preset.glowDivisor);
    shadows.fit(preset.shadowMapSize);
    const FrameView view = frameViewOf(frame, drawable, preset);
    drawn = scene.cull(frame, view, preset, assets);

    drawCalls += shadows.draw(frame, view, preset, assets);
    passDone(&PassTimes::shadows, "the shadow pass");

    targets.bindAndClear(frame.sky.ground, preset.glow, frame.camera.aspect, frame.bands);
    if (!uiHidesSky(frame, drawable)) drawCalls += sky.draw(frame.sky, skyViewOf(frame, view));
    passDone(&PassTimes::sky, "the sky pass");

    drawCalls += scene.drawSolid(frame, view, shadows.map(), preset, assets, targets.hasStencil());
    passDone(&PassTimes::opaque, "the scene pass (solid)");

    drawCalls += scene.drawSeeThrough(frame, preset, assets);
    passDone(&PassTimes::transparent, "the scene pass (see-through)");

    targets.finishScene();
    drawCalls += glow.present(targets, preset.glow, drawable);
    passDone(&PassTimes::glow, "the glow pass");

    uiDrawCalls = ui.draw(frame.ui, drawable, [this](TextureId id) { return assets.textureOf(id); });
    drawCalls += uiDrawCalls;
    passDone(&PassTimes::ui, "the UI pass");

    // Not on the first frame: the game's first picture waits for nothing it does not show.
    if (frame.items.empty() && framesDrawn++ > 0) warmOne(preset);
}

Renderer::Renderer(Window& window, const Font& font, Log& log) : impl_(std::make_unique<Impl>(window, font, log)) {
    setQuality(3);
}

Renderer::~Renderer() = default;

void Renderer::setQuality(int level) {
    preset_ = impl_->softwareRasteriser ? softwareFit(qualityPreset(level)) : qualityPreset(level);
}

bool Renderer::softwareRasteriser() const { return impl_->softwareRasteriser; }

MeshId Renderer::upload(const MeshData& data) { return impl_->assets.upload(data); }

TextureId Renderer::uploadTexture(const std::uint8_t* rgba, int width, int height) {
    return impl_->assets.uploadTexture(rgba, width, height);
}

void Renderer::replaceTexture(TextureId id, const PixelImage& image) {
    impl_->assets.replaceTexture(id, image.rgba.data(), image.width, image.height);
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

void Renderer::render(const RenderFrame& frame) { impl_->renderFrame(frame, preset_, drawnItems_); }

int Renderer::drawCalls() const { return impl_->drawCalls; }
int Renderer::uiDrawCalls() const { return impl_->uiDrawCalls; }
void Renderer::setPassTiming(bool on) { impl_->timing = on; }
const PassTimes& Renderer::passTimes() const { return impl_->times; }
void Renderer::setStateChecks(bool on) {
    impl_->checkState = on;
    impl_->stateFaults.clear();
}
const std::vector<std::string>& Renderer::stateFaults() const { return impl_->stateFaults; }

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
