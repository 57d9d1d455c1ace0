/*
 * Puts the scenery props into the type registry, each class under a string equal to its own name,
 * with member pointers for the fields and handlers it exposes. The strings are separate from the
 * C++ identifiers: renaming a member leaves its registered name as it was until the string is
 * edited too, so odd spellings such as SpwanPoints must change in both places or in neither.
 */
#include "game/gameplay/scenery/SceneryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/scenery/Activatebtns.h"
#include "game/gameplay/scenery/AnimText.h"
#include "game/gameplay/scenery/AudienceAnim.h"
#include "game/gameplay/scenery/Platforms.h"
#include "game/gameplay/scenery/SoundsScriptsforHorn.h"
#include "game/gameplay/scenery/Spinners.h"
#include "game/gameplay/scenery/arrow.h"
#include "game/gameplay/scenery/gameManagerController.h"

namespace np {

void registerSceneryTypes(TypeRegistry& types) {
    // Speed is an ordinary member and can be registered; Turntable's rate below is a compile-time
    // constant, so it has no field here.
    types.add<RotateObject>("RotateObject").field("Speed", &RotateObject::Speed);
    types.add<Turntable>("Turntable");
    types.add<AudienceAnim>("AudienceAnim");
    types.add<UpwardsMovement>("UpwardsMovement").handler("Kick", &UpwardsMovement::Kick);
    types.add<Suspension>("Suspension").handler("Drop", &Suspension::Drop);
    types.add<arrow>("arrow").field("EndPoint", &arrow::EndPoint);
    types.add<AnimText>("AnimText");
    // BlowDown and hornSound have empty bodies, yet stay registered so that controls bound to
    // those names still find a handler.
    types.add<SoundsScriptsforHorn>("SoundsScriptsforHorn")
        .field("horn", &SoundsScriptsforHorn::horn)
        .handler("BlowUp", &SoundsScriptsforHorn::BlowUp)
        .handler("BlowDown", &SoundsScriptsforHorn::BlowDown)
        .handler("hornSound", &SoundsScriptsforHorn::hornSound);
    types.add<Activatebtns>("Activatebtns").field("Btns", &Activatebtns::Btns).handler("EnableBtnz", &Activatebtns::EnableBtnz);
    types.add<gameManagerController>("gameManagerController")
        .field("Players", &gameManagerController::Players)
        .field("SpwanPoints", &gameManagerController::SpwanPoints)
        .field("Levels", &gameManagerController::Levels);
}

} // namespace np
