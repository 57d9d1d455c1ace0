/*
 * Fills the frame's UI list from the front: each rectangle or text goes into the slot at used_ and
 * moves used_ on, and the list grows only when its slots run out. Items stay in the order of the
 * calls. finish() has to come after the last of them, or the tail of a longer earlier frame would
 * stay in the list.
 */
#include "engine/render/UiListBuilder.h"

#include "engine/render/RenderFrame.h"

namespace np {

// The fill mode and the text alignment are cast across by number, so reordering one of the enums
// checked here has to stop the build rather than draw the wrong fill.
static_assert(static_cast<int>(FillMode::Horizontal) == static_cast<int>(UiFill::Horizontal) &&
              static_cast<int>(FillMode::Vertical) == static_cast<int>(UiFill::Vertical) &&
              static_cast<int>(FillMode::Radial360) == static_cast<int>(UiFill::Radial360));
static_assert(static_cast<int>(TextAnchor::Centre) == static_cast<int>(UiAlign::Centre) &&
              static_cast<int>(TextAnchor::Right) == static_cast<int>(UiAlign::Right));

UiListBuilder::UiListBuilder(RenderFrame& frame) : frame_(frame) {}

void UiListBuilder::rect(float x, float y, float w, float h, const Vec4& colour, TextureId texture, float fill,
                         UiFill mode, float cornerRadius, float angle, Vec2 pivot) {
    UiRect r;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.colour = colour;
    r.texture = texture;
    r.fill = fill;
    r.fillMode = static_cast<FillMode>(mode);
    r.cornerRadius = cornerRadius;
    r.angle = angle;
    r.pivot = pivot;
    if (used_ < frame_.ui.size()) frame_.ui[used_] = r;
    else frame_.ui.emplace_back(r);
    ++used_;
}

void UiListBuilder::text(float x, float y, float boxWidth, std::string_view text, float size, const Vec4& colour,
                         UiAlign align, bool bold) {
    if (used_ >= frame_.ui.size()) frame_.ui.emplace_back(UiText{});
    UiItem& slot = frame_.ui[used_++];
    // A slot that held a rectangle last frame becomes a text here; one that already holds text is
    // left alone, so its string buffer can be reused.
    if (!std::holds_alternative<UiText>(slot)) slot = UiText{};
    UiText& t = std::get<UiText>(slot);
    t.x = x, t.y = y;
    t.text.assign(text);  // keeps the slot's capacity
    t.size = size;
    t.colour = colour;
    t.align = static_cast<TextAnchor>(align);
    t.boxWidth = boxWidth;
    t.bold = bold;
}

void UiListBuilder::finish() {
    // Erasing from the end keeps the earlier slots (and their text buffers).
    if (frame_.ui.size() > used_) frame_.ui.erase(frame_.ui.begin() + static_cast<long>(used_), frame_.ui.end());
}

} // namespace np
