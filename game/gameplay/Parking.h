#pragma once
// The parking judge, on each of the player's vehicles (only the active one runs). Touching
// an obstacle (a trigger tagged "Hurdles") fails the level 0.2 s later; standing with the
// front inside Cube1 and the back inside Cube2 lights the parking indicator while the level
// runs. It also keeps the level clock and shows it, and the coin balance, on the HUD.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiElements.h"

namespace np {

class Parking : public Component {
public:
    // The level has failed; set 0.2 s after an obstacle contact, cleared at every level start.
    static inline bool gameoverr = false;

    ObjectRef Cube1; // front marker of the bay
    ObjectRef Cube2; // back marker of the bay
    bool FrontCube = false;
    bool BackCube = false;
    ObjectRef ParkingImage;
    ComponentRef<TextLabel> CarTime;
    ComponentRef<TextLabel> Cash;

    void onStart() override;
    void onUpdate(float dt) override;
    void onFixedUpdate(float dt) override;
    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;

    void ParkingCheck();
    void PauseCheck();
    Task WaitForTakkar();

private:
    int shownSeconds_ = -1; // the clock label is only rewritten when the second changes
};

} // namespace np
