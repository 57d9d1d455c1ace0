#include "engine/ui/UiElements.h"

#include "engine/core/TypeRegistry.h"

namespace np {

void Button::onPointerUp(int, Vec2, bool inside) {
    pressed_ = false;
    if (inside && interactable && isActiveAndEnabled()) onClick.invoke();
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
        .field("size", &UiElement::size);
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
        .field("bold", &TextLabel::bold);
    types.add<Button>("Button").field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

} // namespace np
