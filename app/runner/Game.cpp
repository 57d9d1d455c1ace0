#include "app/runner/Game.h"

#include "engine/anim/Animation.h"
#include "engine/render/SceneView.h"
#include "game/GameFlags.h"
#include "game/GameTypes.h"

namespace np {

Game::Game(const GameOptions& options, Log& log) : content_(options.content) {
    resetProcessFlags(); // each run starts as a fresh process would
    Settings settings = Settings::load(options.content / "settings.json", "settings.json");
    if (options.promoUrl) settings.set("mainPlistUrl", *options.promoUrl);
    if (options.installedApps) settings.setList("installedApps", *options.installedApps);
    EngineSetup setup{log, content_, options.data, std::move(settings), options.seed, options.realAudio};
    setup.sdks = options.sdks;
    setup.adFills = options.adFills;
    setup.pushMessageFrom = options.pushMessageFrom;
    engine_ = std::make_unique<Engine>(setup);
    registerGameTypes(engine_->types());
    setScreenSize(options.width, options.height);
    engine_->ui().setSafeInsets(options.safeArea);
    if (options.render)
        setView(std::make_unique<SceneView>(SceneView::Mode::Offscreen, "Neon Park", options.width, options.height,
                                            engine_->ui(), render(), &content_, log));

    Screens& screens = engine_->screens();
    // The files the first screen does not use are checked while it loads and the window
    // opens; a fault among them stops the game before its first frame all the same.
    screens.loadBuildList(Screens::Checks::InBackground);
    engine_->animation().readAll();
    const int first = options.startScreen.empty() ? 0 : screens.positionOf(options.startScreen);
    // Asked before loading, so the one error line is the only report.
    if (first < 0) throw ContentError("--start: no screen named \"" + options.startScreen + "\" in screens/build.json");
    screens.loadNow(first);
    screens.applyPending();
}

void Game::setView(std::unique_ptr<SceneView> view) {
    if (view_ || !view) return;
    view_ = view.get();
    engine_->setView(std::move(view));
}

} // namespace np
