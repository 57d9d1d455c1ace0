// A sound as the audio service reads one from content/sounds.
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        np::parseWav(std::vector<std::uint8_t>(data, data + size), "sounds/fuzz.wav");
    } catch (const np::AudioError&) {
    }
    return 0;
}
