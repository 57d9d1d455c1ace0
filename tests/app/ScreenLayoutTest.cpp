// Every screen and dialog of the game laid out for 16:9, 20:9, 4:3 and 9:16 phones, with
// their safe areas: the controls a player can reach lie whole on the safe screen and on
// their panels, none overlaps another, and no text runs out of its box (LayoutCheck.h).
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/SceneViewport.h"
#include "engine/vehicle/VehicleDef.h"
#include "tests/app/ScreenTour.h"

#include "tests/support/LayoutCheck.h"

namespace np {
namespace {

const std::vector<test::Visit>& tour() {
    static const std::vector<test::Visit> visits = test::screenTour();
    return visits;
}

class ScreenLayout : public testing::TestWithParam<std::size_t> {};

TEST_P(ScreenLayout, FitsEveryShape) {
    static const Font font = Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    const test::Visit& visit = tour()[GetParam()];
    for (const test::TourShape& shape : test::kTourShapes) {
        auto rig = test::openVisit(visit, shape, false);
        test::LayoutCheck check(rig->engine().ui(), font);
        for (const std::string& fault : check.faults()) ADD_FAILURE() << visit.name << " at " << shape.name << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenLayout, testing::Range(std::size_t(0), tour().size()), test::visitTestName);

// The level grid arranges whatever number of buttons the screen holds: thirty, on every
// shape, all whole and apart, in reading order, none too small to press.
TEST(LevelGrid, ThirtyButtonsFitEveryShape) {
    static const Font font = Font::shipped(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts");
    test::TempDir content;
    test::levelSelectWith(30, content);
    for (const test::TourShape& shape : test::kTourShapes) {
        test::Visit visit{"levels", "LevelSelection", {{"ulevels", 24}}};
        auto rig = test::openVisit(visit, shape, false, content.path());
        test::LayoutCheck check(rig->engine().ui(), font);
        for (const std::string& fault : check.faults()) ADD_FAILURE() << "30 levels at " << shape.name << ": " << fault;
        Rect previous{-1, -1, 0, 0};
        for (int i = 0; i < 30; ++i) {
            const std::string name = "LevelButton" + std::to_string(i);
            ASSERT_EQ(rig->objectsNamed(name), 1) << name;
            EXPECT_EQ(rig->get<TextLabel>("LevelNumber" + std::to_string(i)).text, std::to_string(i + 1));
            EXPECT_EQ(rig->get<Button>(name).interactable, i <= 24) << name;
            const Rect r = rig->get<UiElement>(name).screenRect();
            EXPECT_TRUE(r.y > previous.y + 1 || (r.y == previous.y && r.x > previous.x)) << name << " at " << shape.name;
            EXPECT_GE(r.h, 64.0f) << name << " at " << shape.name;
            previous = r;
        }
    }
}

// Where the main camera shows the car's body on a screen of w x h pixels drawn at `aspect`,
// as the renderer projects it (a camera looks along its object's forward) into the part of
// the screen it gives a picture of that shape.
Rect carOnScreen(test::GameRig& rig, const Object& car, int w, int h, float aspect) {
    const ViewportRect picture = sceneViewport(w, h, aspect);
    const SceneCamera& cam = *rig.render().mainCamera();
    const Object& eye = cam.object();
    const Mat4 pose = glm::translate(Mat4(1.0f), eye.position()) *
                      glm::mat4_cast(eye.rotation() * glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
    const Mat4 viewProj = glm::perspective(glm::radians(cam.fov), aspect, 0.2f, 500.0f) * glm::inverse(pose);
    const Vec3 half = vehiclePreset(0).chassisHalfExtents;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? 2 * half.y : 0.0f, corner & 4 ? half.z : -half.z};
        const Vec4 clip = viewProj * Vec4(car.position() + car.rotation() * local, 1.0f);
        const float sx = float(picture.x) + (clip.x / clip.w * 0.5f + 0.5f) * float(picture.w);
        const float sy = float(picture.y) + (0.5f - clip.y / clip.w * 0.5f) * float(picture.h);
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// PARK! shows where the right thumb already is, just above the pedals, and never over the
// car that has just stopped in the bay, drawn at the camera's aspect (between bands) or, after
// the phone turned, at the screen's own.
TEST(ParkButton, SitsAboveThePedalsAndNeverOverTheParkedCar) {
    for (const int level : {0, 7, 14, 19})
        for (const test::TourShape& shape : test::kTourShapes) {
            test::RigSetup setup = test::solution(level);
            setup.width = shape.width, setup.height = shape.height;
            test::GameRig rig(setup);
            rig.engine().ui().setSafeInsets(shape.insets);
            rig.frames(rig.driveFrames());
            const std::string where = "level " + std::to_string(level) + " at " + shape.name;
            ASSERT_TRUE(rig.active("ParkingImage")) << where << ": the solution no longer parks";
            rig.engine().ui().layout();
            const Rect park = rig.get<UiElement>("ParkingImage").screenRect();
            const Rect gas = rig.get<UiElement>("WheelGas").screenRect(), back = rig.get<UiElement>("WheelReverse").screenRect();
            EXPECT_LE(park.y + park.h, std::min(gas.y, back.y)) << where << ": over the pedals";
            EXPECT_TRUE(park.x < gas.x + gas.w && back.x < park.x + park.w) << where << ": not above the pedals";
            const Object& car = rig.object("Car0");
            for (const float aspect : {rig.render().mainCameraAspect(), float(shape.width) / float(shape.height)})
                EXPECT_FALSE(overlaps(park, carOnScreen(rig, car, shape.width, shape.height, aspect)))
                    << where << ", drawn at aspect " << aspect;
        }
}

} // namespace
} // namespace np
