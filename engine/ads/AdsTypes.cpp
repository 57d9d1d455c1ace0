/*
 * Registers AdOverlay with its fields and Close handler under the names the overlay's template
 * refers to, so renaming a string here breaks that template.
 */
#include "engine/ads/AdsTypes.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/TypeRegistry.h"

namespace np {

void registerAdsTypes(TypeRegistry& types) {
    types.add<AdOverlay>("AdOverlay")
        .field("banner", &AdOverlay::banner)
        .field("interstitial", &AdOverlay::interstitial)
        .field("video", &AdOverlay::video)
        .field("countdown", &AdOverlay::countdown)
        .field("progress", &AdOverlay::progress)
        .handler("Close", &AdOverlay::Close);
}

} // namespace np
