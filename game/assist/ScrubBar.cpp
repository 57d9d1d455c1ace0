/*
 * Turns the finger's x into a share of the bar's width, held to 0..1, then into seconds: halfway
 * along a 12 s attempt gives 6 s.
 */
#include "game/assist/ScrubBar.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/assist/ReplayView.h"

namespace np {

void ScrubBar::onPointerDrag(int, Vec2 at) {
    const UiElement* box = object().get<UiElement>();
    Object* view = View.get();
    ReplayView* replay = view ? view->get<ReplayView>() : nullptr;
    if (!box || !replay || box->screenRect().w <= 0) return;
    const Rect& r = box->screenRect();
    replay->scrubTo(std::clamp((at.x - r.x) / r.w, 0.0f, 1.0f) * replay->duration());
}

} // namespace np
