#include "engine/content/Content.h"

#include <system_error>

namespace np {

namespace {
std::string_view extensionOf(std::string_view kind) {
    if (kind == "sounds") return ".wav";
    if (kind == "pictures") return ".png";
    return ".json";
}
} // namespace

std::filesystem::path Content::path(std::string_view kind, std::string_view name) const {
    return root_ / std::string(kind) / (std::string(name) + std::string(extensionOf(kind)));
}

bool Content::exists(std::string_view kind, std::string_view name) const {
    // Names are plain file names: no folders, no way out of the content folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name == "." || name == "..")
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path(kind, name), ec);
}

std::string Content::shown(const std::filesystem::path& p) const {
    std::error_code ec;
    auto rel = std::filesystem::relative(p, root_, ec);
    return (ec || rel.empty() || rel.native().starts_with("..")) ? p.string() : rel.string();
}

} // namespace np
