#pragma once
// One headless visit to the gameplay screen on a fresh install, driven by a fixed list of
// inputs, frame by frame: the real Game over the real content, its record store in a temp
// folder. The level tests and the gameplay benchmarks share it, so both play exactly what
// the level's solution scenario plays.
#include <memory>
#include <span>
#include <string>

#include "app/runner/Game.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/records/RecordStore.h"
#include "engine/runtime/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"
#include "game/records/Keys.h"
#include "tests/support/TempDir.h"

namespace np::test {

// Hold the car's controls for a while; hands off (the player's own controls) when
// `scripted` is false.
struct DriveLeg {
    bool scripted;
    float throttle;
    float steering;
    float seconds;
};

// Level 9 through its narrow gates into the bay, as tests/scenarios/levels/level09.scn
// drives it: a wait, then six legs, ending with the car standing in the bay.
inline constexpr DriveLeg kLevel9Solution[] = {
    {false, 0, 0, 0.5f},  {true, 0.5f, 0, 2},      {true, 0.5f, 0.5f, 1.4f}, {true, 0.5f, -0.5f, 1.4f},
    {true, 0.5f, 0, 3},   {true, -1, 0, 0.35f},    {true, 0, 0, 1},
};
inline constexpr int kLevel9 = 9;

class LevelDrive {
public:
    static constexpr float kFrame = Engine::kHeadlessFrame;

    LevelDrive(int level, std::span<const DriveLeg> legs, uint32_t seed = 1) : legs_(legs) {
        log_.toStderr(false);
        {
            RecordStore store(dir_.path() / "data", log_);
            store.setInt(keys::Level, level);
            store.flush();
        }
        GameOptions o;
        o.content = NEONPARK_CONTENT_DIR;
        o.data = dir_.path() / "data";
        o.startScreen = "GamePlay";
        o.seed = seed;
        game_ = std::make_unique<Game>(o, log_);
    }

    // Runs n frames, the inputs following the legs; after the last leg the car is left to
    // the player's (untouched) controls.
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        applyLeg();
        game_->frame(kFrame);
        ++frame_;
    }
    // Frames the legs take, as the scenario rounds each leg to whole frames.
    int scriptFrames() const {
        int n = 0;
        for (const DriveLeg& leg : legs_) n += framesOf(leg);
        return n;
    }

    Game& game() { return *game_; }
    World& world() { return game_->engine().world(); }
    PhysicsScene& physics() { return game_->engine().physics(); }
    VehicleController* car() { return game_->engine().vehicles().first(); }
    bool active(const std::string& name) {
        Object* o = world().findActive(name);
        return o && o->activeInHierarchy();
    }

private:
    static int framesOf(const DriveLeg& leg) { return int(Engine::headlessFrames(leg.seconds)); }

    // The scenario sets a leg's input once, at its first frame, and lets go after its last.
    void applyLeg() {
        int start = 0;
        for (size_t i = 0; i < legs_.size(); ++i) {
            const int end = start + framesOf(legs_[i]);
            if (frame_ == start && legs_[i].scripted) {
                if (VehicleController* c = car()) c->setScriptedInput(legs_[i].throttle, legs_[i].steering);
            }
            if (frame_ == end && legs_[i].scripted) {
                if (VehicleController* c = car()) c->clearScriptedInput();
            }
            start = end;
        }
    }

    TempDir dir_;
    Log log_;
    std::unique_ptr<Game> game_;
    std::span<const DriveLeg> legs_;
    int frame_ = 0;
};

} // namespace np::test
