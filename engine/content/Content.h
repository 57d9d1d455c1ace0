#pragma once
// The content folder: screens, templates, named resources, sounds, pictures, animation
// clips and settings, each kind in its own subfolder. Knows where an asset lives and
// whether it exists; reading and parsing are the users' business.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/content/Excerpt.h"

namespace np {

class Content {
public:
    explicit Content(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // content/<kind>/<name>.<extension of that kind>: .json, .png for pictures, .wav for
    // sounds (or .ogg, where that file is there)
    std::filesystem::path path(std::string_view kind, std::string_view name) const;
    bool exists(std::string_view kind, std::string_view name) const;
    // A path relative to the root, for error lines ("screens/GamePlay.json").
    std::string shown(const std::filesystem::path& p) const;

private:
    std::filesystem::path root_;
};

// One line naming the file, the place in it and what is wrong; what it quotes of the file is
// cut to a short excerpt.
struct ContentError : std::runtime_error {
    explicit ContentError(const std::string& line) : std::runtime_error(shortenQuoted(line)) {}
};

} // namespace np
