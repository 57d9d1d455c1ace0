/*
 * Turns a Ghost into a flat run of bytes and back. encode appends header, poses and check sum in
 * order, and decode reads them at fixed offsets, so a change of layout has to be made in both,
 * with a new kVersion. decode fills a local Ghost and moves it to the caller only at the end, so a
 * refused file leaves the caller's object untouched.
 */
#include "game/assist/GhostFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace np::ghostfile {

namespace {

constexpr char kMagic[4] = {'N', 'P', 'G', 'H'};
constexpr std::uint32_t kVersion = 1;
// 24 bytes: the four letters, then five fields of four bytes, from the version at offset 4 to the
// pose count at 20.
constexpr std::size_t kHeader = 4 + 4 * 5;
constexpr std::size_t kPose = 5 * 4;

// The byte is mixed in before the multiplication, and the product is meant to wrap at 64 bits.
// Changing either would make files already written fail their check.
std::uint64_t sum(const std::byte* p, std::size_t n) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= std::uint8_t(p[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Plain copies of the bit patterns, least significant byte first.
template <class T> void put(std::vector<std::byte>& out, T v) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    for (std::uint8_t b : raw) out.push_back(std::byte(b));
}

// Copies the bytes instead of casting the pointer, because p need not be aligned for T.
template <class T> T get(const std::byte* p) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
    T v;
    std::memcpy(&v, raw, sizeof(T));
    return v;
}

} // namespace

std::filesystem::path pathFor(const std::filesystem::path& dataDir, int level) {
    return dataDir / "ghosts" / ("level" + std::to_string(level) + ".ghost");
}

std::vector<std::byte> encode(const Ghost& g) {
    std::vector<std::byte> out;
    out.reserve(kHeader + g.attempt.size() * kPose + 8);
    for (char c : kMagic) out.push_back(std::byte(c));
    put(out, kVersion);
    put(out, g.level);
    put(out, g.car);
    put(out, g.time);
    put(out, std::uint32_t(g.attempt.size()));
    for (std::size_t i = 0; i < g.attempt.size(); ++i) {
        const CarPose& p = g.attempt[i];
        for (float v : {p.position.x, p.position.y, p.position.z, p.yaw, p.steer}) put(out, v);
    }
    // The sum is computed before put appends it, so it covers everything except itself.
    put(out, sum(out.data(), out.size()));
    return out;
}

std::string decode(const std::vector<std::byte>& bytes, Ghost& out) {
    // At least 32 bytes, so the header fields can be read before the pose count is known.
    if (bytes.size() < kHeader + 8) return "too short for a ghost (" + std::to_string(bytes.size()) + " bytes)";
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return "not a ghost file";
    const std::byte* p = bytes.data();
    if (get<std::uint32_t>(p + 4) != kVersion) return "version " + std::to_string(get<std::uint32_t>(p + 4)) + ", not 1";
    const std::uint32_t count = get<std::uint32_t>(p + 20);
    // Tested before the count is used for sizes, so a damaged one cannot ask for a huge buffer.
    if (count == 0 || count > AttemptRecord::kCapacity) return std::to_string(count) + " poses";
    const std::size_t whole = kHeader + std::size_t(count) * kPose + 8;
    // Two poses take 24 + 40 + 8 = 72 bytes. Demanding the exact size refuses both cut-off files
    // and extra bytes, and keeps the pose loop within the buffer.
    if (bytes.size() != whole)
        return std::to_string(bytes.size()) + " bytes where " + std::to_string(count) + " poses take " +
               std::to_string(whole);
    if (get<std::uint64_t>(p + whole - 8) != sum(p, whole - 8)) return "its check sum does not match";
    Ghost g;
    g.level = get<int32_t>(p + 8);
    g.car = get<int32_t>(p + 12);
    g.time = get<float>(p + 16);
    if (!std::isfinite(g.time) || g.time < 0) return "a time of " + std::to_string(g.time) + " s";
    g.attempt.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::byte* q = p + kHeader + std::size_t(i) * kPose;
        const CarPose pose{Vec3(get<float>(q), get<float>(q + 4), get<float>(q + 8)), get<float>(q + 12),
                           get<float>(q + 16)};
        // An infinity or NaN in any of the five carries through the addition, so one test covers
        // them.
        if (!std::isfinite(pose.position.x + pose.position.y + pose.position.z + pose.yaw + pose.steer))
            return "pose " + std::to_string(i) + " is not a number";
        g.attempt.add(pose);
    }
    out = std::move(g);
    return "";
}

} // namespace np::ghostfile
