/*
 * Opens and owns an SDL window, its OpenGL ES context and one start of SDL's video subsystem.
 * open() acquires them in the order video, window, context, and a failure on the way releases what
 * was already acquired before it throws. The destructor releases all three in reverse, and moving
 * a Window hands that duty to the new object.
 */
#include "engine/render/Window.h"

#include "engine/render/RenderError.h"

#include <SDL.h>

#include <cstdlib>

namespace np {
namespace {

// Cleans nothing up, so it suits only a failure with nothing acquired yet; the later steps in
// open() release first and throw by themselves.
[[noreturn]] void fail(const std::string& what) {
    throw RenderError(what + ": " + SDL_GetError());
}

} // namespace

Window Window::open(const std::string& title, int width, int height, WindowMode mode) {
    // The driver is picked at SDL_Init, so the choice must be in the environment before it.
    if (mode == WindowMode::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start SDL video");
    // SDL reads these attributes when it creates the window and the context, so they are all set
    // before either; the reset clears values left by earlier code.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // At full scale the scene draws straight into the window: depth, and alpha for the glow mask.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // ground shadows darken a pixel once
    Uint32 flags = SDL_WINDOW_OPENGL;
    // With high DPI allowed, the drawable can have more pixels than the window has units, for
    // example 2560x1440 for a 1280x720 window, so size() and drawableSize() are not
    // interchangeable.
    if (mode == WindowMode::Windowed) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window) {
        // Copied before the cleanup, whose own SDL calls could replace the error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot open a " + std::to_string(width) + "x" + std::to_string(height) +
                          " window: " + reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("cannot create an OpenGL ES 3.0 context: " + reason);
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);  // where the platform allows it; FramePacer covers the rest
    return Window(window, context, mode);
}

Window::Window(Window&& other) noexcept
    : window_(other.window_), context_(other.context_), mode_(other.mode_), fullscreen_(other.fullscreen_) {
    // A null window_ marks the moved-from object as empty, so its destructor returns early;
    // otherwise the window and context would be destroyed twice.
    other.window_ = nullptr;
    other.context_ = nullptr;
}

Window::~Window() {
    if (!window_) return;
    // The context goes before the window it was made for, and video stops last because both depend
    // on it.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::size() const {
    glm::ivec2 s;
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s;
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::setFullscreen(bool on) {
    // The flag changes only when SDL reports success, so after a refused switch fullscreen() still
    // gives the last state that took effect.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

} // namespace np
