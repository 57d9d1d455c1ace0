/*
 * Describes the garage's components to the type registry: the two vehicle data classes, two garage
 * controllers and the display stand. Each entry pairs a string with a member pointer, so the
 * member's type comes from the class itself while the string is what the registry is given to know
 * it by. Changing a string therefore changes the registered name without any compile error, and
 * changing a member's type changes what the registration accepts.
 */
#include "game/garage/GarageTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/garage/CarsProperties.h"
#include "game/garage/GarageTurntable.h"
#include "game/garage/SelectManager.h"
#include "game/garage/Selectionmanager.h"
#include "game/garage/VehicleStats.h"

namespace np {

// Members named here must be public, since this is a free function: SelectManager's private tasks
// and its helpers carAt and shown cannot be registered this way. The handlers listed here all take
// no arguments and return nothing, so a new handler that needs a value has to read it from a
// field.
void registerGarageTypes(TypeRegistry& types) {
    // Locked is exposed as a field, but a set value lasts only until chkcars runs with a carid in
    // range, which overwrites it from the ownership record.
    types.add<CarsProperties>("CarsProperties")
        .field("CarName", &CarsProperties::CarName)
        .field("Acceleration", &CarsProperties::Acceleration)
        .field("TopSpeed", &CarsProperties::TopSpeed)
        .field("Control", &CarsProperties::Control)
        .field("Price", &CarsProperties::Price)
        .field("Locked", &CarsProperties::Locked)
        .field("carid", &CarsProperties::carid)
        .handler("chkcars", &CarsProperties::chkcars);
    // The stats here are whole numbers (the showroom divides them by 100 for its bars), and there
    // are two prices, one in coins and one in gems. No handler is registered, as VehicleSelector
    // reads these fields directly.
    types.add<VehicleStats>("VehicleStats")
        .field("id", &VehicleStats::id)
        .field("name", &VehicleStats::name)
        .field("engine", &VehicleStats::engine)
        .field("brake", &VehicleStats::brake)
        .field("steering", &VehicleStats::steering)
        .field("price", &VehicleStats::price)
        .field("gemprice", &VehicleStats::gemprice)
        .field("locked", &VehicleStats::locked);
    // CarNum is the index the garage opens on. SelectManager's start hides the left arrow without
    // looking at it, so the screen's data should leave it at 0. The last index, kLastCar, is a
    // constant in the class and is not set from here.
    types.add<SelectManager>("SelectManager")
        .field("CarNum", &SelectManager::CarNum)
        .field("Cars", &SelectManager::Cars)
        .field("CarName", &SelectManager::CarName)
        .field("Coins", &SelectManager::Coins)
        .field("Price", &SelectManager::Price)
        .field("topspeedbar", &SelectManager::topspeedbar)
        .field("accelerationbar", &SelectManager::accelerationbar)
        .field("controlsbar", &SelectManager::controlsbar)
        .field("selectbtn", &SelectManager::selectbtn)
        .field("xlock", &SelectManager::xlock)
        .field("buybtn", &SelectManager::buybtn)
        .field("btnRight", &SelectManager::btnRight)
        .field("BtnLeft", &SelectManager::BtnLeft)
        .field("nocashD", &SelectManager::nocashD)
        .field("confirmD", &SelectManager::confirmD)
        .field("unlockedD", &SelectManager::unlockedD)
        .field("Click", &SelectManager::Click)
        .field("BackBtn", &SelectManager::BackBtn)
        .field("Spawner", &SelectManager::Spawner)
        .handler("NextCar", &SelectManager::NextCar)
        .handler("PreCar", &SelectManager::PreCar)
        .handler("Buy", &SelectManager::Buy)
        .handler("NoCashOk", &SelectManager::NoCashOk)
        .handler("Unlockedoks", &SelectManager::Unlockedoks)
        .handler("YesConfirm", &SelectManager::YesConfirm)
        .handler("NoConfirm", &SelectManager::NoConfirm)
        .handler("OnSelectCar", &SelectManager::OnSelectCar)
        .handler("OnBackButton", &SelectManager::OnBackButton)
        .handler("backItGoes", &SelectManager::backItGoes)
        .handler("updateStats", &SelectManager::updateStats)
        .handler("playClickSound", &SelectManager::playClickSound);
    // This name differs from SelectManager's by a few letters and by case, so the two strings are
    // easily confused. This controller has Carsparent where the other has Spawner, and no PreCar,
    // backItGoes or playClickSound. Its updateStats is an empty function that is still registered,
    // so a control bound to it does nothing.
    types.add<Selectionmanager>("Selectionmanager")
        .field("CarNum", &Selectionmanager::CarNum)
        .field("Cars", &Selectionmanager::Cars)
        .field("CarName", &Selectionmanager::CarName)
        .field("Coins", &Selectionmanager::Coins)
        .field("Price", &Selectionmanager::Price)
        .field("topspeedbar", &Selectionmanager::topspeedbar)
        .field("accelerationbar", &Selectionmanager::accelerationbar)
        .field("controlsbar", &Selectionmanager::controlsbar)
        .field("selectbtn", &Selectionmanager::selectbtn)
        .field("xlock", &Selectionmanager::xlock)
        .field("buybtn", &Selectionmanager::buybtn)
        .field("btnRight", &Selectionmanager::btnRight)
        .field("BtnLeft", &Selectionmanager::BtnLeft)
        .field("nocashD", &Selectionmanager::nocashD)
        .field("confirmD", &Selectionmanager::confirmD)
        .field("unlockedD", &Selectionmanager::unlockedD)
        .field("Carsparent", &Selectionmanager::Carsparent)
        .handler("NextCar", &Selectionmanager::NextCar)
        .handler("Buy", &Selectionmanager::Buy)
        .handler("NoCashOk", &Selectionmanager::NoCashOk)
        .handler("Unlockedoks", &Selectionmanager::Unlockedoks)
        .handler("YesConfirm", &Selectionmanager::YesConfirm)
        .handler("NoConfirm", &Selectionmanager::NoConfirm)
        .handler("OnSelectCar", &Selectionmanager::OnSelectCar)
        .handler("OnBackButton", &Selectionmanager::OnBackButton)
        .handler("updateStats", &Selectionmanager::updateStats);
    types.add<GarageTurntable>("GarageTurntable").field("degreesPerSecond", &GarageTurntable::degreesPerSecond);
}

} // namespace np
