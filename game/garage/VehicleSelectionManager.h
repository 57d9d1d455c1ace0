#pragma once
// The showroom's move from the vehicle menu to the level-selection menu held on the same
// screen, once per visit: the vehicle menu's animation gets "state" = 1, 0.7 s later the
// level-selection menu and its manager come on in place of the vehicle menu, and 0.25 s
// after that this component's own object goes off. A second start press does nothing.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"

namespace np {

class VehicleSelectionManager : public Component {
public:
    static constexpr double kMenuLeaves = 0.7; // seconds the vehicle menu's exit plays
    static constexpr double kHandOver = 0.25;  // seconds before this object goes off

    ObjectRef vehicleselection;
    ObjectRef vehiclemenu; // carries an animation player with the parameter "state"
    ObjectRef levelselectionmenu;
    ObjectRef levelselectionmanager; // the object that runs the level-selection menu
    bool clicked = false;            // the move has started

    void Start_Button();
    Task playanimation();
};

} // namespace np
