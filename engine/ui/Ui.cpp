/*
 * Lays the active canvases out into one flat order of objects, parents before children, and
 * answers presses from it. layout() starts at each outermost canvas; layoutTree() works out a
 * rectangle from anchors, and place() stores it and goes on to the children, so the two call each
 * other down the tree. hitTest() lays out afresh and searches that order from its end.
 * processPointers() keeps the object pressed by each pointer until its release, and
 * screenChanged() ends those holds early.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace np {

// The logarithms need positive sizes, hence the early 1. For a reference of 1000 x 2000 on a 2000
// x 2000 screen, lw is 1 and lh is 0; matchHeight 0.5 gives 2^0.5, a scale of about 1.41.
float Ui::scaleFor(const UiCanvas& c) const {
    if (c.referenceSize.x <= 0 || c.referenceSize.y <= 0 || width_ <= 0 || height_ <= 0) return 1.0f;
    // Blend in log space, so a screen twice as wide and half as tall keeps the scale.
    float lw = std::log2(float(width_) / c.referenceSize.x);
    float lh = std::log2(float(height_) / c.referenceSize.y);
    return std::exp2(lw + (lh - lw) * std::clamp(c.matchHeight, 0.0f, 1.0f));
}

void Ui::layout() {
    order_.clear();
    canvases_.clear();
    world_.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        UiCanvas* c = o.get<UiCanvas>();
        if (!c || !c->isActiveAndEnabled()) return;
        for (Object* p = o.parent(); p; p = p->parent())
            if (p->get<UiCanvas>()) return; // a nested canvas lays out with its parent
        canvases_.emplace_back(c, &o);
    });
    // By sort order, equal ones as found: an insertion sort of the few canvases needs no
    // buffer, so a frame's layout allocates nothing.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t k = i; k > 0 && canvases_[k].first->sortOrder < canvases_[k - 1].first->sortOrder; --k)
            std::swap(canvases_[k], canvases_[k - 1]);
    for (auto& [canvas, object] : canvases_)
        layoutTree(*object, Rect{0, 0, float(width_), float(height_)}, scaleFor(*canvas));
}

Rect Ui::safeRect() const {
    const float w = float(width_), h = float(height_);
    // Right and bottom are limited to what left and top leave over, so the size cannot go
    // negative: on a width of 100, insets of 70 and 50 become 70 and 30, leaving 0.
    const float left = std::clamp(insets_.left, 0.0f, w), top = std::clamp(insets_.top, 0.0f, h);
    const float right = std::clamp(insets_.right, 0.0f, w - left), bottom = std::clamp(insets_.bottom, 0.0f, h - top);
    return {left, top, w - left - right, h - top - bottom};
}

Rect Ui::sceneRect() const {
    if (scene_.w <= 0 || scene_.h <= 0) return {0, 0, float(width_), float(height_)};
    return scene_;
}

namespace {

// Clockwise on screen (y points down) for a positive turn about the object's Z.
float turnOf(const Object& o) {
    const Vec3 x = o.localRotation() * Vec3(1, 0, 0);
    return x.x == 1.0f ? 0.0f : std::atan2(x.y, x.x);
}

const UiElement* elementAbove(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (const UiElement* e = p->get<UiElement>()) return e;
    return nullptr;
}

// Anchors are fractions of the parent's pixels; size and position are in canvas units and are
// scaled. Parent width 400, both anchors 0.5, pivot 0.5, size 100, position 10, scale 2: w is 200,
// px is 220, and the left edge is at 120. With anchors at 0 and 1 the size adds to the stretched
// width, so -20 gives 360.
Rect anchored(const UiElement& e, Vec2 size, const Rect& parent, float scale) {
    const float ax0 = parent.x + parent.w * e.anchorMin.x, ay0 = parent.y + parent.h * e.anchorMin.y;
    const float ax1 = parent.x + parent.w * e.anchorMax.x, ay1 = parent.y + parent.h * e.anchorMax.y;
    const float w = (ax1 - ax0) + size.x * scale;
    const float h = (ay1 - ay0) + size.y * scale;
    const float px = ax0 + (ax1 - ax0) * e.pivot.x + e.position.x * scale;
    const float py = ay0 + (ay1 - ay0) * e.pivot.y + e.position.y * scale;
    return Rect{px - w * e.pivot.x, py - h * e.pivot.y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

// Cuts the side that is too long and centres the result: 200 x 100 at aspect 1 becomes 100 x 100,
// moved 50 to the right. An aspect of 0 or less leaves the rectangle as it is.
Rect keptAspect(Rect r, float aspect) {
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    if (r.w > r.h * aspect) {
        const float w = r.h * aspect;
        r.x += (r.w - w) * 0.5f, r.w = w;
    } else {
        const float h = r.w / aspect;
        r.y += (r.h - h) * 0.5f, r.h = h;
    }
    return r;
}

// Rectangles that do not meet give a size of 0, not a negative one.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// A disabled component counts as absent, so switching off a stack or grid returns its children to
// their own anchors.
template <class T> const T* live(const Object& o) {
    const T* c = o.get<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

} // namespace

// An inactive object keeps its whole subtree out of the order. One without a UiElement hands its
// parent's rectangle on unchanged.
void Ui::layoutTree(Object& o, Rect parent, float scale) {
    if (!o.activeInHierarchy()) return;
    const UiElement* e = o.get<UiElement>();
    if (!e) return place(o, parent, scale);
    if (o.get<SafeArea>()) parent = intersect(parent, safeRect());
    if (o.get<SceneArea>()) parent = intersect(parent, sceneRect());
    // A stack that fits its content is as large as that along each axis its anchors do
    // not stretch.
    Vec2 size = e->size;
    if (const StackLayout* stack = live<StackLayout>(o); stack && stack->fitContent) {
        const Vec2 asked = askedSize(o);
        if (e->anchorMin.x == e->anchorMax.x) size.x = asked.x;
        if (e->anchorMin.y == e->anchorMax.y) size.y = asked.y;
    }
    place(o, keptAspect(anchored(*e, size, parent, scale), e->aspect), scale);
}

bool Ui::arranged(const Object& child) const {
    const UiElement* e = child.get<UiElement>();
    return e && !e->ignoreLayout && child.activeInHierarchy();
}

// In canvas units, before any scale. The object must have a UiElement, which both callers check
// first, here through arranged(). Fitted stacks are measured from the inside out; anything else
// asks for its own size.
Vec2 Ui::askedSize(const Object& o) const {
    const UiElement& e = *o.get<UiElement>();
    const StackLayout* stack = live<StackLayout>(o);
    if (!stack || !stack->fitContent) return e.size;
    StackMeasure measure(*stack);
    for (const Object* child : o.children())
        if (arranged(*child)) measure.add(askedSize(*child));
    return measure.size();
}

void Ui::place(Object& o, Rect r, float scale) {
    UiElement* e = o.get<UiElement>();
    const StackLayout* stack = live<StackLayout>(o);
    const GridLayout* grid = stack ? nullptr : live<GridLayout>(o);
    if (!stack && !grid) {
        if (e) e->rect_ = r, e->scale_ = scale, turn(o, *e);
        order_.push_back(&o);
        for (Object* child : o.children()) layoutTree(*child, r, scale);
        return;
    }
    // Each nesting level has an arrangement of its own, because a nested stack or grid is placed
    // while this level's rectangles are still being read. sizes_ can be shared, as it is used up
    // before the loop over the children.
    const std::size_t d = depth_++;
    if (arrangements_.size() <= d) arrangements_.emplace_back();
    sizes_.clear();
    for (const Object* child : o.children())
        if (arranged(*child)) sizes_.push_back(askedSize(*child));
    Arrangement& a = arrangements_[d];
    if (stack) arrangeStack(*stack, r, sizes_, scale, a);
    else arrangeGrid(*grid, r, sizes_.size(), scale, a);
    if (e && (stack ? stack->fitContent : grid->fitContent)) {
        // Close in on the children, keeping the pivot's point; they move with the rectangle.
        const float w = std::min(a.content.w, r.w), h = std::min(a.content.h, r.h);
        // With r 300 wide at x 0, pivot 0.5 and content 100 wide at x 0, closed.x is 100 and the
        // children move by 100. Content 400 wide keeps r's 300 and sticks out by 50 on either
        // side.
        const Rect closed{r.x + (r.w - w) * e->pivot.x, r.y + (r.h - h) * e->pivot.y, w, h};
        const float dx = closed.x - a.content.x - (a.content.w - w) * 0.5f;
        const float dy = closed.y - a.content.y - (a.content.h - h) * 0.5f;
        for (Rect& child : a.rects) child.x += dx, child.y += dy;
        r = closed;
    }
    const float childScale = scale * a.shrink;
    if (e) e->rect_ = r, e->scale_ = scale, turn(o, *e);
    order_.push_back(&o);
    // i counts arranged children only, by the same test that filled sizes_, so each gets its own
    // rectangle. The others follow their anchors within r, at the scale before shrinking.
    std::size_t i = 0;
    for (Object* child : o.children()) {
        if (arranged(*child)) place(*child, arrangements_[d].rects[i++], childScale); // nested ones may grow the list
        else layoutTree(*child, r, scale);
    }
    --depth_;
}

void Ui::turn(const Object& o, UiElement& e) {
    // The element's parent is laid out before it, so its turn is known.
    const UiElement* up = elementAbove(o);
    e.angle_ = up ? up->angle_ : 0.0f;
    e.shift_ = up ? up->shift_ : Vec2(0.0f);
    const float own = turnOf(o);
    if (own == 0.0f) return;
    // About the pivot's point P: q shows at R(up) * (P + R(own) * (q - P)) + shift(up).
    const Rect& r = e.rect_;
    const Vec2 pivot{r.x + r.w * e.pivot.x, r.y + r.h * e.pivot.y};
    const float c = std::cos(own), s = std::sin(own);
    // The shift that leaves the pivot where it is. For a pivot of (10, 0) and a quarter turn, c is
    // 0 and s is 1: the pivot turns to (0, 10), stay is (10, -10), and their sum is (10, 0) again.
    const Vec2 stay = pivot - Vec2(c * pivot.x - s * pivot.y, s * pivot.x + c * pivot.y);
    e.shift_ = (up ? up->toScreen(stay) : stay);
    e.angle_ += own;
}

namespace {
// An image that is a raycast target blocks without any PointerTarget, and so shields what lies
// behind it.
bool blocks(const Object& o, Vec2 p) {
    const UiElement* e = o.get<UiElement>();
    if (!e || !e->isActiveAndEnabled() || !e->showsAt(p)) return false;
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
        // The target may be an ancestor, so a press on a picture inside a button reaches the
        // button. With no target found the hit still ends the search, and nothing behind it is
        // pressed.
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
        lastAt_[size_t(e.pointer)] = e.at;
        switch (e.kind) {
        case Event::Down: {
            if (beganBeforeTheScreen(e.start)) break;
            UiHit hit = hitTest(e.at);
            if (hit.target && hit.target->acceptsPointer()) {
                // Held before the handler runs, so a screenChanged() called from inside it finds
                // this press and releases it.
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
            // Emptied before the handler runs, so a screen change made there does not send a
            // second release.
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
    changedForPresses_ = false;
}

bool Ui::beganBeforeTheScreen(const PressStart& start) {
    const bool unseen = changedForPresses_ && start.beforePicture;
    // The first tap of a series fixes the screen the series belongs to. If it is unseen on screen
    // 4, tapsScreen_ becomes 3, and its second tap is refused too, even once changedForPresses_ is
    // false; the next first tap sets 4.
    if (start.taps <= 1) tapsScreen_ = unseen ? screen_ - 1 : screen_;
    return unseen || tapsScreen_ != screen_;
}

void Ui::screenChanged() {
    ++screen_;
    changedForPresses_ = true;
    for (int pointer = 0; pointer < kMaxPointers; ++pointer) {
        PointerTarget* t = held(pointer);
        held_[size_t(pointer)] = ObjectRef{};
        if (!t) continue; // went with the old screen
        const Vec2 at = lastAt_[size_t(pointer)];
        // The false says the release was not over the target; the position is the pointer's last
        // known one.
        world_.guarded(*t, "onPointerUp", [&] { t->onPointerUp(pointer, at, false); });
    }
}

// Lays out first, so that order_ holds current objects. An empty typeName matches every type, and
// the buttons come back in layout order.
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
