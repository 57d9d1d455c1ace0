// UI layout over screen shapes, hit tests with covering controls, and buttons firing on
// release inside, through real screen files.
#include <gtest/gtest.h>

#include "engine/screens/Screens.h"
#include "engine/ui/Ui.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

class Counter : public Component {
public:
    int presses = 0;
    bool jammed = false;
    void Press() {
        if (jammed) throw std::runtime_error("jammed");
        ++presses;
    }
};

// A control of its own that breaks as a finger lands on it.
class Knob : public PointerTarget {
public:
    void onPointerDown(int, Vec2) override { throw std::runtime_error("stuck"); }
};

const char* kScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [1280, 720], "matchHeight": 0.5}], "children": [
    {"name": "Pause", "components": [
      {"type": "UiElement", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "position": [-20, 20], "size": [100, 100]},
      {"type": "Image"}, {"type": "Counter"},
      {"type": "Button", "onClick": {"call": "Counter.Press"}}]},
    {"name": "Bar", "components": [
      {"type": "UiElement", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-40, 80]},
      {"type": "Image"}]},
    {"name": "Knob", "components": [
      {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "position": [20, 20], "size": [100, 100]},
      {"type": "Image"}, {"type": "Knob"}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, {"type": "Image"}]}
  ]}
]})";

struct UiFixture : testing::Test {
    test::EngineFixture f;
    void SetUp() override {
        f.types.add<Counter>("Counter").handler("Press", &Counter::Press);
        f.types.add<Knob>("Knob");
        f.screens({{"S", kScreen}});
        f.start();
    }
    Rect rect(const char* name) {
        f.engine->ui().layout();
        return f.object(name).get<UiElement>()->screenRect();
    }
    int presses() { return f.object("Pause").get<Counter>()->presses; }
    void click(Vec2 down, Vec2 up) {
        f.engine->ui().pointerDown(0, down);
        f.engine->ui().pointerUp(0, up);
        f.frames(1);
    }
};

struct Shape {
    int w, h;
    float scale; // the canvas scale at matchHeight 0.5
};

class Layout : public UiFixture, public testing::WithParamInterface<Shape> {};

TEST_P(Layout, CornerButtonAndStretchedBarFitEveryScreenShape) {
    auto [w, h, scale] = GetParam();
    f.engine->ui().setScreenSize(w, h);
    Rect pause = rect("Pause");
    EXPECT_NEAR(pause.w, 100 * scale, 0.01);
    EXPECT_NEAR(pause.x + pause.w, w - 20 * scale, 0.01); // stays in the top-right corner
    EXPECT_NEAR(pause.y, 20 * scale, 0.01);
    Rect bar = rect("Bar");
    EXPECT_NEAR(bar.x, 20 * scale, 0.01); // a margin at both sides, the full width between
    EXPECT_NEAR(bar.w, w - 40 * scale, 0.01);
    EXPECT_NEAR(bar.y + bar.h, h, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, Layout,
                         testing::Values(Shape{1280, 720, 1.0f}, Shape{1920, 1080, 1.5f}, Shape{2160, 1080, 1.59099f},
                                         Shape{1024, 768, 0.92376f}, Shape{1080, 1920, 1.5f}));

TEST_F(UiFixture, ButtonFiresOnReleaseInsideOnly) {
    Vec2 c = rect("Pause").centre();
    click(c, c);
    EXPECT_EQ(presses(), 1);
    click(c, Vec2(5, 5)); // slid off before lifting: a phone cancels the press
    EXPECT_EQ(presses(), 1);
    click(Vec2(5, 5), c); // pressed elsewhere
    EXPECT_EQ(presses(), 1);
}

// A button's handler or a control that throws is a fault of the World, and the next press
// works as ever.
TEST_F(UiFixture, WhatThrowsOnAPressIsAFault) {
    const Vec2 button = rect("Pause").centre(), knob = rect("Knob").centre();
    f.object("Pause").get<Counter>()->jammed = true;
    click(button, button);
    click(knob, knob);
    EXPECT_EQ(f.engine->world().takeFaults(),
              (std::vector<std::string>{"Counter on Pause, Press: jammed", "Knob on Knob, onPointerDown: stuck"}));
    f.object("Pause").get<Counter>()->jammed = false;
    click(button, button);
    EXPECT_EQ(presses(), 1);
}

TEST_F(UiFixture, ACoveringControlTakesThePress) {
    Vec2 c = rect("Pause").centre();
    f.object("Dialog").setActive(true); // full-screen, drawn above the button
    UiHit hit = f.engine->ui().hitTest(c);
    EXPECT_EQ(hit.blocker, &f.object("Dialog"));
    EXPECT_EQ(hit.target, nullptr);
    click(c, c);
    EXPECT_EQ(presses(), 0);
}

TEST_F(UiFixture, ANonInteractableButtonBlocksButDoesNotFire) {
    f.object("Pause").get<Button>()->interactable = false;
    Vec2 c = rect("Pause").centre();
    EXPECT_EQ(f.engine->ui().hitTest(c).blocker, &f.object("Pause"));
    click(c, c);
    EXPECT_EQ(presses(), 0);
    EXPECT_TRUE(f.engine->ui().buttonsBoundTo("Press", "").empty());
}

// Two screens whose Go button fills the screen; pressing A's loads B at once. A's corner
// button stays across the change.
class Go : public Component {
public:
    std::string next;
    int presses = 0;
    void Press() {
        ++presses;
        if (!next.empty()) context().screens->loadNow(next);
    }
};
class Keep : public Component {
public:
    void onCreate() override { world().keepAcrossScreens(object()); }
};

const char* kGoA = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Go", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      {"type": "Image"}, {"type": "Go", "next": "B"}, {"type": "Button", "onClick": {"call": "Go.Press"}}]}]},
  {"name": "Kept", "components": [{"type": "UiCanvas", "sortOrder": 5}, {"type": "Keep"}], "children": [
    {"name": "Corner", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
      "size": [100, 100]}, {"type": "Image"}, {"type": "Go"}, {"type": "Button", "onClick": {"call": "Go.Press"}}]}]}
]})";
const char* kGoB = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Go", "components": [{"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
      {"type": "Image"}, {"type": "Go"}, {"type": "Button", "onClick": {"call": "Go.Press"}}]}]}
]})";

TEST(ScreenChange, PressesBegunBeforeItReachNothingOnTheNewScreen) {
    test::EngineFixture f;
    f.types.add<Go>("Go").field("next", &Go::next).handler("Press", &Go::Press);
    f.types.add<Keep>("Keep");
    f.screens({{"A", kGoA}, {"B", kGoB}});
    f.start();
    Ui& ui = f.engine->ui();
    const Vec2 middle(640, 360), inCorner(50, 50);

    ui.pointerDown(1, inCorner); // a finger resting on the kept button as the screen goes
    ui.pointerDown(0, middle);
    ui.pointerUp(0, middle);
    f.frames(1);
    ASSERT_EQ(f.engine->screens().currentName(), "B");
    EXPECT_FALSE(f.object("Corner").get<Button>()->pressed()) << "the kept button was let go";
    ui.pointerUp(1, inCorner);

    // One press a frame, from the first frame after the change on.
    struct Press {
        const char* what;
        PressStart start;
        bool presses;
    };
    const Press presses[] = {
        {"came down before B was shown", {1, true}, false},
        {"the second press of a double click begun on A", {2, false}, false},
        {"the third press of that click", {3, false}, false},
        {"came down before the last picture, which already showed B", {1, true}, true},
        {"a plain press", {1, false}, true},
        {"a double click begun on B", {2, false}, true},
    };
    Go& go = *f.engine->world().findActive("Go")->get<Go>();
    for (const Press& p : presses) {
        const int before = go.presses;
        ui.pointerDown(0, middle, p.start);
        ui.pointerUp(0, middle);
        f.frames(1);
        EXPECT_EQ(go.presses - before, p.presses ? 1 : 0) << p.what;
    }
    EXPECT_EQ(f.object("Corner").get<Go>()->presses, 0) << "the finger on the kept button lifted without pressing it";
}

// A long thin button turned a quarter by its object takes presses where it shows, and not
// where it lay before the turn.
TEST_F(UiFixture, AHitTestFollowsAnElementsTurn) {
    Object& pause = f.object("Pause");
    pause.get<UiElement>()->size = {200, 20};
    pause.setLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)));
    const Rect r = rect("Pause");
    // It turns about its pivot, the top-right corner: a quarter anticlockwise, it hangs down
    // from there instead of lying to its left.
    const Vec2 corner{r.x + r.w, r.y}, now = corner + Vec2(10, 150), before = corner + Vec2(-150, 10);
    EXPECT_EQ(f.engine->ui().hitTest(now).blocker, &pause);
    EXPECT_EQ(f.engine->ui().hitTest(before).blocker, nullptr);
    click(now, now);
    EXPECT_EQ(presses(), 1);
}

// An element with a SceneArea lays out within the camera's picture, not the whole screen.
TEST(SceneArea, KeepsAnElementToTheCamerasPicture) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [1280, 720]}], "children": [
        {"name": "Hint", "components": [
          {"type": "UiElement", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "position": [0, -20],
           "size": [300, 40]}, {"type": "SceneArea"}]}]}]})"}});
    f.start();
    Ui& ui = f.engine->ui();
    const auto bottom = [&] {
        ui.layout();
        const Rect& r = f.object("Hint").get<UiElement>()->screenRect();
        return r.y + r.h;
    };
    ui.setSceneRect({0, 100, 1280, 520});
    EXPECT_NEAR(bottom(), 600, 0.01);
    ui.setSceneRect({});
    EXPECT_NEAR(bottom(), 700, 0.01) << "empty: the whole screen";
}

// A panel that slides in starts off its place by `from` each time it is shown, comes in
// quickly and easing, and stands exactly in its place at the end; hidden halfway, it is
// shown again from its own place, not from where the slide left it.
TEST(SlideIn, BringsAPanelInEachTimeItIsShownAndEndsInItsPlace) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Panel", "active": false, "components": [
          {"type": "UiElement", "position": [10, 20], "size": [300, 200]},
          {"type": "SlideIn", "from": [0, 600], "time": 0.5}]}]}]})"}});
    f.start();
    Object& panel = f.object("Panel");
    const auto y = [&] { return panel.get<UiElement>()->position.y; };
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panel.setActive(true);
        EXPECT_FLOAT_EQ(y(), 620);
        float last = y();
        for (int frame = 1; frame <= 15; ++frame) { // a quarter second, halfway
            f.frames(1);
            EXPECT_LT(y(), last);
            last = y();
        }
        EXPECT_LT(y(), 20 + 600 * 0.2f) << "most of the way in by half time";
        EXPECT_GT(y(), 20);
        if (showing == 0) {
            panel.setActive(false);
            EXPECT_FLOAT_EQ(y(), 20);
            continue;
        }
        f.frames(20);
        EXPECT_FLOAT_EQ(y(), 20);
        EXPECT_FLOAT_EQ(panel.get<UiElement>()->position.x, 10);
    }
}

// Canvases draw (and take presses) by sort order, ones of equal order as the screen lists them.
TEST(CanvasOrder, LowerSortOrderFirstAndEqualOnesInScreenOrder) {
    test::EngineFixture f;
    f.screens({{"S", R"({"objects": [
      {"name": "Top", "components": [{"type": "UiCanvas", "sortOrder": 5}]},
      {"name": "Under", "components": [{"type": "UiCanvas", "sortOrder": -1}]},
      {"name": "AlsoTop", "components": [{"type": "UiCanvas", "sortOrder": 5}]},
      {"name": "Middle", "components": [{"type": "UiCanvas"}]}]})"}});
    f.start();
    for (int pass = 0; pass < 2; ++pass) { // the same again when laid out a second time
        f.engine->ui().layout();
        std::vector<std::string> order;
        for (const Object* o : f.engine->ui().drawOrder()) order.push_back(o->name());
        EXPECT_EQ(order, (std::vector<std::string>{"Under", "Middle", "Top", "AlsoTop"}));
    }
}

TEST(ImageFill, IsClampedToZeroToOne) {
    Image img;
    for (auto [in, out] : {std::pair{0.5f, 0.5f}, {1.7f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}}) {
        img.setFillAmount(in);
        EXPECT_FLOAT_EQ(img.fillAmount(), out) << in;
    }
}

} // namespace
} // namespace np
