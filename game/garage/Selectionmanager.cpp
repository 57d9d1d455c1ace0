/*
 * Steps through the vehicles on a turning stand and switches buttons and dialogs directly, without
 * redrawing from the records. Here YesConfirm closes confirmD and then opens unlockedD, the
 * reverse of SelectManager's order. The handlers that close a dialog must restore the buttons
 * themselves, because no later refresh does it.
 */
#include "game/garage/Selectionmanager.h"

#include "engine/core/Context.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "engine/screens/Screens.h"
#include "game/records/Keys.h"

namespace np {

void Selectionmanager::onUpdate(float dt) {
    // Scaling by dt keeps the turn independent of frame rate: 10 degrees a second is a full turn
    // in 36 seconds.
    if (Carsparent) Carsparent->rotateLocal({0, kTurnDegreesPerSecond * dt, 0});
}

// Stops at index 2. The old and new indices are checked against the list separately, since a list
// of two still lets CarNum go from 1 to 2: the old vehicle is then hidden and none is shown.
void Selectionmanager::NextCar() {
    if (CarNum > kLastCar - 1) return;
    int old = CarNum++;
    if (size_t(CarNum) < Cars.size()) Cars[size_t(CarNum)].setActive(true);
    if (old >= 0 && size_t(old) < Cars.size()) Cars[size_t(old)].setActive(false);
}

void Selectionmanager::Buy() {
    selectbtn.setActive(false);
    xlock.setActive(false);
    buybtn.setActive(false);
    btnRight.setActive(false);
    BtnLeft.setActive(false);
    intWithDefault(*context().records, keys::coins, 500);
}

void Selectionmanager::NoCashOk() {
    nocashD.setActive(false);
    xlock.setActive(true);
    buybtn.setActive(true);
    btnRight.setActive(true);
    BtnLeft.setActive(true);
}

void Selectionmanager::NoConfirm() {
    confirmD.setActive(false);
    xlock.setActive(true);
    buybtn.setActive(true);
    btnRight.setActive(true);
    BtnLeft.setActive(true);
}

void Selectionmanager::Unlockedoks() {
    unlockedD.setActive(false);
    selectbtn.setActive(true);
    xlock.setActive(false);
    buybtn.setActive(false);
    btnRight.setActive(true);
    BtnLeft.setActive(true);
}

void Selectionmanager::YesConfirm() {
    RecordStore& records = *context().records;
    confirmD.setActive(false);
    unlockedD.setActive(true); // here a notice that the vehicle is now owned
    selectbtn.setActive(true);
    // The range check keeps the record number, CarNum + 1, within 1 to 3.
    if (CarNum >= 0 && CarNum <= kLastCar) {
        records.setInt(keys::ownedCar(CarNum + 1), 1);
        records.flush();
    }
    intWithDefault(records, keys::coins, 500);
    btnRight.setActive(true);
    BtnLeft.setActive(true);
}

void Selectionmanager::OnSelectCar() { context().screens->loadNow("FreePro"); }

void Selectionmanager::OnBackButton() { context().screens->loadNow("Mainmenu"); }

} // namespace np
