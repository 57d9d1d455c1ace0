/*
 * Animates by changing the font size per update, so the growth speed follows the frame rate.
 */
#include "game/gameplay/scenery/AnimText.h"

#include "engine/core/Object.h"

namespace np {

void AnimText::onStart() {
    Count = object().get<TextLabel>();
    if (Count) Count->fontSize = kStartSize;
}

void AnimText::onUpdate(float) {
    if (Count) Count->fontSize += kGrowthPerFrame;
}

} // namespace np
