// Termination signals end the game as quitting does: the real program, headless and in a
// window, is sent each signal while it runs, and its record store then holds what the game
// had set without saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/neonpark/EndSignals.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "tests/support/Emulation.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplay.h"

namespace np {
namespace {

using namespace std::chrono_literals;

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the process has its own handler for every one of the signals.
bool catchesAll(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        for (int s : kSignals)
            if (!(caught & (1ull << (s - 1)))) return false;
        return true;
    }
    return false;
}

// The status of the child once it has ended, or nothing when it is still running after `wait`.
std::optional<int> endOf(pid_t pid, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
    return status;
}


TEST(EndSignals, ASecondSignalWhileTheGameEndsEndsItAtOnce) {
    for (int s : kSignals) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            EndSignals endSignals;
            ::raise(s);
            if (EndSignals::received() != s) ::_exit(1);
            ::raise(s);
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s) << strsignal(s) << ": status " << status;
    }
}

struct RunCase {
    bool window;
    int signal;
};

std::string nameOf(const testing::TestParamInfo<RunCase>& info) {
    return std::string(info.param.window ? "Window" : "Headless") + sigabbrev_np(info.param.signal);
}

class SignalledRun : public testing::TestWithParam<RunCase> {};

TEST_P(SignalledRun, EndsNormallyWithThePendingRecordsSaved) {
    // qemu's user mode catches every signal itself, so /proc cannot tell when the game's
    // handlers are in place (ASecondSignalWhileTheGameEndsEndsItAtOnce still runs there).
    if (const char* emulator = test::emulator()) GTEST_SKIP() << "under " << emulator << ", the game's handlers cannot be seen";
    const auto [window, signal] = GetParam();
    std::optional<test::XDisplay> display;
    if (window) {
        display.emplace();
        if (display->name().empty()) GTEST_SKIP() << "no X display here, and Xvfb would not start";
    }
    test::TempDir dir;
    const auto data = dir.path() / "data";
    {
        // The garage writes "SelectedCar" 0 as it starts, without saving it; with the balance
        // and the catalogue already on record, nothing at its start saves.
        Log log;
        RecordStore store(data, log);
        store.setInt("SelectedCar", 3);
        store.setInt("coins", 500);
        store.setInt("u1", 1);
    }
    const auto logFile = dir.path() / "run.log", errors = dir.path() / "stderr.txt";
    std::vector<std::string> args = {NEONPARK_BIN, "--data", data.string(), "--start", "VehicleSelection",
                                     "--log", logFile.string(), "--screen", "320x240"};
    if (!window) args.insert(args.end(), {"--headless", "--seconds", "100000000"});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (display) {
            ::setenv("DISPLAY", display->name().c_str(), 1);
            // Under the sanitizers: the X and GL driver stack keeps allocations it never frees
            // and unloads before the leak check can name them (as GlLeaks.cpp tells); the
            // game's own code is the headless run's, whose leak check stays on.
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen(errors.c_str(), "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The handlers are in place before the game starts, and the loop runs a frame before it
    // looks at the flag: by the signal's turn, the garage has started.
    std::optional<int> ended;
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!catchesAll(child) && !(ended = endOf(child, 0ms)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(2ms);
    if (ended) {
        if (window && WIFEXITED(*ended) && WEXITSTATUS(*ended) == 1)
            GTEST_SKIP() << "no window here: " << readText(errors);
        FAIL() << "the game ended before the signal, status " << *ended << ": " << readText(errors);
    }
    ::kill(child, signal);
    ended = endOf(child, 30s);
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        FAIL() << "still running 30 s after " << strsignal(signal);
    }
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0)
        << "status " << *ended << " after " << strsignal(signal) << ": " << readText(errors);
    Log log;
    log.toStderr(false);
    EXPECT_EQ(RecordStore(data, log).getInt("SelectedCar"), 0) << "the garage's unsaved write was lost";
    EXPECT_NE(readText(logFile).find(std::string("neonpark: SIG") + sigabbrev_np(signal) + " received, ending the game"),
              std::string::npos)
        << readText(logFile);
}

std::vector<RunCase> runCases() {
    std::vector<RunCase> cases;
    for (bool window : {false, true})
        for (int s : kSignals) cases.push_back({window, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledRun, testing::ValuesIn(runCases()), nameOf);

} // namespace
} // namespace np
