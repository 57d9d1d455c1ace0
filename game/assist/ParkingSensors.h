#pragma once
// Parking sensors on the player's car: four at each bumper, each a ball of 15 cm swept
// 1.5 m out from the bumper against what the car must not touch (solid bodies, and triggers tagged "Hurdles",
// the course's cones, booms, kerbs and parked cars; never the bay's markers or other
// triggers, never the car itself), read every physics step. The nearest thing sounds a pip
// that quickens as it comes closer and holds a tone inside 0.3 m (SensorBeep). On the HUD
// each sensor has a column of three cells beside a small car: more cells light, brighter
// and warmer, the nearer its obstacle, and the nearest distance of each bumper shows in
// centimetres, so neither colour nor sound is the only cue.
//
// A car standing still keeps its readings and looks again five times a second (for what
// moves by itself): a parked car costs little.
//
// The record "ParkSensors" 0 turns them off for the level (no rays, no sound, no panel).
// They only ever read the world: the car drives the same with them on or off.
#include <array>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiElements.h"

namespace np {

class Vehicle;
class VehicleController;

class ParkingSensors : public Component {
public:
    static constexpr int kPerBumper = 4;
    static constexpr int kCount = 2 * kPerBumper; // 0..3 front, 4..7 rear, each left to right
    static constexpr int kCells = 3;              // HUD cells per sensor
    static constexpr float kRange = 1.5f;         // m
    static constexpr float kNothing = -1.0f;      // a sensor's reading when it sees nothing

    ObjectRef Panel;                       // the HUD panel, hidden while the sensors are off
    std::vector<ObjectRef> Cells;          // kCount * kCells images, sensor by sensor, inner cell first
    ComponentRef<TextLabel> FrontCm;       // nearest at the front, "35 cm", empty when clear
    ComponentRef<TextLabel> RearCm;
    SoundRef beep;                         // one pip
    SoundRef tone;                         // the held tone, looped
    float volume = 0.6f;                   // times the car's own AudioSource volume

    void onStart() override;
    void onDisable() override;
    void onFixedUpdate(float dt) override;
    void onUpdate(float dt) override;

    // Casts the eight rays now; the readings are kept until the next call.
    void read();
    bool on() const { return on_; }
    // m from the bumper, or kNothing.
    float distance(int sensor) const { return distance_[sensor]; }
    float nearestFront() const { return nearest(0); }
    float nearestRear() const { return nearest(kPerBumper); }
    // A pip is due or the tone is held: something is within range while the level runs.
    bool beeping() const { return beeping_; }

private:
    struct Mount {
        Vec3 at;   // on the bumper, in the car's frame (from the chassis box centre)
        Vec3 dir;  // outward, unit
    };
    void mount(const Vehicle& car);
    float nearest(int first) const;
    void sound(float dt);
    void stopTone();
    void showCells();
    void showCm(const ComponentRef<TextLabel>& label, float metres, int& shown);

    VehicleController* car_ = nullptr;
    std::array<Mount, kCount> mounts_{};
    std::array<float, kCount> distance_{};
    std::array<int, kCount> lit_{};       // cells lit per sensor as last shown
    int frontShown_ = -2, rearShown_ = -2; // cm as last shown; -1 empty
    Vec3 lastAt_{1e30f};                   // where the car was when they last looked
    Quat lastTurn_{1, 0, 0, 0};
    int restingSteps_ = 0;
    bool on_ = false;
    bool mounted_ = false;
    bool beeping_ = false;
    float untilPip_ = 0;
    SourceId toneSource_;
    ClipPtr beepClip_, toneClip_;
};

} // namespace np
