#include "app/runner/Game.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioOut.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"
#include "game/GameTypes.h"
#include "game/GameFlags.h"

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
    resetProcessFlags(); // each run starts as a fresh process would
    host_.setInstalledApps(settings_.list("installedApps"));
    records_ = std::make_unique<RecordStore>(options.data, log);
    engine_ = std::make_unique<Engine>(EngineSetup{log, content_, types_, records_.get(), &host_, &settings_, options.seed});
    engine_->context().input = &input_;
    pointers_ = std::make_unique<PointerFeed>(input_, engine_->ui());
    engine_->addSystem(pointers_.get());
    audio_ = std::make_unique<AudioOut>(content_, engine_->clock(), log,
                                        options.realAudio ? AudioDevice::System : AudioDevice::Silent);
    engine_->context().audio = audio_.get();
    engine_->addSystem(audio_.get()); // game time reaches the sound clock at each frame's start
    // A screen's sounds are read as it loads, not when an object first plays one mid-level.
    engine_->screens().addLoadedListener([this](int, const std::string&) { audio_->preloadSources(engine_->world()); });
    animation_ = std::make_unique<Animation>(content_, types_, log);
    engine_->context().animation = animation_.get();
    engine_->addSystem(animation_.get());
    physics_ = std::make_unique<PhysicsScene>(engine_->world(), log);
    engine_->context().physics = physics_.get();
    engine_->addSystem(physics_.get());
    vehicles_ = std::make_unique<VehicleService>();
    engine_->context().vehicles = vehicles_.get();
    render_ = std::make_unique<RenderSettings>(&content_, &log, &engine_->world());
    engine_->context().render = render_.get();
    setScreenSize(options.width, options.height);
    if (options.render)
        setView(std::make_unique<SceneView>(SceneView::Mode::Offscreen, "Neon Park", options.width, options.height,
                                            engine_->ui(), *render_, &content_, log));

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
    physics_.reset();
    view_.reset();
    engine_.reset();
    records_->flush();
}

void Game::frame(float dt) { engine_->frame(dt); }

void Game::setView(std::unique_ptr<SceneView> view) {
    if (view_ || !view) return;
    view_ = std::move(view);
    engine_->addSystem(view_.get());
}

void Game::setScreenSize(int width, int height) {
    // A change after the first size is the phone turning (or the window resized): the main
    // camera takes the screen's new shape, so the picture is not squeezed.
    const bool turned = sized_ && (width != host_.screenWidth() || height != host_.screenHeight());
    sized_ = true;
    host_.setScreenSize(width, height);
    host_.setOrientation(height > width ? Orientation::Portrait : Orientation::LandscapeLeft);
    engine_->ui().setScreenSize(width, height);
    if (turned && width > 0 && height > 0) render_->setMainCameraAspect(float(width) / float(height));
}

} // namespace np
