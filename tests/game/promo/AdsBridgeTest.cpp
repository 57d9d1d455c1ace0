// The ads bridge against the scripted SDK: its start-up, each SDK event's flag and line
// (applied on the main thread, in the frame after the SDK delivered it), the rewarded coins
// and the placements that go to its interstitial; with no application id it stays idle.
#include <gtest/gtest.h>

#include "game/flow/AppController.h"
#include "game/promo/AppControllerAds.h"
#include "game/promo/UtilityAds.h"
#include "tests/game/promo/AdsWorld.h"

namespace np {
namespace {

using test::AdsWorld;
using Ad = ScriptedAds::Ad;
using FullScreen = AdViews::FullScreen;

// The whole list is compared, so an extra, missing or moved call fails. For each ad the
// subscription comes before its load, so that no result of a load can arrive with nobody
// listening.
TEST(AdsBridge, StartsTheSdkInItsOrderAndSurvivesScreenChanges) {
    AdsWorld w;
    w.go();
    EXPECT_EQ(w.engine().ads().calls(),
              (std::vector<std::string>{"initialise np-app", "adapter 1 consent gdpr=1 gdpr_consent_available=true",
                                        "adapter 2 initialise", "rewarded video taken", "rewarded video subscribe",
                                        "banner 1 create np-banner bottom", "banner 1 subscribe", "banner 1 load",
                                        "interstitial 1 create np-inter", "interstitial 1 subscribe", "interstitial 1 load",
                                        "rewarded video load np-rewarded", "adapter 3 consent given true"}));
    // The pointer is kept from before the screen change. Finding the same one afterwards, and a
    // single object of that name, shows that the bridge lived on and was not made again.
    AdsBridge* bridge = AdsBridge::instance;
    ASSERT_NE(bridge, nullptr);
    w.show("Shop");
    EXPECT_EQ(AdsBridge::instance, bridge);
    EXPECT_EQ(w.objectsNamed("AdsBridge"), 1);
}

// One SDK event and what it must do. "before" is not always the opposite of "after": a loaded
// interstitial has true for both, because loading must leave a pending one pending.
struct EventCase {
    const char* what;
    std::function<bool(ScriptedAds&)> trigger;
    bool* flag;     // what it changes (null: nothing)
    bool before;    // the flag's value before
    bool after;
    const char* line;
};

// Each event's flag changes in the frame after the SDK delivered it, never on the SDK's
// thread: the check between delivery and that frame still sees the old value.
TEST(AdsBridge, EachSdkEventSetsItsFlagAndWritesItsLineOnTheMainThread) {
    bool& banner = AppControllerAds::isSdkBannerShowing;
    bool& pending = AppControllerAds::isSdkInterstitialPending;
    const EventCase cases[] = {
        {"banner loaded", [](ScriptedAds& a) { return a.loaded(Ad::Banner); }, &banner, false, true, "SDK banner loaded"},
        {"banner failed", [](ScriptedAds& a) { return a.failed(Ad::Banner); }, &banner, true, false,
         "SDK banner failed to load: no fill"},
        {"interstitial loaded", [](ScriptedAds& a) { return a.loaded(Ad::Interstitial); }, &pending, true, true,
         "SDK interstitial loaded"},
        {"interstitial failed", [](ScriptedAds& a) { return a.failed(Ad::Interstitial, "timeout"); }, &pending, true,
         false, "SDK interstitial failed to load: timeout"},
        {"interstitial opened", [](ScriptedAds& a) { return a.opened(Ad::Interstitial); }, &pending, true, false,
         "SDK interstitial opened"},
        {"interstitial closed", [](ScriptedAds& a) { return a.closed(Ad::Interstitial); }, &pending, true, false,
         "SDK interstitial closed"},
        {"video loaded", [](ScriptedAds& a) { return a.loaded(Ad::Video); }, nullptr, false, false,
         "SDK rewarded video loaded"},
        {"video failed", [](ScriptedAds& a) { return a.failed(Ad::Video); }, &AdsBridge::VideoAdNotAvailable, false,
         true, "SDK rewarded video failed to load: no fill"},
        {"video reward", [](ScriptedAds& a) { return a.reward({"coins", 10}); }, &AppController::rewardedVideoCompleted,
         false, true, "SDK rewarded video reward: 10 coins"},
    };
    // Each row gets a world of its own, so flags and log lines of one event cannot pass for those
    // of the next.
    for (const EventCase& c : cases) {
        AdsWorld w;
        w.go();
        w.show("Plain"); // no coin label to take the reward
        // Set only once the bridge has started and the screen is up, so that neither can overwrite
        // the value the row begins with.
        if (c.flag) *c.flag = c.before;
        // Done by hand and not with fire(), which runs the frame at once and would leave no moment
        // to look between delivery and frame.
        ASSERT_TRUE(c.trigger(w.ads())) << c.what;
        w.ads().sync();
        if (c.flag) {
            EXPECT_EQ(*c.flag, c.before) << c.what << ": changed on the SDK thread";
        }
        // The log line waits for the main thread as well, like the flag.
        EXPECT_FALSE(w.log().contains(c.line)) << c.what;
        w.frame();
        if (c.flag) {
            EXPECT_EQ(*c.flag, c.after) << c.what;
        }
        EXPECT_EQ(w.lines(c.line), 1) << c.what;
    }
}

TEST(RewardedCoins, AWatchedVideoPaysFiveHundredOnTheLabelOneFrameLater) {
    AdsWorld w;
    w.go();
    // The coins go from 1000 to 1500: the payment is a fixed 500, and the 10 in the SDK's reward
    // is not used. The record changes in the frame that applies the event, the label in the frame
    // after.
    w.records().setInt("coins", 1000);
    w.show("Shop");
    w.fire([](ScriptedAds& a) { return a.loaded(Ad::Video); });
    w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
    EXPECT_EQ(w.onScreen(), FullScreen::Video);
    w.fire([](ScriptedAds& a) { return a.reward({"coins", 10}); }); // whatever the SDK says it is worth
    EXPECT_EQ(w.coins(), 1500);
    EXPECT_EQ(w.label(), "1000");
    w.frame();
    EXPECT_EQ(w.label(), "1500");
    EXPECT_EQ(w.onScreen(), FullScreen::None) << "the video played to its end";
    // The one load counted is that of the bridge's start.
    EXPECT_EQ(w.calls("rewarded video load"), 1) << "no new video is asked for after one was shown";
}

// The reward is held in a flag and not in a count, so a second one before it is taken adds
// nothing. With 40 on record, thirty frames without a label pay nothing, the shop then pays 500
// once to make 540, and thirty more frames leave it there. The log still has a line for each
// reward.
TEST(RewardedCoins, ARewardWithNoCoinLabelOnScreenWaitsAndTwoOfThemPayOnce) {
    AdsWorld w;
    w.go();
    w.records().setInt("coins", 40);
    w.show("Plain");
    w.fire([](ScriptedAds& a) { return a.reward(); });
    w.fire([](ScriptedAds& a) { return a.reward(); });
    w.frames(30);
    EXPECT_EQ(w.coins(), 40);
    EXPECT_TRUE(AppController::rewardedVideoCompleted);
    w.show("Shop");
    EXPECT_EQ(w.coins(), 540);
    w.frames(30);
    EXPECT_EQ(w.coins(), 540);
    EXPECT_EQ(w.label(), "540");
    EXPECT_EQ(w.lines("SDK rewarded video reward: 10 coins"), 2);
}

TEST(RewardedCoins, WithNoCoinsOnRecordTheLabelShowsZeroAndARewardMakesFiveHundred) {
    AdsWorld w;
    // The label's text in the screen file is "?" here, so the "0" read below has to come from the
    // code. Written before go(), which starts the game on these files.
    w.write("screens/Shop.json", test::shopScreen("?"));
    w.go();
    w.show("Shop");
    EXPECT_EQ(w.label(), "0");
    // Showing zero must not create the record; only the payment does.
    EXPECT_FALSE(w.records().hasKey("coins"));
    w.fire([](ScriptedAds& a) { return a.reward(); });
    w.frame();
    EXPECT_EQ(w.coins(), 500);
    EXPECT_EQ(w.label(), "500");
}

TEST(RewardedCoins, APressWithNoVideoLoadedShowsNothingAndAsksForOne) {
    AdsWorld w;
    w.go();
    w.show("Shop");
    w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
    w.frame();
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    // The first load is the bridge's own at its start, the second is the one this press asks for.
    EXPECT_EQ(w.calls("rewarded video load np-rewarded"), 2);
    EXPECT_TRUE(w.log().contains("No rewarded video loaded yet: asking for one"));
    // A failed load changes nothing for the player either; the next press asks again.
    w.fire([](ScriptedAds& a) { return a.failed(Ad::Video); });
    // The count goes from 2 to 3 with this request alone, which shows that the failed load did not
    // ask again by itself. The static call takes the same way as the button's component.
    UtilityAds::ShowRewardedVideo(w.engine().context());
    EXPECT_EQ(w.calls("rewarded video load np-rewarded"), 3);
}

TEST(RewardedCoins, AVideoClosedBeforeItsEndPaysNothing) {
    AdsWorld w;
    w.go();
    w.records().setInt("coins", 100);
    w.show("Shop");
    w.fire([](ScriptedAds& a) { return a.loaded(Ad::Video); });
    w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
    // The back key closes the video with no reward event delivered, so the 100 coins stay as they
    // are.
    w.back();
    w.frames(2);
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    EXPECT_TRUE(w.log().contains("SDK rewarded video closed"));
    EXPECT_EQ(w.coins(), 100);
}

// An SDK interstitial that is shown is pending until it opens, closes or fails to load, and
// until then a placement asks for a new one instead of showing another.
TEST(AdPlacements, AShownSdkInterstitialIsPendingUntilItOpensClosesOrFails) {
    // Three events that each end the pending state; the loop runs the same story up to the ending
    // for each.
    const std::function<bool(ScriptedAds&)> endings[] = {
        [](ScriptedAds& a) { return a.opened(Ad::Interstitial); },
        [](ScriptedAds& a) { return a.closed(Ad::Interstitial); },
        [](ScriptedAds& a) { return a.failed(Ad::Interstitial); },
    };
    for (const auto& ending : endings) {
        AdsWorld w;
        w.go();
        // Number 1 loads and is shown, which sets the pending flag and already asks for number 2.
        w.fire([](ScriptedAds& a) { return a.loaded(Ad::Interstitial); });
        UtilityAds::ShowAds(w.engine().context());
        EXPECT_EQ(w.onScreen(), FullScreen::Interstitial);
        EXPECT_TRUE(AppControllerAds::isSdkInterstitialPending);
        EXPECT_EQ(w.calls("interstitial 2 load"), 1) << "the next one loads while this one is up";

        // Number 2 is now ready, yet the placement does not show it because number 1 is still
        // pending. It asks for number 3 instead, so a placement in this state replaces an ad that
        // was loaded.
        w.fire([](ScriptedAds& a) { return a.loaded(Ad::Interstitial); }); // the next one is ready ...
        UtilityAds::ShowAds(w.engine().context());                        // ... but one is pending
        EXPECT_EQ(w.calls("interstitial 2 show"), 0);
        EXPECT_EQ(w.calls("interstitial 3 load"), 1);
        // Time alone does not end the pending state; only one of the SDK's events does.
        w.frames(60);
        EXPECT_TRUE(AppControllerAds::isSdkInterstitialPending);

        w.fire(ending);
        EXPECT_FALSE(AppControllerAds::isSdkInterstitialPending);
    }
}

TEST(AdPlacements, APlacementShowsTheLoadedInterstitialAndTheBackKeyClosesIt) {
    AdsWorld w;
    w.go();
    w.show("Shop");
    UtilityAds::ShowAds(w.engine().context()); // nothing loaded: a new one is asked for
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    EXPECT_EQ(w.calls("interstitial 2 load"), 1);
    w.fire([](ScriptedAds& a) { return a.loaded(Ad::Interstitial); });
    UtilityAds::ShowAds(w.engine().context());
    EXPECT_EQ(w.onScreen(), FullScreen::Interstitial);
    // Placements are counted as they are asked for, not as ads are shown: the first one here
    // showed nothing and still counts.
    EXPECT_EQ(UtilityAds::placements, 2);
    w.back();
    // The ad leaves the screen at once with the back key. The closed line and the cleared flag
    // come with the SDK's event, applied in the next frame.
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    w.frame();
    EXPECT_TRUE(w.log().contains("SDK interstitial closed"));
    EXPECT_FALSE(AppControllerAds::isSdkInterstitialPending);
}

// The flag and the view are checked side by side because they can differ: ShowSdkBanner sets the
// flag straight away, while the view has no banner until the new one has loaded.
TEST(AdsBridge, TheBannerFlagFollowsShowAndHideAndSetBannerPositionMovesBoth) {
    AdsWorld w;
    w.go();
    w.fire([](ScriptedAds& a) { return a.loaded(Ad::Banner); });
    EXPECT_TRUE(w.engine().ads().views().banner);
    w.bridge().HideSdkBanner();
    EXPECT_FALSE(AppControllerAds::isSdkBannerShowing);
    EXPECT_FALSE(w.engine().ads().views().banner);
    w.bridge().ShowSdkBanner(); // a new banner, up once it has loaded
    EXPECT_TRUE(AppControllerAds::isSdkBannerShowing);
    EXPECT_EQ(w.calls("banner 2 load"), 1);
    EXPECT_FALSE(w.engine().ads().views().banner) << "the old banner was let go";
    w.fire([](ScriptedAds& a) { return a.loaded(Ad::Banner); });
    EXPECT_TRUE(w.engine().ads().views().banner);
    // The position is handed over as a plain number, so values outside the enum can arrive. 7 is
    // answered with a line that names the two accepted ones.
    w.call(w.bridge(), "SetBannerPosition", int(AdsBridge::BannerPosition::Top));
    EXPECT_EQ(w.engine().ads().views().bannerPosition, AdPosition::Top);
    w.call(w.bridge(), "SetBannerPosition", 7);
    EXPECT_TRUE(w.log().contains("SetBannerPosition: 7 is neither Top (0) nor Bottom (1)"));
    // No interstitial has loaded in this world, so the call ends in a line.
    w.call(w.bridge(), "ShowInterstitialRewarded");
    EXPECT_TRUE(w.log().contains("Interstitial is not ready yet."));
}

TEST(AdsBridge, WithNoApplicationIdItSaysSoOnceAndTheGamePlaysOn) {
    // Only the banner's unit is set. The bridge object still exists, and its methods have to cope
    // with an SDK that was never started.
    AdsWorld w(R"({"adsBannerUnit": "np-banner"})");
    w.go();
    w.records().setInt("coins", 10);
    EXPECT_TRUE(w.engine().ads().calls().empty());
    EXPECT_EQ(w.lines("No ads application id (adsApplicationId in settings.json): the ads stay off"), 1);
    // Every way into the ads is tried once: a placement, the video button, showing and hiding the
    // banner. The SDK's call list must still be empty afterwards, and the label keeps its 10.
    w.show("Shop");
    UtilityAds::ShowAds(w.engine().context());
    w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
    w.bridge().ShowSdkBanner();
    w.bridge().HideSdkBanner();
    w.frames(10);
    EXPECT_TRUE(w.engine().ads().calls().empty());
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    EXPECT_EQ(w.label(), "10");
}

// Against the desktop network, which serves only the units it knows: the interstitial's
// failure is one line each time it is asked for, its flag stays clear, the rest loads.
TEST(AdsBridge, AnUnknownUnitIdIsALineAndTheGamePlaysOn) {
    // The bridge's own "inter_ID" field wins over the interstitial unit in the settings: the
    // failure names np-typo, although np-inter is set and known to the network.
    AdsWorld w(R"({"adsApplicationId": "np-app", "adsBannerUnit": "np-banner", "adsInterstitialUnit": "np-inter",
                   "adsRewardedUnit": "np-rewarded", "adUnits": ["np-banner", "np-inter", "np-rewarded"]})",
               R"(, "inter_ID": "np-typo")");
    w.setup().sdks = SdkStandIns::Desktop;
    w.go();
    // Nothing is fired by hand here. The desktop network answers by itself after a while, so the
    // test lets time pass.
    w.seconds(0.4);
    EXPECT_EQ(w.lines("SDK interstitial failed to load: unknown ad unit 'np-typo'"), 1);
    EXPECT_TRUE(w.log().contains("SDK banner loaded"));
    EXPECT_TRUE(w.log().contains("SDK rewarded video loaded"));
    // The placement finds nothing to show and asks again, which gives the second failure line.
    UtilityAds::ShowAds(w.engine().context());
    w.seconds(0.4);
    EXPECT_EQ(w.lines("SDK interstitial failed to load: unknown ad unit 'np-typo'"), 2);
    EXPECT_EQ(w.onScreen(), FullScreen::None);
    EXPECT_FALSE(AppControllerAds::isSdkInterstitialPending);
}

TEST(RewardedCoins, WithNoBridgeThePressIsALine) {
    AdsWorld w;
    // The game starts in the shop and never visits the splash screen that holds the bridge.
    // bridge() must not be used in this test, as it dereferences the instance.
    w.setup().screen = "Shop";
    w.go();
    w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
    UtilityAds::ShowRewardedVideo(w.engine().context());
    // One line from the button's component and one from the static call.
    EXPECT_EQ(w.lines("No ads bridge: the rewarded video cannot be asked for"), 2);
    UtilityAds::ShowAds(w.engine().context());
    // The placement is counted even with no bridge to pass it to.
    EXPECT_EQ(UtilityAds::placements, 1);
}

TEST(PushMessageHook, WritesTheTwoLinesAndNeverTheToken) {
    AdsWorld w;
    w.go();
    w.show("Plain"); // the hook's screen has gone: its subscriptions stay
    w.firePush([](ScriptedPush& p) { p.token("secret-token-77"); });
    w.firePush([](ScriptedPush& p) { p.message("Neon Lane"); });
    w.firePush([](ScriptedPush& p) { p.message(""); });
    // lines() compares whole lines, so a line with the token after the colon would not be counted
    // here. The loop at the end then looks for the token anywhere in each captured line.
    EXPECT_EQ(w.lines("Received Registration Token: "), 1);
    EXPECT_EQ(w.lines("Received a new message from: Neon Lane"), 1);
    EXPECT_EQ(w.lines("Received a new message from: "), 1);
    for (const std::string& line : w.log().captured()) EXPECT_EQ(line.find("secret-token-77"), std::string::npos) << line;
}

} // namespace
} // namespace np
