#pragma once
// The recipes for the game's sounds. Each returns a finished buffer (mean removed,
// scaled to its peak); loops are rendered around a circle so their end meets their start.
#include "tools/make-sounds/Synth.h"

namespace np::sounds {

constexpr int kRate = 22050;

struct Recipe {
    const char* name; // file stem in content/sounds
    bool loop;
    Buffer (*make)();
    // Music is written as Ogg Vorbis, which the game streams; every other sound as a WAV
    // file it holds whole.
    bool music = false;
};

// Every sound the game ships, in a fixed order.
const Recipe* recipes(int& count);

} // namespace np::sounds
