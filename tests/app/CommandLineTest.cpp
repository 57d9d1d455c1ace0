// What the command line answers a mistake with: one line a person can act on, naming the
// option, and exit status 2 (1 when the game itself cannot start); never a run that quietly
// does nothing, and never a hang, with or without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/RunProgram.h"

namespace np {
namespace {

struct Mistake {
    const char* what;
    std::string args;
    int status;
    std::string line; // all of stderr
};

const test::TempDir& scratch() {
    static test::TempDir dir; // an empty folder, and one made to hold a bad journal
    static bool made = [] {
        std::filesystem::create_directories(dir.path() / "empty");
        std::filesystem::create_directories(dir.path() / "data" / "records.db-wal");
        return true;
    }();
    (void)made;
    return dir;
}

std::vector<Mistake> mistakes() {
    const std::string at = scratch().path().string();
    return {
        {"seconds that are not a number", "--headless --seconds nan", 2,
         "neonpark: --seconds: 'nan': expected game seconds from 0 to 1000000000 (see --help)"},
        {"seconds past what a run takes", "--headless --seconds 1e18", 2,
         "neonpark: --seconds: '1e18': expected game seconds from 0 to 1000000000 (see --help)"},
        {"a screen too large to draw", "--headless --screen 16384x16384", 2,
         "neonpark: --screen 16384x16384: at most 8192 pixels on a side"},
        {"a screen that is no size", "--headless --screen wide", 2,
         "neonpark: --screen wide: expected WIDTHxHEIGHT in pixels, such as 1280x720"},
        {"a content folder that is empty", "--headless --content " + at + "/empty", 2,
         "neonpark: --content " + at + "/empty: not a content folder (it has no settings.json)"},
        {"a content folder that is not there", "--headless --content " + at + "/nowhere", 2,
         "neonpark: --content " + at + "/nowhere: no such folder"},
        {"a log that cannot be written", "--headless --log " + at + "/nowhere/game.log", 2,
         "neonpark: --log " + at + "/nowhere/game.log: cannot be opened (No such file or directory)"},
        {"a scenario with nothing in it", "--scenario /dev/null", 2, "/dev/null: no steps"},
        {"a scenario that is a folder", "--scenario " + at, 2, at + ": is a folder, not a scenario file"},
        {"a start screen the game does not have", "--headless --start Nowhere --data " + at + "/fresh", 1,
         "--start: no screen named \"Nowhere\" in screens/build.json"},
        {"a folder in place of the store's journal", "--headless --data " + at + "/data", 1,
         "records: " + at + "/data/records.db: the journal beside it, records.db-wal, is a folder or other non-file: "
                            "move it out of the way"},
    };
}

TEST(CommandLine, AMistakeIsOneLineAndAnExitStatus) {
    for (const Mistake& m : mistakes()) {
        const test::ProgramRun run = test::runProgram(m.args);
        EXPECT_EQ(run.status, m.status) << m.what << ": " << run.err;
        EXPECT_EQ(run.err, m.line + "\n") << m.what;
    }
}

TEST(CommandLine, AWindowRunThatCannotGoOnWithoutADisplayEndsWithTheLine) {
    // The message box the window run shows cannot open either: the line is all, at once.
    const std::string data = scratch().path().string() + "/data";
    for (const char* driver : {"x11", "offscreen"}) {
        const test::ProgramRun run = test::runProgram("--data " + data, std::string("DISPLAY= SDL_VIDEODRIVER=") + driver);
        EXPECT_EQ(run.status, 1) << driver << ": " << run.err;
        EXPECT_EQ(run.err, "records: " + data + "/records.db: the journal beside it, records.db-wal, is a folder or "
                                               "other non-file: move it out of the way\n") << driver;
    }
    const test::ProgramRun noWindow =
        test::runProgram("--data " + scratch().path().string() + "/fresh", "DISPLAY= SDL_VIDEODRIVER=x11");
    EXPECT_EQ(noWindow.status, 1) << noWindow.err;
    EXPECT_NE(noWindow.err.find("neonpark: cannot open a window ("), std::string::npos) << noWindow.err;
}

TEST(CommandLine, AStoreInAReadOnlyFolderIsNamedForTheFolder) {
    // The file may be written, but not the journal SQLite keeps beside it. Root writes
    // anywhere: as root the game runs as nobody, in a folder of nobody's.
    test::TempDir dir;
    const auto data = dir.path() / "data";
    ASSERT_EQ(test::runProgram("--headless --seconds 0 --data " + data.string()).status, 0);
    std::string prefix;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
        ASSERT_EQ(std::system(("chown -R 65534:65534 " + data.string()).c_str()), 0);
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    std::filesystem::permissions(data / "records.db", std::filesystem::perms(0666));
    std::filesystem::permissions(data, std::filesystem::perms(0555));
    const test::ProgramRun run = test::runProgram("--headless --seconds 0 --data " + data.string(), "", prefix);
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "records: " + data.string() + "/records.db: is in a read-only folder (the journal beside it "
                                                     "cannot be created)\n");
}

} // namespace
} // namespace np
