#pragma once
// The first screen: the consent gate and the start-up settings.
//
// PotraitKroScreneko, each time it is enabled: with isConsent, a consent already on record
// ("Accepted" not 0) hides the dialog, shows consentNext and moves on to "P-Splash" a second
// later; otherwise the dialog shows. Always: target frame rate 60 and the main camera's
// aspect from the screen's own ratio.
// AcceptConsentBtn: one handler for the dialog's three buttons; isAcceptBtn wins over isLink,
// neither makes it the decline button.
// toggleOnOff: the check box flips its mark and whether the accept button takes presses.
// SoundPoolInit: hands the phone's activity to the native sound-pool plugin at start.
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class PotraitKroScreneko : public Component {
public:
    bool isConsent = false;
    ObjectRef consentObj;
    ObjectRef consentNext;

    void onEnable() override;
    void test();
};

class AcceptConsentBtn : public Component {
public:
    bool isAcceptBtn = false;
    bool isLink = false;
    void ClickMeBtnEvent();
};

class toggleOnOff : public Component {
public:
    ObjectRef myToggle;
    ComponentRef<Button> accepted;
    void ToggleClicked();
};

class SoundPoolInit : public Component {
public:
    static constexpr const char* kPluginClass = "com.neonlane.neonpark.SoundPoolPlugin";
    // Whether the plugin object was made: only on a phone, which has an activity.
    static inline bool activity = false;
    bool playerActivityContext = false; // the host had a current activity to hand over

    void onStart() override;
};

} // namespace np
