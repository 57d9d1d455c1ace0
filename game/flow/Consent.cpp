/*
 * Lets the player through to P-Splash once the Accepted record is set, either by itself when the
 * screen is enabled or through the accept button, which writes the record before it loads the
 * screen.
 */
#include "game/flow/Consent.h"

#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/AspectRatio.h"
#include "game/flow/StoreLinks.h"
#include "game/records/Keys.h"

namespace np {

void PotraitKroScreneko::onEnable() {
    Context& c = context();
    if (isConsent) {
        if (c.records->getInt(keys::Accepted) != 0) {
            consentObj.setActive(false);
            consentNext.setActive(true);
            callLater(*this, "test", 1);
        } else {
            consentObj.setActive(true);
        }
    }
    c.render->setTargetFrameRate(60);
    Vec2 r = AspectRatio::GetAspectRatio(c.host->screenWidth(), c.host->screenHeight());
    // y is at least 1, so the division holds even for a screen without a ratio: (0, 1) gives
    // aspect 0.
    c.render->setMainCameraAspect(r.x / r.y);
}

void PotraitKroScreneko::test() { context().screens->loadNow("P-Splash"); }

void AcceptConsentBtn::ClickMeBtnEvent() {
    Context& c = context();
    if (isAcceptBtn) {
        c.records->setInt(keys::Accepted, 1);
        c.screens->loadNow("P-Splash");
    } else if (isLink) {
        openLink(c, settingText(c, "consentPrivacyUrl"));
    } else {
        // Stored before quitting, so the next start shows the dialog again.
        c.records->setInt(keys::Accepted, 0);
        c.host->quit();
    }
}

void toggleOnOff::ToggleClicked() {
    // Both sides are flipped, not set from one another: they agree only if the mark and the button
    // start out matching.
    myToggle.setActive(!myToggle.activeSelf());
    if (Button* b = accepted.get()) b->interactable = !b->interactable;
}

void SoundPoolInit::onStart() {
    Host& host = *context().host;
    playerActivityContext = host.hasActivity();
    activity = host.callPlugin(kPluginClass, "initSound");
}

} // namespace np
