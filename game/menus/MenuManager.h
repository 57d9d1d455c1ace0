#pragma once
// A settings-dialog controller: opens and closes the dialog, quality buttons that also
// close it, a sound-on button, a play button, and the steering-scheme buttons. Its screen's
// start sets quality level 3 and the steering wheel, whatever was chosen before.
// It plays no sounds.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

class MenuManager : public Component {
public:
    ObjectRef SettingDialog;

    void onStart() override;

    void OnPlayButton();
    void OnRateButton() {}
    void OnMoreGamesButton() {}
    void Setting();
    void settingcross();
    void QualityLow();
    void QualityMedium();
    void QualityHigh();
    void TurnSoundon();
    void steering();
    void TiltFunction();
    void TouchButtons();

private:
    void setQuality(int record, int level);
};

} // namespace np
