// The scenario steps about drawing, played against the real game content.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/scenario/RenderSteps.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/RenderError.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::filesystem::path& path) {
    // The first 24 bytes are enough: an 8-byte signature, the first chunk's length and type (4
    // each), then width at 16 and height at 20.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one under 24 bytes leaves the stream failed, so it also gives {0, 0}.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores numbers with the high byte first: 0, 0, 0, 160 reads as 160.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

struct Played {
    int failures = 0;
    std::string out;
};

// Plays the script in a new game and returns the failed steps with the printed text. With render
// set, a RenderError for want of a GL context passes through to the caller.
Played play(const test::TempDir& dir, const std::string& scenario, bool render) {
    auto file = dir.write("steps.scn", scenario);
    test::RigSetup setup;
    setup.width = 160;
    setup.height = 90;
    setup.render = render;
    const GameOptions options = test::gameOptions(setup, dir.path() / "data");
    Log log;
    log.toStderr(false);
    log.capture(true);
    std::ostringstream out;
    ScenarioPlayer player(file, options, log, out);
    // Both sets of steps are added before load() and play(), so the script's words have their
    // handlers by then.
    addCoreSteps(player);
    addRenderSteps(player);
    player.load();
    Played p;
    p.failures = player.play();
    p.out = out.str();
    return p;
}

TEST(RenderStepsTest, ScreenshotWritesThePictureOfARunThatDraws) {
    test::TempDir dir;
    // Nothing here creates the "shots" folder, so the test passes only if the step makes it.
    const auto shot = dir.path() / "shots" / "first.png";
    Played p;
    try {
        p = play(dir, "wait 0.2\nscreenshot " + shot.string() + "\nexpect quality 3\n", true);
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no GL context: " << e.what();
    }
    EXPECT_EQ(p.failures, 0) << p.out;
    EXPECT_EQ(pngSize(shot), std::make_pair(160, 90));
}

// Both failures are counted, so a failed step does not end the run. The quality is 3 even without
// drawing, which is why expecting 5 fails.
TEST(RenderStepsTest, InARunThatDrawsNothingTheStepsSayWhy) {
    test::TempDir dir;
    const auto shot = dir.path() / "none.png";
    Played p = play(dir, "screenshot " + shot.string() + "\nexpect quality 5\n", false);
    EXPECT_EQ(p.failures, 2);
    EXPECT_NE(p.out.find("steps.scn:1: screenshot " + shot.string() + ": this run draws nothing (play it with --headless --render)"),
              std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("steps.scn:2: expected quality 5, got quality 3"), std::string::npos) << p.out;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

} // namespace
} // namespace np
