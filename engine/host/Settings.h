#pragma once
// The game's settings file (content/settings.json): a flat object of texts and lists of
// texts, such as the application id or the promotion list's address. Values are read once
// at start; a missing or malformed file, or a missing key, is one ContentError line.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace np {

class Settings {
public:
    Settings() = default;
    // Throws ContentError naming the file and the place.
    static Settings load(const std::filesystem::path& file, const std::string& shownPath);
    // The same from the file's text.
    static Settings parse(const std::string& text, const std::string& shownPath);

    bool has(std::string_view key) const;
    // Throws ContentError when the key is absent or not a text.
    const std::string& text(std::string_view key) const;
    // An absent key gives an empty list.
    std::vector<std::string> list(std::string_view key) const;
    // A whole number written as a text ("30000"), from low to high; an absent key gives
    // `fallback`. Throws ContentError naming the key, its text and the range otherwise.
    long long whole(std::string_view key, long long fallback, long long low, long long high) const;

    void set(std::string key, std::string value) { texts_[std::move(key)] = std::move(value); }
    void setList(std::string key, std::vector<std::string> values) { lists_[std::move(key)] = std::move(values); }

private:
    std::string shown_;
    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<std::string, std::vector<std::string>> lists_;
};

} // namespace np
