#pragma once
// Plays a scenario against the real game, headless: 1/60 s frames (or what a frame-time step
// sets), physics at 50 steps a second of game time, the seeded random source. Every line is checked before the first frame runs (a
// bad line is a ScenarioError). Failed expectations print "FILE:LINE: expected ..., got ..."
// and the run goes on; the last line printed is "N passed, N failed".
//
// A fault (an exception that escaped a component's hook, task or handler: World::reportFault)
// fails the run too, as "FILE:LINE: fault: TEXT" for the step it happened in, unless an
// "expect fault" among the checks after that step takes it. A fault is held until a step
// that is not a check follows those checks, or the run ends; the end of the run ends the
// game normally, so faults while its objects go count as well.
//
// Steps are registered by name, so each part of the game can add its own checks:
//   player.addStep("expect fill", 2, [](StepContext& s) { ... });
#include <cmath>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/Game.h"
#include "app/scenario/ScenarioFile.h"

namespace np {

class Log;
class ScenarioPlayer;

// The longest a step may play: a day of game time (5,184,000 frames). A longer one is a
// bad line, as is any number a step cannot use (beyond a float, or a count beyond 32 bits).
inline constexpr double kLongestStepSeconds = 24 * 3600;
// A step's own checks of its words: "" or what is wrong with the word.
std::string checkNumber(const std::string& word);
std::string checkSeconds(const std::string& word);

// How near a fractional number must come to what an expectation names.
inline constexpr double kScenarioTolerance = 1e-4;
inline bool withinTolerance(double got, double want) { return std::abs(got - want) <= kScenarioTolerance; }

// What a step's code sees: its words, the game, and ways to report.
struct StepContext {
    ScenarioPlayer& player;
    const ScenarioLine& line;
    const std::vector<Word>& args; // the words after the step's name

    Game& game() const;
    // Runs frames of the game (stops early once it has asked to quit).
    void frames(int n) const;
    // A check: passed, or failed with what was expected and what was found.
    void expect(bool ok, const std::string& expected, const std::string& got) const;
    // An action that could not be carried out counts as a failure.
    void fail(const std::string& what) const;
    // Number parsing for arguments (already checked when the file was read).
    double number(size_t i) const;
    int integer(size_t i) const;
};

class ScenarioPlayer {
public:
    using Run = std::function<void(StepContext&)>;
    // A step's own check of its words when the file is read: "" or what is wrong.
    using Check = std::function<std::string(const std::vector<Word>& args)>;
    // Which words a step takes: "n" a number, "i" a whole number, "w" any word, "s" a quoted
    // or plain text, "o" an object name (ScenarioNames.h); a trailing "?" marks the rest as
    // optional; "*" any words.
    struct StepKind {
        std::string shape;
        Run run;
        Check check;
    };

    ScenarioPlayer(const std::filesystem::path& file, const GameOptions& options, Log& log, std::ostream& out);
    ~ScenarioPlayer();

    void addStep(const std::string& name, std::string shape, Run run, Check check = {});
    // Runs before every step that is not an "expect ..." check (to mark where a step's
    // effects begin, for checks that look at what the last step did).
    void addBeforeAction(std::function<void(Game&)> hook) { beforeAction_.push_back(std::move(hook)); }
    // Reads and checks every line; throws ScenarioError on the first bad one, or when
    // there is no step at all.
    void load();
    // The same for the file's text.
    void load(const std::string& text);
    // Plays it and ends the game; returns the number of failures, faults among them.
    int play();
    // Takes every held fault whose text contains `text`; false (and `held` lists the
    // faults there are) when none does.
    bool takeFaults(const std::string& text, std::string& held);

    Game& game() { return *game_; }
    void restartGame();
    // What the next restart starts the game with.
    GameOptions& options() { return options_; }
    // Ends the run as a power cut would: no component code runs again and the record
    // store's unflushed writes are lost. Until restart-app no step has a game to act on.
    void killGame();
    // Frames of the current frame time, as the run's every frame is (1/60 s unless a
    // frame-time step changed it).
    void runFrames(int n);
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    // The frames that make up that much game time at the current frame time, to the nearest.
    long framesFor(double seconds) const { return std::lround(seconds / frameTime_); }
    void report(const ScenarioLine& line, bool ok, const std::string& message);
    Log& log() { return log_; }
    std::string where(const ScenarioLine& line) const;

private:
    struct HeldFault {
        int line;
        std::string text;
        int times; // one step's repeats of the same text are one fault
    };

    const StepKind* match(const ScenarioLine& line, size_t& argStart) const;
    void check(const ScenarioLine& line) const;
    void checkAll(std::vector<ScenarioLine> lines);
    // Moves the world's new faults into the held ones, under the current step's line.
    void collectFaults();
    // Every held fault is a failure now.
    void failHeldFaults();
    // A normal end: objects go (their faults are collected), then the game.
    void endGame();

    std::filesystem::path file_;
    GameOptions options_;
    Log& log_;
    std::ostream& out_;
    std::map<std::string, StepKind> steps_;
    std::vector<std::function<void(Game&)>> beforeAction_;
    std::vector<ScenarioLine> lines_;
    std::unique_ptr<Game> game_;
    const ScenarioLine* current_ = nullptr; // the step being played
    std::vector<HeldFault> faults_;
    float frameTime_ = Engine::kHeadlessFrame;
    int passed_ = 0, failed_ = 0;
};

// The steps every scenario can use: time, input, calls, records, screens and the checks on
// them. Later parts of the game add theirs beside these.
void addCoreSteps(ScenarioPlayer& player);
// Steps that reach into the game world: placing objects, driving, physics checks.
void addGameSteps(ScenarioPlayer& player);

} // namespace np
