#pragma once
// Named ways of making a mesh: what a MeshRenderer's "mesh" field names in a screen file.
//
//   "mesh": "box"                                      a shape, its options as they default
//   "mesh": {"name": "ground", "lanes": 0}             a shape with options of its own
//
// The engine registers its own plain shapes (SceneMeshes.h); a game adds the shapes of its
// world, each with the options it reads, before any screen is read. A name or an option a
// shape does not have, or a value of the wrong kind, is refused when the screen file loads.
// Every MeshRenderer's size and segments reach the maker too (SceneComponents.h).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"

namespace np {

class FieldValue;
class MeshMaker;
class TypeRegistry;

inline constexpr int maxMeshOptions = 4;

// A shape as a screen file gives it: the maker and the values of its options, in the order
// the maker declared them (choices by their position in the list).
struct MeshShape {
    const MeshMaker* maker = nullptr;  // null: a box
    std::array<double, maxMeshOptions> options{};
    friend bool operator==(const MeshShape&, const MeshShape&) = default;
};

// Everything that decides a MeshRenderer's triangles, so equal keys share one uploaded mesh.
struct MeshKey {
    MeshShape shape;
    Vec3 size{0.0f};       // a 0 takes the shape's own default
    int32_t segments = 0;  // round shapes; 0 takes the shape's own
    friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

// What a maker is handed: the key and its own options by name. The ...Or forms take a
// value of 0 or less as "the shape's own", and give the fallback instead.
class MeshArgs {
public:
    explicit MeshArgs(const MeshKey& key);
    Vec3 sizeOr(const Vec3& fallback) const {
        return {orOwn(key_.size.x, fallback.x), orOwn(key_.size.y, fallback.y), orOwn(key_.size.z, fallback.z)};
    }
    int segmentsOr(int fallback) const { return key_.segments > 0 ? key_.segments : fallback; }
    float number(std::string_view option) const { return static_cast<float>(value(option)); }
    float numberOr(std::string_view option, float fallback) const { return orOwn(number(option), fallback); }
    int whole(std::string_view option) const { return static_cast<int>(value(option)); }
    int wholeOr(std::string_view option, int fallback) const {
        const int v = whole(option);
        return v > 0 ? v : fallback;
    }
    bool flag(std::string_view option) const { return value(option) != 0; }
    int choice(std::string_view option) const { return whole(option); }

private:
    static float orOwn(float v, float fallback) { return v > 0 ? v : fallback; }
    // Throws std::logic_error for an option the maker did not declare.
    double value(std::string_view option) const;
    const MeshKey& key_;
};

class MeshMaker {
public:
    using Make = std::function<MeshData(const MeshArgs&)>;
    enum class Kind { Number, Whole, Flag, Choice };
    struct Option {
        std::string name;
        Kind kind = Kind::Number;
        double fallback = 0;               // when the screen file leaves it out
        std::vector<std::string> choices;  // Choice: the names, the first the default
    };

    MeshMaker(std::string name, Make make) : name_(std::move(name)), make_(std::move(make)) {}

    // Options, each with its default; at most maxMeshOptions. Throw std::logic_error for one
    // too many or a name given twice.
    MeshMaker& number(std::string option, float fallback);
    MeshMaker& whole(std::string option, int fallback);
    MeshMaker& flag(std::string option, bool fallback);
    MeshMaker& choice(std::string option, std::vector<std::string> names);
    // The shape lies flat on the ground with nothing beneath it: drawn under whatever
    // stands on it, casting no shadow.
    MeshMaker& onGround() { onGround_ = true; return *this; }
    // Its texture "auto" is the asphalt's grain (for others, none).
    MeshMaker& grained() { grained_ = true; return *this; }

    const std::string& name() const { return name_; }
    const std::vector<Option>& options() const { return options_; }
    bool liesOnGround() const { return onGround_; }
    bool isGrained() const { return grained_; }
    MeshData make(const MeshKey& key) const { return make_(MeshArgs(key)); }
    // The shape with every option at its default.
    MeshShape shape() const;

private:
    MeshMaker& option(Option o);

    std::string name_;
    Make make_;
    std::vector<Option> options_;
    bool onGround_ = false, grained_ = false;
};

class MeshMakers {
public:
    // Throws std::logic_error for a name already taken.
    MeshMaker& add(std::string name, MeshMaker::Make make);
    const MeshMaker* find(std::string_view name) const;

    // Reads a "mesh" field's value into out; on a bad one returns false and says why.
    bool read(const FieldValue& value, MeshShape& out, std::string& error) const;

private:
    std::string names() const;
    std::deque<MeshMaker> makers_;  // a deque: shapes keep pointers to their makers
};

// The shapes the MeshRenderers of a registry's screens are made by.
MeshMakers& meshMakersOf(TypeRegistry& types);

} // namespace np
