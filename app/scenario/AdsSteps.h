#pragma once
// Scenario steps of the ads and push SDKs (the scripted stand-ins a scenario runs with).
// Each sdk and push step hands its event to the SDK's own thread, waits until it has been
// delivered there, and runs the one frame that applies it:
//   sdk banner loaded|failed
//   sdk interstitial loaded|failed|opened|closed
//   sdk video loaded|failed|reward            the video pays (10 coins by the SDK's count);
//                                             one on screen has played to its end and closes
//   push token                                the registration token arrives
//   push message SENDER                       a message from SENDER ("" for none)
//   expect sdk-banner showing|hidden          AppControllerAds.isSdkBannerShowing
//   expect sdk-interstitial pending|idle      AppControllerAds.isSdkInterstitialPending
//   expect overlay banner|interstitial|video  that ad of the stand-in's is on screen
//   expect no-overlay                         none of them is
namespace np {

class ScenarioPlayer;

void addAdsSteps(ScenarioPlayer& player);

} // namespace np
