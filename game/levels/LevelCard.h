#pragma once
// The level select's loading card, on the overlay that covers the wait before the gameplay
// screen: the level about to be played ("Level", the one pressed last), whether it is
// driven by day or at night (as the gameplay screen will choose its sky), a driving tip for
// that level, and a bar that fills over the wait, full as the gameplay screen loads. An
// animation player on the same object plays its state afresh each time the card is shown.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiElements.h"

namespace np {

class LevelCard : public Component {
public:
    ComponentRef<TextLabel> title;  // "LEVEL 7"
    ComponentRef<TextLabel> sky;    // dayText or nightText
    ComponentRef<Image> skyBadge;   // tinted dayColor or nightColor
    ComponentRef<TextLabel> tip;
    ComponentRef<Image> progress;   // filled from 0 to 1 over the wait
    std::vector<std::string> tips;  // one for each level in turn
    std::string dayText = "DAY";
    std::string nightText = "NIGHT";
    Color dayColor{1.0f, 0.7f, 0.15f, 1};
    Color nightColor{0.35f, 0.4f, 1.0f, 1};

    void onEnable() override;
    void onUpdate(float dt) override;

private:
    void showLevel(int level);

    double shownAt_ = 0;
    int level_ = -1; // the level the card shows
};

} // namespace np
