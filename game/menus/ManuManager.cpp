/*
 * Carries out the main menu's buttons, each at once and without a task. setSound and setQuality
 * are the shared steps behind the sound, music and quality buttons, which add their own clicks and
 * marks. MoreGames builds its search term on the first press and keeps it for later ones.
 */
#include "game/menus/ManuManager.h"

#include "engine/audio/AudioOut.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/host/Host.h"
#include "engine/log/Log.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/screens/Screens.h"
#include "game/flow/StoreLinks.h"
#include "game/records/Keys.h"

namespace np {

void ManuManager::onStart() { CloseD.setActive(false); }

void ManuManager::play() {
    playClickSound();
    context().screens->loadNow("VehicleSelection");
}

void ManuManager::OpenExitD() { CloseD.setActive(true); }

void ManuManager::OpenExitY() {
    context().host->quit();
}

void ManuManager::OpenExitN() { CloseD.setActive(false); }

void ManuManager::RateUS() {
    playClickSound();
    openLink(context(), storeDetailsLink(settingText(context(), "applicationId")));
}

// Splitting at single spaces keeps empty words, so a doubled, leading or trailing space
// shows as a doubled, leading or trailing "+".
void ManuManager::MoreGames() {
    Log& log = *context().log;
    // The build appends to _newString, so running it a second time would double the term.
    if (!_splitted) {
        _splitString.clear();
        size_t from = 0;
        for (;;) {
            // After a trailing space, from equals the length of the name: find gives npos and
            // substr an empty word, so the loop still ends normally. An empty name gives one empty
            // word.
            size_t at = accountName.find(' ', from);
            _splitString.push_back(accountName.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
        // The plus goes between words only: "Red Fox Games" grows through "Red+" and "Red+Fox+" to
        // "Red+Fox+Games", and each stage is logged.
        for (size_t i = 0; i < _splitString.size(); ++i) {
            _newString += _splitString[i];
            if (i + 1 < _splitString.size()) _newString += "+";
            log.write(_newString);
        }
        _splitted = true;
    }
    openLink(context(), storeSearchLink(_newString));
    log.write(_newString);
}

void ManuManager::PrivacyButton() { openLink(context(), settingText(context(), "menuPrivacyUrl")); }

void ManuManager::Setting() {
    playClickSound();
    SettingDialog.setActive(true);
}

void ManuManager::settingcross() {
    playClickSound();
    SettingDialog.setActive(false);
}

void ManuManager::setSound(bool on) {
    context().records->setInt(keys::Sound, on ? 1 : 0);
    context().audio->setListenerVolume(on ? 1.0f : 0.0f);
}

// The sound-on click comes before the volume goes up, the music-on click after it: from
// silence only the music button is heard.
void ManuManager::TurnSoundon() {
    playClickSound();
    setSound(true);
    soundOffButton.setActive(false);
    soundOnButton.setActive(true);
}

void ManuManager::TurnSoundOff() {
    setSound(false);
    soundOffButton.setActive(true);
    soundOnButton.setActive(false);
}

void ManuManager::TurnMusicon() {
    setSound(true);
    MusicOffButton.setActive(false);
    MusicOnButton.setActive(true);
    playClickSound();
}

void ManuManager::TurnMusicOff() {
    setSound(false);
    MusicOffButton.setActive(true);
    MusicOnButton.setActive(false);
}

// record is the number stored, level the one given to the renderer. mark must be one of the three
// member references itself, not a copy: the loop compares addresses, and a copy would match none
// and switch all three marks off.
void ManuManager::setQuality(int record, int level, const ObjectRef& mark) {
    context().records->setInt(keys::quality, record);
    for (const ObjectRef* m : {&lowimage, &mediumimage, &highimage}) m->setActive(m == &mark);
    context().render->setQualityLevel(level);
}

void ManuManager::QualityLow() {
    playClickSound();
    context().log->write("Low");
    setQuality(0, 2, lowimage);
}

void ManuManager::QualityMedium() {
    playClickSound();
    setQuality(1, 3, mediumimage);
}

void ManuManager::QualityHigh() {
    playClickSound();
    setQuality(2, 5, highimage);
}

void ManuManager::playClickSound() {
    // A click needs both an AudioSource on this object and a clip; without either the button still
    // does its work silently.
    if (auto* source = object().get<AudioSource>(); source && !clickmm.empty()) source->playOneShot(clickmm);
}

} // namespace np
