#include "engine/tasks/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace np {

namespace {
// Game time is a sum of frame durations; allow for the rounding of that sum.
constexpr double kTimeSlack = 1e-6;
// What a running screen keeps waiting at once, so that asking for more does not allocate.
constexpr size_t kReserved = 64;
} // namespace

Scheduler::Scheduler(World& world, const GameClock& clock) : world_(world), clock_(clock) {
    world_.addObserver(this);
    tasks_.reserve(kReserved);
    calls_.reserve(kReserved);
    dueScratch_.reserve(kReserved);
}

Scheduler::~Scheduler() {
    world_.removeObserver(this);
    for (auto& e : tasks_)
        if (e.handle) e.handle.destroy();
}

void Scheduler::start(Object& owner, Task task) {
    Entry e{task.release(), owner.id(), clock_.now(), clock_.frameCount()};
    if (!e.handle) return;
    // Runs at once up to its first wait, as a phone engine's coroutine start does.
    if (step(e)) tasks_.push_back(e);
}

bool Scheduler::step(Entry& e) {
    auto& p = e.handle.promise();
    p.wait = Task::promise_type::Wait::None;
    p.operation.reset();
    e.handle.resume();
    if (e.handle.done()) {
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Object* o = world_.find(e.owner);
                world_.reportFault("task on " + (o ? o->name() : std::string("a destroyed object")) + ": " + ex.what());
            } catch (...) {
                world_.reportFault("task ended with an unknown error");
            }
        }
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    e.since = clock_.now();
    e.frame = clock_.frameCount();
    return true;
}

bool Scheduler::ready(const Entry& e) const {
    if (clock_.frameCount() <= e.frame) return false; // never twice in the frame it waited in
    auto& p = e.handle.promise();
    switch (p.wait) {
    case Task::promise_type::Wait::Seconds: return clock_.now() - e.since + kTimeSlack >= p.seconds;
    case Task::promise_type::Wait::Operation: return !p.operation || p.operation->done();
    default: return true;
    }
}

void Scheduler::callLater(Component& component, std::string_view handler, double seconds) {
    const HandlerInfo* h = component.type().handler(handler, HandlerArg::None);
    // Checked now, not when due: a misspelt name is a fault of the hook that asked.
    if (!h)
        throw std::invalid_argument("callLater: " + component.type().name + " has no handler " + std::string(handler) +
                                    " without an argument");
    calls_.push_back({&component, h, clock_.now() + seconds, clock_.frameCount(), nextOrder_++});
}

void Scheduler::cancelCalls(Component& component, std::string_view handler) {
    auto match = [&](const Call& c) { return c.component == &component && c.handler->name == handler; };
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), match), calls_.end());
    for (auto& c : dueScratch_)
        if (match(c)) c.component = nullptr;
}

bool Scheduler::hasPendingCall(const Component& component, std::string_view handler) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.component == &component && c.handler->name == handler; });
}

void Scheduler::run() {
    // Delayed calls that are due, earliest first.
    dueScratch_.clear();
    double now = clock_.now() + kTimeSlack;
    uint64_t frame = clock_.frameCount();
    auto isDue = [&](const Call& c) { return c.due <= now && c.frame < frame; };
    for (auto& c : calls_)
        if (isDue(c)) dueScratch_.push_back(c);
    if (!dueScratch_.empty()) {
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), isDue), calls_.end());
        std::sort(dueScratch_.begin(), dueScratch_.end(),
                  [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        for (size_t i = 0; i < dueScratch_.size(); ++i) {
            Component* c = dueScratch_[i].component;
            if (!c || !c->object().activeInHierarchy() || c->object().destroyPending()) continue;
            const HandlerInfo* h = dueScratch_[i].handler;
            world_.guarded(*c, h->name.c_str(), [&] { h->call(*c, 0, nullptr); });
        }
        dueScratch_.clear();
    }

    // Tasks. New ones started meanwhile are appended and wait for the next frame.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!tasks_[i].handle) continue;
        Object* owner = world_.find(tasks_[i].owner);
        if (!owner || owner->destroyPending()) continue;
        if (!ready(tasks_[i])) continue;
        Entry e = tasks_[i]; // step may append to tasks_
        bool alive = step(e);
        tasks_[i] = alive ? e : Entry{};
    }
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Entry& e) { return !e.handle; }),
                 tasks_.end());
}

void Scheduler::componentDestroyed(Component& c) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [&](const Call& k) { return k.component == &c; }),
                 calls_.end());
    for (auto& k : dueScratch_)
        if (k.component == &c) k.component = nullptr;
}

void Scheduler::objectDestroyed(Object& o) {
    // A suspended coroutine can be destroyed at any time; one that is running is never
    // here, because objects are only destroyed at the end of a frame or by a screen change.
    for (auto& e : tasks_)
        if (e.handle && e.owner == o.id()) {
            e.handle.destroy();
            e.handle = {};
        }
}

} // namespace np
