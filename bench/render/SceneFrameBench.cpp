// One 1280x720 frame of a screen of about 300 objects (the demo car park with extra rows of
// cones and lamp posts, and its HUD) through the scene components: the engine's frame, the
// gathering of draw items and UI from the components, and the draw. glFinish ends each
// iteration so the GPU work is in the figure. "gather" times the CPU side alone.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/SceneView.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiElements.h"
#include "game/props/PropMeshes.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// The demo screen grown to about 300 objects.
std::string busyScreen() {
    std::ifstream in(std::filesystem::path(NEONPARK_SOURCE_DIR) / "tests/game/props/DemoScreen.json");
    std::stringstream text;
    text << in.rdbuf();
    json screen = json::parse(text.str());
    json& objects = screen["objects"];
    for (int i = 0; i < 120; ++i)
        objects.push_back({{"name", "ExtraCone" + std::to_string(i)},
                           {"position", {(i % 2 ? 1 : -1) * (11.5 + (i % 4) * 0.6), 0, -8 + (i / 4) * 1.5}},
                           {"components", {{{"type", "MeshRenderer"}, {"mesh", "trafficCone"}}}}});
    for (int i = 0; i < 20; ++i)
        objects.push_back({{"name", "ExtraLamp" + std::to_string(i)},
                           {"position", {(i % 2 ? 1 : -1) * 14.0, 2.5, -8 + (i / 2) * 5.0}},
                           {"components", {{{"type", "MeshRenderer"}, {"mesh", "cylinder"}, {"size", {0.14, 5, 0}}}}}});
    return screen.dump();
}

int countObjects(const np::World& world) {
    int n = 0;
    world.forEachObject([&](const np::Object&) { ++n; });
    return n;
}

void sceneFrame(benchmark::State& state) {
    np::test::TempDir dir;
    dir.write("screens/Busy.json", busyScreen());
    dir.write("screens/build.json", R"({"screens": ["Busy"]})");
    dir.link("fonts", std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    std::filesystem::create_directories(dir.path() / "materials");
    for (const char* name : {"Day", "Night"})
        std::filesystem::copy_file(std::filesystem::path(NEONPARK_SOURCE_DIR) / "content/materials" / (std::string(name) + ".json"),
                                   dir.path() / "materials" / (std::string(name) + ".json"));
    np::Content content(dir.path());
    np::Log log;
    log.toStderr(false);
    np::Engine engine(np::EngineSetup{log, content});
    np::registerProps(engine.types());
    np::RenderSettings& settings = engine.render();
    engine.setScreenSize(1280, 720);
    std::unique_ptr<np::SceneView> view;
    try {
        view = std::make_unique<np::SceneView>(np::SceneView::Mode::Offscreen, "bench", 1280, 720, engine.ui(), settings,
                                               &content, log);
    } catch (const np::RenderError& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine.screens().loadBuildList();
    engine.screens().loadNow(0);
    engine.screens().applyPending();
    settings.setQualityLevel(static_cast<int>(state.range(0)));
    if (state.range(1)) settings.setSky("Night");
    const bool drawToo = state.range(2) == 0;
    engine.frame(np::Engine::kHeadlessFrame);
    view->draw();  // uploads the meshes, bakes the glyph sheets, makes the targets
    glFinish();
    for (auto _ : state) {
        engine.frame(np::Engine::kHeadlessFrame);
        if (drawToo) {
            view->draw();
            glFinish();
        } else {
            view->gather();
        }
    }
    state.counters["objects"] = countObjects(engine.world());
    state.counters["meshes"] = static_cast<double>(settings.scene().meshes.size());
    state.counters["drawn"] = view->drawnItems();
    state.counters["ui"] = view->uiItems();
    view.reset();
    engine.shutdown();
}

BENCHMARK(sceneFrame)->ArgNames({"quality", "night", "gather"})
    ->Args({3, 0, 0})->Args({3, 1, 0})->Args({1, 1, 0})->Args({5, 1, 0})->Args({3, 0, 1})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
