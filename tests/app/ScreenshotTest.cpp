// Pictures of the real game, drawn off screen by the whole game, landscape and portrait:
// the gameplay screen by day (level 1) and by night (level 6), the first level's intro at
// three moments (the sweep, the countdown's "3", GO!), a level of pop pads and a drop bridge
// as its pad kicks up behind the car, the save notice after the disk filled up, the level
// select; and every screen of the tour on the four phone shapes, the showroom's checked for
// its bars mid-glide and its names and prices readable. Each is written to the build folder
// as a PNG for a person to look at, and checked for what any player must see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiElements.h"
#include "game/garage/VehicleSelector.h"
#include "game/garage/VehicleStats.h"
#include "tests/app/ScreenTour.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/GameRig.h"
#include "tests/support/ScreenPoint.h"

namespace np {
namespace {

// What a picture must show, beyond not being blank.
enum class Check {
    Hud,       // the clock and the parking hint readable, the guide arrow over the car
    Sweep,     // no countdown sign yet, the skip button readable
    Sign,      // the countdown sign up is readable, the guide arrow clear of it
    Platforms, // the guide arrow, and the pad it has just crossed glowing in the air
    Levels,    // all thirty level buttons on the screen, none over another
    Notice,    // after a save failed on a full disk: the notice readable, over no label or control
};

struct Case {
    const char* file;
    const char* screen;
    int level, w, h;
    float seconds;
    Check check;
    float throttle = 0; // held from half a second on, for a picture on the move
};

constexpr Case kCases[] = {
    {"gameplay-day-landscape.png", "GamePlay", 1, 1280, 720, 2.0f, Check::Hud},
    {"gameplay-night-landscape.png", "GamePlay", 6, 1280, 720, 2.0f, Check::Hud},
    {"gameplay-day-portrait.png", "GamePlay", 1, 720, 1280, 2.0f, Check::Hud},
    {"gameplay-night-portrait.png", "GamePlay", 6, 720, 1280, 2.0f, Check::Hud},
    {"intro-sweep-landscape.png", "GamePlay", 0, 1280, 720, 1.0f, Check::Sweep},
    {"intro-three-landscape.png", "GamePlay", 0, 1280, 720, 3.0f, Check::Sign},
    {"intro-go-landscape.png", "GamePlay", 0, 1280, 720, 5.0f, Check::Sign},
    {"intro-sweep-portrait.png", "GamePlay", 0, 720, 1280, 1.0f, Check::Sweep},
    {"intro-three-portrait.png", "GamePlay", 0, 720, 1280, 3.0f, Check::Sign},
    {"intro-go-portrait.png", "GamePlay", 0, 720, 1280, 5.0f, Check::Sign},
    {"platforms-landscape.png", "GamePlay", 27, 1280, 720, 4.0f, Check::Platforms, 0.9f},
    {"platforms-portrait.png", "GamePlay", 27, 720, 1280, 4.0f, Check::Platforms, 0.9f},
    {"levels-landscape.png", "LevelSelection", 0, 1280, 720, 1.0f, Check::Levels},
    {"levels-portrait.png", "LevelSelection", 0, 720, 1280, 1.0f, Check::Levels},
    {"save-notice-landscape.png", "GamePlay", 1, 1280, 720, 2.0f, Check::Notice},
    {"save-notice-portrait.png", "GamePlay", 6, 720, 1280, 2.0f, Check::Notice},
};
constexpr int kLevelButtons = 30;

struct Shot {
    Snapshot pixels;
    std::vector<Rect> labels;   // the labels the check reads, in pixels, as laid out
    std::vector<Vec2> marks;    // world points of interest, as they fall on the picture
    Rect notice;                // the save notice, when one was shown
    std::vector<Rect> controls; // every button, pedal and wheel, with the notice
    Rect scene;                 // where the camera's picture is, between bands
    std::optional<Vec2> beam;   // the middle of the headlights' pool, on screen
    int uiDraws = 0;            // the UI pass's draw calls
};

float luminance(const std::uint8_t* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

Rect laidOut(World& world, const std::string& name) {
    Object* o = world.findActive(name);
    return o && o->get<UiElement>() ? o->get<UiElement>()->screenRect() : Rect{};
}

// The labels and points a case's check looks at, as the screen has them laid out.
void noteWhatToCheck(const Case& c, test::GameRig& rig, Shot& shot) {
    World& world = rig.world();
    shot.scene = rig.engine().ui().sceneRect();
    switch (c.check) {
    case Check::Hud:
    case Check::Notice:
        shot.labels = {laidOut(world, "CarTime"), laidOut(world, "ParkingSignalText")};
        break;
    case Check::Sweep:
        shot.labels = {laidOut(world, "SkipBtnLabel")};
        break;
    case Check::Sign:
        shot.labels = {laidOut(world, "Figure")};
        break;
    case Check::Platforms:
        break;
    case Check::Levels:
        for (int i = 0; i < kLevelButtons; ++i) shot.labels.push_back(laidOut(world, "LevelButton" + std::to_string(i)));
        return;
    }
    if (c.check == Check::Notice) {
        shot.notice = rig.engine().ui().notice().screenRect();
        world.forEachObject([&](Object& o) {
            const PointerTarget* control = o.get<PointerTarget>();
            if (control && control->isActiveAndEnabled() && o.get<UiElement>())
                shot.controls.push_back(o.get<UiElement>()->screenRect());
        });
    }
    // Through the camera drawing the picture: the intro's own while it plays.
    const auto mark = [&](const Object& o) {
        if (const std::optional<Vec2> at = test::screenPoint(rig, o.position())) shot.marks.push_back(*at);
    };
    if (Object* arrow = world.findActive("GuideArrow0")) mark(*arrow);
    if (Object* pad = world.findActive("L27Pad0"); pad && c.check == Check::Platforms) mark(*pad);
    if (Object* beam = world.findAny("Car0Beam")) shot.beam = test::screenPoint(rig, beam->position());
}

constexpr int kPictureQuality = 3; // the settings' default

// A fresh install on the case's screen and level, drawn once at the case's moment (for the
// notice, the disk fills up and a save fails just before). Returns false with the reason
// when no GL context opens here.
bool shoot(const Case& c, Shot& shot, std::string& why) {
    test::FaultyDisk disk;
    test::RigSetup setup = test::onLevel(c.level);
    setup.screen = c.screen;
    setup.width = c.w;
    setup.height = c.h;
    setup.render = true;
    if (c.throttle != 0) setup.drive = {{false, 0, 0, 0.5}, {true, c.throttle, 0, 1e6}};
    std::unique_ptr<test::GameRig> rig;
    try {
        rig = std::make_unique<test::GameRig>(setup);
    } catch (const RenderError& e) {
        why = e.what();
        return false;
    }
    rig->seconds(c.seconds);
    if (c.check == Check::Notice) {
        disk.failWrites(SQLITE_FULL);
        rig->game().records().setInt("coins", 1000);
        rig->game().records().flush();
        rig->frame();
    }
    // Drawn at the quality the checks are made for: a second into a level the quality
    // governor sets 5 for the steady 60 frames a second of a headless run, where the guide
    // arrow's glow washes its amber out towards white (so it does at 4).
    rig->render().setQualityLevel(kPictureQuality);
    SceneView& view = *rig->game().view();
    view.draw();
    shot.uiDraws = view.uiDrawCalls();
    shot.pixels = view.readPixels();
    writePng(std::string(NEONPARK_SCREENSHOT_DIR) + "/" + c.file,
             PixelImage{shot.pixels.width, shot.pixels.height, shot.pixels.rgba});
    noteWhatToCheck(c, *rig, shot);
    return true;
}

int distinctColours(const Snapshot& s) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < s.height; y += 2)
        for (int x = 0; x < s.width; x += 2) {
            const std::uint8_t* p = s.at(x, y);
            seen.insert(std::uint32_t(p[0] >> 3) << 10 | std::uint32_t(p[1] >> 3) << 5 | std::uint32_t(p[2] >> 3));
        }
    return int(seen.size());
}

// The brightness of every pixel of r that lies on the picture.
std::vector<float> luminancesIn(const Snapshot& s, const Rect& r) {
    const int x0 = std::max(0, int(r.x)), x1 = std::min(s.width, int(r.x + r.w));
    const int y0 = std::max(0, int(r.y)), y1 = std::min(s.height, int(r.y + r.h));
    std::vector<float> lum;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) lum.push_back(luminance(s.at(x, y)));
    return lum;
}

// Pixels inside r much brighter than the typical pixel of r: the glyphs of a light label on
// its dark panel.
double textCoverage(const Snapshot& s, const Rect& r) {
    const std::vector<float> lum = luminancesIn(s, r);
    if (lum.empty()) return 0;
    std::vector<float> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    const auto bright = std::count_if(lum.begin(), lum.end(), [&](float v) { return v > median + 60.0f; });
    return double(bright) / double(lum.size());
}

// The median brightness of each of `slices` side-by-side parts of r: what a label's glyphs
// Pixels inside r that stand out from the typical pixel of r, lighter or darker: the glyphs
// of a label, whether light on dark or dark on a coloured button.
double contrastCoverage(const Snapshot& s, const Rect& r) {
    const std::vector<float> lum = luminancesIn(s, r);
    if (lum.empty()) return 0;
    std::vector<float> sorted = lum;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const float median = sorted[sorted.size() / 2];
    const auto apart = std::count_if(lum.begin(), lum.end(), [&](float v) { return std::abs(v - median) > 60.0f; });
    return double(apart) / double(lum.size());
}

// stand out against, all along it.
std::vector<float> backgroundAlong(const Snapshot& s, const Rect& r, int slices) {
    std::vector<float> medians;
    for (int k = 0; k < slices; ++k) {
        std::vector<float> lum = luminancesIn(s, {r.x + r.w * float(k) / float(slices), r.y, r.w / float(slices), r.h});
        if (lum.empty()) continue;
        std::nth_element(lum.begin(), lum.begin() + long(lum.size() / 2), lum.end());
        medians.push_back(lum[lum.size() / 2]);
    }
    return medians;
}

// Pixels within `radius` of a point that glow the guide arrow's or a pad's amber.
int amberAround(const Snapshot& s, Vec2 at, int radius) {
    int n = 0;
    for (int y = int(at.y) - radius; y <= int(at.y) + radius; ++y)
        for (int x = int(at.x) - radius; x <= int(at.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
            const std::uint8_t* p = s.at(x, y);
            n += p[0] > 190 && p[1] > 140 && p[2] < 120 && p[0] - p[2] > 110;
        }
    return n;
}

// Mean brightness of the top eighth of the camera's picture, where the sky shows above the
// course.
double skyBrightness(const Shot& shot) {
    const Snapshot& s = shot.pixels;
    const Rect& r = shot.scene;
    double sum = 0;
    const int rows = int(r.h) / 8, x0 = int(r.x), y0 = int(r.y);
    for (int y = y0; y < y0 + rows; ++y)
        for (int x = x0; x < x0 + int(r.w); ++x) sum += luminance(s.at(x, y));
    return sum / (double(rows) * r.w);
}

bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

bool inside(const Rect& r, const Case& c) { return r.x >= 0 && r.y >= 0 && r.x + r.w <= float(c.w) && r.y + r.h <= float(c.h); }

class Screenshot : public ::testing::Test {
protected:
    // Each picture is drawn once for the whole suite: software GL takes its time.
    static std::vector<Shot>& shots() {
        static std::vector<Shot> s;
        return s;
    }
    static std::string& skipped() {
        static std::string why;
        return why;
    }
    static void SetUpTestSuite() {
        for (const Case& c : kCases) {
            Shot shot;
            if (!shoot(c, shot, skipped())) return;
            shots().push_back(std::move(shot));
        }
    }
    void SetUp() override {
        if (shots().size() < std::size(kCases)) GTEST_SKIP() << "no GL context: " << skipped();
    }
    template <class F> void forEach(Check check, F&& f) {
        for (std::size_t i = 0; i < std::size(kCases); ++i)
            if (kCases[i].check == check) {
                SCOPED_TRACE(kCases[i].file);
                f(kCases[i], shots()[i]);
            }
    }

    // A light label on screen, its glyphs covering a fair share of its box but not all of
    // it, on a dark ground under every part of it (a bright sky behind would swallow it).
    static void expectReadable(const Case& c, const Shot& shot, const Rect& r) {
        ASSERT_GT(r.w, 20.0f) << "never laid out";
        EXPECT_TRUE(inside(r, c)) << r.x << " " << r.y << " " << r.w << " " << r.h;
        const double coverage = textCoverage(shot.pixels, r);
        EXPECT_GT(coverage, 0.04);
        EXPECT_LT(coverage, 0.6);
        for (const float background : backgroundAlong(shot.pixels, r, 4)) EXPECT_LT(background, 90.0f);
    }
    // The guide arrow glows over the car, seen from the chasing camera.
    static void expectArrow(const Case& c, const Shot& shot) {
        ASSERT_FALSE(shot.marks.empty()) << "no guide arrow on the screen";
        const int radius = c.w < c.h ? 16 : 24;
        EXPECT_GT(amberAround(shot.pixels, shot.marks[0], radius), radius * radius / 2);
    }
};

TEST_F(Screenshot, EveryPictureIsAFullScreenNotABlankOne) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Snapshot& s = shots()[i].pixels;
        EXPECT_EQ(s.width, kCases[i].w) << kCases[i].file;
        EXPECT_EQ(s.height, kCases[i].h) << kCases[i].file;
        // A blank or single-layer screen has a handful; a bird's-eye view of the lot about 200.
        EXPECT_GT(distinctColours(s), 150) << kCases[i].file;
    }
}

// The clock, and the hint over the sky, where a bright day could swallow it; the arrow.
TEST_F(Screenshot, TheHudLabelsAndTheGuideArrowReadInBothOrientations) {
    forEach(Check::Hud, [&](const Case& c, const Shot& shot) {
        for (const Rect& r : shot.labels) expectReadable(c, shot, r);
        expectArrow(c, shot);
    });
}

// The HUD's panels, pedals, wheel and labels, day and night, in a few draws: a software
// rasteriser pays for every draw over the pixels it covers.
TEST_F(Screenshot, TheHudIsDrawnInAtMostThreeDraws) {
    forEach(Check::Hud, [&](const Case&, const Shot& shot) {
        EXPECT_GE(shot.uiDraws, 1);
        EXPECT_LE(shot.uiDraws, 3);
    });
}

TEST_F(Screenshot, TheCountdownReadsAtAGlanceOverTheIntro) {
    forEach(Check::Sweep, [&](const Case& c, const Shot& shot) {
        EXPECT_EQ(shot.labels.size(), 1u);
        expectReadable(c, shot, shot.labels[0]); // the skip button, before any sign
    });
    // A sign's figure is big enough to fill most of its dark disc: what reads is the bright
    // figure against the dark around it, and its size on the screen. The guide arrow over
    // the car shows below the sign, not hidden behind it.
    forEach(Check::Sign, [&](const Case& c, const Shot& shot) {
        expectArrow(c, shot);
        const Rect& r = shot.labels[0];
        ASSERT_GT(r.w, 20.0f) << "never laid out";
        EXPECT_GT(shot.marks[0].y, r.y + r.h + 24.0f) << "the arrow behind the sign";
        EXPECT_TRUE(inside(r, c));
        EXPECT_GT(r.h, float(std::min(c.w, c.h)) * 0.3f) << "a sign read at a glance is big";
        std::vector<float> lum = luminancesIn(shot.pixels, r);
        std::sort(lum.begin(), lum.end());
        EXPECT_LT(lum[lum.size() / 10], 50.0f) << "dark around the figure";
        EXPECT_GT(lum[lum.size() * 9 / 10], 150.0f) << "a bright figure";
        const double coverage = textCoverage(shot.pixels, r);
        EXPECT_GT(coverage, 0.04);
        EXPECT_LT(coverage, 0.6);
    });
}

// Just after the car dashed over a pop pad: the pad kicked up behind it, the raised road
// and its drop bridge ahead.
TEST_F(Screenshot, APlatformLevelShowsTheArrowAndAPoppedPad) {
    forEach(Check::Platforms, [&](const Case& c, const Shot& shot) {
        expectArrow(c, shot);
        ASSERT_EQ(shot.marks.size(), 2u) << "no pad on the screen";
        EXPECT_GT(amberAround(shot.pixels, shot.marks[1], 30), 100); // its glowing bars
    });
}

TEST_F(Screenshot, TheLevelSelectFitsThirtyButtonsOnEitherScreen) {
    forEach(Check::Levels, [&](const Case& c, const Shot& shot) {
        ASSERT_EQ(shot.labels.size(), std::size_t(kLevelButtons));
        for (int i = 0; i < kLevelButtons; ++i) {
            const Rect& a = shot.labels[std::size_t(i)];
            EXPECT_TRUE(inside(a, c) && a.w > 40) << "LevelButton" << i;
            for (int k = 0; k < i; ++k) {
                const Rect& b = shot.labels[std::size_t(k)];
                        EXPECT_FALSE(overlap(a, b)) << "LevelButton" << i << " over LevelButton" << k;
            }
        }
    });
}

// The save notice over the gameplay screen, clear of the HUD labels and the controls.
TEST_F(Screenshot, TheSaveNoticeIsReadableAndHidesNoLabelOrControl) {
    forEach(Check::Notice, [&](const Case& c, const Shot& shot) {
        expectReadable(c, shot, shot.notice);
        for (const Rect& label : shot.labels) EXPECT_FALSE(overlap(shot.notice, label)) << "over a HUD label";
        EXPECT_GT(shot.controls.size(), 5u);
        for (const Rect& control : shot.controls)
            EXPECT_FALSE(overlap(shot.notice, control)) << "over the control at " << control.x << ", " << control.y;
    });
}

TEST_F(Screenshot, TheNightSkyIsDarkerThanTheDaySky) {
    EXPECT_LT(skyBrightness(shots()[1]), skyBrightness(shots()[0]) * 0.8);
    EXPECT_LT(skyBrightness(shots()[3]), skyBrightness(shots()[2]) * 0.8);
}

// The mean brightness of the square of side `side` about `at`.
double meanBrightness(const Snapshot& s, Vec2 at, float side) {
    const std::vector<float> lum = luminancesIn(s, {at.x - side / 2, at.y - side / 2, side, side});
    double sum = 0;
    for (const float v : lum) sum += v;
    return lum.empty() ? 0 : sum / double(lum.size());
}

// The headlights' pool is drawn at night, ahead of the car, lighting the ground brighter
// than the ground beside it on the same row.
TEST_F(Screenshot, AtNightTheHeadlightsLightTheGroundAheadOfTheCar) {
    forEach(Check::Hud, [&](const Case& c, const Shot& shot) {
        if (c.level < 4) return;  // by day the street is lit alike
        ASSERT_TRUE(shot.beam);
        const float side = shot.scene.w * 0.04f, aside = shot.scene.w * 0.3f;
        const double ahead = meanBrightness(shot.pixels, *shot.beam, side);
        const double beside = std::max(meanBrightness(shot.pixels, *shot.beam - Vec2(aside, 0), side),
                                       meanBrightness(shot.pixels, *shot.beam + Vec2(aside, 0), side));
        EXPECT_GT(ahead, beside * 1.6 + 10);
    });
}

// A visit drawn at that shape and written as <name>-<shape>.png for a person to look at,
// checked to be a drawn picture, not a blank one; false where no GL context opens here.
bool shootVisit(const test::Visit& visit, const test::TourShape& shape, std::string& why,
                const std::filesystem::path& content = NEONPARK_CONTENT_DIR) {
    std::unique_ptr<test::GameRig> rig;
    try {
        rig = test::openVisit(visit, shape, true, content);
    } catch (const RenderError& e) {
        why = e.what();
        return false;
    }
    SceneView& view = *rig->game().view();
    view.draw();
    const Snapshot s = view.readPixels();
    writePng(std::string(NEONPARK_SCREENSHOT_DIR) + "/" + visit.name + "-" + shape.name + ".png",
             PixelImage{s.width, s.height, s.rgba});
    EXPECT_EQ(s.width, shape.width);
    EXPECT_GT(distinctColours(s), 40) << visit.name << " at " << shape.name;
    return true;
}

// The moment of a touch, as drawn: a warm burst of light where the car touched the cone, on
// every shape.
TEST(ContactShots, TheBurstShowsWhereTheCarTouched) {
    test::Visit contact;
    for (const test::Visit& v : test::screenTour())
        if (v.name == "contact") contact = v;
    ASSERT_EQ(contact.name, "contact");
    for (const test::TourShape& shape : test::kTourShapes) {
        SCOPED_TRACE(shape.name);
        std::unique_ptr<test::GameRig> rig;
        try {
            rig = test::openVisit(contact, shape, true);
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
        SceneView& view = *rig->game().view();
        view.draw();
        const Snapshot s = view.readPixels();
        const std::optional<Vec2> burst = test::screenPoint(*rig, rig->object("HitFlashCore").position());
        ASSERT_TRUE(burst);
        // The core's middle, on top of everything round it.
        const std::uint8_t* p = s.at(int(burst->x), int(burst->y));
        EXPECT_GT(luminance(p), 200.0f) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
        // Round it, warm light: more red than blue.
        const float ring = rig->engine().ui().sceneRect().h * 0.05f;
        const std::uint8_t* q = s.at(int(burst->x + ring), int(burst->y));
        EXPECT_GT(int(q[0]), int(q[2]) + 40) << int(q[0]) << " " << int(q[1]) << " " << int(q[2]);
    }
}

// Every screen and dialog of the tour, as a player sees it on each of the four shapes.
class TourShots : public testing::TestWithParam<std::size_t> {};

TEST_P(TourShots, EachShapeIsDrawn) {
    static const std::vector<test::Visit> tour = test::screenTour();
    std::string why;
    for (const test::TourShape& shape : test::kTourShapes)
        if (!shootVisit(tour[GetParam()], shape, why)) GTEST_SKIP() << "no GL context: " << why;
}

// The level select as it will be with thirty levels.
TEST(LevelGridShots, ThirtyLevelsOnEachShape) {
    test::TempDir content;
    test::levelSelectWith(30, content);
    std::string why;
    for (const test::TourShape& shape : test::kTourShapes)
        if (!shootVisit({"levels-30", "LevelSelection", {{"ulevels", 24}}}, shape, why, content.path()))
            GTEST_SKIP() << "no GL context: " << why;
}

INSTANTIATE_TEST_SUITE_P(Tour, TourShots, testing::Range(std::size_t(0), test::screenTour().size()), test::visitTestName);

// --- the showroom ---------------------------------------------------------------------------

// The showroom's visits of the tour, drawn on each shape (TourShots leaves their pictures):
// the unlocked first car 0.4 s in with its bars on their way up, the locked second car
// 0.3 s after it came up with its bars still gliding, and the level menu after start.
struct ShowroomCase {
    const char* visit;
    bool car;                        // a car on the stage with its bars gliding
    std::vector<const char*> labels; // must read at a glance
};

struct ShowroomShot {
    std::string name; // the visit at the shape
    int width = 0, height = 0;
    Snapshot pixels;
    std::vector<Rect> labels;
    float steeringFill = 0, steeringTarget = 0; // as drawn, and where the bar is going
};

bool shootShowroom(const ShowroomCase& c, const test::TourShape& shape, ShowroomShot& shot, std::string& why) {
    static const std::vector<test::Visit> tour = test::screenTour();
    const auto visit = std::find_if(tour.begin(), tour.end(), [&](const test::Visit& v) { return v.name == c.visit; });
    if (visit == tour.end()) throw std::runtime_error(std::string("no visit ") + c.visit + " in the tour");
    std::unique_ptr<test::GameRig> rig;
    try {
        rig = test::openVisit(*visit, shape, true);
    } catch (const RenderError& e) {
        why = e.what();
        return false;
    }
    SceneView& view = *rig->game().view();
    view.draw();
    shot.name = std::string(c.visit) + " at " + shape.name;
    shot.width = shape.width, shot.height = shape.height;
    shot.pixels = view.readPixels();
    for (const char* name : c.labels) shot.labels.push_back(laidOut(rig->world(), name));
    const auto& selector = rig->get<VehicleSelector>("ShowroomController");
    shot.steeringFill = rig->get<Image>("SteeringBar").fillAmount();
    shot.steeringTarget = float(rig->get<VehicleStats>("ShowroomCar" + std::to_string(selector.i)).steering) / 100;
    return true;
}

class ShowroomScreenshot : public ::testing::Test {
protected:
    static const std::vector<ShowroomCase>& cases() {
        static const std::vector<ShowroomCase> c = {
            {"showroom", true, {"StartButtonText", "ReadyLabel", "StatText0", "ShowroomTitle"}},
            {"showroom-locked", true, {"CarNameLabel", "PriceLabel", "GemsLabel", "BuyButtonText", "LockBadge"}},
            {"showroom-levels", false, {"LevelMenuTitle", "LevelNumber0", "LevelLockBadge13"}}};
        return c;
    }
    // In the order of cases(), each on every shape.
    static std::vector<std::pair<const ShowroomCase*, ShowroomShot>>& shots() {
        static std::vector<std::pair<const ShowroomCase*, ShowroomShot>> s;
        return s;
    }
    static std::string& skipped() {
        static std::string why;
        return why;
    }
    static void SetUpTestSuite() {
        for (const ShowroomCase& c : cases())
            for (const test::TourShape& shape : test::kTourShapes) {
                ShowroomShot shot;
                if (!shootShowroom(c, shape, shot, skipped())) return;
                shots().emplace_back(&c, std::move(shot));
            }
    }
    void SetUp() override {
        if (shots().size() < cases().size() * std::size(test::kTourShapes)) GTEST_SKIP() << "no GL context: " << skipped();
    }
};

TEST_F(ShowroomScreenshot, EveryPictureIsTheWholeStageNotABlankScreen) {
    for (const auto& [c, shot] : shots()) {
        EXPECT_EQ(shot.pixels.width, shot.width) << shot.name;
        EXPECT_EQ(shot.pixels.height, shot.height) << shot.name;
        // The level menu's flat panels cover most of the stage.
        EXPECT_GT(distinctColours(shot.pixels), c->car ? 300 : 150) << shot.name;
    }
}

TEST_F(ShowroomScreenshot, TheCarsArePicturedWithTheirBarsMidGlide) {
    for (const auto& [c, shot] : shots()) {
        if (!c->car) continue;
        EXPECT_GT(shot.steeringFill, 0.1f) << shot.name;
        EXPECT_LT(shot.steeringFill, shot.steeringTarget - 0.1f) << shot.name;
    }
}

TEST_F(ShowroomScreenshot, NamesPricesAndButtonsAreOnScreenAndReadable) {
    for (const auto& [c, shot] : shots())
        for (std::size_t k = 0; k < c->labels.size(); ++k) {
            const Rect& r = shot.labels[k];
            const std::string where = shot.name + ", " + c->labels[k];
            ASSERT_GT(r.w, 20.0f) << where << ": not shown";
            EXPECT_GE(r.x, 0.0f) << where;
            EXPECT_GE(r.y, 0.0f) << where;
            EXPECT_LE(r.x + r.w, float(shot.width)) << where;
            EXPECT_LE(r.y + r.h, float(shot.height)) << where;
            const double coverage = contrastCoverage(shot.pixels, r);
            EXPECT_GT(coverage, 0.04) << where;
            EXPECT_LT(coverage, 0.6) << where;
        }
}

} // namespace
} // namespace np
