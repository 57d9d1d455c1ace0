#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

namespace np {

void UiBatch::addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const UiVertex a{{x0, y0}, {u0, v0}, {0, 0}}, b{{x1, y0}, {u1, v0}, {1, 0}};
    const UiVertex c{{x1, y1}, {u1, v1}, {1, 1}}, d{{x0, y1}, {u0, v1}, {0, 1}};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::turn(std::size_t first, const UiRect& rect) {
    if (rect.angle == 0) return;
    const glm::vec2 pivot(rect.x + rect.w * rect.pivot.x, rect.y + rect.h * rect.pivot.y);
    const float c = std::cos(rect.angle), s = std::sin(rect.angle);
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        const glm::vec2 d = vertices_[i].position - pivot;
        vertices_[i].position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

void UiBatch::addRect(const UiRect& rect, GLuint texture) {
    if (rect.w <= 0 || rect.h <= 0) return;
    UiDraw draw;
    draw.texture = texture;
    draw.first = static_cast<int>(vertices_.size());
    draw.count = 6;
    draw.colour = rect.colour;
    draw.size = {rect.w, rect.h};
    draw.radius = std::clamp(rect.cornerRadius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    draw.fillMode = rect.fillMode;
    draw.fill = std::clamp(rect.fill, 0.0f, 1.0f);
    if (draw.fillMode != FillMode::None && draw.fill <= 0.0f) return;  // nothing to show
    // A plain panel or button tests only the pixels its corners pass through; pictures and
    // fills, whose shape follows what they show, test all of theirs.
    if (draw.radius > 0 && !texture && draw.fillMode == FillMode::None) {
        const std::size_t first = vertices_.size();
        splitRoundedRect(rect.x, rect.y, rect.w, rect.h, draw.radius, pieces_);
        addPieces(pieces_.corners, rect, draw);
        draw.radius = 0;
        addPieces(pieces_.inside, rect, draw);
        turn(first, rect);
        return;
    }
    addQuad(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, 0, 0, 1, 1);
    turn(vertices_.size() - 6, rect);
    draws_.push_back(draw);
}

void UiBatch::addPieces(const std::vector<PieceRect>& pieces, const UiRect& rect, UiDraw draw) {
    if (pieces.empty()) return;
    draw.first = static_cast<int>(vertices_.size());
    // Each piece keeps the place it has in the whole rect, which the corner test measures from.
    const glm::vec2 origin(rect.x, rect.y), size(rect.w, rect.h);
    for (const PieceRect& p : pieces) {
        const auto at = [&](float px, float py) {
            const glm::vec2 local = (glm::vec2(px, py) - origin) / size;
            return UiVertex{{px, py}, local, local};
        };
        const UiVertex a = at(p.x0, p.y0), b = at(p.x1, p.y0), c = at(p.x1, p.y1), d = at(p.x0, p.y1);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
    draw.count = static_cast<int>(vertices_.size()) - draw.first;
    draws_.push_back(draw);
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
    lineWidths_.assign(static_cast<std::size_t>(glyphs_.back().line) + 1, 0.0f);
    for (const PlacedGlyph& g : glyphs_)
        lineWidths_[static_cast<std::size_t>(g.line)] = std::max(lineWidths_[static_cast<std::size_t>(g.line)], g.penX + g.advance);

    const TextAtlas::Sheet& sheet = atlas.sheet(sheetPx, text.bold);
    const float ascent = std::round(font.ascent(px, text.bold));
    const float lineHeight = std::round(font.lineHeight(px, text.bold));
    const float du = 1.0f / static_cast<float>(sheet.width), dv = 1.0f / static_cast<float>(sheet.height);
    UiDraw draw;
    draw.text = true;
    draw.texture = sheet.texture;
    draw.first = static_cast<int>(vertices_.size());
    draw.colour = text.colour;
    for (const PlacedGlyph& g : glyphs_) {
        const SheetGlyph& s = sheet.glyphs[Font::glyphIndex(g.codepoint)];
        if (s.x1 <= s.x0 || s.y1 <= s.y0) continue;  // spaces
        const float width = lineWidths_[static_cast<std::size_t>(g.line)];
        float left = text.x;
        const bool boxed = text.boxWidth > 0;
        if (text.align == TextAnchor::Centre) left = boxed ? text.x + (text.boxWidth - width) * 0.5f : text.x - width * 0.5f;
        else if (text.align == TextAnchor::Right) left = boxed ? text.x + text.boxWidth - width : text.x - width;
        const float penX = std::round(left + g.penX);
        const float baseline = std::round(text.y) + ascent + lineHeight * static_cast<float>(g.line);
        addQuad(penX + s.xoff * scale, baseline + s.yoff * scale, penX + s.xoff2 * scale, baseline + s.yoff2 * scale,
                s.x0 * du, s.y0 * dv, s.x1 * du, s.y1 * dv);
    }
    draw.count = static_cast<int>(vertices_.size()) - draw.first;
    if (draw.count > 0) draws_.push_back(draw);
}

} // namespace np
