#pragma once
// Turns what is on screen in 2D into the frame's UI list, bottom first: full-screen
// pictures (SpriteRenderer without a UiElement) by their sort order, then every canvas in
// the UI's draw order: images (colour, picture, fill, corners; a button's image darkens
// while pressed and greys out while it cannot be pressed), text labels (sized by the
// scale they were laid out at, centred vertically in their rectangle) and pictures in UI
// rectangles, each turned as its element is (text moves with it, upright); a lit control
// (LitLook) gets its halo under its image;
// last, over everything, the UI's notice. Lays the UI out first.
#include "engine/core/Math.h"

namespace np {

class Button;
class Font;
class Image;
class TextLabel;
class UiElement;
class Ui;
class UiListBuilder;
class UiPictures;
struct SceneList;

// The colour an image is drawn in: its own (its LitLook's while lit), darkened while its
// button is held, greyed and faded while the button cannot be pressed (unless the button
// keeps its own look).
Color drawnColour(const Image& image, const Button* button);
// The pixel size a label's text is drawn at as laid out; 0 when a label that fits its box
// would have to go below its smallest size.
float drawnFontSize(const TextLabel& label, const UiElement& element, const Font& font);

void buildUiList(Ui& ui, const Font& font, UiPictures& pictures, const SceneList& scene, UiListBuilder& out);

} // namespace np
