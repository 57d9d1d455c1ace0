// The quality governor: the moving average of the frame's duration, the frame rate of the
// UI pass, the single check a second after its screen starts and the table it decides by.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/render/RenderSettings.h"
#include "game/menus/Optimizer.h"
#include "tests/game/flow/FlowWorld.h"

namespace np {
namespace {

struct GovernorWorld : test::FlowWorld {
    // The level the settings dialog might have chosen before the check.
    static constexpr int kChosen = 2;

    GovernorWorld() {
        screens({{"Menu", R"({"objects": [{"name": "Governor", "components": [{"type": "Optimizer"}]}]})"}});
        start();
        render().setQualityLevel(kChosen);
    }
    Optimizer& governor() { return get<Optimizer>("Governor"); }
    // Frames of dt seconds each.
    void run(int n, float dt) {
        for (int k = 0; k < n; ++k) game().frame(dt);
    }
};

TEST(Optimizer, FramesOfOneLengthGiveTheAverageTTimesOneLessNinetyPercentToTheN) {
    for (float t : {1.0f / 60, 0.05f, 0.25f}) {
        GovernorWorld w;
        EXPECT_EQ(w.governor().deltaTime, 0.0f);
        EXPECT_EQ(w.governor().fps, 30.0f);
        int done = 0;
        for (int n : {1, 2, 10, 40}) {
            w.run(n - done, t);
            done = n;
            const double expected = t * (1 - std::pow(0.9, n));
            EXPECT_NEAR(w.governor().deltaTime, expected, expected * 1e-5) << "t " << t << ", n " << n;
            EXPECT_NEAR(w.governor().fps, 1 / expected, 1e-3 / expected) << "from this frame's UI pass";
        }
    }
}

// The check reads the rate of the UI pass before it, after as many frames as fill the
// second: at 20 a second the average has not settled and reads about 22.8, which is 3.
TEST(Optimizer, ASecondAfterTheScreenStartsTheMeasuredRateSetsTheLevelOnce) {
    struct Case {
        int rate; // steady frames a second
        float read;
        int level;
    };
    const Case cases[] = {{10, 15.35f, 1}, {20, 22.77f, 3}, {35, 35.9f, GovernorWorld::kChosen}, {45, 45.4f, 4},
                          {60, 60.1f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " frames a second");
        GovernorWorld w;
        const float t = 1.0f / float(c.rate);
        w.run(c.rate, t); // the screen's first frame and a second less one frame
        EXPECT_EQ(w.render().qualityLevel(), GovernorWorld::kChosen);
        EXPECT_NEAR(w.governor().fps, c.read, 0.05);
        w.run(1, t);
        EXPECT_EQ(w.render().qualityLevel(), c.level);
        // Once only: a level set later stays, however the rate goes.
        w.render().setQualityLevel(GovernorWorld::kChosen);
        w.run(5 * c.rate, t);
        EXPECT_EQ(w.render().qualityLevel(), GovernorWorld::kChosen);
    }
}

TEST(Optimizer, TheTableDecidesAtItsBoundsAndLeavesThirtyUpToFortyAlone) {
    const float infinite = std::numeric_limits<float>::infinity();
    const std::pair<float, int> rows[] = {{0.5f, 1},   {19.99f, 1}, {20, 3},  {29.99f, 3}, {30, 0},      {35, 0},
                                          {39.99f, 0}, {40, 4},     {49.99f, 4}, {50, 5},  {1000, 5}, {infinite, 5}};
    GovernorWorld w;
    for (auto [rate, level] : rows) {
        w.render().setQualityLevel(GovernorWorld::kChosen);
        w.governor().fps = rate;
        w.governor().chkquality();
        EXPECT_EQ(w.render().qualityLevel(), level ? level : GovernorWorld::kChosen) << rate;
        EXPECT_EQ(Optimizer::qualityFor(rate), level) << rate;
    }
}

TEST(Optimizer, EveryVisitToTheScreenMeasuresAndDecidesAgain) {
    GovernorWorld w;
    w.run(61, 1.0f / 60);
    ASSERT_EQ(w.render().qualityLevel(), 5);
    w.engine().screens().loadNow("Menu");
    w.run(1, 0.05f); // the old screen goes at the end of this frame
    EXPECT_EQ(w.governor().deltaTime, 0.0f) << "a new governor starts from 0";
    w.run(21, 0.05f);
    EXPECT_EQ(w.render().qualityLevel(), 3);
}

} // namespace
} // namespace np
