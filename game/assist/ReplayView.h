#pragma once
// The replay of the attempt just made, opened from the complete and failed dialogs: the
// course seen from straight above, the car's path as a line on the ground, a mark where it
// first touched an obstacle when the level failed, and the car driving its attempt again,
// with play / pause, the speed (1×, 2×, ½×) and a bar to drag through time. Closing it puts
// everything back as it was: the dialog, the HUD, the camera and the car.
//
// While open, the HUD and the dialogs' canvases are switched off, not their objects, so no
// dialog opens again (no second cheer, no second ad placement).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"
#include "game/assist/AttemptRecord.h"

namespace np {

class ReplayView : public Component {
public:
    ObjectRef Overlay;                    // the replay's controls, shown while open
    std::vector<ObjectRef> Hide;          // canvases switched off while open (HUD, dialogs)
    ObjectRef Camera;                     // the driving camera, borrowed while open
    ObjectRef Bay;
    std::vector<TemplateRef> Looks;       // each car's look, by its preset
    TemplateRef Segment;                  // a piece of the path line, 1 m long along +Z
    TemplateRef Contact;                  // the mark of the first touch
    ComponentRef<Image> Bar;              // the time bar: its fill is the time played
    ComponentRef<TextLabel> TimeText;
    ComponentRef<TextLabel> PlayCaption;
    ComponentRef<TextLabel> SpeedCaption;

    void Open();
    void Close();
    void PlayPause();
    void Speed();
    // To `seconds` into the attempt (clamped), paused there.
    void scrubTo(float seconds);

    bool isOpen() const { return open_; }
    bool playing() const { return playing_; }
    float time() const { return t_; }
    float speed() const { return speed_; }
    float duration() const { return attempt_ ? attempt_->duration() : 0.0f; }
    Object* car() const { return replayCar_.get(); }

    void onUpdate(float dt) override;

private:
    void show();
    void frame();
    void drawPath();
    void restore();

    const AttemptRecord* attempt_ = nullptr;
    bool open_ = false, playing_ = false;
    float t_ = 0, speed_ = 1;
    int shownTenths_ = -1;
    ObjectRef replayCar_;
    std::vector<ObjectRef> made_;          // the path and the mark
    std::vector<Component*> switchedOff_;  // to switch on again on close
    Vec3 cameraAt_{0.0f};
    Quat cameraTurn_{1, 0, 0, 0};
    int32_t cameraDepth_ = 0;
};

} // namespace np
