/*
 * Registers a step that writes a picture of the game and steps that check the sky material and the
 * quality level. All of them go through the game's render settings; the picture also needs a
 * drawer there, which a run without drawing lacks.
 */
#include "app/scenario/RenderSteps.h"

#include <filesystem>
#include <system_error>

#include "app/scenario/ScenarioPlayer.h"
#include "engine/render/RenderSettings.h"

namespace np {

void addRenderSteps(ScenarioPlayer& player) {
    player.addStep("screenshot", "s", [](StepContext& s) {
        const std::string path = s.args[0].text;
        SceneDrawer* drawer = s.game().render().drawer();
        if (!drawer) return s.fail("screenshot " + path + ": this run draws nothing (play it with --headless --render)");
        std::error_code ec;
        // A bare file name has an empty parent, so no folder is made for it. The error code
        // overload keeps a folder failure from throwing, and the outcome rests on screenshot()
        // alone.
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::string error;
        if (!drawer->screenshot(path, error)) return s.fail("screenshot " + path + ": " + error);
        // No expect call reports for this step, so success is reported here.
        s.player.report(s.line, true, "");
    });
    player.addStep("expect sky", "w", [](StepContext& s) {
        // An empty name means the sky comes from no material and is worded that way in the result.
        const std::string got = s.game().render().currentSkyMaterial();
        s.expect(got == s.args[0].text, "sky " + s.args[0].text, got.empty() ? "a sky of no material" : "sky " + got);
    });
    player.addStep("expect quality", "i", [](StepContext& s) {
        const int want = s.integer(0);
        const int got = s.game().render().qualityLevel();
        s.expect(got == want, "quality " + std::to_string(want), "quality " + std::to_string(got));
    });
}

} // namespace np
