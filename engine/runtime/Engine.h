#pragma once
// One running game: game time, random numbers, the object world, delayed tasks, screens
// and the UI, plus whatever frame systems the application adds (input, physics, audio,
// drawing). frame(dt) runs one frame in the documented order; physics runs in fixed steps
// of 1/50 s of game time, however long the frames are.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Scheduler.h"
#include "engine/ui/Ui.h"

namespace np {

class Content;
class Host;
class Log;
class RecordStore;
class Settings;
class TypeRegistry;

struct EngineSetup {
    Log& log;
    const Content& content;
    const TypeRegistry& types;
    RecordStore* records = nullptr;
    Host* host = nullptr;
    const Settings* settings = nullptr;
    uint32_t seed = 1;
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

    explicit Engine(const EngineSetup& setup);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Context& context() { return context_; }
    World& world() { return world_; }
    Screens& screens() { return screens_; }
    Scheduler& scheduler() { return scheduler_; }
    GameClock& clock() { return clock_; }
    Random& random() { return random_; }
    Ui& ui() { return ui_; }
    Log& log() { return log_; }

    void addSystem(FrameSystem* system) { systems_.push_back(system); }
    void frame(float dt);
    // Drops every object (with their hooks) while the services they use still exist.
    void shutdown();

private:
    Log& log_;
    Context context_;
    GameClock clock_;
    Random random_;
    World world_;
    Scheduler scheduler_;
    Screens screens_;
    Ui ui_;
    std::vector<FrameSystem*> systems_;
    double fixedBacklog_ = 0;
    bool shutDown_ = false;
};

} // namespace np
