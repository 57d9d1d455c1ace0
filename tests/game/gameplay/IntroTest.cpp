// The intro's handlers on the real gameplay screen, called as the intro's clips call them:
// each countdown handler leaves exactly one sign up, the end of the intro gives the driving
// view, and the starter idles until the start signal. And the crowd behind a bay, which is
// asked to applaud every frame and so must not be held on its clip's first frame.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "game/gameplay/CamChanging.h"
#include "game/gameplay/GameManager.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

constexpr std::array<const char*, 4> kSigns = {"CountThree", "CountTwo", "CountOne", "CountGo"};

std::string signsUp(test::GameRig& game) {
    std::string up;
    for (const char* s : kSigns)
        if (game.active(s)) up += up.empty() ? s : std::string(" ") + s;
    return up.empty() ? "none" : up;
}

TEST(Intro, EachCountdownHandlerLeavesExactlyOneSignUp) {
    test::GameRig game("GamePlay");
    game.frames(1);
    CamChanging& intro = game.get<CamChanging>("Intro");
    AnimationPlayer& starter = game.get<AnimationPlayer>("Starter");
    EXPECT_EQ(signsUp(game), "none");
    EXPECT_EQ(starter.currentState(), "Idle");
    struct Step {
        void (CamChanging::*handler)();
        const char* up;
    };
    for (const Step& step : {Step{&CamChanging::three, "CountThree"}, Step{&CamChanging::two, "CountTwo"},
                             Step{&CamChanging::one, "CountOne"}, Step{&CamChanging::changeAnim, "CountGo"}}) {
        (intro.*step.handler)();
        game.frames(1);
        EXPECT_EQ(signsUp(game), step.up);
        EXPECT_FALSE(game.active("Hud"));
    }
    EXPECT_EQ(starter.currentState(), "celebration");

    intro.AnimEvent();
    game.frames(1);
    EXPECT_EQ(signsUp(game), "none");
    EXPECT_TRUE(game.active("Hud"));
    EXPECT_TRUE(game.active("MainCamera"));
    EXPECT_FALSE(game.active("IntroCamera"));
    EXPECT_FALSE(game.active("Starter"));
    EXPECT_TRUE(game.active("SkipBtn"));
    intro.EndVideo();
    EXPECT_FALSE(game.active("SkipBtn"));
}

// A restart's request is met before the first frame is drawn, whichever level it is.
TEST(Intro, ARestartedLevelOpensOnTheDrivingView) {
    for (const int level : {0, 7}) {
        SCOPED_TRACE(level);
        test::GameRig game(test::onLevel(level));
        GameManager::DontPlayVideo = false;
        game.frames(1);
        EXPECT_TRUE(game.active("Hud"));
        EXPECT_FALSE(game.active("IntroCamera"));
        EXPECT_FALSE(game.active("Starter"));
        EXPECT_TRUE(GameManager::DontPlayVideo);
        EXPECT_EQ(game.get<AnimationPlayer>("Intro").currentState(),
                  level == 0 ? CamChanging::kFullIntro : CamChanging::kSkipIntro);
    }
}

TEST(Crowd, ApplaudsWithoutStartingItsClipOverEveryFrame) {
    test::GameRig game(test::onLevel(24));
    game.seconds(1);
    Object& fan = game.object("L24Fan0");
    AnimationPlayer& player = *fan.get<AnimationPlayer>();
    EXPECT_EQ(player.currentState(), "applause");
    Object& arm = *fan.findChild("Body")->findChild("ShoulderL")->findChild("ArmL");
    const Quat was = arm.localRotation();
    // Entered afresh every frame, the clip would never get past one frame's time.
    int runningOn = 0;
    for (int i = 0; i < 10; ++i) {
        game.frame();
        runningOn += player.stateTime() > 1.5f * test::WholeGame::kFrame;
    }
    EXPECT_GE(runningOn, 8);
    EXPECT_LT(std::abs(glm::dot(was, arm.localRotation())), 0.9999f) << "the arms move";
}

} // namespace
} // namespace np
