/*
 * Binds string names to the level select's component types, their fields and their handlers. The
 * strings are separate from the C++ names: renaming a member leaves its string as it was, and
 * whatever looks the name up still depends on that string.
 */
#include "game/levels/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/Level.h"
#include "game/levels/LevelCard.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelSelectionManager.h"

namespace np {

void registerLevelTypes(TypeRegistry& types) {
    // levelImage is left out because onStart finds it on the button's own object.
    types.add<Level>("Level")
        .field("LeveLId", &Level::LeveLId)
        .field("xLock", &Level::xLock)
        .field("Locked", &Level::Locked);
    types.add<LevelManager>("LevelManager")
        .field("Click", &LevelManager::Click)
        .field("Clicknegative", &LevelManager::Clicknegative)
        .field("Loading", &LevelManager::Loading)
        .field("WarningD", &LevelManager::WarningD)
        .handler("LevelToLoad", &LevelManager::LevelToLoad)
        .handler("Warning", &LevelManager::Warning)
        .handler("goToVehicleSelection", &LevelManager::goToVehicleSelection)
        .handler("playClickSound", &LevelManager::playClickSound)
        .handler("playClickSoundN", &LevelManager::playClickSoundN);
    types.add<LevelSelectionManager>("LevelSelectionManager")
        .field("mycam", &LevelSelectionManager::mycam)
        .field("driveCam", &LevelSelectionManager::driveCam)
        .handler("loadLevel", &LevelSelectionManager::loadLevel)
        .handler("Startgamelevel", &LevelSelectionManager::Startgamelevel);
    // Only the references, texts and colors are registered. shownAt_ and level_ are working state
    // that onEnable resets at each showing.
    types.add<LevelCard>("LevelCard")
        .field("title", &LevelCard::title)
        .field("sky", &LevelCard::sky)
        .field("skyBadge", &LevelCard::skyBadge)
        .field("tip", &LevelCard::tip)
        .field("progress", &LevelCard::progress)
        .field("tips", &LevelCard::tips)
        .field("dayText", &LevelCard::dayText)
        .field("nightText", &LevelCard::nightText)
        .field("dayColor", &LevelCard::dayColor)
        .field("nightColor", &LevelCard::nightColor);
}

} // namespace np
