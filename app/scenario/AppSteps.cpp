#include "app/scenario/AppSteps.h"

#include "app/scenario/ScenarioPlayer.h"
#include "engine/audio/AudioOut.h"

namespace np {

void addAppSteps(ScenarioPlayer& p) {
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
            const std::string& w = args[0].text;
            return w == "paused" || w == "running" ? "" : "expect audio: paused or running, not " + w;
        });
}

} // namespace np
