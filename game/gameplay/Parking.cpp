/*
 * Judges the level from trigger contacts and keeps its clock. Contacts update the two bay flags or
 * start a delayed failure; each update advances the time, then refreshes the indicator and the
 * pause freeze. The clock text is written in the fixed step.
 */
#include "game/gameplay/Parking.h"

#include "engine/core/Context.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "engine/tasks/Delayed.h"
#include "game/gameplay/AppgController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelClock.h"
#include "game/records/Keys.h"

namespace np {

void Parking::onStart() {
    gameoverr = false;
    GameManager::Paused = false;
    GameManager::TimerBool = true;
    int coins = intWithDefault(*context().records, keys::coins, 500);
    if (Cash) Cash->text = "$ " + std::to_string(coins);
    AppgController::Time = 0;
}

void Parking::onUpdate(float dt) {
    if (GameManager::TimerBool && !gameoverr && !GameManager::Paused) AppgController::Time += dt;
    ParkingCheck();
    PauseCheck();
}

void Parking::ParkingCheck() {
    ParkingImage.setActive(FrontCube && BackCube && GameManager::TimerBool);
}

void Parking::PauseCheck() {
    if (!GameManager::Paused) return;
    // Pausing is one-way here: GameManager::OnResume makes the body dynamic again.
    if (auto* body = object().get<PhysicsBody>()) body->setKinematic(true);
}

void Parking::onFixedUpdate(float) {
    if (!GameManager::TimerBool || gameoverr) return;
    int s = clockSeconds(AppgController::Time);
    // 75.9 s truncates to 75 and shows "01:15"; later steps within that second leave the label
    // alone.
    if (s == shownSeconds_ || !CarTime) return;
    shownSeconds_ = s;
    CarTime->text = clockText(s);
}

void Parking::onTriggerEnter(Object& other) {
    // Each contact starts its own wait; a second one merely sets the flag again.
    if (other.tag() == "Hurdles") startTask(*this, WaitForTakkar());
    if (Cube2.is(other)) BackCube = true;
    if (Cube1.is(other)) FrontCube = true;
}

void Parking::onTriggerExit(Object& other) {
    if (Cube2.is(other)) BackCube = false;
    if (Cube1.is(other)) FrontCube = false;
}

Task Parking::WaitForTakkar() {
    co_await waitSeconds(0.2);
    gameoverr = true;
    context().log->write("GameOverTrue");
}

} // namespace np
