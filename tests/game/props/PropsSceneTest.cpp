// The props drawn: a demo car park (cars, cones, barriers, kerbs and bays under lamps, with
// a HUD) by day and by night, as pictures in the build folder to look at.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/props/PropMeshes.h"
#include "tests/engine/render/SceneFixture.h"

namespace np {
namespace {

class PropsScene : public SceneTest {
protected:
    void addTypes(TypeRegistry& types) override { registerProps(types); }
};

// The demo screen, day and night, as pictures in the build folder to look at.
TEST_F(PropsScene, DemoScreenRendersDayAndNight) {
    width = 1280, height = 720;
    std::ifstream in(std::filesystem::path(NEONPARK_PROPS_TEST_DIR) / "DemoScreen.json");
    std::stringstream text;
    text << in.rdbuf();
    start(text.str());
    const std::filesystem::path out = NEONPARK_PROPS_TEST_OUTPUT;
    std::string error;
    drawn();
    ASSERT_TRUE(view->screenshot((out / "demo-day.png").string(), error)) << error;
    EXPECT_GT(view->drawnItems(), 150);
    EXPECT_GT(view->uiItems(), 20);
    ASSERT_TRUE(settings->setSky("Night"));
    drawn();
    ASSERT_TRUE(view->screenshot((out / "demo-night.png").string(), error)) << error;
    EXPECT_TRUE(std::filesystem::file_size(out / "demo-night.png") > 10000);
}

} // namespace
} // namespace np
