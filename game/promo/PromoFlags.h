#pragma once
namespace np {
// Puts the ad side's process-wide flags back to their first-use values: AppControllerAds'
// three, AdsBridge's instance and VideoAdNotAvailable, OnEnableAdCall's dontShowAd,
// UtilityAds' placement count, the promotion display's lists and cursors, the feed loader
// created last.
void resetPromoFlags();
} // namespace np
