/*
 * Applies each settings button as it is pressed: quality goes to the record and the renderer,
 * sound to the record and the listener volume, steering to the shared VehicleInputSettings flags.
 * Of those flags at most one is on after any handler here, and both off means touch buttons.
 */
#include "game/menus/MenuManager.h"

#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/screens/Screens.h"
#include "engine/vehicle/SteeringInput.h"
#include "game/records/Keys.h"

namespace np {

void MenuManager::onStart() {
    // Only the renderer changes here; the "quality" record keeps the last choice.
    context().render->setQualityLevel(3);
    VehicleInputSettings::wheel = true;
    VehicleInputSettings::tilt = false;
}

// This dialog's play names a garage screen the game does not have: the load is refused
// with a log line and the menu stays.
void MenuManager::OnPlayButton() { context().screens->loadNow("Vehicle selection"); }

void MenuManager::Setting() { SettingDialog.setActive(true); }

void MenuManager::settingcross() { SettingDialog.setActive(false); }

// The pairs 0 and 2, 1 and 3, 2 and 5 are the ones ManuManager uses, so both menus give a stored
// number the same meaning.
void MenuManager::setQuality(int record, int level) {
    context().records->setInt(keys::quality, record);
    context().render->setQualityLevel(level);
}

void MenuManager::QualityLow() {
    SettingDialog.setActive(false);
    context().log->write("Low");
    setQuality(0, 2);
}

void MenuManager::QualityMedium() {
    SettingDialog.setActive(false);
    setQuality(1, 3);
}

void MenuManager::QualityHigh() {
    SettingDialog.setActive(false);
    setQuality(2, 5);
}

void MenuManager::TurnSoundon() {
    context().records->setInt(keys::Sound, 1);
    context().audio->setListenerVolume(1.0f);
}

void MenuManager::steering() {
    VehicleInputSettings::wheel = true;
    VehicleInputSettings::tilt = false;
    SettingDialog.setActive(false);
}

void MenuManager::TiltFunction() {
    SettingDialog.setActive(false);
    context().records->setInt(keys::Control, 0);
    VehicleInputSettings::tilt = true;
    VehicleInputSettings::wheel = false;
}

void MenuManager::TouchButtons() {
    SettingDialog.setActive(false);
    context().records->setInt(keys::Control, 1);
    VehicleInputSettings::tilt = false;
    VehicleInputSettings::wheel = false;
}

} // namespace np
