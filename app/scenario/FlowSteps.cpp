/*
 * Registers steps that compare screen flow state with a wanted value, and steps that change it
 * through the screen size and the back key. Each check builds a wanted and a got text and hands
 * both to expect, so a mismatch can show the two side by side. The two back key steps share
 * backFrame and differ only in the flag they pass.
 */
#include "app/scenario/FlowSteps.h"

#include <cmath>
#include <sstream>

#include "app/runner/ScreenSize.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/content/Excerpt.h"
#include "engine/render/RenderSettings.h"
#include "game/promo/UtilityAds.h"

namespace np {

namespace {

std::string shown(double v) {
    std::ostringstream out;
    out.precision(7);
    out << v;
    return out.str();
}

// The key changes after beginInput and before the frame, so that frame runs with the new state.
// Press and release are separate steps, which lets a scenario run other frames while the key is
// held.
void backFrame(StepContext& s, bool down) {
    Game& g = s.game();
    g.beginInput();
    if (down) g.input().back.press();
    else g.input().back.release();
    // Once a quit is requested the key state still changes, but no frame runs on it.
    if (!g.quitRequested()) g.frame(s.player.frameTime());
}

} // namespace

void addFlowSteps(ScenarioPlayer& p) {
    p.addStep("expect placements", "i", [](StepContext& s) {
        int want = s.integer(0);
        s.expect(UtilityAds::placements == want, std::to_string(want) + " ad placements",
                 std::to_string(UtilityAds::placements));
    });
    p.addStep("expect aspect", "n", [](StepContext& s) {
        double want = s.number(0);
        float got = s.game().render().mainCameraAspect();
        s.expect(withinTolerance(got, want), "aspect " + shown(want), "aspect " + shown(got));
    });
    p.addStep(
        "screen", "w",
        [](StepContext& s) {
            // The returned error text is dropped here because the check below parses the same word
            // and reports it.
            int width = 0, height = 0;
            parseScreenSize(s.args[0].text, width, height);
            s.game().setScreenSize(width, height);
        },
        [](const std::vector<Word>& args) {
            int width, height;
            const std::string bad = parseScreenSize(args[0].text, width, height);
            if (bad.empty()) return std::string();
            const std::string shown = "'" + excerpt(args[0].text) + "'";
            // A message that begins with "expected" is replaced by the step's own wording; any
            // other reason is kept after the quoted excerpt.
            return bad.starts_with("expected") ? shown + " is not WIDTHxHEIGHT in pixels" : shown + ": " + bad;
        });
    p.addStep("expect framerate", "i", [](StepContext& s) {
        int want = s.integer(0);
        int got = s.game().render().targetFrameRate();
        s.expect(got == want, "frame rate " + std::to_string(want), "frame rate " + std::to_string(got));
    });
    p.addStep("key back down", "", [](StepContext& s) { backFrame(s, true); });
    p.addStep("key back up", "", [](StepContext& s) { backFrame(s, false); });
}

} // namespace np
