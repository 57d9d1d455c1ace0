#pragma once
// The best attempt at a level, kept as a small binary file of our own in the data folder
// (ghosts/levelN.ghost beside the records): which car drove it, its time on the level
// clock and every pose of the attempt. Little-endian:
//   "NPGH", version 1, level, car preset (int32), time (float32 s), pose count (uint32),
//   the poses (x, y, z, yaw, steer as float32), then an FNV-1a 64 sum of all before it.
// A file that is not whole and sound is no ghost (decode says why).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/assist/AttemptRecord.h"

namespace np {

struct Ghost {
    int32_t level = 0;
    int32_t car = 0;   // the car's preset, which picks its look
    float time = 0;    // s on the level clock when it was completed
    AttemptRecord attempt;
};

namespace ghostfile {

constexpr std::size_t kLargest = 64 + AttemptRecord::kCapacity * 20;

std::filesystem::path pathFor(const std::filesystem::path& dataDir, int level);
std::vector<std::byte> encode(const Ghost& ghost);
// "" and `out` filled, or what is wrong with the bytes.
std::string decode(const std::vector<std::byte>& bytes, Ghost& out);

} // namespace ghostfile
} // namespace np
