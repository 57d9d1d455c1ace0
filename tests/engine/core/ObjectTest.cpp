// Object poses, hierarchy and references.
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace np {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Objects : testing::Test {
    Context context;
    World world{context};
};

TEST_F(Objects, ChildPoseFollowsParent) {
    Object& bay = world.create("Bay");
    Object& marker = world.create("Front", &bay);
    marker.setLocalPosition({0, 0, 2});
    bay.setPosition({10, 0, 5});
    bay.setRotation(quatFromYawDegrees(90));
    expectNear(marker.position(), {12, 0, 5}); // +Z turned 90 degrees points along +X
    marker.setPosition({0, 0, 0});
    expectNear(marker.localPosition(), {5, 0, -10}); // world pose written back into local
}

TEST_F(Objects, TurnToFacePointsForwardAtTheTarget) {
    Object& arrow = world.create("Arrow");
    arrow.setPosition({1, 0, 1});
    for (Vec3 target : {Vec3(1, 0, 9), Vec3(-5, 0, 1), Vec3(4, 3, -2)}) {
        arrow.turnToFace(target);
        expectNear(arrow.rotation() * Vec3(0, 0, 1), glm::normalize(target - arrow.position()));
    }
}

TEST_F(Objects, RotateLocalTurnsAboutTheOwnAxis) {
    Object& o = world.create("Turntable");
    o.setRotation(quatFromEulerDegrees({0, 0, 90})); // lying on its side
    o.rotateLocal({0, 90, 0});                        // about its own up, now world X
    expectNear(o.rotation() * Vec3(0, 1, 0), {-1, 0, 0});
    expectNear(o.rotation() * Vec3(0, 0, 1), {0, 1, 0});
}

TEST_F(Objects, ReferenceToADestroyedObjectReadsMissing) {
    Object& o = world.create("Gone");
    ObjectRef ref(o);
    world.destroyNow(o);
    Object& reuse = world.create("New"); // may take the same slot
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THROW(ref->setActive(true), MissingObject);
    EXPECT_EQ(world.findAny("New"), &reuse);
    // The shorthands are null-safe, for a gone object as for an unset reference, and never
    // reach an object that took the gone one's slot.
    reuse.setActive(false);
    for (const ObjectRef& r : {ref, ObjectRef{}}) {
        EXPECT_NO_THROW(r.setActive(true));
        EXPECT_FALSE(r.activeSelf());
    }
    EXPECT_FALSE(reuse.activeSelf());
}

TEST_F(Objects, ADefaultIdIsNoObjectNotTheFirstOne) {
    Object& first = world.create("First"); // slot 0
    EXPECT_TRUE(first.id());
    EXPECT_FALSE(ObjectId{});
    EXPECT_EQ(world.find(ObjectId{}), nullptr);
    EXPECT_EQ(ObjectRef().get(), nullptr);
    EXPECT_NE(first.id().packed(), 0u) << "a body's owner id of 0 means no owner";
    EXPECT_EQ(ObjectId::unpack(first.id().packed()), first.id());
}

TEST_F(Objects, ActiveInHierarchyNeedsEveryAncestor) {
    Object& root = world.create("Root");
    Object& mid = world.create("Mid", &root);
    Object& leaf = world.create("Leaf", &mid);
    world.announce(root);
    EXPECT_TRUE(leaf.activeInHierarchy());
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_EQ(world.findActive("Leaf"), nullptr);
    EXPECT_EQ(world.findAny("Leaf"), &leaf);
    mid.setActive(true);
    EXPECT_EQ(world.findActive("Leaf"), &leaf);
}

TEST(RandomRange, StaysInRangeAndRepeatsForASeed) {
    Random a(42), b(42);
    for (int i = 0; i < 2000; ++i) {
        int v = a.range(300, 400);
        ASSERT_GE(v, 300);
        ASSERT_LT(v, 400);
        ASSERT_EQ(v, b.range(300, 400));
    }
    EXPECT_EQ(a.range(5, 5), 5); // empty range
    // Both ends of a small range come up.
    bool low = false, high = false;
    for (int i = 0; i < 200; ++i) {
        int v = a.range(60, 62);
        low |= v == 60, high |= v == 61;
    }
    EXPECT_TRUE(low && high);
}

} // namespace
} // namespace np
