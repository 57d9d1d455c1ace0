#pragma once
// Lays out the UI for the current screen size, answers hit tests and routes pointers to the
// topmost target under them. Layout is computed on demand, so a hit test always sees the
// rectangles of the objects as they are now.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Notice.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiLayouts.h"

namespace np {

class World;

// Screen pixels along each edge that the phone keeps for itself: a notch or camera hole,
// rounded corners, the system's gesture bar.
struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// What the input knows of how a press began.
struct PressStart {
    int taps = 1;               // 2 and more: a later press of a double tap or click
    bool beforePicture = false; // came down before the picture on screen was shown
};

struct UiHit {
    Object* blocker = nullptr;      // the topmost element that takes presses at the point
    PointerTarget* target = nullptr; // what the press reaches: blocker or its nearest target ancestor
};

class Ui {
public:
    explicit Ui(World& world) : world_(world) {}

    void setScreenSize(int width, int height) { width_ = width, height_ = height; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setSafeInsets(SafeInsets insets) { insets_ = insets; }
    const SafeInsets& safeInsets() const { return insets_; }
    // The screen less its insets, in pixels.
    Rect safeRect() const;
    // The part of the screen the main camera's picture covers, for elements with a
    // SceneArea: kept up to date by whoever draws the scene. Empty: the whole screen.
    void setSceneRect(Rect r) { scene_ = r; }
    Rect sceneRect() const;

    // Lays out every active canvas. Cheap enough to call per hit test.
    void layout();
    // Active UI objects in draw order (bottom first).
    const std::vector<Object*>& drawOrder() const { return order_; }

    UiHit hitTest(Vec2 screenPoint);

    // Pointer events, applied in order in the UI input phase of the frame.
    void pointerDown(int pointer, Vec2 at, PressStart start = {}) { events_.push_back({Event::Down, pointer, at, start}); }
    void pointerMove(int pointer, Vec2 at) { events_.push_back({Event::Move, pointer, at, {}}); }
    void pointerUp(int pointer, Vec2 at) { events_.push_back({Event::Up, pointer, at, {}}); }
    void processPointers();
    // The screen was replaced (end of frame). A press that began before it presses nothing
    // on the new screen: a finger still down lets go of what it held (a surviving control
    // hears it lift outside), and until it lifts reaches nothing; so do, in the next frame,
    // the presses that came down before the new screen was first shown, and any later press
    // of a double tap begun on the old screen.
    void screenChanged();
    // The target a finger is holding, if any.
    PointerTarget* held(int pointer) const;

    // Active, interactable buttons bound to that handler (of that component type, when not
    // empty), topmost last.
    std::vector<Button*> buttonsBoundTo(std::string_view handler, std::string_view typeName);

    // The canvas scale for a reference size: how many screen pixels one reference pixel is.
    float scaleFor(const UiCanvas& canvas) const;

    // The message shown over every screen, whichever is loaded.
    Notice& notice() { return notice_; }

private:
    struct Event {
        enum Kind { Down, Move, Up } kind;
        int pointer;
        Vec2 at;
        PressStart start;
    };
    static constexpr int kMaxPointers = 10;

    void layoutTree(Object& o, Rect parent, float scale);
    // An object whose rectangle is already decided (by its parent's layout, or its anchors).
    void place(Object& o, Rect r, float scale);
    void layoutChildren(Object& o, Rect r, float scale);
    // The size o asks of a stack or grid it sits in, reference pixels.
    Vec2 askedSize(const Object& o) const;
    bool arranged(const Object& child) const;
    bool beganBeforeTheScreen(const PressStart& start);
    // Where a laid-out element shows: its parents' turn and its own about its pivot.
    static void turn(const Object& o, UiElement& e);

    World& world_;
    int width_ = 1280, height_ = 720;
    SafeInsets insets_;
    Rect scene_;
    // Scratch for the containers being laid out, reused frame to frame: each container takes
    // the end of the list while it places its children, nested ones after it.
    std::vector<Vec2> sizes_;
    std::vector<Arrangement> arrangements_;
    std::size_t depth_ = 0;
    std::vector<Object*> order_;
    std::vector<std::pair<UiCanvas*, Object*>> canvases_; // reused by each layout
    std::vector<Event> events_;
    std::array<ObjectRef, kMaxPointers> held_{};
    std::array<Vec2, kMaxPointers> lastAt_{}; // where each pointer was last seen
    unsigned screen_ = 0;         // counts screen changes
    unsigned tapsScreen_ = 0;     // the screen on which the last run of taps began
    bool changedForPresses_ = false; // the screen changed since pointers were last processed
    Notice notice_;
};

} // namespace np
