#pragma once
// A running engine with the game's types over a content folder the test writes, its record
// store in a temp folder and the settings the screen flow reads; the services are the
// engine's own. restart() ends the run normally and starts another on the same data.
#include <memory>
#include <string>

#include "engine/audio/AudioOut.h"
#include "engine/content/Content.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "game/GameFlags.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

namespace np::test {

class FlowWorld {
public:
    FlowWorld() : content(dir.path() / "content") {
        log.toStderr(false);
        log.capture(true);
        settings.set("applicationId", "com.neonlane.neonpark");
        settings.set("publisherSearchTerm", "Neon Lane Studio");
        settings.set("consentPrivacyUrl", "https://neonlane.example/consent.html");
        settings.set("menuPrivacyUrl", "https://neonlane.example/privacy.html");
        settings.set("otherStoreRateUrl", "https://apps.neonlane.example/neonpark");
        settings.set("otherStoreDeveloperUrl", "https://apps.neonlane.example/developer");
        write("screens/build.json", R"({"screens": ["Empty"]})");
        write("screens/Empty.json", R"({"objects": []})");
    }
    ~FlowWorld() { stop(); }

    void write(const std::string& relative, const std::string& text) { dir.write("content/" + relative, text); }
    // Screens in build order: {"name", "file text"}.
    void screens(std::initializer_list<std::pair<std::string, std::string>> list) {
        std::string build = "{\"screens\": [";
        for (auto& [name, text] : list) {
            write("screens/" + name + ".json", text);
            build += (build.back() == '[' ? "\"" : ", \"") + name + "\"";
        }
        write("screens/build.json", build + "]}");
    }

    // A fresh run, as a new process: flags at their first-use values, screen 0 shown.
    Engine& start() {
        resetProcessFlags();
        engine = std::make_unique<Engine>(EngineSetup{log, content, dir.path() / "data", settings});
        registerGameTypes(engine->types());
        records = &engine->records();
        host = &engine->host();
        render = &engine->render();
        audio = &engine->audio();
        input = &engine->input();
        engine->screens().loadBuildList();
        engine->screens().loadNow(0);
        engine->screens().applyPending();
        return *engine;
    }
    void stop() { engine.reset(); }
    void restart() {
        stop();
        start();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input->beginFrame();
            engine->frame(Engine::kHeadlessFrame);
        }
    }
    void seconds(double s) { frames(Engine::headlessFrames(s)); }
    // One frame with the back key going down, one with it coming up.
    void back() {
        input->beginFrame();
        input->back.press();
        engine->frame(Engine::kHeadlessFrame);
        input->beginFrame();
        input->back.release();
        engine->frame(Engine::kHeadlessFrame);
    }

    Object& object(const std::string& name) {
        Object* o = engine->world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T> T& component(const std::string& name) {
        T* c = object(name).get<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
    bool active(const std::string& name) {
        Object* o = engine->world().findAny(name);
        return o && o->activeInHierarchy();
    }
    const std::string& screen() { return engine->screens().currentName(); }
    int objectsNamed(const std::string& name) {
        int n = 0;
        engine->world().forEachObject([&](Object& o) { n += o.name() == name; });
        return n;
    }

    TempDir dir;
    Content content;
    Log log;
    Settings settings; // given to each run as it starts
    std::unique_ptr<Engine> engine;
    // The running engine's services.
    Host* host = nullptr;
    InputState* input = nullptr;
    RecordStore* records = nullptr;
    RenderSettings* render = nullptr;
    AudioOut* audio = nullptr;
};

} // namespace np::test
