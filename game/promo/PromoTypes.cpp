#include "game/promo/PromoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/promo/OnEnableAdCall.h"

namespace np {

void registerPromoTypes(TypeRegistry& types) {
    types.add<OnEnableAdCall>("OnEnableAdCall").field("isPausePanel", &OnEnableAdCall::isPausePanel);
}

} // namespace np
