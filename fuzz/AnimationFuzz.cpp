// An animation file read both ways the game reads one: as a clip and as a controller
// (whose states name the real content's clips).
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    np::fuzz::FuzzGame& game = np::fuzz::FuzzGame::get();
    const std::string text = np::fuzz::text(data, size);
    np::ClipReader reader(game.content, game.engine->types());
    try {
        auto clip = reader.parse(text, "Fuzz", "animations/Fuzz.json");
        for (auto& track : clip->tracks) track.sample(clip->length * 0.5f);
    } catch (const np::ContentError&) {
    }
    try {
        np::parseController(text, "Fuzz", "animations/Fuzz.controller.json",
                            [&](const std::string& name) { return reader.read(name); });
    } catch (const np::ContentError&) {
    }
    return 0;
}
