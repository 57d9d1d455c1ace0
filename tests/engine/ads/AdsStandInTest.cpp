// The two stand-ins of the ads SDK, driven by hand: the desktop one's simulated network
// (latency, fill, units, the five-second video), the scripted one's triggers, the ads on
// screen, and every event arriving on the SDK's own thread.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/DesktopAds.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/host/Settings.h"
#include "engine/log/Log.h"

namespace np {
namespace {

// What an ad's handlers heard, and whether each came on the SDK thread.
struct Heard {
    // Handlers run on the SDK's thread while the test reads from its own, so hear and take() hold
    // this lock whenever they touch events.
    std::mutex mutex;
    std::vector<std::string> events;
    // And-ed with each event's check, so one event on a wrong thread turns it false for good. It
    // is also true when nothing was heard, so it means something only next to a check of the
    // events themselves.
    bool allOnSdkThread = true;

    // Each handler keeps its own copy of hear, which points to this Heard and refers to sdk;
    // neither of those is copied, so both must exist while an event can still arrive.
    AdEvents handlers(StandInAds& sdk) {
        auto hear = [this, &sdk](std::string what) {
            std::lock_guard lock(mutex);
            allOnSdkThread = allOnSdkThread && sdk.onSdkThread();
            events.push_back(std::move(what));
        };
        AdEvents e;
        e.loaded = [hear] { hear("loaded"); };
        e.failedToLoad = [hear](const std::string& why) { hear("failed: " + why); };
        e.opening = [hear] { hear("opening"); };
        e.started = [hear] { hear("started"); };
        // The cast makes std::to_string write a whole number: an amount of 10 of type coins
        // becomes "rewarded 10 coins", the text the tests compare with.
        e.rewarded = [hear](const AdReward& r) { hear("rewarded " + std::to_string(int(r.amount)) + " " + r.type); };
        e.closed = [hear] { hear("closed"); };
        return e;
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // The exchange leaves an empty list behind, so each take() returns only what came since
        // the one before.
        return std::exchange(events, {});
    }
};

struct Desktop {
    explicit Desktop(AdNetwork network = {}) : ads(log, std::move(network)) {
        log.toStderr(false);
        // An application id is needed before any load can succeed; the "no application id" case
        // below shows the failure without one.
        ads.initialise("np-app");
    }
    // Frames of 1/60 s up to game time t.
    void until(double t) {
        while (now + 1.0 / 60 <= t + 1e-9) ads.advance(now += 1.0 / 60);
    }
    // Declared before ads because members are built in this order and the constructor hands log to
    // ads.
    Log log;
    DesktopAds ads;
    Heard heard;
    // Time of the last frame given to ads, moved forward only by until(). From 0, until(0.28) runs
    // 16 frames and stops at 0.267, as a 17th would pass 0.28; the 1e-9 there keeps rounding from
    // losing a frame that ends exactly on t.
    double now = 0;
};

TEST(DesktopAds, ALoadEndsAfterTheLatencyOnTheSdkThreadNeverTheCallers) {
    Desktop d;
    auto ad = d.ads.createInterstitial("np-inter");
    ad->subscribe(d.heard.handlers(d.ads));
    ad->load({});
    d.until(0.28);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(d.heard.take().empty());
    // The default latency is 0.3 s. The last call stopped at frame 16, at 0.267 s; this one goes
    // on to frame 18, at 0.3 s, where the load ends.
    d.until(0.31);
    EXPECT_TRUE(ad->isLoaded());
    // Read straight after until(), so the event must have been delivered by the time advance()
    // returns.
    EXPECT_EQ(d.heard.take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(d.heard.allOnSdkThread);
    // Asked from the test's own thread, where it has to be false; if it were true everywhere, the
    // check above would prove nothing.
    EXPECT_FALSE(d.ads.onSdkThread());
}

struct FillCase {
    const char* what;
    // Written in the table as latency in seconds, fill percent, the number of loads served before
    // "no fill" (-1 for no such limit), the units served, and one more value. An empty list of
    // units serves any unit, as the "nofill-after 2" row shows.
    AdNetwork network;
    bool initialise;
    const char* unit;
    std::vector<std::string> results; // of three loads one after another
};

TEST(DesktopAds, TheNetworkFillsAsItsSettingsSay) {
    const FillCase cases[] = {
        {"defaults", {}, true, "any", {"loaded", "loaded", "loaded"}},
        {"off", {0.3, 100, 0, {}, 1}, true, "any", {"failed: no fill", "failed: no fill", "failed: no fill"}},
        {"nofill-after 2", {0.3, 100, 2, {}, 1}, true, "any", {"loaded", "loaded", "failed: no fill"}},
        {"fill 0 %", {0.3, 0, -1, {}, 1}, true, "any", {"failed: no fill", "failed: no fill", "failed: no fill"}},
        {"a unit it serves", {0.3, 100, -1, {"np-a", "np-b"}, 1}, true, "np-b", {"loaded", "loaded", "loaded"}},
        {"an unknown unit", {0.3, 100, -1, {"np-a"}, 1}, true, "np-typo",
         std::vector<std::string>(3, "failed: unknown ad unit 'np-typo'")},
        {"no application id", {}, false, "any",
         std::vector<std::string>(3, "failed: the SDK has not been initialised with an application id")},
    };
    for (const FillCase& c : cases) {
        Log log;
        log.toStderr(false);
        // A new SDK for each case, so loads already counted against a limit such as "nofill-after
        // 2" do not carry over to the next row.
        DesktopAds ads(log, c.network);
        ads.initialise(c.initialise ? "np-app" : "");
        Heard heard;
        auto banner = ads.createBanner(c.unit, AdSize::SmartBanner, AdPosition::Bottom);
        banner->subscribe(heard.handlers(ads));
        std::vector<std::string> results;
        double now = 0;
        for (int i = 0; i < 3; ++i) {
            banner->load({});
            // Twenty frames are 0.333 s, just over the 0.3 s latency of the rows, so each load
            // ends before the next one starts. A row with a longer latency would need more frames
            // here.
            for (int f = 0; f < 20; ++f) ads.advance(now += 1.0 / 60);
            // Everything heard is appended, so a load that ended twice, or not at all, changes the
            // length of results and fails the comparison.
            for (std::string& e : heard.take()) results.push_back(std::move(e));
        }
        EXPECT_EQ(results, c.results) << c.what;
    }
}

TEST(DesktopAds, TheNetworkReadsItsSettingsAndABadValueIsOneLineThatKeepsTheDefault) {
    Log log;
    log.toStderr(false);
    log.capture(true);
    Settings good;
    good.set("adsLatencyMs", "1200");
    good.set("adsFillPercent", "40");
    // The setting is in milliseconds and the field in seconds: "1200" becomes 1.2.
    const AdNetwork n = AdNetwork::fromSettings(good, log);
    EXPECT_DOUBLE_EQ(n.latency, 1.2);
    EXPECT_EQ(n.fillPercent, 40);
    // Good values log nothing. The same log serves the bad settings below, so this also shows that
    // the two lines found there come from them alone.
    EXPECT_TRUE(log.captured().empty());

    Settings bad;
    bad.set("adsLatencyMs", "fast");
    bad.set("adsFillPercent", "140");
    // Each bad value falls back on its own, "fast" to 0.3 s and 140 to 100 percent, and neither
    // stops the other from being read and reported.
    const AdNetwork d = AdNetwork::fromSettings(bad, log);
    EXPECT_DOUBLE_EQ(d.latency, 0.3);
    EXPECT_EQ(d.fillPercent, 100);
    EXPECT_EQ(log.captured(), (std::vector<std::string>{
                                  "settings.json: 'adsLatencyMs': \"fast\" is not a whole number from 0 to 600000; "
                                  "the ad network keeps its default",
                                  "settings.json: 'adsFillPercent': \"140\" is not a whole number from 0 to 100; "
                                  "the ad network keeps its default"}));
}

TEST(DesktopAds, AShownInterstitialOpensAtOnceAndStaysUntilThePlayerClosesIt) {
    Desktop d;
    auto ad = d.ads.createInterstitial("np-inter");
    ad->subscribe(d.heard.handlers(d.ads));
    ad->show(); // not loaded: nothing
    EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::None);
    ad->load({});
    d.until(0.4);
    // Throws away "loaded", so that the later checks see only what showing and closing bring.
    d.heard.take();
    // Only a change of this number is checked, not by how much it grows, so code that watches it
    // should compare for inequality.
    const uint64_t before = d.ads.viewsVersion();
    ad->show();
    EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::Interstitial);
    EXPECT_NE(d.ads.viewsVersion(), before);
    EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
    // Well past the five seconds after which a rewarded video closes; an interstitial has no such
    // end and waits for closeFullScreen().
    d.until(10);
    EXPECT_EQ(d.heard.take(), std::vector<std::string>{"opening"});
    EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::Interstitial);
    d.ads.closeFullScreen();
    EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::None) << "gone in the frame the player closed it";
    // The view was gone within the call itself, but the "closed" event is looked for only after
    // more frames have run.
    d.until(10.1);
    EXPECT_EQ(d.heard.take(), std::vector<std::string>{"closed"});
}

TEST(DesktopAds, AnInterstitialLetGoWhileOnScreenStillSaysItClosed) {
    Desktop d;
    auto ad = d.ads.createInterstitial("np-inter");
    ad->subscribe(d.heard.handlers(d.ads));
    ad->load({});
    d.until(0.4);
    ad->show();
    ad.reset(); // the game asks for the next one at once and drops this one
    d.until(0.5);
    d.ads.closeFullScreen();
    d.until(0.6);
    // "closed" arrives after the game's handle is gone, so an ad on screen has to keep its
    // handlers alive by itself. A released banner, in a later test, hears nothing more.
    EXPECT_EQ(d.heard.take(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(DesktopAds, TheRewardedVideoPaysAtTheEndOfItsFiveSecondsAndNotWhenClosedBefore) {
    for (const bool closedEarly : {false, true}) {
        Desktop d;
        RewardedVideo& video = d.ads.rewardedVideo();
        video.subscribe(d.heard.handlers(d.ads));
        // The SDK has a single rewarded video, handed out by reference, so the unit is named at
        // the load and not at a creation.
        video.load({}, "np-rewarded");
        d.until(0.5);
        video.show();
        // The five seconds count from the frame of show(), so the marks at 4.9 and 5.1 are taken
        // from here.
        const double shown = d.now;
        d.until(shown + 4.9);
        EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::Video);
        // The tolerance is a little more than one frame (0.0167 s), since until() can stop up to a
        // frame short of its mark.
        EXPECT_NEAR(d.ads.views().videoLeft, 0.1, 0.02);
        if (closedEarly) d.ads.closeFullScreen();
        // Run past the fifth second in both cases, so a reward still pending after an early close
        // would show up in the list.
        d.until(shown + 5.1);
        const std::vector<std::string> afterShow =
            closedEarly ? std::vector<std::string>{"loaded", "opening", "started", "closed"}
                        : std::vector<std::string>{"loaded", "opening", "started", "rewarded 10 coins", "closed"};
        EXPECT_EQ(d.heard.take(), afterShow) << (closedEarly ? "closed early" : "watched");
        EXPECT_EQ(d.ads.views().fullScreen, AdViews::FullScreen::None);
        EXPECT_FALSE(video.isLoaded());
    }
}

TEST(StandInAds, TheNewestLoadedBannerShowsWhereItIsPutUnlessHiddenAndGoesWhenLetGo) {
    Log log;
    log.toStderr(false);
    ScriptedAds ads(log);
    Heard heard;
    auto first = ads.createBanner("np-banner", AdSize::SmartBanner, AdPosition::Bottom);
    first->subscribe(heard.handlers(ads));
    EXPECT_FALSE(ads.loaded(ScriptedAds::Ad::Banner)) << "no load asked for yet";
    first->load({});
    EXPECT_TRUE(ads.loaded(ScriptedAds::Ad::Banner));
    // A trigger's events arrive on the SDK's own thread, so sync() has to come before the test
    // looks at their outcome.
    ads.sync();
    EXPECT_TRUE(ads.views().banner);
    EXPECT_EQ(ads.views().bannerPosition, AdPosition::Bottom);
    // Moving, hiding and showing a loaded banner change views() within the call; no sync() or new
    // load comes between.
    first->setPosition(AdPosition::Top);
    EXPECT_EQ(ads.views().bannerPosition, AdPosition::Top);
    first->hide();
    EXPECT_FALSE(ads.views().banner);
    first->show();
    EXPECT_TRUE(ads.views().banner);

    first.reset();
    EXPECT_FALSE(ads.views().banner);
    EXPECT_FALSE(ads.loaded(ScriptedAds::Ad::Banner)) << "no banner left to load";
    // Gives a stray event the chance to arrive, so that the check below really proves silence.
    ads.sync();
    EXPECT_EQ(heard.take(), std::vector<std::string>{"loaded"}) << "a released banner hears nothing more";
}

TEST(ScriptedAds, NothingHappensUntilTheScriptSaysAndEachTriggerActsOnTheNewestAd) {
    Log log;
    log.toStderr(false);
    ScriptedAds ads(log);
    EXPECT_FALSE(ads.loaded(ScriptedAds::Ad::Interstitial)) << "no interstitial yet";
    Heard older, newer;
    auto a = ads.createInterstitial("np-inter");
    a->subscribe(older.handlers(ads));
    auto b = ads.createInterstitial("np-inter");
    b->subscribe(newer.handlers(ads));
    a->load({});
    b->load({});
    // advance() takes the game time itself and not a step, hence i / 60.0, which ends at 10 s.
    for (int i = 1; i <= 600; ++i) ads.advance(i / 60.0);
    EXPECT_FALSE(b->isLoaded()) << "ten seconds, and no load ends by itself";

    // Both ads have asked for a load, yet the trigger ends only that of b, the newer one; a stays
    // unloaded and hears nothing to the end.
    ads.loaded(ScriptedAds::Ad::Interstitial);
    ads.sync();
    EXPECT_TRUE(b->isLoaded());
    EXPECT_FALSE(a->isLoaded());
    b->show();
    // "opening" comes from this trigger and not from show(): both were called and it is heard
    // once.
    ads.opened(ScriptedAds::Ad::Interstitial);
    // The script may send what no order of play would give, here a failure for an ad that is
    // already on screen.
    ads.failed(ScriptedAds::Ad::Interstitial, "scripted");
    ads.closed(ScriptedAds::Ad::Interstitial);
    ads.sync();
    EXPECT_TRUE(older.take().empty());
    EXPECT_EQ(newer.take(), (std::vector<std::string>{"loaded", "opening", "failed: scripted", "closed"}));
    EXPECT_EQ(ads.views().fullScreen, AdViews::FullScreen::None) << "closed, it left the screen";

    // The video pays when told; on screen, it has played to its end and closes.
    Heard video;
    ads.rewardedVideo().subscribe(video.handlers(ads));
    EXPECT_FALSE(ads.reward()) << "a video the game never asked for pays nothing";
    ads.rewardedVideo().load({}, "np-rewarded");
    ads.loaded(ScriptedAds::Ad::Video);
    ads.sync();
    ads.rewardedVideo().show();
    // On screen, the first reward pays the default 10 coins and closes the video. The next one
    // finds it off screen, so it pays 3 gems with no second "closed".
    ads.reward();
    ads.reward({"gems", 3});
    ads.sync();
    EXPECT_EQ(video.take(), (std::vector<std::string>{"loaded", "rewarded 10 coins", "closed", "rewarded 3 gems"}));
    EXPECT_TRUE(video.allOnSdkThread && newer.allOnSdkThread);
}

TEST(StandInAds, TheGamesCallsAreKeptInOrder) {
    Log log;
    ScriptedAds ads(log);
    ads.initialise("np-app");
    // Adapters are counted from 0 here and from 1 in the record, and the consent pairs are
    // recorded sorted by key, so b before a in the call still reads "a=1 b=2".
    ads.adapter(0).setConsent({{"b", "2"}, {"a", "1"}});
    ads.adapter(2).setConsentGiven(false);
    auto banner = ads.createBanner("np-banner", AdSize::SmartBanner, AdPosition::Top);
    banner->load({});
    // Leaves two records: fetching the video is noted as "rewarded video taken" before the load
    // itself.
    ads.rewardedVideo().load({}, "np-rewarded");
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"initialise np-app", "adapter 1 consent a=1 b=2",
                                                     "adapter 3 consent given false", "banner 1 create np-banner top",
                                                     "banner 1 load", "rewarded video taken",
                                                     "rewarded video load np-rewarded"}));
}

} // namespace
} // namespace np
