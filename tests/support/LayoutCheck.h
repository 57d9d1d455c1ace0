#pragma once
// What a player needs of a laid-out screen, as one list of faults named by object: every
// control a finger can reach is large enough for a fingertip and lies whole inside the safe
// part of the screen and inside every panel it sits on; no two of them overlap; a control's
// own marks stay well inside it and clear of its caption; a dialog's panel is opaque; no
// picture runs off the screen; and no label's text runs out of its box, out of a panel or
// button it sits on, off the safe screen or into another label's text.
// Controls under a backdrop that covers them (a dialog's dimmed screen) are out of reach
// and not checked against each other; what a dialog shows is.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Ui.h"

namespace np::test {

inline std::string shownRect(const Rect& r) {
    auto n = [](float v) { return std::to_string(int(v + (v < 0 ? -0.5f : 0.5f))); };
    return "(" + n(r.x) + ", " + n(r.y) + " " + n(r.w) + "x" + n(r.h) + ")";
}

class LayoutCheck {
public:
    static constexpr float kSlack = 0.5f;         // pixels: rounding, not design
    static constexpr float kSmallestControl = 32; // pixels across, for a fingertip
    static constexpr float kMarkMargin = 4;       // pixels between a control's mark and its edge

    LayoutCheck(Ui& ui, const Font& font) : ui_(ui), font_(font) {}

    std::vector<std::string> faults() {
        faults_.clear();
        texts_.clear();
        ui_.layout();
        const std::vector<Object*>& order = ui_.drawOrder();
        std::vector<const Object*> controls, marks;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Object& o = *order[i];
            const UiElement* e = o.get<UiElement>();
            if (!e || !e->isActiveAndEnabled()) continue;
            if (const TextLabel* t = o.get<TextLabel>(); t && t->isActiveAndEnabled() && !t->text.empty())
                checkLabel(o, *e, *t, covered(o, order, i));
            if (const Image* img = o.get<Image>(); img && img->isActiveAndEnabled() && !img->picture.empty())
                if (!inside(e->screenRect(), screen())) fault(o, "picture runs off the screen");
            if (isPanel(o) && controlAbove(o)) marks.push_back(&o);
            if (isPanel(o) && o.parent() && isBackdrop(*o.parent()) && o.get<Image>()->color.a < 1)
                fault(o, "is a dialog panel that lets what lies behind it show through");
            const PointerTarget* control = o.get<PointerTarget>();
            if (!control || !control->isActiveAndEnabled() || covered(o, order, i)) continue;
            controls.push_back(&o);
            if (!inside(e->screenRect(), ui_.safeRect())) fault(o, "is not whole inside the safe screen");
            if (std::min(e->screenRect().w, e->screenRect().h) < kSmallestControl) fault(o, "is too small to press");
            for (const Object* panel = o.parent(); panel; panel = panel->parent())
                if (isPanel(*panel) && !inside(e->screenRect(), rectOf(*panel)))
                    fault(o, "sticks out of " + panel->name() + " " + shownRect(rectOf(*panel)));
        }
        for (std::size_t a = 0; a < controls.size(); ++a)
            for (std::size_t b = a + 1; b < controls.size(); ++b)
                if (!related(*controls[a], *controls[b]) && overlap(rectOf(*controls[a]), rectOf(*controls[b])))
                    fault(*controls[a], "overlaps " + controls[b]->name() + " " + shownRect(rectOf(*controls[b])));
        // A control's marks (a selection tick, an icon) stay on it and clear of its caption.
        for (const Object* mark : marks) {
            const Object& control = *controlAbove(*mark);
            const Rect c = rectOf(control), room{c.x + kMarkMargin, c.y + kMarkMargin, c.w - 2 * kMarkMargin, c.h - 2 * kMarkMargin};
            if (!inside(rectOf(*mark), room)) fault(*mark, "is not well inside the control " + control.name());
            for (const Text& text : texts_)
                if (isCaptionOf(*text.label, control) && overlap(rectOf(*mark), text.rect))
                    fault(*mark, "covers the caption of " + control.name());
        }
        for (std::size_t a = 0; a < texts_.size(); ++a)
            for (std::size_t b = a + 1; b < texts_.size(); ++b)
                if (!texts_[a].covered && !texts_[b].covered && overlap(texts_[a].rect, texts_[b].rect) &&
                    !related(*texts_[a].label, *texts_[b].label) && !hiddenUnder(texts_[a], texts_[b], order))
                    fault(*texts_[a].label, "text runs into the text of " + texts_[b].label->name());
        return faults_;
    }

private:
    // Where a label's text is drawn, and whether a backdrop covers it.
    struct Text {
        const Object* label;
        Rect rect;
        bool covered;
    };

    Rect screen() const { return {0, 0, float(ui_.width()), float(ui_.height())}; }
    static Rect rectOf(const Object& o) { return o.get<UiElement>()->screenRect(); }
    static bool inside(const Rect& r, const Rect& in) {
        return r.x >= in.x - kSlack && r.y >= in.y - kSlack && r.x + r.w <= in.x + in.w + kSlack &&
               r.y + r.h <= in.y + in.h + kSlack;
    }
    static bool overlap(const Rect& a, const Rect& b) {
        return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
    }
    static bool descends(const Object& o, const Object& from) {
        for (const Object* p = o.parent(); p; p = p->parent())
            if (p == &from) return true;
        return false;
    }
    static bool related(const Object& a, const Object& b) { return descends(a, b) || descends(b, a); }
    // Something drawn that a control or a text sits on: a visible image of its own.
    static bool isPanel(const Object& o) {
        const UiElement* e = o.get<UiElement>();
        const Image* img = o.get<Image>();
        return e && img && img->isActiveAndEnabled() && img->color.a > 0.05f;
    }
    // A blocking image drawn later, not o's own, that covers all of o.
    static bool covered(const Object& o, const std::vector<Object*>& order, std::size_t at) {
        const Rect r = rectOf(o);
        for (std::size_t k = at + 1; k < order.size(); ++k) {
            const Object& over = *order[k];
            const UiElement* e = over.get<UiElement>();
            const Image* img = over.get<Image>();
            if (!e || !img || !img->isActiveAndEnabled() || !img->raycastTarget || descends(over, o)) continue;
            if (inside(r, e->screenRect())) return true;
        }
        return false;
    }

    // A dim layer over the whole screen that takes every press: what a dialog opens on.
    bool isBackdrop(const Object& o) const {
        const Image* img = o.get<Image>();
        const UiElement* e = o.get<UiElement>();
        return img && e && img->isActiveAndEnabled() && img->raycastTarget && inside(screen(), e->screenRect());
    }

    // Whether the later text sits on an opaque panel of its own (a toast, a dialog) drawn
    // over the earlier one, so the earlier text is hidden rather than run into.
    static bool hiddenUnder(const Text& early, const Text& late, const std::vector<Object*>& order) {
        const auto at = [&](const Object* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
        for (const Object* p = late.label; p; p = p->parent()) {
            const Image* img = p->get<Image>();
            if (!img || !img->isActiveAndEnabled() || img->color.a < 0.9f || p == early.label || descends(*early.label, *p))
                continue;
            if (at(p) > at(early.label) && overlap(rectOf(*p), early.rect)) return true;
        }
        return false;
    }

    static const Object* controlAbove(const Object& o) {
        for (const Object* p = o.parent(); p; p = p->parent())
            if (const PointerTarget* t = p->get<PointerTarget>(); t && t->isActiveAndEnabled() && p->get<UiElement>()) return p;
        return nullptr;
    }
    // A control's caption: a label on the control itself, or on a plain child filling it.
    static bool isCaptionOf(const Object& label, const Object& control) {
        return &label == &control || (label.parent() == &control && !label.get<Image>() && !label.get<PointerTarget>());
    }

    void checkLabel(const Object& o, const UiElement& e, const TextLabel& t, bool underBackdrop) {
        const Rect box = e.screenRect();
        const float px = drawnFontSize(t, e, font_);
        if (px <= 0) return; // left out: its box is too small for it on this screen
        const TextSize size = font_.measure(t.text, px, t.bold);
        if (size.width > box.w + 1 || size.height > box.h + 1)
            fault(o, "text \"" + t.text + "\" (" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) +
                         ") overflows its box " + shownRect(box));
        const float x = t.align == TextAlign::Left    ? box.x
                        : t.align == TextAlign::Right ? box.x + box.w - size.width
                                                      : box.x + (box.w - size.width) * 0.5f;
        const Rect text{x, box.y + (box.h - size.height) * 0.5f, size.width, size.height};
        texts_.push_back({&o, text, underBackdrop});
        if (!inside(text, ui_.safeRect())) fault(o, "text \"" + t.text + "\" is not whole inside the safe screen");
        for (const Object* panel = &o; panel; panel = panel->parent())
            if (isPanel(*panel) && !inside(text, rectOf(*panel)))
                fault(o, "text \"" + t.text + "\" sticks out of " + panel->name());
    }

    void fault(const Object& o, const std::string& what) {
        faults_.push_back(o.name() + " " + shownRect(rectOf(o)) + " " + what);
    }

    Ui& ui_;
    const Font& font_;
    std::vector<std::string> faults_;
    std::vector<Text> texts_;
};

} // namespace np::test
