#include "app/neonpark/Options.h"

#include "app/runner/ScreenSize.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include <CLI/CLI.hpp>

namespace np {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Neon Park: park the car in the lit bay without touching anything."};
    std::string screen = "1280x720";
    std::string content = NEONPARK_CONTENT_DIR, data, scenario, logFile;
    app.add_flag("--headless", o.headless, "run with no window: 1/60 s frames, deterministic");
    app.add_flag("--render", o.render, "with --headless: draw off screen, so scenarios can take screenshots");
    app.add_option("--content", content, "the content folder")->check(CLI::ExistingDirectory);
    app.add_option("--data", data, "the folder of the record store (a fresh folder is a fresh install)");
    app.add_option("--screen", screen, "screen size in pixels, WIDTHxHEIGHT");
    bool portrait = false;
    app.add_flag("--portrait", portrait, "hold the screen upright: swaps the width and the height");
    app.add_option("--scenario", scenario, "play a scenario file headless; exit 0 if every expectation held");
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--log", logFile, "also write the log to this file");
    app.add_option("--start", o.start, "the screen to start on instead of the first one");
    double seconds = 0;
    auto* secondsOption =
        app.add_option("--seconds", seconds, "length of a run without a scenario, in game seconds (headless: 10)")
            ->check(CLI::NonNegativeNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        for (char& c : what)
            if (c == '\n') c = ' ';
        std::cerr << "neonpark: " << what << " (see --help)\n";
        return 2;
    }
    int w = 0, h = 0;
    if (!parseScreenSize(screen, w, h)) {
        std::cerr << "neonpark: --screen " << screen << ": expected WIDTHxHEIGHT in pixels, such as 1280x720\n";
        return 2;
    }
    o.width = w, o.height = h;
    if (secondsOption->count() > 0) o.seconds = seconds;
    if (portrait) std::swap(o.width, o.height);
    o.content = content;
    if (!data.empty()) o.data = data;
    if (!scenario.empty()) {
        o.scenario = scenario;
        o.headless = true;
    }
    if (!logFile.empty()) o.logFile = logFile;
    if (o.render && !o.headless) {
        std::cerr << "neonpark: --render goes with --headless (a window always draws)\n";
        return 2;
    }
    return std::nullopt;
}

std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "neonpark";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "neonpark";
    return std::filesystem::current_path() / "neonpark-data";
}

} // namespace np
