// The program's --ads and --push-message, run headless from the splash screen (which makes
// the ads bridge) and, for the push message, from the first screen (which has the push hook).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "tests/support/Emulation.h"
#include "tests/support/TempDir.h"

namespace np {
namespace {

struct ProgramRun {
    // Stays -1 when popen fails, and is -1 when the shell does not exit normally, so it matches
    // neither the 0 nor the 2 the tests expect.
    int status = -1;
    std::string out; // stderr and stdout together: the log
};

// Each run gets a fresh data folder, which lives until the program has ended. args goes to the
// shell as it stands: "nofill-after 1" becomes two words, and a value with a space needs its own
// quotes. popen reads only stdout, hence the 2>&1.
ProgramRun run(const std::string& args) {
    test::TempDir dir;
    std::string command;
    for (const std::string& word : test::commandFor(NEONPARK_EXECUTABLE)) command += word + " ";
    command += std::string("--headless --content ") + NEONPARK_CONTENT_DIR + " --data " + (dir.path() / "data").string() +
               " " + args + " 2>&1";
    ProgramRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) r.out.append(buffer, n);
    // The pipe has been read to its end by now; closing it earlier could stop the program with
    // SIGPIPE while it still logs.
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The text must reach the end of a log line but may start anywhere in it, so a prefix does no
// harm.
bool has(const ProgramRun& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }

TEST(AdsOptions, OffNofillAfterAndOnAsTheNetworkFills) {
    // "nofill-after 1" allows one fill, and the banner is expected to take it, so this case also
    // pins the order of the first loads.
    struct Case {
        const char* ads;
        bool banner, interstitial, video; // which of the three first loads fill
    } cases[] = {{"on", true, true, true}, {"off", false, false, false}, {"nofill-after 1", true, false, false}};
    for (const Case& c : cases) {
        const ProgramRun r = run(std::string("--start P-Splash --seconds 1 --ads ") + c.ads);
        EXPECT_EQ(r.status, 0) << c.ads << "\n" << r.out;
        EXPECT_EQ(has(r, "SDK banner loaded"), c.banner) << c.ads << "\n" << r.out;
        EXPECT_EQ(has(r, "SDK interstitial loaded"), c.interstitial) << c.ads << "\n" << r.out;
        EXPECT_EQ(has(r, "SDK rewarded video loaded"), c.video) << c.ads << "\n" << r.out;
        EXPECT_EQ(has(r, "SDK interstitial failed to load: no fill"), !c.interstitial) << c.ads << "\n" << r.out;
    }
}

TEST(AdsOptions, APushMessageArrivesFromItsSender) {
    const ProgramRun r = run("--seconds 4 --push-message 'Neon Lane'");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "Received Registration Token: ")) << r.out;
    EXPECT_TRUE(has(r, "Received a new message from: Neon Lane")) << r.out;
}

TEST(AdsOptions, AnUnknownAdsWordIsOneLineAndExitTwo) {
    // An unknown word, a missing number, a word in place of the number and a negative number.
    for (const char* bad : {"bogus", "nofill-after", "nofill-after x", "nofill-after -1"}) {
        const ProgramRun r = run(std::string("--ads ") + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.out.find("neonpark: --ads: expected on, off or nofill-after N"), std::string::npos) << r.out;
    }
}

} // namespace
} // namespace np
