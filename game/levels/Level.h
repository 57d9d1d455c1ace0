#pragma once
// One level button of the level select screen. When the screen starts it compares its level
// number with the record "ulevels" and, for an open level, hides the lock mark, lets the
// button take presses, starts its animation and shows it white. It only ever opens: a
// locked button stays as the screen placed it.
//
// The button's animation player is switched off as the button comes up, so only open
// levels move; screen files cannot switch a component off themselves.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class Level : public Component {
public:
    static constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color kWhite{1, 1, 1, 1};

    int32_t LeveLId = 0;          // open when at most "ulevels"
    ObjectRef xLock;              // the lock mark over the button
    bool Locked = true;
    ComponentRef<Image> levelImage; // the button's own image, found at start

    void onCreate() override;
    void onStart() override;
};

} // namespace np
