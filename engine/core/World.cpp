/*
 * Owns the objects in reusable slots and runs the hooks of their components. A tree is built
 * quietly with create and addComponent until announce brings it to life; after that, changes of
 * activity go through refreshLive to setLive, which enters components in the hook lists and the
 * start queue or takes them out. Hooks may change these lists while a frame pass walks them, so
 * entries are blanked and squeezed out only after the walk. destroy merely marks and queues;
 * flushDestroyed does the removal.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"

namespace np {

namespace {
// Indices into hookSlot_; they must match the order of the lists arrays in setLive.
constexpr int kUpdate = 0, kFixed = 1, kUi = 2;
}

World::World(Context& context) : context_(&context) { liveWalk_.reserve(256); }

World::~World() {
    // Children go with their roots.
    for (auto& s : slots_)
        if (s.object && !s.object->parent_) destroyTree(*s.object);
    for (auto& s : slots_)
        if (s.object) destroyTree(*s.object);
}

// Links the parent directly and runs no hook: the object stays inactive until announce, which
// leaves time to add components and set fields.
Object& World::create(std::string name, Object* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // Lowest free slot first, so objects of a screen keep their file order.
        std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
        // pop_heap has moved the lowest index to the back. destroyTree pushes with the same
        // std::greater, and the two must agree.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<Object>(*this, ObjectId{index, slot.generation}, std::move(name));
    Object& o = *slot.object;
    o.screenSerial_ = screenSerial_;
    ++liveCount_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

Component& World::addComponent(Object& object, const ComponentType& type) {
    auto c = type.make();
    c->object_ = &object;
    c->type_ = &type;
    Component& ref = *c;
    object.components_.push_back(std::move(c));
    // On an object that is already active, onCreate and onEnable run before this returns.
    if (object.activeInHierarchy_) setLive(ref, ref.enabled_);
    return ref;
}

void World::announce(Object& root) {
    // Mark the whole tree first, so hooks of one object already see its children as live.
    std::vector<Object*> stack{&root}, order;
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->announced_ = true;
        order.push_back(o);
        // Pushed in reverse so they pop in their own order. Parents still come before children, as
        // refreshActiveInHierarchy requires.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (Object* o : order) o->refreshActiveInHierarchy();
    for (Object* o : order) {
        if (o->destroyPending_ || !o->activeInHierarchy_) continue;
        // Index loop: a hook may add components.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Asked again for each component, since the hook of an earlier one may have switched
            // the object off.
            if (o->activeInHierarchy_) setLive(c, c.enabled_);
        }
    }
}

Object* World::find(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    // A handle with generation 1 finds nothing once its slot has moved on to generation 2.
    return (s.object && s.generation == id.generation) ? s.object.get() : nullptr;
}

Object* World::findActive(std::string_view name) const {
    for (auto& s : slots_)
        if (s.object && !s.object->destroyPending_ && s.object->activeInHierarchy_ && s.object->name_ == name)
            return s.object.get();
    return nullptr;
}

Object* World::findAny(std::string_view name) const {
    for (auto& s : slots_)
        if (s.object && !s.object->destroyPending_ && s.object->name_ == name) return s.object.get();
    return nullptr;
}

// Marks the whole subtree, which hides it from the searches by name, but queues only its top,
// because destroyTree takes the children along. No hook runs here.
void World::destroy(Object& object) {
    if (object.destroyPending_) return;
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (Object* c : o->children_) stack.push_back(c);
    }
    destroyQueue_.push_back(&object);
}

void World::destroyNow(Object& object) { destroyTree(object); }

void World::flushDestroyed() {
    // Destroying can queue more (an onDestroy that destroys another object).
    while (!destroyQueue_.empty()) {
        // Ids are taken before anything is destroyed: if one removal takes another queued object
        // with it, find returns null for that one instead of a dangling pointer.
        std::vector<ObjectId> ids;
        for (Object* o : destroyQueue_) ids.push_back(o->id());
        destroyQueue_.clear();
        for (ObjectId id : ids)
            if (Object* o = find(id)) destroyTree(*o);
    }
}

void World::destroyTree(Object& object) {
    ObjectId id = object.id();
    object.destroyPending_ = true;
    while (!object.children_.empty()) destroyTree(*object.children_.back());
    // Every component is disabled before the first onDestroy, while its siblings still exist.
    for (auto& c : object.components_) setLive(*c, false);
    for (auto& c : object.components_) {
        // A component that never went live had no onCreate, so it gets no onDestroy.
        if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        for (auto* obs : observers_) obs->componentDestroyed(*c);
        if (c->startQueued_) startQueue_[c->startSlot_] = nullptr;
    }
    for (auto* obs : observers_) obs->objectDestroyed(object);
    if (!find(id)) return; // an observer or hook already took it
    if (object.parent_) {
        auto& sib = object.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
    }
    Slot& slot = slots_[id.index];
    // Makes old handles stale. After 4294967295 the counter wraps to 0, which means no object, so
    // it goes on at 1.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id.index);
    std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    --liveCount_;
    slot.object.reset();
}

void World::keepAcrossScreens(Object& object) {
    // dropScreenObjects looks at roots only, so a survivor has to be one.
    if (object.parent_) object.setParent(nullptr, true);
    object.survives_ = true;
}

void World::dropScreenObjects() {
    std::vector<ObjectId> roots;
    for (auto& s : slots_)
        if (s.object && !s.object->parent_ && !s.object->survives_) roots.push_back(s.object->id());
    for (ObjectId id : roots)
        if (Object* o = find(id)) destroyTree(*o);
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [&](Object* o) {
                                           // Compares addresses without following them, as the
                                           // queued object may already be freed.
                                           for (auto& s : slots_)
                                               if (s.object.get() == o) return false;
                                           return true;
                                       }),
                        destroyQueue_.end());
}

void World::activeChanged(Object& object) {
    // Before the announcement there is nothing to update; announce works out the flags itself.
    if (!object.announced_) return;
    refreshLive(object);
}

void World::componentEnabledChanged(Component& c) {
    if (c.object_->activeInHierarchy_) setLive(c, c.enabled_);
}

void World::refreshLive(Object& object) {
    bool was = object.activeInHierarchy_;
    object.refreshActiveInHierarchy();
    bool now = object.activeInHierarchy_;
    if (was != now)
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            setLive(c, now && c.enabled_ && !object.destroyPending_);
        }
    // Children copy: a hook may reparent or destroy. Deeper calls push their own stretch
    // after this one and drop it again, so indices into ours stay valid.
    const size_t first = liveWalk_.size();
    // Each call uses its own stretch: if first is 3 and there are two children, they take 3 and 4,
    // and grandchildren start at 5.
    for (Object* ch : object.children_) liveWalk_.push_back(ch->id());
    const size_t last = liveWalk_.size();
    for (size_t i = first; i < last; ++i)
        if (Object* ch = find(liveWalk_[i])) refreshLive(*ch);
    liveWalk_.resize(first);
}

void World::setLive(Component& c, bool live) {
    if (c.live_ == live) return;
    if (live) {
        if (!c.created_) {
            // Set before the hook, so a nested call from inside onCreate does not run it a second
            // time.
            c.created_ = true;
            guarded(c, "onCreate", [&] { c.onCreate(); });
            Object& o = *c.object_;
            // onCreate may have switched its own object or component off; it then stays out of the
            // lists and gets no onEnable.
            if (!o.activeInHierarchy_ || !c.enabled_ || o.destroyPending_) return;
        }
        c.live_ = true;
        unsigned hooks = c.type_->hooks;
        HookList* lists[3] = {&update_, &fixed_, &ui_};
        unsigned bits[3] = {HookUpdate, HookFixedUpdate, HookUiPass};
        for (int i = 0; i < 3; ++i)
            if (hooks & bits[i]) {
                // The remembered position lets the component be blanked later without a search.
                c.hookSlot_[i] = uint32_t(lists[i]->items.size());
                lists[i]->add(&c);
            }
        // onStart runs once in a component's life, so enabling it again queues nothing after that.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            c.startSlot_ = uint32_t(startQueue_.size());
            startQueue_.push_back(&c);
        }
        for (auto* obs : observers_) obs->componentLiveChanged(c, true);
        guarded(c, "onEnable", [&] { c.onEnable(); });
    } else {
        c.live_ = false;
        HookList* lists[3] = {&update_, &fixed_, &ui_};
        for (int i = 0; i < 3; ++i)
            if (c.hookSlot_[i] != UINT32_MAX) {
                // Blanked, not erased: a walk may be under way, and erasing would shift the
                // entries it has yet to reach.
                lists[i]->items[c.hookSlot_[i]] = nullptr;
                ++lists[i]->holes;
                c.hookSlot_[i] = UINT32_MAX;
            }
        for (auto* obs : observers_) obs->componentLiveChanged(c, false);
        guarded(c, "onDisable", [&] { c.onDisable(); });
    }
}

void World::HookList::compact() {
    if (!holes) return;
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    holes = 0;
}

void World::runStartPass() {
    // Starts may activate more objects, whose starts join this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        startQueue_[i] = nullptr;
        // Cleared even when the start is skipped below, or setLive would not queue the component
        // again.
        c->startQueued_ = false;
        if (!c->live_) {
            // Not active any more: it starts when it is next enabled.
            continue;
        }
        c->started_ = true;
        guarded(*c, "onStart", [&] { c->onStart(); });
    }
    // Emptied only at the end, so each startSlot_ stays a valid index during the pass.
    startQueue_.clear();
}

namespace {
template <class F> void walk(std::vector<Component*>& items, int slot, F&& f) {
    // Index loop over the size at entry: components made live during the pass wait a frame.
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        // Read from the vector each time, because a hook that adds components may move its
        // storage.
        Component* c = items[i];
        if (c && c->isActiveAndEnabled()) f(*c);
    }
    (void)slot;
}
} // namespace

void World::runFixedUpdate(float dt) {
    walk(fixed_.items, kFixed, [&](Component& c) {
        if (startedOrStart(c)) guarded(c, "onFixedUpdate", [&] { c.onFixedUpdate(dt); });
    });
    compactList(fixed_, kFixed);
}

void World::runUpdate(float dt) {
    walk(update_.items, kUpdate, [&](Component& c) {
        if (startedOrStart(c)) guarded(c, "onUpdate", [&] { c.onUpdate(dt); });
    });
    compactList(update_, kUpdate);
}

void World::runUiPass() {
    walk(ui_.items, kUi, [&](Component& c) {
        if (startedOrStart(c)) guarded(c, "onUiPass", [&] { c.onUiPass(); });
    });
    compactList(ui_, kUi);
}

bool World::startedOrStart(Component& c) {
    // A component made live after this frame's start pass starts before its first step.
    if (!c.started_) {
        c.started_ = true;
        // Blanks the queue entry so that runStartPass does not start the component again.
        if (c.startQueued_) startQueue_[c.startSlot_] = nullptr;
        c.startQueued_ = false;
        guarded(c, "onStart", [&] { c.onStart(); });
    }
    // onStart may have disabled the component, in which case the caller skips its step.
    return c.live_;
}

void World::compactList(HookList& list, int slot) {
    if (!list.holes) return;
    list.compact();
    // Closing holes shifts entries: in A, null, C the last moves from 2 to 1. With the old index,
    // setLive would later blank the wrong entry.
    for (uint32_t i = 0; i < list.items.size(); ++i) list.items[i]->hookSlot_[slot] = i;
}

void World::removeObserver(WorldObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void World::reportFault(Component& c, const char* hook, const char* what) {
    reportFault(c.type().name + " on " + c.object().name() + ", " + hook + ": " + what);
}

void World::reportFault(std::string text) {
    // Each fault is logged when a log exists, even when its text is no longer kept.
    if (context_->log) context_->log->write(text);
    ++faultCount_;
    // A fault in every frame of a long window run must not grow without bound.
    if (faults_.size() < kKeptFaults) faults_.push_back(std::move(text));
}

std::vector<std::string> World::takeFaults() {
    std::vector<std::string> taken = std::exchange(faults_, {});
    // With 12 faults and 10 kept texts, an eleventh entry reports 2 more.
    if (faultCount_ > taken.size()) taken.push_back("and " + std::to_string(faultCount_ - taken.size()) + " more, their texts not kept");
    faultCount_ = 0;
    return taken;
}

} // namespace np
