#pragma once
// The game's window with its OpenGL ES 3.0 context, made current on the calling thread.
// Offscreen needs no display at all (SDL's offscreen driver): tests and headless runs
// render and read pixels back the same way the desktop build draws. One window per process.
#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace np {

enum class WindowMode { Windowed, Offscreen };

class Window {
public:
    // Throws RenderError with SDL's reason when the video system, window or context fails.
    static Window open(const std::string& title, int width, int height, WindowMode mode);
    Window(Window&& other) noexcept;
    Window& operator=(Window&&) = delete;
    Window(const Window&) = delete;
    ~Window();

    void swap();
    glm::ivec2 size() const;           // window size in screen units
    glm::ivec2 drawableSize() const;   // pixels the GL draws into
    // Resizing follows the game's settings or the OS; the renderer follows the drawable size.
    void setSize(int width, int height);
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    WindowMode mode() const { return mode_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window(SDL_Window* window, void* context, WindowMode mode) : window_(window), context_(context), mode_(mode) {}
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowMode mode_;
    bool fullscreen_ = false;
};

} // namespace np
