#pragma once
// One run of the game: its settings read and checked, the engine over the game's content
// and data folder, the game's own component types, its process-wide flags back at their
// first values, and its first screen. Used by the desktop window, the headless runner and
// scenarios (which may end a run and start another on the same data folder).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/host/Host.h"
#include "engine/host/Settings.h"
#include "engine/input/InputState.h"
#include "engine/records/RecordStore.h"
#include "engine/runtime/Engine.h"

namespace np {

class Log;
class RenderSettings;
class SceneView;

struct GameOptions {
    std::filesystem::path content;
    std::filesystem::path data;
    int width = 1280;
    int height = 720;
    uint32_t seed = 1;
    std::string startScreen; // empty: build position 0
    bool render = false;     // draw every frame off screen (headless --render), so screenshots work
    bool realAudio = false;  // sound through the sound card (the window); otherwise the silent device
    // A run of the game has the desktop stand-ins of the ads and push SDKs; tests and
    // scenarios the scripted ones.
    SdkStandIns sdks = SdkStandIns::Desktop;
    int adFills = -1;            // --ads: loads that fill before none does (0: off); -1: no end
    std::string pushMessageFrom; // --push-message: a message from this sender after the start
    SafeInsets safeArea;     // what the phone keeps for itself along each edge (--safe-area)
    // In place of the settings: the promotion feed's main list (--promo-url; "" for none)
    // and the apps the desktop reports installed (--installed-apps).
    std::optional<std::string> promoUrl;
    std::optional<std::vector<std::string>> installedApps;
};

class Game {
public:
    // Throws ContentError or RecordStoreError (one line each) when the game cannot start.
    Game(const GameOptions& options, Log& log);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& engine() { return *engine_; }
    RecordStore& records() { return engine_->records(); }
    Host& host() { return engine_->host(); }
    InputState& input() { return engine_->input(); }
    const Settings& settings() const { return engine_->settings(); }
    RenderSettings& render() { return engine_->render(); }

    // Starts a frame's input: clears last frame's edges. Events for the frame go in after it.
    void beginInput() { input().beginFrame(); }
    // Runs one frame of dt seconds with the input as it stands.
    void frame(float dt) { engine_->frame(dt); }
    bool quitRequested() const { return engine_->host().quitRequested(); }
    // The screen in pixels; a later change of size (a phone turned) reshapes the main camera too.
    void setScreenSize(int width, int height) { engine_->setScreenSize(width, height); }

    // What draws this run (null when nothing does). Set at most once: the view joins the
    // engine's frame and lives as long as the game.
    SceneView* view() { return view_; }
    void setView(std::unique_ptr<SceneView> view);

private:
    Content content_; // outlives the engine that reads it
    std::unique_ptr<Engine> engine_;
    SceneView* view_ = nullptr; // owned by the engine
};

} // namespace np
