#pragma once
// Puts a stand-in SDK's ads on screen over whatever screen is loaded: the first time an ad
// shows it copies the AdOverlay template (when the content has one), keeps it across screen
// changes, and from then on mirrors the stand-in's views onto it whenever they change: at the
// frame's SDK step, and again at its end, so an ad a button showed is in that frame's
// picture. While a full-screen ad is up the back key is the ad's, as on a phone: it closes
// the ad and the screen below never sees it, not even its release.
#include "engine/ads/StandInAds.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/ObjectRef.h"

namespace np {

class AdOverlay;
class Content;
class Screens;
class World;
struct InputState;

class AdOverlays : public FrameSystem {
public:
    static constexpr const char* kTemplate = "AdOverlay";
    enum class Part { Banner, Interstitial, Video };

    // Everything given outlives this.
    AdOverlays(StandInAds& ads, World& world, Screens& screens, const Content& content);

    // The engine's fixed point each frame, main thread, after the SDK's events are in.
    void frame(InputState& input);
    void endFrame() override { mirror(); }
    // Whether that part of the overlay is on screen now, as the player sees it.
    bool showing(Part part) const;

private:
    AdOverlay* overlay(bool make);
    void mirror();

    StandInAds& ads_;
    World& world_;
    Screens& screens_;
    const bool haveTemplate_;
    ObjectRef root_;
    uint64_t seen_ = 0;
    bool backTaken_ = false; // the back key went to an ad and has not come up yet
};

} // namespace np
