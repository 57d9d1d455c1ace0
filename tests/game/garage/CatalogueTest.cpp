// The vehicle catalogue: the ownership records a fresh install starts with, and the lock
// state each vehicle reads from its record.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/TypeRegistry.h"
#include "game/garage/CarsProperties.h"
#include "game/records/Keys.h"
#include "tests/support/GameRig.h"

namespace np {
namespace {

// A screen with no vehicles of its own, so each test places exactly the ones it needs.
struct Catalogue : ::testing::Test {
    test::GameRig rig{"MainManu"};

    CarsProperties& vehicle(int carid, bool locked = false) {
        Object& o = rig.world().create("Vehicle" + std::to_string(carid));
        auto& c = static_cast<CarsProperties&>(
            rig.world().addComponent(o, rig.engine().context().types->of<CarsProperties>()));
        c.carid = carid;
        c.Locked = locked;
        rig.world().announce(o);
        return c;
    }
};

TEST_F(Catalogue, FirstStartOwnsOnlyTheFirstVehicleAndALaterStartKeepsPurchases) {
    ASSERT_FALSE(rig.records().hasKey("u1"));
    vehicle(3);
    rig.frames(1);
    EXPECT_EQ(rig.records().getInt("u1"), 1);
    for (int n = 2; n <= 10; ++n) {
        EXPECT_TRUE(rig.records().hasKey(keys::ownedCar(n))) << n;
        EXPECT_EQ(rig.records().getInt(keys::ownedCar(n)), 0) << n;
    }
    EXPECT_FALSE(rig.records().hasKey("u11"));

    rig.records().setInt("u4", 1); // bought in the garage
    rig.restart("MainManu");
    CarsProperties& bought = vehicle(4, true);
    rig.frames(1);
    EXPECT_EQ(rig.records().getInt("u4"), 1);
    bought.chkcars();
    EXPECT_FALSE(bought.Locked);
}

TEST_F(Catalogue, OnlyTheFirstRecordDecidesWhetherToInitialise) {
    rig.records().setInt("u1", 0);
    CarsProperties& fifth = vehicle(5);
    rig.frames(1);
    EXPECT_EQ(rig.records().getInt("u1"), 0);
    EXPECT_FALSE(rig.records().hasKey("u5"));
    EXPECT_FALSE(rig.records().hasKey("u2"));
    fifth.chkcars();
    EXPECT_TRUE(fifth.Locked); // a missing record reads as not owned
}

TEST_F(Catalogue, LockStateFollowsTheRecordOnlyForCarIdsOneToTen) {
    struct Case {
        int carid;
        std::optional<int> record; // the value stored under "u<carid>", if any
        bool before, after;
    };
    const Case cases[] = {
        {1, 1, true, false},   {2, 0, false, true},    {10, 1, true, false},   {10, 0, false, true},
        {6, 2, true, false},   {6, -1, true, false},   {7, std::nullopt, false, true},
        // Outside 1..10 nothing is read, even a record that happens to exist.
        {0, 0, false, false},  {0, 1, true, true},     {11, 0, false, false},  {11, 1, true, true},
        {-1, 0, false, false},
    };
    for (const Case& c : cases) {
        std::string key = keys::ownedCar(c.carid);
        if (c.record) rig.records().setInt(key, *c.record);
        CarsProperties& v = vehicle(c.carid, c.before);
        v.chkcars();
        EXPECT_EQ(v.Locked, c.after) << "carid " << c.carid << " record " << (c.record ? *c.record : 999);
    }
}

} // namespace
} // namespace np
