#pragma once
// Writes mono Ogg Vorbis files (libvorbisenc), for music: the game streams them.
#include <string>
#include <vector>

namespace np::sounds {

// Samples in -1..1; anything beyond is clipped. Quality is libvorbis's -0.1..1 (0.5 is about
// 40 kbit/s for mono at 22050 Hz). The same samples always give the same bytes. Returns
// false if the file cannot be written or the encoder refuses the settings.
bool writeOgg(const std::string& path, const std::vector<double>& samples, int rate, float quality);

} // namespace np::sounds
