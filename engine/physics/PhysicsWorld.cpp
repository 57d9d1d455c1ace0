/*
 * Runs a Bullet dynamics world behind ids that pair a slot index with a generation, so an id kept
 * after its body is gone stops matching. The slot index is also the Bullet body's user index,
 * which is how contacts and query hits find their way back to a slot. A step runs the registered
 * hooks, lets Bullet simulate, then compares the touching pairs with the earlier ones and turns
 * the differences into trigger and contact events. Taking a body out between steps queues its
 * trigger leaves for the next step. Ray, sweep and box queries read the same slots and change
 * nothing.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstring>
#include <type_traits>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/TouchTracker.h"

namespace np {

namespace {

// Broadphase groups. Static never meets static or kinematic, triggers never meet static
// or each other, so those pairs cost nothing and never report.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// A contact point counts as touching up to this gap, m. Bullet keeps points up to 2 cm
// apart in its manifolds; those are near misses, not touches.
constexpr btScalar kTouchDistance = 0.005f;

// Grown once, then reused every step.
constexpr std::size_t kReservedPairs = 1024;
constexpr std::size_t kReservedEvents = 256;

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's constructor takes x, y, z, w and glm's takes w first, so the two quaternion conversions
// list the parts in different orders.
btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The isfinite test is needed as well as the comparison: infinity is greater than zero and would
// pass without it.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool positive(glm::vec3 v) { return positive(v.x) && positive(v.y) && positive(v.z); }
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One body and what it depends on. Bullet keeps raw pointers to the shape and to a compound's
// child shapes, so the slot owns them for as long as the body lives. A slot is reused after
// destroy; `alive` says it holds a body, `enabled` that the body is in Bullet's world.
struct Slot {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::uint64_t user = 0;
    btScalar mass = 0;              // as defined; a kinematic body runs with 0
    btVector3 inertia{0, 0, 0};
    // Raised by each destroy, and never 0.
    std::uint32_t generation = 1;
    bool alive = false;
    bool enabled = false;
    bool trigger = false;
    bool kinematic = false;
};

// The order of the tests matters: a trigger has mass 0 and would otherwise count as static, and a
// kinematic body keeps its defined mass here and would otherwise count as dynamic.
int groupOf(const Slot& s) {
    if (s.trigger) return kTriggerGroup;
    if (s.kinematic) return kKinematicGroup;
    return s.mass > 0 ? kDynamicGroup : kStaticGroup;
}

// Bullet pairs two bodies only when each one's mask holds the other's group, so a change here has
// to be made on both sides. Kinematic and trigger name each other and therefore meet; static and
// trigger do not.
int maskOf(int group) {
    switch (group) {
    case kStaticGroup: return kDynamicGroup;
    case kKinematicGroup: return kDynamicGroup | kTriggerGroup;
    case kTriggerGroup: return kDynamicGroup | kKinematicGroup;
    default: return btBroadphaseProxy::AllFilter;
    }
}

// `accept`, when set, is asked about each body the broadphase finds near the ray.
class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    using Accept = bool (*)(const void* context, const btCollisionObject& body);
    FilteredRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, Accept accept = nullptr,
                const void* context = nullptr)
        : ClosestRayResultCallback(from, to), ignore_(ignore), accept_(accept), context_(context) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The cheap tests run first, so the caller's filter is asked only about bodies that are
        // not ignored and that pass the group and mask.
        if (proxy->m_clientObject == ignore_) return false;
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        return !accept_ || accept_(context_, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    const btCollisionObject* ignore_;
    Accept accept_;
    const void* context_;
};

// FNV-1a step for each byte: xor, then multiply. It works on raw bytes, so 0.0 and -0.0 hash
// differently although they compare equal.
template <class T>
void hashBits(std::uint64_t& h, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

// The fourth component of btVector3 is padding here, so it stays out of the hash.
void hashVector(std::uint64_t& h, const btVector3& v) {
    hashBits(h, v.x());
    hashBits(h, v.y());
    hashBits(h, v.z());
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Log& l) : log(l) {}

    Log& log;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // Indexed by BodyId::index and by Bullet's user index. Entries are never erased, so indexes
    // stay put, but growth moves the slots: a Slot pointer or reference must not be kept across
    // create.
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    TouchTracker touches;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<TriggerEvent> pendingTriggerEvents;   // from destroy / disable, for the next step
    std::vector<ContactEvent> contactEvents;
    std::vector<std::pair<BodyId, BodyId>> hookTouches;   // from step hooks, this step
    std::vector<StepHook*> hooks;

    // Bullet takes a plain function, so the Impl comes back through the world's user info. The
    // hook list is being walked here, so beforeStep must not add or remove hooks.
    static void preTick(btDynamicsWorld* w, btScalar seconds) {
        for (StepHook* hook : static_cast<Impl*>(w->getWorldUserInfo())->hooks) hook->beforeStep(seconds);
    }

    BodyId idOf(std::uint32_t index) const { return {index, slots[index].generation}; }
    // `ray` must have been built with the same from and to, because its callback works out the hit
    // point from its own copy of them. A ray from y = 10 down to y = -10 that meets a surface at y
    // = 0 gives fraction 0.5.
    std::optional<RayHit> closestHit(glm::vec3 from, glm::vec3 to, FilteredRay& ray) const {
        world.rayTest(toBt(from), toBt(to), ray);
        if (!ray.hasHit()) return std::nullopt;
        const auto index = static_cast<std::uint32_t>(ray.m_collisionObject->getUserIndex());
        return RayHit{idOf(index), slots[index].user, toGlm(ray.m_hitPointWorld),
                      toGlm(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction};
    }

    // After slot 3 is destroyed at generation 1 it moves on to generation 2, so the id 3:1 finds
    // nothing even when a new body lives there.
    Slot* find(BodyId id) {
        if (!id || id.index >= slots.size()) return nullptr;
        Slot& s = slots[id.index];
        return s.alive && s.generation == id.generation ? &s : nullptr;
    }
    const Slot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

    // For calls where a bad id is the caller's mistake; queries such as isValid and user go
    // through find and stay quiet.
    Slot* findOrLog(BodyId id, const char* op) {
        Slot* s = find(id);
        if (!s) {
            log.write("physics: " + std::string(op) + " on a stale or invalid body id " +
                      std::to_string(id.index) + ":" + std::to_string(id.generation));
        }
        return s;
    }
    const Slot* findOrLog(BodyId id, const char* op) const {
        return const_cast<Impl*>(this)->findOrLog(id, op);
    }

    // The body must not be in the world already. Its flags and mass must be final, as the group is
    // chosen here and Bullet sorts bodies into moving and static when they are added.
    void addToWorld(Slot& s) {
        const int group = groupOf(s);
        world.addRigidBody(s.body.get(), group, maskOf(group));
        // Triggers stay awake so a body resting inside one is still tested exactly; a
        // kinematic body never sleeps so what it touches wakes up.
        if (s.trigger || s.kinematic) {
            s.body->forceActivationState(DISABLE_DEACTIVATION);
        } else if (s.mass > 0) {
            // Forced because plain setActivationState refuses to leave DISABLE_DEACTIVATION, which
            // a body that was kinematic until now still carries; it would never sleep again.
            s.body->forceActivationState(ACTIVE_TAG);
            // Restarts the rest timer, so time spent resting earlier does not count towards sleep.
            s.body->setDeactivationTime(0);
        }
        s.enabled = true;
    }

    // `index` must be the slot's own. The slot has to be still alive with its old generation,
    // since the events queued here read the user values and ids of both bodies. Pairs of two
    // solids are dropped without an event.
    void removeFromWorld(Slot& s, std::uint32_t index) {
        world.removeRigidBody(s.body.get());
        s.enabled = false;
        touches.forget(index, [this](const TouchPair& p) {
            if (slots[p.a].trigger || slots[p.b].trigger) pendingTriggerEvents.push_back(triggerEvent(p, TriggerPhase::Left));
        });
    }

    // One of the pair must be a trigger. The pair itself has no roles: with a = 2 and b = 5, where
    // 5 is the trigger, the event names 5 as trigger and 2 as other.
    TriggerEvent triggerEvent(const TouchPair& p, TriggerPhase phase) const {
        const bool aIsTrigger = slots[p.a].trigger;
        const std::uint32_t t = aIsTrigger ? p.a : p.b;
        const std::uint32_t o = aIsTrigger ? p.b : p.a;
        return {slots[t].user, slots[o].user, phase, idOf(t), idOf(o)};
    }

    // Gathers this step's touching pairs from Bullet's contacts and from the hooks, then has the
    // tracker report which began and which ended. It must run after the simulation, when both
    // sources are complete.
    void collectTouches() {
        touches.beginStep();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            // The distance is negative when shapes overlap. Points at -0.01 and 0.004 m count as
            // touching, one at 0.012 m does not, and a single close point is enough for the pair.
            for (int c = 0; c < m->getNumContacts() && !touching; ++c)
                touching = m->getContactPoint(c).getDistance() <= kTouchDistance;
            if (touching) {
                touches.add(static_cast<std::uint32_t>(m->getBody0()->getUserIndex()),
                            static_cast<std::uint32_t>(m->getBody1()->getUserIndex()));
            }
        }
        for (const auto& [a, b] : hookTouches) {
            // Looked up again rather than trusting the recorded ids, because a pair may name a
            // body that is stale or out of the world.
            const Slot* sa = find(a);
            const Slot* sb = find(b);
            if (sa && sb && sa->enabled && sb->enabled && !sa->trigger && !sb->trigger) touches.add(a.index, b.index);
        }
        touches.finishStep(
            [this](const TouchPair& p) {
                if (slots[p.a].trigger || slots[p.b].trigger) {
                    triggerEvents.push_back(triggerEvent(p, TriggerPhase::Entered));
                } else {
                    // Only the beginning of a contact between solids is reported; the leave
                    // callback below passes over such pairs.
                    contactEvents.push_back({slots[p.a].user, slots[p.b].user, idOf(p.a), idOf(p.b)});
                }
            },
            [this](const TouchPair& p) {
                if (slots[p.a].trigger || slots[p.b].trigger) triggerEvents.push_back(triggerEvent(p, TriggerPhase::Left));
            });
    }

    // Turns the body into what its slot says (kinematic or not) while out of the world.
    void applyMotionKind(Slot& s) {
        btRigidBody& b = *s.body;
        // The slot's mass and inertia stay as defined while Bullet is given zeros, so switching
        // back needs no new calculation.
        if (s.kinematic) {
            // Mass 0 makes Bullet set its static flag, so the flags must be changed after this
            // call: a kinematic body has to lose that flag again.
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            b.setMassProps(s.mass, s.inertia);   // sets CF_STATIC_OBJECT again for mass 0
            b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        // Bullet keeps a world-space inverse inertia derived from the mass properties, which would
        // otherwise still hold the old values.
        b.updateInertiaTensor();
        stopBody(b);
    }

    static void stopBody(btRigidBody& b) {
        const btVector3 zero(0, 0, 0);
        b.setLinearVelocity(zero);
        b.setAngularVelocity(zero);
        // Bullet stores these apart from the velocities above, and setting those alone would leave
        // the old motion here.
        b.setInterpolationLinearVelocity(zero);
        b.setInterpolationAngularVelocity(zero);
        b.clearForces();
    }
};

// The Bullet world keeps a pointer to the Impl, which lives on the heap and so stays at one
// address.
PhysicsWorld::PhysicsWorld(Log& log) : impl_(std::make_unique<Impl>(log)) {
    impl_->world.setGravity(btVector3(0, kGravity, 0));
    // The final true asks for the call before each internal step; without it hooks would run after
    // the bodies had moved.
    impl_->world.setInternalTickCallback(&Impl::preTick, impl_.get(), true);
    impl_->touches.reserve(kReservedPairs);
    // Starting capacities, not limits: a step with more events makes the vector grow.
    impl_->triggerEvents.reserve(kReservedEvents);
    impl_->pendingTriggerEvents.reserve(kReservedEvents);
    impl_->contactEvents.reserve(kReservedEvents);
    impl_->hookTouches.reserve(kReservedEvents);
}

// Members are destroyed in reverse order, so the Impl frees its slots before its Bullet world.
// Enabled bodies must therefore be taken out here, while both still exist.
PhysicsWorld::~PhysicsWorld() {
    // Bullet's world reaches into every body it still holds when it is destroyed.
    for (Slot& s : impl_->slots)
        if (s.alive && s.enabled) impl_->world.removeRigidBody(s.body.get());
}

void PhysicsWorld::step() {
    Impl& m = *impl_;
    m.triggerEvents.clear();
    m.contactEvents.clear();
    m.hookTouches.clear();
    // Queued leaves go first. A body disabled and enabled again inside a trigger between two steps
    // thus gives Left, then Entered, in one list.
    m.triggerEvents.insert(m.triggerEvents.end(), m.pendingTriggerEvents.begin(), m.pendingTriggerEvents.end());
    m.pendingTriggerEvents.clear();
    // maxSubSteps 0: exactly one internal step of kStep, no accumulator, no interpolation.
    m.world.stepSimulation(kStep, 0, kStep);
    m.collectTouches();
}

// Checks the definition before it takes a slot, so a rejected one leaves nothing behind but a log
// line. Then it builds the shape, the Bullet body on top of it, and adds the body to the world
// enabled.
BodyId PhysicsWorld::create(const BodyDef& def) {
    Impl& m = *impl_;
    const ShapeDef& sd = def.shape;
    // The finite test also turns away NaN, which would spread through the simulation.
    bool ok = std::isfinite(def.mass) && def.mass >= 0 && finite(def.position);
    switch (sd.kind) {
    case ShapeKind::Box: ok = ok && positive(sd.halfExtents); break;
    case ShapeKind::Cylinder: ok = ok && positive(sd.radius) && positive(sd.halfHeight); break;
    case ShapeKind::Sphere: ok = ok && positive(sd.radius); break;
    case ShapeKind::Compound:
        ok = ok && !sd.parts.empty();
        for (const BoxPart& p : sd.parts) ok = ok && positive(p.halfExtents) && finite(p.offset);
        break;
    }
    if (!ok) {
        m.log.write("physics: rejected a body definition (user " + std::to_string(def.user) +
                    "): mass must be >= 0, sizes > 0 and a compound needs parts");
        return {};
    }

    std::uint32_t index;
    // The slot freed last is used first. Its generation was raised by destroy, so the new id
    // differs from the old one.
    if (!m.freeSlots.empty()) {
        index = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.slots.size());
        m.slots.emplace_back();
    }
    // Taken only now, because emplace_back above may have moved every slot.
    Slot& s = m.slots[index];

    switch (sd.kind) {
    case ShapeKind::Box: s.shape = std::make_unique<btBoxShape>(toBt(sd.halfExtents)); break;
    case ShapeKind::Cylinder:
        // Bullet's cylinder stands along Y and takes half extents: radius 0.5 and half height 1
        // become (0.5, 1, 0.5).
        s.shape = std::make_unique<btCylinderShape>(btVector3(sd.radius, sd.halfHeight, sd.radius));
        break;
    case ShapeKind::Sphere: s.shape = std::make_unique<btSphereShape>(sd.radius); break;
    case ShapeKind::Compound: {
        if (sd.parts.size() == 1) {
            // One offset box (a car whose centre of mass sits low) as a convex hull: the
            // same solid, but Bullet's compound would allocate for every new pair it meets.
            const BoxPart& p = sd.parts.front();
            // A quarter of the smallest half extent, at most 4 cm. Half extents (0.9, 0.3, 2.0)
            // give min(0.04, 0.075) = 0.04; with 0.1 as the smallest it is 0.025, so the inner box
            // below keeps a positive size.
            const float margin = std::min(0.04f, 0.25f * std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z}));
            // Bullet adds the margin around a hull, so the corners are pulled in by the same
            // amount: 0.9 becomes 0.86, and 0.86 + 0.04 is the full half extent again.
            const glm::vec3 inner = p.halfExtents - glm::vec3(margin);
            auto hull = std::make_unique<btConvexHullShape>();
            for (int corner = 0; corner < 8; ++corner) {
                // Each of the three low bits picks the side on one axis: corner 5 is binary 101
                // and gives (+1, -1, +1).
                const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
                // The corner is turned about the box's own centre before the offset is added. The
                // false puts off the bounds, which are worked out once after the loop.
                hull->addPoint(toBt(p.offset + glm::normalize(p.rotation) * (sign * inner)), false);
            }
            hull->recalcLocalAabb();
            hull->setMargin(margin);
            s.shape = std::move(hull);
            break;
        }
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(sd.parts.size()));
        for (const BoxPart& p : sd.parts) {
            // The compound stores only the child's address. Each child is its own allocation, so
            // that address holds when this vector grows or the slot moves.
            s.children.push_back(std::make_unique<btBoxShape>(toBt(p.halfExtents)));
            compound->addChildShape(btTransform(toBt(glm::normalize(p.rotation)), toBt(p.offset)),
                                    s.children.back().get());
        }
        s.shape = std::move(compound);
        break;
    }
    }

    s.user = def.user;
    s.trigger = def.trigger;
    // A definition that asks for both becomes a trigger, and a trigger's mass is dropped on the
    // next line.
    s.kinematic = def.kinematic && !def.trigger;
    s.mass = def.trigger ? 0 : def.mass;
    s.inertia = btVector3(0, 0, 0);
    // Done for a kinematic body with mass too, so setKinematic(false) later finds its inertia
    // ready.
    if (s.mass > 0) s.shape->calculateLocalInertia(s.mass, s.inertia);

    // With no motion state, the start pose comes from the info and later poses are read straight
    // from the body.
    btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, s.shape.get(), s.inertia);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    info.m_startWorldTransform = btTransform(toBt(glm::normalize(def.rotation)), toBt(def.position));
    s.body = std::make_unique<btRigidBody>(info);
    // Must be set before the body enters the world, since contacts and queries use it as a slot
    // index without checking it.
    s.body->setUserIndex(static_cast<int>(index));
    // Bullet still finds contact points for such a body, which the touch collection needs, but
    // does not push anything away.
    if (s.trigger)
        s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Other bodies need no such call, as Bullet's constructor already applied their mass and
    // marked mass 0 as static.
    if (s.kinematic) m.applyMotionKind(s);
    s.alive = true;
    m.addToWorld(s);
    return m.idOf(index);
}

bool PhysicsWorld::destroy(BodyId id) {
    Impl& m = *impl_;
    Slot* s = m.findOrLog(id, "destroy");
    if (!s) return false;
    // Comes before the slot is cleared and its generation raised, so that the queued leaves carry
    // the id callers still know.
    if (s->enabled) m.removeFromWorld(*s, id.index);
    // The body goes before the shapes it points to.
    s->body.reset();
    s->shape.reset();
    s->children.clear();
    s->alive = false;
    ++s->generation;
    // The counter wraps from 4294967295 to 0, and 0 is skipped.
    if (s->generation == 0) s->generation = 1;
    m.freeSlots.push_back(id.index);
    return true;
}

// True for a disabled body as well: it is out of the simulation but its slot is alive.
bool PhysicsWorld::isValid(BodyId id) const { return impl_->find(id) != nullptr; }

bool PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    Impl& m = *impl_;
    Slot* s = m.findOrLog(id, "setEnabled");
    if (!s) return false;
    // Besides saving work, this keeps a body from being added to Bullet's world twice or removed
    // when it is not there.
    if (s->enabled == enabled) return true;
    if (enabled) {
        Impl::stopBody(*s->body);
        m.addToWorld(*s);
    } else {
        m.removeFromWorld(*s, id.index);
    }
    return true;
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const Slot* s = impl_->find(id);
    return s && s->enabled;
}

bool PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Impl& m = *impl_;
    Slot* s = m.findOrLog(id, "setKinematic");
    if (!s) return false;
    if (s->trigger) {
        m.log.write("physics: setKinematic on a trigger (user " + std::to_string(s->user) +
                    "): triggers never move by themselves");
        return false;
    }
    if (s->kinematic == kinematic) return true;
    // The broadphase group and Bullet's list of moving bodies are fixed when a body is
    // added, so the body goes out and back in. Touch pairs survive: the next step finds
    // the same contacts again.
    const bool wasEnabled = s->enabled;
    // Bullet's own removal rather than removeFromWorld, which would forget the pairs and queue
    // leaves for triggers the body never left.
    if (wasEnabled) m.world.removeRigidBody(s->body.get());
    // The flag is set first because applyMotionKind and addToWorld both read it, and the mass must
    // be right before the body goes back in.
    s->kinematic = kinematic;
    m.applyMotionKind(*s);
    if (wasEnabled) m.addToWorld(*s);
    return true;
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const Slot* s = impl_->find(id);
    return s && s->kinematic;
}

// Returns false without logging for a body that cannot be pushed: kinematic, massless or disabled.
// Only a bad id writes a line.
bool PhysicsWorld::applyImpulse(BodyId id, glm::vec3 worldImpulse) {
    Slot* s = impl_->findOrLog(id, "applyImpulse");
    if (!s || s->kinematic || s->mass <= 0 || !s->enabled) return false;
    // A sleeping body would keep the impulse as velocity without being moved by the step.
    s->body->activate(true);
    // The velocity changes by impulse / mass: 1000 N·s on 500 kg adds 2 m/s.
    s->body->applyCentralImpulse(toBt(worldImpulse));
    return true;
}

bool PhysicsWorld::setPose(BodyId id, const BodyPose& pose) {
    Impl& m = *impl_;
    Slot* s = m.findOrLog(id, "setPose");
    if (!s) return false;
    const btTransform t(toBt(glm::normalize(pose.rotation)), toBt(pose.position));
    btRigidBody& b = *s->body;
    b.setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the move since the last step; setting
    // both transforms makes this a teleport, not a shove.
    b.setInterpolationWorldTransform(t);
    Impl::stopBody(b);
    if (s->enabled) {
        // Refreshes the bounds at once, so queries made before the next step find the body in its
        // new place. A disabled body has no broadphase entry to refresh; its bounds are made when
        // it is added.
        m.world.updateSingleAabb(&b);
        b.activate(true);
    }
    return true;
}

std::optional<BodyPose> PhysicsWorld::getPose(BodyId id) const {
    const Slot* s = impl_->findOrLog(id, "getPose");
    if (!s) return std::nullopt;
    const btTransform& t = s->body->getWorldTransform();
    return BodyPose{toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

// Takes a disabled body too, but the velocity does not outlast setEnabled(true), which stops the
// body.
bool PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    Slot* s = impl_->findOrLog(id, "setLinearVelocity");
    if (!s || s->kinematic || s->mass <= 0) return false;
    s->body->setLinearVelocity(toBt(velocity));
    s->body->activate(true);
    return true;
}

std::optional<glm::vec3> PhysicsWorld::linearVelocity(BodyId id) const {
    const Slot* s = impl_->findOrLog(id, "linearVelocity");
    if (!s) return std::nullopt;
    return toGlm(s->body->getLinearVelocity());
}

std::optional<glm::vec3> PhysicsWorld::angularVelocity(BodyId id) const {
    const Slot* s = impl_->findOrLog(id, "angularVelocity");
    if (!s) return std::nullopt;
    return toGlm(s->body->getAngularVelocity());
}

// A body created with user 0 gives the same answer as an invalid id; isValid tells them apart.
std::uint64_t PhysicsWorld::user(BodyId id) const {
    const Slot* s = impl_->find(id);
    return s ? s->user : 0;
}

// An enabled trigger or kinematic body reads as awake however long it rests, as addToWorld turns
// sleeping off for it.
bool PhysicsWorld::isAwake(BodyId id) const {
    const Slot* s = impl_->find(id);
    return s && s->enabled && s->body->isActive();
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, bool ignoreTriggers,
                                            BodyId ignore) const {
    const Impl& m = *impl_;
    // The default id finds no slot, and neither does a stale one; the ray then skips no body.
    const Slot* ignored = m.find(ignore);
    FilteredRay ray(toBt(from), toBt(to), ignored ? ignored->body.get() : nullptr);
    // The ray poses as a dynamic body, the one group that every mask in maskOf contains, so what
    // it may hit is left to the ray's own mask.
    ray.m_collisionFilterGroup = kDynamicGroup;
    // Bullet's default ray cast against a convex shape errs in proportion to its size: on
    // a 300 m ground box wheels stood 3 cm off and jittered. GJK is exact to a fraction of
    // a millimetre.
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    ray.m_collisionFilterMask = ignoreTriggers ? solidRayMask() : btBroadphaseProxy::AllFilter;
    return impl_->closestHit(from, to, ray);
}

namespace {

// A RayFilter asked about a Bullet body, through the slot that holds it.
struct Ask {
    // Holds references only. It lives on the stack of the query that made it, which is enough
    // because Bullet calls back before the query returns.
    const std::vector<Slot>& slots;
    const RayFilter& filter;
    static bool accept(const void* context, const btCollisionObject& body) {
        const Ask& a = *static_cast<const Ask*>(context);
        const Slot& s = a.slots[static_cast<std::uint32_t>(body.getUserIndex())];
        // A filter without a function accepts every body.
        return !a.filter.accept || a.filter.accept(a.filter.context, s.user, s.trigger);
    }
};

// The counterpart of FilteredRay for a moving shape, with the same order of tests. It keeps a
// reference to the Ask, which must outlive the sweep.
class FilteredSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FilteredSweep(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, const Ask& ask)
        : ClosestConvexResultCallback(from, to), ignore_(ignore), ask_(ask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == ignore_) return false;
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        return Ask::accept(&ask_, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    const btCollisionObject* ignore_;
    const Ask& ask_;
};

} // namespace

std::optional<RayHit> PhysicsWorld::sweepSphere(glm::vec3 from, glm::vec3 to, float radius, const RayFilter& filter,
                                                BodyId ignore) const {
    const Impl& m = *impl_;
    const Ask ask{m.slots, filter};
    const Slot* ignored = m.find(ignore);
    FilteredSweep sweep(toBt(from), toBt(to), ignored ? ignored->body.get() : nullptr, ask);
    sweep.m_collisionFilterGroup = kDynamicGroup;
    sweep.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    const btSphereShape ball(radius);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(toBt(from));
    end.setOrigin(toBt(to));
    // The last argument is the penetration depth Bullet may tolerate, here none. The resulting
    // fraction measures the travel of the ball's centre: 0.25 on a 4 m path means the centre moved
    // 1 m.
    m.world.convexSweepTest(&ball, start, end, sweep, 0);
    if (!sweep.hasHit()) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(sweep.m_hitCollisionObject->getUserIndex());
    return RayHit{m.idOf(index), m.slots[index].user, toGlm(sweep.m_hitPointWorld),
                  toGlm(sweep.m_hitNormalWorld.normalized()), sweep.m_closestHitFraction};
}

// Compares the boxes held by the broadphase, not the shapes, so true means only that something may
// be there. No group or mask is applied: triggers reach the filter like any other body.
bool PhysicsWorld::anyInBox(glm::vec3 lo, glm::vec3 hi, const RayFilter& filter, BodyId ignore) const {
    struct Look : btBroadphaseAabbCallback {
        const Ask& ask;
        const btCollisionObject* ignored;
        bool found = false;
        Look(const Ask& a, const btCollisionObject* i) : ask(a), ignored(i) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* body = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (body != ignored && Ask::accept(&ask, *body)) found = true;
            return !found; // stop at the first
        }
    };
    const Impl& m = *impl_;
    const Ask ask{m.slots, filter};
    const Slot* ignored = m.find(ignore);
    Look look(ask, ignored ? ignored->body.get() : nullptr);
    // Bullet's box test is a query but not declared const.
    const_cast<btDiscreteDynamicsWorld&>(m.world).getBroadphase()->aabbTest(toBt(lo), toBt(hi), look);
    return look.found;
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, const RayFilter& filter,
                                            BodyId ignore) const {
    const Ask ask{impl_->slots, filter};
    const Slot* ignored = impl_->find(ignore);
    FilteredRay ray(toBt(from), toBt(to), ignored ? ignored->body.get() : nullptr, Ask::accept, &ask);
    ray.m_collisionFilterGroup = kDynamicGroup;
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    // Triggers are let through the mask because the filter is told which bodies are triggers and
    // decides for itself.
    ray.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    return impl_->closestHit(from, to, ray);
}

// Both views point into vectors that the next step clears and may reallocate, so copy what has to
// last longer.
std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
std::span<const ContactEvent> PhysicsWorld::contactEvents() const { return impl_->contactEvents; }

// Only records the pair; collectTouches checks it. The list is emptied at the start of step, so a
// touch reported between steps is lost.
void PhysicsWorld::touch(BodyId a, BodyId b) { impl_->hookTouches.emplace_back(a, b); }

std::uint64_t PhysicsWorld::stateHash() const {
    std::uint64_t h = 14695981039346656037ull;
    const auto& slots = impl_->slots;
    for (std::uint32_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        if (!s.alive) continue;
        // The slot index is part of the hash, so equal bodies in different slots give a different
        // result. Generation and user value are not included.
        hashBits(h, i);
        hashBits(h, s.enabled);
        const btTransform& t = s.body->getWorldTransform();
        hashVector(h, t.getOrigin());
        // Bullet stores the rotation as a matrix; hashing its three rows avoids a conversion that
        // would round.
        for (int r = 0; r < 3; ++r) hashVector(h, t.getBasis()[r]);
        hashVector(h, s.body->getLinearVelocity());
        hashVector(h, s.body->getAngularVelocity());
    }
    return h;
}

std::uint32_t PhysicsWorld::bodyCount() const {
    // Ten slots with three free make seven bodies, disabled ones included.
    return static_cast<std::uint32_t>(impl_->slots.size() - impl_->freeSlots.size());
}

// Keeps the address without owning the hook. Adding the same hook twice makes it run twice a step,
// and one removal drops both entries.
void PhysicsWorld::addStepHook(StepHook& hook) { impl_->hooks.push_back(&hook); }

void PhysicsWorld::removeStepHook(StepHook& hook) {
    auto& hooks = impl_->hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), &hook), hooks.end());
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() { return impl_->world; }

// The pointer is good until destroy. The body may be out of Bullet's world, as disabled ones are
// returned too.
btRigidBody* PhysicsWorld::bulletBody(BodyId id) const {
    const Slot* s = impl_->find(id);
    return s ? s->body.get() : nullptr;
}

BodyId PhysicsWorld::bodyOf(const btRigidBody* body) const {
    if (!body) return {};
    const int index = body->getUserIndex();
    const auto& slots = impl_->slots;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return {};
    const Slot& s = slots[static_cast<std::size_t>(index)];
    // The index alone proves nothing, since a body made elsewhere may carry any user index;
    // comparing the addresses settles whether it is ours.
    return s.alive && s.body.get() == body ? impl_->idOf(static_cast<std::uint32_t>(index)) : BodyId{};
}

int PhysicsWorld::solidRayMask() { return btBroadphaseProxy::AllFilter & ~kTriggerGroup; }

} // namespace np
