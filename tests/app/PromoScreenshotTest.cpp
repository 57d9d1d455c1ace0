// Pictures of the house promotion over the real screens, drawn off screen by the whole game
// with the demo feed served on 127.0.0.1, at 16:9, 20:9, 4:3 and 9:16: the house banner
// under the main menu and the gameplay screen, and the house interstitial. Each is written
// to the build folder as a PNG for a person to look at, and checked for what a player must
// see: the downloaded picture itself, whole and unstretched, and a close control to reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/PromoServer.h"
#include "engine/net/Downloads.h"
#include "game/promo/CrossPromotion.h"
#include "tests/support/Screenshots.h"

namespace np {
namespace {

enum class Part { Banner, Interstitial };

struct ShotCase {
    const char* file;
    const char* screen;
    Part part;
    int w, h;
    const char* picture; // content/promo-demo/pictures/ file the player must see
};

struct Shot {
    Snapshot pixels;
    Rect picture; // where the downloaded picture stands
    Rect close;   // the interstitial's close control
    Rect bar;     // the interstitial's top bar
    std::vector<Rect> controls; // the gameplay screen's wheel and pedals
};

void settle(test::GameRig& rig) {
    Downloads& d = rig.engine().downloads();
    for (int i = 0; i < 200 && d.inFlight() > 0; ++i) {
        d.waitForFinished(std::chrono::seconds(30));
        rig.frame();
    }
}

bool shoot(const PromoServer& feed, const ShotCase& c, Shot& shot, std::string& why) {
    test::RigSetup setup;
    setup.screen = "P-Splash";
    setup.records = {{"coins", 1250}, {"Accepted", 1}};
    setup.width = c.w;
    setup.height = c.h;
    setup.promoUrl = feed.mainList();
    std::unique_ptr<test::GameRig> rig = test::drawingRig(setup, why);
    if (!rig) return false;
    rig->frames(2);
    settle(*rig);
    rig->engine().screens().loadNow(c.screen);
    rig->frames(30);
    if (c.part == Part::Interstitial) CrossPromotion::cp->ShowInterstitial();
    rig->frames(2);
    shot.pixels = test::takeShot(*rig, std::string(NEONPARK_SCREENSHOT_DIR) + "/" + c.file);
    using test::rectOf;
    shot.picture = rectOf(*rig, c.part == Part::Banner ? "PromoBannerPicture" : "PromoInterstitialPicture");
    shot.close = rectOf(*rig, "PromoInterstitialClose");
    shot.bar = rectOf(*rig, "PromoInterstitialBar");
    for (const char* name : {"SteeringWheel", "WheelGas", "WheelBrake", "WheelReverse"})
        if (Rect r = rectOf(*rig, name); r.w > 0) shot.controls.push_back(r);
    return true;
}

// The median, over a grid of points, of how far the screen's colour is from the picture's
// colour at the same place within it: small only when the picture is drawn there, whole and
// with its own proportions.
int medianMismatch(const Snapshot& s, const Rect& r, const PixelImage& picture) {
    std::vector<int> errors;
    for (int gy = 1; gy < 8; ++gy)
        for (int gx = 1; gx < 8; ++gx) {
            const float u = gx / 8.0f, v = gy / 8.0f;
            const int sx = std::clamp(int(r.x + u * r.w), 0, s.width - 1), sy = std::clamp(int(r.y + v * r.h), 0, s.height - 1);
            const std::uint8_t* got = s.at(sx, sy);
            const std::uint8_t* want = picture.pixel(int(u * float(picture.width)), int(v * float(picture.height)));
            int e = 0;
            for (int k = 0; k < 3; ++k) e += std::abs(int(got[k]) - int(want[k]));
            errors.push_back(e);
        }
    std::nth_element(errors.begin(), errors.begin() + long(errors.size() / 2), errors.end());
    return errors[errors.size() / 2];
}

class PromoScreenshot : public test::ShotSuite<ShotCase, Shot> {
protected:
    static inline const ShotCase cases[] = {
        {"promo-banner-menu-16x9.png", "MainManu", Part::Banner, 1280, 720, "banner0.png"},
        {"promo-banner-menu-20x9.png", "MainManu", Part::Banner, 1600, 720, "banner0.png"},
        {"promo-banner-menu-4x3.png", "MainManu", Part::Banner, 960, 720, "banner0.png"},
        {"promo-banner-menu-9x16.png", "MainManu", Part::Banner, 720, 1280, "banner0.png"},
        {"promo-banner-gameplay-16x9.png", "GamePlay", Part::Banner, 1280, 720, "banner0.png"},
        {"promo-banner-gameplay-9x16.png", "GamePlay", Part::Banner, 720, 1280, "banner0.png"},
        {"promo-interstitial-16x9.png", "VehicleSelection", Part::Interstitial, 1280, 720, "land0.png"},
        {"promo-interstitial-20x9.png", "VehicleSelection", Part::Interstitial, 1600, 720, "land0.png"},
        {"promo-interstitial-4x3.png", "VehicleSelection", Part::Interstitial, 960, 720, "land0.png"},
        {"promo-interstitial-9x16.png", "VehicleSelection", Part::Interstitial, 720, 1280, "port0.png"},
    };
    static void SetUpTestSuite() {
        const PromoServer feed(std::string(NEONPARK_CONTENT_DIR) + "/promo-demo");
        takeAll(cases, [&](const ShotCase& c, Shot& shot, std::string& why) { return shoot(feed, c, shot, why); });
    }
    void SetUp() override {
        if (!allTaken(cases)) GTEST_SKIP() << "no GL context: " << skipped();
    }
};

TEST_F(PromoScreenshot, TheDownloadedPictureIsOnScreenWholeAndUnstretched) {
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Shot& shot = shots()[i];
        const ShotCase& c = cases[i];
        std::string error;
        const PixelImage picture = loadImage(std::string(NEONPARK_CONTENT_DIR) + "/promo-demo/pictures/" + c.picture, error);
        ASSERT_FALSE(picture.empty()) << error;
        EXPECT_TRUE(test::inside(shot.picture, shot.pixels)) << c.file;
        EXPECT_NEAR(shot.picture.w / shot.picture.h, float(picture.width) / float(picture.height), 0.02f) << c.file;
        EXPECT_LT(medianMismatch(shot.pixels, shot.picture, picture), 40) << c.file;
        if (c.part == Part::Interstitial) {
            EXPECT_GE(shot.picture.y, shot.bar.y + shot.bar.h - 0.5f) << c.file << ": the picture runs under the bar";
        }
    }
}

TEST_F(PromoScreenshot, TheBannerLeavesTheWheelAndPedalsFree) {
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].part != Part::Banner) continue;
        const Rect& b = shots()[i].picture;
        for (const Rect& c : shots()[i].controls)
            EXPECT_FALSE(b.x < c.x + c.w && c.x < b.x + b.w && b.y < c.y + c.h && c.y < b.y + b.h)
                << cases[i].file << ": the banner covers a control at " << c.x << ", " << c.y;
    }
}

TEST_F(PromoScreenshot, TheInterstitialsCloseControlIsOnScreenAndFingerSized) {
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].part != Part::Interstitial) continue;
        const Rect& r = shots()[i].close;
        EXPECT_TRUE(test::inside(r, shots()[i].pixels)) << cases[i].file;
        EXPECT_GE(std::min(r.w, r.h), 44.0f) << cases[i].file;
    }
}

} // namespace
} // namespace np
