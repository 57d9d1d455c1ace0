// The replay of an attempt: what it plays back is what the car did, step by step, and
// closing it leaves the screen as it found it.
#include <gtest/gtest.h>

#include <map>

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
    replay.Close();
    level.frames(1);
    ASSERT_TRUE(level.active("IntroCamera"));
    EXPECT_EQ(level.render().mainCamera(), intro);
}

} // namespace
} // namespace np
