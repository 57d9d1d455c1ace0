/*
 * Keeps objects and their physics bodies in step. Notices from the World make, disable and destroy
 * bodies; each physics step then writes moved objects into their bodies, simulates, writes dynamic
 * bodies back to their objects and tells components about triggers and contacts. The last poses
 * are kept on each body, so that the scene's own writes are not mistaken for moves made by code.
 * inside_ remembers the trigger pairs already announced, so a leave is reported once, whether it
 * comes from the simulation or from a destroyed component.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsBody.h"

namespace np {

namespace {

enum What { Enter, Exit, Contact };

Vec3 worldScale(const Object& o) {
    Vec3 s = o.localScale();
    // Scales multiply axis by axis up to the root: 2 under a parent of 3 gives 6. Rotations
    // between the levels are not taken into account.
    for (const Object* p = o.parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

// Exact equality is enough, since an unmoved object yields the same numbers again, and even the
// smallest move counts.
bool samePose(const BodyPose& a, const BodyPose& b) { return a.position == b.position && a.rotation == b.rotation; }

constexpr std::size_t kReservedPairs = 256;

} // namespace

PhysicsScene::PhysicsScene(World& world, Log& log) : world_(world), physics_(log) {
    world_.addObserver(this);
    bodies_.reserve(128);
    inside_.reserve(kReservedPairs);
}

PhysicsScene::~PhysicsScene() {
    world_.removeObserver(this);
    // Components can outlive the scene only in a shutdown; they must not reach a dead world.
    for (PhysicsBody* b : bodies_) {
        b->dropBody(physics_);
        b->body_ = {};
        b->scene_ = nullptr;
    }
}

void PhysicsScene::componentLiveChanged(Component& c, bool live) {
    auto* body = dynamic_cast<PhysicsBody*>(&c);
    if (!body) return;
    if (!live) {
        if (physics_.isValid(body->body_)) physics_.setEnabled(body->body_, false);
        return;
    }
    Object& o = c.object();
    if (!physics_.isValid(body->body_)) {
        body->scene_ = this;
        body->body_ = body->makeBody(physics_, o.position(), o.rotation(), worldScale(o));
        // An earlier makeBody may have returned an invalid id and left the component listed, so it
        // is looked up before being added; a second entry would handle it twice in each step.
        if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
        if (!physics_.isValid(body->body_)) return;
        if (body->kinematicWish_) physics_.setKinematic(body->body_, true);
    } else {
        // Back from a deactivation: wherever the object is now.
        physics_.setEnabled(body->body_, true);
        body->placeBody(physics_, o.position(), o.rotation());
    }
    body->lastPushed_ = body->bodyPoseFor(o.position(), o.rotation());
    body->lastLocalPosition_ = o.localPosition();
    body->lastLocalRotation_ = o.localRotation();
}

void PhysicsScene::componentDestroyed(Component& c) {
    auto* body = dynamic_cast<PhysicsBody*>(&c);
    if (!body) return;
    // Must come before body_ is cleared, because the pairs are matched by that id.
    leaveAllOf(*body);
    body->dropBody(physics_);
    body->body_ = {};
    body->scene_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

bool PhysicsScene::teleport(Object& object) {
    bool moved = false;
    for (auto& c : object.components()) {
        auto* body = dynamic_cast<PhysicsBody*>(c.get());
        if (!body || !body->isActiveAndEnabled() || !physics_.isEnabled(body->body_)) continue;
        body->placeBody(physics_, object.position(), object.rotation());
        // Recording the pose here keeps the next pushPoses from taking the teleport for a fresh
        // move and placing the body again.
        body->lastPushed_ = body->bodyPoseFor(object.position(), object.rotation());
        body->lastLocalPosition_ = object.localPosition();
        body->lastLocalRotation_ = object.localRotation();
        moved = true;
    }
    return moved;
}

void PhysicsScene::physicsStep(float /*dt*/) {
    // The world's step is fixed at PhysicsWorld::kStep, the Engine's own fixed step.
    pushPoses();
    // Objects are written before the step and read after it, so the hooks run by dispatch see the
    // poses of this step.
    physics_.step();
    pullPoses();
    dispatch();
}

void PhysicsScene::pushPoses() {
    for (PhysicsBody* b : bodies_) {
        if (!b->isActiveAndEnabled() || !physics_.isEnabled(b->body_)) continue;
        Object& o = b->object();
        if (b->fixed_ || physics_.isKinematic(b->body_)) {
            // World poses are compared here, so a moved parent counts too; the branch for dynamic
            // bodies compares local poses and does not react to a parent's move.
            const BodyPose want = b->bodyPoseFor(o.position(), o.rotation());
            // Only bodies whose objects moved: a setPose wakes what touches the body.
            if (samePose(want, b->lastPushed_)) continue;
            physics_.setPose(b->body_, want);
            b->lastPushed_ = want;
        } else if (o.localPosition() != b->lastLocalPosition_ || o.localRotation() != b->lastLocalRotation_) {
            // Code moved the object since the scene last wrote it: the body follows from rest.
            b->placeBody(physics_, o.position(), o.rotation());
            b->lastLocalPosition_ = o.localPosition();
            b->lastLocalRotation_ = o.localRotation();
        }
    }
}

void PhysicsScene::pullPoses() {
    for (PhysicsBody* b : bodies_) {
        if (b->fixed_ || !b->isActiveAndEnabled() || !physics_.isEnabled(b->body_) || physics_.isKinematic(b->body_))
            continue;
        const auto pose = physics_.getPose(b->body_);
        Object& o = b->object();
        o.setRotation(pose->rotation);
        // Undoes bodyPoseFor: with an offset of 0.5 up and no rotation, a body at height 2 puts
        // its object at 1.5.
        o.setPosition(pose->position - pose->rotation * b->bodyOffset());
        b->lastLocalPosition_ = o.localPosition();
        b->lastLocalRotation_ = o.localRotation();
    }
}

void PhysicsScene::tell(ObjectId who, ObjectId about, int what) {
    Object* o = world_.find(who);
    Object* other = world_.find(about);
    if (!o || !other) return;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
        Component& c = *o->components()[i];
        if (!c.isActiveAndEnabled()) continue;
        switch (what) {
        case Enter: world_.guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(*other); }); break;
        case Exit: world_.guarded(c, "onTriggerExit", [&] { c.onTriggerExit(*other); }); break;
        default: world_.guarded(c, "onContact", [&] { c.onContact(*other); }); break;
        }
        // The hook may have destroyed either object, and o and other are plain pointers, so both
        // ids are looked up again before the next component.
        if (!world_.find(who) || !world_.find(about)) return;
    }
}

void PhysicsScene::dispatch() {
    for (const TriggerEvent& e : physics_.triggerEvents()) {
        const ObjectId t = ObjectId::unpack(e.trigger), o = ObjectId::unpack(e.other);
        if (e.phase == TriggerPhase::Entered) {
            // Recorded before the hooks run, so that leaveAllOf can find the pair if a hook
            // destroys one of the two.
            inside_.push_back({e.triggerBody, e.otherBody, t, o});
            tell(t, o, Enter);
            tell(o, t, Enter);
            continue;
        }
        // A leave for a pair already told (its object was destroyed) is not told twice.
        auto it = std::find_if(inside_.begin(), inside_.end(),
                               [&](const Inside& p) { return p.trigger == e.triggerBody && p.other == e.otherBody; });
        if (it == inside_.end()) continue;
        inside_.erase(it);
        tell(t, o, Exit);
        tell(o, t, Exit);
    }
    for (const ContactEvent& e : physics_.contactEvents()) {
        const ObjectId a = ObjectId::unpack(e.a), b = ObjectId::unpack(e.b);
        tell(a, b, Contact);
        // If the hooks of the first call removed either object, this one finds it gone and does
        // nothing.
        tell(b, a, Contact);
    }
}

void PhysicsScene::leaveAllOf(PhysicsBody& body) {
    // The destroyed object still exists here; the one it shared a trigger with hears of it
    // now, as it will never be able to later.
    const ObjectId self = body.object().id();
    for (std::size_t i = 0; i < inside_.size();) {
        const Inside p = inside_[i];
        if (p.trigger != body.body_ && p.other != body.body_) {
            ++i;
            continue;
        }
        // Erased before the survivor is told, so a hook that leads back here cannot report the
        // pair again; i stays put, as the next pair has moved into its place.
        inside_.erase(inside_.begin() + std::ptrdiff_t(i));
        const ObjectId survivor = p.trigger == body.body_ ? p.otherObject : p.triggerObject;
        Object* s = world_.find(survivor);
        if (s && !s->destroyPending()) tell(survivor, self, Exit);
    }
}

} // namespace np
