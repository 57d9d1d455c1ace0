/*
 * Counts by overriding what the label draws while leaving its text alone. Each update compares the
 * text with the copy in counted_: a difference locates the number and restarts the clock, and the
 * end of the count goes back to the real text.
 */
#include "game/gameplay/CountUp.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio/AudioOut.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/ui/UiElements.h"

namespace np {

TextLabel* CountUp::label() const { return object().get<TextLabel>(); }

void CountUp::onEnable() {
    TextLabel* l = label();
    if (!l) return;
    // Taking the present text as already counted keeps the next update from seeing it as a change.
    counted_ = l->text;
    time_ = -1;
    l->showText();
}

void CountUp::show(TextLabel& l, long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    shown_.assign(counted_, 0, at_);
    shown_.append(digits, end);
    shown_.append(counted_, at_ + digits_);
    l.showInstead(shown_);
}

void CountUp::onUpdate(float dt) {
    TextLabel* l = label();
    if (!l) return;
    if (l->text != counted_) {
        counted_ = l->text;
        time_ = -1;
        l->showText();
        at_ = counted_.find_first_of("0123456789");
        if (at_ == std::string::npos) return;
        digits_ = counted_.find_first_not_of("0123456789", at_);
        // For "$ 345" at_ is 2 and no non-digit follows, so the length is 5 - 2 = 3.
        digits_ = (digits_ == std::string::npos ? counted_.size() : digits_) - at_;
        const char* first = counted_.data() + at_;
        if (std::from_chars(first, first + digits_, target_).ptr != first + digits_) return; // too long to count
        time_ = 0;
        sounded_ = false;
    } else if (time_ < 0) {
        return;
    } else {
        time_ += dt;
    }
    const double t = time_ - delay;
    if (t >= 0 && !sounded_) {
        sounded_ = true;
        if (!sound.empty()) context().audio->playOneShot(object(), sound);
    }
    const double f = seconds > 0 ? std::clamp(t / seconds, 0.0, 1.0) : 1.0;
    if (f >= 1) {
        time_ = -1;
        l->showText();
        return;
    }
    // Halfway, f = 0.5 gives 1 - 0.125 = 0.875, so a target of 345 shows 302. During the delay f
    // is 0 and the label shows 0.
    const double eased = 1 - std::pow(1 - f, 3);
    show(*l, std::llround(double(target_) * eased));
}

} // namespace np
