/*
 * Gives the UI's components their behaviour: mapping points through an element's turn, clicking,
 * sliding in, and showing one object by another's state. Both point mappings use the angle and
 * shift kept in the element. SlideIn borrows UiElement::position for the length of a slide and
 * puts the resting value back when the slide ends or is cut short. registerUiTypes ties the names
 * used in screen files to the members that hold the values.
 */
#include "engine/ui/UiElements.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiLayouts.h"

namespace np {

namespace {
// With y pointing down, a positive angle turns clockwise: a quarter turn takes (1, 0) to (0, 1),
// which lies below.
Vec2 turned(Vec2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
} // namespace

Vec2 UiElement::toScreen(Vec2 laidOut) const { return angle_ == 0 ? laidOut + shift_ : turned(laidOut, angle_) + shift_; }

// Undoes toScreen in reverse order: the shift was added after the turn, so it comes off first.
Vec2 UiElement::fromScreen(Vec2 screen) const {
    return angle_ == 0 ? screen - shift_ : turned(screen - shift_, -angle_);
}

// Tests interactable again, as it can change between press and lift. pressed_ is cleared first, so
// the handler finds the button already released.
void Button::onPointerUp(int, Vec2, bool inside) {
    pressed_ = false;
    if (inside && interactable && isActiveAndEnabled()) onClick.invoke();
}

// Reads the resting place afresh each time, so position must be back there by then: onDisable sees
// to it, or a slide cut short would move the place for good.
void SlideIn::onEnable() {
    UiElement* e = object().get<UiElement>();
    if (!e || time <= 0) return;
    place_ = e->position;
    age_ = 0;
    e->position = place_ + from;
}

void SlideIn::onUpdate(float dt) {
    if (age_ < 0) return;
    UiElement* e = object().get<UiElement>();
    age_ += dt;
    if (!e || age_ >= time) {
        if (e) e->position = place_;
        age_ = -1;
        return;
    }
    // Cubed, so most of the way is covered early: at half the time 0.125 is left, and an offset of
    // 480 is down to 60.
    const float left = 1 - age_ / time;
    e->position = place_ + from * (left * left * left);
}

// After a finished slide position is left alone, which keeps changes made to it since.
void SlideIn::onDisable() {
    if (age_ < 0) return;
    if (UiElement* e = object().get<UiElement>()) e->position = place_;
    age_ = -1;
}

// With inverted set, an active follows gives true != true, so shown is hidden.
void ShownWith::onUiPass() {
    if (follows) shown.setActive(follows.activeSelf() != inverted);
}

void registerUiTypes(TypeRegistry& types) {
    types.add<UiCanvas>("UiCanvas")
        .field("referenceSize", &UiCanvas::referenceSize)
        .field("matchHeight", &UiCanvas::matchHeight)
        .field("sortOrder", &UiCanvas::sortOrder);
    types.add<UiElement>("UiElement")
        .field("anchorMin", &UiElement::anchorMin)
        .field("anchorMax", &UiElement::anchorMax)
        .field("pivot", &UiElement::pivot)
        .field("position", &UiElement::position)
        .field("size", &UiElement::size)
        .field("ignoreLayout", &UiElement::ignoreLayout)
        .field("aspect", &UiElement::aspect);
    types.add<SafeArea>("SafeArea");
    types.add<SceneArea>("SceneArea");
    types.add<Image>("Image")
        .field("color", &Image::color)
        .field("picture", &Image::picture)
        .field("fill", &Image::fill)
        .field("fillMethod", &Image::fillMethod)
        .field("cornerRadius", &Image::cornerRadius)
        .field("raycastTarget", &Image::raycastTarget);
    types.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize, fields::Range{0, TextLabel::kLargestFontSize})
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align)
        .field("bold", &TextLabel::bold)
        .field("fitBox", &TextLabel::fitBox)
        .field("minFontSize", &TextLabel::minFontSize);
    types.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("greyWhenDisabled", &Button::greyWhenDisabled)
        .field("onClick", &Button::onClick);
    types.add<LitLook>("LitLook")
        .field("color", &LitLook::color)
        .field("halo", &LitLook::halo)
        .field("lit", &LitLook::lit);
    types.add<SlideIn>("SlideIn").field("from", &SlideIn::from).field("time", &SlideIn::time);
    types.add<ShownWith>("ShownWith")
        .field("shown", &ShownWith::shown)
        .field("follows", &ShownWith::follows)
        .field("inverted", &ShownWith::inverted);
    types.add<StackLayout>("StackLayout")
        .field("direction", &StackLayout::direction)
        .field("spacing", &StackLayout::spacing)
        .field("lineSpacing", &StackLayout::lineSpacing)
        .field("padding", &StackLayout::padding)
        .field("align", &StackLayout::align)
        .field("justify", &StackLayout::justify)
        .field("spread", &StackLayout::spread)
        .field("wrap", &StackLayout::wrap)
        .field("fitContent", &StackLayout::fitContent);
    types.add<GridLayout>("GridLayout")
        .field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("padding", &GridLayout::padding)
        .field("columns", &GridLayout::columns)
        .field("fitContent", &GridLayout::fitContent);
}

} // namespace np
