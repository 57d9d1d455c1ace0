#pragma once
// The showroom: the vehicles one at a time at the display height, with three stat bars
// (steering, brake, engine) that glide from the last vehicle's values to the new one's.
// A locked vehicle shows the lock mark, the buy button and its name, coin price and gem
// price; an unlocked one shows the start button and leaves the labels as they were.
// Next and previous are locked out for half a second after each change.
//
// The showroom keeps no records: Buy only opens the confirm dialog, and nothing is bought,
// stored or remembered here.
//
// A bar's glide is a task that steps every 0.02 s by 1.5 × the duration of the frame it
// resumes in, toward the stat of whichever vehicle is on show when it tests: with frames
// shorter than 0.02 s it moves more slowly than 1.5 a second. It stops on the side it came
// from, at most one step short. Glides are never stopped, so quick changes can leave two
// of them writing one bar in turn.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiElements.h"

namespace np {

class VehicleStats;

class VehicleSelector : public Component {
public:
    static constexpr double kBarStepWait = 0.02; // seconds between two steps of a bar
    static constexpr float kBarSpeed = 1.5f;     // a step is this times the frame's duration
    static constexpr double kChangeLock = 0.5;   // seconds next and previous stay locked

    int32_t i = 0;                   // the vehicle on show
    std::vector<ObjectRef> vehicles; // each with a VehicleStats
    ComponentRef<Image> steeringbar;
    ComponentRef<Image> brakebar;
    ComponentRef<Image> enginebar;
    ObjectRef xlock;
    ObjectRef refpos; // the vehicle on show takes its height
    ObjectRef buybtn;
    ObjectRef startbtn;
    ComponentRef<TextLabel> carname; // of a locked vehicle
    ComponentRef<TextLabel> Price;   // coins, of a locked vehicle
    ComponentRef<TextLabel> Gems;    // gems, of a locked vehicle
    bool changing = false;           // the half-second lock after next or previous
    ObjectRef areusure;              // the buy dialog
    ObjectRef nocash;
    ObjectRef nogems;
    ObjectRef car_unlocked;

    void onStart() override;

    void NextCar();
    void PreviousCar();
    void UpdateVehicleStats();
    // The glide of bar n: 1 steering, 2 brake, 3 engine; any other n waits a frame and ends.
    Task animatestats(int n);
    void Buy();
    void close(Object* g);
    float getval(float /*z*/) { return 0.02f; }
    void openDialogue(int /*i*/) {}
    void closeDialogue(int /*i*/) {}
    void BuyVehicleStats(int /*i*/) {}

private:
    Task nxbike();
    Task prbike();
    Task change(int by);
    VehicleStats* shown() const;
    const ComponentRef<Image>* barOf(int n) const;
    // The fill bar n aims at for the vehicle on show now; false when there is none.
    bool targetOf(int n, float& target) const;
};

} // namespace np
