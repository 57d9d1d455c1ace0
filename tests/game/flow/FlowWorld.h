#pragma once
// A running engine with the services the screen flow talks to (a real record store in a
// temp folder, host, settings, render settings, silent audio, input) over a content folder
// the test writes, and the animation service. restart() ends the run normally and starts another on the same data.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioOut.h"
#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "game/GameTypes.h"
#include "game/flow/FlowTypes.h"
#include "tests/support/TempDir.h"

namespace np::test {

class FlowWorld {
public:
    FlowWorld() : content(dir.path() / "content") {
        log.toStderr(false);
        log.capture(true);
        registerGameTypes(types);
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
        resetFlowFlags();
        records = std::make_unique<RecordStore>(dir.path() / "data", log);
        host = std::make_unique<Host>(log);
        engine = std::make_unique<Engine>(EngineSetup{log, content, types, records.get(), host.get(), &settings});
        render = std::make_unique<RenderSettings>(&content, &log, &engine->world());
        audio = std::make_unique<AudioOut>(content, engine->clock(), log);
        engine->context().input = &input;
        engine->context().render = render.get();
        engine->context().audio = audio.get();
        engine->addSystem(audio.get());
        animation = std::make_unique<Animation>(content, types, log);
        engine->context().animation = animation.get();
        engine->addSystem(animation.get());
        engine->screens().loadBuildList();
        engine->screens().loadNow(0);
        engine->screens().applyPending();
        return *engine;
    }
    void stop() {
        if (!engine) return;
        engine->shutdown();
        engine.reset();
        records->flush();
        records.reset();
    }
    void restart() {
        stop();
        start();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            engine->frame(Engine::kHeadlessFrame);
        }
    }
    void seconds(double s) { frames(Engine::headlessFrames(s)); }
    // One frame with the back key going down, one with it coming up.
    void back() {
        input.beginFrame();
        input.back.press();
        engine->frame(Engine::kHeadlessFrame);
        input.beginFrame();
        input.back.release();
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
    TypeRegistry types;
    Settings settings;
    std::unique_ptr<Host> host;
    InputState input;
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSettings> render;
    std::unique_ptr<AudioOut> audio;
    std::unique_ptr<Animation> animation;
};

} // namespace np::test
