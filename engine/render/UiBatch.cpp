/*
 * Packs the frame's rects and texts into one vertex array, in draws cut by overlap and texture
 * limits. An item starts as a shared look_ plus the corners built into item_; place() then stamps
 * its texture unit and copies it into the run's rect or text layer. closeRun() appends both layers
 * to vertices_, rects first. Since place() may itself close the run, whatever records the item in
 * the current run (runHasPictures_, runText_) is updated after it.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace np {

// Changes nothing when it returns -2, so the caller can close the run and ask again. The scan is
// linear, over a handful of textures at most.
int UiBatch::Layer::unitFor(GLuint texture) {
    if (!texture) return -1;
    for (int i = 0; i < textureCount; ++i)
        if (textures[static_cast<std::size_t>(i)] == texture) return i;
    if (textureCount >= units) return -2;
    textures[static_cast<std::size_t>(textureCount)] = texture;
    return textureCount++;
}

bool UiBatch::Box::overlaps(const Box& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

// item_ must hold a vertex, as front() starts the box; both callers return early when it is empty.
UiBatch::Box UiBatch::itemBox() const {
    Box box{item_.front().position, item_.front().position};
    for (const UiVertex& v : item_) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    // A pixel whose centre a quad's edge passes near is shaded by the quad on one side only,
    // but filtering and rounding should never decide an overlap: a pixel's margin.
    box.min -= 1.0f;
    // With both boxes grown, items less than 2 px apart count as overlapping: text ending at 100
    // reaches 101, a rect from 101.5 starts at 100.5.
    box.max += 1.0f;
    return box;
}

void UiBatch::place(Layer& layer, GLuint texture) {
    int unit = layer.unitFor(texture);
    if (unit == -2) {
        closeRun();
        // closeRun() emptied the texture list, so with at least one unit allowed this gives 0.
        unit = layer.unitFor(texture);
    }
    for (UiVertex& v : item_) v.shape.w = static_cast<float>(unit);
    layer.vertices.insert(layer.vertices.end(), item_.begin(), item_.end());
}

void UiBatch::closeRun() {
    const auto flush = [&](Layer& layer, UiLayer kind) {
        if (layer.vertices.empty()) return;
        UiDraw& draw = draws_.emplace_back();
        draw.layer = kind;
        draw.first = static_cast<int>(vertices_.size());
        draw.count = static_cast<int>(layer.vertices.size());
        draw.textures = layer.textures;
        draw.textureCount = layer.textureCount;
        vertices_.insert(vertices_.end(), layer.vertices.begin(), layer.vertices.end());
        layer.vertices.clear();
        // Old names stay in textures; the count alone says which are in use.
        layer.textureCount = 0;
    };
    flush(rects_, runHasPictures_ ? UiLayer::Pictures : UiLayer::Rects);
    // Text comes last, so it lies over the run's rects; addRect() closes the run early where that
    // would be wrong.
    flush(text_, UiLayer::Text);
    runHasPictures_ = false;
    runText_.clear();
}

void UiBatch::addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const auto at = [&](float x, float y, float u, float v, float lx, float ly) {
        UiVertex p = look_;
        p.position = {x, y};
        p.uv = {u, v};
        p.local = {lx, ly};
        return p;
    };
    const UiVertex a = at(x0, y0, u0, v0, 0, 0), b = at(x1, y0, u1, v0, 1, 0);
    const UiVertex c = at(x1, y1, u1, v1, 1, 1), d = at(x0, y1, u0, v1, 0, 1);
    item_.insert(item_.end(), {a, b, c, a, c, d});
}

// Positions alone turn; uv and local stay, so corners and fill are still worked out on the upright
// rect. With y down, a positive angle turns clockwise: at a quarter turn an offset (1, 0) becomes
// (0, 1).
void UiBatch::turn(const UiRect& rect) {
    if (rect.angle == 0) return;
    const glm::vec2 pivot(rect.x + rect.w * rect.pivot.x, rect.y + rect.h * rect.pivot.y);
    const float c = std::cos(rect.angle), s = std::sin(rect.angle);
    for (UiVertex& v : item_) {
        const glm::vec2 d = v.position - pivot;
        v.position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

void UiBatch::addRect(const UiRect& rect, GLuint texture) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const float fill = std::clamp(rect.fill, 0.0f, 1.0f);
    if (rect.fillMode != FillMode::None && fill <= 0.0f) return;  // nothing to show
    // At most half the shorter side: a 200 by 40 rect asking for 50 gets 20. The size check above
    // keeps the clamp's upper bound positive.
    const float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    look_.colour = rect.colour;
    look_.size = {rect.w, rect.h};
    look_.shape = {radius, fill, static_cast<float>(rect.fillMode), -1};
    item_.clear();
    // A plain panel or button tests only the pixels its corners pass through; pictures and
    // fills, whose shape follows what they show, test all of theirs.
    if (radius > 0 && !texture && rect.fillMode == FillMode::None) {
        splitRoundedRect(rect.x, rect.y, rect.w, rect.h, radius, pieces_);
        addPieces(pieces_.corners, rect);
        // The corner pieces have already copied look_, so from here radius 0 spares the inside
        // pieces the corner test.
        look_.shape.x = 0;
        addPieces(pieces_.inside, rect);
    } else {
        addQuad(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 0, 0, 1, 1);
    }
    if (item_.empty()) return;
    turn(rect);
    const Box box = itemBox();
    if (std::any_of(runText_.begin(), runText_.end(), [&](const Box& text) { return text.overlaps(box); }))
        closeRun();
    place(rects_, texture);
    runHasPictures_ = runHasPictures_ || texture != 0;
}

void UiBatch::addPieces(const std::vector<PieceRect>& pieces, const UiRect& rect) {
    // Each piece keeps the place it has in the whole rect, which the corner test measures from.
    const glm::vec2 origin(rect.x, rect.y), size(rect.w, rect.h);
    for (const PieceRect& p : pieces) {
        const auto at = [&](float px, float py) {
            UiVertex v = look_;
            v.position = {px, py};
            v.uv = v.local = (glm::vec2(px, py) - origin) / size;
            return v;
        };
        const UiVertex a = at(p.x0, p.y0), b = at(p.x1, p.y0), c = at(p.x1, p.y1), d = at(p.x0, p.y1);
        item_.insert(item_.end(), {a, b, c, a, c, d});
    }
}

void UiBatch::addText(const UiText& text, const Font& font, TextAtlas& atlas) {
    if (text.text.empty() || text.colour.a <= 0) return;
    // Glyph sheets exist per whole pixel size; drawing at that size keeps glyphs crisp. Large
    // text shares a few sheets, its glyphs scaled (Font::sheetSize).
    const int size = std::max(1, static_cast<int>(std::lround(text.size)));
    const auto px = static_cast<float>(size);
    const int sheetPx = Font::sheetSize(size);
    const float scale = px / static_cast<float>(sheetPx);
    glyphs_.clear();
    font.layout(text.text, px, text.bold, glyphs_);
    if (glyphs_.empty()) return;
    // Sized by the last glyph's line, which relies on layout() returning lines in rising order.
    lineWidths_.assign(static_cast<std::size_t>(glyphs_.back().line) + 1, 0.0f);
    for (const PlacedGlyph& g : glyphs_)
        lineWidths_[static_cast<std::size_t>(g.line)] = std::max(lineWidths_[static_cast<std::size_t>(g.line)], g.penX + g.advance);

    const TextAtlas::Sheet& sheet = atlas.sheet(sheetPx, text.bold);
    const float ascent = std::round(font.ascent(px, text.bold));
    const float lineHeight = std::round(font.lineHeight(px, text.bold));
    const float du = 1.0f / static_cast<float>(sheet.width), dv = 1.0f / static_cast<float>(sheet.height);
    look_.colour = text.colour;
    look_.size = glm::vec2(0.0f);
    look_.shape = {0, 1, 0, -1};
    item_.clear();
    for (const PlacedGlyph& g : glyphs_) {
        const SheetGlyph& s = sheet.glyphs[Font::glyphIndex(g.codepoint)];
        if (s.x1 <= s.x0 || s.y1 <= s.y0) continue;  // spaces
        const float width = lineWidths_[static_cast<std::size_t>(g.line)];
        float left = text.x;
        const bool boxed = text.boxWidth > 0;
        if (text.align == TextAnchor::Centre) left = boxed ? text.x + (text.boxWidth - width) * 0.5f : text.x - width * 0.5f;
        else if (text.align == TextAnchor::Right) left = boxed ? text.x + text.boxWidth - width : text.x - width;
        const float penX = std::round(left + g.penX);
        // All terms are whole numbers, so lines stay evenly spaced on whole pixels.
        const float baseline = std::round(text.y) + ascent + lineHeight * static_cast<float>(g.line);
        addQuad(penX + s.xoff * scale, baseline + s.yoff * scale, penX + s.xoff2 * scale, baseline + s.yoff2 * scale,
                s.x0 * du, s.y0 * dv, s.x1 * du, s.y1 * dv);
    }
    if (item_.empty()) return;
    const Box box = itemBox();
    place(text_, sheet.texture);
    runText_.push_back(box);
}

} // namespace np
