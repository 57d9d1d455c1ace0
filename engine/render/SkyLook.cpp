/*
 * Reads a sky material's JSON into a SkyLook, starting from the struct's defaults and overwriting
 * just the values the file gives. The sections are read in the order sky, fog, light, and the
 * first wrong value ends the reading, because a non-empty message in what blocks the sections
 * after it. The section name and the shown path are put before that message on the way out.
 */
#include "engine/render/SkyLook.h"

#include "engine/content/Content.h"
#include "engine/content/JsonText.h"

namespace np {

namespace {

using nlohmann::json;

// A missing key is no failure: out keeps its default and the result is true, so the caller's &&
// chain goes on. A null value does count as wrong.
bool readVec3(const json& section, const char* key, Vec3& out, std::string& error) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
        return error = std::string(key) + ": expected a list of 3 numbers", false;
    out = Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    return true;
}

bool readFloat(const json& section, const char* key, float& out, std::string& error) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    if (!it->is_number()) return error = std::string(key) + ": expected a number", false;
    out = it->get<float>();
    return true;
}

bool readBool(const json& section, const char* key, bool& out, std::string& error) {
    auto it = section.find(key);
    if (it == section.end()) return true;
    if (!it->is_boolean()) return error = std::string(key) + ": expected true or false", false;
    out = it->get<bool>();
    return true;
}

// Null means either a missing section or one that is not an object; only the latter sets error, so
// the caller has to look at both.
const json* sectionOf(const json& root, const char* name, std::string& error) {
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    if (!it->is_object()) error = std::string(name) + ": expected an object";
    return it->is_object() ? &*it : nullptr;
}

} // namespace

std::optional<SkyLook> readSkyMaterial(const std::string& path, const std::string& shownPath, std::string& error) {
    json root;
    try {
        root = parseJsonText(readTextFile(path, shownPath), shownPath);
    } catch (const ContentError& e) {
        return error = e.what(), std::nullopt;
    }
    if (!root.is_object()) return error = shownPath + ": not a JSON object", std::nullopt;

    SkyLook look;
    std::string what;
    if (const json* sky = sectionOf(root, "sky", what); sky && what.empty()) {
        readVec3(*sky, "top", look.top, what) && readVec3(*sky, "horizon", look.horizon, what) &&
            readVec3(*sky, "ground", look.ground, what) && readBool(*sky, "stars", look.stars, what);
        if (!what.empty()) what = "sky." + what;
    }
    if (what.empty())
        if (const json* fog = sectionOf(root, "fog", what); fog && what.empty()) {
            readVec3(*fog, "colour", look.fogColour, what) && readFloat(*fog, "start", look.fogStart, what) &&
                readFloat(*fog, "end", look.fogEnd, what);
            if (!what.empty()) what = "fog." + what;
        }
    if (what.empty())
        if (const json* light = sectionOf(root, "light", what); light && what.empty()) {
            // Starts from the SkyLight defaults, so a section with just a colour keeps the default
            // ambient, and even an empty one sets look.light.
            SkyLight l;
            readVec3(*light, "colour", l.colour, what) && readVec3(*light, "ambient", l.ambient, what);
            if (!what.empty()) what = "light." + what;
            look.light = l;
        }
    // A bad top colour, for one, ends as the shown path, then "sky.top: expected a list of 3
    // numbers".
    if (!what.empty()) return error = shownPath + ": " + what, std::nullopt;
    return look;
}

} // namespace np
