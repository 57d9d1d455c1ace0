// Bad content as a player would meet it: the real content folder with one file spoilt, and
// the game started on it. Every kind of content file refuses the same faults at start, with
// one line naming the file and the place, and exit status 1: never an abort, never a game
// that starts and fails later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ui/Ui.h"
#include "engine/ui/UiElements.h"
#include "tests/support/GameRig.h"
#include "tests/support/RunProgram.h"

namespace np {
namespace {

// A copy of the real content folder, to spoil.
struct ContentCopy {
    test::TempDir dir;
    std::filesystem::path root = dir.path() / "content";
    ContentCopy() { std::filesystem::copy(NEONPARK_CONTENT_DIR, root, std::filesystem::copy_options::recursive); }
    std::string read(const std::string& file) const {
        std::ifstream in(root / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
};

struct BadFile {
    const char* what;
    const char* file;
    std::string text;
    std::string line; // on stderr, the only one
};

std::string nested(int depth) {
    return R"({"objects": [{"name": "R", "components": [{"type": "UiElement", "size": )" + std::string(size_t(depth), '[') +
           std::string(size_t(depth), ']') + "}]}]}";
}

const BadFile kBadFiles[] = {
    {"settings: a number too large", "settings.json", R"({"appId": 1e309})",
     "settings.json: line 1, column 11: a number too large: 1e309"},
    {"build list: a number too large", "screens/build.json", R"({"screens": ["Consent", 1e309]})",
     "screens/build.json: line 1, column 25: a number too large: 1e309"},
    {"template: a number too large", "templates/FadePanel.json", R"({"objects": [{"name": "F", "scale": [1, 1, 1e400]}]})",
     "templates/FadePanel.json: line 1, column 44: a number too large: 1e400"},
    {"resource: a number too large", "resources/Fadein.json", "{\"objects\": [\n  {\"name\": \"F\", \"position\": [-1e309, 0, 0]}]}",
     "resources/Fadein.json: line 2, column 30: a number too large: -1e309"},
    {"animation: a number too large", "animations/Spinner.json", R"({"length": 1e309})",
     "animations/Spinner.json: line 1, column 12: a number too large: 1e309"},
    {"animation cut short (read only when first played, until now)", "animations/FadeOut.json", R"({"length": 0.5, "tra)",
     "animations/FadeOut.json: line 1, column 21: syntax error while parsing object key - invalid string: missing closing "
     "quote; last read: '\"tra'; expected string literal"},
    {"animation naming a handler that is not there", "animations/Spinner.json",
     R"({"length": 1, "events": [{"time": 0.5, "call": "DestroyFader.Nope"}]})",
     "animations/Spinner.json: events[0]: DestroyFader has no handler Nope without an argument"},
    {"resource nested 100000 deep", "resources/Fadein.json", nested(100000),
     "resources/Fadein.json: line 1, column 132: lists and objects nest more than 64 deep"},
    {"an unused template with a font size of 100000", "templates/Huge.json",
     R"({"objects": [{"name": "H", "components": [{"type": "TextLabel", "fontSize": 100000}]}]})",
     "templates/Huge.json: object 'H', component TextLabel, field 'fontSize': expected a number from 0 to 1000"},
};

class BadContentFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadContentFiles, StopTheGameAtStartWithOneLine) {
    const BadFile& c = GetParam();
    ContentCopy content;
    content.write(c.file, c.text);
    test::TempDir data;
    const test::ProgramRun run =
        test::runProgram("--headless --seconds 1 --content " + content.root.string() + " --data " + data.path().string());
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, c.line + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, BadContentFiles, testing::ValuesIn(kBadFiles));

TEST(BadContent, AFadeWhoseAnimationIsGoneLeavesTheMenuAfterItsLifetime) {
    // The fade over a screen change names its clip, which the screen check makes sure of;
    // the loading screen names its controller by a plain name, which can be gone.
    ContentCopy content;
    std::filesystem::remove(content.root / "animations/LoadingScreen.controller.json");
    test::RigSetup setup;
    setup.content = content.root;
    setup.screen = "P-Splash";
    setup.records = {{"Accepted", 1}};
    test::GameRig game(setup);
    game.seconds(8);
    ASSERT_EQ(game.screen(), "MainManu");
    EXPECT_EQ(game.objectsNamed("LoadingScreen"), 0) << "the overlay went after its lifetime";
    Button& play = game.get<Button>("PlayBtn");
    game.engine().ui().layout();
    EXPECT_EQ(game.engine().ui().hitTest(play.object().get<UiElement>()->screenRect().centre()).target, &play)
        << "the menu takes presses";
    EXPECT_TRUE(game.log().contains("animations/LoadingScreen.controller.json: no such file"));
}

} // namespace
} // namespace np
