// The scenario player: lines it refuses before anything runs, and how it reports.
#include <gtest/gtest.h>

#include <sstream>

#include "app/scenario/ScenarioPlayer.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace np {
namespace {

struct ScenarioRun {
    test::TempDir dir;
    Log log;
    std::ostringstream out;
    std::filesystem::path file;

    explicit ScenarioRun(const std::string& text) {
        log.toStderr(false);
        log.capture(true);
        file = dir.write("s.scn", text);
    }
    GameOptions options() {
        GameOptions o;
        o.content = NEONPARK_CONTENT_DIR;
        o.data = dir.path() / "data";
        return o;
    }
    std::string loadError() {
        ScenarioPlayer p(file, options(), log, out);
        addCoreSteps(p);
        addGameSteps(p);
        try {
            p.load();
        } catch (const ScenarioError& e) {
            return e.what();
        }
        return "";
    }
    int play() {
        ScenarioPlayer p(file, options(), log, out);
        addCoreSteps(p);
        addGameSteps(p);
        p.load();
        return p.play();
    }
};

struct BadLine {
    const char* text;
    const char* error; // after "FILE:"
};

const BadLine kBadLines[] = {
    {"wait\n", "1: 'wait' takes 1 word(s) after it, got 0"},
    {"frames 3\nwait soon\n", "2: 'wait': 'soon' is not a number"},
    {"frames 2.5\n", "1: 'frames': '2.5' is not a whole number"},
    {"jump 3\n", "1: unknown step 'jump 3'"},
    {"expect colour Car0 red\n", "1: unknown step 'expect colour'"},
    {"expect text CarTime \"00:05\n", "1: a quoted text is not closed"},
    {"press\n", "1: 'press' takes 1 to 2 word(s) after it, got 0"},
    {"# fine\n\nexpect quit now\n", "3: 'expect quit' takes 0 word(s) after it, got 1"},
};

class BadScenarioLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadScenarioLines, AreRefusedBeforeAnythingRuns) {
    ScenarioRun r(GetParam().text);
    EXPECT_EQ(r.loadError(), r.file.string() + ":" + GetParam().error);
    EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "data")); // no game was started
}

INSTANTIATE_TEST_SUITE_P(Table, BadScenarioLines, testing::ValuesIn(kBadLines));

TEST(ScenarioReport, FailuresNameTheLineAndTheRunGoesOn) {
    ScenarioRun r("expect screen Nowhere\n"
          "set-record coins 250\n"
          "expect record coins 250\n"
          "expect record coins between 300 399\n"
          "expect no-record coins\n"
          "tap NoSuchButton\n"
          "expect record Name \"two words\"\n");
    EXPECT_EQ(r.play(), 5);
    std::string f = r.file.string();
    EXPECT_EQ(r.out.str(), f + ":1: expected screen Nowhere, got screen Consent\n" +
                               f + ":4: expected coins between 300 and 399, got 250\n" +
                               f + ":5: expected no record coins, got 250\n" +
                               f + ":6: tap NoSuchButton: no active object of that name\n" +
                               f + ":7: expected Name \"two words\", got no record\n" +
                               "1 passed, 5 failed\n");
}

TEST(ScenarioReport, RestartKeepsRecordsThroughANormalEnd) {
    ScenarioRun r("set-record coins 777\n"
          "restart-app\n"
          "expect record coins 777\n");
    EXPECT_EQ(r.play(), 0);
    EXPECT_EQ(r.out.str(), "1 passed, 0 failed\n");
}

} // namespace
} // namespace np
