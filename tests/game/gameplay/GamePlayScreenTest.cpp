// The level's rules as they play out on the real gameplay screen: the real screen file,
// the real record store in a temp folder, Bullet physics, the game's own frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDef.h"
#include "engine/render/SceneComponents.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/BayFlash.h"
#include "game/gameplay/CamChanging.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScreenPoint.h"

namespace np {
namespace {

// One visit to the gameplay screen with the records a test asks for, on a fresh install.
class GamePlay : public test::GameRig {
public:
    explicit GamePlay(const std::map<std::string, int>& records, int width = 1280, int height = 720)
        : GameRig(setupWith(records, width, height)) {
        frames(1); // the screen's start pass builds the level
    }

    GameManager& manager() { return get<GameManager>("GameController"); }
    // The first level opens on its intro, with the HUD hidden: skip it, as a player would.
    void skipIntro() {
        get<CamChanging>("Intro").SkipAnimation();
        frames(30);
    }
    Object& car(int i) { return object("Car" + std::to_string(i)); }
    bool frozen(int i) { return car(i).get<PhysicsBody>()->isKinematic(); }

    // Stands car i in the bay: lx across (to the bay's left), lz along toward the head wall.
    void placeInBay(int i, float lx, float lz) {
        Object& bay = object("NeonParking");
        Object& c = car(i);
        c.setPosition(bay.position() + bay.rotation() * Vec3(lx, 0, lz));
        c.setRotation(bay.rotation());
        frames(10);
    }

private:
    static test::RigSetup setupWith(const std::map<std::string, int>& records, int width, int height) {
        test::RigSetup s;
        s.width = width;
        s.height = height;
        s.screen = "GamePlay";
        s.records.assign(records.begin(), records.end());
        return s;
    }
};

TEST(GamePlayScreen, NightSkyFromTheFifthLevelOn) {
    for (auto [level, night] : {std::pair{0, false}, {3, false}, {4, true}, {19, true}}) {
        GamePlay play({{"Level", level}});
        const SkyLook* sky = play.game().render().skyOverride();
        EXPECT_EQ(sky != nullptr, night) << "level " << level;
        if (sky) {
            EXPECT_TRUE(sky->stars);
        }
    }
}

TEST(GamePlayScreen, CompletionShowsTheDialogOfItsLevelAndPaysWhatItShows) {
    for (auto [level, dialog, other] : {std::tuple{13, "LvlCmpltDialogue", "LvlCmpltDialogueRateus"},
                                        {14, "LvlCmpltDialogueRateus", "LvlCmpltDialogue"}}) {
        GamePlay play({{"Level", level}});
        play.frames(30);
        play.manager().OnComplete();
        play.frames(1);
        EXPECT_TRUE(play.active(dialog)) << level;
        EXPECT_FALSE(play.active(other)) << level;
        EXPECT_FALSE(play.active("NeonParking"));
        EXPECT_FALSE(play.active("ParkingSignal"));
        EXPECT_TRUE(play.frozen(0));
        const std::string shown = play.object("Earned").get<TextLabel>()->text;
        EXPECT_EQ(play.object("earneddd").get<TextLabel>()->text, shown);
        // The parking judge stored 500 on entering; the reward comes on top.
        EXPECT_EQ("$ " + std::to_string(play.records().getInt("coins") - 500), shown);
    }
}

// The label holds the amount paid from the first frame; what the player sees counts up to
// it, the coin sound starting with the count.
TEST(GamePlayScreen, TheRewardCountsUpOntoTheCompleteDialogToTheCoinSound) {
    for (auto [level, label] : {std::pair{0, "Earned"}, {14, "earneddd"}}) {
        GamePlay play({{"Level", level}});
        play.frames(30);
        play.manager().OnComplete();
        const TextLabel& coins = *play.object(label).get<TextLabel>();
        const std::string paid = coins.text;
        const int amount = std::stoi(paid.substr(2));
        const double start = play.game().engine().clock().now();
        int last = -1;
        bool between = false;
        for (int frame = 0; frame < 90; ++frame) {
            play.frames(1);
            ASSERT_EQ(coins.text, paid) << level;
            const std::string& shown = coins.shownText();
            ASSERT_EQ(shown.substr(0, 2), "$ ") << level;
            const int now = std::stoi(shown.substr(2));
            EXPECT_GE(now, last) << level << ": it only counts up";
            between = between || (now > 0 && now < amount);
            last = now;
        }
        EXPECT_TRUE(between) << level << ": the count passed through the numbers between";
        EXPECT_EQ(coins.shownText(), paid) << level << ": it ends on the amount paid";
        EXPECT_EQ(play.plays("coins"), 1) << level;
        EXPECT_NEAR(play.lastPlayTime("coins") - start, 0.3, 1.5 / 60) << level << ": the sound comes with the count";
    }
}

TEST(GamePlayScreen, OnlyTheHighestOpenLevelUnlocksTheNext) {
    struct Case {
        int level;
        std::optional<int> before;
        int after;
    };
    for (const Case& c : {Case{0, std::nullopt, 1}, Case{5, std::nullopt, 1}, Case{1, 3, 3}, Case{2, 2, 3},
                          Case{3, 3, 4}}) {
        std::map<std::string, int> records{{"Level", c.level}};
        if (c.before) records["ulevels"] = *c.before;
        GamePlay play(records);
        play.manager().OnComplete();
        EXPECT_EQ(play.records().getInt("ulevels"), c.after) << "level " << c.level;
    }
}

// Where a car's middle must stand along the bay (from its middle toward the head wall) to
// be wholly inside with both markers touched: the back marker 0.5 m and the front marker
// 2.5 m ahead of the middle, the head wall 3.5 m ahead.
float middleOfWindow(float halfLength) { return (2.5f - halfLength + std::min(0.5f + halfLength, 3.5f - halfLength)) / 2; }

TEST(GamePlayScreen, EveryCarLightsTheIndicatorOnlyWhenWhollyInTheBay) {
    for (int i = 0; i < kVehiclePresetCount; ++i) {
        const VehicleDef def = vehiclePreset(i);
        const float half = def.chassisHalfExtents.z, side = def.chassisHalfExtents.x;
        GamePlay play({{"SelectedCar", i}});
        play.skipIntro();
        struct Pose {
            const char* what;
            float lx, lz;
            bool lit;
        };
        const Pose poses[] = {
            {"in the middle of the window", 0, middleOfWindow(half), true},
            {"nose short of the front marker", 0, 2.3f - half, false},
            {"half in through the entrance", 0, -3.5f, false},
            {"half out over the side line", 1.65f, middleOfWindow(half), false},
            {"over the front marker only", 0.25f - side, middleOfWindow(half), false},
            {"back in again", 0.1f, middleOfWindow(half) + 0.1f, true},
        };
        for (const Pose& p : poses) {
            play.placeInBay(i, p.lx, p.lz);
            EXPECT_EQ(play.active("ParkingImage"), p.lit) << "car " << i << ", " << p.what;
        }
        Parking* judge = play.car(i).get<Parking>();
        EXPECT_TRUE(judge->FrontCube && judge->BackCube) << "car " << i;
        // Completed: the indicator stays out although the car still stands in the bay.
        play.manager().OnComplete();
        play.frames(3);
        EXPECT_FALSE(play.active("ParkingImage")) << "car " << i;
    }
}

// The bay's glow: a slow breath about its own while the car is away, a quick flash, brighter
// than its own, while both ends are in it; when the level is done, every part's own glow
// exactly as the screen set it.
TEST(GamePlayScreen, TheBayBreathesUntilBothEndsAreInItThenFlashes) {
    GamePlay play({});
    play.skipIntro();
    const BayFlash& flash = play.get<BayFlash>("NeonParking");
    ASSERT_FALSE(flash.Glows.empty());
    std::vector<MeshRenderer*> parts;
    for (const ObjectRef& part : flash.Glows) parts.push_back(part->get<MeshRenderer>());
    // Away, the bay shows its own glow.
    play.object("NeonParking").setActive(false);
    std::vector<float> own;
    for (const MeshRenderer* part : parts) own.push_back(part->emissionStrength);
    play.object("NeonParking").setActive(true);

    // Over the tenths of a few breaths, where the glow stands against its own, and how often
    // it turns from rising to falling.
    const auto glowOver = [&](int frames, float& brightest, float& dimmest) {
        brightest = 0, dimmest = 1e9f;
        int turns = 0;
        float last = 0, rise = 0;
        for (int f = 0; f < frames; ++f) {
            play.frame();
            const float k = parts[0]->emissionStrength / own[0];
            for (std::size_t i = 1; i < parts.size(); ++i) EXPECT_NEAR(parts[i]->emissionStrength / own[i], k, 1e-4f);
            brightest = std::max(brightest, k), dimmest = std::min(dimmest, k);
            if (f > 0 && (k - last) * rise < 0) ++turns;
            if (f > 0 && k != last) rise = k - last;
            last = k;
        }
        return turns;
    };
    float brightest, dimmest;
    const int breathTurns = glowOver(180, brightest, dimmest);  // three seconds
    EXPECT_FALSE(flash.flashing());
    EXPECT_GT(brightest, 1.25f);
    EXPECT_LT(dimmest, 0.75f);
    EXPECT_GE(breathTurns, 3);
    EXPECT_LE(breathTurns, 5) << "a slow breath, not a blink";

    const float half = vehiclePreset(0).chassisHalfExtents.z;
    play.placeInBay(0, 0, middleOfWindow(half));
    ASSERT_TRUE(play.active("ParkingImage"));
    const int flashTurns = glowOver(60, brightest, dimmest);  // a second
    EXPECT_TRUE(flash.flashing());
    EXPECT_GT(brightest, 2.0f);
    EXPECT_LT(dimmest, 1.3f);
    EXPECT_GE(flashTurns, 4) << "a flash is quicker than a breath";
    play.placeInBay(0, 0.25f - vehiclePreset(0).chassisHalfExtents.x, middleOfWindow(half)); // the front marker only
    EXPECT_FALSE(flash.flashing());
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_LT(parts[i]->emissionStrength, own[i] * 1.4f) << i;
    play.placeInBay(0, 0, middleOfWindow(half));
    EXPECT_TRUE(flash.flashing());
    play.manager().OnComplete();
    play.frames(2);
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->emissionStrength, own[i]) << i;
}

TEST(GamePlayScreen, AnObstacleFailsTheLevelAFifthOfASecondLaterAndForGood) {
    GamePlay play({{"Level", 0}});
    Object& cone = play.object("L0Cone0");
    play.frames(30);
    const float clockBefore = AppgController::Time;
    play.car(0).setPosition(cone.position() + Vec3(0.9f, 0, 0));
    play.frames(10); // under 0.2 s after the touch
    EXPECT_FALSE(Parking::gameoverr);
    EXPECT_FALSE(play.active("LvlfailedDialogue"));
    EXPECT_FALSE(play.log().contains("GameOverTrue"));
    play.frames(6); // 0.27 s
    EXPECT_TRUE(Parking::gameoverr);
    EXPECT_TRUE(play.log().contains("GameOverTrue"));
    play.frames(1);
    EXPECT_TRUE(play.active("LvlfailedDialogue"));
    EXPECT_FALSE(play.active("ParkingSignal"));
    EXPECT_TRUE(play.frozen(0));
    const float clockAtFailure = AppgController::Time;
    EXPECT_GT(clockAtFailure, clockBefore);

    // Releasing the car does not undo a failure: the next frame freezes it again.
    play.manager().OnResume();
    EXPECT_FALSE(play.frozen(0));
    play.frames(1);
    EXPECT_TRUE(play.frozen(0));
    EXPECT_TRUE(play.active("LvlfailedDialogue"));
    play.frames(60);
    EXPECT_EQ(AppgController::Time, clockAtFailure);
    EXPECT_EQ(play.records().getInt("coins"), 500);
    EXPECT_FALSE(play.records().hasKey("ulevels"));
}

// The touch shows where it happened before the failed dialog comes up: a burst of light
// between the car's flank and the cone, fading out, and the car outlined from then on.
TEST(GamePlayScreen, ATouchFlashesWhereItHappensAndOutlinesTheCarBeforeTheDialog) {
    GamePlay play({{"Level", 0}});
    Object& cone = play.object("L0Cone0");
    play.skipIntro();
    EXPECT_FALSE(play.active("HitFlash"));
    EXPECT_FALSE(play.active("Car0Outline"));
    play.car(0).setPosition(cone.position() + Vec3(0.9f, 0, 0));
    play.frames(2);
    ASSERT_TRUE(play.active("HitFlash"));
    EXPECT_TRUE(play.active("Car0Outline"));
    EXPECT_FALSE(play.active("LvlfailedDialogue"));
    const Vec3 at = play.object("HitFlash").position(), car = play.car(0).position();
    EXPECT_GT(at.x, cone.position().x - 0.1f) << "on the car's side of the cone";
    EXPECT_LT(at.x, car.x - 0.5f) << "at the car's flank, not its middle";
    EXPECT_NEAR(at.z, cone.position().z, 0.3f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 1.2f);
    const Vec3 toEye = glm::normalize(play.render().mainCamera()->object().position() - at);
    EXPECT_GT(glm::dot(play.object("HitFlash").rotation() * Vec3(0, 1, 0), toEye), 0.999f) << "its lit side to the camera";

    const MeshRenderer& glow = *play.object("HitFlashGlow").get<MeshRenderer>();
    float last = glow.opacity;
    int shownFrames = 2;
    for (; play.active("HitFlash") && shownFrames < 60; ++shownFrames) {
        play.frame();
        if (!play.active("HitFlash")) break;
        EXPECT_LT(glow.opacity, last);
        last = glow.opacity;
    }
    EXPECT_FALSE(play.active("HitFlash"));
    EXPECT_GT(shownFrames, 12) << "seen well before the dialog, at 0.2 s";
    EXPECT_LT(shownFrames, 40);
    EXPECT_TRUE(play.active("LvlfailedDialogue"));
    EXPECT_TRUE(play.active("Car0Outline")) << "the car stays outlined under the dialog";
}

// Headlights and lamplight belong to the night: the car's lamps lit and the ground ahead of
// its nose bright, a pool of light under each street lamp; none of them by day.
TEST(GamePlayScreen, AtNightTheCarHasHeadlightsAndTheLampsLightTheGround) {
    for (auto [level, night] : {std::pair{0, false}, {6, true}}) {
        SCOPED_TRACE(level);
        GamePlay play({{"Level", level}, {"SelectedCar", 3}});
        play.frames(2);
        for (const char* light : {"Car3Lights", "Lamp0Light", "Lamp1Light"}) {
            ASSERT_FALSE(play.object(light).children().empty()) << light;
            for (const Object* part : play.object(light).children()) EXPECT_EQ(part->activeSelf(), night) << light;
        }
        Object& car = play.car(3);
        const Vec3 beam = play.object("Car3Beam").position() - car.position();
        EXPECT_GT(glm::dot(beam, car.rotation() * Vec3(0, 0, 1)), vehiclePreset(3).chassisHalfExtents.z)
            << "ahead of the nose";
        EXPECT_LT(std::abs(beam.y), 0.1f) << "on the ground";
    }
}

// The screen box round the points of a box of half sizes `half` standing on `o`'s origin.
Rect screenBox(test::GameRig& play, const Object& o, Vec3 half, float height) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1 ? 1 : -1) * half.x, k & 2 ? height : 0.0f, (k & 4 ? 1 : -1) * half.z);
        if (const auto at = test::screenPoint(play, o.position() + o.rotation() * corner)) {
            x0 = std::min(x0, at->x), y0 = std::min(y0, at->y), x1 = std::max(x1, at->x), y1 = std::max(y1, at->y);
        }
    }
    return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// On every level and every shape of screen, as the level starts: the hint keeps off the
// bay and below the car, over the road already driven, so the way ahead stays in view; and
// nothing else that glows is near the bay's own green.
TEST(GamePlayScreen, TheHintCoversNeitherTheBayNorTheWayAheadAndOnlyTheBayGlowsItsGreen) {
    const struct {
        const char* name;
        int width, height;
    } shapes[] = {{"16:9", 1280, 720}, {"20:9", 2400, 1080}, {"4:3", 1024, 768}, {"9:16", 720, 1280}};
    for (const auto& shape : shapes)
        for (int level = 0; level < 30; ++level) {
            SCOPED_TRACE(std::string(shape.name) + ", level " + std::to_string(level));
            GamePlay play({{"Level", level}}, shape.width, shape.height);
            if (level == 0) play.skipIntro();
            play.seconds(1.5);  // past the other levels' glide in
            play.engine().ui().layout();
            const Object* signal = play.world().findActive("ParkingSignal");
            ASSERT_TRUE(signal);
            const Rect hint = signal->get<UiElement>()->screenRect();
            const Object& bay = *play.world().findActive("NeonParking");
            const Rect bayShown = screenBox(play, bay, {1.65f, 0, 3.5f}, 1.4f);
            EXPECT_FALSE(overlap(hint, bayShown)) << "over the bay at " << bayShown.x << ", " << bayShown.y;
            const Object& car = *play.world().findActive("Car0");
            const Vec3 half = vehiclePreset(0).chassisHalfExtents;
            const Rect carShown = screenBox(play, car, half, 1.4f);
            EXPECT_GE(hint.y, carShown.y + carShown.h * 0.9f) << "up the road ahead of the car";
            if (shape.width != 1280) continue;

            Vec3 green{0};
            for (const ObjectRef& part : bay.get<BayFlash>()->Glows) green += part->get<MeshRenderer>()->emission;
            green /= float(bay.get<BayFlash>()->Glows.size());
            int others = 0;
            play.world().forEachObject([&](Object& o) {
                const MeshRenderer* mesh = o.get<MeshRenderer>();
                if (!mesh || !o.activeInHierarchy() || mesh->emissionStrength <= 0) return;
                for (const Object* up = &o; up; up = up->parent())
                    if (up == &bay || up == &car) return;  // the bay, and the player's own car's underglow
                ++others;
                EXPECT_GT(glm::distance(mesh->emission, green), 0.3f) << o.name() << " glows the bay's green";
            });
            EXPECT_GT(others, 10) << "the town's neons, the lamps";
        }
}

TEST(GamePlayScreen, PauseFreezesTheCarAndTheClock) {
    GamePlay play({{"Level", 0}});
    auto* car = play.car(0).get<VehicleController>();
    car->setScriptedInput(0.5f, 0);
    play.frames(60);
    play.manager().OnPause();
    play.frames(2);
    EXPECT_TRUE(play.active("PausedDialogue"));
    EXPECT_TRUE(play.frozen(0));
    const float clock = AppgController::Time;
    const Vec3 at = play.car(0).position();
    const std::string shown = play.object("CarTime").get<TextLabel>()->text;
    play.frames(120);
    EXPECT_EQ(AppgController::Time, clock);
    EXPECT_LT(glm::length(play.car(0).position() - at), 1e-4f);
    EXPECT_EQ(play.object("CarTime").get<TextLabel>()->text, shown);

    play.manager().OnResume();
    play.frames(60);
    EXPECT_FALSE(play.active("PausedDialogue"));
    EXPECT_FALSE(play.frozen(0));
    EXPECT_GT(AppgController::Time, clock + 0.9f);
    EXPECT_GT(glm::length(play.car(0).position() - at), 0.5f);
}

TEST(GamePlayScreen, EachSchemeButtonShowsExactlyItsOverlayAndSetsTheMode) {
    GamePlay play({});
    play.skipIntro();
    struct Case {
        void (GameManager::*handler)();
        const char* shown;
        SteeringMode mode;
    };
    const char* overlays[] = {"TiltControls", "ButtonControls", "WheelControls"};
    for (const Case& c : {Case{&GameManager::Tilt, "TiltControls", SteeringMode::Tilt},
                          Case{&GameManager::Buttons, "ButtonControls", SteeringMode::Buttons},
                          Case{&GameManager::steering, "WheelControls", SteeringMode::Wheel}}) {
        (play.manager().*c.handler)();
        for (const char* o : overlays) EXPECT_EQ(play.active(o), std::string(o) == c.shown) << c.shown << " / " << o;
        EXPECT_EQ(VehicleInputSettings::mode(), c.mode) << c.shown;
    }
}

// A scheme chosen in the menu leaves the wheel's overlay up, as the rules leave it: the
// steering control in it draws what that scheme needs and steers by it, and the scheme's
// button is the one lit.
TEST(GamePlayScreen, TheSteeringControlShowsAndTakesTheSchemeInForce) {
    struct Case {
        bool wheel, tilt;
        const char *shown, *lit;
    } cases[] = {{true, false, "WheelSteeringWheel", "SteeringBtn"},
                 {false, true, "WheelSteeringGauge", "TiltBtn"},
                 {false, false, "WheelSteeringButtons", "ButtonsBtn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GamePlay play({});
        VehicleInputSettings::wheel = c.wheel;
        VehicleInputSettings::tilt = c.tilt;
        play.skipIntro();
        EXPECT_TRUE(play.active("WheelControls"));
        for (const char* look : {"WheelSteeringWheel", "WheelSteeringGauge", "WheelSteeringButtons"})
            EXPECT_EQ(play.active(look), std::string(look) == c.shown) << look;
        for (const char* scheme : {"SteeringBtn", "TiltBtn", "ButtonsBtn"})
            EXPECT_EQ(play.object(scheme).get<LitLook>()->lit, std::string(scheme) == c.lit) << scheme;

        // Steering right by what shows: the wheel dragged a quarter turn clockwise, the phone
        // leant right, the right button held.
        Ui& ui = play.engine().ui();
        ui.layout();
        const auto centre = [&](const char* name) {
            const Rect r = play.object(name).get<UiElement>()->screenRect();
            return Vec2(r.x + r.w / 2, r.y + r.h / 2);
        };
        if (c.wheel) {
            const Vec2 hub = centre("WheelSteering");
            ui.pointerDown(0, hub + Vec2(-100, 0));
            play.frame();
            ui.pointerMove(0, hub + Vec2(0, -100));
        } else if (c.tilt) {
            play.input().tilt = 0.6f;
        } else {
            ui.pointerDown(0, centre("WheelSteeringButtonsRight"));
        }
        play.frames(10);
        EXPECT_GT(play.car(0).get<VehicleController>()->steering(), 0.2f);
        if (!c.wheel && !c.tilt) {
            EXPECT_TRUE(play.object("WheelSteeringButtonsRight").get<LitLook>()->lit);
        }
    }
}

TEST(GamePlayScreen, TheChosenCarStartsAtItsSpawnPointWithTheCameraOnIt) {
    GamePlay play({{"SelectedCar", 4}});
    for (int i = 0; i < kVehiclePresetCount; ++i) EXPECT_EQ(play.car(i).activeSelf(), i == 4) << i;
    EXPECT_LT(glm::length(play.car(4).position() - play.object("Spawn4").position()), 0.05f);
    auto* camera = play.object("MainCamera").get<FollowCamera>();
    EXPECT_EQ(camera->target(), &play.car(4));
    play.frames(120);
    const Vec3 behind = play.object("MainCamera").position() - play.car(4).position();
    EXPECT_LT(behind.z, -5.0f);
    EXPECT_NEAR(behind.x, 0.0f, 0.2f);
}

TEST(GamePlayScreen, RecordsOutsideTheListsPlayTheNearestLevelAndCar) {
    struct Case {
        int level, car;
        const char* levelShown;
        int carShown;
        bool next; // the complete dialogs offer a next level
    };
    for (const Case& c : {Case{35, -3, "Level29", 0, false}, Case{-2, 12, "Level0", 9, true},
                          Case{28, 9, "Level28", 9, true}, Case{29, 0, "Level29", 0, false}}) {
        GamePlay play({{"Level", c.level}, {"SelectedCar", c.car}});
        EXPECT_TRUE(play.active(c.levelShown)) << c.level;
        for (int i = 0; i < kVehiclePresetCount; ++i) EXPECT_EQ(play.car(i).activeSelf(), i == c.carShown);
        EXPECT_EQ(play.object("MainCamera").get<FollowCamera>()->target(), &play.car(c.carShown));
        EXPECT_EQ(play.object("CmpltNextSlot").activeSelf(), c.next) << c.level;
        EXPECT_EQ(play.object("RateusNextSlot").activeSelf(), c.next) << c.level;
    }
}

} // namespace
} // namespace np
