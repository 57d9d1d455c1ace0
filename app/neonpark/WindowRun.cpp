#include <algorithm>
#include <iostream>
#include <memory>

#include <SDL_hints.h>

#include "app/neonpark/EndSignals.h"
#include "app/neonpark/ErrorBox.h"
#include "app/neonpark/FrameCount.h"
#include "app/neonpark/Options.h"
#include "app/neonpark/Runs.h"
#include "app/runner/Game.h"
#include "engine/host/DesktopLinks.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"

namespace np {

int runWindow(const GameOptions& options, Log& log, const Options& cli) {
    Game game(options, log);
    // A window is a desktop the player sits at: links open in the browser.
    game.host().setLinkLauncher(desktopLinkLauncher(DesktopStore::fromSettings(game.settings()), log));
    // On a phone the game is played in landscape, held either way round (no screen asks
    // for portrait); SDL reads this as it makes the window.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    std::unique_ptr<SceneView> owned;
    try {
        owned = std::make_unique<SceneView>(SceneView::Mode::Window, "Neon Park", options.width, options.height,
                                            game.engine().ui(), game.render(), game.render().content(), log);
    } catch (const RenderError& e) {
        reportStop(std::string("neonpark: cannot open a window (") + e.what() + "); try --headless", true);
        return 1;
    }
    SceneView& view = *owned;
    game.setView(std::move(owned));

    SdlInput input;
    int width = view.drawableWidth(), height = view.drawableHeight();
    input.setWindowSize(width, height);
    game.setScreenSize(width, height);

    FramePacer pacer(game.render().targetFrameRate());
    double dt = 1.0 / (pacer.targetFps() > 0 ? pacer.targetFps() : 60);
    FrameCount count(realFrameClock());
    for (;;) {
        game.beginInput();
        input.update(static_cast<float>(dt));
        game.input() = input.state();
        const AppEvents& app = input.app();
        // The system may end a game behind other apps without another word: the engine
        // commits the records, holds the sound, and a level pauses itself.
        game.engine().setInBackground(app.inBackground);
        if (app.quitRequested) break;
        if (input.state().key(Key::F11).pressed) view.setFullscreen(!view.fullscreen());
        if (view.drawableWidth() != width || view.drawableHeight() != height) {
            width = view.drawableWidth(), height = view.drawableHeight();
            game.setScreenSize(width, height);
        }
        if (width > height)
            game.host().setOrientation(app.landscapeFlipped ? Orientation::LandscapeRight : Orientation::LandscapeLeft);

        game.frame(static_cast<float>(dt));  // draws at its end
        if (game.quitRequested() || EndSignals::endRequested(log)) break;
        view.present();
        input.pictureShown(); // what came while this frame was drawn was aimed at the one before
        count.frame(dt);
        if (cli.seconds && count.gameSeconds() >= *cli.seconds) break;

        // Only a new rate touches the pacer: setting it must never cost a frame its slot.
        if (const int fps = game.render().targetFrameRate(); fps != pacer.targetFps()) pacer.setTargetFps(fps);
        dt = pacer.wait();
    }
    log.write(count.summary(pacer.lateFrames()));
    game.records().flush();
    return 0;
}

} // namespace np
