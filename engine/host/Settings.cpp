/*
 * Reads a JSON object into two maps, one of texts and one of lists of texts, and answers lookups
 * from them. load fetches the text and parse does the rest; parse fills a local object, so a bad
 * value throws before the caller gets anything. Numbers stay texts until whole converts them, so a
 * bad number shows up at the lookup and not at loading.
 */
#include "engine/host/Settings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/JsonText.h"

namespace np {

Settings Settings::load(const std::filesystem::path& file, const std::string& shownPath) {
    return parse(readTextFile(file, shownPath), shownPath);
}

Settings Settings::parse(const std::string& text, const std::string& shownPath) {
    nlohmann::json j = parseJsonText(text, shownPath);
    if (!j.is_object()) throw ContentError(shownPath + ": expected an object of settings");
    Settings s;
    s.shown_ = shownPath;
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) {
            s.texts_[key] = value.get<std::string>();
        } else if (value.is_array()) {
            std::vector<std::string> items;
            for (auto& v : value) {
                if (!v.is_string()) throw ContentError(shownPath + ": '" + key + "': expected a list of texts");
                items.push_back(v.get<std::string>());
            }
            s.lists_[key] = std::move(items);
        } else {
            throw ContentError(shownPath + ": '" + key + "': expected a text or a list of texts");
        }
    }
    return s;
}

// Looks at texts only: a key that holds a list gives false.
bool Settings::has(std::string_view key) const { return texts_.count(std::string(key)) > 0; }

const std::string& Settings::text(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    if (it == texts_.end()) throw ContentError(shown_ + ": the setting '" + std::string(key) + "' is missing");
    return it->second;
}

long long Settings::whole(std::string_view key, long long fallback, long long low, long long high) const {
    auto it = texts_.find(std::string(key));
    if (it == texts_.end()) return fallback;
    const std::string& t = it->second;
    long long value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars stops at the first character it cannot use, so "300ms" gives 300 with end short
    // of the text's end and is refused. A number too big for long long sets error.
    if (t.empty() || error != std::errc{} || end != t.data() + t.size() || value < low || value > high)
        throw ContentError((shown_.empty() ? std::string("settings") : shown_) + ": '" + std::string(key) + "': \"" + t +
                           "\" is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

std::vector<std::string> Settings::list(std::string_view key) const {
    auto it = lists_.find(std::string(key));
    // A key that holds a text also gives an empty list, since only lists_ is searched.
    return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

} // namespace np
