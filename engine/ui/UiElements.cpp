#include "engine/ui/UiElements.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiLayouts.h"

namespace np {

void Button::onPointerUp(int, Vec2, bool inside) {
    pressed_ = false;
    if (inside && interactable && isActiveAndEnabled()) onClick.invoke();
}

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
        .field("ignoreLayout", &UiElement::ignoreLayout);
    types.add<SafeArea>("SafeArea");
    types.add<Image>("Image")
        .field("color", &Image::color)
        .field("picture", &Image::picture)
        .field("fill", &Image::fill)
        .field("fillMethod", &Image::fillMethod)
        .field("cornerRadius", &Image::cornerRadius)
        .field("raycastTarget", &Image::raycastTarget);
    types.add<TextLabel>("TextLabel")
        .field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("color", &TextLabel::color)
        .field("align", &TextLabel::align)
        .field("bold", &TextLabel::bold)
        .field("fitBox", &TextLabel::fitBox)
        .field("minFontSize", &TextLabel::minFontSize);
    types.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("greyWhenDisabled", &Button::greyWhenDisabled)
        .field("onClick", &Button::onClick);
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
