#include "engine/host/Settings.h"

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

bool Settings::has(std::string_view key) const { return texts_.count(std::string(key)) > 0; }

const std::string& Settings::text(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    if (it == texts_.end()) throw ContentError(shown_ + ": the setting '" + std::string(key) + "' is missing");
    return it->second;
}

std::vector<std::string> Settings::list(std::string_view key) const {
    auto it = lists_.find(std::string(key));
    return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

} // namespace np
