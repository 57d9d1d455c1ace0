#pragma once
// One attempt at a level as the replay plays it back: the car's pose at every physics step,
// in a buffer made once at the level's start, so driving never allocates. Ten minutes at
// 50 steps a second fit (30 000 poses of 20 bytes, 600 KB); a longer attempt keeps its
// first ten minutes.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace np {

struct CarPose {
    Vec3 position{0.0f}; // m, the car object's origin
    float yaw = 0;       // rad about +Y, 0 along +Z
    float steer = 0;     // rad, of the front wheels, positive right
};

class AttemptRecord {
public:
    static constexpr float kStep = 1.0f / 50.0f;   // s between poses
    static constexpr std::size_t kCapacity = 10 * 60 * 50;

    // Makes the buffer, once: call it before the attempt starts.
    void reserve(std::size_t poses = kCapacity) { poses_.reserve(poses < kCapacity ? poses : kCapacity); }

    void clear() {
        poses_.clear();
        contact_ = -1;
    }
    // False once full: the pose is not kept.
    bool add(const CarPose& pose) {
        if (poses_.size() >= kCapacity) return false;
        poses_.push_back(pose);
        return true;
    }
    // The first touch of an obstacle, at the pose just kept.
    void markContact() {
        if (contact_ < 0 && !poses_.empty()) contact_ = long(poses_.size()) - 1;
    }

    std::size_t size() const { return poses_.size(); }
    bool empty() const { return poses_.empty(); }
    const CarPose& operator[](std::size_t i) const { return poses_[i]; }
    // s from the first pose to the last.
    float duration() const { return poses_.empty() ? 0.0f : float(poses_.size() - 1) * kStep; }
    bool touched() const { return contact_ >= 0; }
    const CarPose& contact() const { return poses_[std::size_t(contact_)]; }
    float contactTime() const { return float(contact_) * kStep; }

    // The pose `seconds` into the attempt, between the two poses around it (clamped to the
    // attempt's ends); a recorded step's own time gives exactly its pose.
    CarPose at(float seconds) const;

private:
    std::vector<CarPose> poses_;
    long contact_ = -1;
};

} // namespace np
