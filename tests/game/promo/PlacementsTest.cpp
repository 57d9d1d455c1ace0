// The ad entry with its pause panel, and the gameplay exits that pass through it and the
// scene loader.
#include <gtest/gtest.h>

#include "game/flow/SceneLoader.h"
#include "game/gameplay/GameManager.h"
#include "game/promo/OnEnableAdCall.h"
#include "game/promo/UtilityAds.h"
#include "tests/game/flow/FlowWorld.h"

namespace np {
namespace {

// Puts a gameplay screen in place, opens its ad panels or calls the exits of its GameManager, and
// reads the result from the placement count, the log, the records and the screen shown. The two
// panels start inactive, so activating one is what triggers its ad call. Placements, dontShowAd
// and DontPlayVideo are statics shared by the tests, while screens and records belong to a
// PlayWorld. An exit takes effect over the next frames, so tests run frames before they look at
// the screen.
const char* kGamePlay = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GameManager"}]},
  {"name": "Pause", "active": false, "components": [{"type": "OnEnableAdCall", "isPausePanel": true}]},
  {"name": "Other", "active": false, "components": [{"type": "OnEnableAdCall"}]}]})";

struct PlayWorld : test::FlowWorld {
    explicit PlayWorld(bool withLoader = true) {
        write("templates/Fade.json", R"({"objects": [{"name": "Fade"}]})");
        std::string start = withLoader
            ? R"({"objects": [{"name": "Loader", "components": [{"type": "SceneLoader", "fadePanel": "Fade"}]}]})"
            : R"({"objects": []})";
        screens({{"Start", start}, {"MainManu", R"({"objects": []})"}, {"GamePlay", kGamePlay}});
        this->start();
        // The loader object stands only in Start, so the tests that expect a fade rely on it
        // outliving this switch to GamePlay.
        engine().screens().loadNow("GamePlay");
        frames(1);
    }
    GameManager& game() { return get<GameManager>("Controller"); }
};

TEST(AdPlacements, ThePausePanelPlacesOneAndHoldsHomeOff) {
    PlayWorld w;
    w.object("Pause").setActive(true);
    EXPECT_EQ(UtilityAds::placements, 1);
    EXPECT_TRUE(OnEnableAdCall::dontShowAd);
    EXPECT_TRUE(w.log().contains("ad placement"));
    w.game().OnHome();
    EXPECT_EQ(UtilityAds::placements, 1) << "no second ad from the open pause panel";
    EXPECT_EQ(w.objectsNamed("Fade"), 1) << "home goes through the scene loader";
    w.frames(2);
    EXPECT_EQ(w.screen(), "MainManu");
    EXPECT_FALSE(OnEnableAdCall::dontShowAd) << "the panel closed with its screen";
}

TEST(AdPlacements, ClosingAnyPanelClearsTheHoldAndEachOpeningPlaces) {
    PlayWorld w;
    w.object("Pause").setActive(true);
    w.object("Other").setActive(true);
    w.object("Other").setActive(false);
    // The hold is one flag, not a count: closing Other clears it although Pause is still open.
    // Home therefore places again, giving Pause 1, Other 2, home 3.
    EXPECT_FALSE(OnEnableAdCall::dontShowAd);
    w.game().OnHome();
    EXPECT_EQ(UtilityAds::placements, 3);
    PlayWorld again;
    for (int i = 0; i < 3; ++i) {
        again.object("Other").setActive(true);
        again.object("Other").setActive(false);
    }
    // Three openings give 3, not 6, because the count starts afresh with the new world.
    EXPECT_EQ(UtilityAds::placements, 3);
}

TEST(GameplayExits, RestartSkipsTheIntroAndNextAdvancesTheLevel) {
    PlayWorld w;
    w.records().setInt("Level", 4);
    w.records().setInt("ulevels", 5);
    // Set to true first so that the false after OnRestart can only come from the call.
    GameManager::DontPlayVideo = true;
    w.game().OnRestart();
    EXPECT_FALSE(GameManager::DontPlayVideo);
    w.frames(2);
    EXPECT_EQ(w.screen(), "GamePlay");
    EXPECT_EQ(w.records().getInt("Level"), 4);
    w.game().OnNext();
    w.frames(2);
    EXPECT_EQ(w.records().getInt("Level"), 5);
    // Level moves from 4 to 5, which ulevels already holds, so ulevels stays as it was.
    EXPECT_EQ(w.records().getInt("ulevels"), 5);
    EXPECT_EQ(UtilityAds::placements, 0);
    // The static outlives this world, so it is put back to true for whatever test runs next.
    GameManager::DontPlayVideo = true;
}

TEST(GameplayExits, RateOpensTheStorePageAndStays) {
    PlayWorld w;
    w.game().OnRateUs();
    w.frames(2);
    EXPECT_EQ(w.host().lastLink(), "market://details?id=com.neonlane.neonpark");
    EXPECT_EQ(w.screen(), "GamePlay");
    // No fade object means the scene loader was not asked to leave.
    EXPECT_EQ(w.objectsNamed("Fade"), 0);
}

TEST(GameplayExits, WithoutASceneLoaderHomeStillLeaves) {
    PlayWorld w(false);
    w.game().OnHome();
    w.frames(1);
    EXPECT_EQ(w.screen(), "MainManu");
    EXPECT_TRUE(w.log().contains("no scene loader: loading \"MainManu\" at once"));
}

} // namespace
} // namespace np
