// The content check of a game's start: every screen, template and resource file is read and
// checked, at once or on a thread of its own while the first screen loads, and a fault
// anywhere is the same one line either way.
#include <gtest/gtest.h>

#include <functional>

#include "engine/screens/SceneFile.h"
#include "engine/screens/Screens.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

using Checks = Screens::Checks;

// What the check throws, wherever it throws it; empty when nothing is wrong.
std::string faultOf(const std::function<void()>& start) {
    try {
        start();
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

struct Spoilt {
    const char* what;
    const char* file;
    const char* text;
    const char* line;
};

const Spoilt kSpoilt[] = {
    {"a later screen", "screens/Later.json", R"({"objects": [{"name": "L", "scale": [1, 1]}]})",
     "screens/Later.json: object 'L' (objects[0]): 'scale' must be a list of 3 numbers"},
    {"an unused template", "templates/Unused.json", R"({"objects": [{"name": "U", "components": [{"type": "Nope"}]}]})",
     "templates/Unused.json: object 'U' (objects[0]): unknown component type 'Nope'"},
    {"a resource cut short", "resources/Cut.json", R"({"objects": [)",
     "resources/Cut.json: line 1, column 14: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
};

class SpoiltFile : public testing::TestWithParam<Spoilt> {};

TEST_P(SpoiltFile, TheFirstScreenLoadsAndTheCheckEndsWithTheSameLineAsAtOnce) {
    const Spoilt& c = GetParam();
    const auto fill = [&](test::EngineFixture& f) {
        f.screens({{"First", R"({"objects": [{"name": "Shown"}]})"}, {"Later", R"({"objects": []})"}});
        f.dir.write(c.file, c.text);
    };
    test::EngineFixture atOnce;
    fill(atOnce);
    const std::string line = faultOf([&] { atOnce.engine->screens().loadBuildList(Checks::AtOnce); });
    EXPECT_EQ(line, c.line) << c.what;

    test::EngineFixture background;
    fill(background);
    Screens& screens = background.engine->screens();
    screens.loadBuildList(Checks::InBackground);
    ASSERT_TRUE(screens.loadNow(0)) << c.what;
    screens.applyPending();
    EXPECT_NE(background.engine->world().findAny("Shown"), nullptr) << c.what << ": the first screen is up";
    EXPECT_EQ(faultOf([&] { background.frames(1); }), line) << c.what << ": the first frame ends the check";
    EXPECT_EQ(faultOf([&] { background.frames(1); }), "") << c.what << ": and says it once";
}

INSTANTIATE_TEST_SUITE_P(Table, SpoiltFile, testing::ValuesIn(kSpoilt));

TEST(ScreenChecks, AListedScreenThatIsNotThereStopsTheStartAtOnceEitherWay) {
    for (const Checks checks : {Checks::AtOnce, Checks::InBackground}) {
        test::EngineFixture f;
        f.screens({{"First", R"({"objects": []})"}});
        f.dir.write("screens/build.json", R"({"screens": ["First", "Gone"]})");
        EXPECT_EQ(faultOf([&] { f.engine->screens().loadBuildList(checks); }), "screens/Gone.json: no such file");
    }
}

TEST(ScreenChecks, TheFilesReadInTheBackgroundAreTheOnesLaterScreensUse) {
    test::EngineFixture f;
    f.screens({{"First", R"({"objects": [{"name": "A", "template": "piece"}]})"},
               {"Later", R"({"objects": [{"name": "B", "template": "piece"}]})"}});
    f.dir.write("templates/piece.json", R"({"objects": [{"name": "P"}]})");
    Screens& screens = f.engine->screens();
    screens.loadBuildList(Checks::InBackground);
    const auto first = screens.file("screens", "First");
    screens.finishChecks();
    EXPECT_EQ(screens.file("screens", "First"), first) << "what the first screen read stays";
    const auto later = screens.file("screens", "Later");
    // The files no longer exist on disk: the screen is built from what the check read.
    std::filesystem::remove_all(f.dir.path() / "screens");
    std::filesystem::remove_all(f.dir.path() / "templates");
    EXPECT_EQ(screens.file("screens", "Later"), later);
    ASSERT_TRUE(screens.loadNow("Later"));
    screens.applyPending();
    EXPECT_NE(f.engine->world().findAny("B"), nullptr);
}

} // namespace
} // namespace np
