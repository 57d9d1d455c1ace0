// Pictures of the stand-in SDK's ads over the real screens, drawn off screen by the whole
// game, landscape (16:9) and portrait (9:16): the banner strip under the garage and level
// select (with their "watch a video" buttons), the interstitial and the rewarded video. Each
// is written to the build folder as a PNG for a person to look at, and checked for what a
// player must be able to read and reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ScriptedAds.h"
#include "game/promo/AdsBridge.h"
#include "tests/support/Screenshots.h"

namespace np {
namespace {

enum class Ad { Banner, Interstitial, Video };

struct ShotCase {
    const char* file;
    const char* screen;
    Ad ad;
    int w, h;
    std::vector<const char*> labels; // that must read on the picture
};

struct Shot {
    Snapshot pixels;
    std::vector<Rect> labels;
    Rect close; // the full-screen ad's close control
};

// The splash screen makes the ads bridge; then the screen to picture, with the ad up.
bool shoot(const ShotCase& c, Shot& shot, std::string& why) {
    test::RigSetup setup;
    setup.screen = "P-Splash";
    setup.records = {{"coins", 1250}};
    setup.width = c.w;
    setup.height = c.h;
    std::unique_ptr<test::GameRig> rig = test::drawingRig(setup, why);
    if (!rig) return false;
    rig->frames(2);
    rig->engine().screens().loadNow(c.screen);
    rig->frames(30);
    ScriptedAds& ads = *rig->engine().scriptedAds();
    ads.loaded(ScriptedAds::Ad::Banner);
    if (c.ad != Ad::Banner) ads.loaded(c.ad == Ad::Video ? ScriptedAds::Ad::Video : ScriptedAds::Ad::Interstitial);
    ads.sync();
    rig->frame();
    if (c.ad == Ad::Interstitial) AdsBridge::instance->ShowInterstitial();
    if (c.ad == Ad::Video) AdsBridge::instance->ShowRewardBasedVideo();
    rig->seconds(c.ad == Ad::Video ? 2.2 : 0.1);
    shot.pixels = test::takeShot(*rig, std::string(NEONPARK_SCREENSHOT_DIR) + "/" + c.file);
    using test::rectOf;
    for (const char* label : c.labels) shot.labels.push_back(rectOf(*rig, label));
    shot.close = rectOf(*rig, c.ad == Ad::Video ? "AdVideoBarClose" : "AdInterstitialBarClose");
    return true;
}

float luma(const std::uint8_t* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

// How much of r stands apart from r's own typical brightness: glyphs on their ground, light
// on dark or dark on light.
double inkShare(const Snapshot& s, const Rect& r) {
    std::vector<float> values;
    for (int y = std::max(0, int(r.y)); y < std::min(s.height, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(s.width, int(r.x + r.w)); ++x) values.push_back(luma(s.at(x, y)));
    if (values.empty()) return 0;
    std::vector<float> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const float ground = sorted[sorted.size() / 2];
    return double(std::count_if(values.begin(), values.end(), [&](float v) { return std::abs(v - ground) > 70; })) /
           double(values.size());
}

class AdScreenshot : public test::ShotSuite<ShotCase, Shot> {
protected:
    static inline const ShotCase cases[] = {
        {"ads-banner-garage-landscape.png", "VehicleSelection", Ad::Banner, 1280, 720, {"AdBannerTitle", "WatchVideoText"}},
        {"ads-banner-garage-portrait.png", "VehicleSelection", Ad::Banner, 720, 1280, {"AdBannerTitle", "WatchVideoText"}},
        {"ads-banner-levels-landscape.png", "LevelSelection", Ad::Banner, 1280, 720, {"AdBannerTitle", "LevelWatchVideoText"}},
        {"ads-banner-levels-portrait.png", "LevelSelection", Ad::Banner, 720, 1280, {"AdBannerTitle", "LevelWatchVideoText"}},
        {"ads-interstitial-landscape.png", "VehicleSelection", Ad::Interstitial, 1280, 720,
         {"AdInterstitialTitle", "AdCreativeHeadline", "AdInterstitialHint"}},
        {"ads-interstitial-portrait.png", "VehicleSelection", Ad::Interstitial, 720, 1280,
         {"AdInterstitialTitle", "AdCreativeHeadline", "AdInterstitialHint"}},
        {"ads-video-landscape.png", "LevelSelection", Ad::Video, 1280, 720, {"AdVideoCountdown", "AdVideoTitle", "AdVideoHint"}},
        {"ads-video-portrait.png", "LevelSelection", Ad::Video, 720, 1280, {"AdVideoCountdown", "AdVideoTitle", "AdVideoHint"}},
    };
    static void SetUpTestSuite() { takeAll(cases, shoot); }
    void SetUp() override {
        if (!allTaken(cases)) GTEST_SKIP() << "no GL context: " << skipped();
    }
};

TEST_F(AdScreenshot, EveryLabelIsOnScreenAndReads) {
    for (size_t i = 0; i < std::size(cases); ++i)
        for (size_t k = 0; k < cases[i].labels.size(); ++k) {
            const Rect& r = shots()[i].labels[k];
            const std::string where = std::string(cases[i].file) + ", " + cases[i].labels[k];
            EXPECT_TRUE(test::inside(r, shots()[i].pixels)) << where << " at " << r.x << ", " << r.y << " " << r.w << "x" << r.h;
            const double ink = inkShare(shots()[i].pixels, r);
            EXPECT_GT(ink, 0.03) << where;
            EXPECT_LT(ink, 0.6) << where;
        }
}

TEST_F(AdScreenshot, TheCloseControlIsOnScreenAndFingerSized) {
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].ad == Ad::Banner) continue;
        const Rect& r = shots()[i].close;
        EXPECT_TRUE(test::inside(r, shots()[i].pixels)) << cases[i].file;
        EXPECT_GE(std::min(r.w, r.h), 44.0f) << cases[i].file;
    }
}

} // namespace
} // namespace np
