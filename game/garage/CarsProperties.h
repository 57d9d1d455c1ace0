#pragma once
// What the garage knows of one of its vehicles: the name and stats it shows, the price it
// charges, and whether the player owns it. Ownership lives in the record "u<carid>"; the
// vehicle's lock state follows that record only when chkcars() is called.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace np {

class CarsProperties : public Component {
public:
    std::string CarName = "Car";
    // Stats on a 0 to 100 scale; the garage's bars show stat / 100.
    float Acceleration = 0;
    float TopSpeed = 0;
    float Control = 0;
    int32_t Price = 0;   // coins
    bool Locked = false; // not owned; refreshed by chkcars
    int32_t carid = 0;   // number of the ownership record, 1 to 10: the garage index + 1

    // On a fresh install the first vehicle is owned and the other nine are not; the
    // presence of "u1" alone says the records were made already.
    void onStart() override;

    // Locked = ownership record is 0. A carid outside 1 to 10 leaves Locked as it was.
    void chkcars();
};

} // namespace np
