// The showroom screen as the player meets it: one vehicle at a time at the display height,
// the three bars gliding between vehicles, the lock mark and labels, the half-second lock
// on the arrows, the buy dialog and the move to the level-selection menu of the same screen.
// How both menus fit each phone shape is the screen layout test's (tests/app/ScreenTour.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/ui/Ui.h"
#include "game/garage/CarsProperties.h"
#include "game/garage/VehicleSelectionManager.h"
#include "game/garage/VehicleSelector.h"
#include "game/garage/VehicleStats.h"
#include "game/levels/Level.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

constexpr float k60 = Engine::kHeadlessFrame;
constexpr int kCars = 10;
const char* const kBars[] = {"SteeringBar", "BrakeBar", "EngineBar"};

struct Showroom : ::testing::Test {
    test::GameRig rig{"Showroom"};

    VehicleSelector& selector() { return rig.get<VehicleSelector>("ShowroomController"); }
    VehicleSelectionManager& transition() { return rig.get<VehicleSelectionManager>("ShowroomTransition"); }
    VehicleStats& car(int k) { return rig.get<VehicleStats>("ShowroomCar" + std::to_string(k)); }
    float fill(const char* bar) { return rig.get<Image>(bar).fillAmount(); }
    void setFill(const char* bar, float f) { rig.get<Image>(bar).setFillAmount(f); }
    size_t tasks() { return rig.engine().scheduler().taskCount(); }
    void frames(int n, float dt = k60) {
        for (int k = 0; k < n; ++k) rig.game().frame(dt);
    }
    // Long enough for any glide of the real screen to end (a full bar at 1/60 s frames
    // takes under two seconds).
    void settle() { frames(180); }
    std::string text(const char* label) { return rig.get<TextLabel>(label).text; }
    int shownCars() {
        int n = 0;
        for (int k = 0; k < kCars; ++k) n += rig.active("ShowroomCar" + std::to_string(k));
        return n;
    }
};

TEST_F(Showroom, TheFirstVehicleComesUpUnlockedAtTheDisplayHeightWithItsBarsGlidingUpFromEmpty) {
    frames(1);
    EXPECT_EQ(selector().i, 0);
    EXPECT_EQ(shownCars(), 1);
    EXPECT_TRUE(rig.active("ShowroomCar0"));
    EXPECT_FLOAT_EQ(rig.object("ShowroomCar0").position().y, rig.object("DisplayHeight").position().y);
    EXPECT_TRUE(rig.active("StartButton"));
    EXPECT_FALSE(rig.active("BuyButton"));
    EXPECT_FALSE(rig.active("LockMark"));
    EXPECT_EQ(tasks(), 3u) << "one glide per bar";
    for (const char* bar : kBars) EXPECT_EQ(fill(bar), 0.0f) << bar;

    frames(20);
    for (const char* bar : kBars) EXPECT_GT(fill(bar), 0.0f) << bar << " is gliding";
    settle();
    EXPECT_EQ(tasks(), 0u);
    // Each glide stops on the side it came from, at most one step short of the stat.
    const float step = VehicleSelector::kBarSpeed * k60;
    const int stats[] = {car(0).steering, car(0).brake, car(0).engine};
    for (int n = 0; n < 3; ++n) {
        const float target = float(stats[n]) / 100;
        EXPECT_LE(fill(kBars[n]), target) << kBars[n];
        EXPECT_GT(fill(kBars[n]), target - step) << kBars[n];
    }
}

// A step waits 0.02 s, writes the running value (the first write repeats the starting
// fill) and moves it by 1.5 × the duration of the frame it resumed in: frames shorter than
// 0.02 s take more than one frame per step, so the bar moves more slowly.
TEST_F(Showroom, ABarStepsEvery0_02SecondsByOneAndAHalfTimesTheFrameItResumesIn) {
    struct Case {
        float frame;
        int framesPerStep; // 1: 1.5 a second; 2 at 60 frames a second: 0.75; 3 at 120: 0.5
    };
    const Case cases[] = {{0.05f, 1}, {1.0f / 30, 1}, {k60, 2}, {1.0f / 120, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frames of " + std::to_string(c.frame) + " s");
        rig.restart("Showroom");
        car(0).steering = 100; // a long way up from empty
        frames(1, c.frame);    // the screen starts; the glide waits its first 0.02 s
        const float step = VehicleSelector::kBarSpeed * c.frame;
        for (int write = 1; write <= 6; ++write) {
            frames(c.framesPerStep - 1, c.frame);
            EXPECT_NEAR(fill("SteeringBar"), std::max(0.0f, float(write - 2) * step), 1e-5) << "before write " << write;
            frames(1, c.frame);
            EXPECT_NEAR(fill("SteeringBar"), float(write - 1) * step, 1e-5) << "write " << write;
        }
    }
}

TEST_F(Showroom, ABarAlreadyAtItsTargetWritesItOnceAfter0_02SecondsAndItsGlideEndsAFrameLater) {
    frames(1);
    settle();
    const float target = float(car(0).steering) / 100;
    setFill("SteeringBar", target);
    setFill("BrakeBar", float(car(0).brake) / 100);
    setFill("EngineBar", float(car(0).engine) / 100);
    selector().UpdateVehicleStats();
    ASSERT_EQ(tasks(), 3u);
    // Something else moves the bar meanwhile: the glide's one write shows it took the
    // starting fill, and then it writes no more.
    setFill("SteeringBar", 0.3f);
    frames(1);
    EXPECT_EQ(fill("SteeringBar"), 0.3f) << "the first step waits 0.02 s";
    frames(1);
    EXPECT_EQ(fill("SteeringBar"), target) << "one write of the starting fill";
    EXPECT_EQ(tasks(), 3u) << "the test failed; the glide waits one more frame";
    setFill("SteeringBar", 0.3f);
    frames(1);
    EXPECT_EQ(tasks(), 0u);
    frames(10);
    EXPECT_EQ(fill("SteeringBar"), 0.3f);
}

TEST_F(Showroom, StatsOf100And0AimAtFullAndEmptyAndAbove100KeepsWritingAFullBar) {
    frames(1);
    settle();
    car(1).steering = 100;
    car(1).brake = 0;
    car(1).engine = 130;
    setFill("EngineBar", 0); // a long glide: 52 steps of 0.025
    selector().NextCar();
    const float step = VehicleSelector::kBarSpeed * k60;
    frames(90);
    EXPECT_GT(fill("SteeringBar"), 1 - step);
    EXPECT_LE(fill("SteeringBar"), 1.0f);
    EXPECT_GE(fill("BrakeBar"), 0.0f);
    EXPECT_LT(fill("BrakeBar"), step);
    EXPECT_EQ(fill("EngineBar"), 1.0f);
    // The engine's running value has not passed 1.3 yet: its glide still writes a full bar.
    EXPECT_EQ(tasks(), 1u);
    setFill("EngineBar", 0.5f);
    frames(2);
    EXPECT_EQ(fill("EngineBar"), 1.0f);
    settle();
    EXPECT_EQ(tasks(), 0u);
}

// At either end the clamp keeps i, yet the same vehicle is shown again: the others go off,
// three new glides start and the arrows lock for half a second.
TEST_F(Showroom, AtEitherEndTheArrowShowsTheSameVehicleAgainAndStillLocksForHalfASecond) {
    struct End {
        int index;
        const char* outward;
    };
    for (End end : {End{kCars - 1, "NextCar"}, End{0, "PreviousCar"}}) {
        SCOPED_TRACE(end.outward);
        rig.restart("Showroom");
        frames(1);
        for (int k = 0; k < end.index; ++k) {
            selector().NextCar();
            frames(31);
        }
        settle();
        ASSERT_EQ(selector().i, end.index);
        ASSERT_EQ(tasks(), 0u);
        rig.object("ShowroomCar4").setActive(true); // as if left on by something else
        rig.call(selector(), end.outward);
        EXPECT_EQ(selector().i, end.index);
        EXPECT_TRUE(rig.active("ShowroomCar" + std::to_string(end.index)));
        EXPECT_EQ(shownCars(), 1);
        EXPECT_TRUE(selector().changing);
        EXPECT_EQ(tasks(), 4u) << "three glides and the half-second lock";

        const int other = end.index == 0 ? 1 : end.index - 1;
        frames(29);
        rig.call(selector(), end.index == 0 ? "NextCar" : "PreviousCar");
        EXPECT_EQ(selector().i, end.index) << "a press 29 frames later does nothing";
        frames(1);
        EXPECT_FALSE(selector().changing) << "half a second after the press";
        rig.call(selector(), end.index == 0 ? "NextCar" : "PreviousCar");
        EXPECT_EQ(selector().i, other);
    }
}

TEST_F(Showroom, ALockedVehicleShowsItsNameAndPricesAndAnUnlockedOneLeavesThem) {
    frames(1);
    EXPECT_EQ(text("CarNameLabel"), "") << "the first vehicle is unlocked: the labels stay as the screen has them";
    selector().NextCar();
    const VehicleStats& locked = car(1);
    ASSERT_TRUE(locked.locked);
    EXPECT_TRUE(rig.active("LockMark"));
    EXPECT_TRUE(rig.active("BuyButton"));
    EXPECT_FALSE(rig.active("StartButton"));
    EXPECT_EQ(text("CarNameLabel"), locked.name);
    EXPECT_EQ(text("PriceLabel"), std::to_string(locked.price));
    EXPECT_EQ(text("GemsLabel"), std::to_string(locked.gemprice));

    frames(31);
    selector().PreviousCar();
    EXPECT_FALSE(rig.active("LockMark"));
    EXPECT_FALSE(rig.active("BuyButton"));
    EXPECT_TRUE(rig.active("StartButton"));
    EXPECT_EQ(text("CarNameLabel"), locked.name);
    EXPECT_EQ(text("PriceLabel"), std::to_string(locked.price));
    EXPECT_EQ(text("GemsLabel"), std::to_string(locked.gemprice));
}

// Glides are never stopped: a change while one still runs leaves two writing the bar, each
// with its own running value, so the bar steps back and forth between them.
TEST_F(Showroom, TwoQuickChangesLeaveTwoGlidesWritingTheSameBarInTurn) {
    frames(1);
    settle();
    car(1).steering = 100;
    car(2).steering = 100;
    setFill("SteeringBar", 0);
    selector().NextCar();
    frames(31); // past the lock, one frame out of step with the first glide
    ASSERT_FALSE(selector().changing);
    selector().NextCar();
    ASSERT_EQ(selector().i, 2);
    int drops = 0;
    float last = fill("SteeringBar");
    for (int k = 0; k < 20; ++k) {
        frames(1);
        drops += fill("SteeringBar") < last;
        last = fill("SteeringBar");
    }
    EXPECT_GE(drops, 8) << "the lagging glide writes its value every other frame";
    settle();
    EXPECT_GT(fill("SteeringBar"), 1 - VehicleSelector::kBarSpeed * k60);
}

TEST_F(Showroom, BuyOnlyOpensTheDialogWhoseButtonsCloseItAndTheShowroomKeepsNoRecords) {
    frames(1);
    selector().NextCar();
    frames(31);
    rig.call(selector(), "Buy");
    EXPECT_TRUE(rig.active("BuyDialog"));
    // The open dialog covers every control of the vehicle menu.
    Ui& ui = rig.engine().ui();
    for (const char* control : {"ArrowLeft", "ArrowRight", "BuyButton", "BackButton"}) {
        Vec2 at = rig.get<UiElement>(control).screenRect().centre();
        EXPECT_NE(ui.hitTest(at).target, &rig.get<Button>(control)) << control;
    }
    for (const char* close : {"BuyDialogOk", "BuyDialogClose"}) {
        rig.call(selector(), "Buy");
        ASSERT_TRUE(rig.get<Button>(close).onClick.invoke()) << close;
        EXPECT_FALSE(rig.active("BuyDialog")) << close;
    }
    for (const char* none : {"openDialogue", "closeDialogue", "BuyVehicleStats"}) rig.call(selector(), none, 1);
    selector().NextCar();
    frames(60);

    std::vector<std::string> keys = {keys::coins,    keys::Level,    keys::ulevels, keys::SelectedCar, keys::Accepted,
                                     keys::Rated,    keys::ShowRateUS, keys::Sound, keys::quality,     keys::Control};
    for (int n = 1; n <= keys::ownedCarCount; ++n) keys.push_back(keys::ownedCar(n));
    for (const std::string& key : keys) EXPECT_FALSE(rig.records().hasKey(key)) << key;
    EXPECT_EQ(car(1).locked, true) << "nothing was bought";
}

TEST_F(Showroom, StartMovesToTheLevelMenuOnceAndASecondPressDoesNothing) {
    frames(1);
    rig.call(transition(), "Start_Button");
    EXPECT_TRUE(transition().clicked);
    auto& menuPlayer = rig.get<AnimationPlayer>("VehicleMenu");
    EXPECT_EQ(menuPlayer.integer("state"), 1);
    frames(1);
    EXPECT_EQ(menuPlayer.currentState(), "Leaving");

    frames(20);
    const size_t running = tasks();
    rig.call(transition(), "Start_Button");
    EXPECT_EQ(tasks(), running) << "a press during the move starts nothing";
    frames(20); // 41 frames: not yet 0.7 s
    EXPECT_TRUE(rig.active("VehicleMenu"));
    EXPECT_FALSE(rig.active("LevelMenu"));
    frames(1);
    EXPECT_FALSE(rig.active("VehicleMenu"));
    EXPECT_TRUE(rig.active("LevelMenu"));
    EXPECT_TRUE(rig.active("LevelMenuManager"));
    EXPECT_TRUE(rig.active("ShowroomTransition"));
    frames(15);
    EXPECT_FALSE(rig.active("ShowroomTransition")) << "0.25 s later the transition's own object goes off";

    rig.call(transition(), "Start_Button");
    frames(60);
    EXPECT_FALSE(rig.active("VehicleMenu"));
    EXPECT_TRUE(rig.active("LevelMenu"));
    // The level menu works as the level select screen does: the first level open, the
    // next locked.
    EXPECT_FALSE(rig.active("LevelLock0"));
    EXPECT_TRUE(rig.get<Button>("LevelButton0").interactable);
    EXPECT_TRUE(rig.active("LevelLock1"));
    EXPECT_FALSE(rig.active("LoadingOverlay"));
}

// The level menu offers the same levels as the level select: a button for each, in order,
// each loading its own level (a level added to one screen and not the other fails here).
TEST(ShowroomLevels, TheLevelMenuHasEveryLevelOfTheLevelSelect) {
    auto levels = [](const char* screen) {
        test::GameRig rig(screen);
        std::vector<std::pair<int32_t, int>> found; // level, the argument its button loads
        rig.world().forEachObject([&](Object& o) {
            if (const Level* level = o.get<Level>()) found.emplace_back(level->LeveLId, o.get<Button>()->onClick.intArg);
        });
        return found;
    };
    const auto select = levels("LevelSelection");
    ASSERT_FALSE(select.empty());
    EXPECT_EQ(levels("Showroom"), select);
    for (std::size_t i = 0; i < select.size(); ++i) EXPECT_EQ(select[i], std::pair(int32_t(i), int(i)));
}


// The showroom's cards repeat what the garage sells in a screen file of their own: each car
// under the same number, name and coin price, and the same steering.
TEST(ShowroomCars, AreTheGaragesCarsUnderTheirNamesAndPrices) {
    test::GameRig garage("VehicleSelection");
    test::GameRig showroom("Showroom");
    for (int k = 0; k < kCars; ++k) {
        const std::string n = std::to_string(k);
        const CarsProperties& sold = garage.get<CarsProperties>("GarageCar" + n);
        const VehicleStats& shown = showroom.get<VehicleStats>("ShowroomCar" + n);
        EXPECT_EQ(shown.id, sold.carid) << k;
        EXPECT_EQ(shown.name, sold.CarName) << k;
        EXPECT_EQ(shown.price, sold.Price) << k;
        EXPECT_EQ(float(shown.steering), sold.Control) << k;
    }
}

} // namespace
} // namespace np
