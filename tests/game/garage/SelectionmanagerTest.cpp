// The three-vehicle stand controller: a turning stand, a next step that stops at the third
// vehicle, dialogs that hide and show the arrows, purchases that write ownership only.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/garage/Selectionmanager.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

// These tests build a small vehicle stand by hand inside the running MainManu screen and drive one
// Selectionmanager through its handlers. The fixture makes the objects, hands the controller
// references to them, and keeps its own pointers so that a test can read the outcome from active
// flags, records, sounds and the log. Each name here is both an object's name and its key in the
// controls map, so the strings used in SetUp and in the tests must match this list.
const char* const kControls[] = {"select", "lock", "buy", "right", "left", "nocash", "confirm", "unlocked"};

struct Stand : ::testing::Test {
    test::GameRig rig{"MainManu"};
    Selectionmanager* stand = nullptr;
    std::map<std::string, Object*> controls;
    Object* cars[3] = {};

    Object& make(const std::string& name, Object* parent = nullptr) { return rig.world().create(name, parent); }

    // The references are filled before the new tree is announced, so whatever the announcement
    // starts finds them set. Cars are added in the order of the cars array, which lets CarNum
    // index both.
    void SetUp() override {
        const TypeRegistry& types = *rig.engine().context().types;
        Object& root = make("StandRoot");
        Object& parent = make("Carsparent", &root);
        for (int i = 0; i < 3; ++i) {
            cars[i] = &make("StandCar" + std::to_string(i), &parent);
            cars[i]->setActive(i == 0);
        }
        for (const char* c : kControls) controls[c] = &make(c, &root);
        Object& manager = make("StandManager", &root);
        rig.world().addComponent(manager, types.of<AudioSource>());
        stand = static_cast<Selectionmanager*>(&rig.world().addComponent(manager, types.of<Selectionmanager>()));
        for (auto* car : cars) stand->Cars.emplace_back(*car);
        stand->selectbtn = ObjectRef(*controls["select"]);
        stand->xlock = ObjectRef(*controls["lock"]);
        stand->buybtn = ObjectRef(*controls["buy"]);
        stand->btnRight = ObjectRef(*controls["right"]);
        stand->BtnLeft = ObjectRef(*controls["left"]);
        stand->nocashD = ObjectRef(*controls["nocash"]);
        stand->confirmD = ObjectRef(*controls["confirm"]);
        stand->unlockedD = ObjectRef(*controls["unlocked"]);
        stand->Carsparent = ObjectRef(parent);
        rig.world().announce(root);
    }

    // Reads each control's own flag, and the set gives results that compare whatever order things
    // were switched in.
    std::set<std::string> shown() {
        std::set<std::string> out;
        for (auto& [name, o] : controls)
            if (o->activeSelf()) out.insert(name);
        return out;
    }
    // Controls not named are switched off, so nothing left by an earlier step carries over.
    void showOnly(std::set<std::string> names) {
        for (auto& [name, o] : controls) o->setActive(names.count(name) > 0);
    }
};

TEST_F(Stand, TurnsTheStandTenDegreesASecondAboutItsOwnVerticalAxis) {
    rig.seconds(3);
    Quat want = quatFromYawDegrees(30);
    // A quaternion and its negative are the same rotation, hence the absolute value. The tolerance
    // lets the angle be off by about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(rig.object("Carsparent").localRotation(), want)), 1.0f, 1e-5f);
}

TEST_F(Stand, NextStopsAtTheThirdVehicleWithoutSoundOrArrows) {
    rig.frames(1);
    std::set<std::string> before = shown();
    // Two calls reach index 2 and the other two must leave it there.
    for (int i = 0; i < 4; ++i) stand->NextCar();
    EXPECT_EQ(stand->CarNum, 2);
    EXPECT_FALSE(cars[0]->activeSelf());
    EXPECT_FALSE(cars[1]->activeSelf());
    EXPECT_TRUE(cars[2]->activeSelf());
    EXPECT_EQ(shown(), before);
    rig.frames(1);
    EXPECT_EQ(rig.plays("click"), 0);
    // Any sound other than the music would make the total exceed the music's own count.
    EXPECT_EQ(rig.engine().context().audio->played().size(), size_t(rig.plays("music_menu")))
        << "no sound but the menu's music";
}

TEST_F(Stand, EachStepShowsAndHidesItsOwnSetOfControls) {
    using Names = std::set<std::string>;
    const Names vehicleControls{"select", "lock", "buy", "right", "left"};
    struct Row {
        const char* handler;
        Names before, after;
    };
    // A name only in the after set must have been shown by the handler, and one only in the before
    // set hidden by it. Unlockedoks therefore starts with lock and buy on, to prove that it hides
    // them.
    const Row rows[] = {
        // The buy step opens no dialog of its own.
        {"Buy", vehicleControls, {}},
        {"NoCashOk", {"nocash"}, {"lock", "buy", "right", "left"}},
        {"NoConfirm", {"confirm"}, {"lock", "buy", "right", "left"}},
        {"Unlockedoks", {"unlocked", "lock", "buy"}, {"select", "right", "left"}},
        {"YesConfirm", {"confirm"}, {"unlocked", "select", "right", "left"}},
    };
    for (const Row& r : rows) {
        showOnly(r.before);
        rig.call(*stand, r.handler);
        EXPECT_EQ(shown(), r.after) << r.handler;
    }
}

TEST_F(Stand, PurchasesWriteOwnershipButTakeNoCoins) {
    // No balance yet: the buy step creates the small default.
    stand->Buy();
    EXPECT_EQ(rig.records().getInt("coins"), 500);
    // A balance unlike the default of 500 reveals both a deduction and a rewritten default.
    rig.records().setInt("coins", 120);
    for (int i = 0; i < 3; ++i) {
        stand->YesConfirm();
        // Ownership keys count from one: confirming at index 0 writes the key for car 1.
        EXPECT_EQ(rig.records().getInt(keys::ownedCar(i + 1)), 1) << i;
        stand->NextCar();
    }
    EXPECT_FALSE(rig.records().hasKey("u4"));
    EXPECT_EQ(rig.records().getInt("coins"), 120);
}

TEST_F(Stand, ChoosingAndGoingBackAskForScreensTheGameDoesNotHave) {
    for (const char* handler : {"OnSelectCar", "OnBackButton"}) {
        rig.call(*stand, handler);
        // The load request gets a frame to take effect before the screen is checked. The second
        // handler uses the same stand, so it relies on the first having left the screen in place.
        rig.frames(1);
        EXPECT_EQ(rig.screen(), "MainManu");
    }
    EXPECT_TRUE(rig.log().contains("no screen named \"FreePro\" to load"));
    EXPECT_TRUE(rig.log().contains("no screen named \"Mainmenu\" to load"));
}

} // namespace
} // namespace np
