#pragma once
// The intro of the gameplay screen, on the object whose animation player plays it. While
// the intro camera shows the course and the starter character, the countdown signs show
// three, two, one and the start, each replacing the one before; then the driving camera and
// the HUD take over. The intro's clips call the handlers below at their key moments, in the
// order three, two, one, changeAnim, AnimEvent, EndVideo; the skip button calls
// SkipAnimation.
//
// The first level plays the whole intro ("CameraAnimation"); every other level hides the
// skip button and plays the short "SkipBachiAnimation". A restarted level (the one-shot
// request GameManager.DontPlayVideo == false) is switched to the driving view at once, and
// the request is spent. The level clock and the car do not wait for the intro.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "game/gameplay/NavAnimScript.h"

namespace np {

class AnimationPlayer;

class CamChanging : public Component {
public:
    static constexpr const char* kFullIntro = "CameraAnimation";
    static constexpr const char* kSkipIntro = "SkipBachiAnimation";

    ObjectRef PreCam;                // the intro camera
    ObjectRef NextCam;               // the driving camera
    ComponentRef<NavAnimScript> obj; // the starter character
    std::vector<ObjectRef> Count;    // the signs for three, two, one and the start
    ObjectRef ModelGirl;             // the starter character's object
    ObjectRef CanvasOn;              // the HUD
    AnimationPlayer* Anim = nullptr; // this object's own player, found at start
    ObjectRef Skipbtn;

    void onStart() override;

    void three();
    void two();
    void one();
    void changeAnim();
    // The end of the intro: the driving view with its HUD.
    void AnimEvent();
    void EndVideo();
    void SkipAnimation();

private:
    // Entry i of Count, for a screen that gives fewer signs.
    void showSign(size_t i, bool shown);
};

} // namespace np
