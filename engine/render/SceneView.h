#pragma once
// The game drawn: a window (or an off-screen surface, for headless runs, tests and
// screenshots) with its renderer, drawing the scene of one Engine at the end of each frame.
// Give it to the engine as its view (Engine::setView); it also becomes the screen's
// SceneDrawer, so RenderSettings::drawer() can take screenshots. Main thread only; one per
// process (SDL allows one GL window here). Destroy it before the Ui and RenderSettings it
// draws (the engine does).
//
// This header names none of the renderer's types, so code that also sees the UI
// components can hold one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PassTimes.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/FrameSystem.h"

struct SDL_Window;

namespace np {

class Log;
class Ui;

// The pixels of a drawn frame, rows top to bottom, RGBA.
struct Snapshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
};

class SceneView : public FrameSystem, public SceneDrawer {
public:
    enum class Mode { Window, Offscreen };

    // Throws RenderError (one line with SDL's or GL's reason) when no window or context opens,
    // ContentError when the content (never null) lacks its fonts.
    SceneView(Mode mode, const std::string& title, int width, int height, Ui& ui, RenderSettings& settings,
              const Content* content, Log& log);
    ~SceneView() override;
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;

    // A window draws every frame (end of Engine::frame); an off-screen view draws only when
    // asked (a screenshot, a test), since nobody watches it and software GL is slow.
    void endFrame() override {
        if (drawsEveryFrame_) draw();
    }
    void draw();
    // Collects the frame from the scene without drawing it (for measuring the CPU side).
    void gather();
    // Shows the drawn frame in the window.
    void present();

    bool screenshot(const std::string& path, std::string& error) override;
    // The frame as drawn last.
    Snapshot readPixels();

    int drawableWidth() const;
    int drawableHeight() const;
    void setFullscreen(bool on);
    bool fullscreen() const;
    SDL_Window* sdlWindow() const;
    // Meshes drawn last frame after culling, and the number of UI items.
    int drawnItems() const;
    int uiItems() const;
    // GL draw calls of the last frame (all, and the UI pass's), and its passes' times while
    // timing is on (tuning aids).
    int drawCalls() const;
    int uiDrawCalls() const;
    void setPassTiming(bool on);
    PassTimes passTimes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderSettings& settings_;
    Log& log_;
    bool drawsEveryFrame_;
    bool drawnOnce_ = false;
};

} // namespace np
