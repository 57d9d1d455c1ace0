#pragma once
// Draws a RenderFrame with OpenGL ES 3.0: sky, sun-lit meshes with soft shadows and fog,
// glow around emissive surfaces, then the UI in pixels on top. Knows nothing of what the
// meshes are: the game uploads them once and lists what to draw each frame.
// A frame is a list of passes, each in a file of its own: the shadow map (ShadowPass), the
// sky (SkyPass), the meshes (ScenePass), glow and the copy onto the window (GlowPass), the
// UI (UiPass). Between them the GL is "at rest" (PassState.h).
// Main thread only, with the window's GL context current; destroy before the Window.
#include "engine/render/Font.h"
#include "engine/render/PixelImage.h"
#include "engine/render/MeshData.h"
#include "engine/render/PassTimes.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace np {

class Log;
class Window;

class Renderer {
public:
    // Throws RenderError if a shader does not build. font must outlive the renderer.
    Renderer(Window& window, const Font& font, Log& log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Throws RenderError for an empty mesh or one whose indices run past its vertices.
    MeshId upload(const MeshData& mesh);
    // rgba: width × height × 4 bytes, rows top to bottom. Mipmapped and repeating.
    TextureId uploadTexture(const std::uint8_t* rgba, int width, int height);
    TextureId uploadTexture(const PixelImage& image) { return uploadTexture(image.rgba.data(), image.width, image.height); }
    // New texels for a texture uploaded before (GpuAssets::replaceTexture).
    void replaceTexture(TextureId id, const PixelImage& image);
    // A PNG or JPG from content; logs and returns an empty id when it cannot be read.
    TextureId loadTexture(const std::string& path);

    // 1..5, clamped. A software rasteriser draws the level as softwareFit() fits it.
    void setQuality(int level);
    // Draws by that preset exactly as given, on any GL: how a test takes a phone's path
    // (multisampling, a target of its own) on a software rasteriser.
    void setPreset(const QualityPreset& preset) { preset_ = preset; }
    const QualityPreset& quality() const { return preset_; }
    // Whether the GL draws in software (told once in the log as the renderer starts).
    bool softwareRasteriser() const;

    // Draws into the window's back buffer; the caller swaps.
    void render(const RenderFrame& frame);

    // The last rendered frame as it is in the back buffer: call after render(), before swap.
    PixelImage readPixels();
    // Writes readPixels() as a PNG; logs and returns false on failure.
    bool screenshot(const std::string& path);

    // Items drawn in the last frame after culling by distance and view (for tuning).
    int drawnItems() const { return drawnItems_; }
    // GL draw calls the last frame made, every pass counted (for tuning).
    int drawCalls() const;
    // Of those, the UI pass's.
    int uiDrawCalls() const;

    // While on, render() times each pass (see PassTimes); off by default.
    void setPassTiming(bool on);
    const PassTimes& passTimes() const;

    // While on, render() reads the GL state back after each pass and notes every pass that
    // did not leave it at rest (slow: for tests). Off by default; each call starts a new list.
    void setStateChecks(bool on);
    const std::vector<std::string>& stateFaults() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    QualityPreset preset_;
    int drawnItems_ = 0;
};

} // namespace np
