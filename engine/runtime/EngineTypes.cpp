/*
 * Fills the registry it is given by passing it to the registration function of each engine module
 * in turn; nothing is kept here between calls.
 */
#include "engine/runtime/EngineTypes.h"

#include "engine/ads/AdsTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/UiElements.h"
#include "engine/vehicle/VehicleTypes.h"

namespace np {

void registerEngineTypes(TypeRegistry& types) {
    registerUiTypes(types);
    registerRenderTypes(types);
    registerAnimTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
    registerVehicleTypes(types);
    registerAdsTypes(types);
}

} // namespace np
