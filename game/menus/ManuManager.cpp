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

void ManuManager::onStart() { setActive(CloseD, false); }

void ManuManager::play() {
    playClickSound();
    context().screens->loadNow("VehicleSelection");
}

void ManuManager::OpenExitD() { setActive(CloseD, true); }

void ManuManager::OpenExitY() {
    if (context().host) context().host->quit();
}

void ManuManager::OpenExitN() { setActive(CloseD, false); }

void ManuManager::RateUS() {
    playClickSound();
    openLink(context(), storeDetailsLink(settingText(context(), "applicationId")));
}

// Splitting at single spaces keeps empty words, so a doubled, leading or trailing space
// shows as a doubled, leading or trailing "+".
void ManuManager::MoreGames() {
    Log& log = *context().log;
    if (!_splitted) {
        _splitString.clear();
        size_t from = 0;
        for (;;) {
            size_t at = accountName.find(' ', from);
            _splitString.push_back(accountName.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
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
    setActive(SettingDialog, true);
}

void ManuManager::settingcross() {
    playClickSound();
    setActive(SettingDialog, false);
}

void ManuManager::setSound(bool on) {
    context().records->setInt(keys::Sound, on ? 1 : 0);
    if (context().audio) context().audio->setListenerVolume(on ? 1.0f : 0.0f);
}

// The sound-on click comes before the volume goes up, the music-on click after it: from
// silence only the music button is heard.
void ManuManager::TurnSoundon() {
    playClickSound();
    setSound(true);
    setActive(soundOffButton, false);
    setActive(soundOnButton, true);
}

void ManuManager::TurnSoundOff() {
    setSound(false);
    setActive(soundOffButton, true);
    setActive(soundOnButton, false);
}

void ManuManager::TurnMusicon() {
    setSound(true);
    setActive(MusicOffButton, false);
    setActive(MusicOnButton, true);
    playClickSound();
}

void ManuManager::TurnMusicOff() {
    setSound(false);
    setActive(MusicOffButton, true);
    setActive(MusicOnButton, false);
}

void ManuManager::setQuality(int record, int level, const ObjectRef& mark) {
    context().records->setInt(keys::quality, record);
    for (const ObjectRef* m : {&lowimage, &mediumimage, &highimage}) setActive(*m, m == &mark);
    if (context().render) context().render->setQualityLevel(level);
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
    if (auto* source = object().get<AudioSource>(); source && !clickmm.empty()) source->playOneShot(clickmm);
}

} // namespace np
