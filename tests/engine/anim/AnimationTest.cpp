// The animation player: sampling of tracks, events in time order across long frames and
// loops, transitions by parameter and at a clip's end, a disabled player holding still, and
// the refusal of faulty clip and controller files.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Writes down each handler call with the player's state and the game time.
class Probe : public Component {
public:
    // Handlers append in the order they run, so comparing the whole list checks order and count
    // together.
    std::vector<std::string> calls;
    void note(const char* what) { calls.push_back(what); }
    void a() { note("a"); }
    void b() { note("b"); }
    void c() { note("c"); }
    void d() { note("d"); }
    // Calls play() from inside the player's own pass over its events. The clip name is fixed, so a
    // test using it must name its clip Clock and put the player on the same object.
    void restart() {
        note("restart");
        object().get<AnimationPlayer>()->play("Clock");
    }
    // Takes an argument, so a clip event cannot call it; the faulty clip files use it to get that
    // refusal.
    void add(int) {}
    // The text of the exception ends up in the fault that the world collects.
    void jam() { throw std::runtime_error("jammed"); }
};

struct AnimFixture : testing::Test {
    test::EngineFixture f;
    Animation* anim = &f.engine->animation();

    AnimFixture() {
        // These names are what a clip's "call" gives after "Probe.". They are registered before
        // any clip is read, because the reader refuses an event whose type or handler it does not
        // know.
        f.types.add<Probe>("Probe")
            .handler("a", &Probe::a)
            .handler("b", &Probe::b)
            .handler("c", &Probe::c)
            .handler("d", &Probe::d)
            .handler("restart", &Probe::restart)
            .handler("add", &Probe::add)
            .handler("jam", &Probe::jam);
    }
    // Takes the bare name; the folder and .json are added here, and an earlier file of that name
    // is replaced, which the faulty-file test relies on.
    void clip(const std::string& name, const std::string& text) { f.dir.write("animations/" + name + ".json", text); }
    void controller(const std::string& name, const std::string& text) {
        // Controllers share the folder with the clips and are told apart by the suffix, so the
        // controller Count and a clip Count would be two files.
        f.dir.write("animations/" + name + ".controller.json", text);
    }
    // One screen holding the given objects.
    void start(const std::string& objects) {
        // The text goes between the brackets of a JSON list, so several objects are passed
        // separated by commas. The tests write their clips and controllers before they call this.
        f.screens({{"Main", "{\"objects\": [" + objects + "]}"}});
        f.start();
    }
    void frame(float dt) { f.engine->frame(dt); }
    // The result of get() is dereferenced unchecked, so the named object must have the component;
    // the same holds for calls().
    AnimationPlayer& player(const std::string& name = "Thing") { return *f.object(name).get<AnimationPlayer>(); }
    std::vector<std::string>& calls(const std::string& name = "Thing") { return f.object(name).get<Probe>()->calls; }
};

// --- sampling ---------------------------------------------------------------------------

struct SampleCase {
    AnimProperty property;
    float t;
    // Compared with the x of the sampled value; the keys below hold the same number in all four
    // parts.
    float expected;
};

TEST(ClipTrackSample, LinearBetweenKeysStepForActiveHeldBeyondTheEnds) {
    auto track = [](AnimProperty p) {
        ClipTrack t;
        t.property = p;
        // The first key is at 0.5 to leave a stretch before it, and two keys share 1.0 to make a
        // jump. Position at 0.75 is halfway from 0 to 10, so 5; at 1.5 it is halfway from 20 to 0,
        // so 10. Active has the same keys but never gives a value in between.
        t.keys = {{0.5f, Vec4(0)}, {1.0f, Vec4(10)}, {1.0f, Vec4(20)}, {2.0f, Vec4(0)}};
        return t;
    };
    const SampleCase cases[] = {
        {AnimProperty::Position, 0.0f, 0},   // before the first key: the first value
        {AnimProperty::Position, 0.75f, 5},  // halfway
        {AnimProperty::Position, 1.0f, 20},  // two keys at one time: a jump, the later wins
        {AnimProperty::Position, 1.5f, 10},
        {AnimProperty::Position, 3.0f, 0},   // after the last: the last value
        {AnimProperty::Active, 0.75f, 0},    // a step holds until the next key
        {AnimProperty::Active, 0.99f, 0},
        {AnimProperty::Active, 1.0f, 20},
        {AnimProperty::Active, 1.99f, 20},
        {AnimProperty::Active, 2.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("t=" + std::to_string(c.t) + (c.property == AnimProperty::Active ? " active" : " position"));
        EXPECT_FLOAT_EQ(track(c.property).sample(c.t).x, c.expected);
    }
}

TEST_F(AnimFixture, TracksSetPoseActiveAndUiPropertiesOfTheObjectAndItsChildren) {
    // A track without "object" acts on the player's own object, and a path such as Count/Three
    // goes down through child names. Most tracks run from 0 to 2 s, so 0.5 s is a quarter of the
    // way and 1.5 s three quarters.
    clip("Show", R"({"length": 2, "tracks": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [4, 0, -2]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 180, 0]}]},
        {"object": "Count/Three", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 1, "value": true}]},
        {"object": "Count/Three", "property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 2, "value": [3, 3, 3]}]},
        {"object": "Bar", "property": "Image.fill", "keys": [{"time": 0, "value": -1}, {"time": 2, "value": 3}]},
        {"object": "Bar", "property": "Image.color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 2, "value": [0, 0, 1, 0]}]},
        {"object": "Count", "property": "TextLabel.fontSize", "keys": [{"time": 0, "value": 10}, {"time": 2, "value": 30}]},
        {"object": "Count", "property": "TextLabel.color", "keys": [{"time": 0, "value": [0, 0, 0, 0]}, {"time": 2, "value": [1, 1, 1, 1]}]},
        {"object": "Count", "property": "UiElement.position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [-400, 80]}]}]})");
    start(R"({"name": "Thing", "components": [{"type": "AnimationPlayer", "clip": "Show"}],
              "children": [{"name": "Count", "components": [{"type": "UiElement"}, {"type": "TextLabel"}], "children": [{"name": "Three"}]},
                           {"name": "Bar", "components": [{"type": "Image"}]}]})");
    Object& thing = f.object("Thing");
    Object& three = f.object("Three");
    Image& bar = *f.object("Bar").get<Image>();
    TextLabel& count = *f.object("Count").get<TextLabel>();

    // A quarter of the way: x is 4 * 0.25 = 1, the yaw 180 * 0.25 = 45, the font size 10 + 20 *
    // 0.25 = 15, and the UI position (-400, 80) * 0.25 = (-100, 20).
    frame(0.5f);
    EXPECT_FLOAT_EQ(thing.localPosition().x, 1.0f);
    EXPECT_NEAR(yawDegrees(thing.localRotation()), 45.0f, 1e-3);
    EXPECT_FALSE(three.activeSelf());
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f); // -1 + 2 * 0.5, clamped as the Image does
    EXPECT_FLOAT_EQ(count.fontSize, 15.0f);
    EXPECT_FLOAT_EQ(f.object("Count").get<UiElement>()->position.x, -100.0f);
    EXPECT_FLOAT_EQ(f.object("Count").get<UiElement>()->position.y, 20.0f);
    // Now at 1.5 s. Three became active at its key at 1 s, and its scale, whose first key is also
    // at 1 s, is halfway from 1 to 3. Red has fallen to 1 - 0.75 = 0.25 while blue has risen to
    // 0.75.
    frame(1.0f);
    EXPECT_TRUE(three.activeSelf());
    EXPECT_FLOAT_EQ(three.localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f); // 2, clamped
    EXPECT_FLOAT_EQ(bar.color.r, 0.25f);
    EXPECT_FLOAT_EQ(bar.color.b, 0.75f);
    EXPECT_FLOAT_EQ(count.color.a, 0.75f);
    frame(5.0f); // past the end: the last values stay, the clip is over
    EXPECT_FLOAT_EQ(thing.localPosition().z, -2.0f);
    EXPECT_FALSE(player().isPlaying());
    // A player given a bare clip has one state named after that clip, and still reports it when
    // the clip is over.
    EXPECT_EQ(player().currentState(), "Show");
    // gtest evaluates the streamed message only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(f.log.captured().empty()) << f.log.captured().front();
}

// --- events -----------------------------------------------------------------------------

TEST_F(AnimFixture, EventsFireOnceEachInTimeOrderAlsoWhenOneFrameSkipsSeveral) {
    // Listed out of time order on purpose, with c before a and b, two events at 0.2 and one
    // exactly on the clip's end.
    clip("Clock", R"({"length": 1, "events": [{"time": 0.5, "call": "Probe.c"}, {"time": 0.2, "call": "Probe.a"},
                                              {"time": 0.2, "call": "Probe.b"}, {"time": 1, "call": "Probe.d"}]})");
    start(R"({"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "clip": "Clock"}]})");
    frame(0.1f);
    EXPECT_TRUE(calls().empty());
    frame(0.7f); // passes 0.2, 0.2 and 0.5 in one go; same-time events keep file order
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "c"}));
    // At 0.99 s, just short of d at 1 s, so still three calls.
    frame(0.19f);
    EXPECT_EQ(calls().size(), 3u);
    frame(0.01f); // lands exactly on the end
    // The clip does not loop, so it stays at its end and d, already fired there, does not fire
    // again.
    frame(3.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "c", "d"}));

    player().play("Clock"); // a restart passes every event again
    frame(2.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "c", "d", "a", "b", "c", "d"}));
}

TEST_F(AnimFixture, AnEventHandlerThatThrowsIsAFaultAndTheLaterEventsStillFire) {
    clip("Clock", R"({"length": 1, "events": [{"time": 0.2, "call": "Probe.a"}, {"time": 0.4, "call": "Probe.jam"},
                                              {"time": 0.6, "call": "Probe.b"}]})");
    start(R"({"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "clip": "Clock"}]})");
    // One frame covers all three events. The exception does not leave frame(): it is turned into a
    // fault, and b at 0.6 still runs.
    frame(1.0f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b"}));
    // The fault names the component, its object and the handler, then gives the exception's text.
    EXPECT_EQ(f.engine->world().takeFaults(), std::vector<std::string>{"Probe on Thing, Probe.jam: jammed"});
}

TEST_F(AnimFixture, ALoopingClipFiresItsEventsOnEveryPassEvenWithinOneFrame) {
    clip("Spin", R"({"length": 1, "loop": true, "events": [{"time": 0, "call": "Probe.a"}, {"time": 0.5, "call": "Probe.b"}],
                     "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");
    start(R"({"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "clip": "Spin"}]})");
    // 2.75 s is two full passes and 0.75 of a third. Each of the three fires a at 0 and b at 0.5,
    // which makes six calls, and the playhead is left at 0.75.
    frame(2.75f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    EXPECT_NEAR(player().stateTime(), 0.75f, 1e-5);
    EXPECT_NEAR(f.object("Thing").localPosition().x, 0.75f, 1e-5); // tracks follow the wrapped time
    EXPECT_TRUE(player().isPlaying());
    frame(0.25f); // the wrap lands exactly on the next pass's first event
    // Only a is added, since b lies half a second further on in the new pass.
    EXPECT_EQ(calls().size(), 7u);
    EXPECT_EQ(calls().back(), "a");
}

TEST_F(AnimFixture, AHandlerThatRestartsTheClipEndsThePassOverTheOldOne) {
    clip("Clock", R"({"length": 1, "events": [{"time": 0.2, "call": "Probe.a"}, {"time": 0.4, "call": "Probe.restart"},
                                              {"time": 0.6, "call": "Probe.b"}]})");
    start(R"({"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "clip": "Clock"}]})");
    frame(0.9f); // b must not fire: the restart put the playhead back at 0
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "restart"}));
    // The restart came at 0.4 of a 0.9 s frame; the 0.5 s left over are dropped and not played
    // into the new pass.
    EXPECT_FLOAT_EQ(player().stateTime(), 0.0f);
    // Runs from 0 to 0.3, past a at 0.2 but short of the restart at 0.4, so exactly one more a.
    frame(0.3f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "restart", "a"}));
}

// --- controllers --------------------------------------------------------------------------

struct ControllerFixture : AnimFixture {
    // Runs after the AnimFixture constructor, so Probe is already registered when these clips are
    // read.
    void SetUp() override {
        clip("Pulse", R"({"length": 1, "loop": true, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})");
        // Its only event sits on the very end, where the transition to Go is taken as well, so a
        // test can see that the event still fires.
        clip("Three", R"({"length": 0.5, "events": [{"time": 0.5, "call": "Probe.a"}]})");
        clip("Go", R"({"length": 1, "loop": true, "events": [{"time": 0.1, "call": "Probe.b"}]})");
        // A null clip makes Off a state with nothing to play. Step starts at 0, so the last rule
        // holds from the start and brings any other state back to Idle; a test that wants to stay
        // elsewhere has to change step first.
        controller("Count", R"({"states": {"Idle": "Pulse", "Three": "Three", "Go": "Go", "Off": null},
            "default": "Idle", "parameters": {"step": 0, "mode": 7},
            "transitions": [{"from": "Idle", "to": "Three", "when": {"step": 1}},
                            {"from": "Three", "to": "Go", "atEnd": true},
                            {"from": "any", "to": "Off", "when": {"step": 9, "mode": 7}},
                            {"from": "any", "to": "Idle", "when": {"step": 0}}]})");
        start(R"({"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "controller": "Count"}]})");
    }
};

TEST_F(ControllerFixture, ParametersMoveBetweenStatesAtTheNextPass) {
    frame(0.1f);
    AnimationPlayer& p = player();
    EXPECT_EQ(p.currentState(), "Idle");
    // The value comes from the controller file, as nothing has set it yet.
    EXPECT_EQ(p.integer("mode"), 7);
    p.setInteger("step", 1);
    EXPECT_EQ(p.integer("step"), 1);
    EXPECT_EQ(p.currentState(), "Idle"); // transitions are read by the next pass
    frame(0.1f);
    EXPECT_EQ(p.currentState(), "Three");
    EXPECT_NEAR(p.stateTime(), 0.1f, 1e-6); // the new state has this frame's time

    p.setInteger("step", 9); // both conditions hold
    // Moves on from Three through a rule "from any"; Off has no clip, so isPlaying() is false
    // there although the player has a state.
    frame(0.1f);
    EXPECT_EQ(p.currentState(), "Off");
    EXPECT_FALSE(p.isPlaying());
    p.setInteger("mode", 8);
    p.setInteger("step", 0);
    // Step 0 leads from Off back to Idle, which gets this frame's 0.1 s. The next frame adds
    // another 0.1 because the rule, still true, does not restart Idle: hence 0.2 below.
    frame(0.1f);
    EXPECT_EQ(p.currentState(), "Idle");
    frame(0.1f); // "from any" into the playing state does not restart it
    EXPECT_NEAR(p.stateTime(), 0.2f, 1e-6);
    EXPECT_TRUE(f.log.captured().empty()) << f.log.captured().front();
}

TEST_F(ControllerFixture, AClipsEndTakesItsEndTransitionCarryingTheRestOfTheFrame) {
    frame(0.1f);
    AnimationPlayer& p = player();
    // Moves step off 0, where the rule from any state to Idle would take the player out of Three
    // and Go again.
    p.setInteger("step", 1);
    p.play("Three"); // played by name, from 0
    // Stops 0.1 s before the end of Three, so neither its event nor the transition is due yet.
    frame(0.4f);
    EXPECT_EQ(p.currentState(), "Three");
    EXPECT_TRUE(calls().empty());
    frame(0.25f); // Three ends at 0.5: its last event, then Go for the remaining 0.15 s
    EXPECT_EQ(p.currentState(), "Go");
    EXPECT_NEAR(p.stateTime(), 0.15f, 1e-5);
    // Three had reached 0.4, so 0.1 s of the 0.25 s frame finishes it and fires a. The other 0.15
    // s run in Go and pass b at 0.1.
    EXPECT_EQ(calls(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ControllerFixture, PlayingAnUnknownStateOrSettingAnUnknownParameterIsLoggedAndChangesNothing) {
    frame(0.1f);
    AnimationPlayer& p = player();
    p.play("Nope");
    p.setInteger("speed", 3);
    // A second try at the same unknown parameter adds no line: the log holds two in all, one for
    // play() and one for speed.
    p.setInteger("speed", 4);
    EXPECT_EQ(p.currentState(), "Idle");
    // An unknown parameter reads as 0; neither the 3 nor the 4 was kept.
    EXPECT_EQ(p.integer("speed"), 0);
    // ASSERT and not EXPECT, because the lines below index the list and must not run if it is
    // shorter.
    ASSERT_EQ(f.log.captured().size(), 2u);
    EXPECT_EQ(f.log.captured()[0],
              "animations/Count.controller.json: AnimationPlayer on 'Thing' was asked to play 'Nope', which is no state of it");
    EXPECT_EQ(f.log.captured()[1], "animations/Count.controller.json: AnimationPlayer on 'Thing' has no parameter 'speed'");
}

// --- enable and disable ---------------------------------------------------------------------

TEST_F(AnimFixture, ADisabledPlayerOrInactiveObjectHoldsStillAndResumesWhereItWas) {
    // The position runs from 0 to 10 over ten seconds, so x is the playhead in seconds. The event
    // at 2 would give away any time that passed while the player was held.
    clip("Slide", R"({"length": 10, "events": [{"time": 2, "call": "Probe.a"}],
                      "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 10, "value": [10, 0, 0]}]}]})");
    start(R"({"name": "Root", "children": [{"name": "Thing", "components": [{"type": "Probe"}, {"type": "AnimationPlayer", "clip": "Slide"}]}]})");
    Object& thing = f.object("Thing");
    frame(1.0f);
    player().setEnabled(false);
    // Had the clip gone on, it would be at 6 s with the event fired; x stays at 1 and no call
    // comes.
    frame(5.0f);
    EXPECT_FLOAT_EQ(thing.localPosition().x, 1.0f);
    EXPECT_TRUE(calls().empty());
    player().setEnabled(true);
    frame(0.5f);
    EXPECT_FLOAT_EQ(thing.localPosition().x, 1.5f);

    f.object("Root").setActive(false); // a parent going inactive holds the player too
    frame(5.0f);
    f.object("Root").setActive(true);
    // Continues from 1.5 to 2.5 and passes the event at 2 for the first time, so it fires once.
    frame(1.0f);
    EXPECT_FLOAT_EQ(thing.localPosition().x, 2.5f);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a"}));
    // Being held and released twice has left the player registered once, not several times.
    EXPECT_EQ(anim->playerCount(), 1u);
}

TEST_F(AnimFixture, ATrackThatDeactivatesAnotherPlayersObjectStopsThatPlayer) {
    clip("Slide", R"({"length": 10, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 10, "value": [10, 0, 0]}]}]})");
    // Hider's clip deactivates the parent of Thing, which holds a second player, at 0.5 s.
    clip("Hide", R"({"length": 1, "tracks": [{"object": "Inner", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]}]})");
    start(R"({"name": "Hider", "components": [{"type": "AnimationPlayer", "clip": "Hide"}],
              "children": [{"name": "Inner", "children": [{"name": "Thing", "components": [{"type": "AnimationPlayer", "clip": "Slide"}]}]}]})");
    // Past the key at 0.5, so Inner goes inactive in this frame, and with it Thing below it, whose
    // own player is still enabled.
    frame(0.6f);
    EXPECT_FALSE(f.object("Inner").activeSelf());
    // Read and not given as a number, since it depends on whether Thing's player had its turn in
    // that frame before Hider's track took effect; only what follows is required to leave it
    // alone.
    float x = f.object("Thing").localPosition().x;
    frame(1.0f);
    EXPECT_FLOAT_EQ(f.object("Thing").localPosition().x, x);
    // The scene has two players and one is counted: Thing's is held by its inactive parent.
    // Hider's still counts although its clip ended at 1 s.
    EXPECT_EQ(anim->playerCount(), 1u);
}

// --- faulty files -------------------------------------------------------------------------

struct BadFile {
    // The whole content of the faulty file. The clip test writes it to disk, while the controller
    // test hands it straight to the parser and so expects Bad.controller.json in the prefix.
    const char* text;
    const char* line; // the whole error after "animations/Bad.json: "
};

TEST_F(AnimFixture, FaultyClipFilesAreOneLineNamingFileAndPlace) {
    // The reader stops at the first fault it throws, so each row has just one. The number 1e39 is
    // valid JSON but beyond the largest float (about 3.4e38), so it is refused like a value of the
    // wrong kind.
    const BadFile cases[] = {
        {"{\"length\": 1,\n  \"loop\": tru}", "line 2, column 14: syntax error while parsing value - invalid literal; last read: '\"loop\": tru}'"},
        {R"({"loop": true})", "length: needs a length in seconds above 0"},
        {R"({"length": 0})", "length: needs a length in seconds above 0"},
        {R"({"length": 1, "speed": 2})", "unknown key 'speed' at the top"},
        {R"({"length": 1, "loop": "yes"})", "loop: expected true or false"},
        {R"({"length": 1, "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0]: unknown property 'colour' (known: position, rotation, scale, active, Image.fill, Image.color, TextLabel.fontSize, TextLabel.color, UiElement.position)"},
        {R"({"length": 1, "tracks": [{"property": "position", "keys": []}]})",
         "tracks[0]: needs \"keys\": a list of at least one {\"time\": ..., \"value\": ...}"},
        {R"({"length": 1, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 2]}]}]})",
         "tracks[0], keys[0]: 'position' takes a list of 3 numbers"},
        {R"({"length": 1, "tracks": [{"property": "Image.color", "keys": [{"time": 0, "value": [1, 2, 3]}]}]})",
         "tracks[0], keys[0]: 'Image.color' takes a list of 4 numbers"},
        {R"({"length": 1, "tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
         "tracks[0], keys[0]: 'active' takes true or false"},
        {R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [1, 1, 1]}]}]})",
         "tracks[0], keys[1]: keys must be in time order"},
        {R"({"length": 1, "tracks": [{"property": "Image.fill", "keys": [{"time": 1.5, "value": 1}]}]})",
         "tracks[0], keys[0]: time 1.5 lies outside the clip (0 to 1.0)"},
        {R"({"length": 1, "tracks": [{"object": "Count//Three", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
         "tracks[0]: 'object' path \"Count//Three\" has an empty child name"},
        {R"({"length": 1, "events": [{"time": 0.5, "call": "Nope.a"}]})", "events[0]: no component type named Nope"},
        {R"({"length": 1, "events": [{"time": 0.5, "call": "Probe.zz"}]})", "events[0]: Probe has no handler zz without an argument"},
        {R"({"length": 1, "events": [{"time": 0.5, "call": "Probe.add"}]})", "events[0]: Probe has no handler add without an argument"},
        {R"({"length": 1, "events": [{"time": 0.5, "call": "a"}]})", "events[0]: call 'a' is not of the form Type.Handler"},
        {R"({"length": 1, "events": [{"call": "Probe.a"}]})", "events[0]: needs a \"time\" in seconds"},
        {R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1e39, 1]}]}]})",
         "tracks[0], keys[0]: 'scale' takes a list of 3 numbers"},
        {R"({"length": 1e39})", "length: needs a length in seconds above 0"},
    };
    // One reader serves every row while the file Bad is rewritten under it, so read() must take
    // the text from the file each time and not keep an earlier result.
    ClipReader reader(f.content, f.types);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clip("Bad", c.text);
        try {
            reader.read("Bad");
            // Without this a file that was accepted would pass the test unseen, as nothing would
            // reach the catch.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("animations/Bad.json: ") + c.line);
        }
    }
}

TEST_F(AnimFixture, FaultyControllerFilesAreOneLineNamingFileAndPlace) {
    // A valid clip for the states to name, so that those rows get past the loading of clips to the
    // fault they are about.
    clip("Ok", R"({"length": 1})");
    // 18446744073709551615 is the largest unsigned 64-bit number; it must be refused like 1.5, not
    // wrapped around to a negative value. In the row with the clip Missing, the clip's own error
    // is carried inside the controller's line.
    const BadFile cases[] = {
        {R"({"states": {}, "default": "A"})", "states: needs at least one state: {\"Name\": \"Clip\"}"},
        {R"({"states": {"A": "Missing"}, "default": "A"})", "states.A: clip 'Missing': animations/Missing.json: no such file"},
        {R"({"states": {"A": 3}, "default": "A"})", "states.A: expected the name of a clip, or null for an empty state"},
        {R"({"states": {"any": "Ok"}, "default": "any"})", "states.any: \"any\" stands for every state in transitions and cannot name one"},
        {R"({"states": {"A": "Ok"}, "default": "B"})", "default: no state named 'B'"},
        {R"({"states": {"A": "Ok"}, "default": "A", "parameters": {"n": 1.5}})", "parameters.n: expected a whole number"},
        {R"({"states": {"A": "Ok"}, "default": "A", "parameters": {"n": 18446744073709551615}})",
         "parameters.n: expected a whole number"},
        {R"({"states": {"A": "Ok"}, "default": "A", "transitions": [{"from": "A", "to": "C", "atEnd": true}]})",
         "transitions[0]: no state named 'C'"},
        {R"({"states": {"A": "Ok", "B": null}, "default": "A", "transitions": [{"from": "A", "to": "B"}]})",
         "transitions[0]: needs \"when\" or \"atEnd\": true"},
        {R"({"states": {"A": "Ok", "B": null}, "default": "A", "transitions": [{"from": "any", "to": "B", "when": {"n": 1}}]})",
         "transitions[0]: no parameter named 'n'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The parser fetches each clip by name through the function passed here, and the path
            // serves only to open the error text; no controller file is written.
            parseController(c.text, "Bad", "animations/Bad.controller.json",
                            [&](const std::string& n) { return ClipReader(f.content, f.types).read(n); });
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("animations/Bad.controller.json: ") + c.line);
        }
    }
}

TEST_F(AnimFixture, FaultsFoundWhenAPlayerStartsAreLoggedOnceAndLeaveItIdle) {
    // The file itself is sound, since Probe and its handler a are known types. What is missing is
    // on the object: Thing has no Probe, no child Gone and no Image, which shows only once a
    // player binds the clip.
    clip("Calls", R"({"length": 1, "loop": true, "events": [{"time": 0.5, "call": "Probe.a"}],
                      "tracks": [{"object": "Gone", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
                                 {"property": "Image.fill", "keys": [{"time": 0, "value": 0.5}]}]})");
    start(R"({"name": "Thing", "components": [{"type": "AnimationPlayer", "clip": "Calls"}]},
             {"name": "Broken", "components": [{"type": "AnimationPlayer", "controller": "Missing"}]})");
    frame(3.0f);
    // Starts the same clip again, and both frames loop three times, yet each fault is in the log
    // once: it is reported neither per pass nor per start.
    player().play("Calls");
    frame(3.0f);
    EXPECT_EQ(f.log.captured(), (std::vector<std::string>{
        "animations/Calls.json: AnimationPlayer on 'Thing' has no Probe for the event Probe.a",
        "animations/Calls.json: AnimationPlayer on 'Thing' has no child 'Gone' for a track",
        "animations/Calls.json: AnimationPlayer on 'Thing': 'Thing' has no Image for a track",
        "animations/Missing.controller.json: no such file"}));
    EXPECT_TRUE(player().isPlaying()); // the rest of the clip still plays
    // Broken never got its controller, so it has no state to be in and nothing to play; its
    // failure did not keep Thing from running.
    EXPECT_FALSE(player("Broken").isPlaying());
    EXPECT_EQ(player("Broken").currentState(), "");
}

} // namespace
} // namespace np
