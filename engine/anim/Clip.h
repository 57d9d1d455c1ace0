#pragma once
// An animation clip as read from content/animations/NAME.json:
//
//   {"length": 1.5, "loop": false,
//    "tracks": [
//      {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [1.2, 1.2, 1]}]},
//      {"object": "Count/Three", "property": "active", "keys": [{"time": 1, "value": true}]},
//      {"object": "Bar", "property": "Image.fill", "keys": [{"time": 0, "value": 0}, {"time": 1.5, "value": 1}]}],
//    "events": [{"time": 1.0, "call": "CamChanging.three"}]}
//
// Times are seconds from the clip's start, within 0..length. A track animates the object
// that plays the clip, or a descendant named by a path of child names ("Count/Three").
// Properties: position, rotation (Euler degrees), scale, active (a step: each key holds until
// the next), Image.fill, Image.color, TextLabel.fontSize, TextLabel.color, UiElement.position
// (x y in the canvas' reference pixels, from the anchor point). Values between keys
// are linear; before the first key a track holds the first value, after the last the last.
// An event calls a handler without an argument on the component of that type on the playing
// object. Everything is checked when the file is read; a fault is one ContentError line
// naming the file and the place in it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace np {

class Content;
class TypeRegistry;
struct ComponentType;
struct HandlerInfo;

enum class AnimProperty {
    Position, Rotation, Scale, Active, ImageFill, ImageColor, TextFontSize, TextColor, UiPosition
};

struct Keyframe {
    float time = 0;
    Vec4 value{0.0f}; // the property's numbers from x on; a bool is 0 or 1
};

struct ClipTrack {
    std::string path; // empty: the playing object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys; // in time order, at least one

    // The value at time t (seconds): linear between keys, a step for active.
    Vec4 sample(float t) const;
};

struct ClipEvent {
    float time = 0;
    const ComponentType* type = nullptr;
    const HandlerInfo* handler = nullptr;
    std::string call; // "Type.Handler", for messages
};

struct Clip {
    std::string name;
    std::string shownPath; // "animations/Countdown.json"
    float length = 1;      // seconds, above 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events; // in time order; events at the same time keep file order
};

// Reads clips, checking event handlers against the registered component types.
class ClipReader {
public:
    ClipReader(const Content& content, const TypeRegistry& types) : content_(content), types_(types) {}

    // Throws ContentError.
    std::shared_ptr<const Clip> read(const std::string& name) const;
    std::shared_ptr<const Clip> parse(const std::string& text, const std::string& name, const std::string& shownPath) const;

private:
    const Content& content_;
    const TypeRegistry& types_;
};

} // namespace np
