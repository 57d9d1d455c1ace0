// Presses that began before a screen change press nothing on the new screen, for every
// button of the game that changes the screen: a finger held across the change, the second
// press of a double click, and a press that came down while the new screen was being drawn
// (a window hands those over in the next frame). A fresh press there still works.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>

#include "engine/audio/AudioOut.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using test::GameRig;

Vec2 centreOf(GameRig& g, Object& o) {
    g.engine().ui().layout();
    return o.get<UiElement>()->screenRect().centre();
}

// One frame with these pointer events, after clearing last frame's edges.
void frameWith(GameRig& g, const std::function<void(InputState&)>& events) {
    g.game().beginInput();
    events(g.input());
    g.game().frame(GameRig::kFrame);
}

void tap(GameRig& g, const std::string& name) {
    const Vec2 at = centreOf(g, g.object(name));
    frameWith(g, [&](InputState& in) {
        in.pointerDown(0, at.x, at.y);
        in.pointerUp(0, at.x, at.y);
    });
}

void complete(GameRig& g) { g.call(g.get<GameManager>("GameController"), "OnComplete"); }
void fail(GameRig& g) {
    Parking::gameoverr = true;
    g.frames(1);
}
void pause(GameRig& g) { g.call(g.get<GameManager>("GameController"), "OnPause"); }

struct Change {
    const char* from;
    const char* button; // pressed once it is up
    const char* to;
    int level;          // "Level" on record, for the gameplay screen
    void (*ready)(GameRig&); // brings the button up
};

const Change kChanges[] = {
    {"Consent", "AcceptBtn", "P-Splash", 0, [](GameRig& g) { tap(g, "CheckBox"); }},
    {"MainManu", "PlayBtn", "VehicleSelection", 0, nullptr},
    {"VehicleSelection", "SelectButton", "LevelSelection", 0, nullptr},
    {"VehicleSelection", "BackButton", "MainManu", 0, nullptr},
    {"VehicleSelection", "MenuButton", "MainManu", 0, nullptr},
    {"LevelSelection", "LevelButton0", "GamePlay", 0, nullptr},         // 5.5 s later
    {"LevelSelection", "LevelBackButton", "VehicleSelection", 0, nullptr}, // through the scene loader
    {"GamePlay", "HomeBtn", "MainManu", 0, complete},
    {"GamePlay", "RestartBtn", "GamePlay", 0, complete},
    {"GamePlay", "NextBtn", "GamePlay", 0, complete},
    {"GamePlay", "HomeBtn", "MainManu", 14, complete}, // the rating variant of the dialog
    {"GamePlay", "RestartBtn", "GamePlay", 14, complete},
    {"GamePlay", "NextBtn", "GamePlay", 14, complete},
    {"GamePlay", "HomeBtn", "MainManu", 0, fail},
    {"GamePlay", "RestartBtn", "GamePlay", 0, fail},
    {"GamePlay", "HomeBtn", "MainManu", 0, pause},
    {"GamePlay", "RestartBtn", "GamePlay", 0, pause},
};

// The fingers of one case.
enum Finger { Click = 0, Held = 1, DoubleClick = 2, Unseen = 3, Fresh = 4 };

// The button of each screen that a stray press aims at (the splash has none).
const char* targetOn(const std::string& screen) {
    for (auto [name, button] : {std::pair{"MainManu", "PlayBtn"}, {"VehicleSelection", "SelectButton"},
                                {"LevelSelection", "LevelButton0"}, {"GamePlay", "PauseBtn"}})
        if (screen == name) return button;
    return nullptr;
}

TEST(ScreenChangePresses, APressBegunBeforeTheChangePressesNothingOnTheNewScreen) {
    for (const Change& c : kChanges) {
        const std::string what = std::string(c.from) + " " + c.button + " -> " + c.to;
        test::RigSetup setup;
        if (std::string(c.from) != "Consent") setup.records = {{keys::Accepted, 1}};
        setup.records.push_back({keys::Level, c.level});
        setup.records.push_back({keys::ulevels, c.level});
        GameRig g(setup);
        if (std::string(c.from) != "Consent") {
            // The real start: consent on record, the splash, the scene loader bringing the menu.
            g.seconds(5);
            ASSERT_EQ(g.screen(), "MainManu") << what;
            if (std::string(c.from) != "MainManu") g.engine().screens().loadNow(c.from);
            g.frames(30);
        }
        if (c.ready) c.ready(g);
        ASSERT_EQ(g.screen(), c.from) << what;

        // A gameplay screen opens on its intro with the HUD hidden; asked to skip it, as a
        // restart does, it shows its pause button, the press's target, from its first frame.
        if (std::string(c.to) == "GamePlay") GameManager::DontPlayVideo = false;
        int loads = 0;
        g.engine().screens().addLoadedListener([&](int, const std::string&) { ++loads; });
        const Vec2 click = centreOf(g, g.object(c.button));
        frameWith(g, [&](InputState& in) {
            in.pointerDown(Click, click.x, click.y);
            in.pointerUp(Click, click.x, click.y);
            in.pointerDown(Held, click.x, click.y); // a second finger, still down as the screen goes
        });
        for (int i = 0; i < 8 * 60 && loads == 0; ++i) g.frame();
        ASSERT_EQ(loads, 1) << what;
        ASSERT_EQ(g.screen(), c.to) << what;

        const char* target = targetOn(c.to);
        const Vec2 at = target ? centreOf(g, g.object(target)) : click;
        g.audio().markPlayed();
        frameWith(g, [&](InputState& in) {
            in.pointerMove(Held, at.x, at.y);
            in.pointerDown(DoubleClick, at.x, at.y, 2);
            in.pointerDown(Unseen, at.x, at.y, 1, true);
        });
        Ui& ui = g.engine().ui();
        for (Finger f : {Held, DoubleClick, Unseen}) EXPECT_EQ(ui.held(f), nullptr) << what << ", finger " << f;
        frameWith(g, [&](InputState& in) {
            for (Finger f : {Held, DoubleClick, Unseen}) in.pointerUp(f, at.x, at.y);
        });
        g.frames(2);
        EXPECT_EQ(loads, 1) << what << ": nothing on the new screen was pressed";
        const auto played = g.audio().playedSinceMark();
        EXPECT_TRUE(std::none_of(played.begin(), played.end(), [](auto& p) { return p.clip == "click"; }))
            << what << ": no button clicked";

        if (!target) continue;
        frameWith(g, [&](InputState& in) { in.pointerDown(Fresh, at.x, at.y); });
        EXPECT_EQ(ui.held(Fresh), g.object(target).get<Button>()) << what << ": a fresh press reaches the new screen";
        frameWith(g, [&](InputState& in) { in.pointerUp(Fresh, -10, -10); }); // lifted off it: no click
    }
}

} // namespace
} // namespace np
