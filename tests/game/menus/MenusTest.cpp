// The main menu and settings dialog controllers: shared sound setting and click order,
// quality marks and levels, the more-games term, play targets, the camera transition.
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/vehicle/SteeringInput.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/ManuManager.h"
#include "game/menus/MenuManager.h"
#include "game/flow/ScreenLink.h"
#include "game/garage/SelectManager.h"
#include "game/gameplay/GameManager.h"
#include "game/levels/LevelManager.h"
#include "tests/support/GameRig.h"

#include <functional>
#include <string>
#include "tests/game/flow/FlowWorld.h"

namespace np {
namespace {

// One object, "Menu", carries all three controllers, so ManuManager and MenuManager act on the
// same "Dialog" and the tests can compare them. The active flags are part of the tests: "Exit"
// begins active so that its closing at the start can be seen, only "Medium" of the quality marks
// is on, and the vehicle views and "CarCam" begin off so that the transition has something to
// switch on.
const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "AudioSource"},
    {"type": "ManuManager", "lowimage": "Low", "mediumimage": "Medium", "highimage": "High", "SettingDialog": "Dialog",
     "soundOffButton": "SoundOff", "soundOnButton": "SoundOn", "MusicOffButton": "MusicOff", "MusicOnButton": "MusicOn",
     "clickmm": "click", "accountName": "Neon Lane Studio", "CloseD": "Exit"},
    {"type": "MenuManager", "SettingDialog": "Dialog"},
    {"type": "MainMenuManager", "menucam": "MenuCam", "menu": "Buttons", "vehicleselection": "Views",
     "vehiclemanager": "Views2", "vehiclemenu": "Views3", "vehiclecam": "CarCam", "settingD": "Dialog"}]},
  {"name": "Exit"}, {"name": "Dialog", "active": false},
  {"name": "Low", "active": false}, {"name": "Medium"}, {"name": "High", "active": false},
  {"name": "SoundOn"}, {"name": "SoundOff", "active": false}, {"name": "MusicOn"}, {"name": "MusicOff", "active": false},
  {"name": "MenuCam", "components": [{"type": "AnimationPlayer", "controller": "MenuCam"}]}, {"name": "Buttons"},
  {"name": "Views", "active": false}, {"name": "Views2", "active": false}, {"name": "Views3", "active": false},
  {"name": "CarCam", "active": false}]})";

struct MenuWorld : test::FlowWorld {
    MenuWorld() {
        // The world runs on content of its own, so the click clip has to be there before start().
        // The directories come first because copy_file does not create them.
        std::filesystem::create_directories(dir().path() / "content/sounds");
        std::filesystem::copy_file(std::filesystem::path(NEONPARK_CONTENT_DIR) / "sounds/click.wav",
                                   dir().path() / "content/sounds/click.wav",
                                   std::filesystem::copy_options::overwrite_existing);
        // The camera leaves "Menu" only when its "state" parameter is 1. This lets the transition
        // test tell the parameter being set from the state being entered.
        write("animations/MenuCam.controller.json", R"({"states": {"Menu": null, "ToCars": null}, "default": "Menu",
            "parameters": {"state": 0}, "transitions": [{"from": "Menu", "to": "ToCars", "when": {"state": 1}}]})");
        // "VehicleSelection" is spelled as one word and no other spelling is given: the play
        // targets test counts on a load of "Vehicle selection" finding nothing.
        screens({{"Consent", R"({"objects": []})"}, {"MainManu", kMenu}, {"VehicleSelection", R"({"objects": []})"}});
        start();
        engine().screens().loadNow("MainManu");
        frames(2); // loaded, then started
    }
    ManuManager& manu() { return get<ManuManager>("Menu"); }
    MenuManager& settingsDialog() { return get<MenuManager>("Menu"); }
};

TEST(MainMenu, StartClosesTheExitDialogAndSetsQualityThreeAndTheWheel) {
    MenuWorld w;
    EXPECT_FALSE(w.active("Exit"));
    EXPECT_EQ(w.render().qualityLevel(), 3);
    EXPECT_TRUE(VehicleInputSettings::wheel);
    EXPECT_FALSE(VehicleInputSettings::tilt);
    // D opens the exit dialog, N closes it again and Y asks the host to quit. The dialog has to be
    // closed beforehand, or the first check here would prove nothing.
    w.manu().OpenExitD();
    EXPECT_TRUE(w.active("Exit"));
    w.manu().OpenExitN();
    EXPECT_FALSE(w.active("Exit"));
    w.manu().OpenExitY();
    EXPECT_TRUE(w.host().quitRequested());
}

TEST(MainMenu, SoundAndMusicShareOneSettingAndClickInTheirOwnOrder) {
    MenuWorld w;
    // The music button writes the "Sound" record, the same one the sound button writes, and the
    // listener's volume follows it. Only the pictures of the buttons are kept apart.
    w.manu().TurnMusicOff();
    EXPECT_EQ(w.records().getInt("Sound"), 0);
    EXPECT_EQ(w.audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(w.active("MusicOff"));
    // Only sounds after this mark are counted below. Three presses follow it, sound on, sound off
    // and music on, and two of them click.
    w.audio().markPlayed();
    w.manu().TurnSoundon(); // click first, while still silent
    EXPECT_EQ(w.records().getInt("Sound"), 1);
    EXPECT_EQ(w.audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(w.active("MusicOff")) << "the music controls are not told";
    w.manu().TurnSoundOff();
    w.manu().TurnMusicon(); // click last, after the volume is back
    auto played = w.audio().playedSinceMark();
    ASSERT_EQ(played.size(), 2u) << "the off buttons make no click";
    // Each played sound keeps the listener volume of its moment, which makes the order visible: 0
    // means the click came before the volume was raised, 1 means it came after. Swapping click and
    // volume in either method would fail here.
    EXPECT_EQ(played[0].listenerVolume, 0.0f);
    EXPECT_EQ(played[1].listenerVolume, 1.0f);
    EXPECT_EQ(played[1].clip, "click");
    EXPECT_FALSE(w.active("SoundOn")) << "sound-off left its own controls as they were";
}

TEST(SettingsDialog, QualityButtonsOfBothControllers) {
    // Member pointers let one row drive both controllers. "record" is the value saved under
    // "quality" and "level" the render level it stands for; they are different scales, as record 2
    // goes with level 5.
    struct Case {
        void (ManuManager::*manu)();
        void (MenuManager::*dialog)();
        int record, level;
        const char* mark;
    };
    const Case cases[] = {{&ManuManager::QualityLow, &MenuManager::QualityLow, 0, 2, "Low"},
                          {&ManuManager::QualityMedium, &MenuManager::QualityMedium, 1, 3, "Medium"},
                          {&ManuManager::QualityHigh, &MenuManager::QualityHigh, 2, 5, "High"}};
    for (const Case& c : cases) {
        MenuWorld w;
        // Level 1 is not the result of any row. The menu's start has already set 3, so without
        // this the Medium row would pass even if its button did nothing.
        w.render().setQualityLevel(1);
        w.manu().Setting();
        (w.manu().*c.manu)();
        EXPECT_EQ(w.records().getInt("quality"), c.record) << c.mark;
        EXPECT_EQ(w.render().qualityLevel(), c.level) << c.mark;
        for (const char* m : {"Low", "Medium", "High"}) EXPECT_EQ(w.active(m), std::string(m) == c.mark) << c.mark;
        EXPECT_TRUE(w.active("Dialog")) << "the menu's quality buttons leave the dialog open";
        // Back to 1, because the first controller has just set the very level the second is
        // expected to set.
        w.render().setQualityLevel(1);
        (w.settingsDialog().*c.dialog)();
        EXPECT_EQ(w.render().qualityLevel(), c.level) << c.mark;
        EXPECT_FALSE(w.active("Dialog")) << "the dialog controller's close it";
    }
    MenuWorld w;
    w.manu().QualityLow();
    EXPECT_TRUE(w.log().contains("Low"));
}

TEST(SettingsDialog, SteeringSchemesAndTheControlRecord) {
    MenuWorld w;
    // Starting from 1 makes the 0 written by the tilt scheme a visible change; the wheel then has
    // to leave that 0 alone.
    w.records().setInt("Control", 1);
    w.settingsDialog().TiltFunction();
    EXPECT_EQ(w.records().getInt("Control"), 0);
    EXPECT_EQ(VehicleInputSettings::mode(), SteeringMode::Tilt);
    w.settingsDialog().steering();
    EXPECT_EQ(w.records().getInt("Control"), 0) << "the wheel writes nothing";
    EXPECT_EQ(VehicleInputSettings::mode(), SteeringMode::Wheel);
    w.settingsDialog().TouchButtons();
    EXPECT_EQ(w.records().getInt("Control"), 1);
    EXPECT_EQ(VehicleInputSettings::mode(), SteeringMode::Buttons);
    // The mode is Buttons at this point, so the Wheel read after the reload can only come from the
    // new screen's start.
    w.engine().screens().loadNow("MainManu");
    w.frames(2);
    EXPECT_EQ(VehicleInputSettings::mode(), SteeringMode::Wheel) << "the menu's start brings the wheel back";
}

TEST(MainMenu, MoreGamesTermFromTheAccountNameIsBuiltOnce) {
    struct Case {
        const char* name;
        const char* link;
    };
    // Each space turns into one plus sign, with no trimming or merging: a leading or trailing
    // space keeps its plus, and two spaces in a row give two.
    const Case cases[] = {{"Neon Lane Studio", "market://search?q=pub:Neon+Lane+Studio"},
                          {" Neon", "market://search?q=pub:+Neon"},
                          {"Neon ", "market://search?q=pub:Neon+"},
                          {"Neon  Lane", "market://search?q=pub:Neon++Lane"},
                          {"", "market://search?q=pub:"}};
    for (const Case& c : cases) {
        MenuWorld w;
        w.manu().accountName = c.name;
        w.manu().MoreGames();
        EXPECT_EQ(w.host().lastLink(), c.link) << '"' << c.name << '"';
        // Changing the name after the first press must not change the link, since the term is
        // built at that press and kept in the controller. A new name takes effect only with a new
        // visit.
        w.manu().accountName = "Someone Else";
        w.manu().MoreGames();
        EXPECT_EQ(w.host().lastLink(), c.link) << "cached for the visit";
    }
}

TEST(MainMenu, LinksAndPlayTargets) {
    MenuWorld w;
    w.manu().RateUS();
    EXPECT_EQ(w.host().lastLink(), "market://details?id=com.neonlane.neonpark");
    w.manu().PrivacyButton();
    EXPECT_EQ(w.host().lastLink(), "https://neonlane.example/privacy.html");
    w.get<MainMenuManager>("Menu").OnRat();
    EXPECT_EQ(w.host().lastLink(), "https://apps.neonlane.example/neonpark");
    // The two play buttons ask for different names. This one asks for "Vehicle selection", which
    // no screen here has, so the load is logged and the menu stays; play() asks for
    // "VehicleSelection" and gets there.
    w.settingsDialog().OnPlayButton();
    w.frames(1);
    EXPECT_EQ(w.screen(), "MainManu");
    EXPECT_TRUE(w.log().contains("no screen named \"Vehicle selection\" to load"));
    w.manu().play();
    w.frames(1);
    EXPECT_EQ(w.screen(), "VehicleSelection");
}

TEST(MainMenuTransition, CameraStateThenViewsThenCameraOncePerVisit) {
    MenuWorld w;
    auto& m = w.get<MainMenuManager>("Menu");
    // Both presses fall before any frame runs. The parameter is set at once, while the animation's
    // state moves only in the next frame.
    m.Play();
    m.Play();
    EXPECT_EQ(w.get<AnimationPlayer>("MenuCam").integer("state"), 1);
    w.frames(1);
    EXPECT_EQ(w.get<AnimationPlayer>("MenuCam").currentState(), "ToCars");
    EXPECT_EQ(w.engine().scheduler().taskCount(), 1u) << "a second press starts nothing";
    // The waits bracket the steps: the views appear between 0.65 and 0.75 seconds after the first
    // frame, and the cameras change over by about 1.0. In between, the menu camera must still be
    // on, or nothing would show the views.
    w.seconds(0.65);
    EXPECT_FALSE(w.active("Views"));
    w.seconds(0.1);
    EXPECT_TRUE(w.active("Views") && w.active("Views2") && w.active("Views3"));
    EXPECT_FALSE(w.active("Buttons"));
    EXPECT_TRUE(w.active("MenuCam"));
    w.seconds(0.25);
    EXPECT_TRUE(w.active("CarCam"));
    EXPECT_FALSE(w.active("MenuCam"));
    EXPECT_FALSE(w.active("Menu"));
    // The menu object is switched off but not destroyed, so the reference still holds. A press
    // after the transition must leave the scheduler empty.
    m.Play();
    EXPECT_EQ(w.engine().scheduler().taskCount(), 0u);
}

// The real screens, from the first start: the music carries on from the menu through the
// garage and the level select, dies away in a level, starts again back in the menu and
// carries on through the showroom.
TEST(MenuMusic, LoopsThroughTheMenusAndFadesOutInALevel) {
    test::RigSetup setup;
    // With this on record the game reaches the main menu by itself within the five seconds,
    // without a press from the test.
    setup.records = {{"Accepted", 1}};
    test::GameRig g(setup);
    g.seconds(5);
    ASSERT_EQ(g.screen(), "MainManu");
    // Finds the source anew at each call, so no reference is held across the screen loads below.
    auto playing = [&] { return g.get<AudioSource>("MenuMusic").isPlaying(); };
    EXPECT_TRUE(playing());
    ASSERT_EQ(g.plays("music_menu"), 1);
    // Reads as "if it is the menu music, it loops"; other clips pass whatever they are.
    for (const PlayedSound& p : g.audio().played()) EXPECT_TRUE(p.clip != "music_menu" || p.loop);

    // "plays" is the total number of starts since the game began, not since the last step. A 1
    // that stays 1 shows the music carried on, and the 2 after the level shows it began once more.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* screen;
        bool playing;
        int plays;
    };
    const Step steps[] = {
        {"to the garage", [&] { g.call(g.get<ManuManager>("MenuController"), "play"); }, "VehicleSelection", true, 1},
        {"to the level select", [&] { g.call(g.get<SelectManager>("GarageManager"), "OnSelectCar"); }, "LevelSelection",
         true, 1},
        {"a level", [&] { g.call(g.get<LevelManager>("LevelManager"), "LevelToLoad", 0); }, "GamePlay", false, 1},
        {"home again", [&] { g.call(g.get<GameManager>("GameController"), "OnHome"); }, "MainManu", true, 2},
        {"to the showroom", [&] { g.call(g.get<ScreenLink>("MenuController"), "Open"); }, "Showroom", true, 2},
        {"back from it", [&] { g.call(g.get<ScreenLink>("ShowroomController"), "Open"); }, "MainManu", true, 2},
    };
    for (const Step& s : steps) {
        s.act();
        // The level gets 6.5 seconds so that the fade can finish before the source is checked. The
        // std::string makes this a comparison of text; two char pointers would compare addresses.
        g.seconds(s.screen == std::string("GamePlay") ? 6.5 : 1.5);
        ASSERT_EQ(g.screen(), s.screen) << s.what;
        // Exactly one such object after every step, the level included: there it is silent but
        // still present. A second one would play over the first.
        EXPECT_EQ(g.objectsNamed("MenuMusic"), 1) << s.what;
        EXPECT_EQ(playing(), s.playing) << s.what;
        EXPECT_EQ(g.plays("music_menu"), s.plays) << s.what << ": the music does not start over between menus";
    }
    g.call(g.get<ManuManager>("MenuController"), "TurnMusicOff");
    EXPECT_EQ(g.audio().listenerVolume(), 0.0f) << "the music setting mutes it with every sound";
}

} // namespace
} // namespace np
