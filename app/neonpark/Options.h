#pragma once
// The command line of the neonpark executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Ui.h"

namespace np {

struct Options {
    bool headless = false;
    bool render = false; // with --headless: draw off screen (for screenshots)
    std::filesystem::path content;
    std::optional<std::filesystem::path> data;
    int width = 1280, height = 720;
    SafeInsets safeArea; // emulates a phone's notch and rounded corners on the desktop
    std::optional<std::filesystem::path> scenario;
    uint32_t seed = 1;
    std::optional<std::filesystem::path> logFile;
    std::string start;
    // A run without a scenario stops after this much game time: headless 10 s unless
    // given, a window only when given (else when closed).
    std::optional<double> seconds;
    int adFills = -1;    // --ads: off 0, nofill-after N, on (the default) -1
    std::string pushMessageFrom;
    std::optional<std::string> promoUrl;
    std::optional<std::vector<std::string>> installedApps;
};

// Fills options from the arguments. Returns an exit code when the program should stop now
// (0 after --help, 2 after a bad flag, with one line on stderr), or nothing to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

// The user's data folder: $XDG_DATA_HOME/neonpark, or ~/.local/share/neonpark.
std::filesystem::path defaultDataFolder();

} // namespace np
