/*
 * Turns the command line into Options and refuses values the run could not use. CLI11 writes a few
 * flags straight into the options; the rest land in locals first, to be checked or to tell a
 * missing flag from a given one. The order of the checks after parsing matters: the safe area is
 * measured against the final screen shape, and a scenario turns headless on before --render is
 * judged. A refusal prints one line to stderr and returns 2, and the options may then be half
 * filled.
 */
#include "app/neonpark/Options.h"

#include "app/runner/SafeAreaText.h"
#include "app/runner/ScreenSize.h"
#include "engine/content/Excerpt.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace np {

namespace {

// off: no load ever fills; nofill-after N: the first N do; on: as the settings say.
bool parseAds(const std::vector<std::string>& words, int& fills) {
    // Gives -1 for on and 0 for off; "nofill-after 3" gives 3, and "nofill-after 0" comes to the
    // same as off.
    if (words.size() == 1 && (words[0] == "on" || words[0] == "off")) {
        fills = words[0] == "off" ? 0 : -1;
        return true;
    }
    if (words.size() != 2 || words[0] != "nofill-after") return false;
    const std::string& n = words[1];
    auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), fills);
    // The whole word must be the number: "3x" stops short of the end, and one too large for an int
    // comes back as an error. A negative number parses well, so its sign is asked separately.
    return error == std::errc{} && end == n.data() + n.size() && fills >= 0;
}

std::string joined(const std::vector<std::string>& words) {
    std::string all;
    for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
    return all;
}

// Far past any run (tests use 1e8 s for "until signalled"), and well inside the frame count.
constexpr double kLongestRun = 1e9;

// A missing folder and one without the game's files are the same mistake to a person.
std::string contentProblem(const std::filesystem::path& folder) {
    // With an error_code these calls do not throw: a folder that cannot be looked into reads as
    // missing and ends in the same one-line refusal.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
    for (const char* needed : {"settings.json", "screens/build.json"})
        if (!std::filesystem::is_regular_file(folder / needed, ec))
            return std::string("not a content folder (it has no ") + needed + ")";
    return "";
}

} // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Neon Park: park the car in the lit bay without touching anything."};
    std::string screen = "1280x720";
    std::string content = NEONPARK_CONTENT_DIR, data, scenario, logFile;
    app.add_flag("--headless", o.headless, "run with no window: 1/60 s frames, deterministic");
    app.add_flag("--render", o.render, "with --headless: draw off screen, so scenarios can take screenshots");
    app.add_option("--content", content, "the content folder");
    app.add_option("--data", data, "the folder of the record store (a fresh folder is a fresh install)");
    app.add_option("--screen", screen, "screen size in pixels, WIDTHxHEIGHT");
    bool portrait = false;
    app.add_flag("--portrait", portrait, "hold the screen upright: swaps the width and the height");
    std::string safeArea = "0,0,0,0";
    app.add_option("--safe-area", safeArea,
                   "pixels a phone keeps for itself along each edge (a notch, rounded corners), LEFT,TOP,RIGHT,BOTTOM");
    app.add_option("--scenario", scenario, "play a scenario file headless; exit 0 if every expectation held");
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--log", logFile, "also write the log to this file");
    app.add_option("--start", o.start, "the screen to start on instead of the first one");
    double seconds = 0;
    auto* secondsOption =
        app.add_option("--seconds", seconds, "length of a run without a scenario, in game seconds (headless: 10)")
            ->check(CLI::Validator(
                [](std::string& text) {
                    // A NaN passes every comparison, so the range is asked the other way round.
                    double v = 0;
                    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                    const bool ok = r.ec == std::errc() && r.ptr == text.data() + text.size() && v >= 0 && v <= kLongestRun;
                    // The cast to long prints the limit as 1000000000, without the decimals
                    // to_string gives a double.
                    return ok ? std::string()
                              : "'" + excerpt(text) + "': expected game seconds from 0 to " + std::to_string(long(kLongestRun));
                },
                "SECONDS"));
    std::vector<std::string> ads;
    app.add_option("--ads", ads, "the desktop ad network: on (the default), off (no ad ever fills), or nofill-after N")
        ->expected(1, 2);
    app.add_option("--push-message", o.pushMessageFrom, "a push message from SENDER arrives three seconds after the start");
    std::string promoUrl;
    auto* promoOption = app.add_option("--promo-url", promoUrl, "the house promotion's main list, in place of mainPlistUrl in settings.json");
    std::vector<std::string> installed;
    auto* installedOption = app.add_option("--installed-apps", installed, "the apps the desktop reports installed: ID,ID,...")
                                ->delimiter(',')
                                ->expected(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so it has to be caught first, or --help would end as
        // a mistake with exit code 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // The caller is promised one line on stderr, and a parser message may hold line breaks.
        for (char& c : what)
            if (c == '\n') c = ' ';
        std::cerr << "neonpark: " << what << " (see --help)\n";
        return 2;
    }
    if (!ads.empty() && !parseAds(ads, o.adFills)) {
        std::cerr << "neonpark: --ads: expected on, off or nofill-after N, not '" << excerpt(joined(ads)) << "'\n";
        return 2;
    }
    int w = 0, h = 0;
    if (std::string bad = parseScreenSize(screen, w, h); !bad.empty()) {
        std::cerr << "neonpark: --screen " << excerpt(screen) << ": " << bad << "\n";
        return 2;
    }
    o.width = w, o.height = h;
    // count() tells a given flag from the local's first value: --seconds 0 must reach the run as
    // 0, while no flag leaves it unset and a headless run falls back to 10.
    if (secondsOption->count() > 0) o.seconds = seconds;
    if (promoOption->count() > 0) o.promoUrl = promoUrl;
    if (installedOption->count() > 0) o.installedApps = installed;
    // Swapped before the safe area is checked: insets of 400 left and 400 right fit a 1280x720
    // screen, but not the same screen held upright at 720x1280.
    if (portrait) std::swap(o.width, o.height);
    if (std::string bad = contentProblem(content); !bad.empty()) {
        std::cerr << "neonpark: --content " << excerpt(content) << ": " << bad << "\n";
        return 2;
    }
    if (!parseSafeArea(safeArea, o.safeArea)) {
        std::cerr << "neonpark: --safe-area " << excerpt(safeArea)
                  << ": expected LEFT,TOP,RIGHT,BOTTOM in whole pixels, such as 110,0,0,40\n";
        return 2;
    }
    if (!leavesRoom(o.safeArea, o.width, o.height)) {
        std::cerr << "neonpark: --safe-area " << excerpt(safeArea) << ": leaves nothing of the " << o.width << "x"
                  << o.height << " screen between its edges\n";
        return 2;
    }
    o.content = content;
    // Left unset without the flag, so that main can choose: a scratch folder for a scenario, the
    // user's data folder for other runs.
    if (!data.empty()) o.data = data;
    if (!scenario.empty()) {
        o.scenario = scenario;
        // Set before the --render check below, so --scenario with --render needs no --headless
        // beside it.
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
    // An empty variable counts as unset: an empty path joined with "neonpark" would be a relative
    // one, under whatever the working directory is.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "neonpark";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "neonpark";
    return std::filesystem::current_path() / "neonpark-data";
}

} // namespace np
