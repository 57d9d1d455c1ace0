// The replay of an attempt: what it plays back is what the car did, step by step, and
// closing it leaves the screen as it found it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/input/InputState.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/UiElements.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/assist/AttemptRecorder.h"
#include "game/assist/ReplayView.h"
#include "game/gameplay/GameManager.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

TEST(AttemptRecord, PlaysBackBetweenItsPosesAndKeepsTheFirstTenMinutes) {
    AttemptRecord record;
    record.reserve();
    record.add({Vec3(0, 0, 0), 3.1f, 0.2f});
    record.add({Vec3(1, 0, 2), -3.1f, 0.4f}); // yaw crosses ±π: the short way round
    struct Case {
        float seconds;
        Vec3 position;
        float yaw, steer;
    };
    const float pi = 3.14159265f;
    for (const Case c : {Case{-1, Vec3(0, 0, 0), 3.1f, 0.2f}, Case{0, Vec3(0, 0, 0), 3.1f, 0.2f},
                         Case{0.01f, Vec3(0.5f, 0, 1), pi, 0.3f}, Case{0.02f, Vec3(1, 0, 2), -3.1f, 0.4f},
                         Case{5, Vec3(1, 0, 2), -3.1f, 0.4f}}) {
        const CarPose p = record.at(c.seconds);
        EXPECT_NEAR(glm::length(p.position - c.position), 0.0f, 1e-5f) << c.seconds;
        EXPECT_NEAR(std::remainder(p.yaw - c.yaw, 2 * pi), 0.0f, 1e-4f) << c.seconds;
        EXPECT_NEAR(p.steer, c.steer, 1e-5f) << c.seconds;
    }
    while (record.add({})) {
    }
    EXPECT_EQ(record.size(), AttemptRecord::kCapacity);
    EXPECT_NEAR(record.duration(), 600.0f, 0.05f);
}

// Level 9's solution, watched frame by frame: the pose the replay shows at a recorded
// step's time is where the car was then, bit for bit.
TEST(Replay, ShowsThePoseTheCarHadAtAScrubbedTime) {
    GameRig level(test::solution(9));
    level.frames(2);
    Object& car = level.car()->object();
    const AttemptRecord& attempt = car.get<AttemptRecorder>()->attempt();
    std::map<std::size_t, Vec3> seen; // step -> where the car stood when that step began
    for (int f = 0; f < level.driveFrames(); ++f) {
        const Vec3 before = car.position();
        const std::size_t n = attempt.size();
        level.frame();
        if (attempt.size() == n + 1) seen[n] = before;
    }
    ASSERT_GT(seen.size(), 400u);
    level.get<GameManager>("GameController").OnComplete();
    level.frames(2);
    ReplayView& replay = level.get<ReplayView>("ReplayController");
    replay.Open();
    ASSERT_TRUE(replay.isOpen());
    int checked = 0;
    for (const auto& [step, at] : seen) {
        if (step % 97 != 0 && step != seen.rbegin()->first) continue;
        replay.scrubTo(float(step) * AttemptRecord::kStep);
        EXPECT_EQ(replay.car()->position(), at) << "step " << step;
        ++checked;
    }
    EXPECT_GT(checked, 4);
    EXPECT_FALSE(replay.playing());
}

// Open, play a while, close: the dialog, the HUD, the camera and the car are as they were.
TEST(Replay, ClosingPutsBackTheDialogTheHudTheCameraAndTheCar) {
    GameRig level(test::solution(9));
    level.frames(level.driveFrames());
    level.get<GameManager>("GameController").OnComplete();
    level.frames(30);
    Object& cam = level.object("MainCamera");
    const Vec3 camAt = cam.position();
    const auto meshesOn = [&] {
        int on = 0;
        for (Object* part : level.car()->object().children())
            if (auto* mesh = part->get<MeshRenderer>()) on += mesh->enabled();
        return on;
    };
    const int carMeshes = meshesOn();
    ASSERT_GT(carMeshes, 0);
    ReplayView& replay = level.get<ReplayView>("ReplayController");
    replay.Open();
    level.frames(20);
    EXPECT_TRUE(level.active("ReplayOverlay"));
    EXPECT_FALSE(level.get<UiCanvas>("Dialogs").enabled());
    EXPECT_FALSE(level.get<UiCanvas>("Hud").enabled());
    EXPECT_EQ(meshesOn(), 0) << "the parked car is out of sight";
    EXPECT_NE(cam.position(), camAt);
    replay.Close();
    level.frames(2);
    EXPECT_FALSE(level.active("ReplayOverlay"));
    EXPECT_TRUE(level.active("LvlCmpltDialogue") || level.active("LvlCmpltDialogueRateus"));
    EXPECT_TRUE(level.get<UiCanvas>("Dialogs").enabled());
    EXPECT_TRUE(level.get<UiCanvas>("Hud").enabled());
    EXPECT_EQ(meshesOn(), carMeshes);
    EXPECT_TRUE(cam.get<FollowCamera>()->enabled());
    EXPECT_EQ(level.plays("applause"), 1) << "the dialog did not open a second time";
    EXPECT_EQ(level.objectsNamed("ReplaySegment"), 0);
}

// The replay's controls pressed as a finger presses them: PLAY / PAUSE, the speed going
// round 1x, 2x, 1/2x, and the time bar following a finger dragged across it.
TEST(Replay, ItsButtonsAndTimeBarWorkUnderAFinger) {
    GameRig level(test::solution(9));
    level.frames(level.driveFrames());
    level.get<GameManager>("GameController").OnComplete();
    level.frames(30);
    ReplayView& replay = level.get<ReplayView>("ReplayController");
    replay.Open();
    level.frames(2);
    const auto rectOf = [&](const char* name) {
        level.engine().ui().layout();
        return level.object(name).get<UiElement>()->screenRect();
    };
    const auto finger = [&](const std::function<void(InputState&)>& events) {
        level.game().beginInput();
        events(level.input());
        level.game().frame(GameRig::kFrame);
    };
    const auto tap = [&](const char* name) {
        const Vec2 at = rectOf(name).centre();
        finger([&](InputState& in) {
            in.pointerDown(0, at.x, at.y);
            in.pointerUp(0, at.x, at.y);
        });
    };
    const auto caption = [&](const char* label) { return level.get<TextLabel>(label).text; };

    ASSERT_TRUE(replay.playing());
    tap("ReplayPlay");
    EXPECT_FALSE(replay.playing());
    EXPECT_EQ(caption("ReplayPlayLabel"), "PLAY");
    const float paused = replay.time();
    level.frames(30);
    EXPECT_EQ(replay.time(), paused) << "paused, the time holds";
    tap("ReplayPlay");
    EXPECT_TRUE(replay.playing());
    EXPECT_EQ(caption("ReplayPlayLabel"), "PAUSE");

    for (const auto& [speed, text] : {std::pair{2.0f, "2x"}, {0.5f, "1/2x"}, {1.0f, "1x"}}) {
        tap("ReplaySpeed");
        EXPECT_EQ(replay.speed(), speed);
        EXPECT_EQ(caption("ReplaySpeedLabel"), text);
        const float before = replay.time();
        level.frames(30);
        EXPECT_NEAR(replay.time() - before, 30 * GameRig::kFrame * speed, 1e-3f) << text;
    }

    // Down at a quarter of the bar, dragged to three quarters, then past its end.
    const Rect bar = rectOf("ReplayBar");
    const float y = bar.y + bar.h / 2;
    for (const auto& [share, step] : {std::pair{0.25f, 0}, {0.75f, 1}, {1.5f, 1}}) {
        finger([&](InputState& in) {
            if (step == 0) in.pointerDown(0, bar.x + bar.w * share, y);
            else in.pointerMove(0, bar.x + bar.w * share, y);
        });
        EXPECT_NEAR(replay.time(), std::min(share, 1.0f) * replay.duration(), 0.05f) << share;
        EXPECT_FALSE(replay.playing()) << "dragging pauses";
    }
    finger([&](InputState& in) { in.pointerUp(0, bar.x + bar.w, y); });
    EXPECT_EQ(replay.time(), replay.duration());
    tap("ReplayPlay");
    EXPECT_TRUE(replay.playing());
    EXPECT_LT(replay.time(), 0.1f) << "PLAY at the end starts the attempt again";
}

// Into a cone while the first level's intro still sweeps: the replay shows over the intro's
// camera, and closing it gives the intro its camera back.
TEST(Replay, ShowsOverTheIntroStillPlaying) {
    GameRig level(test::onLevel(0));
    level.frames(30);
    level.car()->setScriptedInput(0.5f, 1.0f);
    level.seconds(3);
    ASSERT_TRUE(level.active("LvlfailedDialogue"));
    ASSERT_TRUE(level.active("IntroCamera"));
    const SceneCamera* intro = level.object("IntroCamera").get<SceneCamera>();
    ReplayView& replay = level.get<ReplayView>("ReplayController");
    replay.Open();
    level.frames(1);
    EXPECT_EQ(level.render().mainCamera(), level.object("MainCamera").get<SceneCamera>());
    EXPECT_FALSE(level.get<UiCanvas>("IntroCanvas").enabled()) << "no countdown sign or SKIP over the replay";
    replay.Close();
    level.frames(1);
    ASSERT_TRUE(level.active("IntroCamera"));
    EXPECT_EQ(level.render().mainCamera(), intro);
    EXPECT_TRUE(level.get<UiCanvas>("IntroCanvas").enabled());
}

} // namespace
} // namespace np
