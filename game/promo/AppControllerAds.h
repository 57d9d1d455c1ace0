#pragma once
// Process-wide flags of the ads side. PutOffLogs is copied from the splash controller's
// log switch at its start; the promotion display writes its diagnostic lines only while it
// is false. isSdkBannerShowing follows the SDK banner's load events and the bridge's show
// and hide; isSdkInterstitialPending is set when the bridge shows an SDK interstitial and
// cleared when one opens, closes or fails to load (AdsBridge.h).
//
// Main thread only: the SDK's events reach these flags through the main thread's inbox,
// applied at a fixed point of the frame, never from the SDK's own thread.
namespace np {

struct AppControllerAds {
    static inline bool PutOffLogs = true;
    static inline bool isSdkBannerShowing = false;
    static inline bool isSdkInterstitialPending = false;
};

} // namespace np
