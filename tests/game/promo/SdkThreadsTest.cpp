// The SDKs' threads against the game's main thread: a thousand mixed events (loads,
// failures, opens, closes, rewards, push messages) fired from the SDK threads while the
// main thread runs frames, placements and rewarded-video presses. Run under ThreadSanitizer
// (label "threads"): no data race; every event's line is written exactly once; the rewards
// are paid as the coin label pays them, 500 in each frame in which one or more landed (the
// reward lines a frame wrote tell which frames those were).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/flow/AppController.h"
#include "game/promo/UtilityAds.h"
#include "tests/game/promo/AdsWorld.h"

namespace np {
namespace {

using test::AdsWorld;
using Ad = ScriptedAds::Ad;

TEST(SdkThreads, AThousandMixedEventsWhileTheGameRunsLoseNothingAndPayEachFrameOnce) {
    constexpr int kEvents = 1000;
    AdsWorld w;
    w.go();
    w.show("Shop");
    w.records().setInt("coins", 0);

    std::atomic<bool> done{false};
    std::thread sdk([&] {
        ScriptedAds& ads = w.ads();
        ScriptedPush& push = w.push();
        for (int i = 0; i < kEvents; ++i) {
            const std::string n = std::to_string(i);
            switch (i % 10) {
            case 0: ads.loaded(Ad::Banner); break;
            case 1: ads.failed(Ad::Banner, "banner " + n); break;
            case 2: ads.loaded(Ad::Interstitial); break;
            case 3: ads.failed(Ad::Interstitial, "interstitial " + n); break;
            case 4: ads.opened(Ad::Interstitial); break;
            case 5: ads.closed(Ad::Interstitial); break;
            case 6: ads.loaded(Ad::Video); break;
            case 7: ads.failed(Ad::Video, "video " + n); break;
            case 8: ads.reward({"coins", double(i)}); break;
            case 9: push.message("sender " + n); break;
            }
            if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        done = true;
    });

    // Each frame pays 500 when one or more rewards landed in it, and nothing otherwise.
    int frames = 0, paidFrames = 0;
    int32_t coins = 0;
    size_t seen = w.log().captured().size();
    auto frame = [&] {
        if (frames % 7 == 0) UtilityAds::ShowAds(w.engine().context());
        if (frames % 11 == 0) w.call(w.get<ShowRewardedVideo>("Watch"), "PlayVideoAd");
        w.frame();
        ++frames;
        int rewards = 0;
        const std::vector<std::string> fresh = w.log().capturedSince(seen);
        seen += fresh.size();
        for (const std::string& line : fresh) rewards += line.rfind("SDK rewarded video reward: ", 0) == 0;
        const int32_t now = w.coins();
        EXPECT_EQ(now - coins, rewards > 0 ? ShowRewardedVideo::kReward : 0) << "frame " << frames;
        paidFrames += rewards > 0;
        coins = now;
    };
    while (!done) frame();
    sdk.join();
    w.ads().sync();
    w.push().sync();
    for (int i = 0; i < 3; ++i) frame();

    EXPECT_GT(frames, 20) << "the events were spread over frames";
    EXPECT_EQ(coins, paidFrames * ShowRewardedVideo::kReward);
    EXPECT_FALSE(AppController::rewardedVideoCompleted);
    const int each = kEvents / 10;
    EXPECT_EQ(w.lines("SDK banner loaded"), each);
    EXPECT_EQ(w.lines("SDK interstitial loaded"), each);
    EXPECT_EQ(w.lines("SDK interstitial opened"), each);
    EXPECT_EQ(w.lines("SDK rewarded video loaded"), each);
    const std::vector<std::string> lines = w.log().captured();
    for (int i = 0; i < kEvents; ++i) {
        const std::string n = std::to_string(i);
        std::string line;
        switch (i % 10) {
        case 1: line = "SDK banner failed to load: banner " + n; break;
        case 3: line = "SDK interstitial failed to load: interstitial " + n; break;
        case 7: line = "SDK rewarded video failed to load: video " + n; break;
        case 8: line = "SDK rewarded video reward: " + n + " coins"; break;
        case 9: line = "Received a new message from: sender " + n; break;
        default: continue;
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    // Closes fired by the script, and those of the ads the player or a finished video closed.
    EXPECT_GE(w.lines("SDK interstitial closed"), each);
}

} // namespace
} // namespace np
