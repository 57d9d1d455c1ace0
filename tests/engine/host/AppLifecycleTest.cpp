// Who hears that the game went behind other apps or came back, and when.
#include <gtest/gtest.h>

#include <string>

#include "engine/host/AppLifecycle.h"

namespace np {
namespace {

TEST(AppLifecycle, ListenersHearEachChangeOnceInTheOrderTheyCame) {
    AppLifecycle life;
    std::string heard;
    life.addListener([&](bool behind) { heard += behind ? "a+" : "a-"; });
    const int b = life.addListener([&](bool behind) { heard += behind ? "b+" : "b-"; });
    life.set(false); // in front already: nobody is told
    EXPECT_EQ(heard, "");
    life.set(true);
    life.set(true);
    EXPECT_TRUE(life.inBackground());
    EXPECT_EQ(heard, "a+b+");
    life.removeListener(b);
    life.set(false);
    EXPECT_EQ(heard, "a+b+a-");
    EXPECT_FALSE(life.inBackground());
}

TEST(AppLifecycle, AListenerMayRemoveItselfOrAnotherWhileTold) {
    AppLifecycle life;
    int first = 0, second = 0, third = 0;
    int secondId = 0, firstId = 0;
    firstId = life.addListener([&](bool) {
        ++first;
        life.removeListener(firstId);
        life.removeListener(secondId); // not told this time either
    });
    secondId = life.addListener([&](bool) { ++second; });
    life.addListener([&](bool) {
        ++third;
        life.addListener([&](bool) { ++third; }); // told from the next change on
    });
    life.set(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 1);
    life.set(false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(third, 3);
}

} // namespace
} // namespace np
