// The desktop's stand-in for a phone's notch and rounded corners: --safe-area as the
// player writes it, and the game laid out inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <sys/wait.h>

#include "app/runner/SafeAreaText.h"
#include "engine/ui/UiElements.h"
#include "tests/support/Emulation.h"
#include "tests/support/GameRig.h"
#include "tests/support/TempDir.h"

namespace np {
namespace {

// Checks the safe area at three depths: the parser on bare text, the laid-out interface of a rig,
// and the real executable run through the shell. The parser cases need no game. The layout test
// builds two rigs from one setup that differ only in their insets, then compares their controls by
// name. The program test reads the exit status and the merged output of a child process.
TEST(SafeAreaOption, FourWholePixelCountsOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        SafeInsets insets;
    };
    const Case cases[] = {
        {"110,0,0,40", true, {110, 0, 0, 40}},
        {"0,0,0,0", true, {}},
        {"16384,1,2,3", true, {16384, 1, 2, 3}},
        {"110,0,0", false, {}},
        {"110,0,0,40,5", false, {}},
        {"110,0,0,40,", false, {}},
        {"-1,0,0,0", false, {}},
        {"1.5,0,0,0", false, {}},
        {"16385,0,0,0", false, {}},
        {"a,b,c,d", false, {}},
        {"110, 0,0,0", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted row holds a 7, so a refused text that wrote even one edge before failing
        // would show.
        SafeInsets got{7, 7, 7, 7};
        EXPECT_EQ(parseSafeArea(c.text, got), c.ok);
        const SafeInsets want = c.ok ? c.insets : SafeInsets{7, 7, 7, 7}; // untouched when refused
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
    }
    // The edges must leave at least one pixel each way: 639 + 640 leaves one column of 1280, and
    // 719 one row of 720. The next two leave nothing, 640 + 640 across and 700 + 20 down.
    EXPECT_TRUE(leavesRoom({639, 0, 640, 719}, 1280, 720));
    EXPECT_FALSE(leavesRoom({640, 0, 640, 0}, 1280, 720));
    EXPECT_FALSE(leavesRoom({0, 700, 0, 20}, 1280, 720));
}

// Where every control a finger can reach on the gameplay screen lies, by name.
std::map<std::string, Rect> controls(test::GameRig& rig) {
    // The rectangles read below come from the layout, so it has to run first.
    rig.engine().ui().layout();
    std::map<std::string, Rect> at;
    // Targets that are off or inactive are passed over, since no finger reaches them. Names are
    // the keys: of two controls with one name, the later drawn is kept.
    for (Object* o : rig.engine().ui().drawOrder())
        if (const auto* c = o->get<PointerTarget>(); c && c->isActiveAndEnabled())
            at[o->name()] = o->get<UiElement>()->screenRect();
    return at;
}

TEST(SafeAreaOption, TheHudMovesOutOfTheEdgesTheOptionsKeep) {
    test::RigSetup setup = test::onLevel(2);
    setup.width = 2400, setup.height = 1080;
    // Past the level's short intro, after which the HUD comes up.
    test::GameRig plain(setup);
    plain.seconds(1.5);
    // Changed only once the first rig has been built, so the two differ in nothing else.
    setup.safeArea = {300, 60, 120, 90};
    test::GameRig kept(setup);
    kept.seconds(1.5);
    ASSERT_TRUE(plain.active("Hud") && kept.active("Hud")) << "the HUD is not up";
    const Rect safe = kept.engine().ui().safeRect();
    EXPECT_EQ(safe.x, 300);
    EXPECT_EQ(safe.y, 60);
    EXPECT_EQ(safe.w, 2400 - 300 - 120);
    EXPECT_EQ(safe.h, 1080 - 60 - 90);
    const auto before = controls(plain), after = controls(kept);
    ASSERT_EQ(before.size(), after.size());
    int moved = 0;
    for (const auto& [name, r] : after) {
        SCOPED_TRACE(name);
        // Half a pixel of slack on every side allows for fractions in the float rectangles.
        EXPECT_GE(r.x, safe.x - 0.5f);
        EXPECT_GE(r.y, safe.y - 0.5f);
        EXPECT_LE(r.x + r.w, safe.x + safe.w + 0.5f);
        EXPECT_LE(r.y + r.h, safe.y + safe.h + 0.5f);
        // A name the plain rig lacks throws here, so equal counts with different names still fail
        // the test.
        const Rect& was = before.at(name);
        moved += was.x != r.x || was.y != r.y || was.w != r.w || was.h != r.h;
    }
    // Without this the test would pass on a layout that ignored the insets but happened to fit
    // inside them.
    EXPECT_GT(moved, 0) << "no control of the HUD sat where the safe area now keeps out";
}

// The status is the exit code, or -1 when the shell could not be started or the program did not
// exit by itself.
struct ProgramRun {
    int status;
    std::string out;
};

ProgramRun runGame(const std::string& args) {
    std::string command;
    // The words are joined with spaces and not quoted, so the shell would split a path that has a
    // space in it.
    for (const std::string& word : test::commandFor(NEONPARK_EXECUTABLE)) command += word + " ";
    // popen reads standard output alone; the redirection brings the error lines into the same
    // text.
    command += args + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (!run) return {-1, "cannot start " + command};
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, run)) out.append(buffer, n);
    // Reached only after the output has been read to its end: pclose waits for the program, which
    // could otherwise stall on a full pipe.
    const int status = pclose(run);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(SafeAreaOption, TheOptionReachesTheGameAndABadOneIsOneLine) {
    test::TempDir dir;
    const auto file = dir.write("safe.scn", "expect safe-area 110 0 0 40\nexpect screen Consent\n");
    const std::string scenario = "--content " + std::string(NEONPARK_CONTENT_DIR) + " --data " +
                                 (dir.path() / "data").string() + " --scenario " + file.string();
    const ProgramRun good = runGame(scenario + " --screen 2400x1080 --safe-area 110,0,0,40");
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_NE(good.out.find("2 passed, 0 failed"), std::string::npos) << good.out;
    struct Bad {
        const char* args;
        const char* line;
    };
    // The whole output is compared, so nothing of the scenario may be reported before the refusal.
    // In the second row 700 + 580 is exactly the height of 1280.
    const Bad bad[] = {
        {"--safe-area 110,0,0", "neonpark: --safe-area 110,0,0: expected LEFT,TOP,RIGHT,BOTTOM in whole pixels, "
                                "such as 110,0,0,40\n"},
        {"--screen 720x1280 --safe-area 0,700,0,580",
         "neonpark: --safe-area 0,700,0,580: leaves nothing of the 720x1280 screen between its edges\n"},
    };
    for (const Bad& b : bad) {
        const ProgramRun r = runGame(scenario + " " + b.args);
        EXPECT_EQ(r.status, 2) << b.args;
        EXPECT_EQ(r.out, b.line);
    }
}

} // namespace
} // namespace np
