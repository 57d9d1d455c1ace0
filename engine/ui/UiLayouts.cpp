/*
 * Turns children's sizes into screen rectangles for stacks and grids, written in child order with
 * the shrink applied and the box the content takes. Room and need are compared in reference
 * pixels, so the screen area is first divided by scale, which must not be 0. A stack is walked
 * twice through lineFrom, first to measure and find one shrink for all its lines, then to place. A
 * grid settles its column count before placing. StackMeasure adds up a single line without placing
 * anything.
 */
#include "engine/ui/UiLayouts.h"

#include <algorithm>
#include <cmath>

namespace np {

namespace {

// Sizes along and across a stack's lines.
struct Axes {
    bool row;
    float along(Vec2 v) const { return row ? v.x : v.y; }
    float across(Vec2 v) const { return row ? v.y : v.x; }
    Vec2 make(float along, float across) const { return row ? Vec2{along, across} : Vec2{across, along}; }
};

// Padding is capped at half the side, so the inner rectangle never turns inside out: 80 px a side
// in a width of 100 becomes 50 and leaves a width of 0.
Rect inset(const Rect& r, Vec2 padding, float scale) {
    const float px = std::min(padding.x * scale, r.w * 0.5f), py = std::min(padding.y * scale, r.h * 0.5f);
    return {r.x + px, r.y + py, r.w - 2 * px, r.h - 2 * py};
}

// How far `need` reference pixels must shrink to fit in `room`; 1 when they fit.
float fitting(float room, float need) { return need > 0 ? std::clamp(room / need, 0.0f, 1.0f) : 1.0f; }

// The box around all the rectangles plus padding on each side: children from 10 to 110 with
// padding 8 at scale 2 give -6 to 126.
void boundContent(Arrangement& out, const Rect& area, Vec2 padding, float scale) {
    if (out.rects.empty()) {
        out.content = area;
        return;
    }
    float x0 = out.rects[0].x, y0 = out.rects[0].y, x1 = x0 + out.rects[0].w, y1 = y0 + out.rects[0].h;
    for (const Rect& r : out.rects) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    const float px = padding.x * scale, py = padding.y * scale;
    out.content = {x0 - px, y0 - py, x1 - x0 + 2 * px, y1 - y0 + 2 * py};
}

// One line of a stack: the children [first, end) and what they take before any shrink.
struct Line {
    std::size_t end;
    float length, thickness;
};

// Takes children until the next would overflow: with room 300 and spacing 10, three of 100 reach
// 100, 210, then 320, so the third starts a new line. The first child is taken however long it is,
// so a line is never empty and the loops in arrangeStack move on.
Line lineFrom(const StackLayout& s, const Axes& axes, const std::vector<Vec2>& sizes, std::size_t first, float room) {
    Line line{first, 0, 0};
    for (; line.end < sizes.size(); ++line.end) {
        const float along = axes.along(sizes[line.end]);
        const float grown = line.length + (line.end > first ? s.spacing : 0) + along;
        // The small tolerance keeps rounding from wrapping a line that fits exactly.
        if (s.wrap && line.end > first && grown > room + 0.01f) break;
        line.length = grown;
        line.thickness = std::max(line.thickness, axes.across(sizes[line.end]));
    }
    return line;
}

} // namespace

void arrangeStack(const StackLayout& s, const Rect& area, const std::vector<Vec2>& sizes, float scale,
                  Arrangement& out) {
    out.rects.clear();
    out.shrink = 1;
    const Axes axes{s.direction == StackDirection::Row};
    const Rect inner = inset(area, s.padding, scale);
    const float roomAlong = axes.along({inner.w, inner.h}) / scale, roomAcross = axes.across({inner.w, inner.h}) / scale;

    float longest = 0, thick = 0;
    int lines = 0;
    for (std::size_t i = 0; i < sizes.size(); ++lines) {
        const Line line = lineFrom(s, axes, sizes, i, roomAlong);
        longest = std::max(longest, line.length);
        thick += line.thickness;
        i = line.end;
    }
    thick += s.lineSpacing * float(std::max(lines - 1, 0));
    // One factor for both directions keeps proportions: a length of 400 in a room of 300 gives
    // 0.75, even if the thickness fits.
    const float k = std::min(fitting(roomAlong, longest), fitting(roomAcross, thick));
    out.shrink = k;

    float across = (roomAcross - thick * k) * s.align;
    for (std::size_t i = 0; i < sizes.size();) {
        // Uses the unshrunk room, as the measuring pass did, so the lines break at the same
        // children that k was worked out for.
        const Line line = lineFrom(s, axes, sizes, i, roomAlong);
        const float left = roomAlong - line.length * k;
        const std::size_t gaps = line.end - i - 1;
        // A lone child has no gap to widen, so it falls back to justify, which also avoids
        // dividing by 0. With 60 left over and three children, each of the two gaps grows by 30.
        const bool spread = s.spread && gaps > 0;
        float along = spread ? 0 : left * s.justify;
        const float gap = s.spacing * k + (spread ? left / float(gaps) : 0);
        for (; i < line.end; ++i) {
            const Vec2 size = sizes[i] * k;
            const float offAcross = (line.thickness * k - axes.across(size)) * s.align;
            const Vec2 at = axes.make(along, across + offAcross);
            out.rects.push_back({inner.x + at.x * scale, inner.y + at.y * scale, size.x * scale, size.y * scale});
            along += axes.along(size) + gap;
        }
        across += (line.thickness + s.lineSpacing) * k;
    }
    boundContent(out, area, s.padding, scale);
}

void arrangeGrid(const GridLayout& g, const Rect& area, std::size_t count, float scale, Arrangement& out) {
    out.rects.clear();
    out.shrink = 1;
    if (count == 0) {
        out.content = area;
        return;
    }
    const Rect inner = inset(area, g.padding, scale);
    const float roomW = inner.w / scale, roomH = inner.h / scale;
    const int n = int(count);
    struct Pick {
        int columns = 1;
        float shrink = 0;
    };
    auto need = [&](int columns) {
        // Rounds up: 7 children in 3 columns need 3 rows.
        const int rows = (n + columns - 1) / columns;
        return Vec2{float(columns) * g.cellSize.x + float(columns - 1) * g.spacing.x,
                    float(rows) * g.cellSize.y + float(rows - 1) * g.spacing.y};
    };
    auto shrinkFor = [&](int columns) {
        const Vec2 v = need(columns);
        return std::min(fitting(roomW, v.x), fitting(roomH, v.y));
    };
    // Among nearly equal shrinks: full rows first, then the shape closest to the room's.
    auto better = [&](int a, int b) {
        // Empty cells in the last row: 7 in 3 columns leave 2. The outer remainder turns a full
        // row's 3 into 0.
        const int emptyA = (a - n % a) % a, emptyB = (b - n % b) % b;
        if (emptyA != emptyB) return emptyA < emptyB;
        // Logarithms make twice too wide and twice too tall count as equally far off.
        const float room = std::log(std::max(roomW, 1.0f) / std::max(roomH, 1.0f));
        const Vec2 va = need(a), vb = need(b);
        return std::abs(std::log(va.x / va.y) - room) < std::abs(std::log(vb.x / vb.y) - room);
    };
    Pick pick;
    if (g.columns > 0) {
        pick = {std::min(int(g.columns), n), 0};
        pick.shrink = shrinkFor(pick.columns);
    } else {
        // Finds the best shrink first, then picks among the counts within 2% of it. In ample room
        // many counts reach 1, and better decides; on a tie the fewer columns stay.
        float best = 0;
        for (int c = 1; c <= n; ++c) best = std::max(best, shrinkFor(c));
        bool found = false;
        for (int c = 1; c <= n; ++c) {
            const float k = shrinkFor(c);
            if (k < best * 0.98f) continue;
            if (!found || better(c, pick.columns)) pick = {c, k};
            found = true;
        }
    }
    const float k = pick.shrink;
    out.shrink = k;
    const Vec2 block = need(pick.columns) * k;
    const float x0 = inner.x + (inner.w - block.x * scale) * 0.5f, y0 = inner.y + (inner.h - block.y * scale) * 0.5f;
    const Vec2 step = (g.cellSize + g.spacing) * (k * scale);
    for (int i = 0; i < n; ++i) {
        const int row = i / pick.columns, column = i % pick.columns;
        out.rects.push_back({x0 + float(column) * step.x, y0 + float(row) * step.y, g.cellSize.x * k * scale,
                             g.cellSize.y * k * scale});
    }
    boundContent(out, area, g.padding, scale);
}

// Sums like lineFrom without wrapping: spacing goes before each child but the first.
void StackMeasure::add(Vec2 size) {
    const Axes axes{stack_.direction == StackDirection::Row};
    length_ += (count_ > 0 ? stack_.spacing : 0) + axes.along(size);
    thickness_ = std::max(thickness_, axes.across(size));
    ++count_;
}

// A row of 100x40 and 60x50 with spacing 10 and padding 8 asks for 186x66.
Vec2 StackMeasure::size() const {
    const Axes axes{stack_.direction == StackDirection::Row};
    return axes.make(length_, thickness_) + stack_.padding * 2.0f;
}

} // namespace np
