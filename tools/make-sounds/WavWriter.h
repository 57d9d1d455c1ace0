#pragma once
// Writes mono 16-bit PCM WAV files.
#include <string>
#include <vector>

namespace np::sounds {

// Samples in -1..1; anything beyond is clipped. Returns false if the file cannot be written.
bool writeWav(const std::string& path, const std::vector<double>& samples, int rate);

} // namespace np::sounds
