// Time of one 1280x720 frame of the demo course (about 300 draw items, 30 UI items) on
// the offscreen driver at quality 3. glFinish ends each iteration so the GPU work is in
// the figure. Software GL scales with LP_NUM_THREADS: report it unset and at 4.
#include "bench/render/DemoScene.h"

#include "engine/log/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderError.h"
#include "engine/render/Shaders.h"
#include "engine/render/Window.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr int width = 1280, height = 720;

// An off-screen 1280x720 window, or none with the benchmark marked skipped.
std::optional<np::Window> openWindow(benchmark::State& state) {
    try {
        return np::Window::open("bench", width, height, np::WindowMode::Offscreen);
    } catch (const np::RenderError& e) {
        state.SkipWithError(e.what());
        return std::nullopt;
    }
}

void frameAtQuality(benchmark::State& state) {
    std::optional<np::Window> window = openWindow(state);
    if (!window) return;
    const np::Font font = np::Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    np::Log log;
    np::Renderer renderer(*window, font, log);
    renderer.setQuality(static_cast<int>(state.range(0)));
    const np::DemoAssets assets = np::uploadDemoAssets(renderer);
    np::RenderFrame frame;
    np::buildDemoFrame(assets, state.range(1) != 0, width, height, frame);
    // Parts, to see where a frame goes: 1 = scene only, 2 = UI over an empty scene,
    // 3 = the fixed cost of sky and post passes alone.
    if (state.range(2) == 1 || state.range(2) == 3) frame.ui.clear();
    if (state.range(2) >= 2) frame.items.clear();
    renderer.render(frame);  // bakes the glyph sheets and makes the targets
    glFinish();
    for (auto _ : state) {
        renderer.render(frame);
        glFinish();
    }
    state.counters["items"] = static_cast<double>(frame.items.size());
    state.counters["drawn"] = renderer.drawnItems();
    state.counters["ui"] = static_cast<double>(frame.ui.size());
}

BENCHMARK(frameAtQuality)->ArgNames({"quality", "night", "part"})
    ->Args({3, 0, 0})->Args({3, 1, 0})->Args({3, 1, 1})->Args({3, 1, 2})->Args({3, 1, 3})->Args({1, 1, 0})->Args({5, 1, 0})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What no frame of this size can go below: clearing colour and depth, then covering the
// screen `layers` times with the plainest depth-tested colour (each layer nearer than the
// last, so every pixel is shaded and written each time). A course seen from the driver's
// seat fills the screen with ground and sky at least once.
void screenFloor(benchmark::State& state) {
    std::optional<np::Window> window = openWindow(state);
    if (!window) return;
    const np::GlProgram flat("flat", R"(#version 300 es
precision highp float;
uniform float uDepth;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, uDepth, 1.0);
}
)", R"(#version 300 es
precision mediump float;
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(0.3, 0.3, 0.35, 1.0); }
)");
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    flat.use();
    const GLint depth = flat.uniform("uDepth");
    glEnable(GL_DEPTH_TEST);
    const auto layers = static_cast<int>(state.range(0));
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int i = 0; i < layers; ++i) {
            glUniform1f(depth, 0.5f - 0.1f * static_cast<float>(i));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        glFinish();
    };
    frame();
    for (auto _ : state) frame();
    glDeleteVertexArrays(1, &vao);
}

BENCHMARK(screenFloor)->ArgName("layers")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
