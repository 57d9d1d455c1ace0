/*
 * Runs the garage screen around CarNum: the arrows change it, updateStats redraws from it, and the
 * purchase and selection steps act on it. Buy opens nocashD or unlockedD; the OK of unlockedD
 * leads to confirmD, and only YesConfirm there writes ownership and takes the coins. The lock
 * state on screen comes from the records through chkcars, so a change to a record shows after the
 * next updateStats. Both the records and the buttons must therefore be kept in step by the
 * handlers.
 */
#include "game/garage/SelectManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/records/FirstUse.h"
#include "engine/records/RecordStore.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "game/garage/CarsProperties.h"
#include "game/promo/UtilityAds.h"
#include "game/records/Keys.h"

namespace np {

namespace {

// Takes a null object because carAt returns null for an index outside the list.
void show(Object* o, bool active) {
    if (o) o->setActive(active);
}
void setText(const ComponentRef<TextLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}
// Turns a stat on the 0 to 100 scale into a fill fraction: 75 gives 0.75.
void setFill(const ComponentRef<Image>& bar, float stat) {
    if (bar) bar->setFillAmount(stat / 100.0f);
}

} // namespace

Object* SelectManager::carAt(int index) const {
    // A screen with fewer vehicles than the arrows reach shows nothing there rather than
    // reading past the list.
    if (index < 0 || size_t(index) >= Cars.size()) return nullptr;
    return Cars[size_t(index)].get();
}

CarsProperties* SelectManager::shown() const {
    Object* car = carAt(CarNum);
    return car ? car->get<CarsProperties>() : nullptr;
}

void SelectManager::onStart() {
    context().records->setInt(keys::SelectedCar, 0);
    startTask(*this, justwait());
    show(carAt(CarNum), true);
    BtnLeft.setActive(false);
}

Task SelectManager::justwait() {
    co_await waitSeconds(0); // the next frame: after the vehicles' own starts made the records
    updateStats();
}

Task SelectManager::Updateee() {
    co_await waitSeconds(0.2);
    updateStats();
}

// The order matters: chkcars has to refresh Locked before the three buttons are set from it. A
// vehicle without CarsProperties leaves the labels, bars and buttons as they were, while the
// balance is still redrawn.
void SelectManager::updateStats() {
    RecordStore& records = *context().records;
    Object* car = carAt(CarNum);
    if (car && Spawner) {
        car->setPosition(Spawner->position());
        car->setRotation(Spawner->rotation());
    }
    if (CarsProperties* props = shown()) {
        props->chkcars();
        setText(CarName, props->CarName);
        setFill(topspeedbar, props->TopSpeed);
        setFill(accelerationbar, props->Acceleration);
        setFill(controlsbar, props->Control);
        // Select is the opposite of lock and buy, so the buy button shows only for a vehicle that
        // is not owned.
        selectbtn.setActive(!props->Locked);
        xlock.setActive(props->Locked);
        buybtn.setActive(props->Locked);
        setText(Price, "$ " + std::to_string(props->Price));
    }
    int coins = intWithDefault(records, keys::coins, 1000);
    setText(Coins, std::to_string(coins));
}

void SelectManager::playClickSound() {
    if (Click.empty()) return;
    if (auto* source = object().get<AudioSource>()) source->playOneShot(Click);
}

void SelectManager::NextCar() {
    playClickSound();
    // From 8 the index steps to 9 and the right arrow goes off below; at 9 nothing moves, though
    // the click still sounds. With a short list CarNum still advances, and updateStats then
    // redraws just the balance.
    if (CarNum <= kLastCar - 1) {
        int old = CarNum++;
        show(carAt(CarNum), true);
        show(carAt(old), false);
        updateStats();
    }
    if (CarNum == kLastCar) btnRight.setActive(false);
    if (CarNum >= 1) BtnLeft.setActive(true);
}

void SelectManager::PreCar() {
    playClickSound();
    if (CarNum >= 1) {
        int old = CarNum--;
        show(carAt(CarNum), true);
        show(carAt(old), false);
        updateStats();
    }
    // Whether or not a step was made, the index is now below 9, so there is a vehicle number to
    // the right.
    btnRight.setActive(true);
    if (CarNum == 0) BtnLeft.setActive(false);
}

// Hides all three buttons while a dialog is open; each way out of the dialogs has to put the right
// ones back.
void SelectManager::Buy() {
    playClickSound();
    selectbtn.setActive(false);
    xlock.setActive(false);
    buybtn.setActive(false);
    int coins = intWithDefault(*context().records, keys::coins, 500);
    CarsProperties* props = shown();
    int price = props ? props->Price : 0;
    // An exact balance is enough: 500 coins against a price of 500 opens unlockedD, and 499 opens
    // nocashD. No coins are taken yet.
    if (coins < price) nocashD.setActive(true);
    else unlockedD.setActive(true);
}

void SelectManager::NoCashOk() {
    playClickSound();
    nocashD.setActive(false);
    // Restores by hand the look of a locked vehicle, which is what Buy was pressed on; no refresh
    // is needed as no record has changed.
    selectbtn.setActive(false);
    xlock.setActive(true);
    buybtn.setActive(true);
}

void SelectManager::Unlockedoks() {
    // Two clicks at once: the OK of the first dialog sounds louder than the others.
    playClickSound();
    playClickSound();
    unlockedD.setActive(false);
    confirmD.setActive(true);
    xlock.setActive(false);
    buybtn.setActive(false);
}

void SelectManager::NoConfirm() {
    playClickSound();
    confirmD.setActive(false);
    selectbtn.setActive(false);
    xlock.setActive(true);
    buybtn.setActive(true);
}

// Relies on Buy having compared balance and price. The index is 0-based and the records start at
// 1, so the vehicle at index 3 is stored as number 4. With 1200 coins and a price of 700, 500 is
// written back. The last updateStats must follow both writes, as it turns the new ownership into
// the select button and shows the new balance.
void SelectManager::YesConfirm() {
    RecordStore& records = *context().records;
    playClickSound();
    confirmD.setActive(false);
    updateStats();
    records.setInt(keys::ownedCar(CarNum + 1), 1);
    records.flush();
    int coins = intWithDefault(records, keys::coins, 500);
    CarsProperties* props = shown();
    records.setInt(keys::coins, coins - (props ? props->Price : 0));
    records.flush();
    updateStats();
    btnRight.setActive(true);
    BtnLeft.setActive(true);
}

void SelectManager::OnSelectCar() {
    RecordStore& records = *context().records;
    playClickSound();
    // The screen's start wrote 0, so this leaves the index on show.
    records.setInt(keys::SelectedCar, records.getInt(keys::SelectedCar) + CarNum);
    context().screens->loadNow("LevelSelection");
}

void SelectManager::OnBackButton() {
    playClickSound();
    context().screens->loadNow("MainManu");
}

void SelectManager::backItGoes() {
    UtilityAds::ShowAds(context());
    context().screens->loadNow("MainManu");
}

} // namespace np
