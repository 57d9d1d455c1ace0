#pragma once
// An in-screen move from the menu to a vehicle-selection view: the menu camera's animation
// (parameter "state" = 1), 0.7 s later the vehicle views in place of the menu, 0.25 s
// later the vehicle camera in place of the menu camera. Once per visit. It also opens and
// closes a settings dialog and offers two fixed links into the other phone store.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"

namespace np {

class MainMenuManager : public Component {
public:
    ObjectRef menucam;
    ObjectRef menu;
    ObjectRef vehicleselection;
    ObjectRef vehiclemanager;
    ObjectRef vehiclemenu;
    ObjectRef vehiclecam;
    ObjectRef settingD;
    bool clicked = false; // the move has started

    void SettingBtn();
    void close();
    void Play();
    void OnRat();
    void OnMore();

    Task playanimation();
};

} // namespace np
