#pragma once
// The best attempt at a level, driving again beside the player as a see-through car that
// nothing touches: when a level is completed faster than its ghost (or it has none yet),
// the attempt becomes the level's ghost, written whole to its own file (GhostFile); on the
// next play of that level the ghost drives it in step with the level clock, and stands in
// the bay once it is through. The record "GhostCar" 0 hides it (the best time is still kept).
// A ghost file that cannot be read is ignored with one log line.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/assist/GhostFile.h"

namespace np {

class GhostCar : public Component {
public:
    std::vector<TemplateRef> Looks; // each car's look, by its preset
    float opacity = 0.35f;
    Vec3 glow{0.45f, 0.85f, 1.0f}; // the pale light it gives off

    void onStart() override;
    void onUpdate(float dt) override;

    // The ghost being driven, or null.
    Object* car() const { return look_.get(); }
    const Ghost* best() const { return best_.get(); }

private:
    void keep();
    std::filesystem::path file() const;

    std::unique_ptr<Ghost> best_;
    ObjectRef look_;
    int level_ = 0;
    bool wasRunning_ = false;
    bool kept_ = false;
};

} // namespace np
