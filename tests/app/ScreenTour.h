#pragma once
// Every screen of the game and every dialog on it, as a player meets them, on the four
// shapes of screen the game supports: the layout test checks each one and the screenshot
// test draws each one. A visit is a fresh install (with records on file when it needs them)
// started on a screen, and the handler calls that open what it shows.
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assist/ReplayView.h"
#include "game/gameplay/Parking.h"
#include "tests/support/GameRig.h"
#include "tests/support/TempDir.h"

namespace np::test {

struct TourShape {
    const char* name; // in picture names
    int width, height;
    // The phone's own edges: a notch at the left of a long phone held landscape, a status
    // bar and a gesture bar on a portrait one.
    SafeInsets insets;
};

inline constexpr TourShape kTourShapes[] = {{"16x9", 1280, 720, {}},
                                            {"20x9", 2400, 1080, {110, 0, 0, 40}},
                                            {"4x3", 1024, 768, {}},
                                            {"9x16", 720, 1280, {0, 80, 0, 48}}};

// Calls a handler on the first live component of that type, as a control bound to it would.
inline void handle(GameRig& rig, const std::string& type, const std::string& handler, int arg = -1) {
    Component* found = nullptr;
    rig.world().forEachObject([&](Object& o) {
        for (auto& c : o.components())
            if (!found && c->type().name == type && c->isActiveAndEnabled()) found = c.get();
    });
    if (!found) throw std::runtime_error("no live " + type + " on " + rig.screen());
    if (arg < 0) rig.call(*found, handler);
    else rig.call(*found, handler, arg);
    rig.frames(2);
}

struct Visit {
    std::string name; // what the player sees, for messages and picture names
    std::string screen;
    std::vector<std::pair<std::string, int>> records;
    std::function<void(GameRig&)> open = [](GameRig&) {};  // never empty
    int frames = 3; // after the screen shows, before `open`
    // A level whose solution is driven first, to the moment the car stands in the bay.
    int solution = -1;
};

inline std::vector<Visit> screenTour() {
    auto on = [](const char* type, const char* handler, int arg = -1) {
        return [=](GameRig& rig) { handle(rig, type, handler, arg); };
    };
    auto then = [](std::function<void(GameRig&)> a, std::function<void(GameRig&)> b) {
        return [=](GameRig& rig) { a(rig), b(rig); };
    };
    const std::vector<std::pair<std::string, int>> rich = {{"coins", 900000}};
    const std::vector<std::pair<std::string, int>> poor = {{"coins", 10}};
    auto level = [](int k) { return std::vector<std::pair<std::string, int>>{{"Level", k}}; };
    auto wait = [](double seconds) { return [=](GameRig& rig) { rig.seconds(seconds); }; };
    auto back = [](GameRig& rig) {
        rig.back();
        rig.frames(1);
    };
    return {
        {"consent", "Consent", {}},
        {"consent-welcome", "Consent", {{"Accepted", 1}}},
        {"splash", "P-Splash", {}},
        {"menu", "MainManu", {}},
        {"menu-settings", "MainManu", {}, on("ManuManager", "Setting")},
        {"menu-exit", "MainManu", {}, on("ManuManager", "OpenExitD")},
        {"menu-rateus", "MainManu", {}, back},
        {"menu-quit", "MainManu", {{"Rated", 1}}, back},
        {"garage", "VehicleSelection", {}},
        {"garage-locked", "VehicleSelection", {}, on("SelectManager", "NextCar")},
        {"garage-nocash", "VehicleSelection", poor, then(on("SelectManager", "NextCar"), on("SelectManager", "Buy"))},
        {"garage-unlock", "VehicleSelection", rich, then(on("SelectManager", "NextCar"), on("SelectManager", "Buy"))},
        {"garage-confirm", "VehicleSelection", rich,
         then(then(on("SelectManager", "NextCar"), on("SelectManager", "Buy")), on("SelectManager", "Unlockedoks"))},
        {"garage-bought", "VehicleSelection", rich,
         then(then(then(on("SelectManager", "NextCar"), on("SelectManager", "Buy")), on("SelectManager", "Unlockedoks")),
              on("SelectManager", "YesConfirm"))},
        {"levels", "LevelSelection", {}},
        {"levels-open", "LevelSelection", {{"ulevels", 12}}},
        {"levels-warning", "LevelSelection", {}, on("LevelManager", "Warning")},
        {"levels-loading", "LevelSelection", {}, on("LevelManager", "LevelToLoad", 0)},
        // The first level's intro: its countdown's "3" over the sweep, then GO!
        {"intro-three", "GamePlay", {}, [](GameRig&) {}, int(Engine::headlessFrames(3.0))},
        {"intro-go", "GamePlay", {}, [](GameRig&) {}, int(Engine::headlessFrames(5.0))},
        {"hud-wheel", "GamePlay", level(2), [](GameRig&) {}, 90},
        {"hud-tilt", "GamePlay", level(2), on("GameManager", "Tilt"), 90},
        {"hud-buttons", "GamePlay", level(2), on("GameManager", "Buttons"), 90},
        {"hud-park", "GamePlay", {}, [](GameRig&) {}, 0, 2},
        {"hud-park-night", "GamePlay", {}, [](GameRig&) {}, 0, 6},
        {"hud-night", "GamePlay", level(6), [](GameRig&) {}, 90},
        // Steered hard into the first cones: the burst of light where the car touched one and
        // the car outlined, a few frames on, the failed dialog not yet up.
        {"contact", "GamePlay", level(0),
         [](GameRig& rig) {
             handle(rig, "CamChanging", "SkipAnimation");  // the first level's intro
             rig.frames(30);
             rig.object("Car0").get<VehicleController>()->setScriptedInput(0.5f, 1.0f);
             for (int f = 0; f < 300 && !rig.active("HitFlash"); ++f) rig.frame();
             rig.frames(2);
         },
         30},
        {"complete", "GamePlay", level(2), on("GameManager", "OnComplete"), 90},
        {"complete-rate", "GamePlay", level(14), on("GameManager", "OnComplete"), 90},
        {"complete-last", "GamePlay", level(29), on("GameManager", "OnComplete"), 90},
        {"failed", "GamePlay", level(2),
         [](GameRig& rig) {
             Parking::gameoverr = true; // as 0.2 s after touching a cone
             rig.frames(30);            // the dialog has slid up into its place
         },
         90},
        {"paused", "GamePlay", level(2), on("GameManager", "OnPause"), 90},
        {"view-top", "GamePlay", level(9), on("CameraChoice", "NextView"), 90},
        {"view-bumper", "GamePlay", level(9),
         then(then(on("CameraChoice", "NextView"), on("CameraChoice", "NextView")),
              [](GameRig& rig) { rig.frames(2); }),
         90},
        {"replay", "GamePlay", {},
         then(on("GameManager", "OnComplete"),
              [](GameRig& rig) {
                  handle(rig, "ReplayView", "Open");
                  rig.get<ReplayView>("ReplayController").scrubTo(9.0f);
                  rig.frames(2);
              }),
         0, 9},
        {"replay-failed", "GamePlay", level(0),
         [](GameRig& rig) {
             rig.car()->setScriptedInput(0.6f, 0.0f); // up the lane, then into its cones
             rig.seconds(1.6);
             rig.car()->setScriptedInput(0.6f, 1.0f);
             rig.seconds(2.5);
             rig.car()->clearScriptedInput();
             handle(rig, "ReplayView", "Open");
             rig.get<ReplayView>("ReplayController").scrubTo(1.2f);
             rig.frames(2);
         },
         30},
        {"ghost", "GamePlay", {},
         then(on("GameManager", "OnComplete"),
              [](GameRig& rig) {
                  // The next play of the level: the player waits at the start while the
                  // best attempt drives off as a ghost.
                  rig.setup().drive.clear();
                  rig.restart();
                  rig.seconds(3.2);
              }),
         0, 9},
        {"hud-sensors", "GamePlay", level(0),
         [](GameRig& rig) {
             // Past the intro, nosed up to a cone of the first pair, 40 cm off: the front
             // sensors light.
             handle(rig, "CamChanging", "AnimEvent");
             handle(rig, "CamChanging", "EndVideo");
             Object& car = rig.object("Car0");
             car.setPosition({2, 0, -2.45f});
             car.setRotation(quatFromYawDegrees(0));
             rig.physics().teleport(car);
             rig.frames(3);
         },
         90},
        // The showroom's bars are still gliding 0.4 s in.
        {"showroom", "Showroom", {}, [](GameRig&) {}, 24},
        {"showroom-locked", "Showroom", {}, then(on("VehicleSelector", "NextCar"), wait(0.3)), 24},
        {"showroom-buy", "Showroom", {}, then(on("VehicleSelector", "NextCar"), on("VehicleSelector", "Buy"))},
        {"showroom-levels", "Showroom", {{"ulevels", 12}}, then(on("VehicleSelectionManager", "Start_Button"), wait(1.5))},
        {"showroom-warning", "Showroom", {},
         then(then(on("VehicleSelectionManager", "Start_Button"), wait(1.5)), on("LevelManager", "Warning"))},
    };
}

// A visit's name as a test's: "menu-settings" is menu_settings.
inline std::string visitTestName(const testing::TestParamInfo<std::size_t>& info) {
    std::string name = screenTour()[info.param].name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

// The game's content with the level select holding `count` level buttons: the last one
// copied, each copy with its own name, number, lock mark and level.
inline void levelSelectWith(int count, const test::TempDir& dir) {
    std::filesystem::copy(NEONPARK_CONTENT_DIR, dir.path(), std::filesystem::copy_options::recursive);
    const auto file = dir.path() / "screens" / "LevelSelection.json";
    nlohmann::json screen = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json* grid = nullptr;
    for (auto& o : screen["objects"])
        if (o.contains("children"))
            for (auto& child : o["children"])
                if (child["name"] == "LevelGrid") grid = &child;
    if (!grid) throw std::runtime_error("no LevelGrid in LevelSelection.json");
    nlohmann::json& buttons = (*grid)["children"];
    const nlohmann::json last = buttons.back();
    const int have = int(buttons.size());
    for (int id = have; id < count; ++id) {
        std::string text = last.dump();
        auto rename = [&](const std::string& from, const std::string& to) {
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        };
        const std::string was = std::to_string(have - 1), now = std::to_string(id);
        for (const char* part : {"LevelButton", "LevelNumber", "LevelLockBadge", "LevelLock"})
            rename("\"" + std::string(part) + was + "\"", "\"" + std::string(part) + now + "\"");
        nlohmann::json copy = nlohmann::json::parse(text);
        for (auto& c : copy["components"]) {
            if (c["type"] == "Level") c["LeveLId"] = id;
            if (c["type"] == "Button") c["onClick"]["arg"] = id;
        }
        copy["children"][0]["components"][1]["text"] = std::to_string(id + 1);
        buttons.push_back(copy);
    }
    std::ofstream(file) << screen.dump(1);
}

// A fresh install on that visit's screen, at that shape, with what the visit opens open.
inline std::unique_ptr<GameRig> openVisit(const Visit& v, const TourShape& shape, bool render,
                                          std::filesystem::path content = NEONPARK_CONTENT_DIR) {
    RigSetup setup = v.solution >= 0 ? solution(v.solution) : RigSetup{};
    setup.screen = v.screen;
    setup.records.insert(setup.records.end(), v.records.begin(), v.records.end());
    setup.width = shape.width;
    setup.height = shape.height;
    setup.render = render;
    setup.content = std::move(content);
    auto rig = std::make_unique<GameRig>(setup);
    rig->engine().ui().setSafeInsets(shape.insets);
    rig->frames(v.frames + rig->driveFrames());
    v.open(*rig);
    return rig;
}

} // namespace np::test
