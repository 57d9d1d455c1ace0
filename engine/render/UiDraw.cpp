#include "engine/render/UiDraw.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/UiListBuilder.h"
#include "engine/ui/Ui.h"

namespace np {

namespace {

UiFill fillOf(FillMethod m) {
    switch (m) {
    case FillMethod::None: return UiFill::None;
    case FillMethod::Horizontal: return UiFill::Horizontal;
    case FillMethod::Vertical: return UiFill::Vertical;
    case FillMethod::Radial: return UiFill::Radial360;
    }
    return UiFill::None;
}

UiAlign alignOf(TextAlign a) {
    switch (a) {
    case TextAlign::Left: return UiAlign::Left;
    case TextAlign::Centre: return UiAlign::Centre;
    case TextAlign::Right: return UiAlign::Right;
    }
    return UiAlign::Centre;
}

} // namespace

namespace {

const LitLook* litLookOf(const Object& o) {
    const LitLook* look = o.get<LitLook>();
    return look && look->isActiveAndEnabled() && look->lit ? look : nullptr;
}

} // namespace

Color drawnColour(const Image& img, const Button* b) {
    const LitLook* lit = litLookOf(img.object());
    const Color c = lit ? lit->color : img.color;
    if (!b || !b->isActiveAndEnabled()) return c;
    if (!b->interactable && b->greyWhenDisabled) {
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        return {grey * 0.7f + 0.15f, grey * 0.7f + 0.15f, grey * 0.7f + 0.15f, c.a * 0.6f};
    }
    if (b->pressed()) return {c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
    return c;
}

float drawnFontSize(const TextLabel& t, const UiElement& e, const Font& font) {
    const float size = t.fontSize * e.screenScale();
    if (!t.fitBox || size <= 0) return size;
    const TextSize measured = font.measure(t.text, size, t.bold);
    const Rect& box = e.screenRect();
    float fitted = size;
    if (measured.width > box.w && measured.width > 0) fitted = size * box.w / measured.width;
    if (measured.height > box.h && measured.height > 0) fitted = std::min(fitted, size * box.h / measured.height);
    return fitted < t.minFontSize * e.screenScale() ? 0 : fitted;
}

namespace {

// Where an element's rectangle shows: moved to where its parents' turns and its own take
// its pivot, to be drawn turned by screenAngle() about that point.
Rect shownRect(const UiElement& e) {
    const Rect& r = e.screenRect();
    const Vec2 at = e.toScreen({r.x + r.w * e.pivot.x, r.y + r.h * e.pivot.y});
    return {at.x - r.w * e.pivot.x, at.y - r.h * e.pivot.y, r.w, r.h};
}

// The fractions of r that mark the screen point p.
Vec2 fractionOf(const Rect& r, Vec2 p) {
    return {r.w > 0 ? (p.x - r.x) / r.w : 0.5f, r.h > 0 ? (p.y - r.y) / r.h : 0.5f};
}

// A picture of pw × ph texels placed in the area (x, y, w, h), turned by `angle` about the
// screen point `turnAt`.
void placePicture(const UiPicture& pic, SpriteFit fit, const Rect& area, const Color& colour, UiListBuilder& out,
                  float angle = 0, Vec2 turnAt = Vec2(0.0f)) {
    Rect r = area;
    if (fit != SpriteFit::Stretch && pic.width > 0 && pic.height > 0 && area.w > 0 && area.h > 0) {
        const float sx = area.w / float(pic.width), sy = area.h / float(pic.height);
        const float s = fit == SpriteFit::Fit ? std::min(sx, sy) : std::max(sx, sy);
        r.w = float(pic.width) * s;
        r.h = float(pic.height) * s;
        r.x = area.x + (area.w - r.w) * 0.5f;
        r.y = area.y + (area.h - r.h) * 0.5f;
    }
    out.rect(r.x, r.y, r.w, r.h, colour, pic.texture, 1, UiFill::None, 0, angle, fractionOf(r, turnAt));
}

// A lit control's halo: its shape grown by the look's halo, in the look's colour, faint.
void addHalo(const LitLook& look, const Rect& shown, float radius, float scale, const UiElement& e, UiListBuilder& out) {
    const float h = look.halo * scale;
    if (h <= 0) return;
    const Rect g{shown.x - h, shown.y - h, shown.w + 2 * h, shown.h + 2 * h};
    const Vec2 pivot{shown.x + shown.w * e.pivot.x, shown.y + shown.h * e.pivot.y};
    const Color c{look.color.r, look.color.g, look.color.b, look.color.a * 0.35f};
    out.rect(g.x, g.y, g.w, g.h, c, {}, 1, UiFill::None, radius + h, e.screenAngle(), fractionOf(g, pivot));
}

// The notice: light text on a dark pill over everything, centred low on the screen where a
// phone shows its own passing messages (clear of a game's top bar and its corner controls),
// shrunk to fit a narrow screen.
void addNotice(Ui& ui, const Font& font, UiListBuilder& out) {
    Notice& notice = ui.notice();
    if (notice.text().empty()) return;
    const float width = float(ui.width()), shortSide = float(std::min(ui.width(), ui.height()));
    float size = shortSide * 0.042f;
    TextSize text = font.measure(notice.text(), size);
    const float widest = width * 0.9f - size * 1.6f;
    if (text.width > widest) {
        size *= widest / text.width;
        text = font.measure(notice.text(), size);
    }
    const float padX = size * 0.8f, padY = size * 0.45f;
    const Rect pill{(width - text.width) * 0.5f - padX, float(ui.height()) * 0.7f, text.width + 2 * padX,
                    text.height + 2 * padY};
    out.rect(pill.x, pill.y, pill.w, pill.h, Color{0.06f, 0.06f, 0.09f, 0.88f}, {}, 1, UiFill::None, pill.h * 0.5f);
    out.text(pill.x, pill.y + padY, pill.w, notice.text(), size, Color{1, 1, 1, 1}, UiAlign::Centre, false);
    notice.setScreenRect(pill);
}

} // namespace

void buildUiList(Ui& ui, const Font& font, UiPictures& pictures, const SceneList& scene, UiListBuilder& out) {
    const Rect screen{0, 0, float(ui.width()), float(ui.height())};

    // Full-screen pictures under the UI. Few and rarely more than one: sort a copy of pointers.
    SpriteRenderer* fullScreen[8];
    int count = 0;
    for (SpriteRenderer* s : scene.sprites)
        if (!s->object().get<UiElement>() && !s->picture.empty() && count < 8) fullScreen[count++] = s;
    std::stable_sort(fullScreen, fullScreen + count,
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortOrder < b->sortOrder; });
    for (int i = 0; i < count; ++i) {
        const SpriteRenderer& s = *fullScreen[i];
        if (s.fit == SpriteFit::Fit && s.background.a > 0)
            out.rect(screen.x, screen.y, screen.w, screen.h, s.background);
        // Fill crops at the screen's edges: the picture is drawn larger than the screen.
        placePicture(pictures.picture(s.picture.name), s.fit, screen, s.color, out);
    }

    ui.layout();
    for (Object* o : ui.drawOrder()) {
        const UiElement* e = o->get<UiElement>();
        if (!e || !e->isActiveAndEnabled()) continue;
        const Rect r = shownRect(*e);
        const float angle = e->screenAngle();
        if (const Image* img = o->get<Image>(); img && img->isActiveAndEnabled()) {
            const Color c = drawnColour(*img, o->get<Button>());
            TextureId tex;
            if (!img->picture.empty()) tex = pictures.picture(img->picture.name).texture;
            const float radius = img->cornerRadius * e->screenScale();
            if (const LitLook* lit = litLookOf(*o)) addHalo(*lit, r, radius, e->screenScale(), *e, out);
            out.rect(r.x, r.y, r.w, r.h, c, tex, img->fillAmount(), fillOf(img->fillMethod), radius, angle, e->pivot);
        }
        if (const SpriteRenderer* s = o->get<SpriteRenderer>();
            s && s->isActiveAndEnabled() && (s->shown || !s->picture.empty()))
            placePicture(s->shown ? pictures.picture(s->shown) : pictures.picture(s->picture.name),
                         s->fit == SpriteFit::Fill ? SpriteFit::Stretch : s->fit, r, s->color, out, angle,
                         {r.x + r.w * e->pivot.x, r.y + r.h * e->pivot.y});
        if (const TextLabel* t = o->get<TextLabel>(); t && t->isActiveAndEnabled() && !t->shownText().empty()) {
            const float size = drawnFontSize(*t, *e, font);
            if (size <= 0) continue;
            const TextSize measured = font.measure(t->shownText(), size, t->bold);
            const float y = r.y + (r.h - measured.height) * 0.5f;
            out.text(r.x, y, r.w, t->shownText(), size, t->color, alignOf(t->align), t->bold);
        }
    }
    addNotice(ui, font, out);
}

} // namespace np
