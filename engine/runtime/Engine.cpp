#include "engine/runtime/Engine.h"

#include "engine/ads/AdOverlays.h"
#include "engine/ads/DesktopAds.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioOut.h"
#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/net/Downloads.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/push/StandInPush.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneViewport.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/PointerFeed.h"
#include "engine/vehicle/VehicleService.h"
#include "engine/runtime/SaveNotice.h"

namespace np {

static_assert(PhysicsWorld::kStep == Engine::kFixedStep, "the physics world steps once per fixed step of the Engine");

namespace {

std::unique_ptr<StandInAds> makeAds(const EngineSetup& setup) {
    if (setup.sdks == SdkStandIns::Scripted) return std::make_unique<ScriptedAds>(setup.log);
    AdNetwork network = AdNetwork::fromSettings(setup.settings, setup.log);
    network.fillsBeforeNoFill = setup.adFills;
    network.seed = setup.seed;
    return std::make_unique<DesktopAds>(setup.log, std::move(network));
}

std::unique_ptr<StandInPush> makePush(const EngineSetup& setup) {
    if (setup.sdks == SdkStandIns::Scripted) return std::make_unique<ScriptedPush>(setup.log);
    std::string from = setup.pushMessageFrom;
    if (from.empty() && setup.settings.has("pushMessageFrom")) from = setup.settings.text("pushMessageFrom");
    return std::make_unique<DesktopPush>(setup.log, std::move(from), setup.seed);
}

} // namespace

Engine::Engine(const EngineSetup& setup)
    : log_(setup.log),
      settings_(setup.settings),
      random_(setup.seed),
      host_(std::make_unique<Host>(setup.log)),
      input_(std::make_unique<InputState>()),
      records_(setup.data.empty() ? RecordStore::inMemory(setup.log)
                                  : std::make_unique<RecordStore>(setup.data, setup.log)),
      render_(std::make_unique<RenderSettings>(&setup.content, &log_, &world_)), // world_ is only remembered here
      animation_(std::make_unique<Animation>(setup.content, types_, log_)),
      audio_(std::make_unique<AudioOut>(setup.content, clock_, log_,
                                        setup.realAudio ? AudioDevice::System : AudioDevice::Silent)),
      vehicles_(std::make_unique<VehicleService>()),
      ads_(makeAds(setup)),
      push_(makePush(setup)),
      downloads_(std::make_unique<Downloads>(NetLimits::fromSettings(settings_))),
      world_(context_),
      scheduler_(world_, clock_),
      screens_(world_, setup.content, types_, clock_, log_),
      ui_(world_),
      physics_(std::make_unique<PhysicsScene>(world_, log_)),
      pointers_(std::make_unique<PointerFeed>(*input_, ui_)),
      adOverlays_(std::make_unique<AdOverlays>(*ads_, world_, screens_, setup.content)) {
    registerEngineTypes(types_);
    host_->setInstalledApps(settings_.list("installedApps"));

    context_.log = &log_;
    context_.records = records_.get();
    context_.random = &random_;
    context_.clock = &clock_;
    context_.types = &types_;
    context_.scheduler = &scheduler_;
    context_.screens = &screens_;
    context_.host = host_.get();
    context_.input = input_.get();
    context_.ui = &ui_;
    context_.settings = &settings_;
    context_.audio = audio_.get();
    context_.physics = physics_.get();
    context_.render = render_.get();
    context_.vehicles = vehicles_.get();
    context_.animation = animation_.get();
    context_.ads = ads_.get();
    context_.push = push_.get();
    context_.inbox = &inbox_;
    context_.downloads = downloads_.get();

    addSystem(pointers_.get());
    addSystem(downloads_.get()); // finished downloads are handed over as the frame begins
    addSystem(audio_.get()); // game time reaches the sound clock at each frame's start
    addSystem(animation_.get());
    addSystem(physics_.get());
    addSystem(adOverlays_.get()); // an ad shown during the frame is in its picture
    // A screen's sounds are read as it loads, not when an object first plays one mid-level.
    screens_.addLoadedListener([this](int, const std::string&) { audio_->preloadSources(world_); });
    // A press begun on the old screen must not land on the new one.
    screens_.addLoadedListener([this](int, const std::string&) { ui_.screenChanged(); });
    saveNotice_ = std::make_unique<SaveNotice>(*records_, ui_.notice());
}

Engine::~Engine() { shutdown(); }

ScriptedAds* Engine::scriptedAds() { return dynamic_cast<ScriptedAds*>(ads_.get()); }
ScriptedPush* Engine::scriptedPush() { return dynamic_cast<ScriptedPush*>(push_.get()); }

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    std::vector<ObjectId> roots;
    world_.forEachObject([&](Object& o) {
        if (!o.parent()) roots.push_back(o.id());
    });
    for (ObjectId id : roots)
        if (Object* o = world_.find(id)) world_.destroyNow(*o);
}

void Engine::setScreenSize(int width, int height) {
    // A change after the first size is the phone turning (or the window resized): the main
    // camera takes the screen's new shape, so the picture is not squeezed.
    const bool turned = sized_ && (width != host_->screenWidth() || height != host_->screenHeight());
    sized_ = true;
    host_->setScreenSize(width, height);
    // Landscape keeps the side it was held on (the window run says which).
    if (height > width) host_->setOrientation(Orientation::Portrait);
    else if (host_->orientation() == Orientation::Portrait) host_->setOrientation(Orientation::LandscapeLeft);
    ui_.setScreenSize(width, height);
    if (turned && width > 0 && height > 0) render_->setMainCameraAspect(float(width) / float(height));
    placeScene();
}

void Engine::placeScene() {
    const ViewportRect v = sceneViewport(ui_.width(), ui_.height(), render_->drawnAspect());
    ui_.setSceneRect({float(v.x), float(v.y), float(v.w), float(v.h)});
}

void Engine::setInBackground(bool background) {
    AppLifecycle& lifecycle = host_->lifecycle();
    if (background == lifecycle.inBackground()) return;
    if (background) {
        log_.write("app: in the background");
        lifecycle.set(true);
        records_->flush();
        audio_->setPaused(true);
    } else {
        log_.write("app: back in the foreground");
        audio_->setPaused(false);
        lifecycle.set(false);
    }
}

void Engine::setView(std::unique_ptr<FrameSystem> view) {
    if (view_ || !view) return;
    view_ = std::move(view);
    systems_.push_back(view_.get());
}

void Engine::frame(float dt) {
    screens_.finishChecks(); // the content check begun at the start ends before the first frame
    clock_.advance(dt);
    ui_.notice().advance(dt);
    placeScene();
    for (auto* s : systems_) s->beginFrame();
    // What the SDKs' threads handed over lands here, before any component runs this frame.
    ads_->advance(clock_.now());
    push_->advance(clock_.now());
    inbox_.drain([this](const std::string& what) { world_.reportFault("SDK event: " + what); });
    adOverlays_->frame(*input_);
    world_.runStartPass();

    fixedBacklog_ += dt;
    // The small slack keeps a run of 1/60 s frames from drifting a step late through rounding.
    while (fixedBacklog_ + 1e-6 >= kFixedStep) {
        fixedBacklog_ -= kFixedStep;
        world_.runFixedUpdate(kFixedStep);
        for (auto* s : systems_) s->physicsStep(kFixedStep);
    }

    ui_.processPointers();
    for (auto* s : systems_) s->uiInput();
    world_.runUpdate(dt);
    scheduler_.run();
    for (auto* s : systems_) s->animate(dt);
    world_.runUiPass();

    world_.flushDestroyed();
    screens_.applyPending();
    placeScene();  // a new screen's camera, or an aspect set this frame, for the view
    for (auto* s : systems_) s->endFrame();
}

} // namespace np
