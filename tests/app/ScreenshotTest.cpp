// Pictures of the real gameplay screen, drawn off screen by the whole game: day (level 1)
// and night (level 6), landscape and portrait. Each is written to the build folder as a PNG
// for a person to look at, and checked for what any player must see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneView.h"
#include "engine/ui/UiElements.h"
#include "tests/app/ScreenTour.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

// The HUD's labels that must read at a glance, light text on whatever lies behind them.
constexpr const char* readableLabels[] = {"CarTime", "ParkingSignalText"};

struct Shot {
    Snapshot pixels;
    Rect labels[std::size(readableLabels)];  // in pixels, as laid out
    Rect notice;                             // the save notice, when one was shown
    std::vector<Rect> controls;              // every button, pedal and wheel, with the notice
};

float luminance(const std::uint8_t* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

// A fresh install at `level`, two seconds into the gameplay screen, drawn once at w × h;
// with `diskFills`, the disk fills up and a save fails just before. Returns false with the
// reason when no GL context opens here.
bool shoot(int level, int w, int h, const std::string& file, Shot& shot, std::string& why, bool diskFills = false) {
    test::FaultyDisk disk;
    test::RigSetup setup = test::onLevel(level);
    setup.width = w;
    setup.height = h;
    setup.render = true;
    std::unique_ptr<test::GameRig> rig;
    try {
        rig = std::make_unique<test::GameRig>(setup);
    } catch (const RenderError& e) {
        why = e.what();
        return false;
    }
    rig->frames(120);
    if (diskFills) {
        disk.failWrites(SQLITE_FULL);
        rig->game().records().setInt("coins", 1000);
        rig->game().records().flush();
        rig->frame();
    }
    SceneView& view = *rig->game().view();
    view.draw();
    shot.pixels = view.readPixels();
    writePng(std::string(NEONPARK_SCREENSHOT_DIR) + "/" + file,
             PixelImage{shot.pixels.width, shot.pixels.height, shot.pixels.rgba});
    for (std::size_t i = 0; i < std::size(readableLabels); ++i) {
        Object* label = rig->world().findActive(readableLabels[i]);
        if (label && label->get<UiElement>()) shot.labels[i] = label->get<UiElement>()->screenRect();
    }
    if (diskFills) {
        shot.notice = rig->engine().ui().notice().screenRect();
        rig->world().forEachObject([&](Object& o) {
            const PointerTarget* control = o.get<PointerTarget>();
            if (control && control->isActiveAndEnabled() && o.get<UiElement>())
                shot.controls.push_back(o.get<UiElement>()->screenRect());
        });
    }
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

// Mean brightness of the top eighth of the picture, where the sky shows above the course.
double skyBrightness(const Snapshot& s) {
    double sum = 0;
    const int rows = s.height / 8;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < s.width; ++x) sum += luminance(s.at(x, y));
    return sum / (double(rows) * s.width);
}

struct Case {
    const char* file;
    int level, w, h;
    bool diskFills = false;
};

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
    static constexpr Case cases[] = {{"gameplay-day-landscape.png", 1, 1280, 720},
                                     {"gameplay-night-landscape.png", 6, 1280, 720},
                                     {"gameplay-day-portrait.png", 1, 720, 1280},
                                     {"gameplay-night-portrait.png", 6, 720, 1280},
                                     {"save-notice-landscape.png", 1, 1280, 720, true},
                                     {"save-notice-portrait.png", 6, 720, 1280, true}};
    static constexpr std::size_t kFirstNotice = 4;
    static void SetUpTestSuite() {
        for (const Case& c : cases) {
            Shot shot;
            if (!shoot(c.level, c.w, c.h, c.file, shot, skipped(), c.diskFills)) return;
            shots().push_back(std::move(shot));
        }
    }
    void SetUp() override {
        if (shots().size() < std::size(cases)) GTEST_SKIP() << "no GL context: " << skipped();
    }
};

TEST_F(Screenshot, EveryPictureIsAFullCourseNotABlankScreen) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Snapshot& s = shots()[i].pixels;
        EXPECT_EQ(s.width, cases[i].w) << cases[i].file;
        EXPECT_EQ(s.height, cases[i].h) << cases[i].file;
        EXPECT_GT(distinctColours(s), 300) << cases[i].file;
    }
}

// Light text in r, on screen, readable: glyphs cover a fair share of the box but not all of
// it, and the ground under every part of it is dark (a bright sky behind would swallow it).
void expectReadable(const Snapshot& s, const Rect& r, const std::string& where) {
    ASSERT_GT(r.w, 20.0f) << where << ": never laid out";
    EXPECT_GE(r.x, 0.0f) << where;
    EXPECT_GE(r.y, 0.0f) << where;
    EXPECT_LE(r.x + r.w, float(s.width)) << where;
    EXPECT_LE(r.y + r.h, float(s.height)) << where;
    const double coverage = textCoverage(s, r);
    EXPECT_GT(coverage, 0.04) << where;
    EXPECT_LT(coverage, 0.6) << where;
    for (const float background : backgroundAlong(s, r, 4)) EXPECT_LT(background, 90.0f) << where;
}

// The clock, and the hint over the sky, where a bright day could swallow it.
TEST_F(Screenshot, TheHudLabelsAreOnScreenAndReadableInBothOrientations) {
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (std::size_t k = 0; k < std::size(readableLabels); ++k)
            expectReadable(shots()[i].pixels, shots()[i].labels[k], std::string(cases[i].file) + ", " + readableLabels[k]);
}

bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// The save notice over the gameplay screen, clear of the HUD labels and the controls.
TEST_F(Screenshot, TheSaveNoticeIsReadableAndHidesNoLabelOrControl) {
    for (std::size_t i = kFirstNotice; i < std::size(cases); ++i) {
        const Shot& shot = shots()[i];
        expectReadable(shot.pixels, shot.notice, std::string(cases[i].file) + ", the save notice");
        for (std::size_t k = 0; k < std::size(readableLabels); ++k)
            EXPECT_FALSE(overlap(shot.notice, shot.labels[k])) << cases[i].file << ": over " << readableLabels[k];
        EXPECT_GT(shot.controls.size(), 5u) << cases[i].file;
        for (const Rect& control : shot.controls)
            EXPECT_FALSE(overlap(shot.notice, control))
                << cases[i].file << ": over the control at " << control.x << ", " << control.y;
    }
}

TEST_F(Screenshot, TheNightSkyIsDarkerThanTheDaySky) {
    EXPECT_LT(skyBrightness(shots()[1].pixels), skyBrightness(shots()[0].pixels) * 0.8);
    EXPECT_LT(skyBrightness(shots()[3].pixels), skyBrightness(shots()[2].pixels) * 0.8);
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

} // namespace
} // namespace np
