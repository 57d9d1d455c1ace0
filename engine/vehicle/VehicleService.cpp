/*
 * Erases a car or widget by its address, keeping the rest in order for first(); an unlisted one
 * changes nothing.
 */
#include "engine/vehicle/VehicleService.h"

#include <algorithm>

namespace np {

void VehicleService::remove(VehicleController& c) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &c), controllers_.end());
}

void VehicleService::remove(VehicleWidget& w) {
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), &w), widgets_.end());
}

} // namespace np
