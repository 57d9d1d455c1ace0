/*
 * Shows one vehicle at a time and moves three stat bars toward its values. Next and previous start
 * a change task, which sets i, calls UpdateVehicleStats and holds the changing flag for the lock
 * time. UpdateVehicleStats places the vehicle, starts one glide per bar and sets the buttons. The
 * glides share i with the rest: they look up the vehicle on show at each step, so a change of i
 * reaches glides already running.
 */
#include "game/garage/VehicleSelector.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/tasks/Delayed.h"
#include "game/garage/VehicleStats.h"

namespace np {

namespace {

void setText(const ComponentRef<TextLabel>& label, std::string text) {
    if (TextLabel* l = label.get()) l->text = std::move(text);
}

} // namespace

VehicleStats* VehicleSelector::shown() const {
    if (i < 0 || size_t(i) >= vehicles.size()) return nullptr;
    Object* car = vehicles[size_t(i)].get();
    return car ? car->get<VehicleStats>() : nullptr;
}

const ComponentRef<Image>* VehicleSelector::barOf(int n) const {
    switch (n) {
    case 1: return &steeringbar;
    case 2: return &brakebar;
    case 3: return &enginebar;
    default: return nullptr;
    }
}

bool VehicleSelector::targetOf(int n, float& target) const {
    const VehicleStats* stats = shown();
    if (!stats) return false;
    // Any n other than 1 or 2 reads the engine stat; animatestats gets here only with 1 to 3, as
    // barOf gives null for the rest.
    const int32_t stat = n == 1 ? stats->steering : n == 2 ? stats->brake : stats->engine;
    target = float(stat) / 100.0f;
    return true;
}

void VehicleSelector::onStart() { UpdateVehicleStats(); }

void VehicleSelector::UpdateVehicleStats() {
    // The others go off before the new vehicle comes on, so two are not shown together.
    for (size_t k = 0; k < vehicles.size(); ++k)
        if (int(k) != i) vehicles[k].setActive(false);
    Object* car = i >= 0 && size_t(i) < vehicles.size() ? vehicles[size_t(i)].get() : nullptr;
    if (car) {
        if (Object* height = refpos.get()) {
            Vec3 at = car->position();
            // Only the height is taken from refpos; x and z stay the vehicle's own.
            at.y = height->position().y;
            car->setPosition(at);
        }
        car->setActive(true);
    }
    // Started even when no vehicle is shown: targetOf then returns false and the task ends after a
    // frame.
    for (int n = 1; n <= 3; ++n) startTask(*this, animatestats(n));

    const VehicleStats* stats = shown();
    if (!stats) return;
    if (!stats->locked) {
        xlock.setActive(false);
        buybtn.setActive(false);
        startbtn.setActive(true);
        return;
    }
    xlock.setActive(true);
    buybtn.setActive(true);
    startbtn.setActive(false);
    setText(carname, stats->name);
    setText(Price, std::to_string(stats->price));
    setText(Gems, std::to_string(stats->gemprice));
}

// Each test reads the target anew: a change of vehicle meanwhile redirects the glide.
Task VehicleSelector::animatestats(int n) {
    const ComponentRef<Image>* bar = barOf(n);
    float target = 0;
    if (bar && bar->get() && targetOf(n, target)) {
        float z = bar->get()->fillAmount();
        // The direction is fixed once, at the start. A bar rising from 0.5 to 0.8 that has reached
        // 0.6 when the target becomes 0.4 fails the loop test and ends; the glide started by that
        // change brings it down.
        const bool down = z > target;
        while (targetOf(n, target) && (down ? z >= target : z <= target)) {
            co_await waitSeconds(kBarStepWait);
            // Writes z before stepping it, so a value that has passed the target is never drawn.
            // With frames of 0.02 s a step is 0.03.
            if (Image* image = bar->get()) image->setFillAmount(z);
            const float step = kBarSpeed * context().clock->frameDelta();
            z += down ? -step : step;
        }
    }
    co_await nextFrame();
}

void VehicleSelector::NextCar() {
    if (!changing) startTask(*this, nxbike());
}

void VehicleSelector::PreviousCar() {
    if (!changing) startTask(*this, prbike());
}

Task VehicleSelector::nxbike() { return change(+1); }

Task VehicleSelector::prbike() { return change(-1); }

// At either end the clamp keeps i, and the same vehicle is shown again all the same.
Task VehicleSelector::change(int by) {
    changing = true;
    // The empty test is needed because clamp requires its upper bound not to be below the lower,
    // and an empty list would give -1. With four vehicles, +1 from index 3 stays at 3.
    if (!vehicles.empty()) i = std::clamp(i + by, 0, int(vehicles.size()) - 1);
    UpdateVehicleStats();
    // The flag stays set through this wait, so presses in that time are dropped, not queued.
    co_await waitSeconds(kChangeLock);
    changing = false;
}

void VehicleSelector::Buy() { areusure.setActive(true); }

void VehicleSelector::close(Object* g) {
    if (g) g->setActive(false);
}

} // namespace np
