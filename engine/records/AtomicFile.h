#pragma once
// Small files a game keeps beside its records, written so that a crash or a power cut at
// any moment leaves either the old file or the new one, whole, never a mix: the bytes go to
// a temporary file in the same folder, reach the disk (fsync), and the temporary file is
// renamed over the old one, and the folder synced so the rename sticks. Main thread.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace np {

// "" when the file now holds `bytes`, else what failed (the old file is left as it was).
// The folder is made when missing.
std::string writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

// The whole file, or nothing when it is missing or cannot be read; files above `limit`
// bytes are not read either.
std::optional<std::vector<std::byte>> readWholeFile(const std::filesystem::path& path, std::size_t limit);

} // namespace np
