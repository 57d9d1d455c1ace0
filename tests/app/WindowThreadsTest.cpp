// The game in a real window with its sound thread live (SDL's disk audio driver mixes the
// game's sounds into a file in real time): a few seconds of the gameplay screen, the car's
// engine sound playing, then a normal end. Under ThreadSanitizer (the tsan preset runs the
// "threads" label) a data race between the game and the mixer fails it; the reports of the
// software renderer's own threads are suppressed (window-tsan.supp).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Emulation.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

namespace np {
namespace {

using namespace std::chrono_literals;

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowThreads, AGameInAWindowWithItsSoundThreadEndsCleanly) {
    test::XDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no X display here, and Xvfb would not start";
    test::TempDir dir;
    const auto errors = dir.path() / "stderr.txt", sound = dir.path() / "sound.raw";
    std::vector<std::string> args = test::commandFor(NEONPARK_BIN);
    args.insert(args.end(), {"--data", (dir.path() / "data").string(), "--start", "GamePlay",
                             "--screen", "320x240"});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("DISPLAY", display.name().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
        ::setenv("LP_NUM_THREADS", "2", 1);
        const std::string tsan = std::string(NEONPARK_SOURCE_DIR) + "/tests/app/window-tsan.supp";
        ::setenv("TSAN_OPTIONS", ("suppressions=" + tsan + ":halt_on_error=0:exitcode=66").c_str(), 1);
        // The X and GL driver stack keeps allocations it never frees (GlLeaks.cpp tells).
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::freopen(errors.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // Until the mixer has written a second of sound (44.1 kHz, stereo floats), or 60 s.
    const auto until = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::error_code ec;
        if (std::filesystem::file_size(sound, ec) > 44100 * 2 * 4 && !ec) break;
        std::this_thread::sleep_for(20ms);
    }
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 1) GTEST_SKIP() << "no window here: " << readText(errors);
    ASSERT_FALSE(ended) << "the game ended by itself, status " << status << ": " << readText(errors);
    std::this_thread::sleep_for(1s); // the car on the course, its engine sound in the mix
    ::kill(child, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "still running a minute after SIGTERM: " << readText(errors);
        }
        std::this_thread::sleep_for(20ms);
    }
    const std::string err = readText(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << err;
    EXPECT_EQ(err.find("ThreadSanitizer"), std::string::npos) << err;
    EXPECT_GT(std::filesystem::file_size(sound), 44100u * 2 * 4) << "the sound thread mixed";
}

} // namespace
} // namespace np
