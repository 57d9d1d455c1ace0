// The scene loader's moments, its single instance, the splash controllers and the small
// loading-screen pieces, on real screens loaded by the engine.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SceneComponents.h"
#include "engine/ui/Ui.h"
#include "game/flow/LoadingHelpers.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Splash.h"
#include "game/levels/LevelManager.h"
#include "game/promo/AppControllerAds.h"
#include "tests/game/flow/FlowWorld.h"

namespace np {
namespace {

// fadePanel and loadingScreen name templates, which LoaderWorld writes under templates/. The 0.5 s
// loadingTimer is far longer than these small screens take to load, so the loading screen comes
// after the change.
const char* kLoaderScreen = R"({"objects": [
  {"name": "Loader", "components": [{"type": "SceneLoader", "fadePanel": "Fade", "loadingScreen": "Loading",
                                     "loadingTimer": 0.5}]}]})";

// A world of three screens at build positions 0 Start, 1 Menu and 2 Level; the tests use these
// numbers both as targets and as lastSceneID. menuExtra is pasted in after the menu's first
// object, so it must begin with a comma.
struct LoaderWorld : test::FlowWorld {
    LoaderWorld(const char* menuExtra = "") {
        write("templates/Fade.json", R"({"objects": [{"name": "Fade"}]})");
        write("templates/Loading.json", R"({"objects": [{"name": "Loading"}]})");
        screens({{"Start", kLoaderScreen},
                 {"Menu", std::string(R"({"objects": [{"name": "MenuThing"})") + menuExtra + "]}"},
                 {"Level", R"({"objects": [{"name": "LevelThing"}]})"}});
        start();
    }
    // Looks the loader up by name, which still works after a screen change because the loader
    // outlives its screen.
    SceneLoader& loader() { return get<SceneLoader>("Loader"); }
};

TEST(SceneLoader, FadeAtOnceLoadingScreenAfterTheTimerEvenWhenTheLoadWasFaster) {
    LoaderWorld w;
    ASSERT_EQ(SceneLoader::instance, &w.loader());
    SceneLoader::instance->LoadScene("Menu");
    EXPECT_EQ(w.objectsNamed("Fade"), 1); // over the old screen, at once
    EXPECT_EQ(w.screen(), "Start");
    w.frames(2);
    EXPECT_EQ(w.screen(), "Menu");
    EXPECT_EQ(w.objectsNamed("Fade"), 0) << "the fade went with the old screen";
    EXPECT_EQ(w.objectsNamed("Loading"), 0);
    // The timer runs from the request, so the two frames already spent plus this half second take
    // it past 0.5 s.
    w.seconds(0.5);
    EXPECT_EQ(w.objectsNamed("Loading"), 1) << "made in the new screen once loadingTimer has run";
    EXPECT_TRUE(w.loader().loadingScreenHolder.is(w.object("Loading")));
    EXPECT_EQ(w.loader().lastSceneID, 1);
    EXPECT_TRUE(w.active("Loader")) << "the loader survives the change";
}

TEST(SceneLoader, ByPositionAndTwoRequestsBothRun) {
    LoaderWorld w;
    w.loader().LoadScene(2);
    // The second request does not cancel the first: each makes its own fade and schedules its own
    // loading screen.
    w.loader().LoadScene(1);
    EXPECT_EQ(w.objectsNamed("Fade"), 2);
    w.seconds(1);
    EXPECT_EQ(w.screen(), "Menu") << "the load completed last decides";
    EXPECT_EQ(w.objectsNamed("Loading"), 2) << "both scheduled loading screens were made";
}

// Whoever asked for a screen the build list lacks has a bug: a fault, one line naming it.
TEST(SceneLoader, AnUnknownTargetIsAFaultThatLeavesTheScreenAndEndsItsTask) {
    LoaderWorld w;
    w.loader().LoadScene("Mainmenu");
    // The list ends at position 2, so 3 is the first position without a screen.
    w.loader().LoadScene(3);
    w.seconds(1);
    EXPECT_EQ(w.screen(), "Start");
    // Taking the faults also keeps the rig from failing the test over them at the end.
    EXPECT_EQ(w.takeFaults(), (std::vector<std::string>{"task on Loader: no screen named \"Mainmenu\" to load",
                                                        "task on Loader: no screen at build position 3 to load"}));
    EXPECT_EQ(w.engine().scheduler().taskCount(), 0u);
}

// The rig's side of it: a fault the test does not take fails the test, naming the fault.
TEST(SceneLoader, AnUnknownTargetLeftUntakenFailsTheTest) {
    // The world is created and destroyed inside the block, so a failure the rig reports as late as
    // its destruction is still caught by the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            LoaderWorld w;
            w.loader().LoadScene(3);
        },
        "fault: task on Loader: no screen at build position 3 to load");
}

TEST(SceneLoader, ScreenLoadedRuleRemovesTheLoadingScreenOnlyForAnotherPosition) {
    struct Case {
        int last, loaded;
        bool removed;
    };
    // The loading screen goes when the loaded position differs from lastSceneID. So 2 to 1 removes
    // it and 2 to 2 keeps it, and in both cases lastSceneID then takes the loaded position.
    for (Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{2, 1, true}, Case{0, 3, true}}) {
        LoaderWorld w;
        SceneLoader& l = w.loader();
        l.lastSceneID = c.last;
        l.loadingScreenHolder = ObjectRef(w.engine().world().create("Shown"));
        // The handler is called directly with prepared state, so no real load disturbs the holder.
        // The frame after it gives the removal time to take effect before the objects are counted.
        l.OnLevelFinishedLoading(c.loaded);
        w.frames(1);
        EXPECT_EQ(w.objectsNamed("Shown") == 0, c.removed) << c.last << " -> " << c.loaded;
        EXPECT_EQ(l.lastSceneID, c.loaded);
    }
}

TEST(SceneLoader, ASecondLoaderSurvivesButNeverServesAndStillHearsLoads) {
    LoaderWorld w(R"(, {"name": "Loader2", "components": [{"type": "SceneLoader", "loadingTimer": 1}]})");
    // A plain pointer is enough across both loads, since the loader is carried from screen to
    // screen.
    SceneLoader* first = &w.loader();
    first->LoadScene("Menu");
    w.frames(2);
    SceneLoader& second = w.get<SceneLoader>("Loader2");
    EXPECT_EQ(SceneLoader::instance, first);
    // Loader2 arrives with Menu, so the 1 it holds comes from the very load that created it; the
    // load of Level then moves it on to 2.
    EXPECT_EQ(second.lastSceneID, 1) << "it hears the load of its own screen";
    first->LoadScene("Level");
    w.frames(2);
    EXPECT_EQ(w.screen(), "Level");
    EXPECT_TRUE(w.active("Loader2"));
    EXPECT_EQ(second.lastSceneID, 2);
    w.stop();
    EXPECT_EQ(SceneLoader::instance, nullptr) << "cleared with the loader";
}

// Writes the content but does not start the run, so each test calls start() itself. The loader
// text ends in a comma, so splashObjects must hold at least one object when a loader is included.
struct SplashWorld : test::FlowWorld {
    explicit SplashWorld(const std::string& splashObjects, bool withLoader = true) {
        write("templates/Fade.json", R"({"objects": [{"name": "Fade"}]})");
        write("templates/Loading.json", R"({"objects": [{"name": "Loading"}]})");
        // Placed away from the origin so that a test can see the splash move the overlay to zero.
        write("resources/Fadein.json", R"({"objects": [{"name": "FadeinCopy", "position": [5, 5, 0]}]})");
        std::string loader = withLoader ? std::string(R"({"name": "Loader", "components": [{"type": "SceneLoader",
            "fadePanel": "Fade", "loadingScreen": "Loading", "loadingTimer": 0.2}]}, )") : "";
        screens({{"Consent", "{\"objects\": [" + loader + splashObjects + "]}"},
                 {"MainManu", R"({"objects": [{"name": "Canvas"}]})"},
                 {"Other", R"({"objects": []})"}});
    }
};

TEST(SplashController, FixesTheFrameRateSurvivesAndAsksTheLoaderForTheMenu) {
    SplashWorld w(R"({"name": "Splash", "components": [{"type": "next", "canshowLogs": false, "splashTimer": 2}]})");
    w.start();
    // Changed before the first frame, so a reading of 60 shows that the splash set it.
    w.render().setTargetFrameRate(30);
    w.frames(1);
    EXPECT_EQ(w.render().targetFrameRate(), 60);
    EXPECT_EQ(next::splashInstance, &w.get<next>("Splash"));
    EXPECT_FALSE(AppControllerAds::PutOffLogs);
    // splashTimer is 2: after one frame and 1.9 s the splash still waits, and 0.2 s more takes it
    // past the mark.
    w.seconds(1.9);
    EXPECT_EQ(w.screen(), "Consent");
    w.seconds(0.2);
    EXPECT_EQ(w.screen(), "MainManu");
    EXPECT_TRUE(w.active("Splash"));
    // The loader's own 0.2 s timer began with the request at about 2 s, so its loading screen is
    // due by now.
    w.seconds(0.2);
    EXPECT_EQ(w.objectsNamed("Loading"), 1) << "the request went through the scene loader";
}

// The timer runs out at 0.5 s with SceneLoader::instance unset; the splash must write a line and
// stay instead of calling through a null pointer.
TEST(SplashController, WithoutALoaderItLogsAndStays) {
    SplashWorld w(R"({"name": "Splash", "components": [{"type": "next", "splashTimer": 0.5}]})", false);
    w.start();
    w.seconds(1);
    EXPECT_EQ(w.screen(), "Consent");
    EXPECT_TRUE(w.log().contains("no scene loader: the splash cannot ask for the main menu"));
}

TEST(SplashController, TheLastToStartIsTheInstanceAndLoadsForEveryone) {
    // Both timers are 60 s, so no timed load comes in between. SplashB starts inactive, so that it
    // starts after SplashA and takes over splashInstance.
    SplashWorld w(R"({"name": "SplashA", "components": [{"type": "next", "canshowLogs": false, "splashTimer": 60},
                                                         {"type": "SpriteRenderer"}]},
                     {"name": "SplashB", "active": false, "components": [{"type": "next", "canshowLogs": true,
                                                                          "splashTimer": 60}, {"type": "SpriteRenderer"}]},
                     {"name": "Canvas"})");
    w.start();
    w.frames(1);
    w.object("SplashB").setActive(true);
    w.frames(1);
    ASSERT_EQ(next::splashInstance, &w.get<next>("SplashB"));
    EXPECT_TRUE(AppControllerAds::PutOffLogs) << "copied as is, not inverted";

    // Called on SplashA, yet the picture switched off is SplashB's, because the method works on
    // splashInstance and not on its own object.
    w.get<next>("SplashA").LoadNextScene("MainManu");
    // The overlay hangs under the old screen's Canvas and goes with it, so it is examined before
    // the frames that finish the load.
    Object& overlay = w.object("FadeinCopy");
    EXPECT_EQ(overlay.parent(), &w.object("Canvas"));
    // The template stands at (5, 5, 0); under the canvas it is reset to the origin.
    EXPECT_EQ(overlay.localPosition(), Vec3(0.0f));
    w.frames(2);
    EXPECT_EQ(w.screen(), "MainManu");
    EXPECT_FALSE(w.get<SpriteRenderer>("SplashB").enabled()) << "the instance's picture stops";
    EXPECT_TRUE(w.get<SpriteRenderer>("SplashA").enabled());
}

TEST(SplashController, LoadNextSceneNeedsACanvas) {
    SplashWorld w(R"({"name": "Splash", "components": [{"type": "next", "splashTimer": 60}]})");
    w.start();
    w.frames(1);
    w.get<next>("Splash").LoadNextScene("MainManu");
    w.frames(3);
    EXPECT_EQ(w.screen(), "Consent");
    // The canvas is looked for before anything is made: when it is missing there is neither an
    // overlay nor a load.
    EXPECT_EQ(w.objectsNamed("FadeinCopy"), 0);
    EXPECT_TRUE(w.log().contains("cannot load \"MainManu\" with the fade-in: no object named Canvas"));
}

TEST(TimedLoaders, SplashAndChangeLevelLoadTheMenuAtOnceAfterFiveSeconds) {
    for (const char* type : {"Splash", "ChangeLevel"}) {
        // Built without a scene loader, so these two components must load the menu by themselves.
        // The type name is spliced into the same screen text for both.
        SplashWorld w(std::string(R"({"name": "Timer", "components": [{"type": ")") + type + "\"}]}", false);
        w.start();
        w.seconds(4.9);
        EXPECT_EQ(w.screen(), "Consent") << type;
        w.seconds(0.2);
        EXPECT_EQ(w.screen(), "MainManu") << type;
        EXPECT_EQ(w.objectsNamed("Fade"), 0) << type << ": no fade on this road";
    }
}

TEST(LoadingHelpers, InitLoadScreenRevealsItsFirstChildAndDestroyFaderRemovesItsObject) {
    SplashWorld w(R"({"name": "Hint", "components": [{"type": "InitLoadScreen", "timeToLoad": 1},
                                                       {"type": "DestroyFader"}],
                      "children": [{"name": "First", "active": false}, {"name": "Second", "active": false}]})",
                  false);
    w.start();
    // timeToLoad is 1, so the child is still hidden at 0.9 s and shown at 1.1 s.
    w.seconds(0.9);
    EXPECT_FALSE(w.active("First"));
    w.seconds(0.2);
    EXPECT_TRUE(w.active("First"));
    EXPECT_FALSE(w.active("Second"));
    w.get<DestroyFader>("Hint").DestroyFadingObj();
    w.frames(1);
    // "First" is a child of "Hint", so it disappears with it; a sum of zero means both are gone.
    EXPECT_EQ(w.objectsNamed("Hint") + w.objectsNamed("First"), 0);
}

// The game's own loading screen, from the level select back to the garage through the
// scene loader: the real screens and templates, after the real start.
struct RealLoads : test::GameRig {
    // With consent on record the real start passes the gate by itself, which brings up the scene
    // loader that the tests rely on. The level select is then loaded directly, and two frames let
    // it settle.
    RealLoads() : GameRig(onRecord()) {
        seconds(5); // the splash, then the menu through the loader
        engine().screens().loadNow("LevelSelection");
        frames(2);
    }
    // Static because it supplies the argument of the base constructor, which runs before there is
    // a RealLoads object to call it on.
    static test::RigSetup onRecord() {
        test::RigSetup s;
        s.records = {{"Accepted", 1}};
        return s;
    }
    // Null when no active loading screen exists, which the tests use to tell that it has gone.
    Object* loading() { return world().findActive("LoadingScreen"); }
    // What a finger on that object's middle would press.
    PointerTarget* pressed(const std::string& name) {
        // Lays the screen out first, since the hit test needs current rectangles. A null result
        // means that nothing there takes the press, as when a cover blocks it.
        engine().ui().layout();
        return engine().ui().hitTest(object(name).get<UiElement>()->screenRect().centre()).target;
    }
};

TEST(LoadingScreen, OverAScreenAlreadyLoadedItFadesWithinAThirdOfASecondAndLetsPressesThrough) {
    RealLoads w;
    w.get<LevelManager>("LevelManager").goToVehicleSelection();
    w.frames(2);
    ASSERT_EQ(w.screen(), "VehicleSelection");
    w.seconds(0.1);
    ASSERT_NE(w.loading(), nullptr) << "made loadingTimer after the request, in the new screen";
    EXPECT_FALSE(w.active("Logo")) << "no logo over a screen that is already there";
    EXPECT_EQ(w.pressed("ArrowRight"), w.object("ArrowRight").get<Button>()) << "presses go through as it fades";
    // A copy, not a reference, so it keeps the earlier alpha while the image goes on fading.
    const Color start = w.object("Backdrop").get<Image>()->color;
    w.frames(6);
    EXPECT_LT(w.object("Backdrop").get<Image>()->color.a, start.a) << "it fades";
    w.seconds(0.25);
    EXPECT_EQ(w.loading(), nullptr) << "gone 0.3 s after it came";
}

TEST(LoadingScreen, OverALoadStillRunningItShowsTheLogoAndASpinnerAndCoversTheOldScreen) {
    RealLoads w;
    SceneLoader& loader = *SceneLoader::instance;
    loader.LoadScene("VehicleSelection");
    // No frame has run since the request, so the load is still pending and the loading screen is
    // made in the old screen. That is why it covers the level buttons and then goes when the next
    // frame completes the change.
    loader.EnableLoadingScreen(); // as when loadingTimer runs out before the load is done
    ASSERT_TRUE(w.engine().screens().loading());
    ASSERT_NE(w.loading(), nullptr);
    EXPECT_TRUE(w.active("Logo"));
    EXPECT_TRUE(w.active("Spinner"));
    EXPECT_EQ(w.pressed("LevelButton0"), nullptr) << "the old screen takes no presses under it";
    w.frames(1);
    EXPECT_EQ(w.screen(), "VehicleSelection");
    EXPECT_EQ(w.loading(), nullptr) << "it went with the old screen";
}

} // namespace
} // namespace np
