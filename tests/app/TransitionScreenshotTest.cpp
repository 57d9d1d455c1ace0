// Pictures of what fills the moments between screens and after a level, drawn off screen
// by the whole game at 16:9 and 9:16: the level select's loading card, the scene loader's
// loading screen over a load still running, and the complete dialog counting its coins.
// Each is written to the build folder as a PNG for a person to look at, and checked for
// what a player must see in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "engine/screens/Screens.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameManager.h"
#include "game/levels/LevelManager.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

struct Shape {
    const char* name;
    int w, h;
};
constexpr Shape kShapes[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};

// Runs `picture` on a drawn rig of `screen` at each shape, with the file its picture goes
// to; skips the test where no GL context opens.
void atEachShape(const std::string& screen, std::vector<std::pair<std::string, int>> records, const std::string& name,
                 const std::function<void(test::GameRig&, const std::string& file)>& picture) {
    for (const Shape& shape : kShapes) {
        test::RigSetup setup;
        setup.screen = screen;
        setup.records = records;
        setup.width = shape.w;
        setup.height = shape.h;
        setup.render = true;
        std::unique_ptr<test::GameRig> rig;
        try {
            rig = std::make_unique<test::GameRig>(setup);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        rig->frames(2);
        picture(*rig, name + "-" + shape.name + ".png");
    }
}

Snapshot shoot(test::GameRig& rig, const std::string& file) {
    SceneView& view = *rig.game().view();
    view.draw();
    Snapshot s = view.readPixels();
    writePng(std::string(NEONPARK_SCREENSHOT_DIR) + "/" + file, PixelImage{s.width, s.height, s.rgba});
    return s;
}

// The object's place on the screen, which must lie wholly on the picture, with light and
// dark in it (a label's glyphs on their panel, a logo on its backdrop).
void expectShown(test::GameRig& rig, const Snapshot& s, const std::string& name, const std::string& where) {
    Object* o = rig.world().findActive(name);
    ASSERT_NE(o, nullptr) << where << ": " << name << " is not shown";
    rig.engine().ui().layout();
    const Rect r = o->get<UiElement>()->screenRect();
    EXPECT_GE(r.x, 0.0f) << where << ", " << name;
    EXPECT_GE(r.y, 0.0f) << where << ", " << name;
    EXPECT_LE(r.x + r.w, float(s.width)) << where << ", " << name;
    EXPECT_LE(r.y + r.h, float(s.height)) << where << ", " << name;
    float lo = 255, hi = 0;
    for (int y = std::max(0, int(r.y)); y < std::min(s.height, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(s.width, int(r.x + r.w)); ++x) {
            const std::uint8_t* p = s.at(x, y);
            const float l = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
    EXPECT_GT(hi - lo, 80.0f) << where << ", " << name << ": nothing stands out in it";
}

TEST(TransitionScreenshots, TheLevelCardMidWay) {
    atEachShape("LevelSelection", {{"ulevels", 5}}, "level-card", [](test::GameRig& rig, const std::string& file) {
        rig.call(rig.get<LevelManager>("LevelManager"), "LevelToLoad", 4);
        rig.seconds(2.5);
        const Snapshot s = shoot(rig, file);
        for (const char* name : {"LoadingLevel", "LoadingSky", "LoadingTip", "LoadingBarTrack", "LoadingCaption"})
            expectShown(rig, s, name, file);
        EXPECT_NEAR(rig.get<Image>("LoadingBar").fillAmount(), 2.5 / LevelManager::kLoadDelay, 0.02) << file;
    });
}

// The look over a load that outlasts loadingTimer. Loads here finish a frame after they are
// asked for, so the picture plays that look on a copy of the loading screen by hand.
TEST(TransitionScreenshots, TheLoadingScreenOverALoadStillRunning) {
    atEachShape("LevelSelection", {}, "loading-logo", [](test::GameRig& rig, const std::string& file) {
        Object* loading = rig.engine().screens().copy("templates", "LoadingScreen");
        ASSERT_NE(loading, nullptr);
        loading->get<AnimationPlayer>()->play("Waiting");
        rig.seconds(1.7); // the logo in, the spinner turning, the "still loading" line up
        const Snapshot s = shoot(rig, file);
        for (const char* name : {"Logo", "Spinner", "Tip"}) expectShown(rig, s, name, file);
    });
}

TEST(TransitionScreenshots, TheCompleteDialogCountingItsCoins) {
    atEachShape("GamePlay", {}, "complete-count", [](test::GameRig& rig, const std::string& file) {
        rig.frames(60);
        rig.call(rig.get<GameManager>("GameController"), "OnComplete");
        rig.seconds(0.6); // 0.3 s into the count
        const Snapshot s = shoot(rig, file);
        expectShown(rig, s, "Earned", file);
        const TextLabel& earned = rig.get<TextLabel>("Earned");
        const int shown = std::stoi(earned.shownText().substr(2)), paid = std::stoi(earned.text.substr(2));
        EXPECT_GT(shown, 0) << file;
        EXPECT_LT(shown, paid) << file << ": caught while counting";
    });
}

} // namespace
} // namespace np
