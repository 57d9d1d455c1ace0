#include "engine/ads/AdOverlays.h"

#include "engine/ads/AdOverlay.h"
#include "engine/content/Content.h"
#include "engine/input/InputState.h"
#include "engine/screens/Screens.h"

namespace np {

AdOverlays::AdOverlays(StandInAds& ads, World& world, Screens& screens, const Content& content)
    : ads_(ads), world_(world), screens_(screens), haveTemplate_(content.exists("templates", kTemplate)) {}

AdOverlay* AdOverlays::overlay(bool make) {
    if (Object* o = root_.get()) return o->get<AdOverlay>();
    if (!make || !haveTemplate_) return nullptr;
    Object* o = screens_.copy("templates", kTemplate);
    if (!o) return nullptr;
    world_.keepAcrossScreens(*o);
    root_ = ObjectRef(*o);
    AdOverlay* a = o->get<AdOverlay>();
    if (a) a->onClose([this] { ads_.closeFullScreen(); });
    return a;
}

void AdOverlays::frame(InputState& input) {
    ButtonState& back = input.back;
    if (backTaken_) {
        // The edges are wiped up to and including the frame the key comes up, so the release is
        // swallowed too; presses pass again from the frame after.
        backTaken_ = back.held;
        back.pressed = back.released = false;
    } else if (back.pressed && ads_.views().fullScreen != AdViews::FullScreen::None) {
        ads_.closeFullScreen();
        backTaken_ = back.held;
        back.pressed = back.released = false;
    }
    mirror();
}

void AdOverlays::mirror() {
    // Read before the views: a change landing between the two leaves seen_ behind, so the next
    // call mirrors again instead of missing it.
    const uint64_t version = ads_.viewsVersion();
    if (version == seen_) return;
    seen_ = version;
    const AdViews views = ads_.views();
    // With no ad up no copy is made, but an overlay already there still gets show(), which hides
    // its parts.
    const bool anything = views.banner || views.fullScreen != AdViews::FullScreen::None;
    if (AdOverlay* a = overlay(anything)) a->show(views);
}

bool AdOverlays::showing(Part part) const {
    Object* o = root_.get();
    AdOverlay* a = o ? o->get<AdOverlay>() : nullptr;
    if (!a || !o->activeInHierarchy()) return false;
    const ObjectRef& ref = part == Part::Banner ? a->banner : part == Part::Interstitial ? a->interstitial : a->video;
    Object* p = ref.get();
    return p && p->activeInHierarchy();
}

} // namespace np
