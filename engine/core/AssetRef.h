#pragma once
// A named content asset of a kind (a folder under content/): templates, sounds, pictures...
// Screen files name them; the name is checked against the content folder when the file loads.
#include <string>

namespace np {

template <class Kind> struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
};
struct TemplateKind { static constexpr const char* kind = "templates"; };
struct ResourceKind { static constexpr const char* kind = "resources"; };
struct SoundKind { static constexpr const char* kind = "sounds"; };
struct PictureKind { static constexpr const char* kind = "pictures"; };
struct MaterialKind { static constexpr const char* kind = "materials"; };
struct AnimationKind { static constexpr const char* kind = "animations"; };
using TemplateRef = AssetRef<TemplateKind>;
using SoundRef = AssetRef<SoundKind>;
using PictureRef = AssetRef<PictureKind>;
using MaterialRef = AssetRef<MaterialKind>;
using AnimationRef = AssetRef<AnimationKind>;

} // namespace np
