// neonpark: the game in a desktop window, or headless for tests and scenarios.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/neonpark/EndSignals.h"
#include "app/neonpark/ErrorBox.h"
#include "app/neonpark/Options.h"
#include "app/neonpark/Runs.h"
#include "app/runner/Game.h"
#include "app/scenario/AllSteps.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/content/Content.h"
#include "engine/content/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderError.h"

using namespace np;

namespace {

// A scenario without --data plays a fresh install in a folder of its own, removed after.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("neonpark-scenario-" + std::to_string(rd()) + std::to_string(rd()));
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = parseOptions(argc, argv, options)) return *code;

    Log log;
    if (options.logFile && !log.toFile(options.logFile->string())) {
        std::cerr << "neonpark: --log " << excerpt(options.logFile->string()) << ": cannot be opened ("
                  << std::strerror(errno) << ")\n";
        return 2;
    }

    GameOptions game;
    game.content = options.content;
    game.width = options.width;
    game.height = options.height;
    game.seed = options.seed;
    game.startScreen = options.start;
    game.render = options.render;
    game.adFills = options.adFills;
    game.pushMessageFrom = options.pushMessageFrom;
    game.safeArea = options.safeArea;
    game.promoUrl = options.promoUrl;
    game.installedApps = options.installedApps;

    const bool windowRun = !options.headless && !options.scenario;
    try {
        if (options.scenario) {
            ScratchFolder scratch;
            game.data = options.data ? *options.data : scratch.path;
            game.sdks = SdkStandIns::Scripted; // the SDKs' events come from the scenario's steps
            if (!game.promoUrl) game.promoUrl = ""; // no feed but the one a scenario serves
            log.capture(true);
            ScenarioPlayer player(*options.scenario, game, log, std::cout);
            addAllSteps(player);
            player.load();
            return player.play() == 0 ? 0 : 1;
        }
        game.data = options.data ? *options.data : defaultDataFolder();
        EndSignals endSignals; // a scenario plays to its end; a run ends on a signal as on quit
        if (options.headless) return runHeadless(game, log, options);
        game.realAudio = true; // only the window makes sound
        return runWindow(game, log, options);
    } catch (const ScenarioError& e) {
        reportStop(e.what(), false);
        return 2;
    } catch (const ContentError& e) {
        reportStop(e.what(), windowRun);
        return 1;
    } catch (const RecordStoreError& e) {
        reportStop(e.what(), windowRun);
        return 1;
    } catch (const RenderError& e) {
        reportStop(std::string("neonpark: cannot draw off screen (") + e.what() + ")", windowRun);
        return 1;
    } catch (const std::exception& e) {
        // Whatever else stops the game: one line, never an abort.
        reportStop(std::string("neonpark: stopped: ") + excerpt(e.what()), windowRun);
        return 1;
    } catch (...) {
        reportStop("neonpark: stopped by an unknown error", windowRun);
        return 1;
    }
}
