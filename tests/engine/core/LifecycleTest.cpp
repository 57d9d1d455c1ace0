// The order of component hooks within frames, as a table of small screens and the events
// they must produce.
#include <gtest/gtest.h>

#include "engine/core/ObjectRef.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Hooks write one line each, the hook's name and the object's, into this list, and a test passes
// when the list matches what it expects. Recorder components are built by the engine from a
// screen's JSON, so a test holds no pointer to them and the shared list is how their calls are
// seen. A test registers its component types, supplies the screen, starts the engine and runs
// frames, in that order. Since the list outlives each test, it is cleared before the part that
// counts.
std::vector<std::string> events;

class Recorder : public Component {
public:
    // These three fields are filled from the JSON by name. Left out, they change nothing: an unset
    // reference tests false, so the hooks below then only take notes.
    ObjectRef activateOnStart;
    ObjectRef deactivateOnCreate;
    bool destroyOnUpdate = false;

    void note(const char* what) { events.push_back(std::string(what) + " " + object().name()); }
    void onCreate() override {
        note("create");
        // The note comes first, so a Recorder that switches off its own object still leaves
        // "create A", and the missing "enable A" shows that the switch took effect before
        // enabling.
        if (deactivateOnCreate) deactivateOnCreate.setActive(false);
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override {
        note("start");
        if (activateOnStart) activateOnStart.setActive(true);
    }
    void onUpdate(float) override {
        note("update");
        // The destruction waits for the end of the frame: the table expects "ui A" after this
        // update, and only then "disable A" and "destroy A".
        if (destroyOnUpdate) world().destroy(object());
    }
    void onFixedUpdate(float) override { note("fixed"); }
    void onUiPass() override { note("ui"); }
    void onDestroy() override { note("destroy"); }
};

struct Case {
    const char* name;
    const char* objects; // the screen's object list
    int frames;
    // The whole list is compared, so a hook that runs too often fails a case just as a missing or
    // misplaced one does.
    std::vector<std::string> expected;
};

// The last row worked through, with frames of 16.7 ms and steps of 20 ms: frame 1 has gathered
// 16.7, too little for a step. Frame 2 has 33.3, takes one step and keeps 13.3; frames 3 to 5 keep
// 10, 6.7 and 3.3. Frame 6 reaches 20 and takes the fifth step. Six updates therefore go with five
// fixed steps, and a step comes before its frame's update.
const Case kCases[] = {
    {"load, then one frame: create and enable at load, start before the first steps",
     R"([{"name": "A", "components": [{"type": "Recorder"}]}])",
     1,
     {"create A", "enable A", "start A", "update A", "ui A"}},
    {"inactive objects stay silent until activated",
     R"([{"name": "A", "components": [{"type": "Recorder"}]},
         {"name": "B", "active": false, "components": [{"type": "Recorder"}]}])",
     1,
     {"create A", "enable A", "start A", "update A", "ui A"}},
    {"a child of an inactive parent is inactive in the hierarchy",
     R"([{"name": "P", "active": false, "children": [{"name": "C", "components": [{"type": "Recorder"}]}]}])",
     2,
     {}},
    {"a start that activates an object runs that object's create, enable and start in the same pass",
     R"([{"name": "A", "components": [{"type": "Recorder", "activateOnStart": "B"}]},
         {"name": "B", "active": false, "components": [{"type": "Recorder"}]}])",
     1,
     {"create A", "enable A", "start A", "create B", "enable B", "start B", "update A", "update B", "ui A", "ui B"}},
    {"every component of the screen is created before any start",
     R"([{"name": "A", "components": [{"type": "Recorder"}]}, {"name": "B", "components": [{"type": "Recorder"}]}])",
     0,
     {"create A", "enable A", "create B", "enable B"}},
    {"deactivated during create: no enable, no start",
     R"([{"name": "A", "components": [{"type": "Recorder", "deactivateOnCreate": "A"}]}])",
     1,
     {"create A"}},
    {"destroyed during update: the frame ends with disable and destroy, and nothing after",
     R"([{"name": "A", "components": [{"type": "Recorder", "destroyOnUpdate": true}]}])",
     2,
     {"create A", "enable A", "start A", "update A", "ui A", "disable A", "destroy A"}},
    {"physics steps follow game time: 60 frames a second give 50 steps a second, the first step in frame 2",
     R"([{"name": "A", "components": [{"type": "Recorder"}]}])",
     6,
     {"create A", "enable A", "start A", "update A", "ui A", "fixed A", "update A", "ui A", "fixed A", "update A",
      "ui A", "fixed A", "update A", "ui A", "fixed A", "update A", "ui A", "fixed A", "update A", "ui A"}},
};

class Lifecycle : public testing::TestWithParam<Case> {};

TEST_P(Lifecycle, HooksRunInOrder) {
    const Case& c = GetParam();
    test::EngineFixture f;
    // The type and field names must match those in the JSON of kCases, and they are registered
    // before start() builds the objects.
    f.types.add<Recorder>("Recorder")
        .field("activateOnStart", &Recorder::activateOnStart)
        .field("deactivateOnCreate", &Recorder::deactivateOnCreate)
        .field("destroyOnUpdate", &Recorder::destroyOnUpdate);
    f.screens({{"S", std::string("{\"objects\": ") + c.objects + "}"}});
    // Create and enable already happen in start(), as the case with 0 frames shows, so the list
    // has to be emptied before it and not after.
    events.clear();
    f.start();
    f.frames(c.frames);
    EXPECT_EQ(events, c.expected) << c.name;
}

// The prefix names this suite Table/Lifecycle, which keeps it apart from the plain tests below
// that are also called Lifecycle.
INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, testing::ValuesIn(kCases));

TEST(Lifecycle, DisableAndEnableAgainRunsNoSecondStart) {
    test::EngineFixture f;
    f.types.add<Recorder>("Recorder");
    f.screens({{"S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})"}});
    events.clear();
    f.start();
    f.frames(1);
    events.clear();
    // Off and on again before the next frame are not merged into nothing: both the disable and the
    // enable are expected.
    f.object("A").setActive(false);
    f.object("A").setActive(true);
    // The first frame left about 16.7 ms on the physics clock; one more makes 17.7, still under
    // the 20 ms of a step.
    f.engine->frame(0.001f); // too short for a physics step
    EXPECT_EQ(events, (std::vector<std::string>{"disable A", "enable A", "update A", "ui A"}));
}

TEST(Lifecycle, AFaultInOneHookIsLoggedCountedAndTheFrameGoesOn) {
    struct Faulty : Component {
        // An int carries no message, so this takes the path that reports "an unknown error", while
        // the runtime_error below brings its own text.
        void onStart() override { throw 7; }
        void onUpdate(float) override { throw std::runtime_error("broken"); }
    };
    test::EngineFixture f;
    f.types.add<Faulty>("Faulty");
    f.types.add<Recorder>("Recorder");
    // F stands before A, so its faults come first and A's update proves that the rest of the frame
    // still ran.
    f.screens({{"S", R"({"objects": [{"name": "F", "components": [{"type": "Faulty"}]},
                                       {"name": "A", "components": [{"type": "Recorder"}]}]})"}});
    events.clear();
    f.start();
    f.frames(1);
    EXPECT_TRUE(f.log.contains("Faulty on F, onUpdate: broken"));
    EXPECT_NE(std::find(events.begin(), events.end(), "update A"), events.end());
    World& w = f.engine->world();
    // One from onStart and one from onUpdate: a component whose start failed is still updated.
    EXPECT_EQ(w.faultCount(), 2u);
    EXPECT_EQ(w.takeFaults(), (std::vector<std::string>{"Faulty on F, onStart: an unknown error",
                                                        "Faulty on F, onUpdate: broken"}));
    EXPECT_EQ(w.faultCount(), 0u) << "taken";

    // A fault every frame of a long run keeps its first texts and counts the rest.
    f.frames(int(World::kKeptFaults) + 2);
    // The start is not tried again, so each frame adds just the one onUpdate fault.
    EXPECT_EQ(w.faultCount(), World::kKeptFaults + 2);
    const std::vector<std::string> kept = w.takeFaults();
    // The extra entry is the closing line that tells how many texts were dropped.
    ASSERT_EQ(kept.size(), World::kKeptFaults + 1);
    EXPECT_EQ(kept.front(), "Faulty on F, onUpdate: broken");
    EXPECT_EQ(kept.back(), "and 2 more, their texts not kept");
}

TEST(Lifecycle, AfterHooksStopTheTeardownRunsNoComponentCode) {
    test::EngineFixture f;
    f.types.add<Recorder>("Recorder");
    f.screens({{"S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}],
                                      "children": [{"name": "B", "components": [{"type": "Recorder"}]}]}]})"}});
    f.start();
    f.frames(1);
    events.clear();
    // This has to come before shutdown(). The list was emptied after the frame, so whatever it
    // held at the end would come from the teardown.
    f.engine->world().stopHooks();
    f.engine->shutdown();
    EXPECT_EQ(events, std::vector<std::string>{});
    // Silent hooks do not mean skipped work: A and its child B are both gone.
    EXPECT_EQ(f.engine->world().objectCount(), 0u);
}

} // namespace
} // namespace np
