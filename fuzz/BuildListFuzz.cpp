// screens/build.json, the list of screens by build position.
#include "engine/screens/Screens.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        np::Screens::parseBuildList(np::fuzz::text(data, size), "screens/build.json");
    } catch (const np::ContentError&) {
    }
    return 0;
}
