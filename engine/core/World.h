#pragma once
// The World owns every live object and drives component hooks in the order documented in
// Component.h. It knows nothing of screens, files or physics: those modules listen to it
// through WorldObserver and call its operations.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

namespace np {

struct ComponentType;
struct Context;
class Log;

// Told about objects and components that go away, and about activity changes, so that
// modules holding per-object state (tasks, delayed calls, physics bodies) can drop it.
class WorldObserver {
public:
    virtual ~WorldObserver() = default;
    virtual void componentDestroyed(Component&) {}
    virtual void objectDestroyed(Object&) {}
    virtual void componentLiveChanged(Component&, bool /*live*/) {}
};

class World {
public:
    explicit World(Context& context);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Context& context() const { return *context_; }

    // Makes an object in the current screen. It stays silent (no hooks run) until announce()
    // is called on it or on an ancestor, so a whole tree can be built and wired first.
    Object& create(std::string name, Object* parent = nullptr);
    Component& addComponent(Object& object, const ComponentType& type);
    // Runs onCreate / onEnable for the tree under root, as far as it is active.
    void announce(Object& root);

    Object* find(ObjectId id) const;
    // The first active object of that name, in creation order, as a phone engine's find does.
    Object* findActive(std::string_view name) const;
    // The first object of that name whether active or not.
    Object* findAny(std::string_view name) const;
    template <class F> void forEachObject(F&& f) const {
        for (auto& s : slots_)
            if (s.object && !s.object->destroyPending_) f(*s.object);
    }
    size_t objectCount() const { return liveCount_; }

    // Destroys the object and its children at the end of the frame.
    void destroy(Object& object);
    // Destroys now (used by screen changes and at shutdown).
    void destroyNow(Object& object);
    void flushDestroyed();

    void keepAcrossScreens(Object& object);
    // Destroys every object not marked to survive, created before this call.
    void dropScreenObjects();
    // Objects created from now on belong to a new screen.
    uint64_t beginScreen() { return ++screenSerial_; }
    uint64_t screenSerial() const { return screenSerial_; }

    // Hook passes, in frame order.
    void runStartPass();
    void runFixedUpdate(float dt);
    void runUpdate(float dt);
    void runUiPass();

    void addObserver(WorldObserver* observer) { observers_.push_back(observer); }
    void removeObserver(WorldObserver* observer);

    // Runs a hook, turning an escaping exception into a fault, so one faulty component
    // cannot take the frame down.
    template <class F> void guarded(Component& c, const char* hook, F&& f) {
        if (hooksStopped_) return;
        try {
            f();
        } catch (const std::exception& e) {
            reportFault(c, hook, e.what());
        } catch (...) {
            reportFault(c, hook, "an unknown error");
        }
    }

    // From now on no component code runs, as when the process dies: hooks, handlers and
    // tasks are skipped, and only the world's own bookkeeping goes on while it is torn
    // down. Services that components list themselves with keep those entries until they
    // go too, so no frame may run after this.
    void stopHooks() { hooksStopped_ = true; }

    // A fault is an exception that escaped a component's hook, task or handler. For a
    // player it is one log line and the frame goes on; the World also counts it and keeps
    // its text, so that a test or a scenario fails on a fault it did not expect. Every
    // place that runs component code and catches what it throws reports here.
    void reportFault(std::string text);
    // Faults not yet taken, and the texts of the first kKeptFaults of them.
    size_t faultCount() const { return faultCount_; }
    const std::vector<std::string>& faults() const { return faults_; }
    // Hands over the texts kept (and a last one saying how many more there were) and
    // starts counting afresh.
    std::vector<std::string> takeFaults();
    static constexpr size_t kKeptFaults = 1000;

    // Internal: Object and Component report state changes here.
    void activeChanged(Object& object);
    void componentEnabledChanged(Component& component);

private:
    struct Slot {
        std::unique_ptr<Object> object;
        uint32_t generation = 1; // of the next object made here; never 0, which is no object
    };
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
        void add(Component* c) { items.push_back(c); }
        void compact();
    };

    void refreshLive(Object& object);
    bool startedOrStart(Component& c);
    void compactList(HookList& list, int slot);
    void setLive(Component& c, bool live);
    void destroyTree(Object& object);
    void reportFault(Component& c, const char* hook, const char* what);

    Context* context_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_; // a min-heap: the lowest free slot is reused first
    size_t liveCount_ = 0;
    uint64_t screenSerial_ = 0;
    bool hooksStopped_ = false;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> startQueue_;
    // refreshLive's copies of the children it visits, one stretch per level of the walk,
    // kept between calls so that showing or hiding an object does not allocate.
    std::vector<ObjectId> liveWalk_;
    HookList update_, fixed_, ui_;
    std::vector<WorldObserver*> observers_;
    size_t faultCount_ = 0;
    std::vector<std::string> faults_;
};

} // namespace np
