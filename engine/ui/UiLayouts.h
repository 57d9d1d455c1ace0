#pragma once
// Containers that place their children themselves, so one screen file lays out any number
// of children on any shape of screen:
//   StackLayout  a row or a column, wrapping onto further lines when asked to;
//   GridLayout   equal cells, in as many columns as leave them largest.
// A child's UiElement size is what it asks for, in reference pixels; its anchors and
// position are not used (unless it sets ignoreLayout), and inactive children take no room.
// A child that is itself a stack with fitContent asks for what its own children need.
// When the children do not fit, the container shrinks them all by one factor, their text
// and corners with them, rather than letting them spill out. With fitContent a stack is as
// large as its children and padding ask along the axes its anchors do not stretch; along
// the ones they stretch (and for a grid) its rectangle closes in on its children and
// padding, keeping the point its pivot marks, so a dialog panel is as large as it needs.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/ui/UiElements.h"

namespace np {

enum class StackDirection { Row, Column };
template <> struct EnumNames<StackDirection> {
    static constexpr std::pair<const char*, StackDirection> names[] = {{"row", StackDirection::Row},
                                                                      {"column", StackDirection::Column}};
};

class StackLayout : public Component {
public:
    StackDirection direction = StackDirection::Column;
    float spacing = 0;     // between neighbours on a line, reference px
    float lineSpacing = 0; // between lines, when it wraps
    Vec2 padding{0, 0};    // kept free inside: x at the left and the right, y at the top and the bottom
    float align = 0.5f;    // across the line: 0 its start, 0.5 its middle, 1 its end
    float justify = 0.5f;  // along a line shorter than the container: the same
    bool spread = false;   // the room left on a line goes between its children, not beside them
    bool wrap = false;     // a child that would overrun its line starts the next one
    bool fitContent = false;
};

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100}; // reference px
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};
    // 0: the count that leaves the cells largest; of counts nearly as good, the one with the
    // fewest empty cells in the last row, then the one whose shape best matches the container.
    int32_t columns = 0;
    bool fitContent = false;
};

// Where a container puts its children, in screen pixels.
struct Arrangement {
    std::vector<Rect> rects; // one per child laid out, in order
    float shrink = 1;        // 1 when everything fitted as asked
    Rect content;            // what the children and the padding take
};

// `area` in screen pixels, `sizes` (one per child) in reference pixels, `scale` screen
// pixels per reference pixel. `out.rects` is reused, so steady frames allocate nothing.
void arrangeStack(const StackLayout& stack, const Rect& area, const std::vector<Vec2>& sizes, float scale,
                  Arrangement& out);
void arrangeGrid(const GridLayout& grid, const Rect& area, std::size_t count, float scale, Arrangement& out);

// What a stack asks for as one line (no wrapping): its children end to end with their
// spacing, as thick as the thickest, plus its padding. Reference pixels.
class StackMeasure {
public:
    explicit StackMeasure(const StackLayout& stack) : stack_(stack) {}
    void add(Vec2 size);
    Vec2 size() const;

private:
    const StackLayout& stack_;
    float length_ = 0, thickness_ = 0;
    int count_ = 0;
};

} // namespace np
