/*
 * Drives the engine in and out of the background and checks what the phone's side does to the
 * game: the safe insets and whether audio is held. The steps keep no state of their own; each
 * reads or sets the running engine directly. Neither background step plays a frame, so what the
 * game does in its next frame needs a step that plays one.
 */
#include "app/scenario/AppSteps.h"

#include "app/scenario/ScenarioPlayer.h"
#include "engine/audio/AudioOut.h"
#include "engine/ui/Ui.h"

namespace np {

namespace {
std::string shownInsets(const SafeInsets& i) {
    // The cast drops fractions, so 47.6 is shown as 47; the check itself compares the floats.
    auto n = [](float v) { return std::to_string(int(v)); };
    return n(i.left) + " " + n(i.top) + " " + n(i.right) + " " + n(i.bottom);
}
} // namespace

void addAppSteps(ScenarioPlayer& p) {
    p.addStep("expect safe-area", "nnnn", [](StepContext& s) {
        const SafeInsets& got = s.game().engine().ui().safeInsets();
        const SafeInsets want{float(s.number(0)), float(s.number(1)), float(s.number(2)), float(s.number(3))};
        const bool ok = withinTolerance(got.left, want.left) && withinTolerance(got.top, want.top) &&
                        withinTolerance(got.right, want.right) && withinTolerance(got.bottom, want.bottom);
        s.expect(ok, "safe area " + shownInsets(want), "safe area " + shownInsets(got));
    });
    p.addStep("background", "", [](StepContext& s) { s.game().engine().setInBackground(true); });
    p.addStep("foreground", "", [](StepContext& s) { s.game().engine().setInBackground(false); });
    p.addStep(
        "expect audio", "w",
        [](StepContext& s) {
            const bool paused = s.game().engine().audio().paused();
            s.expect(paused == (s.args[0].text == "paused"), "audio " + s.args[0].text,
                     paused ? "audio paused" : "audio running");
        },
        [](const std::vector<Word>& args) -> std::string {
            // Refusing other words here is what lets the step above compare with "paused" alone
            // and take the rest as running.
            const std::string& w = args[0].text;
            return w == "paused" || w == "running" ? "" : "expect audio: paused or running, not " + w;
        });
}

} // namespace np
