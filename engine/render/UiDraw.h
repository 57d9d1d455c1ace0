#pragma once
// Turns what is on screen in 2D into the frame's UI list, bottom first: full-screen
// pictures (SpriteRenderer without a UiElement) by their sort order, then every canvas in
// the UI's draw order: images (colour, picture, fill, corners; a button's image darkens
// while pressed and greys out while it cannot be pressed), text labels (sized by the
// canvas scale, centred vertically in their rectangle) and pictures in UI rectangles;
// last, over everything, the UI's notice. Lays the UI out first.
namespace np {

class Font;
class Ui;
class UiListBuilder;
class UiPictures;
struct SceneList;

void buildUiList(Ui& ui, const Font& font, UiPictures& pictures, const SceneList& scene, UiListBuilder& out);

} // namespace np
