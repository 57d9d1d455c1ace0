/*
 * Steps a PhysicsWorld by hand and checks what it reports: poses, velocities, contact and trigger
 * events, ray, sphere and box queries, and a hash of its state. A test describes a body in a
 * BodyDef, gets a BodyId back and passes that id to later calls, while events name bodies by the
 * user number from the definition. The event lists cover the latest step alone, so they are read
 * after each step and gathered when a test spans several. The fixture supplies a ground and a
 * captured log; the wide ground and determinism tests build worlds of their own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"

namespace np {
namespace {

// gtest builds a new fixture for each test, so a test starts with the ground as its one body. That
// is why body counts below include one more than the test created.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        // Several tests provoke refusals on purpose, so their messages are captured for checking
        // and kept off the console.
        log.toStderr(false);
        log.capture(true);
        ground = world.create(groundDef(50.0f, 0.0f, kGroundUser));
    }

    // Sizes are half extents: the default is a 1 m cube that rests with its centre at y = 0.5. A
    // mass of 0 makes the body static, which several tests use for walls and roofs.
    BodyId box(glm::vec3 pos, float mass = 1.0f, std::uint64_t user = 2, glm::vec3 half = glm::vec3(0.5f)) {
        BodyDef d;
        d.shape = ShapeDef::box(half);
        d.mass = mass;
        d.position = pos;
        d.user = user;
        return world.create(d);
    }

    BodyId trigger(glm::vec3 pos, glm::vec3 half, std::uint64_t user = kTriggerUser) {
        BodyDef d;
        d.shape = ShapeDef::box(half);
        d.trigger = true;
        d.position = pos;
        d.user = user;
        return world.create(d);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    // Every trigger event over n steps, in order.
    std::vector<TriggerEvent> triggerEventsOver(int n) {
        std::vector<TriggerEvent> all;
        for (int i = 0; i < n; ++i) {
            world.step();
            // Copied after each step because the next step replaces the list. Reading it once at
            // the end would show only what happened in the last step.
            all.insert(all.end(), world.triggerEvents().begin(), world.triggerEvents().end());
        }
        return all;
    }

    // The lowest number in use, which lets the contact test pick the ground out of a pair with
    // std::min. Zero is left free, as it is the answer for an id that is no longer valid.
    static constexpr std::uint64_t kGroundUser = 1;
    static constexpr std::uint64_t kTriggerUser = 100;
    // Must stay above world, which is constructed with it and is destroyed first.
    Log log;
    PhysicsWorld world{log};
    BodyId ground;
};

struct RestCase {
    const char* name;
    ShapeDef shape;
    float restHeight;   // m, of the body origin once settled on the ground
};

TEST_F(PhysicsWorldTest, EveryShapeSettlesOnTheGroundAndReportsOneContactBegin) {
    const RestCase cases[] = {
        {"box", ShapeDef::box({0.5f, 0.25f, 0.5f}), 0.25f},
        {"sphere", ShapeDef::sphere(0.3f), 0.3f},
        {"cylinder", ShapeDef::cylinder(0.4f, 0.6f), 0.6f},
        // Two stacked boxes whose origin sits 0.2 m above the lower box's bottom.
        {"compound", ShapeDef::compound({{{0.5f, 0.2f, 0.5f}, {0, 0.0f, 0}}, {{0.2f, 0.2f, 0.2f}, {0, 0.4f, 0}}}), 0.2f},
    };
    std::uint64_t user = 10;
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        BodyDef d;
        d.shape = c.shape;
        // Bodies of earlier cases stay in the world, so each gets its own place: users 10, 11, 12
        // and 13 land at x = -10, -7, -4 and -1, too far apart to touch. Each starts half a metre
        // above its resting height.
        d.position = {static_cast<float>(user) * 3.0f - 40.0f, c.restHeight + 0.5f, 0};
        d.user = user;
        const BodyId id = world.create(d);
        ASSERT_TRUE(world.isValid(id));
        int begins = 0;
        for (int i = 0; i < 150; ++i) {
            world.step();
            for (const ContactEvent& e : world.contactEvents()) {
                // Which body of a pair comes first is not relied on, so the two are sorted by user
                // number before comparing.
                EXPECT_EQ(std::min(e.a, e.b), kGroundUser);
                EXPECT_EQ(std::max(e.a, e.b), user);
                ++begins;
            }
        }
        // Counted over the whole fall and rest: a contact that lasts must not be told again in
        // each step.
        EXPECT_EQ(begins, 1);
        EXPECT_NEAR(world.getPose(id)->position.y, c.restHeight, 0.01f);
        EXPECT_LT(glm::length(*world.linearVelocity(id)), 0.01f);
        ++user;
    }
}

TEST_F(PhysicsWorldTest, StaleIdsAreRejectedAndNeverReachTheSlotsNextBody) {
    const BodyId first = box({0, 2, 0}, 1.0f, 7);
    ASSERT_TRUE(world.destroy(first));
    const BodyId second = box({5, 2, 0}, 1.0f, 8);
    EXPECT_EQ(second.index, first.index);   // the slot is reused ...
    EXPECT_NE(second.generation, first.generation);   // ... under a new generation

    log.capture(true);
    EXPECT_FALSE(world.isValid(first));
    EXPECT_FALSE(world.destroy(first));
    EXPECT_FALSE(world.setPose(first, {{9, 9, 9}, {}}));
    EXPECT_FALSE(world.applyImpulse(first, {0, 100, 0}));
    EXPECT_FALSE(world.setKinematic(first, true));
    EXPECT_FALSE(world.getPose(first).has_value());
    // A default-made id counts as invalid too, so it can stand for no body, as the filtered ray
    // cases use it.
    EXPECT_FALSE(world.isValid(BodyId{}));
    EXPECT_EQ(world.user(first), 0u);
    EXPECT_FALSE(log.captured().empty());

    // The refused calls aimed at the reused slot. Had one got through, x would be 9 instead of 5,
    // or the body would be kinematic.
    EXPECT_EQ(world.getPose(second)->position.x, 5.0f);
    EXPECT_FALSE(world.isKinematic(second));
    EXPECT_EQ(world.user(second), 8u);
    EXPECT_EQ(world.bodyCount(), 2u);   // ground + second
}

TEST_F(PhysicsWorldTest, RejectsDefinitionsBulletCannotTake) {
    BodyDef negativeMass;
    negativeMass.mass = -1;
    BodyDef flatBox;
    // A zero half height gives a box without volume.
    flatBox.shape = ShapeDef::box({1, 0, 1});
    BodyDef emptyCompound;
    emptyCompound.shape = ShapeDef::compound({});
    for (const BodyDef* d : {&negativeMass, &flatBox, &emptyCompound}) {
        EXPECT_FALSE(world.isValid(world.create(*d)));
    }
    // One message for each refusal. Capturing began before the ground was created, so this also
    // shows that a good definition logs nothing.
    EXPECT_EQ(log.captured().size(), 3u);
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(PhysicsWorldTest, ImpulseAndVelocityAndTeleport) {
    const BodyId b = box({0, 0.5f, 0}, 2.0f);
    steps(5);
    ASSERT_TRUE(world.applyImpulse(b, {4, 0, 0}));   // 4 N·s on 2 kg
    // Read before any further step, so friction has had no time to act: 4 N·s divided by 2 kg is 2
    // m/s.
    EXPECT_NEAR(world.linearVelocity(b)->x, 2.0f, 1e-5f);

    const BodyPose there{{10, 3, -4}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0))};
    ASSERT_TRUE(world.setPose(b, there));
    // Teleporting clears the 2 m/s from the impulse, so a moved body does not carry its old motion
    // to the new place.
    EXPECT_EQ(glm::length(*world.linearVelocity(b)), 0.0f);
    EXPECT_EQ(world.getPose(b)->position, there.position);
    // The dot product of two unit quaternions is 1 when they are the same rotation with the same
    // sign.
    EXPECT_NEAR(glm::dot(world.getPose(b)->rotation, there.rotation), 1.0f, 1e-6f);

    // Static bodies take neither impulses nor velocities.
    EXPECT_FALSE(world.applyImpulse(ground, {0, 10, 0}));
    EXPECT_FALSE(world.setLinearVelocity(ground, {1, 0, 0}));
}

TEST_F(PhysicsWorldTest, KinematicBodyIsFrozenButSolidAndComesBackAtRest) {
    const BodyId shelf = box({0, 3, 0}, 5.0f, 20, {1.0f, 0.1f, 1.0f});
    steps(3);   // it has started to fall
    ASSERT_LT(world.linearVelocity(shelf)->y, 0.0f);
    ASSERT_TRUE(world.setKinematic(shelf, true));
    EXPECT_TRUE(world.isKinematic(shelf));
    const glm::vec3 frozenAt = world.getPose(shelf)->position;

    // The crate's underside starts 0.7 m above the shelf's centre, so it has 0.6 m to fall before
    // it meets the shelf's top. It lands only if the frozen shelf still collides.
    const BodyId crate = box(frozenAt + glm::vec3(0, 1.0f, 0), 1.0f, 21, glm::vec3(0.3f));
    steps(100);
    EXPECT_EQ(world.getPose(shelf)->position, frozenAt);
    EXPECT_NEAR(world.getPose(crate)->position.y, frozenAt.y + 0.1f + 0.3f, 0.01f);   // resting on it

    ASSERT_TRUE(world.setKinematic(shelf, false));
    EXPECT_FALSE(world.isKinematic(shelf));
    // The shelf was falling when it was frozen. That speed must not come back on release.
    EXPECT_EQ(glm::length(*world.linearVelocity(shelf)), 0.0f);
    steps(150);
    EXPECT_NEAR(world.getPose(shelf)->position.y, 0.1f, 0.01f);   // fell to the ground as a dynamic body
    // The shelf now lies with its top at 0.2, and the crate's half height of 0.3 puts its centre
    // at 0.5.
    EXPECT_NEAR(world.getPose(crate)->position.y, 0.5f, 0.02f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterOnceAndLeaveOnceEvenWhileTheBodySleepsInside) {
    trigger({0, 1, 0}, {2, 1, 2});
    const BodyId b = box({-10, 0.5f, 0}, 1.0f, 5);
    // The ground touches the trigger's underside at y = 0 all this time, so an empty list also
    // shows that static bodies are not reported.
    EXPECT_TRUE(triggerEventsOver(20).empty());

    world.setPose(b, {{0, 0.5f, 0}, {}});
    auto events = triggerEventsOver(400);   // long enough for the box to fall asleep inside
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Entered);
    EXPECT_EQ(events[0].trigger, kTriggerUser);
    EXPECT_EQ(events[0].other, 5u);
    // Makes sure the body really slept. Otherwise the single enter above would say nothing about
    // sleeping bodies, nor would the leave below.
    EXPECT_FALSE(world.isAwake(b));

    world.setPose(b, {{10, 0.5f, 0}, {}});
    events = triggerEventsOver(20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Left);
    EXPECT_EQ(events[0].other, 5u);
}

TEST_F(PhysicsWorldTest, TriggerNeedsRealContactNotOverlappingBoundingBoxes) {
    // A floor marking 2 cm thick and a kinematic car-sized box 3 cm above it: their
    // bounding boxes (with Bullet's margins) overlap, their shapes do not.
    trigger({0, 0.01f, 0}, {2, 0.01f, 3});
    BodyDef car;
    car.shape = ShapeDef::box({0.8f, 0.3f, 2.0f});
    // Gravity does not move a kinematic body, so the 3 cm gap holds through all 50 steps.
    car.kinematic = true;
    // Marking top 0.02, gap 0.03 and half height 0.3 put the centre at 0.35 and the underside at
    // 0.05.
    car.position = {0, 0.02f + 0.03f + 0.3f, 0};
    car.user = 9;
    const BodyId c = world.create(car);
    EXPECT_TRUE(triggerEventsOver(50).empty());

    world.setPose(c, {{0, 0.3f + 0.015f, 0}, {}});   // now dips 5 mm into the marking
    const auto events = triggerEventsOver(5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].other, 9u);
}

// Three static pairs overlap or touch here: box and trigger, box and ground, and the two boxes.
// None of them may show up in either list.
TEST_F(PhysicsWorldTest, StaticBodiesProduceNoEvents) {
    trigger({0, 1, 0}, {2, 1, 2});
    box({0, 0.5f, 0}, 0.0f, 30);                 // static, inside the trigger and on the ground
    box({0.5f, 0.5f, 0}, 0.0f, 31);              // static, overlapping the other static
    steps(1);
    EXPECT_TRUE(world.triggerEvents().empty());
    EXPECT_TRUE(world.contactEvents().empty());
}

struct LeaveCase {
    const char* name;
    bool destroyTrigger;   // otherwise act on the body inside
    bool destroy;          // otherwise disable
};

TEST_F(PhysicsWorldTest, RemovingEitherSideInsideATriggerGivesExactlyOneLeaveInTheNextStep) {
    const LeaveCase cases[] = {
        {"destroy body", false, true},
        {"disable body", false, false},
        {"destroy trigger", true, true},
        {"disable trigger", true, false},
    };
    std::uint64_t user = 40;
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases sit 10 m apart, at x = 0, 10, 20 and 30, while a trigger reaches 2 m to each side,
        // so one case cannot set off another's trigger.
        const float x = static_cast<float>(user - 40) * 10.0f;
        const BodyId t = trigger({x, 1, 0}, {2, 1, 2}, user + 1000);
        const BodyId b = box({x, 0.5f, 0}, 1.0f, user);
        auto events = triggerEventsOver(5);
        ASSERT_EQ(events.size(), 1u);

        const BodyId target = c.destroyTrigger ? t : b;
        if (c.destroy) {
            world.destroy(target);
        } else {
            world.setEnabled(target, false);
        }
        // Far more steps than the leave needs, so that a second one would be caught.
        events = triggerEventsOver(30);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].phase, TriggerPhase::Left);
        // In the destroy cases one side no longer exists by now, so the event must carry user
        // numbers remembered from when the pair met.
        EXPECT_EQ(events[0].trigger, user + 1000);
        EXPECT_EQ(events[0].other, user);

        if (!c.destroy) {   // back in the world, back inside the trigger
            world.setEnabled(target, true);
            events = triggerEventsOver(5);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].phase, TriggerPhase::Entered);
        }
        // In the destroy cases one of these ids is already stale, and that call is simply refused.
        world.destroy(t);
        world.destroy(b);
        // Steps once to use up any leave that removing the pair causes, so the next case starts
        // with an empty list.
        triggerEventsOver(1);
        ++user;
    }
}

TEST_F(PhysicsWorldTest, RaysSkipTriggersUnlessAskedAndSkipTheIgnoredBody) {
    const BodyId t = trigger({0, 1, 0}, {1, 1, 1});
    const BodyId roof = box({0, 3, 0}, 0.0f, 50, {1, 0.1f, 1});

    // The two points are the ray's start and end. With triggers skipped and the roof ignored, it
    // passes both and reaches the ground at y = 0.
    auto hit = world.raycast({0, 10, 0}, {0, -10, 0}, true, roof);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    // Triggers count now, and with the roof still ignored the trigger's top at y = 2 comes first.
    hit = world.raycast({0, 10, 0}, {0, -10, 0}, false, roof);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, t);

    hit = world.raycast({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->user, 50u);

    // Ends at y = 5, above the roof's top at 3.1, so a ray must not reach past its end point.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 5, 0}).has_value());
}

// A filter picks what a ray may hit, triggers among them: a body it turns down neither
// stops the ray nor hides what lies behind, and the ignored body stays ignored.
TEST_F(PhysicsWorldTest, AFilteredRayHitsOnlyWhatItsFilterTakes) {
    // The three stand in a row along the ray, with front faces at z = 1.8, 3.8 and 5.8. Turning
    // one down should give the next one behind it.
    const BodyId near = trigger({0, 1, 2}, {1, 1, 0.2f}, 7);
    const BodyId mid = trigger({0, 1, 4}, {1, 1, 0.2f}, 8);
    const BodyId far = box({0, 1, 6}, 0.0f, 9, {1, 1, 0.2f});
    struct Case {
        const char* what;
        std::uint64_t refused; // 0: none
        bool triggers;         // triggers may be hit at all
        BodyId ignore;
        BodyId expected;       // invalid: no hit
    };
    const Case cases[] = {
        {"everything", 0, true, {}, near},
        {"not the nearest trigger", 7, true, {}, mid},
        {"no triggers", 0, false, {}, far},
        {"no triggers, the solid ignored", 0, false, far, {}},
        {"no triggers, the solid refused", 9, false, {}, {}},
    };
    for (const Case& c : cases) {
        // The lambda captures nothing and gets its case through the context pointer, so the case
        // has to live until the ray call returns.
        const RayFilter filter{[](const void* ctx, std::uint64_t user, bool isTrigger) {
                                   const Case& k = *static_cast<const Case*>(ctx);
                                   return user != k.refused && (k.triggers || !isTrigger);
                               },
                               &c};
        const auto hit = world.raycast({0, 1, 0}, {0, 1, 10}, filter, c.ignore);
        // Rows that expect no hit hold a default id, which is not valid, so one comparison serves
        // both kinds of row.
        ASSERT_EQ(hit.has_value(), world.isValid(c.expected)) << c.what;
        if (hit) {
            EXPECT_EQ(hit->body, c.expected) << c.what;
        }
    }
}

// A swept ball finds a thin post a ray beside it misses, stops where its surface meets the
// post, and heeds the filter as a ray does.
TEST_F(PhysicsWorldTest, ASweptBallFindsWhatARayBesideItMisses) {
    // The post spans x = 0.2 to 0.3. The path runs along x = 0, so a ray misses it by 0.2 m while
    // a ball of radius 0.3 reaches it.
    const BodyId post = trigger({0.25f, 1, 3}, {0.05f, 1, 0.05f}, 7);
    // An empty filter turns nothing down, triggers included.
    const RayFilter all{};
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 1, 10}, all).has_value());
    const auto hit = world.sweepSphere({0, 1, 0}, {0, 1, 10}, 0.3f, all);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, post);
    // The ball's centre stops where its surface touches the post's near corner: 0.2 m off
    // its path, so sqrt(0.3² - 0.2²) short of the post's face at z = 2.95.
    EXPECT_NEAR(hit->fraction * 10, 2.95f - std::sqrt(0.09f - 0.04f), 0.01f);
    const RayFilter solidOnly{[](const void*, std::uint64_t, bool isTrigger) { return !isTrigger; }, nullptr};
    EXPECT_FALSE(world.sweepSphere({0, 1, 0}, {0, 1, 10}, 0.3f, solidOnly).has_value());
}

// A look in a box finds what the filter takes whose bounds reach into it, and nothing else.
TEST_F(PhysicsWorldTest, ABoxLookFindsOnlyWhatItsFilterTakesWithinTheBox) {
    const BodyId post = trigger({0, 1, 3}, {0.1f, 1, 0.1f}, 7);
    box({0, 1, 8}, 0.0f, 9, {2, 1, 0.1f}); // a wall beyond it
    const RayFilter all{};
    const RayFilter noTriggers{[](const void*, std::uint64_t, bool isTrigger) { return !isTrigger; }, nullptr};
    struct Case {
        const char* what;
        // The smallest and largest corners. The cases keep y at 0.5 or more, clear of the ground's
        // top at 0, so the ground cannot be what is found.
        glm::vec3 lo, hi;
        const RayFilter* filter;
        BodyId ignore;
        bool found;
    };
    const Case cases[] = {
        {"the post", {-1, 0.5f, 2}, {1, 1.5f, 4}, &all, {}, true},
        {"the post, but triggers refused", {-1, 0.5f, 2}, {1, 1.5f, 4}, &noTriggers, {}, false},
        {"the post, ignored", {-1, 0.5f, 2}, {1, 1.5f, 4}, &all, post, false},
        {"between the post and the wall", {-1, 0.5f, 4}, {1, 1.5f, 7.5f}, &all, {}, false},
        {"the wall", {-1, 0.5f, 4}, {1, 1.5f, 8}, &noTriggers, {}, true},
        {"above the ground, nothing", {-1, 0.5f, -6}, {1, 1.5f, -2}, &all, {}, false},
    };
    // The wall's near face is at z = 7.9: a box ending at 7.5 stops 0.4 short of it, and one
    // ending at 8 reaches 0.1 into it.
    for (const Case& c : cases) EXPECT_EQ(world.anyInBox(c.lo, c.hi, *c.filter, c.ignore), c.found) << c.what;
}

TEST(PhysicsRaycast, HitsAWideGroundPreciselyAnywhere) {
    Log log;
    log.toStderr(false);
    PhysicsWorld w(log);
    w.create(groundDef(300.0f, 0.25f));
    // The second component is used as world z. The points run from the middle to near the edge,
    // where a very large shape is most likely to lose precision.
    for (const glm::vec2 at : {glm::vec2(0, 0), glm::vec2(0.37f, -1.2f), glm::vec2(120, 45), glm::vec2(-280, 290)}) {
        const auto hit = w.raycast({at.x, 0.9f, at.y}, {at.x, 0.1f, at.y});
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0.25f, 2e-4f) << at.x << "," << at.y;
    }
}

// A small pile of mixed bodies that collide in a chaotic way.
std::uint64_t pileHash(int steps, float nudge) {
    // Each call builds its own log and world, so nothing carries over from one run to the next.
    Log log;
    log.toStderr(false);
    PhysicsWorld w(log);
    w.create(groundDef());
    for (int i = 0; i < 12; ++i) {
        BodyDef d;
        d.shape = i % 3 == 0 ? ShapeDef::sphere(0.3f) : ShapeDef::box({0.3f, 0.2f, 0.4f});
        // Small sideways offsets make the bodies fall onto one another. Body 5, for example,
        // starts at x = 0.1 plus the nudge, y = 3.5 and z = 0.1, and it alone is moved by the
        // nudge.
        d.position = {0.1f * static_cast<float>(i % 4) + (i == 5 ? nudge : 0.0f), 0.5f + 0.6f * static_cast<float>(i), 0.05f * static_cast<float>(i % 3)};
        // The axis is normalized because angleAxis expects a unit vector.
        d.rotation = glm::angleAxis(0.3f * static_cast<float>(i), glm::normalize(glm::vec3(1, 2, 3)));
        d.restitution = 0.2f;
        w.create(d);
    }
    for (int i = 0; i < steps; ++i) w.step();
    return w.stateHash();
}

TEST(PhysicsDeterminism, SameSceneSameHashAndAnyChangeShows) {
    EXPECT_EQ(pileHash(300, 0.0f), pileHash(300, 0.0f));
    // A tenth of a millimetre on one body of twelve must change the hash, and below, so must a
    // single extra step. Two runs can therefore be compared only at the same step count.
    EXPECT_NE(pileHash(300, 0.0f), pileHash(300, 1e-4f));
    EXPECT_NE(pileHash(300, 0.0f), pileHash(301, 0.0f));
}

} // namespace
} // namespace np
