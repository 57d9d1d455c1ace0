#pragma once
// The animation service (Context::animation): reads and keeps clips and controllers, and
// each frame, at the animation place of the frame order, moves every live AnimationPlayer
// on by the frame's time. Players join when they become live and leave when they stop
// being live, so a disabled player, or one on an inactive object, holds still.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/Controller.h"
#include "engine/core/FrameSystem.h"

namespace np {

class AnimationPlayer;
class Content;
class Log;
class TypeRegistry;

class Animation : public FrameSystem {
public:
    Animation(const Content& content, const TypeRegistry& types, Log& log);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Read once, then shared; throw ContentError for a missing or faulty file.
    std::shared_ptr<const Clip> clip(const std::string& name);
    std::shared_ptr<const Controller> controller(const std::string& name);
    // The one-state controller of a lone clip.
    std::shared_ptr<const Controller> clipController(const std::string& clipName);
    // Reads every clip and controller in content/animations, as the game starts, so a
    // faulty file stops it with its one line instead of leaving a player idle later on.
    void readAll();

    void animate(float dt) override;

    Log& log() { return log_; }

    // Called by AnimationPlayer as it becomes live and stops being live.
    void join(AnimationPlayer& player);
    void leave(AnimationPlayer& player);
    size_t playerCount() const { return players_.size() - holes_; }

private:
    const Content& content_;
    ClipReader reader_;
    Log& log_;
    std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const Controller>> controllers_;
    std::unordered_map<std::string, std::shared_ptr<const Controller>> clipControllers_;
    std::vector<AnimationPlayer*> players_; // null where a player left during a pass
    size_t holes_ = 0;
};

} // namespace np
