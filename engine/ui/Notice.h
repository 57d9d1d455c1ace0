#pragma once
// A short message over every screen for a few seconds, as a phone shows a toast: for what
// the player must hear about that no screen has a place for, such as progress that cannot
// be saved. Drawn above all of the UI; it takes no presses. A new message replaces the one
// on screen.
#include <string>
#include <utility>

#include "engine/ui/UiElements.h"

namespace np {

class Notice {
public:
    void show(std::string text, float seconds) {
        text_ = std::move(text);
        left_ = seconds;
    }
    // Counts down a frame of dt seconds; the message goes when its time is up.
    void advance(float dt) {
        if (text_.empty()) return;
        left_ -= dt;
        if (left_ <= 0) text_.clear();
    }
    // The message on screen; empty when there is none.
    const std::string& text() const { return text_; }

    // Where the drawing put it last, in screen pixels.
    const Rect& screenRect() const { return rect_; }
    void setScreenRect(const Rect& rect) { rect_ = rect; }

private:
    std::string text_;
    float left_ = 0;
    Rect rect_;
};

} // namespace np
