/*
 * Sets up a level from the saved records, then handles how it ends. Parking raises gameoverr and
 * the update here answers with the failure dialog, while OnComplete, OnPause and OnResume change
 * the static flags that Parking reads for its clock and indicator. The car is held still by making
 * its body kinematic. List lookups go through levelIndex and carIndex, but the sky, the choice of
 * complete dialog and the unlocking use the stored level as it is.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/SteeringInput.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/Parking.h"
#include "game/records/Keys.h"
#include "game/records/RecordMath.h"

namespace np {

namespace {
int clampIndex(int value, size_t count) {
    // std::clamp needs a lower bound no greater than the upper one, so an empty list yields 0
    // here. Callers must still test for an empty list before indexing.
    if (count == 0) return 0;
    return std::clamp(value, 0, int(count) - 1);
}

void freeze(Object* car, bool frozen) {
    if (!car) return;
    if (auto* body = car->get<PhysicsBody>()) body->setKinematic(frozen);
}
} // namespace

int GameManager::levelIndex() const {
    // The shorter list sets the limit, so one index fits both: with 15 levels and 12 parking
    // points, a stored 14 becomes 11.
    return clampIndex(context().records->getInt(keys::Level), std::min(Levels.size(), ParkingPoints.size()));
}

int GameManager::carIndex() const {
    return clampIndex(context().records->getInt(keys::SelectedCar), std::min(Cars.size(), SpawnPoints.size()));
}

Object* GameManager::activeCar() const {
    if (Cars.empty()) return nullptr;
    return Cars[size_t(carIndex())].get();
}

void GameManager::onStart() {
    RecordStore& records = *context().records;
    if (nightSky(records.getInt(keys::Level)) && !Night.empty()) context().render->setSky(Night.name);
    Paused = false;
    if (Object* car = activeCar(); car && !SpawnPoints.empty()) {
        Object* spawn = SpawnPoints[size_t(carIndex())].get();
        if (spawn) {
            car->setPosition(spawn->position());
            car->setRotation(spawn->rotation());
        }
    }
    Parking::gameoverr = false;
    LvlCmpltDialogue.setActive(false);
    LvlfailedDialogue.setActive(false);
    LvlCmpltDialogueRateus.setActive(false);
    if (!Levels.empty()) Levels[size_t(levelIndex())].setActive(true);
    if (!ParkingPoints.empty() && NeonParking) {
        Object* point = ParkingPoints[size_t(levelIndex())].get();
        if (point) {
            NeonParking->setPosition(point->position());
            NeonParking->setRotation(point->rotation());
        }
    }
    // Index 14 of 15 levels is the last, as 14 + 1 reaches 15, and the next buttons are hidden.
    bool last = !Levels.empty() && levelIndex() + 1 >= int(Levels.size());
    for (auto& b : NextButtons) b.setActive(!last);
    if (Object* car = activeCar()) car->setActive(true);
}

void GameManager::onUpdate(float) {
    if (!Parking::gameoverr) return;
    freeze(activeCar(), true);
    LvlfailedDialogue.setActive(true);
    ParkingSignal.setActive(false);
}

int GameManager::drawReward(float t, Random& random) {
    // Each band excludes its upper bound: 59.9 s draws from 300 to 400, exactly 60 s from 300 to
    // 350.
    if (t < 60) return random.range(300, 400);
    if (t < 120) return random.range(300, 350);
    if (t < 180) return random.range(250, 300);
    if (t < 240) return random.range(200, 220);
    return random.range(60, 100);
}

void GameManager::OnComplete() {
    playClickSound();
    TimerBool = false;
    NeonParking.setActive(false);
    ParkingSignal.setActive(false);
    freeze(activeCar(), true);
    RecordStore& records = *context().records;
    int level = records.getInt(keys::Level);
    (level <= 13 ? LvlCmpltDialogue : LvlCmpltDialogueRateus).setActive(true);
    int reward = drawReward(AppgController::Time, *context().random);
    int old = intWithDefault(records, keys::coins, 50000);
    std::string shown = "$ " + std::to_string(reward);
    if (Earned) Earned->text = shown;
    if (earneddd) earneddd->text = shown;
    records.setInt(keys::coins, addSaturated(old, reward));
    records.flush();
    // Finishing a level below the stored mark unlocks nothing: with ulevels at 3, completing level
    // 3 stores 4, while replaying level 2 leaves 3.
    if (level >= records.getInt(keys::ulevels)) {
        records.setInt(keys::ulevels, addSaturated(records.getInt(keys::ulevels), 1));
        records.flush();
    }
}

void GameManager::OnPause() {
    playClickSound();
    // The car is not frozen here: Parking::PauseCheck does that on its next update while this flag
    // is set.
    Paused = true;
    PausedDialogue.setActive(true);
}

void GameManager::OnResume() {
    playClickSound();
    // Must be cleared along with the freeze below, or PauseCheck would make the body kinematic
    // again on its next update.
    Paused = false;
    PausedDialogue.setActive(false);
    freeze(activeCar(), false);
}

void GameManager::playClickSound() {
    if (auto* source = object().get<AudioSource>(); source && !Click.empty()) source->playOneShot(Click);
}

void GameManager::showOverlay(int index) {
    // An index outside the list hides them all.
    for (size_t i = 0; i < controlls.size(); ++i) controlls[i].setActive(int(i) == index);
}

void GameManager::steering() {
    showOverlay(2);
    VehicleInputSettings::wheel = true;
    VehicleInputSettings::tilt = false;
}

void GameManager::Tilt() {
    showOverlay(0);
    VehicleInputSettings::tilt = true;
    VehicleInputSettings::wheel = false;
}

void GameManager::Buttons() {
    showOverlay(1);
    VehicleInputSettings::tilt = false;
    VehicleInputSettings::wheel = false;
}

} // namespace np
