#pragma once
// A component gives an object behaviour. The World calls its hooks; a component type opts in
// to the per-frame, per-physics-step and per-UI-pass hooks simply by overriding them (the
// registry notices at compile time), so idle components cost nothing per frame.
//
// Order of callbacks within one frame (Engine::frame):
//   1. input is read (back key, pointers); downloads that finished are handed over; then
//      what the SDKs' own threads handed over is applied (engine/tasks/MainThreadInbox.h),
//      and the stand-in ads SDK puts its ads on screen, taking the back key while a
//      full-screen ad is up (engine/ads/AdOverlays.h)
//   2. start pass: onStart for every component that became active since the last pass, in
//      the order they became active; a start that activates more objects runs their starts
//      in the same pass. onStart always follows the onCreate of every component of its screen.
//   3. physics: for each fixed step due (50 per second of game time): onFixedUpdate, the
//      simulation step, then onTriggerEnter / onTriggerExit / onContact for what it found
//   4. UI input: button presses fire their bound handlers
//   5. onUpdate(dt)
//   6. delayed calls by name and delayed tasks that are due (engine/tasks)
//   7. animation
//   8. onUiPass
//   9. end of frame: destroyed objects go (onDisable, onDestroy), a pending screen change
//      is applied (old objects go, new ones get onCreate / onEnable), the screen-loaded
//      notification is sent
// onCreate runs once, the first time the component's object is active in the hierarchy,
// immediately followed by onEnable when the component is enabled.
#include <cstdint>

#include "engine/core/Math.h"

namespace np {

class Object;
class World;
struct ComponentType;
struct Context;

// Which hooks a type overrides; the World keeps one list per hook.
enum Hook : unsigned {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookUiPass = 1u << 2,
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    // Engine services (records, screens, log, time, ...), the same for every component.
    Context& context() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate(float /*dt*/) {}
    virtual void onFixedUpdate(float /*dt*/) {}
    virtual void onUiPass() {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onContact(Object& /*other*/) {}
    virtual void onDestroy() {}

private:
    friend class World;
    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;     // object active in hierarchy and component enabled
    bool created_ = false;  // onCreate has run
    bool started_ = false;  // onStart has run
    bool startQueued_ = false;
    uint32_t startSlot_ = 0; // index in the World's start queue while queued
    // Where the component sits in the World's per-hook lists, for removal in constant time.
    uint32_t hookSlot_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

} // namespace np
