#pragma once
// The player's choice of driving view, on the driving camera beside its FollowCamera, cycled
// by a HUD button: the chase view behind the car; a top view straight down over the car and
// the bay, high enough to frame both, the bay's far end up on the screen; and a bumper view,
// low on the front bumper, on the rear one while the pedal reverses. The choice is kept in
// the record "CameraView" (0 follow, 1 top, 2 bumper; absent: follow) for the next levels.
//
// While the camera's object is inactive (an intro camera showing the course), it does
// nothing: the chosen view takes over when the driving camera does.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class FollowCamera;
class VehicleController;

class CameraChoice : public Component {
public:
    enum class View { Follow, Top, Bumper };
    static constexpr int kViews = 3;

    ObjectRef Bay;                    // the lit bay the top view frames with the car
    ComponentRef<TextLabel> Caption;  // the HUD button's caption, naming the view in force
    float stiffness = 3.0f;           // 1/s, how fast the top view follows the car

    void onStart() override;
    void onUpdate(float dt) override;

    // The HUD button: the next view, kept on record.
    void NextView();
    void choose(View view);
    View view() const { return view_; }

    static const char* name(View view);
    // False for a word that names no view.
    static bool fromName(std::string_view word, View& view);

private:
    void top(const VehicleController& car, float dt);
    void bumper(const VehicleController& car);
    void show();

    View view_ = View::Follow;
    bool placed_ = false;   // the top view has framed its first picture
    float bumperEnd_ = 1;   // +1 front, -1 rear
};

} // namespace np
