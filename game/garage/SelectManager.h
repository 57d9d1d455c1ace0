#pragma once
// The garage screen's controller. It shows the ten vehicles one at a time on the display
// spot, flips through them with the arrows, shows each one's name, stat bars, price and the
// coin balance, sells locked vehicles for coins through three dialogs, and hands the chosen
// vehicle to the level select screen through the record "SelectedCar".
//
// Screen data: the other nine vehicles inactive, the right arrow shown and the three dialogs
// hidden at start; the dialogs are meant to cover the arrows while they are open, since the
// purchase charges whichever vehicle is on show when it is confirmed.
#include <cstdint>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiElements.h"

namespace np {

class CarsProperties;

class SelectManager : public Component {
public:
    static constexpr int kLastCar = 9; // the arrows stop at index 0 and 9

    int32_t CarNum = 0;                // index of the vehicle on show
    std::vector<ObjectRef> Cars;       // each with a CarsProperties; index n owns "u<n+1>"
    ComponentRef<TextLabel> CarName;
    ComponentRef<TextLabel> Coins;
    ComponentRef<TextLabel> Price;
    ComponentRef<Image> topspeedbar;
    ComponentRef<Image> accelerationbar;
    ComponentRef<Image> controlsbar;
    ObjectRef selectbtn;
    ObjectRef xlock;
    ObjectRef buybtn;
    ObjectRef btnRight;
    ObjectRef BtnLeft;
    ObjectRef nocashD;
    ObjectRef confirmD;
    ObjectRef unlockedD;
    SoundRef Click;
    ObjectRef BackBtn;
    ObjectRef Spawner; // the vehicle on show takes its position and rotation

    void onStart() override;

    void NextCar();
    void PreCar();
    void Buy();
    void NoCashOk();
    void Unlockedoks();
    void YesConfirm();
    void NoConfirm();
    void OnSelectCar();
    // Back to the main menu: with a click, or (backItGoes) silently through an ad placement.
    void OnBackButton();
    void backItGoes();

    // Shows the vehicle at CarNum: pose, lock state, name, bars, buttons, price, balance.
    void updateStats();
    void playClickSound();

private:
    Task justwait(); // the first refresh, one frame after start
    Task Updateee(); // a refresh 0.2 s later; nothing starts it
    Object* carAt(int index) const;
    CarsProperties* shown() const;
};

} // namespace np
