/*
 * Turns the JSON text of an animation clip into a Clip and samples its tracks at a given time.
 * ClipReader fetches the text and hands it to a ClipParser made for that one parse, which reads
 * the length first, because the times of tracks and events are checked against it. The first fault
 * throws a ContentError, so a half-read clip never gets out. ClipTrack::sample relies on what the
 * parser enforced: at least one key, in time order.
 */
#include "engine/anim/Clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/JsonFile.h"
#include "engine/content/Content.h"
#include "engine/core/ComponentType.h"
#include "engine/core/TypeRegistry.h"

namespace np {

using nlohmann::json;

namespace {

struct PropertyInfo {
    const char* name;
    AnimProperty property;
    int numbers; // 0: a bool
};

// The names a track may use. readTrack searches this table and also builds the list in its error
// message from it, and the number count decides which JSON form readValue accepts, so a new
// property needs a correct count here.
constexpr PropertyInfo kProperties[] = {
    {"position", AnimProperty::Position, 3},      {"rotation", AnimProperty::Rotation, 3},
    {"scale", AnimProperty::Scale, 3},            {"active", AnimProperty::Active, 0},
    {"Image.fill", AnimProperty::ImageFill, 1},   {"Image.color", AnimProperty::ImageColor, 4},
    {"TextLabel.fontSize", AnimProperty::TextFontSize, 1}, {"TextLabel.color", AnimProperty::TextColor, 4},
    {"UiElement.position", AnimProperty::UiPosition, 2},
};

struct ClipParser {
    const TypeRegistry& types;
    std::string file;

    // An empty where leaves out the middle part of the message. Callers rely on this not
    // returning: the lines after a failed check use the value as if the check had passed.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(file + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    float readTime(const json& j, const std::string& where, float length) const {
        if (!j.contains("time") || !j["time"].is_number()) fail(where, "needs a \"time\" in seconds");
        float t = j["time"].get<float>();
        // Both ends are allowed: in a clip of 1.5 seconds, 0 and 1.5 pass and 1.6 fails.
        if (t < 0 || t > length)
            fail(where, "time " + j["time"].dump() + " lies outside the clip (0 to " + json(length).dump() + ")");
        return t;
    }

    Vec4 readValue(const json& v, const PropertyInfo& p, const std::string& where) const {
        if (p.numbers == 0) {
            if (!v.is_boolean()) fail(where, std::string("'") + p.name + "' takes true or false");
            return Vec4(v.get<bool>() ? 1.0f : 0.0f);
        }
        if (p.numbers == 1) {
            // The number is tested after conversion to float, since a value such as 1e39 is finite
            // as a double but not as a float.
            if (!v.is_number() || !std::isfinite(v.get<float>())) fail(where, std::string("'") + p.name + "' takes a number");
            return Vec4(v.get<float>(), 0, 0, 0);
        }
        // A wrong type or size makes ok false before the loop, and the first bad element ends it,
        // so each element is read only from a list of the right length.
        bool ok = v.is_array() && int(v.size()) == p.numbers;
        for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && std::isfinite(v[i].get<float>());
        if (!ok) fail(where, std::string("'") + p.name + "' takes a list of " + std::to_string(p.numbers) + " numbers");
        // Starting from zero leaves the components past the property's count at 0: a
        // UiElement.position of [10, 20] gives (10, 20, 0, 0).
        Vec4 out(0.0f);
        for (int i = 0; i < p.numbers; ++i) out[i] = v[size_t(i)].get<float>();
        return out;
    }

    ClipTrack readTrack(const json& j, const std::string& where, float length) const {
        if (!j.is_object()) fail(where, "expected a track in braces");
        // Unknown keys are refused rather than skipped, so a misspelt optional key such as "objct"
        // is reported instead of the track quietly animating the playing object.
        for (auto& [k, v] : j.items())
            if (k != "object" && k != "property" && k != "keys") fail(where, "unknown key '" + k + "'");
        ClipTrack track;
        if (j.contains("object")) {
            const json& o = j["object"];
            if (!o.is_string()) fail(where, "'object' is a path of child names such as \"Count/Three\"");
            track.path = o.get<std::string>();
            // Refuses "/Bar", "Bar/" and "Count//Three". An empty string passes and means the same
            // as leaving "object" out.
            if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                        track.path.find("//") != std::string::npos))
                fail(where, "'object' path \"" + track.path + "\" has an empty child name");
        }
        if (!j.contains("property") || !j["property"].is_string()) fail(where, "needs a \"property\"");
        std::string name = j["property"].get<std::string>();
        const PropertyInfo* info = nullptr;
        for (auto& p : kProperties)
            if (name == p.name) info = &p;
        if (!info) {
            std::string all;
            for (auto& p : kProperties) all += (all.empty() ? "" : ", ") + std::string(p.name);
            fail(where, "unknown property '" + name + "' (known: " + all + ")");
        }
        track.property = info->property;
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            fail(where, "needs \"keys\": a list of at least one {\"time\": ..., \"value\": ...}");
        const json& keys = j["keys"];
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string at = where + ", keys[" + std::to_string(i) + "]";
            const json& k = keys[i];
            if (!k.is_object()) fail(at, "expected {\"time\": ..., \"value\": ...}");
            for (auto& [kk, kv] : k.items())
                if (kk != "time" && kk != "value") fail(at, "unknown key '" + kk + "'");
            Keyframe key;
            key.time = readTime(k, at, length);
            // Equal times are allowed and make a jump: with values 0 and 5 both at 1.0, sample
            // gives 5 at 1.0, while just before it the track still heads for 0.
            if (!track.keys.empty() && key.time < track.keys.back().time) fail(at, "keys must be in time order");
            if (!k.contains("value")) fail(at, "needs a \"value\"");
            key.value = readValue(k["value"], *info, at);
            track.keys.push_back(key);
        }
        return track;
    }

    ClipEvent readEvent(const json& j, const std::string& where, float length) const {
        if (!j.is_object()) fail(where, "expected {\"time\": ..., \"call\": \"Type.Handler\"}");
        for (auto& [k, v] : j.items())
            if (k != "time" && k != "call") fail(where, "unknown key '" + k + "'");
        ClipEvent e;
        e.time = readTime(j, where, length);
        if (!j.contains("call") || !j["call"].is_string()) fail(where, "needs a \"call\": \"Type.Handler\"");
        e.call = j["call"].get<std::string>();
        auto dot = e.call.find('.');
        // The split is at the first dot, with text needed on both sides: "Three", ".three" and
        // "CamChanging." are refused, while "A.b.c" looks for handler "b.c" on type "A".
        if (dot == std::string::npos || dot == 0 || dot + 1 == e.call.size())
            fail(where, "call '" + e.call + "' is not of the form Type.Handler");
        std::string typeName = e.call.substr(0, dot), handler = e.call.substr(dot + 1);
        e.type = types.find(typeName);
        if (!e.type) fail(where, "no component type named " + typeName);
        // Type and handler are looked up while the file is read, so a wrong name fails at load and
        // the event carries the resolved pointers. Only a handler without an argument matches, as
        // an event has no value to pass.
        e.handler = e.type->handler(handler, HandlerArg::None);
        if (!e.handler) fail(where, typeName + " has no handler " + handler + " without an argument");
        return e;
    }

    std::shared_ptr<const Clip> parse(const std::string& text, const std::string& name) const {
        json doc = parseJsonText(text, file);
        if (!doc.is_object()) fail("", "expected {\"length\": ..., \"tracks\": [...]}");
        for (auto& [k, v] : doc.items())
            if (k != "length" && k != "loop" && k != "tracks" && k != "events") fail("", "unknown key '" + k + "' at the top");
        auto clip = std::make_shared<Clip>();
        clip->name = name;
        clip->shownPath = file;
        // The test is on the float, so a length too small for one, which becomes 0, fails as well
        // as one too large. Tracks and events are optional, but the length is not.
        if (!doc.contains("length") || !doc["length"].is_number() || !(doc["length"].get<float>() > 0) ||
            !std::isfinite(doc["length"].get<float>()))
            fail("length", "needs a length in seconds above 0");
        clip->length = doc["length"].get<float>();
        if (doc.contains("loop")) {
            if (!doc["loop"].is_boolean()) fail("loop", "expected true or false");
            clip->loop = doc["loop"].get<bool>();
        }
        if (doc.contains("tracks")) {
            const json& t = doc["tracks"];
            if (!t.is_array()) fail("tracks", "expected a list");
            for (size_t i = 0; i < t.size(); ++i)
                clip->tracks.push_back(readTrack(t[i], "tracks[" + std::to_string(i) + "]", clip->length));
        }
        if (doc.contains("events")) {
            const json& e = doc["events"];
            if (!e.is_array()) fail("events", "expected a list");
            for (size_t i = 0; i < e.size(); ++i)
                clip->events.push_back(readEvent(e[i], "events[" + std::to_string(i) + "]", clip->length));
            // Unlike keys, events may stand in any order in the file and are put in time order
            // here. A plain sort could swap events that share a time.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        return clip;
    }
};

} // namespace

// Binary search for the two keys around t. An empty track must not get here, since front and back
// need an element; a track built by hand has to keep that rule and the time order too.
Vec4 ClipTrack::sample(float t) const {
    // The first key after t; keys are few, but a clip may be sampled by many players.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Keyframe& a = *(next - 1);
    // A switch holds the earlier key's value until the next key's time, so this must return before
    // any blending.
    if (property == AnimProperty::Active) return a.value;
    const Keyframe& b = *next;
    float span = b.time - a.time;
    // The search gives a.time <= t < b.time, so f is the share of the way from a to b. With keys 1
    // at 0 s and 1.2 at 0.5 s, t = 0.25 gives f = 0.5 and the value 1.1.
    float f = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

std::shared_ptr<const Clip> ClipReader::read(const std::string& name) const {
    // The shown path is used for messages and kept in the clip; the text itself is found by name.
    std::string shown = content_.shown(content_.path("animations", name));
    return parse(readAnimationFile(content_, name), name, shown);
}

std::shared_ptr<const Clip> ClipReader::parse(const std::string& text, const std::string& name,
                                              const std::string& shownPath) const {
    return ClipParser{types_, shownPath}.parse(text, name);
}

} // namespace np
