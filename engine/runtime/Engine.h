#pragma once
// One running game: the engine's services, made and wired here, the engine's own component
// types registered, and frame(dt) running one frame in the order documented in
// engine/core/Component.h (physics in fixed steps of 1/50 s of game time, however long the
// frames are). An application adds only what is its own: its component types (through
// types(), before the first screen loads), its first screen, and a view if it draws.
//
// Every service in the Context is always there. What a run lacks is a stand-in with the
// same face: no data folder gives a record store in memory, no sound card the silent
// device (sounds move on with game time), no device a host that records the links it is
// asked to open, no settings file an empty one; render settings, animation, physics and
// the car services are plain CPU work and always real, and so are downloads (a run with
// no network sees them fail, as a phone with none does). No component checks for a
// missing service.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/host/Settings.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/MainThreadInbox.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Ui.h"

namespace np {

class AdOverlays;
class Animation;
class AudioOut;
class Content;
class Downloads;
class Host;
class Log;
class PhysicsScene;
class PointerFeed;
class RecordStore;
class RenderSettings;
class SaveNotice;
class ScriptedAds;
class ScriptedPush;
class StandInAds;
class StandInPush;
class VehicleService;
struct InputState;

enum class SdkStandIns { Scripted, Desktop };

struct EngineSetup {
    Log& log;                  // outlives the engine
    const Content& content;    // outlives the engine
    std::filesystem::path data = {}; // the record store's folder; empty: records in memory, for this run only
    Settings settings = {};     // the game's settings file; empty: every key absent
    uint32_t seed = 1;
    bool realAudio = false;     // sound through the sound card; otherwise the silent device
    SdkStandIns sdks = SdkStandIns::Scripted;
    // The desktop ad network: loads that fill before none does (0: no ads at all); -1: no
    // end. Its latency, fill rate and units come from the settings (engine/ads/DesktopAds.h).
    int adFills = -1;
    // The desktop push SDK: a message from this sender arrives after the start; empty: the
    // settings' pushMessageFrom, when there is one.
    std::string pushMessageFrom = {};
};

class Engine {
public:
    // The one definition of each: physics steps 50 times a second of game time, and a
    // headless run (tests, scenarios) advances 60 frames a second.
    static constexpr float kFixedStep = 1.0f / 50.0f;
    static constexpr int kHeadlessFramesPerSecond = 60;
    static constexpr float kHeadlessFrame = 1.0f / kHeadlessFramesPerSecond;
    // The headless frames that make up that much game time, to the nearest frame.
    static long headlessFrames(double seconds) { return std::lround(seconds * kHeadlessFramesPerSecond); }

    // Throws RecordStoreError when the data folder's store cannot be used.
    explicit Engine(const EngineSetup& setup);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Context& context() { return context_; }
    // The component types screens may carry: the engine's own, and the application's,
    // added before the first screen loads.
    TypeRegistry& types() { return types_; }
    const Settings& settings() const { return settings_; }
    Log& log() { return log_; }

    GameClock& clock() { return clock_; }
    Random& random() { return random_; }
    World& world() { return world_; }
    Scheduler& scheduler() { return scheduler_; }
    Screens& screens() { return screens_; }
    Ui& ui() { return ui_; }

    Host& host() { return *host_; }
    InputState& input() { return *input_; }
    RecordStore& records() { return *records_; }
    RenderSettings& render() { return *render_; }
    Animation& animation() { return *animation_; }
    AudioOut& audio() { return *audio_; }
    VehicleService& vehicles() { return *vehicles_; }
    PhysicsScene& physics() { return *physics_; }
    StandInAds& ads() { return *ads_; }
    StandInPush& push() { return *push_; }
    // The scripted stand-ins, or null when this run has the desktop ones.
    ScriptedAds* scriptedAds();
    ScriptedPush* scriptedPush();
    AdOverlays& adOverlays() { return *adOverlays_; }
    MainThreadInbox& inbox() { return inbox_; }
    Downloads& downloads() { return *downloads_; }

    // The screen in pixels, for the host (its size and orientation) and the UI layout; a
    // later change of size (a phone turned) reshapes the main camera too.
    void setScreenSize(int width, int height);

    // The game went behind (true) or came back to the front (false); see AppLifecycle.
    // Going behind, the listeners act first (a level opens its pause panel), then every
    // pending record is committed and the sound is held, for the system may end the game
    // there without a word; coming back, the sound goes on and the listeners are told. A
    // line in the log says each. The same state again does nothing.
    void setInBackground(bool background);

    // A further frame system, called after the engine's own (and before the view), in the
    // order added; the caller keeps it alive as long as the engine.
    void addSystem(FrameSystem* system) { systems_.insert(view_ ? systems_.end() - 1 : systems_.end(), system); }
    // What draws this run (null when nothing does). Set at most once; it runs last in each
    // frame and is the first thing to go.
    void setView(std::unique_ptr<FrameSystem> view);
    FrameSystem* view() { return view_.get(); }

    void frame(float dt);
    // Drops every object (with their hooks) while the services they use still exist. The
    // destructor does it too; the store commits what is pending as the engine goes.
    void shutdown();

private:
    // Tells the UI where the main camera's picture goes (its SceneArea elements follow it).
    void placeScene();

    // Members are made in this order and go in the reverse one; each comment says who
    // must outlive whom.
    Log& log_;
    Settings settings_;
    TypeRegistry types_;  // outlives every component: each points at its type
    Context context_;     // what components reach; filled once every service exists
    GameClock clock_;     // outlives the sound service, which stamps plays with game time
    Random random_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<InputState> input_;
    // The services below outlive the world: objects still use them in their last hooks
    // (a record written in onDestroy, a sound source or a mesh unlisting in onDisable).
    std::unique_ptr<RecordStore> records_; // commits pending sets as it goes, after every hook ran
    std::unique_ptr<RenderSettings> render_;
    std::unique_ptr<Animation> animation_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<VehicleService> vehicles_;
    MainThreadInbox inbox_;              // outlives the SDK threads that post to it
    std::unique_ptr<StandInAds> ads_;    // the game's ad objects release into it as they go
    std::unique_ptr<StandInPush> push_;
    std::unique_ptr<Downloads> downloads_; // its worker ends with it, whatever is in flight
    World world_;
    Scheduler scheduler_; // holds tasks of the world's objects
    Screens screens_;
    Ui ui_;
    std::unique_ptr<PhysicsScene> physics_;  // observes the world: made after it, gone before it
    std::unique_ptr<PointerFeed> pointers_;  // feeds the input to the Ui
    std::unique_ptr<AdOverlays> adOverlays_; // draws the stand-in's ads through the Ui
    std::unique_ptr<FrameSystem> view_;      // draws the Ui and the render settings' scene: goes first
    std::unique_ptr<SaveNotice> saveNotice_; // tells the player when saving stops and starts again
    std::vector<FrameSystem*> systems_;
    double fixedBacklog_ = 0;
    bool sized_ = false; // the screen has had its first size
    bool shutDown_ = false;
};

} // namespace np
