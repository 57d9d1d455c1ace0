#pragma once
// A screen of the test's own, shown by a real Engine and drawn through SceneView on SDL's
// offscreen driver (or not drawn at all), for tests of the scene components.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/SceneView.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace np {

inline constexpr int kWidth = 64, kHeight = 48;

struct Rgb {
    int r, g, b;
};

inline Rgb at(const Snapshot& s, int x, int y) {
    const std::uint8_t* p = s.at(x, y);
    return {p[0], p[1], p[2]};
}

// The engine registers its own component types; a test fixture adds more in addTypes.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : content(dir.path()) {
        log.toStderr(false);
        log.capture(true);
        std::filesystem::create_directories(dir.path() / "materials");
        for (const char* name : {"Day", "Night"})
            std::filesystem::copy_file(std::filesystem::path(NEONPARK_CONTENT_DIR) / "materials" / (std::string(name) + ".json"),
                                       dir.path() / "materials" / (std::string(name) + ".json"));
        dir.link("fonts", std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    }
    ~SceneTest() override { view.reset(); }

    // Component types of the test's own, before the first screen loads.
    virtual void addTypes(TypeRegistry&) {}

    // Shows the first of the screens; with draw, opens an off-screen view (or skips the test).
    void start(std::initializer_list<std::pair<std::string, std::string>> screens, bool draw = true) {
        std::string build = "{\"screens\": [";
        for (auto& [name, text] : screens) {
            dir.write("screens/" + name + ".json", text);
            build += (build.back() == '[' ? "\"" : ", \"") + name + "\"";
        }
        dir.write("screens/build.json", build + "]}");
        engine = std::make_unique<Engine>(EngineSetup{log, content});
        addTypes(engine->types());
        settings = &engine->render();
        engine->setScreenSize(width, height);
        if (draw) {
            try {
                view = std::make_unique<SceneView>(SceneView::Mode::Offscreen, "scene test", width, height, engine->ui(),
                                                   *settings, &content, log);
            } catch (const RenderError& e) {
                GTEST_SKIP() << "no GL context: " << e.what();
            }
        }
        engine->screens().loadBuildList();
        engine->screens().loadNow(0);
        engine->screens().applyPending();
        engine->frame(Engine::kHeadlessFrame);
    }
    void start(const std::string& screen, bool draw = true) { start({{"Test", screen}}, draw); }

    Snapshot drawn() {
        engine->frame(Engine::kHeadlessFrame);
        view->draw();
        return view->readPixels();
    }
    Object& object(const std::string& name) {
        Object* o = engine->world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    Rgb centre(const Snapshot& s) const { return at(s, width / 2, height / 2); }

    int width = kWidth, height = kHeight;
    test::TempDir dir;
    Content content;
    Log log;
    std::unique_ptr<Engine> engine;
    RenderSettings* settings = nullptr; // the engine's
    std::unique_ptr<SceneView> view;    // goes before the engine whose Ui and scene it draws
};

} // namespace np
