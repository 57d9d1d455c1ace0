#pragma once
// Writes a frame's UI list (RenderFrame::ui) for code that reads the UI components, without
// pulling the renderer's headers into it. Slots of the list are reused frame to frame, so steady frames allocate
// nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace np {

struct PixelImage;
struct RenderFrame;

enum class UiFill : std::uint8_t { None, Horizontal, Vertical, Radial360 };  // as FillMode
enum class UiAlign : std::uint8_t { Left, Centre, Right };

// A picture from content/pictures as the drawing side has it.
struct UiPicture {
    TextureId texture;
    int width = 0, height = 0;  // texels; 0 when unknown
};

class UiPictures {
public:
    virtual ~UiPictures() = default;
    // Loaded the first time it is asked for; an empty texture when it cannot be read.
    virtual UiPicture picture(const std::string& name) = 0;
    // A picture made while the game runs, uploaded the first time it is drawn.
    virtual UiPicture picture(const std::shared_ptr<const PixelImage>& image) = 0;
};

class UiListBuilder {
public:
    // Starts the frame's UI list afresh; finish() drops slots left over from longer frames.
    explicit UiListBuilder(RenderFrame& frame);
    // angle: radians, clockwise, about the point `pivot` marks (fractions of the rect).
    void rect(float x, float y, float w, float h, const Vec4& colour, TextureId texture = {}, float fill = 1,
              UiFill mode = UiFill::None, float cornerRadius = 0, float angle = 0, Vec2 pivot = Vec2(0.5f));
    // (x, y): the top-left of the text's box; the text aligns within boxWidth.
    void text(float x, float y, float boxWidth, std::string_view text, float size, const Vec4& colour, UiAlign align,
              bool bold);
    void finish();
    std::size_t count() const { return used_; }

private:
    RenderFrame& frame_;
    std::size_t used_ = 0;
};

} // namespace np
