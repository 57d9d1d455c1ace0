#include "app/runner/Game.h"

#include "engine/log/Log.h"
#include "game/GameTypes.h"

namespace np {

// Fingers and the mouse reach the UI through this: downs, drags and lifts in frame order.
class Game::PointerFeed : public FrameSystem {
public:
    PointerFeed(InputState& input, Ui& ui) : input_(input), ui_(ui) {}
    void beginFrame() override {
        for (const Pointer& p : input_.pointers) {
            if (p.id < 0) continue;
            Vec2 at(p.x, p.y);
            if (p.down) ui_.pointerDown(p.id, at);
            else if (p.held) ui_.pointerMove(p.id, at);
            if (p.up) ui_.pointerUp(p.id, at);
        }
    }

private:
    InputState& input_;
    Ui& ui_;
};

Game::Game(const GameOptions& options, Log& log)
    : log_(log),
      content_(options.content),
      settings_(Settings::load(options.content / "settings.json", "settings.json")),
      host_(log) {
    registerGameTypes(types_);
    host_.setInstalledApps(settings_.list("installedApps"));
    records_ = std::make_unique<RecordStore>(options.data, log);
    engine_ = std::make_unique<Engine>(EngineSetup{log, content_, types_, records_.get(), &host_, &settings_, options.seed});
    engine_->context().input = &input_;
    pointers_ = std::make_unique<PointerFeed>(input_, engine_->ui());
    engine_->addSystem(pointers_.get());
    setScreenSize(options.width, options.height);

    Screens& screens = engine_->screens();
    screens.loadBuildList();
    if (options.startScreen.empty()) screens.loadNow(0);
    else if (!screens.loadNow(options.startScreen))
        throw ContentError("--start: no screen named \"" + options.startScreen + "\" in screens/build.json");
    screens.applyPending();
}

Game::~Game() {
    // A normal end: objects go first (their hooks may still write records), then the
    // store commits what is pending.
    engine_->shutdown();
    engine_.reset();
    records_->flush();
}

void Game::frame(float dt) { engine_->frame(dt); }

void Game::setScreenSize(int width, int height) {
    host_.setScreenSize(width, height);
    engine_->ui().setScreenSize(width, height);
}

} // namespace np
