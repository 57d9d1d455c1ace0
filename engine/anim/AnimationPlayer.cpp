/*
 * Runs one controller state at a time on the owning object. ensureLoaded() obtains the shared
 * controller and gives the player its own parameter values; enter() picks a state, rewinds it and
 * finds the objects its tracks move; advance() then takes transitions, fires events and writes the
 * tracks. Event handlers and activation changes can call back into the player, so enter() raises
 * serial_, and the code around those calls stops once it differs from the value it noted.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Clip.h"
#include "engine/content/Content.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiElements.h"

namespace np {

namespace {

// More passes than this over a looping clip in one frame are skipped without events: only a
// frame of minutes over a clip of milliseconds gets there.
constexpr int kMaxPassesPerFrame = 1000;

// currentState() returns a reference, so the empty name needs a string that outlives the call.
const std::string kNoState;

} // namespace

void AnimationPlayer::onEnable() {
    context().animation->join(*this);
}

void AnimationPlayer::onDisable() {
    context().animation->leave(*this);
}

void AnimationPlayer::onStart() {
    if (!ensureLoaded()) return;
    // A state already entered through an earlier play() is kept instead of being replaced by the
    // default.
    if (playOnStart && state_ < 0) enter(controller_->defaultState);
}

// The key decides what counts as a repeat, not the text. Its prefix keeps different problems with
// the same track path apart.
void AnimationPlayer::warnOnce(const std::string& key, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    context().log->write(line);
}

// Both outcomes are remembered: a loaded controller is kept, and after a ContentError the files
// are not tried again. When both fields are set, the controller wins over the clip.
bool AnimationPlayer::ensureLoaded() {
    if (controller_) return true;
    if (loadFailed_) return false;
    Animation& anim = *context().animation;
    std::string who = "AnimationPlayer on '" + object().name() + "'";
    try {
        if (!controller.empty()) controller_ = anim.controller(controller);
        else if (!clip.empty()) controller_ = anim.clipController(clip.name);
        else throw ContentError(who + ": names neither a controller nor a clip");
    } catch (const ContentError& e) {
        loadFailed_ = true;
        context().log->write(e.what());
        return false;
    }
    // The controller is shared, so each player holds its own values, in the controller's parameter
    // order so that one index fits both.
    params_.clear();
    for (auto& [name, value] : controller_->parameters) params_.push_back(value);
    // Events call handlers on this object: say once, now, which types it lacks.
    for (auto& s : controller_->states) {
        if (!s.clip) continue;
        for (auto& e : s.clip->events) {
            bool carries = false;
            // Types are compared by identity, just as fireUpTo() does when it looks for the
            // component to call.
            for (auto& c : object().components())
                if (&c->type() == e.type) carries = true;
            if (!carries)
                warnOnce("type:" + e.type->name, s.clip->shownPath + ": " + who + " has no " + e.type->name +
                                                     " for the event " + e.call);
        }
    }
    return true;
}

void AnimationPlayer::play(std::string_view state) {
    if (!ensureLoaded()) return;
    int s = controller_->stateIndex(state);
    if (s < 0) {
        context().log->write(controller_->shownPath + ": AnimationPlayer on '" + object().name() + "' was asked to play '" +
                       std::string(state) + "', which is no state of it");
        return;
    }
    enter(s);
}

void AnimationPlayer::setInteger(std::string_view name, int value) {
    // Loading here lets a value be set before the player starts; the later ensureLoaded() in
    // onStart() returns early and does not reset it.
    if (!ensureLoaded()) return;
    int p = controller_->parameterIndex(name);
    if (p < 0) {
        warnOnce("param:" + std::string(name), controller_->shownPath + ": AnimationPlayer on '" + object().name() +
                                                   "' has no parameter '" + std::string(name) + "'");
        return;
    }
    params_[size_t(p)] = value;
}

// Being const, this does not load anything: until the controller has been read the answer is 0,
// whatever the parameter's starting value.
int AnimationPlayer::integer(std::string_view name) const {
    if (!controller_) return 0;
    int p = controller_->parameterIndex(name);
    return p < 0 ? 0 : params_[size_t(p)];
}

const std::string& AnimationPlayer::currentState() const {
    return state_ < 0 ? kNoState : controller_->states[size_t(state_)].name;
}

bool AnimationPlayer::isPlaying() const {
    return state_ >= 0 && controller_->states[size_t(state_)].clip && !ended_;
}

// Needs a loaded controller and a valid index. Entering the current state again also raises
// serial_, so a handler that restarts its own state is noticed. No event fires here; one at time 0
// waits for the next advance().
void AnimationPlayer::enter(int state) {
    state_ = state;
    time_ = 0;
    nextEvent_ = 0;
    ended_ = false;
    ++serial_;
    resolveTargets();
}

void AnimationPlayer::resolveTargets() {
    targets_.clear();
    const Clip* c = controller_->states[size_t(state_)].clip.get();
    if (!c) return;
    // Kept parallel to the clip's tracks: a track that cannot be resolved leaves an empty entry,
    // which applyTracks() skips.
    targets_.resize(c->tracks.size());
    for (size_t i = 0; i < c->tracks.size(); ++i) {
        const ClipTrack& t = c->tracks[i];
        Object* o = &object();
        size_t start = 0;
        // For "Panel/Icon" the first step looks up "Panel" and sets start to 6, the second looks
        // up "Icon" and sets it to 11, past the end. An empty path stays on the player's own
        // object.
        while (o && start < t.path.size()) {
            size_t slash = t.path.find('/', start);
            if (slash == std::string::npos) slash = t.path.size();
            o = o->findChild(std::string_view(t.path).substr(start, slash - start));
            start = slash + 1;
        }
        std::string who = c->shownPath + ": AnimationPlayer on '" + object().name() + "'";
        if (!o) {
            warnOnce("path:" + t.path, who + " has no child '" + t.path + "' for a track");
            continue;
        }
        Component* comp = nullptr;
        if (t.property == AnimProperty::ImageFill || t.property == AnimProperty::ImageColor) {
            comp = o->get<Image>();
            if (!comp) warnOnce("image:" + t.path, who + ": '" + o->name() + "' has no Image for a track");
        } else if (t.property == AnimProperty::TextFontSize || t.property == AnimProperty::TextColor) {
            comp = o->get<TextLabel>();
            if (!comp) warnOnce("text:" + t.path, who + ": '" + o->name() + "' has no TextLabel for a track");
        } else if (t.property == AnimProperty::UiPosition) {
            comp = o->get<UiElement>();
            if (!comp) warnOnce("ui:" + t.path, who + ": '" + o->name() + "' has no UiElement for a track");
        }
        // Relies on the enum listing the component properties from ImageFill onwards.
        // applyTracks() casts the component without a null check, so such a track must keep an
        // empty target.
        bool needsComponent = t.property >= AnimProperty::ImageFill;
        if (needsComponent && !comp) continue;
        targets_[i] = {ObjectRef(*o), comp};
    }
}

// Fires the current clip's pending events up to and including t. Returns false when a handler
// changed the state or stopped the player, and the caller must then leave its pass at once. The
// state must have a clip.
bool AnimationPlayer::fireUpTo(double t, uint64_t serial) {
    const Clip& c = *controller_->states[size_t(state_)].clip;
    while (nextEvent_ < c.events.size() && c.events[nextEvent_].time <= t) {
        // The index moves on before the call: a handler that plays a state resets it to 0, and a
        // later increment would skip that state's first event.
        const ClipEvent& e = c.events[nextEvent_++];
        for (auto& comp : object().components())
            if (&comp->type() == e.type) {
                Component& target = *comp;
                world().guarded(target, e.call.c_str(), [&] { e.handler->call(target, 0, nullptr); });
                // Only the first component of the type is called, and the component list is not
                // walked further after the handler has run.
                break;
            }
        // A handler may have played another state, or disabled this player.
        if (serial_ != serial || !isActiveAndEnabled()) return false;
    }
    return true;
}

// The first match in the controller's order wins. A negative from matches whichever state is
// current, a transition to the current state is passed over, and an empty condition list holds.
const Transition* AnimationPlayer::findTransition(bool atEnd) const {
    for (const Transition& t : controller_->transitions) {
        if (t.atEnd != atEnd || t.to == state_ || (t.from >= 0 && t.from != state_)) continue;
        bool holds = true;
        for (auto& [p, v] : t.when) holds = holds && params_[size_t(p)] == v;
        if (holds) return &t;
    }
    return nullptr;
}

void AnimationPlayer::advance(float dt) {
    if (state_ < 0) return;
    // At most one parameter transition is taken per frame, and the new state receives the whole
    // dt. It also wakes a player whose clip had ended, since enter() clears ended_.
    if (const Transition* t = findTransition(false)) enter(t->to);
    double remaining = dt;
    for (int passes = 0; !ended_; ++passes) {
        const Clip* c = controller_->states[size_t(state_)].clip.get();
        if (!c) break; // an empty state holds
        uint64_t serial = serial_;
        // With a looping 1 s clip at 0.75 and dt 0.5, target is 1.25: events up to 1 fire, 0.25
        // remains, and the second pass stops at 0.25.
        double target = time_ + remaining;
        if (target < c->length) {
            // The rest of the frame is dropped. If a handler played a state, it stays at time 0
            // and its tracks are first applied in the next advance().
            if (!fireUpTo(target, serial)) return;
            time_ = target;
            break;
        }
        if (!fireUpTo(c->length, serial)) return;
        remaining = target - c->length;
        // Tested before looping, so an end transition also takes a looping clip out of its state.
        // The leftover time carries into the state entered.
        if (const Transition* t = findTransition(true)) {
            enter(t->to);
        } else if (c->loop) {
            // A loop rewinds without enter(), so the targets stay resolved and serial_ does not
            // change.
            time_ = 0;
            nextEvent_ = 0;
        } else {
            // Resting exactly on the length keeps the final pose, which is applied again each
            // frame until another state is entered.
            time_ = c->length;
            ended_ = true;
        }
        if (passes >= kMaxPassesPerFrame) {
            // Skip the rest of a pathological frame, keeping the playhead's phase.
            if (const Clip* now = controller_->states[size_t(state_)].clip.get())
                remaining = std::fmod(remaining, double(now->length));
            passes = 0;
        }
    }
    applyTracks();
}

void AnimationPlayer::applyTracks() {
    const Clip* c = controller_->states[size_t(state_)].clip.get();
    if (!c) return;
    // If setActive() leads to another state, targets_ is rebuilt for that clip and no longer
    // matches the tracks walked here.
    const uint64_t serial = serial_;
    float t = float(time_);
    for (size_t i = 0; i < c->tracks.size(); ++i) {
        Object* o = targets_[i].object.get();
        if (!o) continue;
        const ClipTrack& track = c->tracks[i];
        Vec4 v = track.sample(t);
        switch (track.property) {
        case AnimProperty::Position: o->setLocalPosition(Vec3(v)); break;
        case AnimProperty::Rotation: o->setLocalRotation(quatFromEulerDegrees(Vec3(v))); break;
        case AnimProperty::Scale: o->setLocalScale(Vec3(v)); break;
        case AnimProperty::Active:
            if (o->activeSelf() != (v.x > 0.5f)) o->setActive(v.x > 0.5f);
            break;
        case AnimProperty::ImageFill: static_cast<Image*>(targets_[i].component)->setFillAmount(v.x); break;
        case AnimProperty::ImageColor: static_cast<Image*>(targets_[i].component)->color = v; break;
        case AnimProperty::TextFontSize:
            static_cast<TextLabel*>(targets_[i].component)->fontSize = std::clamp(v.x, 0.0f, TextLabel::kLargestFontSize);
            break;
        case AnimProperty::TextColor: static_cast<TextLabel*>(targets_[i].component)->color = v; break;
        case AnimProperty::UiPosition: static_cast<UiElement*>(targets_[i].component)->position = Vec2(v); break;
        }
        // Setting active may have turned this player off or played another state.
        if (!isActiveAndEnabled() || serial_ != serial) return;
    }
}

} // namespace np
