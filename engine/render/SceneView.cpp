/*
 * Joins a window, its font, the renderer and the scene renderer behind one pointer, and registers
 * the view as the settings' drawer for as long as it lives. Drawing and showing are separate
 * steps: draw fills the back buffer and present swaps it into the window. A screenshot draws
 * afresh before reading, while readPixels takes what is already there.
 */
#include "engine/render/SceneView.h"

#include <cstring>

#include <SDL.h>

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/log/ProcessUptime.h"
#include "engine/render/Font.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace np {

namespace {

// With no display SDL quietly falls back to its offscreen driver: a window nobody sees
// and nobody can close. A desktop run refuses that instead.
Window openWindow(SceneView::Mode mode, const std::string& title, int width, int height) {
    // Returns before the driver check below, which would refuse the very drivers that are
    // acceptable here.
    if (mode == SceneView::Mode::Offscreen) return Window::open(title, width, height, WindowMode::Offscreen);
    Window window = Window::open(title, width, height, WindowMode::Windowed);
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialised, and strcmp must not be given that.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        throw RenderError(std::string("no display to show it on (SDL found only its \"") + driver + "\" driver)");
    return window;
}

// The faces ship in the content's fonts folder; one missing or broken there is a fault of
// the content, named by its file.
Font shippedFont(const Content& content) {
    try {
        return Font::shipped(content.root() / "fonts");
    } catch (const FontError& e) {
        // Keeps the message but changes the type, so callers see a font failure as ContentError.
        throw ContentError(e.what());
    }
}

} // namespace

struct SceneView::Impl {
    // Dereferences content for the fonts, so it must not be null here, although SceneRenderer
    // itself accepts null.
    Impl(Mode mode, const std::string& title, int width, int height, Ui& ui, RenderSettings& settings,
         const Content* content, Log& log)
        : window(openWindow(mode, title, width, height)),
          font(shippedFont(*content)),
          renderer(window, font, log),
          scene(renderer, font, ui, settings, content, log) {}

    // Members are built in this order and destroyed in reverse: the renderer needs the window and
    // font, and the scene needs the renderer, so reordering them would hand out references to
    // unbuilt objects.
    Window window;
    Font font;
    Renderer renderer;
    SceneRenderer scene;
};

SceneView::SceneView(Mode mode, const std::string& title, int width, int height, Ui& ui, RenderSettings& settings,
                     const Content* content, Log& log)
    : impl_(std::make_unique<Impl>(mode, title, width, height, ui, settings, content, log)), settings_(settings),
      log_(log), drawsEveryFrame_(mode == Mode::Window) {
    // Registered last, once Impl has been built: if opening the window or loading the fonts
    // throws, the settings never hold a pointer to a dead view.
    settings_.setDrawer(this);
}

SceneView::~SceneView() {
    // Another view may have registered since, and its registration must survive this one's end.
    if (settings_.drawer() == this) settings_.setDrawer(nullptr);
}

void SceneView::draw() {
    impl_->scene.draw();
    if (drawnOnce_) return;
    drawnOnce_ = true;
    // The start as a player sees it, for tuning: from launch to the first picture.
    const double s = secondsSinceImageStart();
    // Adding 0.5 before the cast rounds to the nearest millisecond: 0.8127 s gives 813.2, logged
    // as 813.
    log_.write("render: first frame drawn " + std::to_string(static_cast<int>(s * 1000.0 + 0.5)) +
               " ms after the game's image started");
}

void SceneView::gather() { impl_->scene.gather(); }

void SceneView::present() { impl_->window.swap(); }

// Draws first, so it also works for an off-screen view, which endFrame leaves undrawn. On failure
// error holds the reason; on success it is left untouched.
bool SceneView::screenshot(const std::string& path, std::string& error) {
    draw();
    const PixelImage image = impl_->renderer.readPixels();
    if (image.empty()) return error = "nothing was drawn", false;
    if (!writePng(path, image)) return error = "cannot write " + path, false;
    return true;
}

Snapshot SceneView::readPixels() {
    PixelImage image = impl_->renderer.readPixels();
    return Snapshot{image.width, image.height, std::move(image.rgba)};
}

int SceneView::drawableWidth() const { return impl_->window.drawableSize().x; }
int SceneView::drawableHeight() const { return impl_->window.drawableSize().y; }
void SceneView::setFullscreen(bool on) { impl_->window.setFullscreen(on); }
bool SceneView::fullscreen() const { return impl_->window.fullscreen(); }
SDL_Window* SceneView::sdlWindow() const { return impl_->window.sdlWindow(); }
int SceneView::drawnItems() const { return impl_->renderer.drawnItems(); }
// Counts the gathered list, so it is current after gather() alone, whereas drawnItems() asks the
// renderer.
int SceneView::uiItems() const { return int(impl_->scene.frame().ui.size()); }
int SceneView::drawCalls() const { return impl_->renderer.drawCalls(); }
int SceneView::uiDrawCalls() const { return impl_->renderer.uiDrawCalls(); }
void SceneView::setPassTiming(bool on) { impl_->renderer.setPassTiming(on); }
PassTimes SceneView::passTimes() const { return impl_->renderer.passTimes(); }

} // namespace np
