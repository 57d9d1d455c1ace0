#pragma once
// The drawing side of a running game as game code sees it (Context::render): the quality
// level, the target frame rate, the sky of the current screen, the main camera and its
// aspect, and the scene components that are live. It exists in headless runs too, where
// nothing draws, so game code can set quality and sky the same way everywhere.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SkyLook.h"

namespace np {

class Content;
class Log;
class World;
class MeshRenderer;
class SceneCamera;
class SceneLight;
class ScreenSky;
class SpriteRenderer;

// Whatever can draw the game now (a window or an off-screen view).
class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    // Draws the current state and writes it as a PNG; false with a reason on failure.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

// The scene components that are active and enabled, kept up to date by their own
// onEnable / onDisable, in the order they went live.
struct SceneList {
    std::vector<MeshRenderer*> meshes;
    std::vector<SceneCamera*> cameras;
    std::vector<SceneLight*> lights;
    std::vector<ScreenSky*> skies;
    std::vector<SpriteRenderer*> sprites;
};

class RenderSettings {
public:
    static constexpr int kDefaultQuality = 3;
    static constexpr int kDefaultFrameRate = 60;

    // content: where sky materials are read from; log: for materials that cannot be read.
    // world: a sky set by game code lasts until that world changes screen. Any may be null
    // in tests that do not use them.
    RenderSettings(const Content* content, Log* log, const World* world);

    // 1 (weakest phones) .. 5 (desktop); values outside clamp to the nearest.
    void setQualityLevel(int level);
    int qualityLevel() const { return quality_; }

    // Frames per second the window run paces to; at least 1.
    void setTargetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }

    // Overrides the screen's own sky (its ScreenSky) for the rest of the current screen.
    // By name: content/materials/NAME.json; false, with a log line, when it cannot be read
    // (the sky then stays as it was).
    bool setSky(const std::string& materialName);
    void setSky(const SkyLook& look);
    void clearSky() { override_.reset(); }
    // The override in force for the current screen, if any.
    const SkyLook* skyOverride() const;
    // The sky a frame shows: the override, else the screen's most recent live ScreenSky,
    // else the default day.
    SkyLook currentSky() const;
    // The name of the material that sky comes from; empty when it comes from none.
    std::string currentSkyMaterial() const;
    // Reads a sky material by name without applying it (ScreenSky uses this).
    std::optional<SkyLook> loadSky(const std::string& materialName) const;

    // Width / height for the main camera; 0 (the default) follows the drawable. A shape the
    // screen does not share is drawn undistorted, in the screen's largest centred rectangle
    // of that shape (SceneViewport.h); the UI keeps the whole screen.
    void setMainCameraAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0.0f; }
    float mainCameraAspect() const { return aspect_; }
    // The shape the scene is drawn at: the main camera's aspect, or 0 (the whole screen)
    // with no main camera, where only the sky shows.
    float drawnAspect() const { return mainCamera() ? aspect_ : 0.0f; }

    // The camera that draws: among live cameras marked main, the highest depth; on a tie,
    // the one that went live last. Null when there is none.
    SceneCamera* mainCamera() const;

    const Content* content() const { return content_; }

    SceneList& scene() { return scene_; }
    const SceneList& scene() const { return scene_; }
    // A counter that goes up each time a camera goes live, for "last one wins".
    std::uint64_t nextLiveStamp() { return ++liveStamp_; }

    void setDrawer(SceneDrawer* drawer) { drawer_ = drawer; }
    SceneDrawer* drawer() const { return drawer_; }

private:
    const Content* content_;
    Log* log_;
    const World* world_;
    int quality_ = kDefaultQuality;
    int fps_ = kDefaultFrameRate;
    float aspect_ = 0;
    std::optional<SkyLook> override_;
    std::string overrideMaterial_;
    std::uint64_t overrideScreen_ = 0;
    SceneList scene_;
    std::uint64_t liveStamp_ = 0;
    SceneDrawer* drawer_ = nullptr;
};

// Adds to / removes from one of the scene lists; removal keeps the order of the rest.
template <class T> void addLive(std::vector<T*>& list, T* item) { list.push_back(item); }
template <class T> void removeLive(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == item) {
            list.erase(it);
            return;
        }
}

} // namespace np
