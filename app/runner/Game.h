#pragma once
// One run of the game: content and settings read and checked, the record store opened, the
// engine with its systems, and the first screen. Used by the desktop window, the headless
// runner and scenarios (which may end a run and start another on the same data folder).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/input/InputState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/records/RecordStore.h"
#include "engine/runtime/Engine.h"
#include "engine/vehicle/VehicleService.h"

namespace np {

class Log;

struct GameOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    int width = 1280;
    int height = 720;
    uint32_t seed = 1;
    std::string startScreen; // empty: build position 0
    bool render = false;     // draw every frame off screen (headless --render), so screenshots work
    bool realAudio = false;  // sound through the sound card (the window); otherwise the silent device
};

class RenderSettings;
class SceneView;
class Animation;
class AudioOut;

class Game {
public:
    // Throws ContentError or RecordStoreError (one line each) when the game cannot start.
    Game(const GameOptions& options, Log& log);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& engine() { return *engine_; }
    RecordStore& records() { return *records_; }
    Host& host() { return host_; }
    InputState& input() { return input_; }
    const Settings& settings() const { return settings_; }

    // Starts a frame's input: clears last frame's edges. Events for the frame go in after it.
    void beginInput() { input_.beginFrame(); }
    // Runs one frame of dt seconds with the input as it stands.
    void frame(float dt);
    bool quitRequested() const { return host_.quitRequested(); }
    // The screen in pixels; a later change of size (a phone turned) reshapes the main camera too.
    void setScreenSize(int width, int height);

    RenderSettings& render() { return *render_; }
    // What draws this run (null when nothing does). Set at most once: the view joins the
    // engine's frame systems and lives as long as the game.
    SceneView* view() { return view_.get(); }
    void setView(std::unique_ptr<SceneView> view);

private:
    class PointerFeed;

    Log& log_;
    Content content_;
    Settings settings_;
    TypeRegistry types_;
    Host host_;
    InputState input_;
    std::unique_ptr<RecordStore> records_;
    std::unique_ptr<RenderSettings> render_; // outlives the engine: components unlist from it
    std::unique_ptr<Animation> animation_;   // outlives the engine: players leave it as they go
    std::unique_ptr<AudioOut> audio_;        // outlives the engine: sources leave it as they go
    std::unique_ptr<VehicleService> vehicles_; // outlives the engine: cars and widgets unlist from it
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsScene> physics_; // goes before the engine whose world it observes
    std::unique_ptr<SceneView> view_;
    std::unique_ptr<PointerFeed> pointers_;
    bool sized_ = false; // the screen has had its first size
};

} // namespace np
