#pragma once
// A showroom vehicle's card: name, stats on a 0 to 100 scale and prices. Its lock state is
// set on the screen and is not tied to any ownership record.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace np {

class VehicleStats : public Component {
public:
    int32_t id = 0;
    std::string name = "car 1";
    int32_t engine = 0;
    int32_t brake = 0;
    int32_t steering = 0;
    int32_t price = 500;  // coins
    int32_t gemprice = 0; // gems
    bool locked = true;
};

} // namespace np
