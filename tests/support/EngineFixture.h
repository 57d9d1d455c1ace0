#pragma once
// An engine over a throw-away content folder that a test fills with screen files, with the
// stand-ins a bare run has: records in memory, silent sound, a host that only records.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempDir.h"

namespace np::test {

class EngineFixture {
public:
    EngineFixture()
        : content(dir.path()), engine(std::make_unique<Engine>(EngineSetup{log, content})), types(engine->types()) {
        log.toStderr(false);
        log.capture(true);
    }

    // Writes content/screens/<name>.json for each screen and the build list in that order.
    void screens(std::initializer_list<std::pair<std::string, std::string>> list) {
        std::string build = "{\"screens\": [";
        bool first = true;
        for (auto& [name, text] : list) {
            dir.write("screens/" + name + ".json", text);
            build += (first ? "\"" : ", \"") + name + "\"";
            first = false;
        }
        dir.write("screens/build.json", build + "]}");
    }

    // Shows the first screen (after the test's types and content are in place).
    Engine& start() {
        engine->screens().loadBuildList();
        engine->screens().loadNow(0);
        engine->world().flushDestroyed();
        engine->screens().applyPending();
        return *engine;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(Engine::kHeadlessFrame);
    }
    Object& object(const std::string& name) {
        Object* o = engine->world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    TempDir dir;
    Content content;
    Log log;
    std::unique_ptr<Engine> engine;
    TypeRegistry& types; // the engine's: a test adds its own component types before start()
};

} // namespace np::test
