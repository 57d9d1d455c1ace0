#include "engine/content/Content.h"

#include <system_error>

namespace np {

namespace {
std::string_view extensionOf(std::string_view kind) {
    if (kind == "sounds") return ".wav";
    if (kind == "pictures") return ".png";
    return ".json";
}
// A sound is a WAV file, or music as Ogg Vorbis.
constexpr std::string_view kOtherSound = ".ogg";
} // namespace

std::filesystem::path Content::path(std::string_view kind, std::string_view name) const {
    const std::filesystem::path folder = root_ / std::string(kind);
    if (kind == "sounds") {
        std::filesystem::path ogg = folder / (std::string(name) + std::string(kOtherSound));
        std::error_code ec;
        if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
    }
    return folder / (std::string(name) + std::string(extensionOf(kind)));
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
