/*
 * Turns scenario lines into registered steps, checks them all up front, then plays them in order
 * and counts passes and failures. Steps must be added before load(), because checking a line looks
 * its name up among the registered ones; play() then looks it up again and runs it with a
 * StepContext, whose calls lead back to the player. Faults move from the running world into a held
 * list after each step and whenever a game is ended normally. From there a check may take them, or
 * they become failures at the next action after a check or at the end of the run.
 */
#include "app/scenario/ScenarioPlayer.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>

#include "app/scenario/ScenarioNames.h"
#include "engine/content/Excerpt.h"
#include "engine/log/Log.h"

namespace np {

namespace {

// Steps hand their numbers on as floats: a number must fit one.
bool parseNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    // The whole word must be consumed, so "5s" fails although 5 parses. The finite test is needed
    // because from_chars accepts "inf" and "nan".
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out) && std::abs(out) <= double(FLT_MAX);
}

// Parses wide and then narrows: 3000000000 fits a long long but exceeds 2147483647, so it is
// refused here and integer() can cast to int without loss.
bool parseInteger(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= INT32_MIN && out <= INT32_MAX;
}

// "" for a word that is a number of the shape ('n' any, 'i' whole), else what is wrong.
std::string numberProblem(char shape, const std::string& w) {
    const char* end = w.data() + w.size();
    if (shape == 'n') {
        double d;
        if (parseNumber(w, d)) return "";
        // Parsed again only to choose the message: "1e39" is consumed to its end and gets the
        // "beyond a float" wording, while "abc" is plainly not a number.
        const auto r = std::from_chars(w.data(), end, d);
        return "'" + excerpt(w) + "' is not a number" + (r.ptr == end && !w.empty() ? " a step can use (beyond a float)" : "");
    }
    long long i;
    if (parseInteger(w, i)) return "";
    const auto r = std::from_chars(w.data(), end, i);
    return "'" + excerpt(w) + "' is not a whole number" + (r.ptr == end && !w.empty() ? " in the 32-bit range" : "");
}

} // namespace

std::string checkNumber(const std::string& word) { return numberProblem('n', word); }

std::string checkSeconds(const std::string& word) {
    double secs = 0;
    // Exactly 86400 passes. A word that is no number yields "" here, since reporting that is left
    // to checkNumber or the step's shape.
    if (parseNumber(word, secs) && secs > kLongestStepSeconds)
        return "'" + excerpt(word) + "' seconds is longer than a step may play (a day of game time)";
    return "";
}

Game& StepContext::game() const { return player.game(); }
void StepContext::frames(int n) const { player.runFrames(n); }

void StepContext::expect(bool ok, const std::string& expected, const std::string& got) const {
    player.report(line, ok, "expected " + expected + ", got " + got);
}

void StepContext::fail(const std::string& what) const { player.report(line, false, what); }

double StepContext::number(size_t i) const {
    double v = 0;
    // The parse result is ignored because load() has already checked words of shape 'n'. An
    // optional word that was left out makes at() throw, so a step must look at args.size() first.
    parseNumber(args.at(i).text, v);
    return v;
}

int StepContext::integer(size_t i) const {
    long long v = 0;
    parseInteger(args.at(i).text, v);
    return int(v);
}

ScenarioPlayer::ScenarioPlayer(const std::filesystem::path& file, const GameOptions& options, Log& log,
                               std::ostream& out)
    : file_(file), options_(options), log_(log), out_(out) {}

ScenarioPlayer::~ScenarioPlayer() = default;

void ScenarioPlayer::addStep(const std::string& name, std::string shape, Run run, Check check) {
    // Adding a name a second time replaces the earlier step.
    steps_[name] = StepKind{std::move(shape), std::move(run), std::move(check)};
}

std::string ScenarioPlayer::where(const ScenarioLine& line) const {
    return file_.string() + ":" + std::to_string(line.number);
}

// The longest registered name that the line starts with: "expect record" before "expect".
const ScenarioPlayer::StepKind* ScenarioPlayer::match(const ScenarioLine& line, size_t& argStart) const {
    std::string name;
    const StepKind* found = nullptr;
    // A miss does not end the search, so "expect record" is found even if "expect" alone is not
    // registered. Names longer than three words can never match.
    for (size_t i = 0; i < line.words.size() && i < 3; ++i) {
        // A quoted word is always an argument, even when its text would complete a step's name.
        if (line.words[i].quoted) break;
        name += (i ? " " : "") + line.words[i].text;
        auto it = steps_.find(name);
        if (it != steps_.end()) {
            found = &it->second;
            argStart = i + 1;
        }
    }
    return found;
}

void ScenarioPlayer::check(const ScenarioLine& line) const {
    size_t start = 0;
    const StepKind* kind = match(line, start);
    // Used only to name an unknown step. The line must have at least one word, as words[0] is read
    // unconditionally.
    std::string head = line.words[0].text + (line.words.size() > 1 && !line.words[1].quoted ? " " + line.words[1].text : "");
    if (!kind) throw ScenarioError(where(line) + ": unknown step '" + excerpt(head) + "'");
    std::string stepName;
    for (size_t i = 0; i < start; ++i) stepName += (i ? " " : "") + line.words[i].text;
    const std::string& shape = kind->shape;
    size_t nargs = line.words.size() - start;
    size_t required = 0;
    bool optionalRest = false, any = false;
    for (char c : shape) {
        if (c == '?') optionalRest = true;
        else if (c == '*') any = true;
        else if (!optionalRest) ++required;
    }
    // For the shape "nn?i" two words are required and the '?' itself is not counted, so the limit
    // is 4 - 1 = 3 and the step takes 2 to 3 words.
    size_t maxArgs = any ? SIZE_MAX : (shape.size() - (optionalRest ? 1 : 0));
    if (nargs < required || nargs > maxArgs)
        throw ScenarioError(where(line) + ": '" + stepName + "' takes " +
                            (required == maxArgs ? std::to_string(required)
                                                 : std::to_string(required) + " to " + std::to_string(maxArgs)) +
                            " word(s) after it, got " + std::to_string(nargs));
    size_t a = 0;
    for (char c : shape) {
        if (c == '?' || c == '*') continue;
        // Optional words may be absent, so the walk over the shape stops when the line runs out.
        if (a >= nargs) break;
        const std::string& w = line.words[start + a].text;
        // Only 'o', 'n' and 'i' are examined here; other words pass and are left to the step's own
        // check below, which can rely on the count and these shapes being right.
        const std::string bad = c == 'o' ? checkObjectName(w) : c == 'n' || c == 'i' ? numberProblem(c, w) : "";
        if (!bad.empty()) throw ScenarioError(where(line) + ": '" + stepName + "': " + bad);
        ++a;
    }
    const std::vector<Word> args(line.words.begin() + long(start), line.words.end());
    if (std::string bad = kind->check ? kind->check(args) : ""; !bad.empty())
        throw ScenarioError(where(line) + ": '" + stepName + "': " + bad);
}

void ScenarioPlayer::load() { checkAll(readScenario(file_)); }

void ScenarioPlayer::load(const std::string& text) { checkAll(splitScenario(text, file_.string())); }

void ScenarioPlayer::checkAll(std::vector<ScenarioLine> lines) {
    // A run of nothing would pass: a scenario that checks nothing is a mistake.
    if (lines.empty()) throw ScenarioError(file_.string() + ": no steps");
    for (auto& line : lines) check(line);
    // Stored only after every line has passed, so a bad line leaves the previously loaded steps in
    // place.
    lines_ = std::move(lines);
}

void ScenarioPlayer::restartGame() {
    endGame(); // a normal end: the store commits what is pending
    // Built after the old game is gone, so two games never exist at once, and with options_ as
    // they stand now. After killGame() there is nothing to end and this simply starts a new game.
    game_ = std::make_unique<Game>(options_, log_);
}

void ScenarioPlayer::killGame() {
    game_->records().abandon();
    game_->engine().world().stopHooks();
    // The two calls above need the game alive, so the reset comes last. The null pointer it leaves
    // is what play() tests before running a step.
    game_.reset();
}

void ScenarioPlayer::endGame() {
    if (!game_) return;
    game_->engine().shutdown();
    // Sits between shutdown and reset: shutdown may raise the last faults, and the world that
    // holds them goes with the game.
    collectFaults();
    game_.reset();
}

void ScenarioPlayer::collectFaults() {
    if (!game_) return;
    World& world = game_->engine().world();
    if (world.faultCount() == 0) return;
    const int line = current_ ? current_->number : 0;
    for (std::string& text : world.takeFaults()) {
        // Repeats merge only within one line. The same text from two different steps stays as two
        // entries and counts as two failures.
        auto same = std::find_if(faults_.begin(), faults_.end(),
                                 [&](const HeldFault& f) { return f.line == line && f.text == text; });
        if (same != faults_.end()) ++same->times;
        else faults_.push_back({line, std::move(text), 1});
    }
}

void ScenarioPlayer::failHeldFaults() {
    for (const HeldFault& f : faults_) {
        // One failure per entry, whatever its count: a fault raised three times in a step adds 1
        // and prints "(3 times)".
        ++failed_;
        out_ << file_.string() << ":" << f.line << ": fault: " << f.text;
        if (f.times > 1) out_ << " (" << f.times << " times)";
        out_ << "\n";
    }
    faults_.clear();
}

bool ScenarioPlayer::takeFaults(const std::string& text, std::string& held) {
    auto matches = [&](const HeldFault& f) { return f.text.find(text) != std::string::npos; };
    // `held` is written only when nothing matched, so callers should read it only after a false
    // result.
    if (std::erase_if(faults_, matches) > 0) return true;
    held.clear();
    for (const HeldFault& f : faults_) held += (held.empty() ? "\"" : "; \"") + f.text + "\"";
    return false;
}

void ScenarioPlayer::runFrames(int n) {
    // The quit request is tested before each frame, so once it is set further calls play nothing.
    for (int i = 0; i < n && !game_->quitRequested(); ++i) {
        game_->beginInput();
        game_->frame(frameTime_);
    }
}

void ScenarioPlayer::report(const ScenarioLine& line, bool ok, const std::string& message) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << where(line) << ": " << message << "\n";
}

int ScenarioPlayer::play() {
    // What the game's start does counts with the first step.
    current_ = lines_.empty() ? nullptr : &lines_.front();
    if (!game_) game_ = std::make_unique<Game>(options_, log_);
    bool checked = false; // a check has run since the last step that was not one
    for (auto& line : lines_) {
        current_ = &line;
        size_t start = 0;
        const StepKind* kind = match(line, start);
        // Decided by the first word alone, so any step whose name begins with "expect" counts as a
        // check.
        const bool isCheck = line.words[0].text == "expect";
        if (!isCheck) {
            // The checks after the held faults' steps have had their chance to expect them.
            if (checked) failHeldFaults();
            if (game_)
                for (auto& hook : beforeAction_) hook(*game_);
        }
        // Two actions in a row leave this false, so a fault from the first is still held for
        // checks that follow the second.
        checked = isCheck;
        // The context keeps references to these words and to the line, so a step must not store it
        // beyond its run.
        std::vector<Word> args(line.words.begin() + long(start), line.words.end());
        StepContext ctx{*this, line, args};
        if (!game_ && line.words[0].text != "restart-app") ctx.fail("the game was killed: restart-app starts it again");
        else kind->run(ctx);
        // Done while current_ is still this step, so its faults get the right line number.
        collectFaults();
    }
    // Comes before the final failHeldFaults() so that shutdown faults are counted too, under the
    // last step's line.
    endGame();
    failHeldFaults();
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_;
}

} // namespace np
