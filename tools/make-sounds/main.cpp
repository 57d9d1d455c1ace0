// make-sounds [folder]: writes the game's sounds into the folder, content/sounds by
// default: the music as Ogg Vorbis (mono, 22050 Hz), the rest as WAV files (mono, 16-bit,
// 22050 Hz). Prints what each measures so a change to a recipe can be checked by eye:
// peak, mean (DC), and for loops the jump at the seam against the largest jump inside the
// sound, and the file's size.
#include "tools/make-sounds/OggWriter.h"
#include "tools/make-sounds/Sounds.h"
#include "tools/make-sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// Transparent for a synthesised pad and arpeggio at this rate; about 40 kbit/s.
constexpr float kMusicQuality = 0.5f;
} // namespace

int main(int argc, char** argv) {
    using namespace np::sounds;
    const std::filesystem::path dir =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(NEONPARK_CONTENT_DIR) / "sounds";
    std::filesystem::create_directories(dir);
    int count = 0;
    const Recipe* list = recipes(count);
    bool ok = true;
    for (int r = 0; r < count; ++r) {
        const Buffer b = list[r].make();
        const auto& x = b.samples;
        double peak = 0, mean = 0, maxStep = 0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            peak = std::max(peak, std::fabs(x[i]));
            mean += x[i];
            if (i) maxStep = std::max(maxStep, std::fabs(x[i] - x[i - 1]));
        }
        mean /= double(x.size());
        const double seam = std::fabs(x.back() - x.front());
        const std::string path = (dir / (std::string(list[r].name) + (list[r].music ? ".ogg" : ".wav"))).string();
        if (!(list[r].music ? writeOgg(path, x, b.rate, kMusicQuality) : writeWav(path, x, b.rate))) {
            std::fprintf(stderr, "make-sounds: cannot write %s\n", path.c_str());
            ok = false;
            continue;
        }
        std::printf("%-16s %5.2f s  peak %6.1f dBFS  mean %+.5f  %s %.4f (largest step %.4f)  %7ju bytes\n",
                    list[r].name, b.seconds(), 20 * std::log10(peak), mean,
                    list[r].loop ? "seam" : "ends", list[r].loop ? seam : std::max(std::fabs(x.front()), std::fabs(x.back())),
                    maxStep, std::uintmax_t(std::filesystem::file_size(path)));
    }
    return ok ? 0 : 1;
}
