#pragma once
// Which cars and on-screen driving widgets are live right now: the Context's `vehicles`
// service. Controllers and widgets add themselves while live and leave when hidden or
// destroyed, so a hidden widget can never steer. Main thread only.
#include <vector>

#include "engine/vehicle/SteeringInput.h"

namespace np {

class VehicleController;
class VehicleWidget;

class VehicleService {
public:
    void add(VehicleController& c) { controllers_.push_back(&c); }
    void remove(VehicleController& c);
    void add(VehicleWidget& w) { widgets_.push_back(&w); }
    void remove(VehicleWidget& w);

    // The first car that went live and still is, or nullptr.
    VehicleController* first() const { return controllers_.empty() ? nullptr : controllers_.front(); }
    const std::vector<VehicleController*>& controllers() const { return controllers_; }
    const std::vector<VehicleWidget*>& widgets() const { return widgets_; }

    // The player's steering-input mode (a process-wide setting, see VehicleInputSettings).
    static SteeringMode mode() { return VehicleInputSettings::mode(); }

private:
    std::vector<VehicleController*> controllers_;
    std::vector<VehicleWidget*> widgets_;
};

} // namespace np
