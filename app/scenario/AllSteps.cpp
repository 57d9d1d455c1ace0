/*
 * Puts the whole step vocabulary on one player by passing it to the add function of each part in
 * turn. The functions are called for their effect on that player alone: they return nothing, and
 * no result is checked here.
 */
#include "app/scenario/AllSteps.h"

#include "app/scenario/AdsSteps.h"
#include "app/scenario/AnimAudioSteps.h"
#include "app/scenario/AppSteps.h"
#include "app/scenario/AssistSteps.h"
#include "app/scenario/FieldSteps.h"
#include "app/scenario/FlowSteps.h"
#include "app/scenario/FrameTimeSteps.h"
#include "app/scenario/PhysicsSteps.h"
#include "app/scenario/PromoSteps.h"
#include "app/scenario/RenderSteps.h"
#include "app/scenario/ScenarioPlayer.h"

namespace np {

void addAllSteps(ScenarioPlayer& player) {
    addCoreSteps(player);
    addGameSteps(player);
    addFieldSteps(player);
    addPhysicsSteps(player);
    addRenderSteps(player);
    addAnimAudioSteps(player);
    addFlowSteps(player);
    addAdsSteps(player);
    addAssistSteps(player);
    addAppSteps(player);
    addPromoSteps(player);
    addFrameTimeSteps(player);
}

} // namespace np
