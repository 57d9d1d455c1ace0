#pragma once
// The content folder: screens, templates, named resources, sounds, pictures, animation
// clips and settings, each kind in its own subfolder. Knows where an asset lives and
// whether it exists; reading and parsing are the users' business.
#include <filesystem>
#include <string>
#include <string_view>

namespace np {

class Content {
public:
    explicit Content(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // content/<kind>/<name>.<extension of that kind>
    std::filesystem::path path(std::string_view kind, std::string_view name) const;
    bool exists(std::string_view kind, std::string_view name) const;
    // A path relative to the root, for error lines ("screens/GamePlay.json").
    std::string shown(const std::filesystem::path& p) const;

private:
    std::filesystem::path root_;
};

// One line naming the file, the place in it and what is wrong.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace np
