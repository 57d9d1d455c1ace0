/*
 * Fans one call out to the subsystems' own register functions, which all fill the same registry,
 * so a new subsystem needs its line here for its types to be registered by this route.
 */
#include "game/GameTypes.h"

#include "game/assist/AssistTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/garage/GarageTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/promo/PromoTypes.h"
#include "game/props/PropMeshes.h"

namespace np {

void registerGameTypes(TypeRegistry& types) {
    registerGameplayTypes(types);
    registerAssistTypes(types);
    registerGarageTypes(types);
    registerLevelTypes(types);
    registerFlowTypes(types);
    registerMenuTypes(types);
    registerPromoTypes(types);
    registerProps(types);
}

} // namespace np
