#include "game/garage/Selectionmanager.h"

#include "engine/core/Context.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "engine/screens/Screens.h"
#include "game/records/Keys.h"

namespace np {

namespace {

void show(const ObjectRef& ref, bool active) {
    if (ref) ref.setActive(active);
}

} // namespace

void Selectionmanager::onUpdate(float dt) {
    if (Carsparent) Carsparent->rotateLocal({0, kTurnDegreesPerSecond * dt, 0});
}

void Selectionmanager::NextCar() {
    if (CarNum > kLastCar - 1) return;
    int old = CarNum++;
    if (size_t(CarNum) < Cars.size()) show(Cars[size_t(CarNum)], true);
    if (old >= 0 && size_t(old) < Cars.size()) show(Cars[size_t(old)], false);
}

void Selectionmanager::Buy() {
    show(selectbtn, false);
    show(xlock, false);
    show(buybtn, false);
    show(btnRight, false);
    show(BtnLeft, false);
    intWithDefault(*context().records, keys::coins, 500);
}

void Selectionmanager::NoCashOk() {
    show(nocashD, false);
    show(xlock, true);
    show(buybtn, true);
    show(btnRight, true);
    show(BtnLeft, true);
}

void Selectionmanager::NoConfirm() {
    show(confirmD, false);
    show(xlock, true);
    show(buybtn, true);
    show(btnRight, true);
    show(BtnLeft, true);
}

void Selectionmanager::Unlockedoks() {
    show(unlockedD, false);
    show(selectbtn, true);
    show(xlock, false);
    show(buybtn, false);
    show(btnRight, true);
    show(BtnLeft, true);
}

void Selectionmanager::YesConfirm() {
    RecordStore& records = *context().records;
    show(confirmD, false);
    show(unlockedD, true); // here a notice that the vehicle is now owned
    show(selectbtn, true);
    if (CarNum >= 0 && CarNum <= kLastCar) {
        records.setInt(keys::ownedCar(CarNum + 1), 1);
        records.flush();
    }
    intWithDefault(records, keys::coins, 500);
    show(btnRight, true);
    show(BtnLeft, true);
}

void Selectionmanager::OnSelectCar() { context().screens->loadNow("FreePro"); }

void Selectionmanager::OnBackButton() { context().screens->loadNow("Mainmenu"); }

} // namespace np
