#include "game/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/UiElements.h"
#include "engine/vehicle/PhysicsTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/garage/GarageTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/promo/PromoTypes.h"

namespace np {

void registerGameTypes(TypeRegistry& types) {
    registerUiTypes(types);
    registerRenderTypes(types);
    registerAnimTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
    registerGameplayTypes(types);
    registerGarageTypes(types);
    registerLevelTypes(types);
    registerFlowTypes(types);
    registerMenuTypes(types);
    registerPromoTypes(types);
}

} // namespace np
