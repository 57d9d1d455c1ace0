// The scenario player: lines it refuses before anything runs, and how it reports.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "app/scenario/AllSteps.h"
#include "app/scenario/ScenarioPlayer.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "tests/support/Emulation.h"
#include "tests/support/WholeGame.h"

namespace np {
namespace {

// Plays scenario texts and compares the report word for word. Each run writes its text to a
// temporary file, and every load or play makes a new player on that file, adds the steps, then
// loads. A line that cannot be understood ends the load with an exception before a game exists; a
// step that fails while playing is written to the output and counted in the result. The last test
// runs the real executable instead and reads its exit status.
struct ScenarioRun {
    test::TempDir dir;
    Log log;
    std::ostringstream out;
    std::filesystem::path file;

    // The log is kept off stderr, and captured so that a test can look through its lines
    // afterwards.
    explicit ScenarioRun(const std::string& text) {
        log.toStderr(false);
        log.capture(true);
        file = dir.write("s.scn", text);
    }
    // The data folder is only named here, not made, so its absence later shows that no game was
    // started.
    GameOptions options() { return test::gameOptions({}, dir.path() / "data"); }
    // Gives the message of the refusal, or an empty text when the file loads. Only ScenarioError
    // is caught; another exception fails the test.
    std::string loadError() {
        ScenarioPlayer p(file, options(), log, out);
        addAllSteps(p);
        try {
            p.load();
        } catch (const ScenarioError& e) {
            return e.what();
        }
        return "";
    }
    // Returns the number of failures. A text that does not load throws out of here, so it fails
    // the test instead of counting as a failed step.
    int play() {
        ScenarioPlayer p(file, options(), log, out);
        addAllSteps(p);
        p.load();
        return p.play();
    }
};

// The error starts with the line number, because the file's path and a colon are put before it
// when the two are compared.
struct BadLine {
    std::string text;
    std::string error; // after "FILE:"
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
    // Objects named by the fields that reference them.
    {"expect active GameManger.Cars[0]\n", "1: 'expect active': no component type GameManger"},
    {"tap GameManager.Carz[0]\n", "1: 'tap': GameManager has no field Carz"},
    {"expect active GameManager.Cars\n", "1: 'expect active': GameManager.Cars is a list: name one entry, as in GameManager.Cars[0]"},
    {"place GameManager.NeonParking[1] 0 0 0 0\n", "1: 'place': GameManager.NeonParking is one object, not a list: drop the [1]"},
    {"expect near GameManager.Night 0 0 0 1\n", "1: 'expect near': GameManager.Night is not a reference to an object"},
    {"place Car0 at GameManager.DontPlayVideo\n", "1: 'place': GameManager.DontPlayVideo is a process-wide flag, not a reference to an object"},
    {"expect active GameManager.Cars[-1]\n", "1: 'expect active': 'GameManager.Cars[-1]': an entry of a list is named Type.field[i], i a whole number from 0"},
    {"expect inactive .Cars\n", "1: 'expect inactive': '.Cars' is neither an object name nor Type.field"},
    // Plain fields and flags, and the values they take.
    {"expect field GameManager.Cars 1\n", "1: 'expect field': GameManager.Cars is not a plain field (true or false, a whole number, a number or a text)"},
    {"expect field GameManager.DontPlayVideo yes\n", "1: 'expect field': GameManager.DontPlayVideo takes true or false, not 'yes'"},
    {"set SceneLoader.lastSceneID 1.5\n", "1: 'set': SceneLoader.lastSceneID takes a 32-bit whole number, not '1.5'"},
    {"expect field AppgController.Time \"3\"\n", "1: 'expect field': AppgController.Time takes a number, not '3'"},
    {"set GameManager.Foo 1\n", "1: 'set': GameManager has no field Foo, and the game has no process-wide flag GameManager.Foo"},
    {"set DontPlayVideo false\n", "1: 'set': 'DontPlayVideo' is neither Type.field nor one of the game's process-wide flags"},
    {"set GameManager.Cars[0] 1\n", "1: 'set': GameManager.Cars: name a plain field, without [i]"},
    // The device.
    {"screen 720x\n", "1: 'screen': '720x' is not WIDTHxHEIGHT in pixels"},
    {"screen 0x1280\n", "1: 'screen': '0x1280' is not WIDTHxHEIGHT in pixels"},
    {"tilt 0\n", "1: 'tilt' takes 2 word(s) after it, got 1"},
    {"hold WheelGas soon\n", "1: 'hold': 'soon' is not a number"},
    {"expect tint Car0 1 1 1\n", "1: 'expect tint' takes 5 word(s) after it, got 4"},
    {"expect log-count GameOverTrue two\n", "1: 'expect log-count': 'two' is not a whole number"},
    {"kill now\n", "1: 'kill' takes 0 word(s) after it, got 1"},
    // Numbers a step cannot use: once they ran no frames, or placed at the origin.
    {"wait 1e10\n", "1: 'wait': '1e10' seconds is longer than a step may play (a day of game time)"},
    {"hold WheelGas 100000\n", "1: 'hold': '100000' seconds is longer than a step may play (a day of game time)"},
    {"drive 1 0 90000\n", "1: 'drive': '90000' seconds is longer than a step may play (a day of game time)"},
    {"frames 4294967296\n", "1: 'frames': '4294967296' is not a whole number in the 32-bit range"},
    {"frames 6000000\n", "1: 'frames': '6000000' frames is longer than a step may play (a day of game time)"},
    {"drive 1e39 0 1\n", "1: 'drive': '1e39' is not a number a step can use (beyond a float)"},
    {"place Car0 a b c d\n", "1: 'place': 'a' is not a number"},
    {"place Car0 1 2 3 nan\n", "1: 'place': 'nan' is not a number a step can use (beyond a float)"},
    {"place Car0 1 2\n", "1: 'place': expected NAME x y z yaw, or NAME at OTHER"},
    {"screen 16384x16384\n", "1: 'screen': '16384x16384': at most 8192 pixels on a side"},
    // Bad input is quoted, but not all of it.
    {"jump " + std::string(1000, 'x') + "\n", "1: unknown step 'jump " + std::string(195, 'x') + "...'"},
    {"frame-time\n", "1: 'frame-time' takes 1 word(s) after it, got 0"},
    {"expect fps sixty\n", "1: 'expect fps': 'sixty' is not a number"},
};

class BadScenarioLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadScenarioLines, AreRefusedBeforeAnythingRuns) {
    ScenarioRun r(GetParam().text);
    EXPECT_EQ(r.loadError(), r.file.string() + ":" + GetParam().error);
    EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "data")); // no game was started
}

INSTANTIATE_TEST_SUITE_P(Table, BadScenarioLines, testing::ValuesIn(kBadLines));

TEST(ScenarioFiles, WithoutAStepAreRefused) {
    // Blank lines and comments are not steps, so a file of nothing else is refused like an empty
    // one and cannot pass by checking nothing.
    for (const char* text : {"", "\n\n", "# a comment, and nothing to do\n"}) {
        ScenarioRun r(text);
        EXPECT_EQ(r.loadError(), r.file.string() + ": no steps") << text;
    }
    ScenarioRun folder("");
    // Points the run at its own temporary folder, which exists but cannot be read as a file.
    folder.file = folder.dir.path();
    EXPECT_EQ(folder.loadError(), folder.file.string() + ": is a folder, not a scenario file");
}

TEST(ScenarioFiles, AByteOrderMarkIsNotPartOfTheFirstStep) {
    // The literal is split after the third byte because "e" is a hexadecimal digit: written
    // together, the escape would run on into "expect".
    ScenarioRun r("\xEF\xBB\xBF" "expect screen Consent\n");
    EXPECT_EQ(r.play(), 0) << r.out.str();
    EXPECT_EQ(r.out.str(), "1 passed, 0 failed\n");
}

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
                               f + ":6: tap NoSuchButton: no object named NoSuchButton\n" +
                               f + ":7: expected Name \"two words\", got no record\n" +
                               "1 passed, 5 failed\n");
}

TEST(ScenarioReport, NamesThatCannotBeFollowedFailTheStep) {
    ScenarioRun r("expect active PotraitKroScreneko.consentObj\n"
                  "expect active EscapeScript.rateUsDialog\n"
                  "expect no-object EscapeScript.quitdialog\n"
                  "tap GameManager.PausedDialogue\n"
                  "set-record Level 2\n"
                  "load GamePlay\n"
                  "expect active GameManager.Cars[10]\n"
                  "expect no-object GameManager.Cars[10]\n"
                  "expect no-object GameManager.Cars[0]\n" // there, not yet out: no frame has run
                  "expect field GameManager.DontPlayVideo false\n"
                  "set SceneLoader.lastSceneID 3\n");
    EXPECT_EQ(r.play(), 7);
    std::string f = r.file.string();
    EXPECT_EQ(r.out.str(),
              f + ":2: expected EscapeScript.rateUsDialog active, got EscapeScript.rateUsDialog is not set\n" +
                  f + ":4: tap GameManager.PausedDialogue: no GameManager on this screen\n" +
                  f + ":7: expected GameManager.Cars[10] active, got GameManager.Cars[10] is past the end of a list of 10\n" +
                  f + ":8: expect no-object GameManager.Cars[10]: GameManager.Cars[10] is past the end of a list of 10\n" +
                  f + ":9: expected no object GameManager.Cars[0], got Car0 inactive\n" +
                  f + ":10: expected GameManager.DontPlayVideo false, got true\n" +
                  f + ":11: set: no SceneLoader on this screen\n" + "2 passed, 7 failed\n");
}

TEST(ScenarioReport, AKilledGameKeepsOnlyFlushedRecordsAndWaitsForARestart) {
    ScenarioRun r("set-record coins 250\n"
                  "load LevelSelection\n"  // its first-use "ulevels" flushes the coins too
                  "frames 1\n"
                  "set-record Level 3\n"
                  "kill\n"
                  "expect screen LevelSelection\n"
                  "restart-app\n"
                  "expect record coins 250\n"
                  "expect record ulevels 0\n"
                  "expect no-record Level\n");
    EXPECT_EQ(r.play(), 1);
    EXPECT_EQ(r.out.str(), r.file.string() + ":6: the game was killed: restart-app starts it again\n" +
                               "3 passed, 1 failed\n");
}

// Frames of a set length: wait counts them (four of 0.25 s make a second), the governor
// measures them: 1 / (0.25 × (1 − 0.9⁴)) is 11.63.
TEST(ScenarioReport, FrameTimeSetsWhatEveryLaterFrameReports) {
    // A length of 0 is a number, so the file loads and the step fails only when it is played,
    // leaving the frame length as it was. The first fps check then fails because that screen has
    // no Optimizer. The measured 11.6313 is near enough to 11.63 to pass, but not to 12.
    ScenarioRun r("frame-time 0\n"
          "expect fps 30\n"
          "frame-time 0.25\n"
          "load MainManu\n"
          "wait 1\n"
          "expect fps 11.63\n"
          "expect fps 12\n");
    EXPECT_EQ(r.play(), 3);
    std::string f = r.file.string();
    EXPECT_EQ(r.out.str(), f + ":1: frame-time: a frame takes more than 0 seconds\n" +
                               f + ":2: expected fps 30, got no Optimizer on this screen\n" +
                               f + ":7: expected fps 12, got fps 11.6313\n" +
                               "1 passed, 3 failed\n");
}

TEST(ScenarioReport, RestartKeepsRecordsThroughANormalEnd) {
    // The counterpart of the kill: coins is set and nothing in the text flushes it before the
    // restart, yet it is still on record, because the game is ended normally first.
    ScenarioRun r("set-record coins 777\n"
          "restart-app\n"
          "expect record coins 777\n");
    EXPECT_EQ(r.play(), 0);
    EXPECT_EQ(r.out.str(), "1 passed, 0 failed\n");
}

TEST(GameStart, AnUnknownStartScreenIsOneErrorLineAndNothingElse) {
    ScenarioRun r("");
    // The scenario file plays no part here; the run only lends its options, log and temporary
    // folder to a game built directly.
    GameOptions o = r.options();
    o.startScreen = "Nowhere";
    try {
        // The constructor itself must throw. Reaching the next line means that a game was started.
        Game game(o, r.log);
        ADD_FAILURE() << "the game started on no screen";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "--start: no screen named \"Nowhere\" in screens/build.json");
    }
    // The message travels in the exception alone. If the log named the screen too, a player would
    // read the same mistake twice.
    for (const std::string& line : r.log.captured()) EXPECT_EQ(line.find("Nowhere"), std::string::npos) << line;
}

// To the main menu, where the scene loader is, then a load of a build position the game
// lacks: the loader's task ends with a fault in the step on line 4.
const std::string kToTheMenuAndAFault = "tap CheckBox\ntap AcceptBtn\nwait 2.6\ncall SceneLoader LoadScene 42\n";
// The fault as the report words it, after the number of the step it is charged to.
const std::string kTheFault = "fault: task on SceneLoader: no screen at build position 42 to load";

// The lines leave out the closing count of passes and failures, which the test cuts off before
// comparing.
struct FaultCase {
    const char* what;
    std::string after; // the lines after kToTheMenuAndAFault
    int failures;
    std::vector<std::string> lines; // after "FILE:"
};

const FaultCase kFaultCases[] = {
    {"unexpected, it fails the run at its step", "wait 1\nexpect screen MainManu\n", 1, {"4: " + kTheFault}},
    {"expected among the checks after it", "wait 1\nexpect screen MainManu\nexpect fault \"position 42\"\n", 0, {}},
    {"expected with another text", "expect fault \"position 7\"\n", 2,
     {"5: expected a fault \"position 7\", got \"task on SceneLoader: no screen at build position 42 to load\"",
      "4: " + kTheFault}},
    {"expected too late, after the next step", "expect screen MainManu\nwait 1\nexpect fault \"position 42\"\n", 2,
     {"4: " + kTheFault, "7: expected a fault \"position 42\", got no fault"}},
};

class ScenarioFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ScenarioFaults, FailTheRunUnlessExpected) {
    ScenarioRun r(kToTheMenuAndAFault + GetParam().after);
    EXPECT_EQ(r.play(), GetParam().failures);
    std::string want;
    for (const std::string& line : GetParam().lines) want += r.file.string() + ":" + line + "\n";
    const std::string out = r.out.str();
    // Drops the last line. The search starts before the final newline and finds the one that ends
    // the line above. When the count is the only line, nothing is found, and npos + 1 wraps to 0,
    // which leaves an empty text as the second row wants.
    EXPECT_EQ(out.substr(0, out.rfind('\n', out.size() - 2) + 1), want);
}

// The cases are named by index, since their descriptions have spaces and commas, which a test name
// may not contain.
INSTANTIATE_TEST_SUITE_P(Table, ScenarioFaults, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The program itself: a scenario with an unexpected fault exits 1, naming the step.
TEST(ScenarioProgram, AnUnexpectedFaultMakesItExitWithOne) {
    test::TempDir dir;
    const auto file = dir.write("fault.scn", kToTheMenuAndAFault + "expect screen MainManu\n");
    // The command can be more than one word, for instance where the program has to be run through
    // an emulator.
    std::string command;
    for (const std::string& word : test::commandFor(NEONPARK_EXECUTABLE)) command += word + " ";
    // Stderr is thrown away, so that the text compared below is the scenario report and nothing of
    // the log.
    command += "--scenario " + file.string() + " --content " + NEONPARK_CONTENT_DIR + " --data " +
               (dir.path() / "data").string() + " 2>/dev/null";
    FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string out;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, run)) out.append(buffer, n);
    const int status = pclose(run);
    // An end by a signal has no exit status, so it is ruled out before the status is read.
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    // The three passes are the two taps and the last check. The wait and the call are not counted
    // when they work, and the failure is the fault charged to the call. The check after it still
    // runs, so a fault does not stop the scenario.
    EXPECT_EQ(out, file.string() + ":4: " + kTheFault + "\n3 passed, 1 failed\n");
}

} // namespace
} // namespace np
