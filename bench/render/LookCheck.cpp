// Writes the demo course at day (top) and night (bottom) into one PNG, for judging the
// look by eye, and a close-up of the player's car beside it (name-close.png).
// Usage: np_render_look [out.png] [quality 1..5]
#include "bench/render/DemoScene.h"

#include "engine/log/Log.h"
#include "engine/render/RenderError.h"
#include "engine/render/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Draws four shots, day and night for the full view and again for the close-up. The exit code is 0
// if both images were written.
int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "look.png";
    const int quality = argc > 2 ? std::atoi(argv[2]) : 4;
    constexpr int width = 1280, height = 720;
    try {
        np::Window window = np::Window::open("look", width, height, np::WindowMode::Offscreen);
        const np::Font font = np::Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
        np::Log log;
        np::Renderer renderer(window, font, log);
        renderer.setQuality(quality);
        const np::DemoAssets assets = np::uploadDemoAssets(renderer);
        np::RenderFrame frame;
        bool ok = true;
        for (const bool close : {false, true}) {
            // Eight bytes a pixel column entry: two shots of four bytes a pixel, one above the
            // other. The cast comes first so the product is worked out as size_t.
            np::PixelImage both{width, height * 2, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 8)};
            for (const bool night : {false, true}) {
                np::buildDemoFrame(assets, night, width, height, frame);
                if (close) {
                    // These must follow buildDemoFrame, which sets the camera and refills the HUD
                    // on each call.
                    frame.camera.position = {-1.5f, 1.6f, 5.0f};
                    frame.camera.rotation = np::lookRotation(frame.camera.position, {1.6f, 0.6f, -0.5f});
                    frame.ui.clear();
                }
                renderer.render(frame);
                const np::PixelImage shot = renderer.readPixels();
                // Day fills the first half and night starts one shot's size in, so a shot must be
                // exactly half of the combined image.
                std::memcpy(both.rgba.data() + (night ? shot.rgba.size() : 0), shot.rgba.data(), shot.rgba.size());
                window.swap();
            }
            // Replaces the extension: look.png gives look-close.png. A name with no dot at all is
            // kept whole before the suffix.
            const std::string path = close ? out.substr(0, out.rfind('.')) + "-close.png" : out;
            // writePng stands before ok so that the second image is still written when the first
            // has failed.
            ok = np::writePng(path, both) && ok;
        }
        std::printf("%d items, %zu UI items\n", static_cast<int>(frame.items.size()), frame.ui.size());
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
