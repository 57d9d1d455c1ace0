#include "game/assist/ParkingSensors.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/vehicle/VehicleController.h"
#include "game/assist/AssistToggle.h"
#include "game/assist/SensorBeep.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Parking.h"
#include "game/records/Keys.h"

namespace np {

namespace {

// Each sensor sweeps a ball this wide out from the bumper, so that four of them cover the
// bumper's width and nothing as narrow as a cone slips between two.
constexpr float kBall = 0.15f; // m, radius
// A car that moved less than this (m) since the sensors last looked is at rest; at rest they
// look every kRestingEvery steps.
constexpr float kStill = 0.001f;
constexpr int kRestingEvery = 10;
// The corner sensors look this far outward, to catch what the car would sweep when it turns.
constexpr float kCornerAngle = 0.45f; // rad, about 25°

struct Look {
    Color lit, unlit;
};

// Cells lit for a distance: one from the edge of the range, all three up close.
int cellsFor(float metres) {
    if (metres == ParkingSensors::kNothing) return 0;
    if (metres < 0.45f) return 3;
    if (metres < 0.9f) return 2;
    return 1;
}

// A brighter and warmer colour for each step closer: green-yellow, amber, near-white red.
// The brightness alone tells the steps apart, for eyes that cannot tell red from green.
Color cellColour(int lit) {
    switch (lit) {
    case 1: return {0.55f, 0.75f, 0.2f, 0.85f};
    case 2: return {1.0f, 0.72f, 0.15f, 0.95f};
    case 3: return {1.0f, 0.42f, 0.38f, 1.0f};
    default: return {0.35f, 0.38f, 0.5f, 0.35f};
    }
}

// What a sensor heeds: solid bodies, and the course's obstacles that are triggers.
bool obstacle(const void* world, std::uint64_t user, bool trigger) {
    if (!trigger) return true;
    const Object* o = static_cast<const World*>(world)->find(ObjectId::unpack(user));
    return o && o->tag() == "Hurdles";
}

bool levelRunning() { return GameManager::TimerBool && !GameManager::Paused && !Parking::gameoverr; }

} // namespace

void ParkingSensors::onStart() {
    on_ = AssistToggle::isOn(*context().records, keys::ParkSensors);
    Panel.setActive(on_);
    car_ = object().get<VehicleController>();
    distance_.fill(kNothing);
    lit_.fill(-1);
    frontShown_ = rearShown_ = -2;
    mounted_ = false;
    lastAt_ = Vec3(1e30f);
    AudioOut& audio = *context().audio;
    if (!beep.empty()) beepClip_ = audio.clip(beep.name);
    if (!tone.empty()) toneClip_ = audio.clip(tone.name);
}

// The car's body comes with its first physics step, after this component's start.
void ParkingSensors::mount(const Vehicle& car) {
    mounted_ = true;
    const Vec3 half = car.def().chassisHalfExtents;
    // Low on the bumper, where cones and kerbs are as tall as the car.
    const float y = -0.4f * half.y;
    const float across[kPerBumper] = {0.62f, 0.2f, -0.2f, -0.62f}; // +X is the car's left
    for (int end = 0; end < 2; ++end) {
        const float ahead = end == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < kPerBumper; ++i) {
            const float side = across[i];
            const float turn = std::abs(side) > 0.4f ? kCornerAngle : 0.0f;
            mounts_[end * kPerBumper + i] = {Vec3(side * half.x, y, ahead * half.z),
                                             Vec3(std::copysign(std::sin(turn), side), 0, ahead * std::cos(turn))};
        }
    }
}

void ParkingSensors::onDisable() {
    stopTone();
    beeping_ = false;
}

void ParkingSensors::read() {
    if (!car_ || !car_->vehicle()) return;
    const Vehicle& v = *car_->vehicle();
    if (!mounted_) mount(v);
    const BodyPose pose = v.chassisPose();
    const PhysicsWorld& physics = context().physics->physicsWorld();
    const RayFilter filter{obstacle, &world()};
    for (int end = 0; end < 2; ++end) {
        Vec3 from[kPerBumper], dir[kPerBumper];
        Vec3 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < kPerBumper; ++i) {
            const Mount& m = mounts_[end * kPerBumper + i];
            dir[i] = pose.rotation * m.dir;
            // The ball starts with its leading edge on the bumper, inside the car's own body.
            from[i] = pose.position + pose.rotation * m.at - dir[i] * kBall;
            for (const Vec3 p : {from[i], from[i] + dir[i] * kRange}) lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        // Nothing heeded anywhere near this bumper, as most of a drive goes: no sweeps.
        const bool near = physics.anyInBox(lo - Vec3(kBall), hi + Vec3(kBall), filter, v.body());
        for (int i = 0; i < kPerBumper; ++i) {
            const auto hit = near ? physics.sweepSphere(from[i], from[i] + dir[i] * kRange, kBall, filter, v.body())
                                  : std::nullopt;
            distance_[end * kPerBumper + i] = hit && hit->fraction < 1.0f ? hit->fraction * kRange : kNothing;
        }
    }
}

float ParkingSensors::nearest(int first) const {
    float best = kNothing;
    for (int s = first; s < first + kPerBumper; ++s)
        if (distance_[s] != kNothing && (best == kNothing || distance_[s] < best)) best = distance_[s];
    return best;
}

void ParkingSensors::onFixedUpdate(float dt) {
    if (!on_) return;
    // A car at rest sees what it saw a step ago: it looks again only a few times a second,
    // for what moves by itself. A moving car looks every step.
    const Object& car = object();
    const bool still = glm::length(car.position() - lastAt_) < kStill &&
                       std::abs(glm::dot(car.rotation(), lastTurn_)) > 1.0f - kStill * kStill;
    if (!still || ++restingSteps_ >= kRestingEvery) {
        lastAt_ = car.position();
        lastTurn_ = car.rotation();
        restingSteps_ = 0;
        read();
    }
    sound(dt);
}

void ParkingSensors::sound(float dt) {
    const float front = nearestFront(), rear = nearestRear();
    const float near = front == kNothing ? rear : (rear == kNothing ? front : std::min(front, rear));
    const float every = levelRunning() ? SensorBeep::interval(near) : -1.0f;
    beeping_ = every >= 0;
    if (every != 0) stopTone();
    if (every < 0) {
        untilPip_ = 0; // the first pip comes as soon as something is in range
        return;
    }
    AudioEngine& engine = context().audio->engine();
    const AudioSource* own = object().get<AudioSource>();
    const float gain = (own ? own->volume : 1.0f) * volume;
    if (every == 0) {
        if (!toneSource_ && toneClip_) {
            toneSource_ = engine.createSource();
            engine.setVolume(toneSource_, gain);
            engine.play(toneSource_, toneClip_, true);
        }
        return;
    }
    untilPip_ -= dt;
    if (untilPip_ > 0) return;
    if (beepClip_) engine.playOneShot(beepClip_, gain);
    untilPip_ = every;
}

void ParkingSensors::stopTone() {
    if (!toneSource_) return;
    context().audio->engine().destroy(toneSource_);
    toneSource_ = {};
}

void ParkingSensors::onUpdate(float) {
    if (!on_) return;
    showCells();
    showCm(FrontCm, nearestFront(), frontShown_);
    showCm(RearCm, nearestRear(), rearShown_);
}

void ParkingSensors::showCells() {
    for (int s = 0; s < kCount; ++s) {
        const int lit = cellsFor(distance_[s]);
        if (lit == lit_[s]) continue;
        lit_[s] = lit;
        for (int c = 0; c < kCells; ++c) {
            const std::size_t i = std::size_t(s * kCells + c);
            if (i >= Cells.size()) return;
            if (Object* cell = Cells[i].get())
                if (Image* image = cell->get<Image>()) image->color = cellColour(c < lit ? lit : 0);
        }
    }
}

void ParkingSensors::showCm(const ComponentRef<TextLabel>& label, float metres, int& shown) {
    const int cm = metres == kNothing ? -1 : int(std::lround(metres * 100));
    if (cm == shown) return;
    shown = cm;
    if (TextLabel* text = label.get()) text->text = cm < 0 ? std::string() : std::to_string(cm) + " cm";
}

} // namespace np
