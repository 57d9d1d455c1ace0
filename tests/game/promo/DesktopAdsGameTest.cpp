// The desktop game as a player meets it: the real content with the desktop stand-ins of the
// SDKs. With the default settings a banner comes up, a placement shows an interstitial and
// a watched video pays 500 coins in the garage; with --ads off no ad ever shows and nothing
// is said on screen; the push token arrives and is never written down.
#include <gtest/gtest.h>

#include <mutex>

#include "engine/ads/AdOverlays.h"
#include "engine/push/StandInPush.h"
#include "engine/runtime/Engine.h"
#include "game/garage/SelectManager.h"
#include "game/menus/ManuManager.h"
#include "game/promo/ShowRewardedVideo.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

using Part = AdOverlays::Part;

test::RigSetup returningPlayer(int adFills) {
    test::RigSetup s;
    s.records = {{"Accepted", 1}};
    s.sdks = SdkStandIns::Desktop;
    s.adFills = adFills;
    return s;
}

bool showing(test::GameRig& g, Part part) { return g.engine().adOverlays().showing(part); }

// From the consent screen (on record: a second to the splash) on to the garage.
void toGarage(test::GameRig& g) {
    g.seconds(1.2);
    ASSERT_EQ(g.screen(), "P-Splash");
    g.seconds(3);
    ASSERT_EQ(g.screen(), "MainManu");
    g.call(g.get<ManuManager>("MenuController"), "play");
    g.seconds(0.2);
    ASSERT_EQ(g.screen(), "VehicleSelection");
}

TEST(DesktopAdsGame, ABannerAnInterstitialAtThePlacementAndFiveHundredCoinsForAVideo) {
    test::GameRig g(returningPlayer(-1));
    g.seconds(1.2);
    g.seconds(0.4); // the splash's requests need 0.3 s
    EXPECT_TRUE(showing(g, Part::Banner));
    toGarage(g);
    EXPECT_TRUE(showing(g, Part::Banner));
    EXPECT_EQ(g.records().getInt("coins"), 1000);

    g.call(g.get<ShowRewardedVideo>("WatchVideoButton"), "PlayVideoAd");
    g.frame();
    EXPECT_TRUE(showing(g, Part::Video));
    g.seconds(4.9);
    EXPECT_EQ(g.records().getInt("coins"), 1000);
    g.seconds(0.2);
    EXPECT_FALSE(showing(g, Part::Video));
    EXPECT_EQ(g.records().getInt("coins"), 1500);

    g.call(g.get<SelectManager>("GarageManager"), "backItGoes");
    g.frame();
    EXPECT_EQ(g.screen(), "MainManu");
    EXPECT_TRUE(showing(g, Part::Interstitial));
    g.back();
    EXPECT_FALSE(showing(g, Part::Interstitial));
    EXPECT_FALSE(g.active("RateUsDialog")) << "the back key went to the ad";
    EXPECT_TRUE(g.log().contains("SDK interstitial closed"));
}

TEST(DesktopAdsGame, WithAdsOffNoAdShowsAndNothingIsSaidOnScreen) {
    test::GameRig g(returningPlayer(0));
    toGarage(g);
    g.call(g.get<ShowRewardedVideo>("WatchVideoButton"), "PlayVideoAd");
    g.seconds(0.5);
    g.call(g.get<SelectManager>("GarageManager"), "backItGoes");
    g.seconds(1);
    for (Part part : {Part::Banner, Part::Interstitial, Part::Video}) EXPECT_FALSE(showing(g, part));
    EXPECT_EQ(g.objectsNamed("AdOverlay"), 0) << "nothing to show, nothing made";
    EXPECT_EQ(g.screen(), "MainManu");
    EXPECT_EQ(g.engine().ui().notice().text(), "");
    EXPECT_TRUE(g.log().contains("SDK interstitial failed to load: no fill"));
}

TEST(DesktopAdsGame, ThePushTokenArrivesAndIsNeverWrittenDown) {
    test::GameRig g(returningPlayer(-1));
    std::mutex mutex;
    std::string token;
    g.engine().context().push->subscribeTokenReceived([&](PushSdk&, const TokenReceivedEvent& e) {
        std::lock_guard lock(mutex);
        token = e.token;
    });
    g.seconds(1.5);
    g.engine().push().sync();
    std::lock_guard lock(mutex);
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(g.log().contains("Received Registration Token: "));
    for (const std::string& line : g.log().captured()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

} // namespace
} // namespace np
