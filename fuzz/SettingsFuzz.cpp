// settings.json as the game reads it at start.
#include "engine/host/Settings.h"
#include "engine/content/Content.h"
#include "fuzz/FuzzInput.h"

// Feeds arbitrary bytes to the settings parser and then to its readers; a ContentError is an
// accepted refusal, so another exception or a crash ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        np::Settings s = np::Settings::parse(np::fuzz::text(data, size), "settings.json");
        s.list("installedApps");
        if (s.has("appId")) s.text("appId");
    } catch (const np::ContentError&) {
    }
    return 0;
}
