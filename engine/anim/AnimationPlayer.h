#pragma once
// Plays a controller's states (or a single clip) on its object. Screen-file fields:
//   "controller": a controller name (content/animations/NAME.controller.json), or
//   "clip": a clip played as the only state, named like the clip;
//   "playOnStart": start the default state at start (true unless set).
// The controller or clip is read when the player starts or is first asked to play; a faulty
// or missing file then gives one log line and the player stays idle. Events call handlers on
// the player's own object; a type it lacks is reported once, when the player starts.
//
// Timing: the Animation service moves players on once a frame, after delayed calls and
// before the UI pass. Within a frame the order is: transitions by parameter, time moves on
// (events fire in time order as their time is reached; a clip's end takes an end transition,
// loops or stops), then the tracks are applied at the new time. An event fires exactly once
// each time the playhead passes it, however long the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Controller.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace np {

struct Clip;

class AnimationPlayer : public Component {
public:
    std::string controller;
    AnimationRef clip;
    bool playOnStart = true;

    // Restarts that state's clip from 0. An unknown state gives a log line and changes nothing.
    void play(std::string_view state);
    // Parameters are read by transitions at the next animation pass.
    void setInteger(std::string_view name, int value);
    int integer(std::string_view name) const; // 0 for an unknown name
    // Empty before the first state is played.
    const std::string& currentState() const;
    // A state is playing and its clip has not reached its end (a looping clip never does).
    bool isPlaying() const;
    // Whether its controller or clip could be read (reads it now if not yet): false for a
    // player that stays idle for good.
    bool canPlay() { return ensureLoaded(); }
    float stateTime() const { return float(time_); }

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    // The Animation service's pass. dt in seconds.
    void advance(float dt);

private:
    friend class Animation;
    struct Target {
        ObjectRef object;
        Component* component = nullptr; // the Image or TextLabel a UI track sets
    };

    bool ensureLoaded();
    void enter(int state);
    bool fireUpTo(double t, uint64_t serial);
    const Transition* findTransition(bool atEnd) const;
    void resolveTargets();
    void applyTracks();
    void warnOnce(const std::string& key, const std::string& line);

    std::shared_ptr<const Controller> controller_;
    bool loadFailed_ = false;
    int state_ = -1;
    double time_ = 0;
    size_t nextEvent_ = 0;
    bool ended_ = false;
    uint64_t serial_ = 0; // counts state entries, so a pass notices a handler's play()
    std::vector<int> params_;
    std::vector<Target> targets_; // one per track of the current clip
    std::vector<std::string> warned_;
    size_t slot_ = SIZE_MAX; // place in the Animation service's list while live
};

} // namespace np
