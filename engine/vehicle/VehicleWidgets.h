#pragma once
// The car's own on-screen controls. Each is a UI element a finger presses (so the UI's hit
// test routes fingers to it) and drives the car named by its `vehicle` field, or the first
// live car when the field is unset. Only live widgets count: a hidden overlay never drives,
// and hiding a widget lets go of it. Which steering widget counts is decided by the
// steering-input mode, not by what is shown; the steering wheel widget shows what the mode
// needs wherever it stands. A held control with a LitLook lights while it is held, or while
// its car gets what it gives from any control (keys, a gamepad).
#include "engine/core/EnumNames.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"
#include "engine/vehicle/SteeringInput.h"

namespace np {

class VehicleController;

// What the live widgets of one car add up to in a step.
struct WidgetInput {
    float wheel = 0.0f;   // -1..1, right positive; the wheel turned furthest wins
    bool left = false, right = false;
    bool throttle = false, brake = false, reverse = false;
};

class VehicleWidget : public PointerTarget {
public:
    ObjectRef vehicle;   // the car's object; unset: the first live car

    bool drives(const VehicleController& car) const;
    // The live car this widget drives, or null.
    const VehicleController* car() const;
    virtual void addTo(WidgetInput& input) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Called when the widget is hidden or destroyed with a finger still on it.
    virtual void letGo() {}
};

// The steering control. In wheel mode it is a wheel, turned by dragging around its centre
// and springing back to straight once released; in tilt mode it shows its `tiltGauge`, in
// buttons mode its `steerButtons` (left and right buttons of their own), each shown only in
// its mode. It takes a finger only in wheel mode.
// The wheel shows how the car steers, whatever steers it (the finger, keys, a gamepad, a
// script): its `wheel` picture (or, unset, its own object) turns about Z by the steering
// times maxDegrees, clockwise on screen, following the finger at once and anything else at
// the wheel's own pace.
class SteeringWheelWidget : public VehicleWidget {
public:
    float maxDegrees = 180.0f;   // how far the wheel turns for full lock, degrees
    float returnTime = 0.25f;    // s, from full lock back to straight after release
    ObjectRef wheel;             // the picture that turns, shown in wheel mode; unset: this object
    ObjectRef tiltGauge;         // shown in tilt mode
    ObjectRef steerButtons;      // shown in buttons mode

    float angle() const { return turn_ / maxDegrees; }   // the finger's turn, -1..1, right positive
    float shownDegrees() const { return shown_; }        // how far the wheel shows turned
    bool held() const { return finger_ >= 0; }

    bool acceptsPointer() const override;
    void addTo(WidgetInput& input) const override;
    void onPointerDown(int pointer, Vec2 at) override;
    void onPointerDrag(int pointer, Vec2 at) override;
    void onPointerUp(int pointer, Vec2 at, bool inside) override;
    void onUpdate(float dt) override;

protected:
    void letGo() override { finger_ = -1; }

private:
    Vec2 centre(Vec2 fallback) const;
    void showMode(SteeringMode mode);
    int finger_ = -1;
    float lastFinger_ = 0.0f;   // rad, the finger's direction from the centre
    float turn_ = 0.0f;         // degrees, clockwise positive
    float shown_ = 0.0f;        // degrees, clockwise positive
};

// Down while the finger that pressed it stays on it; the pedals and the steer buttons.
class HeldWidget : public VehicleWidget {
public:
    bool held() const { return finger_ >= 0; }
    // The car gets what this control gives, from whichever control.
    virtual bool engaged(const VehicleController& car) const = 0;
    void onUpdate(float dt) override;
    void onPointerDown(int pointer, Vec2) override {
        if (finger_ < 0) finger_ = pointer;
    }
    void onPointerUp(int pointer, Vec2, bool) override {
        if (pointer == finger_) finger_ = -1;
    }

protected:
    void letGo() override { finger_ = -1; }

private:
    int finger_ = -1;
};

enum class PedalKind { Throttle, Brake, Reverse };
template <> struct EnumNames<PedalKind> {
    static constexpr std::pair<const char*, PedalKind> names[] = {
        {"throttle", PedalKind::Throttle}, {"brake", PedalKind::Brake}, {"reverse", PedalKind::Reverse}};
};

// Pressed while a finger holds it down.
class PedalWidget : public HeldWidget {
public:
    PedalKind pedal = PedalKind::Throttle;
    void addTo(WidgetInput& input) const override;
    bool engaged(const VehicleController& car) const override;
};

enum class SteerSide { Left, Right };
template <> struct EnumNames<SteerSide> {
    static constexpr std::pair<const char*, SteerSide> names[] = {{"left", SteerSide::Left},
                                                                 {"right", SteerSide::Right}};
};

// Steers fully to its side while held (the buttons steering mode).
class SteerButtonWidget : public HeldWidget {
public:
    SteerSide side = SteerSide::Left;
    void addTo(WidgetInput& input) const override;
    bool engaged(const VehicleController& car) const override;
};

} // namespace np
