#pragma once
// Runs delayed tasks and delayed calls of handlers by name, in the task phase of each frame.
// Both belong to something: a task to its object, a call to its component; when the owner
// is destroyed (or dropped by a screen change) what it owned is dropped unrun.
// Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/World.h"
#include "engine/tasks/Task.h"

namespace np {

class GameClock;
struct HandlerInfo;

class Scheduler : public WorldObserver {
public:
    Scheduler(World& world, const GameClock& clock);
    ~Scheduler() override;

    void start(Object& owner, Task task);
    // Throws std::invalid_argument when the component's type has no such handler.
    void callLater(Component& component, std::string_view handler, double seconds);
    void cancelCalls(Component& component, std::string_view handler);
    bool hasPendingCall(const Component& component, std::string_view handler) const;

    // The task phase: due calls in order of due time (then of request), then tasks.
    void run();

    size_t taskCount() const { return tasks_.size(); }
    size_t callCount() const { return calls_.size(); }

    void componentDestroyed(Component& c) override;
    void objectDestroyed(Object& o) override;

private:
    struct Entry {
        Task::Handle handle;
        ObjectId owner;
        double since = 0;     // game time when it last suspended
        uint64_t frame = 0;   // frame when it last suspended
    };
    struct Call {
        Component* component;
        const HandlerInfo* handler; // of the component's type, which outlives it
        double due;
        uint64_t frame;
        uint64_t order;
    };

    // Runs a task until its next wait; false when it has ended (and is destroyed).
    bool step(Entry& e);
    bool ready(const Entry& e) const;

    World& world_;
    const GameClock& clock_;
    std::vector<Entry> tasks_;
    std::vector<Call> calls_;
    std::vector<Call> dueScratch_;
    uint64_t nextOrder_ = 0;
};

} // namespace np
