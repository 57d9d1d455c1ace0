// The level's rules that need no screen: the clock as the HUD shows it and the reward bands.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelClock.h"

namespace np {
namespace {

// Checks two rules as plain functions, with no screen behind them: the text the clock gives for a
// time, and the coins drawn for a finishing time. Both tests walk a table of times set on and just
// below the edges where the result changes.
TEST(LevelClock, ShowsMinutesAndSecondsNeverWrappingIntoHours) {
    struct Case {
        float t;
        const char* shown;
    };
    // Fractions are cut, not rounded, so 599.99 still reads 09:59, and 6000 seconds reads 100:00.
    for (auto [t, shown] : {Case{0.0f, "00:00"}, Case{9.99f, "00:09"}, Case{59.9f, "00:59"}, Case{60.0f, "01:00"},
                            Case{65.4f, "01:05"}, Case{599.9f, "09:59"}, Case{599.99f, "09:59"}, Case{600.0f, "10:00"},
                            Case{6000.0f, "100:00"}})
        EXPECT_EQ(clockText(clockSeconds(t)), shown) << t;
}

TEST(Reward, EachTimeBandPaysWithinItsRangeAndReachesBothEnds) {
    struct Band {
        float t;
        int low, high; // inclusive
    };
    const Band bands[] = {{0.0f, 300, 399},   {59.99f, 300, 399}, {60.0f, 300, 349},  {119.9f, 300, 349},
                          {120.0f, 250, 299}, {180.0f, 200, 219}, {239.99f, 200, 219}, {240.0f, 60, 99},
                          {5000.0f, 60, 99}};
    // With at most 100 values in a band, 3000 draws practically cannot miss an end, and the fixed
    // seed makes each run repeat.
    Random random(7);
    for (const Band& b : bands) {
        int seenLow = INT32_MAX, seenHigh = INT32_MIN;
        for (int i = 0; i < 3000; ++i) {
            int r = GameManager::drawReward(b.t, random);
            ASSERT_GE(r, b.low) << b.t;
            ASSERT_LE(r, b.high) << b.t;
            seenLow = std::min(seenLow, r), seenHigh = std::max(seenHigh, r);
        }
        EXPECT_EQ(seenLow, b.low) << b.t;
        EXPECT_EQ(seenHigh, b.high) << b.t;
    }
}

} // namespace
} // namespace np
