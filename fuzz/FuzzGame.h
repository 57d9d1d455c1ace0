#pragma once
// What the fuzz targets share: the real content folder (templates, clips and pictures that
// fuzzed files may name) and an engine with every component type of the game registered,
// made once per process.
#include <memory>

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzInput.h"
#include "game/GameTypes.h"

namespace np::fuzz {

struct FuzzGame {
    Log log;
    Content content{NEONPARK_CONTENT_DIR};
    std::unique_ptr<Engine> engine;

    FuzzGame() {
        log.toStderr(false);
        engine = std::make_unique<Engine>(EngineSetup{log, content});
        registerGameTypes(engine->types());
    }
    static FuzzGame& get() {
        static FuzzGame game;
        return game;
    }
};

} // namespace np::fuzz
