// Scenario checks on what the game played and how its animations stand.
#include "app/scenario/AnimAudioSteps.h"

#include <cmath>
#include <sstream>

#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioOut.h"

namespace np {

namespace {

// Turns the plays into the "got" half of a failed check: clips a and b give "sounds a, b", since
// the first is led by a space and later ones by a comma. An empty span has its own words.
std::string listOf(std::span<const PlayedSound> plays) {
    if (plays.empty()) return "no sound";
    std::string out = "sounds";
    for (size_t i = 0; i < plays.size(); ++i) out += (i ? ", " : " ") + plays[i].clip;
    return out;
}

} // namespace

void addAnimAudioSteps(ScenarioPlayer& p) {
    // "expect sound" looks at what the step before it started.
    p.addBeforeAction([](Game& g) {
        // Moving the mark before each action leaves it alone during checks, so several "expect
        // sound" lines in a row look at the same plays.
        g.engine().audio().markPlayed();
    });
    p.addStep("expect sound", "w", [](StepContext& s) {
        const std::string& want = s.args[0].text;
        auto since = s.game().engine().audio().playedSinceMark();
        bool ok = false;
        // The whole clip name must match; playing it twice still counts as one yes.
        for (auto& played : since) ok = ok || played.clip == want;
        s.expect(ok, "sound " + want, listOf(since));
    });
    p.addStep("expect sounds", "wi", [](StepContext& s) {
        const std::string& want = s.args[0].text;
        int n = 0;
        // Goes through all the plays, not those since the mark, and adds 1 per match. The count
        // must be exact, so 0 asks that the clip was not played.
        for (auto& played : s.game().engine().audio().played()) n += played.clip == want;
        s.expect(n == s.integer(1), want + " " + std::to_string(s.integer(1)) + " times", std::to_string(n) + " times");
    });
    p.addStep("expect volume", "n", [](StepContext& s) {
        const AudioOut& a = s.game().engine().audio();
        double want = s.number(0);
        std::ostringstream got;
        // A stream prints 0.5 where std::to_string would give 0.500000; the comparison uses the
        // unformatted value.
        got << a.listenerVolume();
        s.expect(withinTolerance(a.listenerVolume(), want), "volume " + s.args[0].text, "volume " + got.str());
    });
    p.addStep("expect playing", "ow", [](StepContext& s) {
        const std::string& name = s.args[0].text;
        std::string why;
        AnimationPlayer* player = findOn<AnimationPlayer>(s.game(), name, name + " has no AnimationPlayer", why);
        std::string want = name + " in state " + s.args[1].text;
        if (!player) return s.expect(false, want, why);
        const std::string& now = player->currentState();
        // A player that has not entered a state yet has an empty name, which is worded apart so
        // that the failure doesn't end in a blank.
        s.expect(now == s.args[1].text, want, now.empty() ? "no state yet" : "state " + now);
    });
}

} // namespace np
