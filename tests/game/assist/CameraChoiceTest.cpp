// The driving views on the real gameplay screen: the top view frames the car and the bay on
// every screen shape, looking straight down with the bay's far end up; the bumper view
// rides the bumper the pedal points to.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assist/CameraChoice.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

CameraChoice& choice(GameRig& level) { return level.get<CameraChoice>("MainCamera"); }

// Where a world point falls in the camera's picture: -1..1 across and up, and its depth. The
// top view keeps car and bay within the middle 70 %, clear of the HUD along the edges.
struct Seen {
    float x, y, depth;
};
Seen look(GameRig& level, Vec3 point) {
    const Object& cam = level.object("MainCamera");
    const Vec3 local = glm::inverse(cam.rotation()) * (point - cam.position());
    const float tanHalf = std::tan(glm::radians(cam.get<SceneCamera>()->fov / 2));
    float aspect = level.render().mainCameraAspect();
    if (aspect <= 0) aspect = 16.0f / 9.0f;
    return {local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf), local.z};
}

TEST(CameraChoiceTop, FramesTheCarAndTheWholeBayOnEveryScreenShape) {
    struct Case {
        int level, width, height;
    };
    for (const Case c : {Case{2, 1280, 720}, Case{2, 720, 1280}, Case{9, 1280, 720}, Case{9, 720, 1280},
                         Case{15, 1600, 720}, Case{15, 720, 1600}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " " << c.width << "x" << c.height);
        test::RigSetup setup = test::onLevel(c.level);
        setup.width = c.width, setup.height = c.height;
        GameRig level(setup);
        level.frames(20);
        choice(level).choose(CameraChoice::View::Top);
        level.frames(2);
        EXPECT_FALSE(level.object("MainCamera").get<FollowCamera>()->isActiveAndEnabled());
        const Object& bay = level.object("NeonParking");
        const Vec3 up = bay.rotation() * Vec3(0, 0, 1), right = bay.rotation() * Vec3(1, 0, 0);
        const Object& cam = level.object("MainCamera");
        EXPECT_NEAR(glm::dot(cam.rotation() * Vec3(0, 0, 1), Vec3(0, -1, 0)), 1.0f, 1e-4f) << "straight down";
        EXPECT_NEAR(glm::dot(cam.rotation() * Vec3(0, 1, 0), up), 1.0f, 1e-3f) << "the bay's far end up";
        const Vec3 car = level.car()->object().position();
        for (const Vec3 p : {car, bay.position() + up * 3.5f + right * 1.65f, bay.position() + up * 3.5f - right * 1.65f,
                             bay.position() - up * 3.5f + right * 1.65f, bay.position() - up * 3.5f - right * 1.65f}) {
            const Seen s = look(level, p);
            EXPECT_GT(s.depth, 0.0f);
            EXPECT_LE(std::abs(s.x), 0.7f) << p.x << "," << p.z;
            EXPECT_LE(std::abs(s.y), 0.7f) << p.x << "," << p.z;
        }
    }
}

TEST(CameraChoiceBumper, RidesTheBumperThePedalPointsTo) {
    GameRig level(test::onLevel(2));
    level.frames(20);
    choice(level).choose(CameraChoice::View::Bumper);
    VehicleController& car = *level.car();
    const float half = car.vehicle()->def().chassisHalfExtents.z;
    for (const float pedal : {0.5f, -0.5f, 0.0f}) {
        SCOPED_TRACE(pedal);
        car.setScriptedInput(pedal, 0);
        level.frames(30);
        const Object& cam = level.object("MainCamera");
        const Vec3 forward = car.object().rotation() * Vec3(0, 0, 1);
        const float ahead = glm::dot(cam.position() - car.object().position(), forward);
        // With the pedal let go the camera stays where the last pedal put it: at the rear.
        const float end = pedal > 0 ? 1.0f : -1.0f;
        EXPECT_NEAR(ahead, end * (half + 0.05f), 0.05f);
        EXPECT_LT(cam.position().y, 1.2f) << "low on the bumper";
        EXPECT_GT(glm::dot(cam.rotation() * Vec3(0, 0, 1), end * forward), 0.9f) << "looking out of that end";
    }
}

// The first level's intro plays before the kept view: its camera is the one drawn until it
// hands over, and then the driving camera shows the view on record.
TEST(CameraChoiceIntro, TheFirstLevelsIntroPlaysBeforeTheKeptView) {
    test::RigSetup setup = test::onLevel(0);
    setup.records.emplace_back(keys::CameraView, 1);
    GameRig level(setup);
    level.seconds(1);
    const SceneCamera* intro = level.object("IntroCamera").get<SceneCamera>();
    const SceneCamera* driving = level.object("MainCamera").get<SceneCamera>();
    EXPECT_EQ(level.render().mainCamera(), intro);
    level.seconds(8);
    ASSERT_FALSE(level.active("IntroCamera"));
    EXPECT_EQ(level.render().mainCamera(), driving);
    EXPECT_EQ(choice(level).view(), CameraChoice::View::Top);
    EXPECT_NEAR(glm::dot(level.object("MainCamera").rotation() * Vec3(0, 0, 1), Vec3(0, -1, 0)), 1.0f, 1e-4f);
}

} // namespace
} // namespace np
