#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace np {

float Ui::scaleFor(const UiCanvas& c) const {
    if (c.referenceSize.x <= 0 || c.referenceSize.y <= 0 || width_ <= 0 || height_ <= 0) return 1.0f;
    // Blend in log space, so a screen twice as wide and half as tall keeps the scale.
    float lw = std::log2(float(width_) / c.referenceSize.x);
    float lh = std::log2(float(height_) / c.referenceSize.y);
    return std::exp2(lw + (lh - lw) * std::clamp(c.matchHeight, 0.0f, 1.0f));
}

void Ui::layout() {
    order_.clear();
    std::vector<std::pair<UiCanvas*, Object*>> canvases;
    world_.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        UiCanvas* c = o.get<UiCanvas>();
        if (!c || !c->isActiveAndEnabled()) return;
        for (Object* p = o.parent(); p; p = p->parent())
            if (p->get<UiCanvas>()) return; // a nested canvas lays out with its parent
        canvases.emplace_back(c, &o);
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    for (auto& [canvas, object] : canvases) layoutTree(*object, Rect{0, 0, float(width_), float(height_)}, scaleFor(*canvas));
}

void Ui::layoutTree(Object& o, Rect parent, float scale) {
    if (!o.activeInHierarchy()) return;
    Rect r = parent;
    if (UiElement* e = o.get<UiElement>()) {
        float ax0 = parent.x + parent.w * e->anchorMin.x, ay0 = parent.y + parent.h * e->anchorMin.y;
        float ax1 = parent.x + parent.w * e->anchorMax.x, ay1 = parent.y + parent.h * e->anchorMax.y;
        float w = (ax1 - ax0) + e->size.x * scale;
        float h = (ay1 - ay0) + e->size.y * scale;
        float px = ax0 + (ax1 - ax0) * e->pivot.x + e->position.x * scale;
        float py = ay0 + (ay1 - ay0) * e->pivot.y + e->position.y * scale;
        r = Rect{px - w * e->pivot.x, py - h * e->pivot.y, std::max(w, 0.0f), std::max(h, 0.0f)};
        e->rect_ = r;
    }
    order_.push_back(&o);
    for (Object* child : o.children()) layoutTree(*child, r, scale);
}

namespace {
bool blocks(const Object& o, Vec2 p) {
    const UiElement* e = o.get<UiElement>();
    if (!e || !e->isActiveAndEnabled() || !e->screenRect().contains(p)) return false;
    if (const Image* img = o.get<Image>(); img && img->isActiveAndEnabled() && img->raycastTarget) return true;
    const PointerTarget* t = o.get<PointerTarget>();
    return t && t->isActiveAndEnabled();
}
} // namespace

UiHit Ui::hitTest(Vec2 p) {
    layout();
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        Object* o = *it;
        if (!blocks(*o, p)) continue;
        UiHit hit{o, nullptr};
        for (Object* a = o; a; a = a->parent())
            if (PointerTarget* t = a->get<PointerTarget>(); t && t->isActiveAndEnabled()) {
                hit.target = t;
                break;
            }
        return hit;
    }
    return {};
}

PointerTarget* Ui::held(int pointer) const {
    if (pointer < 0 || pointer >= kMaxPointers) return nullptr;
    Object* o = held_[size_t(pointer)].get();
    return o ? o->get<PointerTarget>() : nullptr;
}

void Ui::processPointers() {
    // Swap out first: a handler may queue presses for the next frame.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        if (e.pointer < 0 || e.pointer >= kMaxPointers) continue;
        auto& slot = held_[size_t(e.pointer)];
        switch (e.kind) {
        case Event::Down: {
            UiHit hit = hitTest(e.at);
            if (hit.target && hit.target->acceptsPointer()) {
                slot = ObjectRef(hit.target->object());
                PointerTarget& t = *hit.target;
                world_.guarded(t, "onPointerDown", [&] { t.onPointerDown(e.pointer, e.at); });
            }
            break;
        }
        case Event::Move:
            if (PointerTarget* t = held(e.pointer))
                world_.guarded(*t, "onPointerDrag", [&] { t->onPointerDrag(e.pointer, e.at); });
            break;
        case Event::Up: {
            PointerTarget* t = held(e.pointer);
            slot = ObjectRef{};
            if (!t) break;
            UiHit hit = hitTest(e.at);
            world_.guarded(*t, "onPointerUp", [&] { t->onPointerUp(e.pointer, e.at, hit.target == t); });
            break;
        }
        }
    }
    events.clear();
    if (events_.empty()) events_.swap(events); // keep the capacity
}

std::vector<Button*> Ui::buttonsBoundTo(std::string_view handler, std::string_view typeName) {
    layout();
    std::vector<Button*> found;
    for (Object* o : order_)
        if (Button* b = o->get<Button>(); b && b->isActiveAndEnabled() && b->interactable &&
                                           b->onClick.handler == handler &&
                                           (typeName.empty() || b->onClick.typeName == typeName))
            found.push_back(b);
    return found;
}

} // namespace np
