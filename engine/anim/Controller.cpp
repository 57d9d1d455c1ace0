/*
 * Reads a state machine over clips from JSON and turns the names in it into indices and clip
 * pointers. parseController goes through states, default, parameters and transitions in that
 * order, because the later parts refer to the earlier ones by index. Clips come from a function
 * the caller passes in, so this code does not decide how they are loaded or shared. Any fault
 * throws a ContentError naming the file and the place. singleClipController builds the smallest
 * such machine without JSON.
 */
#include "engine/anim/Controller.h"

#include "engine/anim/Clip.h"
#include "engine/anim/JsonFile.h"
#include "engine/content/Content.h"

namespace np {

using nlohmann::json;

// Exact, case-sensitive search. The result is a position in states, so the list must not be
// reordered once transitions or the default state refer to it.
int Controller::stateIndex(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

// Transitions store this position in their "when" pairs, so the order of parameters must stay
// fixed as well.
int Controller::parameterIndex(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == parameter) return int(i);
    return -1;
}

namespace {

constexpr const char* kAnyState = "any";

// The JSON library keeps a parsed 3 as unsigned and -1 as signed, hence two branches. A number
// written as 3.0 is a float to it and fails both.
bool isInt32(const json& v) {
    // A whole number past the signed 64-bit range reads as a negative one: ask it unsigned.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

} // namespace

std::shared_ptr<const Controller> parseController(const std::string& text, const std::string& name,
                                                  const std::string& shownPath,
                                                  const std::function<std::shared_ptr<const Clip>(const std::string&)>& clips) {
    // Every call throws, and the code after each check counts on that: an index of -1 or a value
    // of the wrong type must not get past it.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw ContentError(shownPath + ": " + (where.empty() ? "" : where + ": ") + what);
    };
    json doc = parseJsonText(text, shownPath);
    if (!doc.is_object()) fail("", "expected {\"states\": {...}, \"default\": ...}");
    for (auto& [k, v] : doc.items())
        if (k != "states" && k != "default" && k != "parameters" && k != "transitions")
            fail("", "unknown key '" + k + "' at the top");
    auto c = std::make_shared<Controller>();
    c->name = name;
    c->shownPath = shownPath;

    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
        fail("states", "needs at least one state: {\"Name\": \"Clip\"}");
    // nlohmann::json keeps object keys sorted, so states are numbered by name and not by file
    // order: "Idle", "Three", "Hidden" become Hidden 0, Idle 1, Three 2.
    for (auto& [state, clip] : doc["states"].items()) {
        std::string where = "states." + state;
        if (state == kAnyState) fail(where, "\"any\" stands for every state in transitions and cannot name one");
        ControllerState s{state, nullptr};
        if (!clip.is_null()) {
            if (!clip.is_string()) fail(where, "expected the name of a clip, or null for an empty state");
            try {
                s.clip = clips(clip.get<std::string>());
            } catch (const ContentError& e) {
                // Wraps the clip's own message, so the error names the controller, the state and
                // the clip as well as the fault inside the clip file. Other exception types pass
                // through unchanged.
                fail(where, std::string("clip '") + clip.get<std::string>() + "': " + e.what());
            }
        }
        c->states.push_back(std::move(s));
    }

    if (!doc.contains("default") || !doc["default"].is_string()) fail("default", "needs the name of the first state");
    c->defaultState = c->stateIndex(doc["default"].get<std::string>());
    if (c->defaultState < 0) fail("default", "no state named '" + doc["default"].get<std::string>() + "'");

    if (doc.contains("parameters")) {
        const json& p = doc["parameters"];
        if (!p.is_object()) fail("parameters", "expected {\"name\": starting value}");
        for (auto& [pn, pv] : p.items()) {
            // Checked before the conversion to int, which would otherwise silently cut off a
            // fraction or an oversized number.
            if (!isInt32(pv)) fail("parameters." + pn, "expected a whole number");
            c->parameters.emplace_back(pn, pv.get<int>());
        }
    }

    if (doc.contains("transitions")) {
        const json& list = doc["transitions"];
        if (!list.is_array()) fail("transitions", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "transitions[" + std::to_string(i) + "]";
            const json& t = list[i];
            if (!t.is_object()) fail(where, "expected {\"from\": ..., \"to\": ..., \"when\" or \"atEnd\"}");
            for (auto& [k, v] : t.items())
                if (k != "from" && k != "to" && k != "when" && k != "atEnd") fail(where, "unknown key '" + k + "'");
            Transition tr;
            if (!t.contains("from") || !t["from"].is_string()) fail(where, "needs \"from\": a state or \"any\"");
            std::string from = t["from"].get<std::string>();
            // For "any", from keeps its initial -1. stateIndex also answers -1 for an unknown
            // name, so that result must be refused here or a typo would match every state.
            if (from != kAnyState) {
                tr.from = c->stateIndex(from);
                if (tr.from < 0) fail(where, "no state named '" + from + "'");
            }
            if (!t.contains("to") || !t["to"].is_string()) fail(where, "needs \"to\": a state");
            // "any" as a target fails here by itself, since no state can bear that name.
            tr.to = c->stateIndex(t["to"].get<std::string>());
            if (tr.to < 0) fail(where, "no state named '" + t["to"].get<std::string>() + "'");
            if (t.contains("atEnd")) {
                if (!t["atEnd"].is_boolean()) fail(where, "'atEnd' must be true or false");
                tr.atEnd = t["atEnd"].get<bool>();
            }
            if (t.contains("when")) {
                const json& w = t["when"];
                // An empty "when" is refused because a list with no conditions would hold at all
                // times.
                if (!w.is_object() || w.empty()) fail(where, "'when' lists parameters and values: {\"count\": 3}");
                for (auto& [pn, pv] : w.items()) {
                    int p = c->parameterIndex(pn);
                    if (p < 0) fail(where, "no parameter named '" + pn + "'");
                    if (!isInt32(pv)) fail(where, "'when' value of '" + pn + "' must be a whole number");
                    tr.when.emplace_back(p, pv.get<int>());
                }
            }
            // "atEnd": false with no "when" is refused too, as it leaves nothing to trigger the
            // transition.
            if (!tr.atEnd && tr.when.empty()) fail(where, "needs \"when\" or \"atEnd\": true");
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const Controller> readController(const Content& content, const std::string& name,
                                                 const std::function<std::shared_ptr<const Clip>(const std::string&)>& clips) {
    // Only the file lookup gets the suffix: for "Menu" the file name is "Menu.controller" and the
    // controller is still called "Menu".
    std::string file = name + ".controller";
    return parseController(readAnimationFile(content, file), name, content.shown(content.path("animations", file)), clips);
}

// The clip must not be null, as its name and path are read. The default state stays 0, which is
// the one state added.
std::shared_ptr<const Controller> singleClipController(std::shared_ptr<const Clip> clip) {
    auto c = std::make_shared<Controller>();
    c->name = clip->name;
    c->shownPath = clip->shownPath;
    // Braced initialisers run from left to right, so the name is copied before the pointer is
    // moved away.
    c->states.push_back({clip->name, std::move(clip)});
    return c;
}

} // namespace np
