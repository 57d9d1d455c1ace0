#include "game/gameplay/CamChanging.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Context.h"
#include "engine/records/RecordStore.h"
#include "game/gameplay/GameManager.h"
#include "game/records/Keys.h"

namespace np {

void CamChanging::onStart() {
    CanvasOn.setActive(false);
    if (!GameManager::DontPlayVideo) {
        AnimEvent();
        GameManager::DontPlayVideo = true;
    }
    Anim = object().get<AnimationPlayer>();
    // A restart of the first level switches to the driving view at once, yet its intro clip
    // still runs over it: the countdown's signs come again and its handlers repeat the switch.
    if (context().records->getInt(keys::Level) == 0) {
        if (Anim) Anim->play(kFullIntro);
    } else {
        Skipbtn.setActive(false);
        if (Anim) Anim->play(kSkipIntro);
    }
}

void CamChanging::showSign(size_t i, bool shown) {
    if (i < Count.size()) Count[i].setActive(shown);
}

void CamChanging::three() { showSign(0, true); }

void CamChanging::two() {
    showSign(0, false);
    showSign(1, true);
}

void CamChanging::one() {
    showSign(1, false);
    showSign(2, true);
}

void CamChanging::changeAnim() {
    if (NavAnimScript* girl = obj.get())
        if (AnimationPlayer* p = girl->player()) p->play("celebration");
    showSign(2, false);
    showSign(3, true);
}

void CamChanging::AnimEvent() {
    CanvasOn.setActive(true);
    PreCam.setActive(false);
    NextCam.setActive(true);
    showSign(3, false);
    ModelGirl.setActive(false);
}

void CamChanging::EndVideo() { Skipbtn.setActive(false); }

void CamChanging::SkipAnimation() {
    if (Anim) Anim->play(kSkipIntro);
    Skipbtn.setActive(false);
}

} // namespace np
