#pragma once
// The UI's components. Every UI object sits under a UiCanvas; a UiElement gives it a
// rectangle, laid out from anchors so one screen file fits 16:9, 2:1, 4:3 and portrait
// screens alike. Coordinates are in pixels of the canvas' reference size, y pointing down,
// (0, 0) the top-left corner; anchors are fractions of the parent's rectangle (of the
// screen's safe area for an element with a SafeArea). Containers that place their children
// themselves, rows, columns and grids, are in UiLayouts.h.
#include <string>
#include <string_view>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/HandlerBinding.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace np {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiCanvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    // 0 scales with the screen's width, 1 with its height, between: a blend of the two.
    float matchHeight = 0.5f;
    int32_t sortOrder = 0; // higher draws on top
};

// An element turns about its pivot by its object's local rotation about Z (the axis out of
// the screen), clockwise on screen for a positive angle, and carries its children with it:
// they lay out in its unturned rectangle and turn with it. Images are drawn turned and hit
// tests follow the turn; text moves with its element but stays upright.
class UiElement : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0}; // of the pivot, from the anchor point
    Vec2 size{100, 100}; // added to the anchors' span (so with stretched anchors, a margin)
    // Under a row, column or grid: laid out by its own anchors all the same (a panel's rim,
    // a badge in a corner), over the container's rectangle.
    bool ignoreLayout = false;
    // Width over height to keep (a picture's): the rectangle the anchors give shrinks to it,
    // centred. 0 keeps the anchors' rectangle.
    float aspect = 0;

    // The last laid-out rectangle in screen pixels, before any turn of it or its parents.
    const Rect& screenRect() const { return rect_; }
    // Screen pixels per reference pixel as laid out: the canvas scale, times the shrink of
    // any container that had to make its children smaller to fit. Text and corners follow it.
    float screenScale() const { return scale_; }

    // How far the element shows turned on screen, its parents' turns included: radians,
    // clockwise. 0 for an element that nothing turns.
    float screenAngle() const { return angle_; }
    // A point of the laid-out rectangle where it shows on screen, and back.
    Vec2 toScreen(Vec2 laidOut) const;
    Vec2 fromScreen(Vec2 screen) const;
    // Whether the screen point lies on the element as it shows, turned.
    bool showsAt(Vec2 screen) const { return rect_.contains(fromScreen(screen)); }

private:
    friend class Ui;
    Rect rect_;
    float scale_ = 1;
    // Laid-out points show at R(angle_) * p + shift_.
    float angle_ = 0;
    Vec2 shift_{0, 0};
};

// Keeps an element within the part of the screen that the main camera's picture covers (the
// whole screen unless the picture keeps a shape of its own, see Ui::setSceneRect), within
// its parent: a hint laid over the scene rather than over the bands beside it.
class SceneArea : public Component {};

// The phone's safe area: an element with one lays out against the part of the screen that
// no notch, rounded corner or system bar covers (Ui::setSafeInsets), within its parent.
class SafeArea : public Component {};

// Something a finger can press: buttons, and widgets such as a steering wheel or a pedal.
class PointerTarget : public Component {
public:
    virtual bool acceptsPointer() const { return true; }
    virtual void onPointerDown(int /*pointer*/, Vec2 /*at*/) {}
    virtual void onPointerDrag(int /*pointer*/, Vec2 /*at*/) {}
    // inside: the finger came up over this same target
    virtual void onPointerUp(int /*pointer*/, Vec2 /*at*/, bool /*inside*/) {}
};

enum class FillMethod { None, Horizontal, Vertical, Radial };
template <> struct EnumNames<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> names[] = {{"none", FillMethod::None},
                                                                  {"horizontal", FillMethod::Horizontal},
                                                                  {"vertical", FillMethod::Vertical},
                                                                  {"radial", FillMethod::Radial}};
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    PictureRef picture;
    FillMethod fillMethod = FillMethod::None;
    float cornerRadius = 0;
    bool raycastTarget = true; // blocks presses on what lies beneath

    float fillAmount() const { return fill_; }
    // Clamped to 0..1, so a stat of 130 shows a full bar and -5 an empty one.
    void setFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

    float fill = 1; // as read from the screen file; onCreate clamps it into fill_
    void onCreate() override { setFillAmount(fill); }

private:
    float fill_ = 1;
};

enum class TextAlign { Left, Centre, Right };
template <> struct EnumNames<TextAlign> {
    static constexpr std::pair<const char*, TextAlign> names[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Centre}, {"right", TextAlign::Right}};
};

class TextLabel : public Component {
public:
    // Font sizes a file may give, in pixels on the reference screen; what animations set is
    // held to the same range.
    static constexpr float kLargestFontSize = 1000;

    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Centre;
    bool bold = false;
    // The text shrinks to fit its box where the box is too small for it (a title between a
    // bar's buttons on a narrow screen); below minFontSize it is left out rather than shown
    // too small to read.
    bool fitBox = false;
    float minFontSize = 0;

    // What is drawn: the text, or for a while what an effect shows in its place (a number
    // counting up to the one in the text); the text itself stays what the game set.
    const std::string& shownText() const { return showing_ ? shown_ : text; }
    void showInstead(std::string_view shown) {
        shown_.assign(shown);
        showing_ = true;
    }
    void showText() { showing_ = false; }

private:
    std::string shown_;
    bool showing_ = false;
};

// Fires its bound handler when a finger lifts over it after pressing it, as phones do.
class Button : public PointerTarget {
public:
    bool interactable = true;
    // A button that cannot be pressed is drawn greyed out, unless its own look already
    // tells (a locked level, tinted and badged).
    bool greyWhenDisabled = true;
    HandlerBinding onClick;

    bool acceptsPointer() const override { return interactable; }
    bool pressed() const { return pressed_; }
    void onPointerDown(int, Vec2) override { pressed_ = true; }
    void onPointerUp(int, Vec2, bool inside) override;
    void onDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

// How a control shows that it is on: a pedal held down, the chosen one of a set of options.
// While lit, its image is drawn in `color` (its own colour otherwise) with a halo of that
// colour `halo` reference pixels wide around it. Whatever knows the control's state sets
// `lit`.
class LitLook : public Component {
public:
    Color color{1, 1, 1, 1};
    float halo = 8;
    bool lit = false;
};

// Brings its element in each time it is shown: from `from` (reference pixels) off its place
// to its place over `time` seconds, quick at first and easing in, as a dialog slides up.
class SlideIn : public Component {
public:
    Vec2 from{0, 480};
    float time = 0.25f;
    void onEnable() override;
    void onUpdate(float dt) override;
    void onDisable() override;

private:
    Vec2 place_{0, 0};
    float age_ = -1;  // s since shown; below 0: in place
};

// Keeps one object shown exactly while another is (or, inverted, while it is not): a badge
// that goes with a button, a label that gives way to it. Applied in the UI pass, after the
// frame's handlers have run.
class ShownWith : public Component {
public:
    ObjectRef shown;
    ObjectRef follows;
    bool inverted = false;
    void onUiPass() override;
};

class TypeRegistry;
// Registers UiCanvas, UiElement, SafeArea, SceneArea, Image, TextLabel, Button, LitLook,
// SlideIn, ShownWith, StackLayout and GridLayout for screen files.
void registerUiTypes(TypeRegistry& types);

} // namespace np
