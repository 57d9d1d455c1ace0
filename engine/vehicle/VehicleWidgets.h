#pragma once
// The car's own on-screen controls. Each is a UI element a finger presses (so the UI's hit
// test routes fingers to it) and drives the car named by its `vehicle` field, or the first
// live car when the field is unset. Only live widgets count: a hidden overlay never drives,
// and hiding a widget lets go of it. Which steering widget counts is decided by the
// steering-input mode, not by what is shown.
#include "engine/core/EnumNames.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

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
    virtual void addTo(WidgetInput& input) const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Called when the widget is hidden or destroyed with a finger still on it.
    virtual void letGo() {}
};

// Turned by dragging around its centre; springs back to straight once released. Its
// object's local rotation about Z shows the turn: +angle × maxDegrees, clockwise on screen.
class SteeringWheelWidget : public VehicleWidget {
public:
    float maxDegrees = 180.0f;   // how far the wheel turns for full lock, degrees
    float returnTime = 0.25f;    // s, from full lock back to straight after release

    float angle() const { return turn_ / maxDegrees; }   // -1..1, right positive
    bool held() const { return finger_ >= 0; }

    void addTo(WidgetInput& input) const override;
    void onPointerDown(int pointer, Vec2 at) override;
    void onPointerDrag(int pointer, Vec2 at) override;
    void onPointerUp(int pointer, Vec2 at, bool inside) override;
    void onUpdate(float dt) override;

protected:
    void letGo() override { finger_ = -1; }

private:
    Vec2 centre(Vec2 fallback) const;
    int finger_ = -1;
    float lastFinger_ = 0.0f;   // rad, the finger's direction from the centre
    float turn_ = 0.0f;         // degrees, clockwise positive
};

// Down while the finger that pressed it stays on it; the pedals and the steer buttons.
class HeldWidget : public VehicleWidget {
public:
    bool held() const { return finger_ >= 0; }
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
};

} // namespace np
