#pragma once
// A smaller garage controller for a three-vehicle stand that turns on its own: no sounds,
// no previous arrow, no refresh of the labels, and purchases that only write ownership.
// No screen of the game carries it yet; what its buy step should lead to and what its
// purchases should cost is still open.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class Selectionmanager : public Component {
public:
    static constexpr int kLastCar = 2;             // indices 0 to 2
    static constexpr float kTurnDegreesPerSecond = 10;

    int32_t CarNum = 0;
    std::vector<ObjectRef> Cars;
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
    ObjectRef Carsparent; // the stand holding the vehicles; turns about its own vertical axis

    void onUpdate(float dt) override;

    void NextCar();
    void Buy();
    void NoCashOk();
    void Unlockedoks();
    void YesConfirm();
    void NoConfirm();
    void OnSelectCar();
    void OnBackButton();
    void updateStats() {}
};

} // namespace np
