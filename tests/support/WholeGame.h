#pragma once
// The whole game as the tests and benchmarks play it, headless: the real content (or a
// folder a test writes), a fresh data folder in a temp dir, the seed, 1/60 s frames and,
// for the car, a scripted drive. This is the one place under tests/ and bench/ that builds
// a Game. A GoogleTest test uses it as GameRig (GameRig.h), which fails the test on any
// fault its games met.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/Game.h"
#include "app/scenario/ScenarioFile.h"
#include "engine/audio/AudioOut.h"
#include "engine/core/ComponentType.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleService.h"
#include "game/records/Keys.h"
#include "tests/support/TempDir.h"

namespace np::test {

// Holds the car's controls for a while; hands off (the player's own controls) when
// `scripted` is false.
struct DriveLeg {
    bool scripted;
    float throttle;
    float steering;
    double seconds;

    // As a scenario rounds a step to whole frames.
    int frames() const { return int(Engine::headlessFrames(seconds)); }
};

struct RigSetup {
    std::string screen; // the first screen; empty: the build list's first
    // On record before the game first opens, as an earlier run would have left them.
    std::vector<std::pair<std::string, int>> records;
    uint32_t seed = 1;
    int width = 1280, height = 720;
    SafeInsets safeArea; // the phone's own edges, as --safe-area gives them
    bool render = false; // draws off screen; the game then throws RenderError where no GL opens
    std::filesystem::path content = NEONPARK_CONTENT_DIR;
    // Played from the first frame of each run; after the last leg the car is the player's.
    std::vector<DriveLeg> drive;
    // The SDK stand-ins: the scripted ones, or the desktop game's (with its --ads number).
    SdkStandIns sdks = SdkStandIns::Scripted;
    int adFills = -1;
    // The promotion feed's main list: none unless a test serves one.
    std::string promoUrl;
    std::vector<std::string> installedApps;
};

// The gameplay screen of `level`, on a fresh install.
inline RigSetup onLevel(int level) {
    RigSetup s;
    s.screen = "GamePlay";
    s.records = {{keys::Level, level}};
    return s;
}

// A level's solution scenario as a setup: its set-record lines become records on file, its
// load line the first screen, its wait and drive lines the drive, up to its first check.
// Anything else before that is refused, naming the line. So the tests, the benchmarks and
// the scenario play one drive, written once by tools/make-gameplay/solutions.py.
inline RigSetup readDrive(const std::filesystem::path& file) {
    RigSetup s;
    for (const ScenarioLine& line : readScenario(file)) {
        const std::vector<Word>& w = line.words;
        const std::string where = file.string() + ":" + std::to_string(line.number);
        auto number = [&](size_t i) {
            double v = 0;
            const std::string& t = w[i].text;
            if (std::from_chars(t.data(), t.data() + t.size(), v).ptr != t.data() + t.size())
                throw std::runtime_error(where + ": '" + t + "' is not a number");
            return v;
        };
        const std::string& step = w[0].text;
        if (step == "expect") break;
        if (step == "set-record" && w.size() == 3 && !w[2].quoted) {
            s.records.emplace_back(w[1].text, int(number(2)));
        } else if (step == "load" && w.size() == 2 && s.drive.empty()) {
            s.screen = w[1].text;
        } else if (step == "wait" && w.size() == 2) {
            s.drive.push_back({false, 0, 0, number(1)});
        } else if (step == "drive" && w.size() == 4) {
            s.drive.push_back({true, float(number(1)), float(number(2)), number(3)});
        } else {
            throw std::runtime_error(where + ": a drive is set-record (a number), load, wait and drive lines "
                                             "before the first check, not '" + step + "'");
        }
    }
    return s;
}

// tests/scenarios/levels/levelNN.scn, the proof that level NN can be finished.
inline std::filesystem::path solutionFile(int level) {
    const std::string name = (level < 10 ? "level0" : "level") + std::to_string(level) + ".scn";
    return std::filesystem::path(NEONPARK_SOURCE_DIR) / "tests" / "scenarios" / "levels" / name;
}
inline RigSetup solution(int level) { return readDrive(solutionFile(level)); }

// What a Game is told for this setup over that data folder (scenario tests hand it to the
// scenario player, which builds its own games).
inline GameOptions gameOptions(const RigSetup& s, const std::filesystem::path& data) {
    GameOptions o;
    o.content = s.content;
    o.data = data;
    o.width = s.width;
    o.height = s.height;
    o.seed = s.seed;
    o.startScreen = s.screen;
    o.render = s.render;
    o.sdks = s.sdks;
    o.adFills = s.adFills;
    o.safeArea = s.safeArea;
    o.promoUrl = s.promoUrl;
    if (!s.installedApps.empty()) o.installedApps = s.installedApps;
    return o;
}

class WholeGame {
public:
    static constexpr float kFrame = Engine::kHeadlessFrame;
    enum class Start { Now, Later };

    // Later leaves time to change setup() (a test writing its own content folder) before
    // start().
    explicit WholeGame(RigSetup setup = {}, Start when = Start::Now) : setup_(std::move(setup)) {
        log_.toStderr(false);
        log_.capture(true);
        if (!setup_.records.empty()) {
            RecordStore store(data(), log_);
            for (const auto& [key, value] : setup_.records) store.setInt(key, value);
            store.flush();
        }
        if (when == Start::Now) start();
    }
    explicit WholeGame(const std::string& screen) : WholeGame(screenOnly(screen)) {}
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;
    ~WholeGame() { stop(); }

    RigSetup& setup() { return setup_; }

    // A run on the data folder as it stands: a fresh process, its first screen shown.
    void start() {
        stop();
        game_ = std::make_unique<Game>(gameOptions(setup_, data()), log_);
        frame_ = 0;
    }
    // A normal end: objects go (their hooks may still write records), then the store
    // commits what is pending. Faults met on the way are kept for takeFaults().
    void stop() {
        if (!game_) return;
        game_->engine().shutdown();
        collectFaults();
        game_.reset();
    }
    // Another run on the same data folder, as when the player opens the game again.
    void restart() { start(); }
    void restart(const std::string& screen) {
        setup_.screen = screen;
        start();
    }

    // One frame with the input as it stands after clearing last frame's edges.
    void frame() {
        game_->beginInput();
        step();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(double s) { frames(int(Engine::headlessFrames(s))); }
    // One frame with the back key going down, one with it coming up.
    void back() {
        game_->beginInput();
        input().back.press();
        step();
        game_->beginInput();
        input().back.release();
        step();
    }
    // Frames the drive takes.
    int driveFrames() const {
        int n = 0;
        for (const DriveLeg& leg : setup_.drive) n += leg.frames();
        return n;
    }

    Game& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    World& world() { return game_->engine().world(); }
    RecordStore& records() { return game_->records(); }
    Host& host() { return game_->host(); }
    InputState& input() { return game_->input(); }
    RenderSettings& render() { return game_->render(); }
    AudioOut& audio() { return *engine().context().audio; }
    PhysicsScene& physics() { return *engine().context().physics; }
    Log& log() { return log_; }
    const TempDir& dir() const { return dir_; }
    std::filesystem::path data() const { return dir_.path() / "data"; }
    const std::string& screen() { return engine().screens().currentName(); }
    VehicleController* car() {
        VehicleService* v = engine().context().vehicles;
        return v ? v->first() : nullptr;
    }

    // The first active object of that name, else the first of that name, as scenarios find them.
    Object& object(const std::string& name) {
        Object* o = world().findActive(name);
        if (!o) o = world().findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T> T& get(const std::string& name) {
        T* t = object(name).get<T>();
        if (!t) throw std::runtime_error("object " + name + " lacks the component asked for");
        return *t;
    }
    bool active(const std::string& name) { return world().findActive(name) != nullptr; }
    int objectsNamed(const std::string& name) {
        int n = 0;
        world().forEachObject([&](Object& o) { n += o.name() == name; });
        return n;
    }

    // Calls a handler by its registered name, as a button bound to it would: what it throws
    // is a fault.
    void call(Component& c, const std::string& handler) { call(c, handler, HandlerArg::None, 0); }
    void call(Component& c, const std::string& handler, int arg) { call(c, handler, HandlerArg::Int, arg); }

    // Plays of a clip since the run began, and when the last of them started.
    int plays(const std::string& clip) {
        int n = 0;
        for (auto& p : audio().played()) n += p.clip == clip;
        return n;
    }
    double lastPlayTime(const std::string& clip) {
        double t = -1;
        for (auto& p : audio().played())
            if (p.clip == clip) t = p.time;
        return t;
    }

    // The texts of the faults met so far (World::reportFault), in every run; a test that
    // expects a fault takes it here.
    std::vector<std::string> takeFaults() {
        if (game_) collectFaults();
        return std::exchange(faults_, {});
    }

private:
    static RigSetup screenOnly(const std::string& screen) {
        RigSetup s;
        s.screen = screen;
        return s;
    }

    void step() {
        applyDrive();
        game_->frame(kFrame);
        ++frame_;
    }

    // A leg's input is set at its first frame and let go after its last, as the scenario's
    // drive step does.
    void applyDrive() {
        int start = 0;
        for (const DriveLeg& leg : setup_.drive) {
            const int end = start + leg.frames();
            if (leg.scripted && (frame_ == start || frame_ == end))
                if (VehicleController* c = car()) {
                    if (frame_ == start) c->setScriptedInput(leg.throttle, leg.steering);
                    if (frame_ == end) c->clearScriptedInput();
                }
            start = end;
        }
    }

    void call(Component& c, const std::string& handler, HandlerArg kind, int arg) {
        const HandlerInfo* h = c.type().handler(handler, kind);
        if (!h) throw std::runtime_error(c.type().name + " has no handler " + handler + " for that argument");
        world().guarded(c, handler.c_str(), [&] { h->call(c, arg, nullptr); });
    }

    void collectFaults() {
        for (std::string& f : world().takeFaults()) faults_.push_back(std::move(f));
    }

    TempDir dir_;
    Log log_;
    RigSetup setup_;
    std::unique_ptr<Game> game_;
    std::vector<std::string> faults_;
    int frame_ = 0; // frames of this run, for the drive
};

} // namespace np::test
