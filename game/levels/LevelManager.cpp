/*
 * Turns presses on the level select screen into sounds, overlays and screen changes. Handlers act
 * at once and leave any delayed step to a Task started on this component, which sleeps and then
 * finishes the job. The chosen level is not passed to that task: it travels through the record
 * "Level", written before the wait begins.
 */
#include "game/levels/LevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/records/RecordStore.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "game/flow/SceneLoader.h"
#include "game/promo/UtilityAds.h"
#include "game/records/Keys.h"

namespace np {

namespace {

// An empty clip, or an object without an AudioSource, means silence and not an error.
void playOn(Object& o, const SoundRef& clip) {
    if (clip.empty()) return;
    if (auto* source = o.get<AudioSource>()) source->playOneShot(clip);
}

} // namespace

void LevelManager::onStart() { Loading.setActive(false); }

void LevelManager::LevelToLoad(int Lvl) {
    Loading.setActive(true);
    playClickSound();
    context().records->setInt(keys::Level, Lvl);
    startTask(*this, LoadAnim());
}

Task LevelManager::LoadAnim() {
    co_await waitSeconds(kLoadDelay);
    context().screens->loadNow("GamePlay");
}

void LevelManager::Warning() {
    playClickSoundN();
    WarningD.setActive(true);
    startTask(*this, WD());
}

Task LevelManager::WD() {
    co_await waitSeconds(kWarningTime);
    WarningD.setActive(false);
}

void LevelManager::goToVehicleSelection() {
    playClickSound();
    UtilityAds::ShowAds(context());
    loadThroughSceneLoader(context(), "VehicleSelection");
}

void LevelManager::playClickSound() { playOn(object(), Click); }

void LevelManager::playClickSoundN() { playOn(object(), Clicknegative); }

} // namespace np
