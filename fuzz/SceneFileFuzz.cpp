// A screen, template or resource file (NEONPARK_FUZZ_KIND) as the game reads it at start:
// every input is read or refused with a ContentError, never anything else.
#include "engine/screens/SceneFile.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    np::fuzz::FuzzGame& game = np::fuzz::FuzzGame::get();
    np::SceneFileReader reader(game.content, game.engine->types());
    try {
        reader.parse(np::fuzz::text(data, size), NEONPARK_FUZZ_KIND "/Fuzz.json", NEONPARK_FUZZ_KIND);
    } catch (const np::ContentError&) {
    }
    return 0;
}
