// The real gameplay screen drawn off screen at 1280x720: the figures the game is tuned by.
//   gamePlayFrame   one frame of a level (day level 0, night level 6) after two seconds of
//                   play: the engine's frame, gathering and drawing, with glFinish so the
//                   rasteriser's work is in the figure. "cpu" is the main thread's share.
//   coldStart       a Game made with drawing on, straight to the gameplay screen, and its
//                   first frame drawn: what a player waits for after the loading screen
//                   (startWithoutDrawing: the same with nothing drawn, for comparison).
//   levelMemory     peak resident memory after playing a level for ten seconds with drawing;
//                   run it alone (--benchmark_filter=levelMemory), as the peak is the process's.
//   carAndCones     the yardstick the frame target was set by: a car and eight cones on the
//                   ground under the day sky, no HUD, about 4 ms on a quiet machine here. The
//                   software rasteriser's speed swings by half with what else shares the host,
//                   so a gameplay frame is best read as a multiple of this, measured beside it
//                   (--benchmark_enable_random_interleaving=true). copies:4 and copies:16 set
//                   out that many cars with their cones over the ground in view: how the
//                   frame's cost grows with what a course holds.
// Run with SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 for the figures we quote.
#include <sys/resource.h>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include "bench/render/DemoScene.h"
#include "engine/log/Log.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"
#include "engine/render/Window.h"
#include "tests/support/WholeGame.h"

namespace {

constexpr float kFrame = np::Engine::kHeadlessFrame;

// A fresh install that has reached `level`, on the gameplay screen with drawing on.
struct GamePlayRun {
    std::unique_ptr<np::test::WholeGame> rig;
    np::Game* game = nullptr;
    int askedQuality;

    // Leaves game null and sets error when no GL context opens.
    GamePlayRun(int level, int quality, std::string& error, bool render = true) : askedQuality(quality) {
        np::test::RigSetup setup = np::test::onLevel(level);
        setup.render = render;
        try {
            rig = std::make_unique<np::test::WholeGame>(setup);
        } catch (const np::RenderError& e) {
            error = e.what();
            return;
        }
        game = &rig->game();
        game->render().setQualityLevel(quality);
    }
    // The screen's governor sets its own level a second in: the figures are for the level
    // asked, so it is set again after each frame here.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig->frame();
            game->render().setQualityLevel(askedQuality);
        }
    }
    // Two seconds into the level, drawn once: the meshes uploaded, the glyph sheets baked,
    // the targets made.
    np::SceneView& warmedUpView() {
        frames(120);
        game->view()->draw();
        glFinish();
        return *game->view();
    }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void gamePlayFrame(benchmark::State& state) {
    std::string error;
    GamePlayRun run(int(state.range(0)), int(state.range(1)), error);
    if (!run.game) return state.SkipWithError(error.c_str());
    np::SceneView& view = run.warmedUpView();
    const double processCpu0 = cpuSeconds();
    for (auto _ : state) {
        run.game->frame(kFrame);
        view.draw();
        glFinish();
    }
    // Every thread's CPU, the rasteriser's included: with a loaded machine the wall time
    // says little alone.
    state.counters["processCpuMs"] =
        benchmark::Counter((cpuSeconds() - processCpu0) * 1e3 / double(state.iterations()));
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    state.counters["drawn"] = view.drawnItems();
    state.counters["drawCalls"] = view.drawCalls();
    state.counters["uiDraws"] = view.uiDrawCalls();
    state.counters["ui"] = view.uiItems();
}

// The same frame with every pass timed (slower in all: each pass waits for the rasteriser).
void gamePlayPasses(benchmark::State& state) {
    std::string error;
    GamePlayRun run(int(state.range(0)), int(state.range(1)), error);
    if (!run.game) return state.SkipWithError(error.c_str());
    np::SceneView& view = run.warmedUpView();
    view.setPassTiming(true);
    np::PassTimes sum;
    for (auto _ : state) {
        run.game->frame(kFrame);
        view.draw();
        const np::PassTimes t = view.passTimes();
        sum.shadows += t.shadows;
        sum.sky += t.sky;
        sum.opaque += t.opaque;
        sum.transparent += t.transparent;
        sum.glow += t.glow;
        sum.ui += t.ui;
    }
    const auto avg = [&](double v) { return benchmark::Counter(v / double(state.iterations())); };
    state.counters["shadows"] = avg(sum.shadows);
    state.counters["sky"] = avg(sum.sky);
    state.counters["opaque"] = avg(sum.opaque);
    state.counters["transp"] = avg(sum.transparent);
    state.counters["glow"] = avg(sum.glow);
    state.counters["ui"] = avg(sum.ui);
}

void coldStart(benchmark::State& state) {
    double made = 0, drawn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        GamePlayRun run(0, 3, error);
        if (!run.game) return state.SkipWithError(error.c_str());
        run.frames(1);
        const auto built = std::chrono::steady_clock::now();
        run.game->view()->draw();
        glFinish();
        made += std::chrono::duration<double, std::milli>(built - start).count();
        drawn += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - built).count();
        state.PauseTiming();
        run.rig.reset();
        state.ResumeTiming();
    }
    // Where the wait goes: reading the screen and starting the game, then the first draw
    // (the rasteriser compiles each shader the frame needs).
    state.counters["startMs"] = made / double(state.iterations());
    state.counters["firstDrawMs"] = drawn / double(state.iterations());
}

// The same start with nothing drawn: what the game costs before the renderer's share.
void startWithoutDrawing(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        GamePlayRun run(0, 3, error, false);
        run.frames(1);
        state.PauseTiming();
        run.rig.reset();
        state.ResumeTiming();
    }
}

void levelMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        GamePlayRun run(int(state.range(0)), 3, error);
        if (!run.game) return state.SkipWithError(error.c_str());
        for (int i = 0; i < 600; ++i) {
            run.frames(1);
            if (i % 6 == 0) {  // ten drawn frames a second keeps it short
                run.game->view()->draw();
                // As a window's swap would; unfinished, the driver's queued work grows to
                // hundreds of megabytes that no player's game ever holds.
                glFinish();
            }
        }
        glFinish();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakRssMB"] = double(usage.ru_maxrss) / 1024.0;
}

void carAndCones(benchmark::State& state) {
    constexpr int width = 1280, height = 720;
    std::optional<np::Window> window;
    try {
        window.emplace(np::Window::open("bench", width, height, np::WindowMode::Offscreen));
    } catch (const np::RenderError& e) {
        return state.SkipWithError(e.what());
    }
    const np::Font font = np::Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    np::Log log;
    log.toStderr(false);
    np::Renderer renderer(*window, font, log);
    renderer.setQuality(3);
    const np::DemoAssets assets = np::uploadDemoAssets(renderer);
    np::RenderFrame frame;
    np::buildCarAndConesFrame(assets, width, height, frame, int(state.range(0)));
    renderer.render(frame);
    glFinish();
    for (auto _ : state) {
        renderer.render(frame);
        glFinish();
    }
    state.counters["drawn"] = renderer.drawnItems();
    state.counters["drawCalls"] = renderer.drawCalls();
}

BENCHMARK(gamePlayFrame)->ArgNames({"level", "quality"})
    ->Args({0, 3})->Args({6, 3})->Args({0, 1})->Args({6, 4})->Args({6, 5})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(carAndCones)->ArgNames({"copies"})->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(gamePlayPasses)->ArgNames({"level", "quality"})
    ->Args({0, 3})->Args({6, 3})->Args({0, 1})->Args({6, 5})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(coldStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(startWithoutDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(levelMemory)->ArgNames({"level"})->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
