// Delayed tasks and delayed calls by name: timing, several at once, lifetime with their
// owner across screen changes, cancellation, handler names checked when the call is made.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ObjectRef.h"
#include "engine/tasks/Delayed.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Runs coroutine tasks and delayed named calls in a fixture engine, advancing frames by hand.
// Coroutines and handlers append what they did, mostly with the frame number, to this shared list.
// Tests compare the whole list, so a missing, extra, late or misordered entry fails them. Tests
// about dropped work also check the scheduler's counts, since silence alone could mean something
// is still waiting.
std::vector<std::string> events;

class Waiter : public Component {
public:
    float seconds = 0.2f;
    bool survive = false;

    void onCreate() override {
        if (survive) world().keepAcrossScreens(object());
    }
    // The label is taken by value because the coroutine outlives the call: a reference to the
    // caller's temporary string would dangle after the first suspension. The "begins" entry comes
    // before any waiting, so it appears even when the owner is gone before the first frame.
    Task wait(std::string label, double s) {
        events.push_back(label + " begins");
        co_await waitSeconds(s);
        events.push_back(label + " at frame " + std::to_string(context().clock->frameCount()));
    }
    Task frames() {
        co_await nextFrame();
        events.push_back("next frame " + std::to_string(context().clock->frameCount()));
        co_await nextFrame();
        events.push_back("next frame " + std::to_string(context().clock->frameCount()));
    }
    // Holding the shared pointer as a parameter keeps the operation alive in the coroutine for as
    // long as it waits.
    Task until(std::shared_ptr<const Operation> op) {
        co_await waitFor(op);
        events.push_back("operation done at frame " + std::to_string(context().clock->frameCount()));
    }
    void Ping() { events.push_back("Ping at frame " + std::to_string(context().clock->frameCount())); }
    void Count(int n) { events.push_back("Count " + std::to_string(n)); }
};

struct Tasks : testing::Test {
    test::EngineFixture f;
    void SetUp() override {
        // The type, its field and its handlers are registered before the start, because the first
        // screen names them in its JSON.
        f.types.add<Waiter>("Waiter")
            .field("survive", &Waiter::survive)
            .handler("Ping", &Waiter::Ping)
            .handler("Count", &Waiter::Count);
        f.screens({{"First", R"({"objects": [{"name": "W", "components": [{"type": "Waiter"}]},
                                              {"name": "Keeper", "components": [{"type": "Waiter", "survive": true}]}]})"},
                   {"Second", R"({"objects": []})"}});
        // The list is global and outlives each fixture, so entries of an earlier test in the same
        // process must go.
        events.clear();
        f.start();
    }
    Waiter& waiter(const char* name = "W") { return *f.object(name).get<Waiter>(); }
};

TEST_F(Tasks, WaitCountsGameSecondsAndNeverEndsInTheSameFrame) {
    startTask(waiter(), waiter().wait("a", 0.2));  // 12 frames of 1/60 s
    startTask(waiter(), waiter().wait("b", 0.0));  // the next frame
    startTask(waiter(), waiter().wait("c", 0.2));  // the same wait again: not merged
    // Three frames more than the longest wait needs, so a task resumed twice would show.
    f.frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"a begins", "b begins", "c begins", "b at frame 1", "a at frame 12",
                                                "c at frame 12"}));
}

TEST_F(Tasks, NextFrameAndOperations) {
    struct Flag : Operation {
        bool d = false;
        bool done() const override { return d; }
    };
    auto op = std::make_shared<Flag>();
    startTask(waiter(), waiter().frames());
    startTask(waiter(), waiter().until(op));
    // Both frame waits end in frames 1 and 2, while the operation stays unfinished through frame
    // 3. Set between frames, the flag is seen in frame 4.
    f.frames(3);
    op->d = true;
    f.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"next frame 1", "next frame 2", "operation done at frame 4"}));
}

TEST_F(Tasks, ATaskEndsWithItsObjectAndSurvivesWithASurvivingOne) {
    startTask(waiter("W"), waiter("W").wait("doomed", 1.0));
    startTask(waiter("Keeper"), waiter("Keeper").wait("kept", 1.0));
    f.engine->screens().loadNow("Second");
    // Both waits of 1 s are due at frame 60, so 70 frames would also expose the doomed task. The
    // frame count runs on across the screen change.
    f.frames(70);
    EXPECT_EQ(f.engine->world().findAny("W"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"doomed begins", "kept begins", "kept at frame 60"}));
}

TEST_F(Tasks, ADestroyedObjectsTaskNeverResumes) {
    startTask(waiter(), waiter().wait("a", 0.1));
    f.engine->world().destroy(f.object("W"));
    f.frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"a begins"}));
    EXPECT_EQ(f.engine->scheduler().taskCount(), 0u);
}

TEST_F(Tasks, DelayedCallsByNameRunInDueOrderAndCancelAllOfAName) {
    Waiter& w = waiter();
    callLater(w, "Ping", 0.5f);
    callLater(w, "Ping", 0.25f);
    // At 60 frames a second, 0.25 s is due at frame 15 and 0.5 s at frame 30, so one call has run
    // and one is pending at frame 20.
    f.frames(20);
    callLater(w, "Ping", 0.1f);
    cancelCalls(w, "Ping"); // every pending one goes, the 0.5 s one too
    f.frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"Ping at frame 15"}));
    EXPECT_FALSE(f.engine->scheduler().hasPendingCall(w, "Ping"));
}

TEST_F(Tasks, DelayedCallsDieWithTheirComponent) {
    callLater(waiter(), "Ping", 0.1f);
    f.engine->screens().loadNow("Second");
    f.frames(20);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(f.engine->scheduler().callCount(), 0u);
}

// Its start asks for a delayed call of a handler its type does not register.
struct Misspeller : Component {
    void onStart() override { callLater(*this, "Pnig", 0.5f); }
};

TEST_F(Tasks, AnUnknownHandlerNameIsAFaultAtTheCallNotWhenItWouldBeDue) {
    // "Count" is registered, but takes a number that a delayed call never passes.
    for (const char* name : {"Pnig", "Count"}) EXPECT_THROW(callLater(waiter(), name, 0.5f), std::invalid_argument) << name;
    EXPECT_EQ(f.engine->scheduler().callCount(), 0u);

    f.types.add<Misspeller>("Misspeller");
    f.engine->world().addComponent(f.object("W"), f.types.of<Misspeller>());
    const std::string fault = "Misspeller on W, onStart: callLater: Misspeller has no handler Pnig without an argument";
    f.frames(1);
    auto times = [&] {
        const std::vector<std::string> lines = f.log.captured();
        return std::count(lines.begin(), lines.end(), fault);
    };
    EXPECT_EQ(times(), 1);
    f.frames(40); // well past when the call would have been due: nothing more to say
    EXPECT_EQ(times(), 1);
    // The two exceptions caught directly above left no line in the log; only the one thrown from
    // onStart did.
    EXPECT_EQ(f.log.captured().size(), 1u);
    EXPECT_EQ(f.engine->scheduler().callCount(), 0u);
}

struct Thrower : Component {
    Task boom() {
        // Suspending first makes the throw happen when the task is resumed in a frame, not inside
        // startTask.
        co_await nextFrame();
        throw std::runtime_error("no wheels");
    }
    void Jam() { throw std::runtime_error("jammed"); }
};

// A task and a delayed call that throw: each a fault of the World, one log line, and the
// rest of the frame goes on.
TEST_F(Tasks, WhatThrowsInATaskOrADelayedCallIsAFaultAndIsDropped) {
    f.types.add<Thrower>("Thrower").handler("Jam", &Thrower::Jam);
    auto& t = static_cast<Thrower&>(f.engine->world().addComponent(f.object("W"), f.types.of<Thrower>()));
    startTask(t, t.boom());
    callLater(t, "Jam", 0);
    // Queued after the throwing call with the same delay, so its entry proves that later calls
    // still run.
    callLater(waiter(), "Ping", 0);
    f.frames(2);
    // Both fail in frame 1, and the order here expects the delayed call's fault before the task's.
    const std::vector<std::string> faults{"Thrower on W, Jam: jammed", "task on W: no wheels"};
    EXPECT_EQ(f.engine->world().takeFaults(), faults);
    for (const std::string& fault : faults) EXPECT_TRUE(f.log.contains(fault)) << fault;
    EXPECT_EQ(events, (std::vector<std::string>{"Ping at frame 1"}));
    EXPECT_EQ(f.engine->scheduler().taskCount(), 0u);
}

} // namespace
} // namespace np
